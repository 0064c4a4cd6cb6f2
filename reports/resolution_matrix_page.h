#pragma once
// The parameter resolution matrix of a layered model (S or SM) as a printed
// lower triangle: one row per parameter up to the last free one, labelled by
// kind and layer ("RHO", "I", "THK"/"DEP", or "FIX" for a fixed parameter),
// values F6.2 at x = 1.1 + 0.35 (j - 1) inches, and a closing line of column
// labels. Rows cross page breaks without repeating the titles.

#include "core/sounding_record.h"

// Prints the section at the print position (page number, Y in inches) and
// moves it on. A record whose RESOLV or LFIX is shorter than its parameter
// count says prints nothing.
void PrintResolutionMatrix(const SoundingRecord& r, int& page, float& y);
