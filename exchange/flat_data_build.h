#pragma once
// The new data part that a flat data import (or the MT mode transfer) builds
// beside the current one: the header and arrays are made in a scratch copy and
// replace S's (SVOLT included) only when the import succeeds, so a failure
// leaves S whole.

#include <string>

#include "core/sounding_record.h"

struct FlatDataBuild {
  SoundingData D;       // header of a new sounding of S's type; per-point and per-sweep arrays new
  FArray<float> SVOLT;  // (PointCount, ValueCount) zeros
};

// Starts a build of a new sounding of s's data type (StartNewSoundingScratch:
// the header a new sounding starts from, with the words the type's parameter
// dialog chose; one sweep with fresh per-sweep values; the shift arrays kept
// for SHIFTP); TIME (n, rows), VOLTS (n, values + 2 when voltsExtra), UVOLTS (same
// shape as VOLTS), SVOLT, LMASK (n, values) and LOGDAT (values) are made new
// and zero/FALSE; PointCount, ValueCount, FrameCount (= frames), AbscissaRows,
// SweepCount 1 and NSET(1) = n are set.
// Returns 0, or non-zero when an array cannot be had.
int StartFlatDataBuild(const SoundingRecord& s, int n, int rows, int values, bool voltsExtra, int frames,
                       FlatDataBuild& b);

// True when a value read from a flat file is the program's empty value 1e20
// ("a missing or invalid value"), however the file spells it (1.000000E+20,
// 1e20, 100000000000000000000 all read as it): no reading, and nothing is
// computed from it.
bool FlatValueEmpty(float v);

// Marks value column `column` (1 .. ValueCount; 0: every one) of point k of
// the build masked: a point that holds the empty value, or whose abscissa is
// empty, is kept (its place and its other values with it) but never fitted.
void MaskFlatPoint(FlatDataBuild& b, int k, int column = 0);

// Replaces s's data part and SVOLT by the build's and names the sounding
// after `name` (cut to 24 characters).
void CommitFlatDataBuild(FlatDataBuild& b, const std::string& name, SoundingRecord& s);
