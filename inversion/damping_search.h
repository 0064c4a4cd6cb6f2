#pragma once
// Damping search of one inversion iteration: several damped steps from the
// normal equations in InversionWork (A, g), each tried with the forward model;
// the best model seen is kept in InversionWork.Best and its compared misfit in
// InversionState.BestMisfit.

#include "core/sounding_record.h"
#include "forward/select_forward.h"

// One damped step (log10 units) from the record's current model: ridge
// damping (damping added to the diagonal), or, for the layer-value rows of a
// record with OccamFlag and at least two layers, a first-difference roughness
// penalty on the log10 layer values (resistivities and IP values are separate
// chains). Steps are limited to +-3 (+-0.3 for thicknesses and depths) and a
// not-a-number step becomes the upper limit; bounded parameters are put back
// inside [PARD, PARU] (the lower bound wins). Runs the forward model, keeps
// the trial as the best model when its compared misfit is <= BestMisfit, and
// puts PAR back as it was. Returns the trial's compared misfit, or 0.0 when a
// cancel was seen after the forward run (the trial model then stays in PAR).
// A negative damping becomes its absolute value, also in the caller's variable.
float TrialUpdate(float& damping, SoundingRecord& r, ForwardModel forward);

// Tries up to seven dampings between trace and startingDamping (the iteration
// passes trace / 1000) and leaves in chosenDamping the damping for the
// resolution matrix. Both inputs become their absolute values. No trial is
// made when startingDamping >= trace (a zero normal matrix): chosenDamping is
// then the trace. A cancel ends the search at once.
void DampingSearch(float& startingDamping, float& trace, float& chosenDamping, SoundingRecord& r,
                   ForwardModel forward);
