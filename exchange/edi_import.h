#pragma once
// The SEG standard EDI import (File > Import > MT Data from an EDI file): the
// frequencies and the xy and yx apparent resistivities and phases with their
// errors of one data set, read from the file's counted blocks (">FREQ",
// ">RHOXY", ">PHSXY", ">RHOYX", ">PHSYX" and the four ".ERR" blocks); data set n
// is the n-th occurrence of each block. Every other line is passed over.

#include <string>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"

// Reads data set `sequenceNumber` from the file's lines (without their line
// ends) into a work record that StartMtWorkRecord has prepared, and finishes
// it for the MT steps: phase columns whose mean is negative get +180 degrees,
// resistivity errors become percent of the resistivity, rows without a
// frequency are dropped, and so are rows whose frequency breaks the MT
// editor's rule (0 or below, NaN or Inf text, beyond or below single
// precision), counted in one message ("2 points skipped: Frequency must be
// positive"). The empty marker is 1.0E32 until an
// "EMPTY=" line sets it; a value equal to it stays missing (1e20). Each message for the user is appended to
// `messages` in order. Returns true when nothing can be imported (the import's status TRUE), false when the
// work record holds at least one point.
bool ReadEdiLines(const std::vector<std::string>& lines, int sequenceNumber, SoundingRecord& work,
                  std::vector<std::string>& messages);

// The command: file selector, the sequence-number prompt (preset with the last
// answer of the run), the reading, then the mode choice and the transfer into s.
// status: TRUE when nothing was imported (s untouched), FALSE when s holds the
// chosen mode.
void ImportEdiFile(SoundingRecord& s, Logical& status);
