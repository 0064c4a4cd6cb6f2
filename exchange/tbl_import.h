#pragma once
// The TBL MT import (File > Import > MT Data from a Geotools TBL file): after a
// preamble, an "N=" line opens the value section (per frequency: frequency, xy
// and yx apparent resistivity, xy and yx phase), a second "N=" line the error
// section in the same order (resistivity errors as fractions, phase errors in
// degrees); a third "N=" line or the end of the file ends the reading.

#include <string>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"

// Reads the file's lines (without their line ends) into a work record that
// StartMtWorkRecord has prepared and finishes it for the MT steps. The point
// count is the smaller of the two sections' line counts. A section line whose
// first word is not a number (a heading) is passed over; one whose first word
// is a number but a later word of the five is not is refused with "ILLEGAL
// DATA VALUE " + that word + ";AT LINE " + its line, and nothing is imported.
// Resistivity errors become percent (x 100; one beyond single precision there
// is refused in the same way); a phase column whose mean is below -90 gets
// +180 degrees, else below 0 +90. A point whose frequency breaks the MT
// editor's rule (0 or below, NaN or Inf text, beyond or below single
// precision) is dropped, and such points counted in one message ("2 points
// skipped: Frequency must be positive"). Messages for the user are appended to
// `messages`. Returns true when nothing can be imported.
bool ReadTblLines(const std::vector<std::string>& lines, SoundingRecord& work,
                  std::vector<std::string>& messages);

// The command: file selector, the reading, the mode choice, the transfer into
// s. status: TRUE when nothing was imported (s untouched), FALSE when s holds
// the chosen mode.
void ImportTblMtFile(SoundingRecord& s, Logical& status);
