#pragma once
// The EMI MT import (File > Import > MT Data from an EMI data file, ".LSG" and
// ".LSI"): up to three mode sections ("ZXY MODE", "ZYX MODE", "ZINV. MODE") of
// lines giving, per frequency, apparent resistivity and phase with their errors,
// and an optional rotation label and static shift. Lines are upper-cased, so
// keywords are recognised in any case; "COHERENCIES", "INDUCTION" or "TIPPER"
// ends the reading.

#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/logical.h"
#include "core/sounding_record.h"

// What the reading found besides the work record's columns.
struct EmiExtras {
  bool rotationRead = false;
  FixedText<16> rotationLabel;  // the first word after the ":" of a "ROTATION" line
  bool staticRead = false;
  float staticShift = 0;       // the number after the ":" of a "STATIC" line
  bool invariantRead = false;  // the file has its own invariant section
  bool xyRead = false, yxRead = false;
  std::vector<int> xyFlags;  // point flag of each xy point (1 and 3 mask the point)
};

// Reads the file's lines (without their line ends) into a work record that
// StartMtWorkRecord has prepared: columns 1-2 the xy section, 3-4 yx, 5-6 the
// invariant section; resistivity errors are the file's fractions x 100
// (percent; an error beyond single precision once in percent is an illegal
// value), phase errors as read; a section whose mean phase is below -90 gets
// +180 degrees, else below 0 +90. A section of a mode read before, begun again
// after another mode, is refused with "DUPLICATE XY DATA FOUND" (YX,
// INVARIANT): its lines are passed over and the points read stay. A line
// whose frequency is 0 or below is an illegal value; one whose frequency is
// NaN or Inf text, or beyond or below single precision, adds no point and is
// counted under the MT editor's rule (editors/abscissa_check.h) in one
// skipped-points message after the reading's own. The work record is finished
// for the MT steps. Messages for the user are appended to
// `messages` in order. Returns true when nothing can be imported; a file
// without a mode section, or without a data line in its sections, says so.
bool ReadEmiLines(const std::vector<std::string>& lines, SoundingRecord& work, EmiExtras& extras,
                  std::vector<std::string>& messages);

// The command: file selector, the reading, the mode choice (the xy choice masks
// the points flagged 1 or 3), then the transfer into s. The rotation label and
// the static shift reach s only with OK. status: TRUE when nothing was imported
// (s untouched), FALSE when s holds the chosen mode.
void ImportEmiMtFile(SoundingRecord& s, Logical& status);
