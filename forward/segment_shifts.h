#pragma once
// Schlumberger segments: a sounding measured in overlapping segments (AB/2
// restarting lower with a larger MN) gets one shift factor per segment after
// the first, from a spacing it shares with the points before it.

#include "core/sounding_record.h"

constexpr int kMaxShiftSegments = 10;  // segment boundaries in use at most

// Finds the segments of a "Schlumberger Array" sounding: ShiftCount (at most
// 10), ShiftSegmentStarts (last point before each restart of the spacing) and
// ShiftFactors (observed value of the last earlier point at a shared spacing
// divided by the segment's value there; 1.0 when none is shared). Both arrays
// are re-allocated with ShiftCount elements.
// Pairs with a zero, negative or missing (>= 1e10) observed value, or whose
// ratio is not a positive finite single-precision value, give no factor.
// Other data types: ShiftCount 0, both arrays empty.
// Returns 0, or 1 when the arrays could not be allocated (ShiftCount 0, arrays empty).
int SHIFTP(SoundingRecord& r);

// Applies the shift factors of a "Schlumberger Array" sounding (nothing for
// other types or when ShiftCount < 1). Every point before boundary k is scaled
// by factor k, so the last (longest-spacing) segment is the reference.
//   shiftData FALSE: SVOLT(:, 1) multiplied by the factors; with
//     matchShortSpacing all divided by their product (the first segment is the
//     reference). ShiftCount unchanged.
//   shiftData TRUE: VOLTS(:, 1), the voltage column (with VoltageCurrentData)
//     and SVOLT(:, 1) divided by the factors; every point whose spacing is not
//     below a later point's spacing is removed, with its row of every per-point
//     array (TIME, VOLTS, UVOLTS, LMASK, SVOLT), which are re-dimensioned to the
//     new PointCount; NSET follows; with matchShortSpacing the kept observed
//     values are multiplied by the product of the factors. ShiftCount becomes 0
//     and both shift arrays are empty.
// Values >= 1e10 (missing observations) are never scaled.
// Returns 0, or 1 when the storage for the kept points (or the empty shift
// arrays) could not be had: it is taken before anything changes, so the
// record is then as it was.
int ApplySegmentShifts(SoundingRecord& r, bool shiftData, bool matchShortSpacing);
