#pragma once
// The one-argument forward-model form: computes the synthetic response of the
// record's layered model at its points into SVOLT, rates the fit in LogMisfit
// and PercentMisfit (and SecondMisfit for MT), and on completion sets
// SyntheticsValid TRUE and Saved FALSE. Outcomes are in the record only.

#include "core/sounding_record.h"

using ForwardModel = void (*)(SoundingRecord&);

// The forward model for the record's data type and values per layer.
ForwardModel SelectForwardModel(const SoundingRecord& r);
