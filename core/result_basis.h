#pragma once
// A result stays exactly as long as what it was computed from: every forward
// run that computes a synthetic takes an image of what the forward model and
// the misfit read (TakeResultBasis), and the main program compares it with the
// record as it now stands after every message and before every save
// (DropResultsOfChangedBasis). The image holds the layered model as the
// forward models read it (LayerCount, ValuesPerLayer, ParameterCount, the
// layer values, the boundaries as thicknesses: the same layers given by depths
// or by thicknesses are the same response) and of the data part within its
// counts: the data type, the counts, the dipole length, the sounding mode, the
// length and IP units, the masks switch, the shift choices and the segments'
// count, starts and factors, the abscissae, observed values, errors, masks and
// log-scale choices of the value columns, and UseSecondMisfit. Not the
// sounding's name, location, labels or survey date, the static shift, the
// import flag, the value units, the voltage and current columns, nor the TEM
// loop, coil, system and sweeps (TEM has no forward model): no forward model
// or misfit reads them. Beside it, what the inversion results also belong to:
// the fix flags and bounds, and whether the boundaries are given as depths.

#include "core/sounding_record.h"

// r.Basis := the image of r as it now stands.
void TakeResultBasis(SoundingRecord& r);

// How r now stands against r.Basis.
enum class BasisChange {
  kSame,      // nothing a result was computed from changed
  kFitting,   // the response is the same; the fix flags or bounds changed
  kResponse,  // the model's response words or the data the forward model reads changed
  kNotTaken,  // r.Basis is empty
};
BasisChange CompareResultBasis(const SoundingRecord& r);

// The rule. A record that holds no valid result (SyntheticsValid,
// InversionValid and EquivalenceValid FALSE) is left alone. Otherwise, against
// r.Basis: a changed response drops every result (DropResultsAfterChange);
// changed fix flags or bounds drop the inversion and equivalence results
// (DropInversionResults); results without a basis (read from a file, or set by
// a path that ran no forward model) take r as it stands as theirs. True when
// results were dropped.
bool DropResultsOfChangedBasis(SoundingRecord& r);

// True when the forward models read the same layered model from a and b: the
// model part of the image above, compared byte for byte (a NaN is the same as
// itself, -0.0 is not 0.0).
bool SameModelResponse(const LayerModel& a, const LayerModel& b);

// True when a and b are the same model: SameModelResponse, the boundaries given
// the same way, and the same fix flags and bounds (LFIX, LMTP, PARD, PARU) over
// the parameters they hold.
bool SameModel(const LayerModel& a, const LayerModel& b);
