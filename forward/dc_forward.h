#pragma once
// DC electrode arrays in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE. Outcomes are in
// the record only.

#include "core/sounding_record.h"

void ForwardDc(SoundingRecord& r);  // DC electrode arrays

// How ForwardDc computes a model's values, in rising order of reach: a
// uniform earth by the single-precision filters (the values they have always
// given it), a model whose resistivities span a ratio of 1000 at most by the
// double-precision filter over the transform, any other by numerical
// integration. A point whose geometry gives no response (a spacing, n or
// dipole length not above 0, a Schlumberger MN of twice AB/2 or more) gets no
// synthetic value.
enum class DcMethod { kUniformFilters, kDoubleFilter, kQuadrature };

// The method the record's layered model takes (kUniformFilters for a model
// with no valid layers: it is refused before any method is used).
DcMethod DcMethodFor(const SoundingRecord& r);

// ForwardDc, computing with `least` or the model's own method, whichever
// reaches further (CalcResIP computes its two runs one way, so that their
// difference holds no change of method).
void ForwardDcWith(SoundingRecord& r, DcMethod least);
