#pragma once
// A result stays exactly as long as what it was computed from: every forward
// run that computes a synthetic takes an image of what the forward model and
// the misfit read (TakeResultBasis), and the main program compares it with the
// record as it now stands after every message and before every save
// (DropResultsOfChangedBasis). The image holds the layered model's response
// words (LayerCount, ValuesPerLayer, ParameterCount, DepthsGiven, PAR) and the
// data part within its counts: the data type and system, the counts, the
// geometry (loop, coil, dipole length), the units, the masks switch, the
// sounding mode, the static shift, the segments' count, starts and factors and
// the shift choice, the abscissae, observed values, errors, masks, log-scale
// choices and the sweeps' values, and UseSecondMisfit. Not the sounding's name,
// location, labels, survey date, frame count or the sweeps' pen colours, which
// no forward model reads. Beside it, the fix flags and bounds that the
// inversion results also belong to.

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
