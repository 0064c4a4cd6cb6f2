#pragma once
// The parameter bounds from equivalence analysis of a layered model (S or SM):
// for each parameter its minimum, its value (BEST) and its maximum, grouped by
// kind (RHO or COND, IP, THICK or DEPTH, and the IMPEDANCE parameter after the
// thicknesses). Each table line is 14 blanks, I2 and three F12.2 fields (a
// value that is not 0 but too small for two decimals as 1PE12.3, never as
// 0.00); its 52 characters end at x = 3.6 inches, under the heading's column
// names.

#include <string>
#include <string_view>

#include "core/sounding_record.h"

// The 52 printed characters of the table line of layer `layer` with the values
// and `label` written from column `labelColumn` (1-based; "" for none).
std::string BoundsLine(int layer, float minimum, float best, float maximum, std::string_view label,
                       int labelColumn);

// Prints the section at the print position and moves it on. A record whose
// PAR, PARMIN or PARMAX is shorter than its parameters need prints nothing.
void PrintEquivalenceBounds(const SoundingRecord& r, int& page, float& y);
