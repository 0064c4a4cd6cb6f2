#pragma once
// MaxMin coil configurations in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE. Outcomes are in
// the record only.
// An observed value of 0 becomes kZeroObservation (1e-20) in the data; it is
// rated as any other reading (the misfit is a difference, not a log ratio).

#include "core/sounding_record.h"

void CalcMaxMin(SoundingRecord& r);  // MaxMin coil configurations
