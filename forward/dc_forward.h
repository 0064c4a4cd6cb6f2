#pragma once
// DC electrode arrays in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE and Saved FALSE. Outcomes are in
// the record only.

#include "core/sounding_record.h"

void ForwardDc(SoundingRecord& r);  // DC electrode arrays

// True when the record's layered model (valid: every resistivity and
// thickness positive) has resistivities spanning more than the double-precision
// filter follows (a ratio over 1000), so that ForwardDc integrates the
// transform numerically. A point whose geometry gives no response (a spacing,
// n or dipole length not above 0, a Schlumberger MN of twice AB/2 or more)
// gets no synthetic value.
bool DcModelNeedsQuadrature(const SoundingRecord& r);

// ForwardDc, with the numerical integration taken for every model when
// forceQuadrature is true (CalcResIP computes its two runs one way, so that
// their difference holds no change of method).
void ForwardDcWith(SoundingRecord& r, bool forceQuadrature);
