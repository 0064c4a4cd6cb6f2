#pragma once
// Search, for one parameter of a fitted model and one direction, for an
// equivalent model whose percent misfit lies near a target.

#include "core/farray.h"
#include "core/sounding_record.h"
#include "forward/select_forward.h"

// Work vectors of one equivalence analysis (NPAR elements each).
struct EquivalenceWork {
  FArray<float> FittedModel;  // the model every move starts from (the record's PAR on entry)
  FArray<float> Direction;    // w: log-space direction of the move, w(K) = 1
};

// Moves parameter K by a factor (above 1 grows it, below 1 shrinks it), the
// other parameters following along the direction the packed resolution
// matrix RESOLV resolves least (w(i) = -R(i,K) / (1 - R(K,K)); none when
// |1 - R(K,K)| <= 1e-5), until the percent misfit lies within d of target t:
// first widening (the factor squared while it stays inside (0.01, 100),
// written back to factor), then closing in by three-point Lagrange
// interpolation of misfit against the parameter (at most five runs), then the
// closest model seen. On return PAR holds the model found and PercentMisfit
// its percent misfit; without a closing forward run in the last case. A
// cancel seen after a forward run returns at once with the model just run.
// work.FittedModel must hold the record's PAR on entry; work.Direction has
// ParameterCount elements.
void EquivalenceSearch(int K, float& factor, float t, float d, SoundingRecord& r, ForwardModel forward,
                       EquivalenceWork& work);
