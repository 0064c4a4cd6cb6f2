#include "inversion/resolution_matrix.h"

#include <cmath>

#include "core/farray.h"
#include "core/numerical_library.h"
#include "inversion/inversion_state.h"

namespace {
// [A + damping I | A]: kept from one call to the next, re-made at every call.
FArray<float> g_resolution_system;
}  // namespace

int ResolutionMatrix(float& damping, Logical& done, int n) {
  if (n < 0) n = 0;
  const long nn = static_cast<long>(n) * n;
  if (const int st = g_resolution_system.allocate(2 * nn); st != 0) return st;
  damping = std::fabs(damping);

  FArray<float>& a = InversionWork.Normal;
  if (n > 0 && a.size() < nn) return 1;
  float* w = g_resolution_system.data();
  // Coefficients by rows, then group i = row i of A (A is symmetric).
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      w[(i - 1) * n + (j - 1)] = a(i, j);
      w[nn + (i - 1) * n + (j - 1)] = a(i, j);
    }
    w[(i - 1) * n + (i - 1)] += damping;
  }
  if (n > 0) InvertMatrix(w, n, n);

  // Upper triangle, column by column, into A's storage.
  float* packed = a.data();
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= j; ++i) packed[j * (j - 1) / 2 + i - 1] = w[nn + (i - 1) * n + (j - 1)];
  }
  done = true;
  return 0;
}
