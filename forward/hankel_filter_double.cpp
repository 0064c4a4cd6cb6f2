#include "forward/hankel_filter_double.h"

#include <array>
#include <cmath>

#include "forward/hankel283_weights.h"

namespace {

constexpr int kStart = 142;          // index of the largest J0 weights
constexpr int kSettle = 5;           // steps taken before a direction may stop
constexpr int kQuietTerms = 3;       // small terms in a row that end a direction
constexpr double kTolerance = 1e-9;  // of the sum of the magnitudes

// One direction of the walk: the index, its abscissa, the factor to the next
// abscissa, and the small terms met in a row.
struct Direction {
  int k;
  double lambda;
  double step;
  int quiet = 0;
  bool done = false;
};

}  // namespace

double HankelFilterDouble(IntegrandRef kernel, double r) {
  static const double kStepUp = std::exp(kHankelStep);
  static const double kStepDown = std::exp(-kHankelStep);
  const double lambda0 = std::exp(kHankelStep * kStart + kHankelShift) / r;
  double sum = HankelJ0Weight(kStart) * kernel(lambda0);
  double magnitude = std::fabs(sum);
  Direction up{kStart, lambda0, kStepUp};
  Direction down{kStart, lambda0, kStepDown};

  // Upwards the kernel only decays: a zero term (an underflow) may end the
  // walk. Downwards it may still grow from zero, so only a term small beside
  // a sum that is not zero counts as small.
  auto advance = [&](Direction& d, int delta, bool zeroEnds) {
    d.k += delta;
    if (d.k < 1 || d.k > kHankelPoints) {
      d.done = true;
      return;
    }
    d.lambda *= d.step;
    const double t = HankelJ0Weight(d.k) * kernel(d.lambda);
    sum += t;
    const double at = std::fabs(t);
    magnitude += at;
    const double bound = kTolerance * magnitude;
    const bool small = zeroEnds ? at <= bound : at < bound;
    d.quiet = small && std::abs(d.k - kStart) > kSettle ? d.quiet + 1 : 0;
    if (d.quiet >= kQuietTerms) d.done = true;
  };
  while (!up.done || !down.done) {
    if (!up.done) advance(up, 1, true);
    if (!down.done) advance(down, -1, false);
  }
  return sum / r;
}
