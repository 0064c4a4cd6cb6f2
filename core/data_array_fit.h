#pragma once
// The one store of a data part's arrays: after its counts are set, every data
// array holds exactly the words the counts name, and nothing past them, so
// what is held is what the project file, the listing, the exports and every
// reader see.
//
// The extents the counts name (negative counts count as 0): TIME (PointCount,
// AbscissaRows); VOLTS (PointCount, ValueCount, 2 more with
// VoltageCurrentData); UVOLTS, LMASK (PointCount, ValueCount); LOGDAT
// (ValueCount); AMPS, RAMP, FREQ, AREA, TSHIFT, NTURNS, NSET, KCALC and the two
// TEM file integers (SweepCount); ShiftFactors, ShiftSegmentStarts
// (ShiftCount).

#include "core/farray.h"
#include "core/sounding_record.h"

// a holds exactly n1 x n2 words (n1 rows of n2 columns); with no words wanted,
// any array without words holds them (never allocated, or of no rows).
template <typename T>
bool HoldsExactly(const FArray<T>& a, long n1, long n2 = 1) {
  if (n1 <= 0 || n2 <= 0) return a.empty();
  return a.extent1() == n1 && a.extent2() == n2;
}

// Gives every data array of d the extents its counts name, keeping each word
// that lies within both its old and its new extents (zero where the array
// grew). An array that already holds exactly those words keeps its storage;
// one that changes gets storage of its own, so the caller makes the SM copy
// again (CopyDataPartToSmooth). Returns 0, or non-zero when an allocation
// failed (then every array is as it was).
int FitDataArraysToCounts(SoundingData& d);
