#include "forward/hankel_quadrature.h"

#include <array>
#include <cmath>

#include "forward/gauss_legendre.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// 8 points per unit of ln(lambda) reach about 1e-13 on the transform's
// transitions (tanh-like steps in ln lambda); 8 points per half-period of the
// Bessel factor integrate its product with the kernel's exponentials to about
// 1e-11 of the result (12 points gain nothing measurable and cost a third
// more time).
constexpr int kLogOrder = kLogPanelOrder;
constexpr int kWaveOrder = 8;
constexpr double kLogPanel = 1.0;       // panel width in ln(lambda)
constexpr double kBelowFeature = 1e-6;  // l0 = this x lowestFeature
constexpr int kMaxHalfPeriods = 400;
constexpr double kTolerance = 1e-14;

const GaussLegendre<double, kLogOrder>& LogRule() {
  static const GaussLegendre<double, kLogOrder> rule(1e-16);
  return rule;
}
const GaussLegendre<double, kWaveOrder>& WaveRule() {
  static const GaussLegendre<double, kWaveOrder> rule(1e-16);
  return rule;
}

// Wynn's epsilon algorithm over the partial sums, one sum at a time; gives the
// current extrapolated limit.
class EpsilonTable {
 public:
  double Add(double s) {
    if (n_ == kSize || frozen_) return best_;
    // e_[j] holds the last diagonal; a new sum walks it up.
    double prev = 0.0;  // epsilon_{-1} = 0
    double cur = s;
    for (int j = 0; j < n_; ++j) {
      const double diff = cur - e_[j];
      // Two equal entries: the column has converged to them.
      if (std::fabs(diff) <= 1e-15 * std::fabs(cur)) {
        frozen_ = true;
        best_ = j % 2 == 0 ? cur : best_;
        return best_;
      }
      const double next = prev + 1.0 / diff;
      prev = e_[j];
      e_[j] = cur;
      cur = next;
    }
    e_[n_] = cur;
    ++n_;
    // The even columns are the estimates; the last even one is the best.
    best_ = e_[(n_ - 1) % 2 == 0 ? n_ - 1 : n_ - 2];
    return best_;
  }

 private:
  static constexpr int kSize = 60;
  std::array<double, kSize> e_{};
  int n_ = 0;
  bool frozen_ = false;
  double best_ = 0.0;
};

}  // namespace

double HankelQuadrature(IntegrandRef g, const HankelIntegrandShape& shape) {
  const double first = shape.firstZero / shape.r;
  const double l0 = std::fmin(kBelowFeature * shape.lowestFeature, 0.5 * first);

  // [0, l0]: g ~ g(l0) (lambda / l0)^smallPower.
  double sum = g(l0) * l0 / (shape.smallPower + 1.0);
  double scale = std::fabs(sum);

  // [l0, first]: panels even in ln(lambda).
  sum += LogPanelIntegral(g, l0, first, scale);

  return HankelOscillatoryTail(g, shape.r, first, sum, scale);
}

void LogPanelRule(const double*& x, const double*& w) {
  x = LogRule().x.data();
  w = LogRule().w.data();
}

double LogPanelIntegral(IntegrandRef g, double from, double to, double& scale) {
  const GaussLegendre<double, kLogOrder>& lr = LogRule();
  const double u0 = std::log(from);
  const double u1 = std::log(to);
  const int panels = static_cast<int>(std::ceil((u1 - u0) / kLogPanel));
  if (panels <= 0) return 0.0;
  const double du = (u1 - u0) / panels;
  double sum = 0.0;
  for (int p = 0; p < panels; ++p) {
    const double mid = u0 + (p + 0.5) * du;
    double part = 0.0;
    for (int i = 0; i < kLogOrder; ++i) {
      const double lambda = std::exp(mid + 0.5 * du * lr.x[i]);
      part += lr.w[i] * g(lambda) * lambda;
    }
    part *= 0.5 * du;
    sum += part;
    scale = std::fmax(scale, std::fabs(part));
  }
  return sum;
}

double HankelOscillatoryTail(IntegrandRef g, double r, double first, double below, double scale) {
  double sum = below;
  // Half-periods beyond the first zero, extrapolated.
  const GaussLegendre<double, kWaveOrder>& wr = WaveRule();
  const double half = kPi / r;
  EpsilonTable table;
  double estimate = table.Add(sum);
  int settled = 0;  // extrapolations in a row that agree
  int faded = 0;    // half-periods in a row that add nothing
  for (int n = 0; n < kMaxHalfPeriods; ++n) {
    const double mid = first + (n + 0.5) * half;
    double part = 0.0;
    for (int i = 0; i < kWaveOrder; ++i) part += wr.w[i] * g(mid + 0.5 * half * wr.x[i]);
    part *= 0.5 * half;
    sum += part;
    scale = std::fmax(scale, std::fabs(part));
    const double bound = kTolerance * scale;
    // The kernel has died out: the plain sum is the integral.
    faded = std::fabs(part) <= bound ? faded + 1 : 0;
    if (faded >= 3) return sum;
    const double next = table.Add(sum);
    settled = std::fabs(next - estimate) <= bound ? settled + 1 : 0;
    estimate = next;
    if (settled >= 3) return estimate;
  }
  return estimate;
}
