#pragma once
// Equivalence analysis of a fitted layered model: for every free parameter,
// the models in which it has grown and shrunk as far as the fit allows
// (percent misfit near 1.2 times the fitted one), with the ranges of every
// parameter and interface depth over them.

#include "core/sounding_record.h"
#include "forward/select_forward.h"

// Needs RESOLV of the last inversion iteration. Fills EQUIVA (row 2k-1 the
// model for parameter k grown, row 2k shrunk; both the fitted model for a
// fixed parameter), ERER (their percent misfits), PARMIN/PARMAX, ZNMIN/ZNMAX
// (interfaces 1..LayerCount-1) and EquivalenceMaxDepth (20.0 when not
// positive), then sets InversionValid and EquivalenceValid. A cancel (dialog
// 108's button, or any push button) ends it early with EquivalenceValid
// FALSE and EquivalenceMaxDepth 0, and so does a search whose results hold
// a NaN or an infinity (EquivalenceFinite false). Every way out restores the fitted model, recomputes its
// response. Returns 0, or non-zero when the result storage cannot be had or the record holds
// no resolution matrix for its parameters (nothing is changed then).
int AnalyzeEquivalence(SoundingRecord& r, ForwardModel forward);

// Depth of interface `interface` (1..LayerCount-1) of a model in PAR order:
// the entry itself when DepthsGiven (a depth), else the sum of the thicknesses above it.
float InterfaceDepth(const LayerModel& m, const float* par, int interface);

// Step factor of the growing search from the resolution diagonal r: 1.44 when
// r >= 0.98, 10 when r < 0.1, else 1.2 / sqrt(r).
float EquivalenceStepFactor(float resolution);
