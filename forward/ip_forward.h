#pragma once
// Resistivity with IP in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE. Outcomes are in
// the record only.

#include "core/sounding_record.h"

void CalcResIP(SoundingRecord& r);  // resistivity with IP
