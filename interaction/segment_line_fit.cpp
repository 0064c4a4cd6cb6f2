/*
 * Fits a least-squares straight line to n points and rates the line by its root mean square
 * vertical residual. FitSegmentLine calls SegmentLineResidual only for more than two points, since
 * two points are fitted exactly.
 */
#include "interaction/segment_line_fit.h"

#include <cmath>

#include "core/numerical_library.h"

void FitSegmentLine(const float* x, const float* y, int n, float& a, float& b, float& r) {
  r = 0.0f;
  if (n < 2) {
    b = 1.0f;
    a = 0.0f;
    return;
  }
  const float x0 = x[0];
  float su = 0.0f, sy = 0.0f, suy = 0.0f, suu = 0.0f;
  for (int i = 0; i < n; ++i) {
    // Summing u = x - x(1) keeps the sums small for large abscissae. The intercept is shifted back
    // by x0 at 478, which gives mean(y) - mean(x) b.
    const float u = x[i] - x0;
    su += u;
    sy += y[i];
    suy += y[i] * u;
    suu += u * u;
  }
  const float fn = static_cast<float>(n);
  const float d = suu - su * su / fn;
  if (d == 0.0f) {
    // Every abscissa equal: no slope to be had.
    b = 1.0f;
    a = 0.0f;
    return;
  }
  b = (suy - su * sy / fn) / d;
  a = (sy - (su + x0 * fn) * b) / fn;
  if (n > 2) r = SegmentLineResidual(x, y, n, a, b);
}

float SegmentLineResidual(const float* x, const float* y, int n, float a, float b) {
  if (n <= 0) return 0.0f;
  float s = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float e = b * x[i] + a - y[i];
    s += e * e;
  }
  // A sum of squares that is not a number is reported as 9999.0 rather than as NaN.
  if (IsNaNReal(s)) return 9999.0f;
  return std::sqrt(s / static_cast<float>(n));
}
