#pragma once
// DC electrode arrays in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE and Saved FALSE. Outcomes are in
// the record only.

#include "core/sounding_record.h"

void ForwardDc(SoundingRecord& r);  // DC electrode arrays
