#pragma once
// A result stays exactly as long as what it was computed from: every forward
// run that computes a synthetic takes an image of what the forward model and
// the misfit read (TakeResultBasis), and the main program compares it with the
// record as it now stands after every message and before every save
// (DropResultsOfChangedBasis). Each word is in the part of the image its
// readers belong to.
//
// The response part, what a forward run and its misfit read: the layered model
// (LayerCount, ValuesPerLayer, ParameterCount, the layer values, the
// boundaries as thicknesses: the same layers given by depths or by thicknesses
// are the same response when every model reads the same thicknesses from
// them), and of the data part within its counts: the data type, the counts,
// the dipole length, the sounding mode, the length and IP units, the shift
// choices and the segments' count, starts and factors, the abscissae and
// observed values; the masks (MT always, the other types with UseMasks, which
// is itself in this part for them); for MT, UseSecondMisfit and, with it, the
// errors.
//
// The fitting part, what the inversion and equivalence results also read: the
// fix flags and bounds, OccamFlag, whether the boundaries are given as depths,
// the log-scale choices of the value columns; UseSecondMisfit and, with it,
// the errors (types other than MT); UseMasks (MT). A change here alone drops
// the inversion and equivalence results and keeps the curve and misfit.
//
// In neither: the sounding's name, location, labels or survey date, the static
// shift, the import flag, the value units, the voltage and current columns,
// the TEM loop, coil, system and sweeps (TEM has no forward model), the errors
// while UseSecondMisfit is FALSE, the masks of a type other than MT while
// UseMasks is FALSE: no calculation reads them.

#include "core/sounding_record.h"

// r.Basis := the image of r as it now stands.
void TakeResultBasis(SoundingRecord& r);

// How r now stands against r.Basis.
enum class BasisChange {
  kSame,      // nothing a result was computed from changed
  kFitting,   // the response is the same; the fitting part changed
  kResponse,  // the model's response words or the data the forward model reads changed
  kNotTaken,  // r.Basis is empty
};
BasisChange CompareResultBasis(const SoundingRecord& r);

// The rule. A record that holds no valid result (SyntheticsValid,
// InversionValid and EquivalenceValid FALSE) is left alone. Otherwise, against
// r.Basis: a changed response drops every result (DropResultsAfterChange);
// a changed fitting part drops the inversion and equivalence results
// (DropInversionResults); results without a basis (read from a file, or set by
// a path that ran no forward model) take r as it stands as theirs. True when
// results were dropped.
bool DropResultsOfChangedBasis(SoundingRecord& r);

// True when the forward models read the same layered model from a and b: the
// model part of the image above, compared byte for byte (a NaN is the same as
// itself, -0.0 is not 0.0).
bool SameModelResponse(const LayerModel& a, const LayerModel& b);

// True when a and b are the same model: SameModelResponse, the boundaries given
// the same way, the same OccamFlag, and the same fix flags and bounds (LFIX,
// LMTP, PARD, PARU) over the parameters they hold.
bool SameModel(const LayerModel& a, const LayerModel& b);
