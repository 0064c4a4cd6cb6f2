#pragma once
// Magnetotelluric response of a layered earth by the impedance recursion.
// The model has one value per layer: PAR(1..N) resistivities (ohm-m), then
// PAR(N+1..2N-1) thicknesses (m), or depths of the layer bottoms with
// DepthsGiven. A resistivity or thickness that is 0 or less or not finite
// gives no response: CalcMT takes the invalid-model exit for it and changes
// no model value.

#include "core/sounding_record.h"

// Apparent resistivity (ohm-m) at period t (s). Needs LayerCount >= 1.
float MtApparentResistivity(float t, LayerModel& model);
// Impedance phase (degrees) at period t (s).
float MtPhase(float t, LayerModel& model);

// The one-argument forward-model form (see select_forward.h): computes the
// synthetic response at the record's points into SVOLT, rates the fit in
// LogMisfit, PercentMisfit and SecondMisfit, and on completion sets
// SyntheticsValid TRUE. Outcomes are in the record only.
void CalcMT(SoundingRecord& r);  // magnetotelluric
