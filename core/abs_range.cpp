/*
 * Scans float arrays for the range a logarithmic axis can show: AbsRange over magnitudes,
 * PositiveRange over positive values, both only widening bounds the caller presets.
 */
#include "core/abs_range.h"

#include <cmath>

void AbsRange(const float* a, int n, float& amin, float& amax) {
  for (int i = 0; i < n; ++i) {
    const float v = a[i];
    if (v == 0.0f || std::isnan(v)) continue;
    const float m = std::fabs(v);
    // Infinite magnitudes fail the upper bound and are skipped.
    if (!(m > 1e-15f && m < 1e15f)) continue;
    if (m > amax) amax = m;
    if (m < amin) amin = m;
  }
}

bool OnLogAxis(float v) { return v > 1e-15f && v < 1e15f; }

void PositiveRange(const float* a, int n, float& amin, float& amax) {
  for (int i = 0; i < n; ++i) {
    const float v = a[i];
    if (!OnLogAxis(v)) continue;
    if (v > amax) amax = v;
    if (v < amin) amin = v;
  }
}
