#pragma once
// Resistivity with IP in the one-argument forward-model form (see
// select_forward.h): computes the synthetic response of the record's layered
// model at its points into SVOLT, rates the fit in LogMisfit and PercentMisfit,
// and on completion sets SyntheticsValid TRUE. Outcomes are in
// the record only.

#include "core/sounding_record.h"

void CalcResIP(SoundingRecord& r);  // resistivity with IP

// The IP floor default of the header's IpUnits, in that unit: 0.5 for
// "(pfe)", 5.0 for any other ("(mSec)", "(mRad)"). In linear-IP mode the misfit
// measures a small IP reading's difference against it (or against the smallest
// IP reading from the first that is 0 or less on, when that is larger).
float IpFloorDefault(const SoundingDataHeader& h);
