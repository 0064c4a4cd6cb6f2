#include "inversion/damping_search.h"

#include <cmath>

#include "core/numerical_library.h"
#include "core/ui/poll_cancel.h"
#include "inversion/inversion_state.h"
#include "inversion/inversion_work.h"
#include "inversion/progress_dialogs.h"

namespace {

constexpr float kStepLimit = 3.0f;           // log10 units: a factor of 1000
constexpr float kThicknessStepLimit = 0.3f;  // a factor of about 2
constexpr float kTolerance = 1.01f;          // a smaller damping wins within 1 per cent
constexpr float kFlatness = 2.0f;            // neighbours within this factor: the misfit is flat
constexpr float kRefinement = 0.9f;
constexpr float kOccamReduction = 10.0f;

}  // namespace

float TrialUpdate(float& damping, SoundingRecord& r, ForwardModel forward) {
  damping = std::fabs(damping);
  InversionWorkArrays& w = InversionWork;
  LayerModel& m = r.M;
  const int n = m.ParameterCount;
  const int layers = m.LayerCount;
  const int values = layers * m.ValuesPerLayer;  // layer-value rows; thicknesses or depths follow
  const long nn = static_cast<long>(n) * n;
  float* sys = w.System.data();
  auto W = [&](int i, int j) -> float& { return sys[(i - 1) * n + (j - 1)]; };
  auto rhs = [&](int i) -> float& { return sys[nn + (i - 1)]; };

  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) W(i, j) = w.Normal(i, j);
    rhs(i) = w.Gradient(i);
  }
  const bool occam = static_cast<bool>(m.OccamFlag) && layers >= 2;
  const float half = damping * 0.5f;
  for (int i = 1; i <= n; ++i) {
    if (!occam || i > values) {
      W(i, i) += damping;
      continue;
    }
    const int position = i % layers;
    if (position == 1) {  // first of a chain
      W(i, i) += half;
      W(i, i + 1) -= half;
      rhs(i) -= half * std::log10(m.PAR(i) / m.PAR(i + 1));
    } else if (position == 0) {  // last of a chain
      W(i, i) += half;
      W(i, i - 1) -= half;
      rhs(i) -= half * std::log10(m.PAR(i) / m.PAR(i - 1));
    } else {
      W(i, i) += damping;
      W(i, i - 1) -= half;
      W(i, i + 1) -= half;
      rhs(i) -= half * (std::log10(m.PAR(i) / m.PAR(i - 1)) + std::log10(m.PAR(i) / m.PAR(i + 1)));
    }
  }
  // A small pivot leaves the right-hand side partly reduced; it is used as the
  // step all the same: the limits below bound it and the misfit judges it.
  if (n > 0) InvertMatrix(sys, n, 1);

  for (int i = 1; i <= n; ++i) w.TrialSave(i) = m.PAR(i);
  for (int i = 1; i <= n; ++i) {
    float x = rhs(i);
    if (IsNaNReal(x)) x = kStepLimit;
    const float limit = i > values ? kThicknessStepLimit : kStepLimit;
    if (x > limit) x = limit;
    if (x < -limit) x = -limit;
    m.PAR(i) = m.PAR(i) * std::pow(10.0f, x);
    if (static_cast<bool>(m.LMTP(i))) {
      if (m.PARU(i) < m.PAR(i)) m.PAR(i) = m.PARU(i);
      if (m.PARD(i) > m.PAR(i)) m.PAR(i) = m.PARD(i);
    }
  }

  forward(r);
  if (PollCancel(0)) return 0.0f;
  const float e = ComparedMisfit(r);
  if (e <= InversionState.BestMisfit) {
    InversionState.BestMisfit = e;
    for (int i = 1; i <= n; ++i) w.Best(i) = m.PAR(i);
  }
  for (int i = 1; i <= n; ++i) m.PAR(i) = w.TrialSave(i);
  return e;
}

void DampingSearch(float& startingDamping, float& trace, float& chosenDamping, SoundingRecord& r,
                   ForwardModel forward) {
  startingDamping = std::fabs(startingDamping);
  trace = std::fabs(trace);
  chosenDamping = trace;
  if (startingDamping >= trace) return;

  // L(1..4) dampings, largest first; E(1..4) the compared misfits of their trials.
  float L[5] = {0, trace, 0, 0, startingDamping};
  float E[5] = {0, 0, 0, 0, 0};
  const float ratio = std::pow(10.0f, std::log10(L[4] / L[1]) / 3.0f);
  L[2] = L[1] * ratio;
  L[3] = L[2] * ratio;
  const float e0 = InversionState.BestMisfit;

  E[4] = TrialUpdate(L[4], r, forward);
  SetInversionProgressBar(1);
  if (PollCancel(0)) return;
  E[3] = TrialUpdate(L[3], r, forward);
  SetInversionProgressBar(2);
  if (PollCancel(0)) return;
  if (E[3] > E[4] && e0 > E[4]) {
    chosenDamping = L[4];
    return;
  }
  E[2] = TrialUpdate(L[2], r, forward);
  SetInversionProgressBar(3);
  if (E[2] > E[3] && e0 > E[3]) {
    chosenDamping = L[3];
    return;
  }
  if (PollCancel(0)) return;

  // Refinement: at most four more trials, the table kept sorted.
  float next = L[1];
  int slot = 1;
  for (int trial = 1; trial <= 4; ++trial) {
    L[slot] = next;
    E[slot] = TrialUpdate(next, r, forward);
    if (PollCancel(0)) return;
    int b = 1;
    float threshold = kTolerance * E[1];
    for (int s = 2; s <= 4; ++s) {
      if (E[s] <= threshold) {
        b = s;
        threshold = kTolerance * E[s];
      }
    }
    chosenDamping = L[b];
    if (trial == 4) return;

    if (b == 4) {  // the smallest damping is best
      if (static_cast<bool>(r.M.OccamFlag)) {
        next = L[4] / kOccamReduction;
      } else {
        if (E[3] / E[4] < kFlatness && E[2] / E[4] < kFlatness) return;
        next = L[4] * ratio;
      }
      for (int s = 1; s <= 3; ++s) {
        L[s] = L[s + 1];
        E[s] = E[s + 1];
      }
      slot = 4;
    } else if (b == 1) {  // the largest damping is best
      if (E[2] / E[1] < kFlatness && E[3] / E[1] < kFlatness && e0 > E[1]) return;
      next = L[1] / ratio;
      for (int s = 4; s >= 2; --s) {
        L[s] = L[s - 1];
        E[s] = E[s - 1];
      }
      slot = 1;
    } else {  // an inner damping is best
      if (E[b + 1] / E[b] < kFlatness && E[b - 1] / E[b] < kFlatness) return;
      if (kRefinement * L[b] / L[b - 1] > L[b + 1] / L[b]) {
        // Between the old L(b-1) and L(b); the old L(4) is dropped.
        next = std::sqrt(L[b] * L[b - 1]);
        L[4] = L[3];
        L[3] = L[2];
        E[4] = E[3];
        E[3] = E[2];
        slot = b;
      } else {
        // Between the old L(b) and L(b+1).
        next = std::sqrt(L[b + 1] * L[b]);
        slot = 3;
        if (b == 3) {  // the old L(1) is dropped
          L[1] = L[2];
          L[2] = L[3];
          E[1] = E[2];
          E[2] = E[3];
        } else {  // the old L(4) is dropped
          L[4] = L[3];
          E[4] = E[3];
        }
      }
    }
  }
}
