#pragma once
// The header of a sounding that a command makes (File > New of every type and
// every import of sounding data): nothing of it is left from the sounding that
// was open before.
//
// Two kinds of words:
//   - the data's form: VoltageCurrentData, FrameCount, AbscissaRows,
//     SoundingMode, TemImportFlag, IpUnits, VoltageUnits, the shift choices and
//     the sweep words. They follow from the new data and their type
//     (ConformFormWords) once the data are in place.
//   - the measurement: location, elevation, azimuth, loop and coil, dipole
//     length, system, MT labels, static shift, survey date and time, units, and
//     the per-sweep current, ramp, frequency, area, delay and turns. A command
//     starts from the values a File > New of the type gives (FreshSoundingHeader,
//     FreshSweepArrays); the file, or the parameter dialog and editor of a New,
//     then set what they hold.
// The name, the data type, the counts and UseMasks (the user's choice of
// whether masks count) are the command's own.

#include "core/sounding_record.h"

// The header a new sounding of chosen.DataType starts from: chosen's name,
// data type, counts and UseMasks; the words the type's parameter dialog asks
// (DC: VoltageCurrentData, IpUnits; MaxMin: LengthUnits, SoundingMode; EM
// conductivity: SoundingMode; TEM: VoltageUnits, LengthUnits) as chosen holds them; every
// other word (and every dialog word for a blank type, which the file will
// name) at its start value: 0, blank, "(ohm-m)" and "(meters)" for the
// units, shift choices 1 and 2, reserved bytes zero.
SoundingDataHeader FreshSoundingHeader(const SoundingDataHeader& chosen);

// The per-sweep arrays of `sweeps` sweeps (at least 1) with the values of a new
// sounding: AMPS, RAMP, FREQ, AREA, TSHIFT 0, NTURNS 1, NSET 0, the two TEM
// file integers 0, KCALC with the pen colours (2 j) mod 14;
// SweepCount becomes that number. The arrays are replaced only when all could
// be had: returns 0, or non-zero with d as it was.
int FreshSweepArrays(SoundingData& d, int sweeps);

// The form words from the data and their type: VoltageCurrentData stays TRUE
// only for DC data whose VOLTS holds the voltage and current columns; FrameCount
// 2 for MT data, the value count (1 or 2) for DC data, else 1; AbscissaRows no
// more than the rows of TIME; NSET of every sweep the point count outside TEM
// data (whose sweeps split the points); SoundingMode 1 for MT and TEM data (MaxMin and EM conductivity keep
// theirs, brought into 1..3); TemImportFlag only on TEM data; IpUnits only on DC
// data with IP values ("(pfe)" when blank), VoltageUnits only on TEM data
// ("nV/m**2" when blank); blank units "(ohm-m)" and "(meters)".
void ConformFormWords(SoundingData& d);

// An error that may weigh its value: above 0 and below the missing-value mark
// (an empty cell holds 1e20; NaN is not above 0).
inline bool IsErrorWeight(float error) { return error > 0.0f && error < kMissingValue; }

// UseSecondMisfit for these data: TRUE only for MT data (the one model that
// forms an error-weighted misfit) with a usable error for at least one
// observed (not missing) value of points 1..PointCount, columns 1..ValueCount.
bool ErrorsWeighTheData(const SoundingData& d);
