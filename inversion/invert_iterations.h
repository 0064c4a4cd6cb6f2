#pragma once
// The multiple-iteration driver: repeats InversionIteration until the fit
// stops improving, is good enough, the iteration budget is spent or the user
// cancels, showing the running misfit and redrawing the graphs after each step.

#include <string>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "forward/select_forward.h"
#include "inversion/inversion_control.h"

// record: S, or SM for the smooth model. statusPart: the status-bar part that
// shows the running misfit (3 for S, 5 for SM). status: ModelStatus (a failed
// allocation in an iteration ends the run). cancelled is set TRUE when a push
// button was seen during the run; it is not written when the record has no
// points or layers or its starting model is invalid. Between the two forward
// runs that open and close the run, the model moves only through accepted
// iteration steps; the closing run gives the model it holds its response.
// The redraw between iterations goes through InversionHooks.
void InvertIterations(SoundingRecord& record, ForwardModel forward, const InversionControl& control, int mode,
                      int& status, int statusPart, Logical& cancelled);

// The stop rules after iteration i, in order: the compared misfit rose above
// ImprovementRatio times its value before the step; PercentMisfit fell below
// MinimumPercentMisfit; i reached MaximumIterations. Both comparisons strict.
bool InversionRunStops(const InversionControl& control, float misfitBefore, float misfitAfter,
                       float percentMisfit, int iteration);

// The status-bar text of the running misfit: PercentMisfit as F8.2 followed by
// "% RMS" (eight asterisks when it does not fit), without trailing blanks.
std::string RunningMisfitText(float percentMisfit);
