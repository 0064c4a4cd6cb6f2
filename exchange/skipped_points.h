#pragma once
// Points an MT or TEM file reader (EDI, EMI, TBL, VARNO, USF) does not take
// because their abscissa breaks the MT and TEM editors' rule
// (editors/abscissa_check.h), and the one message that says so.

#include <string>
#include <vector>

#include "core/sounding_record.h"

struct SkippedPoints {
  int points = 0;
  int firstLine = 0;               // the file line of the first (0: not known)
  std::vector<std::string> rules;  // the rules broken, each once, in the order first met
};

// Counts one point not taken for `rule` (found at file line `line`, 0 when
// not known).
void NoteSkippedPoint(SkippedPoints& skipped, const char* rule, int line = 0);

// "1 point skipped: " or "N points skipped: " followed by the rules (joined
// by ", "); "" when no point was skipped.
std::string SkippedPointsMessage(const SkippedPoints& skipped);

// The rows 1..PointCount of an MT work record whose frequency breaks the rule
// (NaN and the infinities included; a finite value from 1e10 on is missing):
// those DropRowsWithoutFrequency drops besides the rows without a frequency.
SkippedPoints MtFrequenciesBreakingTheRule(const SoundingRecord& work);
