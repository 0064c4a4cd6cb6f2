/*
 * Only the spline routines keep state: they share the global SplineTable and need the order
 * SplineLoad, SplineSetup, then any number of SplineValue calls. Every other routine works only on
 * the arrays it is handed. SplineSetup solves for the second derivatives using the table's own B,
 * C and D arrays as workspace, then turns them into per-interval coefficients in place.
 * InvertMatrix does each row operation through SubtractScaledVector, and the three shift routines
 * share one template.
 */
#include "core/numerical_library.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/core_state.h"

int SplineLoad(const float* x, const float* y, int n) {
  if (n < 0 || n > kSplineCapacity) return 1;
  SplineTable.N = n;
  std::copy(x, x + n, SplineTable.X.begin());
  std::copy(y, y + n, SplineTable.Y.begin());
  return 0;
}

int SplineSetup(float h, int mode, const float ends[2]) {
  SplineTableRecord& t = SplineTable;
  const int n = t.N;
  // Written as !(h >= 0) so that a NaN h fails too.
  if ((mode != 0 && mode != 1) || !(h >= 0.0f) || n < 3 || n > kSplineCapacity) return 1;
  // Interval widths must be positive (strictly increasing abscissae); the
  // coefficients are left as they were otherwise.
  for (int i = 0; i + 1 < n; ++i) {
    if (!(t.X[i + 1] - t.X[i] > 0.0f)) return 1;
  }
  // Second derivatives M(1..n) with M(1) = ends[0], M(n) = ends[1], from the
  // tridiagonal system of the interior points, solved by forward elimination
  // and back substitution. D holds the eliminated diagonal, B the right-hand
  // side, C the second derivatives.
  auto& M = t.C;
  auto& diag = t.D;
  auto& rhs = t.B;
  M[0] = ends[0];
  M[n - 1] = ends[1];
  for (int i = 1; i + 1 < n; ++i) {
    const float h0 = t.X[i] - t.X[i - 1];
    const float h1 = t.X[i + 1] - t.X[i];
    diag[i] = 2.0f * (h0 + h1);
    rhs[i] = 6.0f * ((t.Y[i + 1] - t.Y[i]) / h1 - (t.Y[i] - t.Y[i - 1]) / h0);
  }
  // The known end values move to the right-hand sides of the first and last interior rows; with n
  // = 3 both land on the one interior row.
  rhs[1] -= (t.X[1] - t.X[0]) * M[0];
  rhs[n - 2] -= (t.X[n - 1] - t.X[n - 2]) * M[n - 1];
  for (int i = 2; i + 1 < n; ++i) {
    const float sub = t.X[i] - t.X[i - 1];  // couples M(i-1) and M(i)
    const float f = sub / diag[i - 1];
    diag[i] -= f * sub;
    rhs[i] -= f * rhs[i - 1];
  }
  for (int i = n - 2; i >= 1; --i) {
    float r = rhs[i];
    // M(n) already sits in the right-hand side, so the last interior row takes no term from its
    // right.
    if (i + 1 < n - 1) r -= (t.X[i + 1] - t.X[i]) * M[i + 1];
    M[i] = r / diag[i];
  }
  // Interval coefficients: Y(i) + B(i) t + C(i) t^2 + D(i) t^3.
  for (int i = 0; i + 1 < n; ++i) {
    const float w = t.X[i + 1] - t.X[i];
    const float mi = M[i];
    const float mj = M[i + 1];
    t.B[i] = (t.Y[i + 1] - t.Y[i]) / w - w * (2.0f * mi + mj) / 6.0f;
    t.D[i] = (mj - mi) / (6.0f * w);
  }
  {
    const float w = t.X[n - 1] - t.X[n - 2];
    t.B[n - 1] = (t.Y[n - 1] - t.Y[n - 2]) / w + w * (M[n - 2] + 2.0f * M[n - 1]) / 6.0f;
    t.D[n - 1] = 0.0f;
  }
  // Halving comes last because the loops above read C as the second derivatives.
  for (int i = 0; i < n; ++i) t.C[i] = 0.5f * M[i];
  return 0;
}

float SplineValue(float x) {
  const SplineTableRecord& t = SplineTable;
  const int n = t.N;
  if (n < 2 || n > kSplineCapacity) return 0.0f;
  if (!(x >= t.X[0]) || !(x <= t.X[n - 1])) return 0.0f;
  // First interval i (1-based) with X(i+1) >= x: the first element of
  // X(2..n) not below x, found by a branch-free binary search (there is one,
  // since x <= X(n)).
  const float* base = t.X.data() + 1;
  int len = n - 1;
  // Example with X = 0, 1, 2 and x = 1.5: base starts at X(2) with len 2, moves to X(3) since 1 <
  // 1.5, and stops, so i = 1 (0-based), the second interval. An x equal to an inner knot falls in
  // the interval to its left.
  while (len > 1) {
    const int half = len / 2;
    base += half * static_cast<int>(base[half - 1] < x);  // arithmetic, not a jump
    len -= half;
  }
  base += *base < x ? 1 : 0;
  const int i = static_cast<int>(base - t.X.data()) - 1;  // 0-based interval
  const float dt = x - t.X[i];
  return ((t.D[i] * dt + t.C[i]) * dt + t.B[i]) * dt + t.Y[i];
}

float StridedDotProduct(const float* x, int incx, const float* y, int incy, int n) {
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    // Widening to ptrdiff_t keeps i times a large stride from overflowing int.
    sum += x[static_cast<std::ptrdiff_t>(i) * incx] * y[static_cast<std::ptrdiff_t>(i) * incy];
  }
  return sum;
}

void SubtractScaledVector(float* v, float c, const float* w, int n) {
  for (int i = 0; i < n; ++i) v[i] = v[i] - w[i] * c;
}

int InvertMatrix(float* a, int n, int m) {
  if (n < 1) return 0;
  const auto el = [a, n](int i, int j) -> float& {  // 1-based (i, j)
    return a[static_cast<std::ptrdiff_t>(i - 1) * n + (j - 1)];
  };
  float* const groups = a + static_cast<std::ptrdiff_t>(n) * n;
  const auto group = [groups, m](int i) { return groups + static_cast<std::ptrdiff_t>(i - 1) * m; };

  // Each step scales row k and its group by 1/pivot, then clears column k below the pivot; the
  // pivot and the cleared entries are set to exactly 1 and 0.
  for (int k = 1; k <= n; ++k) {
    const float p = el(k, k);
    if (std::fabs(p) < kPivotLimit) return k;
    el(k, k) = 1.0f;
    const float r = 1.0f / p;
    for (int j = k + 1; j <= n; ++j) el(k, j) *= r;
    float* gk = group(k);
    for (int l = 0; l < m; ++l) gk[l] *= r;
    for (int i = k + 1; i <= n; ++i) {
      const float f = el(i, k);
      el(i, k) = 0.0f;
      if (k < n) SubtractScaledVector(&el(i, k + 1), f, &el(k, k + 1), n - k);
      SubtractScaledVector(group(i), f, gk, m);
    }
  }
  // By now each row is zero right of its pivot, so clearing the entries above a pivot changes only
  // the groups.
  for (int k = n; k >= 2; --k) {
    const float* gk = group(k);
    for (int i = 1; i <= k - 1; ++i) {
      const float f = el(i, k);
      el(i, k) = 0.0f;
      SubtractScaledVector(group(i), f, gk, m);
    }
  }
  return 0;
}

bool IsNaNReal(float x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  // An infinity has every exponent bit set but a zero fraction, so it fails this test.
  return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
}

bool RealsEqual(float a, float b) {
  if (IsNaNReal(a) || IsNaNReal(b)) return false;
  if (a == b) return true;
  if (a == 0.0f) return std::fabs(b) < 1e-6f;
  if (b == 0.0f) return std::fabs(a) < 1e-6f;
  // a = -b would make a + b zero in the division below.
  if (a == -b) return false;
  return std::fabs(2.0f * (a - b) / (a + b)) <= 1e-6f;
}

void FiniteRange(const float* a, int n, float& amin, float& amax) {
  for (int i = 0; i < n; ++i) {
    const float v = a[i];
    if (IsNaNReal(v)) continue;
    const float m = std::fabs(v);
    // This also skips infinities and the 1e20 missing-value mark; amin and amax stay as passed
    // when nothing qualifies.
    if (m > 1e15f) continue;
    if (v != 0.0f && m < 1e-30f) continue;
    if (v > amax) amax = v;
    if (v < amin) amin = v;
  }
}

float MeanOfValid(const float* a, int n) {
  float sum = 0.0f;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (a[i] <= 1e10f) {
      sum += a[i];
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float SumArray(const float* a, int n) {
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) sum += a[i];
  return sum;
}

void AddAndClamp(float* a, int n, float c, float amin) {
  for (int i = 0; i < n; ++i) a[i] = std::max(a[i] + c, amin);
}

float LagrangeInterpolate(const float* x, const float* y, float x0, int n) {
  if (n < 1) return 0.0f;
  // Past this loop x0 differs from every abscissa, so p and each x0 - x(i) are non-zero.
  for (int i = 0; i < n; ++i) {
    if (x0 == x[i]) return y[i];
  }
  float p = 1.0f;
  for (int j = 0; j < n; ++j) p *= x0 - x[j];
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    float denom = 1.0f;
    for (int j = 0; j < n; ++j) {
      if (x[j] != x[i]) denom *= x[i] - x[j];
    }
    // Example: x = 0, 1, y = 0, 2 and x0 = 0.5 give p = -0.25, and point 2 adds 2 x (-0.25) /
    // (-0.5) / 1 = 1.
    sum += y[i] * p / (x0 - x[i]) / denom;
  }
  return sum;
}

namespace {

template <typename T>
void ShiftArray(T* a, int n, int k, T fill) {
  const int s = k < 0 ? -k : k;
  if (n < 1 || k == 0 || s >= n) return;
  if (k > 0) {
    // Copying from the end reads each overlapping element before it is overwritten: n = 5, k = 2
    // puts a(1..3) in a(3..5) and zeros a(1..2).
    std::copy_backward(a, a + (n - s), a + n);
    std::fill(a, a + s, fill);
  } else {
    std::copy(a + s, a + n, a);
    std::fill(a + (n - s), a + n, fill);
  }
}

}  // namespace

void ShiftRealArray(float* a, int n, int k) { ShiftArray(a, n, k, 0.0f); }
void ShiftIntegerArray(std::int32_t* a, int n, int k) { ShiftArray(a, n, k, std::int32_t{0}); }
void ShiftLogicalArray(Logical* a, int n, int k) { ShiftArray(a, n, k, Logical(false)); }
