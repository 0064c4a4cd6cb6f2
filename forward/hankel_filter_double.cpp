#include "forward/hankel_filter_double.h"

#include <array>
#include <cmath>

#include "forward/hankel283_weights.h"

namespace {

constexpr int kStart = 142;           // index of the largest J0 weights
constexpr int kSettle = 5;            // steps taken before a direction may stop
constexpr int kQuietTerms = 3;        // small terms in a row that end a direction
constexpr double kTolerance = 1e-11;  // of the sum of the magnitudes

// One direction of the walk: the index, its abscissa, the factor to the next
// abscissa, and the small terms met in a row.
struct Direction {
  int k;
  double lambda;
  double step;
  int quiet = 0;
  bool done = false;
};

// Sums of the weights below index k times e^(0.2 j i), i the weight's index,
// j = 0, 1, 2: with c = e^-26.30668 / r, the filter sum of a quadratic A + B
// lambda + C lambda^2 over those weights is A S0 + B c S1 + C c^2 S2.
struct LowSums {
  std::array<std::array<double, kHankelPoints + 1>, 3> s{};
  LowSums() {
    for (int j = 0; j < 3; ++j)
      for (int k = 1; k <= kHankelPoints; ++k)
        s[j][k] = s[j][k - 1] + HankelJ0Weight(k) * std::exp(kHankelStep * j * k);
  }
};

const LowSums& Low() {
  static const LowSums sums;
  return sums;
}

// The filter sum over the weights below index k (abscissa lambda, the lowest
// walked) of the quadratic in lambda through the kernel values v at k, k + 1
// and k + 2 (abscissae lambda, lambda e^0.2, lambda e^0.4).
double QuadraticTail(const std::array<double, 3>& v, int k, double lambda, double r) {
  const double l0 = lambda;
  const double l1 = lambda * std::exp(kHankelStep);
  const double l2 = lambda * std::exp(2.0 * kHankelStep);
  // Newton's divided differences, then the power form A + B x + C x^2.
  const double d01 = (v[1] - v[0]) / (l1 - l0);
  const double d12 = (v[2] - v[1]) / (l2 - l1);
  const double c = (d12 - d01) / (l2 - l0);
  const double b = d01 - c * (l0 + l1);
  const double a = v[0] - b * l0 - c * l0 * l0;
  const LowSums& low = Low();
  const double unit = std::exp(kHankelShift) / r;
  return a * low.s[0][k - 1] + b * unit * low.s[1][k - 1] + c * unit * unit * low.s[2][k - 1];
}

// The walk itself; kernel(k, lambda) gives the kernel at abscissa k, lambda.
template <typename Kernel>
double FilterWalk(const Kernel& kernel, double r, double flat) {
  static const double kStepUp = std::exp(kHankelStep);
  static const double kStepDown = std::exp(-kHankelStep);
  const double lambda0 = std::exp(kHankelStep * kStart + kHankelShift) / r;
  double sum = HankelJ0Weight(kStart) * kernel(kStart, lambda0);
  double magnitude = std::fabs(sum);
  Direction up{kStart, lambda0, kStepUp};
  Direction down{kStart, lambda0, kStepDown};

  // Upwards the kernel only decays: a zero term (an underflow) may end the
  // walk. Downwards it may still grow from zero, so only a term small beside
  // a sum that is not zero counts as small. Gives the kernel value taken.
  auto advance = [&](Direction& d, int delta, bool zeroEnds) {
    d.k += delta;
    if (d.k < 1 || d.k > kHankelPoints) {
      d.done = true;
      return 0.0;
    }
    d.lambda *= d.step;
    const double v = kernel(d.k, d.lambda);
    const double t = HankelJ0Weight(d.k) * v;
    sum += t;
    const double at = std::fabs(t);
    magnitude += at;
    const double bound = kTolerance * magnitude;
    const bool small = zeroEnds ? at <= bound : at < bound;
    d.quiet = small && std::abs(d.k - kStart) > kSettle ? d.quiet + 1 : 0;
    if (d.quiet >= kQuietTerms) d.done = true;
    return v;
  };
  // The last kernel values walking down below `flat`, the lowest first.
  std::array<double, 3> recent{};
  int flatValues = 0;
  while (!up.done || !down.done) {
    if (!up.done) advance(up, 1, true);
    if (down.done) continue;
    const double v = advance(down, -1, false);
    if (down.done || !(down.lambda < flat)) continue;
    recent = {v, recent[0], recent[1]};
    if (++flatValues == 3) {
      down.done = true;
      sum += QuadraticTail(recent, down.k, down.lambda, r);
    }
  }
  return sum / r;
}

}  // namespace

double HankelFilterDouble(IntegrandRef kernel, double r, double flat) {
  return FilterWalk([&](int, double lambda) { return kernel(lambda); }, r, flat);
}

double HankelFilterDoubleIndexed(IndexedKernelRef kernel, double r, double flat) {
  return FilterWalk([&](int k, double) { return kernel(k); }, r, flat);
}
