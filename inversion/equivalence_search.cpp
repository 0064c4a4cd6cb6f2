#include "inversion/equivalence_search.h"

#include <cmath>

#include "core/numerical_library.h"
#include "core/ui/poll_cancel.h"

namespace {

constexpr float kNoDirection = 1e-5f;
constexpr float kSmallestRatio = 1e-10f;
constexpr int kClosingRuns = 5;
constexpr int kInterpolationSteps = 11;

// Entry (i, j) of the packed symmetric resolution matrix.
float Resolution(const SoundingRecord& r, int i, int j) {
  if (i < j) std::swap(i, j);
  return r.RESOLV(i * (i - 1) / 2 + j);
}

struct Search {
  SoundingRecord& r;
  ForwardModel forward;
  EquivalenceWork& work;
  int n;
  bool hasDirection = false;

  // PAR = fitted model moved by ratio along the direction.
  void Move(float ratio) {
    FArray<float>& par = r.M.PAR;
    for (int i = 1; i <= n; ++i) par(i) = work.FittedModel(i);
    if (!hasDirection || !(ratio > kSmallestRatio)) return;
    for (int i = 1; i <= n; ++i) par(i) = par(i) * std::pow(ratio, work.Direction(i));
  }
  // Runs the forward model; true when a cancel was seen.
  bool Evaluate() {
    r.SyntheticsValid = false;
    forward(r);
    return PollCancel(0);
  }
  void Restore() {
    for (int i = 1; i <= n; ++i) r.M.PAR(i) = work.FittedModel(i);
  }
};

}  // namespace

void EquivalenceSearch(int K, float& factor, float t, float d, SoundingRecord& r, ForwardModel forward,
                       EquivalenceWork& work) {
  Search s{r, forward, work, r.M.ParameterCount};
  const int n = s.n;
  FArray<float>& w = work.Direction;

  // Direction, from column K of the resolution matrix.
  for (int i = 1; i <= n; ++i) w(i) = Resolution(r, i, K);
  const float wk = 1.0f - Resolution(r, K, K);
  w(K) = wk;
  s.hasDirection = std::fabs(wk) > kNoDirection;
  if (s.hasDirection) {
    for (int i = 1; i <= n; ++i) w(i) = w(i) / wk;
    for (int i = 1; i <= n; ++i) {
      if (i != K) w(i) = -w(i);
    }
  }

  FArray<float>& par = r.M.PAR;
  const float p0 = par(K);
  const float m0 = r.PercentMisfit;
  // Three points of (parameter K, percent misfit), ordered along the search direction.
  float X[3] = {p0, 0, 0};
  float Y[3] = {m0, 0, 0};
  float v = p0;
  float pBest = p0;
  float mBest = m0;
  int j = 0;  // 0-based index of the next point to evaluate

  // Phase 1: widen the step until the target is passed.
  for (;;) {
    s.Move(factor);
    if (s.Evaluate()) return;
    const float m = r.PercentMisfit;
    X[1] = par(K);
    Y[1] = m;
    if (std::fabs(m - t) < d) return;
    if (std::fabs(m - t) < std::fabs(mBest - t)) {
      pBest = par(K);
      mBest = m;
    }
    if (m > t) {
      X[2] = par(K);
      Y[2] = m;
      X[1] = p0 * std::sqrt(factor);  // the geometric middle between start and trial
      j = 1;
      break;
    }
    if (std::fabs(t - m) / t >= 0.5f) {
      X[2] = par(K) * factor;
      j = 2;
      break;
    }
    factor = factor * factor;
    const float trial = par(K);
    s.Restore();
    X[2] = trial * factor;
    if (!(0.01f < factor && factor < 100.0f)) {
      j = 2;
      break;
    }
  }

  // Phase 2: close in on the target.
  for (int run = 1; run <= kClosingRuns; ++run) {
    s.Move(X[j] / p0);
    if (s.Evaluate()) return;
    const float m = r.PercentMisfit;
    Y[j] = m;
    if (std::fabs(m - t) < d) return;
    const float q = v / par(K);
    if ((q > 100.0f || q < 0.01f) && m < t) return;  // the parameter runs away below the target
    if (std::fabs(m - t) < std::fabs(mBest - t)) {
      pBest = par(K);
      mBest = m;
    }
    s.Restore();

    if (Y[2] < t) {
      v = X[2] * factor;
      if (v / p0 > 1000.0f || v / p0 < 0.001f) break;
    } else {
      float a = X[1];
      float b = X[2];
      if (!(Y[1] < t)) {
        a = X[0];
        b = X[1];
      }
      const float shrink = 0.1f * (b - a);
      a = a + shrink;
      b = b - shrink;
      for (int step = 1; step <= kInterpolationSteps; ++step) {
        v = std::sqrt(a * b);
        const float p = LagrangeInterpolate(X, Y, v, 3);
        if (std::fabs(t - p) < d) break;
        if (step == kInterpolationSteps) break;
        if (p > t) {
          b = v;
        } else {
          a = v;
        }
        if (a == b) break;
      }
    }

    // Place v among the points, keeping them ordered along the direction.
    const bool beforeMiddle = factor > 1.0f ? v < X[1] : (factor < 1.0f && v > X[1]);
    const bool beforeOuter = factor > 1.0f ? v < X[2] : (factor < 1.0f && v > X[2]);
    if (beforeMiddle) {
      X[2] = X[1];
      Y[2] = Y[1];
      X[1] = v;
      j = 1;
    } else if (beforeOuter) {
      X[0] = X[1];
      Y[0] = Y[1];
      X[1] = v;
      j = 1;
    } else {
      X[0] = X[1];
      Y[0] = Y[1];
      X[1] = X[2];
      Y[1] = Y[2];
      X[2] = v;
      j = 2;
    }
  }

  // Phase 3: the closest model seen, without a forward run.
  r.PercentMisfit = mBest;
  s.Move(pBest / p0);
}
