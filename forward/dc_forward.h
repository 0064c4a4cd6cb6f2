#pragma once
// DC electrode arrays in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE and Saved FALSE. Outcomes are in
// the record only.

#include "core/sounding_record.h"

void ForwardDc(SoundingRecord& r);  // DC electrode arrays

// True when the record's layered model (valid: every resistivity and
// thickness positive) has contrasts beyond the digital filters of its array,
// so that ForwardDc integrates the transform numerically.
bool DcModelNeedsQuadrature(const SoundingRecord& r);

// ForwardDc, with the numerical integration taken for every model when
// forceQuadrature is true (CalcResIP computes its two runs one way, so that
// their difference holds no change of method).
void ForwardDcWith(SoundingRecord& r, bool forceQuadrature);
