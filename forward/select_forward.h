#pragma once
// The one-argument forward-model form: computes the synthetic response of the
// record's layered model at its points into SVOLT, rates the fit in LogMisfit
// and PercentMisfit (and SecondMisfit for MT), and on completion sets
// SyntheticsValid TRUE. A run that gives no synthetic (an
// invalid model, no value computable at any point, a data type without a
// model) sets SyntheticsValid FALSE with misfits of 1e10 or 1e20, so no figure
// of an earlier run stays on show. Outcomes are in the record only.

#include "core/sounding_record.h"

using ForwardModel = void (*)(SoundingRecord&);

// The forward model for the record's data type and values per layer.
ForwardModel SelectForwardModel(const SoundingRecord& r);

// True when the data type has a forward model of its own: the seven DC
// electrode arrays, the three MaxMin coil configurations, EM conductivity and
// MT. Every other type (the TEM types, grounding impedance, ...) reaches the DC
// model, which computes no value for it.
bool HasForwardModel(const DataTypeName& t);
