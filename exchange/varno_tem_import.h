#pragma once
// The VARNO ASCII TEM import (File > Import > TEM Data from a VARNO .TEM file):
// a fixed-column text file with a header line whose layout depends on a variant
// keyword in it ("VARNQ" Geonics, "PELLAND" Sirotem, "VARNO-Z" Zonge, else the
// default layout), parameter lines, then up to 90 gate-time / voltage points in
// at most 3 sweeps, sweeps separated by an all-zero (or blank) line followed by
// the next sweep's parameter line. A separator met while the current sweep
// has no point yet lets the parameter line after it take that sweep's place,
// so every sweep holds points (NSET strictly increases). A point whose gate
// time breaks the TEM editor's rule (0 or below, NaN or Inf text, beyond or
// below single precision) is not taken; such points are counted in one
// message ("2 points skipped: Time must be positive").

#include <string>
#include <string_view>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"

constexpr int kVarnoMaxPoints = 90;
constexpr int kVarnoMaxSweeps = 3;

// Reads the file's lines (without their line ends) into s, which is replaced
// only when at least one data point was read (returns false then); otherwise s
// is untouched and the result is true. baseName names the sounding until line 1
// gives its label. Messages for the user are appended to `messages` in order.
// The data arrays of s get exactly PointCount points (TIME with 2 rows, row 2
// 0) and SweepCount sweeps; gate times in ms as read, voltages as read, UVOLTS
// the file's error x 0.01.
bool ReadVarnoLines(const std::vector<std::string>& lines, std::string_view baseName, SoundingRecord& s,
                    std::vector<std::string>& messages);

// The command: file selector, then the reading. status: TRUE when nothing was
// imported (s untouched), FALSE when s holds the file's sounding.
void AscioTEM(SoundingRecord& s, Logical& status);
