#pragma once
// The invariants of the document (the sounding S and the smooth-model record
// SM) that every command must leave true and that the project-file writer and
// reader rely on:
//   - counts are not negative and name the extents of their arrays exactly,
//     with no word past them: TIME, VOLTS, UVOLTS, LMASK and the synthetics
//     SVOLT of S and SM are PointCount rows of AbscissaRows or ValueCount
//     columns (VOLTS 2 more with VoltageCurrentData); LOGDAT ValueCount
//     entries; the ten per-sweep arrays SweepCount; the shift arrays
//     ShiftCount (an array the counts give no words may be absent); PAR, PARU,
//     PARD, LFIX, LMTP at least ParameterCount, which is ValuesPerLayer x
//     LayerCount + LayerCount - 1 (0 for a model of no layers);
//   - flags match the arrays that exist: VoltageCurrentData only on DC data
//     with its two columns; RESOLV while InversionValid; the equivalence
//     results while EquivalenceValid (these at least as large as the model
//     needs);
//   - points have what every editor, forward model and page reads of them:
//     with PointCount >= 1, the MaxMin types and EM conductivity data 3
//     abscissa rows (frequency, spacing, height) and 2 values, every other
//     type 1 abscissa row and 1 value at least;
//   - NSET: its first SweepCount entries never fall, stay within the points
//     and the last is PointCount (a TEM sounding stores its points sweep
//     after sweep; a sweep may be empty);
//   - the shift segment starts (the last point before each restart of the
//     spacing) rise strictly and lie within 1..PointCount;
//   - a model with layers holds 1 or 2 values per layer, and 2 (IP) only on
//     DC data;
//   - SM shares S's data part: the same data type, counts and
//     VoltageCurrentData, and the same storage for all 17 data arrays.

#include <string>

#include "core/sounding_record.h"

// "" when the document is consistent; else the first invariant that does not
// hold, in upper case, naming the word and the numbers (for example "VOLTS IS
// 4 X 2, THE COUNTS NEED 4 X 4").
std::string DocumentInconsistency(const SoundingRecord& s, const SoundingRecord& sm);

// The first of the first `count` shift segment starts of `d` (1-based) that
// is not after the one before it or lies past d.H.PointCount; 0 when each is
// sound. ShiftSegmentStarts holds `count` entries at least.
int FirstUnsoundSegmentStart(const SoundingData& d, int count);
