#pragma once
// The new data part that a flat data import (or the MT mode transfer) builds
// beside the current one: the header and arrays are made in a scratch copy and
// replace S's (SVOLT included) only when the import succeeds, so a failure
// leaves S whole.

#include <string>

#include "core/sounding_record.h"

struct FlatDataBuild {
  SoundingData D;       // header copied from S; per-point arrays new; per-sweep arrays copied
  FArray<float> SVOLT;  // (PointCount, ValueCount) zeros
};

// Starts a build from a scratch copy of s's data part (header, per-sweep and
// shift arrays kept); TIME (n, rows), VOLTS (n, values + 2 when voltsExtra), UVOLTS (same
// shape as VOLTS), SVOLT, LMASK (n, values) and LOGDAT (values) are made new
// and zero/FALSE; PointCount, ValueCount, FrameCount (= frames), AbscissaRows,
// SweepCount 1 and NSET(1) = n are set (NSET holds at least one element).
// Returns 0, or non-zero when an array cannot be had.
int StartFlatDataBuild(const SoundingRecord& s, int n, int rows, int values, bool voltsExtra, int frames,
                       FlatDataBuild& b);

// Replaces s's data part and SVOLT by the build's and names the sounding
// after `name` (cut to 24 characters).
void CommitFlatDataBuild(FlatDataBuild& b, const std::string& name, SoundingRecord& s);
