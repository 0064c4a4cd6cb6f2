#pragma once
// Gauss-Legendre nodes and weights on [-1, 1] for N points, in the precision
// Real (double or long double), by Newton's iteration on the Legendre
// polynomial, stopped once a step is below `tolerance` (exact to rounding).

#include <array>
#include <cmath>

template <typename Real, int N>
struct GaussLegendre {
  std::array<Real, N> x{};  // nodes, from near 1 down to near -1
  std::array<Real, N> w{};  // weights, summing to 2
  explicit GaussLegendre(Real tolerance) {
    const Real pi = static_cast<Real>(3.141592653589793238462643383279502884L);
    for (int i = 0; i < N; ++i) {
      Real z = std::cos(pi * (i + Real(0.75)) / (N + Real(0.5)));
      Real dp = 0;
      for (int it = 0; it < 100; ++it) {
        Real p0 = 1;
        Real p1 = 0;
        for (int j = 1; j <= N; ++j) {
          const Real p2 = p1;
          p1 = p0;
          p0 = ((Real(2) * j - Real(1)) * z * p1 - (j - Real(1)) * p2) / j;
        }
        dp = N * (z * p0 - p1) / (z * z - Real(1));
        const Real dz = p0 / dp;
        z -= dz;
        if (std::fabs(dz) < tolerance) break;
      }
      x[i] = z;
      w[i] = Real(2) / ((Real(1) - z * z) * dp * dp);
    }
  }
};
