#include "forward/dc_array_integrals.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "forward/dc_ray_integral.h"
#include "forward/hankel283_weights.h"
#include "forward/hankel_filter_double.h"
#include "forward/hankel_quadrature.h"

void BuildLayeredEarth(const DcKernelModel& c, LayeredEarth& e) {
  const float* const par = c.PAR;
  const int n = std::max(c.LayerCount, 1);
  const int base = n * c.ValuesPerLayer;
  e.rho.assign(par, par + n);
  e.h.resize(static_cast<std::size_t>(n - 1));
  double depth = 0.0;
  for (int k = 1; k <= n - 1; ++k) {
    double h = par[base + k - 1];
    if (c.DepthsGiven && k >= 2) h = static_cast<double>(par[base + k - 1]) - par[base + k - 2];
    e.h[k - 1] = h;
    depth += h;
  }
  const auto [lo, hi] = std::minmax_element(e.rho.begin(), e.rho.end());
  e.lowestFeature = n < 2 ? 1.0 : (*lo / *hi) / depth;
  e.nodes = KernelNodeCache{};
  e.rayNodes = RayNodeCache{};
  e.filterSums.clear();
  e.grid.filledLow = 0;  // nothing kept; the storage is kept for the next model
  e.grid.filledHigh = -1;
}

double ResistivityRange(const LayeredEarth& e) {
  const auto [lo, hi] = std::minmax_element(e.rho.begin(), e.rho.end());
  return *hi / *lo;
}

// Bottom-up, with e = exp(-2 lambda h) and om = 1 - e (from expm1 where e is
// near 1): T(k) = rho(k) (rho(k) om + Tb (1 + e)) / (rho(k) (1 + e) + Tb om),
// every term positive. For the top layer the same quotient minus 1 is
// 2 rho1 e (Tb - rho1) / (rho1 (1 + e) + Tb om).
namespace {
// The layer taken as the half-space at wavenumber lambda: the first whose top
// lies deeper than 40 / lambda. What lies below it reaches the surface damped
// by e^-80, far below any digit kept.
int DeepestLayerSeen(const LayeredEarth& e, double lambda) {
  const int n = static_cast<int>(e.rho.size());
  double z = 0.0;
  for (int k = 0; k < n - 1; ++k) {
    z += e.h[k];
    if (lambda * z > 40.0) return k + 1;
  }
  return n - 1;
}
}  // namespace

double TransformBelowTop(const LayeredEarth& e, double lambda) {
  if (e.rho.size() < 2) return 0.0;
  const int n = DeepestLayerSeen(e, lambda) + 1;
  double tb = e.rho[n - 1];
  double ex = 0.0;
  double om = 0.0;
  for (int k = n - 2; k >= 0; --k) {
    const double x = -2.0 * lambda * e.h[k];
    if (x > -0.7) {
      om = -std::expm1(x);
      ex = 1.0 - om;
    } else {
      ex = std::exp(x);
      om = 1.0 - ex;
    }
    const double rho = e.rho[k];
    if (k > 0) tb = rho * (rho * om + tb * (1.0 + ex)) / (rho * (1.0 + ex) + tb * om);
  }
  const double rho1 = e.rho[0];
  return 2.0 * rho1 * ex * (tb - rho1) / (rho1 * (1.0 + ex) + tb * om);
}

namespace {

constexpr double kJ0FirstZero = 2.404825557695773;
// The numerical integration starts this far below the model's lowest feature.
constexpr double kBelowFeature = 1e-6;
// The filter takes a kernel as a quadratic in lambda this far below it: the
// rest of the transform's series leaves about 1e-9 of its value there.
constexpr double kFlatBelowFeature = 1e-3;
// The Bessel factors of the shared panels have arguments up to the first
// zero of J0, 2.405; there 18 terms of their series leave less than 1e-25.
constexpr int kSeriesTerms = 18;
// Distances beyond this over the lowest feature take the basement's value.
constexpr double kBeyondFeatures = 1e8;
// Beyond this span of resistivities the kernel's values dwarf the result so
// far that even the rounding of the Bessel factors' moments would show: such
// models are integrated point by point, each kernel combined in lambda.
constexpr double kSharedNodesRange = 1e6;

// A value with its first and second derivatives in ln(lambda) (D = lambda d/dlambda).
struct Jet {
  double v = 0.0;
  double d = 0.0;
  double dd = 0.0;
};
Jet operator+(Jet f, Jet g) { return {f.v + g.v, f.d + g.d, f.dd + g.dd}; }
Jet operator-(Jet f, Jet g) { return {f.v - g.v, f.d - g.d, f.dd - g.dd}; }
Jet operator*(Jet f, Jet g) {
  return {f.v * g.v, f.d * g.v + f.v * g.d, f.dd * g.v + 2.0 * f.d * g.d + f.v * g.dd};
}
Jet operator/(Jet f, Jet g) {
  const double q = f.v / g.v;
  const double qd = (f.d - q * g.d) / g.v;
  return {q, qd, (f.dd - 2.0 * qd * g.d - q * g.dd) / g.v};
}

// TransformBelowTop with its first two derivatives in ln(lambda).
Jet TransformBelowTopJet(const LayeredEarth& e, double lambda) {
  if (e.rho.size() < 2) return {};
  const int n = DeepestLayerSeen(e, lambda) + 1;
  Jet tb{e.rho[n - 1]};
  Jet ex;
  Jet om;
  const Jet one{1.0};
  for (int k = n - 2; k >= 0; --k) {
    const double x = -2.0 * lambda * e.h[k];  // D x = x
    double exv, omv;
    if (x > -0.7) {
      omv = -std::expm1(x);
      exv = 1.0 - omv;
    } else {
      exv = std::exp(x);
      omv = 1.0 - exv;
    }
    ex = {exv, exv * x, exv * (x * x + x)};
    om = {omv, -ex.d, -ex.dd};
    const Jet rho{e.rho[k]};
    if (k > 0) tb = rho * (rho * om + tb * (one + ex)) / (rho * (one + ex) + tb * om);
  }
  const Jet rho1{e.rho[0]};
  const Jet two{2.0};
  return two * rho1 * ex * (tb - rho1) / (rho1 * (one + ex) + tb * om);
}

// The kernel of one array: the sum of c x K(lambda / s) over its terms, K the
// base kernel T - rho1 plus cD and cDD times its first two derivatives in ln
// lambda (both 0 for the electrode arrays).
struct ArrayKernel {
  std::array<double, 3> c{};
  std::array<double, 3> s{};
  int terms = 0;
  double cD = 0.0;
  double cDD = 0.0;
  // The dipole arrays' points share the distances s r (n times the dipole
  // length): their filter sums are taken term by term and kept.
  bool sharedDistances = false;
  void Add(double weight, double scale) {
    c[terms] = weight;
    s[terms] = scale;
    ++terms;
  }
  double SmallestScale() const { return *std::min_element(s.begin(), s.begin() + terms); }
  double LargestScale() const { return *std::max_element(s.begin(), s.begin() + terms); }
};

double BaseKernel(const LayeredEarth& e, const ArrayKernel& k, double mu) {
  if (k.cD == 0.0 && k.cDD == 0.0) return TransformBelowTop(e, mu);
  const Jet t = TransformBelowTopJet(e, mu);
  return t.v + k.cD * t.d + k.cDD * t.dd;
}

double CombinedKernel(const LayeredEarth& e, const ArrayKernel& k, double lambda) {
  double v = 0.0;
  for (int j = 0; j < k.terms; ++j) v += k.c[j] * BaseKernel(e, k, lambda / k.s[j]);
  return v;
}

// The base kernel at node i of panel p (spanning [p, p + 1] in ln mu) and the
// node's mu, computed once per model and kind of base kernel.
double CachedBaseKernel(const LayeredEarth& e, const ArrayKernel& k, int p, int i, double& mu) {
  KernelNodeCache& cache = e.nodes;
  if (!cache.valid || cache.cD != k.cD || cache.cDD != k.cDD) {
    cache = KernelNodeCache{};
    cache.valid = true;
    cache.cD = k.cD;
    cache.cDD = k.cDD;
    cache.firstPanel = p;
  }
  if (p < cache.firstPanel) {  // a panel further down: start the store there
    const std::size_t extra = static_cast<std::size_t>(cache.firstPanel - p) * kLogPanelOrder;
    cache.mu.insert(cache.mu.begin(), extra, 0.0);
    cache.value.insert(cache.value.begin(), extra, std::nan(""));
    cache.firstPanel = p;
  }
  const std::size_t at = static_cast<std::size_t>(p - cache.firstPanel) * kLogPanelOrder + i;
  if (at >= cache.value.size()) {
    cache.mu.resize(at + kLogPanelOrder, 0.0);
    cache.value.resize(at + kLogPanelOrder, std::nan(""));
  }
  if (std::isnan(cache.value[at])) {
    const double* x;
    const double* w;
    LogPanelRule(x, w);
    cache.mu[at] = std::exp(p + 0.5 + 0.5 * x[i]);
    cache.value[at] = BaseKernel(e, k, cache.mu[at]);
  }
  mu = cache.mu[at];
  return cache.value[at];
}

// Numerical integration of the combined kernel over J0(lambda r), from its
// first zero Lambda on as HankelQuadrature does. Below Lambda each term is
// taken in its own variable mu = lambda / s (c s times the integral of K(mu)
// J0(mu s r) up to Lambda / s): up to the smallest of those limits the terms
// share K(mu), whose values at the panel nodes are kept for the whole model,
// so that the points of a sounding compute the transform there once; only
// the Bessel factors, combined per node without cancellation in K, are formed
// per point. Above the smallest limit each term has a short panel of its own.
double QuadratureOverJ0(const LayeredEarth& e, double r, const ArrayKernel& k) {
  auto combined = [&](double l) { return CombinedKernel(e, k, l) * ::j0(l * r); };
  const double first = kJ0FirstZero / r;
  const double sMin = k.SmallestScale();
  const double sMax = k.LargestScale();
  // Below mu0 both the kernel and the Bessel factors must be flat: a distance
  // beyond the model's features starts the panels lower.
  const double flat = std::fmin(e.lowestFeature, 1.0 / (sMax * r));
  const int p0 = static_cast<int>(std::floor(std::log(kBelowFeature * flat)));
  const double mu0 = std::exp(p0);
  const double muC = first / sMax;
  if (!(muC > 4.0 * mu0) || ResistivityRange(e) > kSharedNodesRange) {
    // A spacing far beyond the model's features, or a span beyond the shared
    // nodes: the whole integral in lambda.
    HankelIntegrandShape shape;
    shape.r = r;
    shape.firstZero = kJ0FirstZero;
    shape.lowestFeature = std::fmin(e.lowestFeature * sMin, 1.0 / r);
    return HankelQuadrature(combined, shape);
  }
  // The Bessel factor B(mu) = sum of c s J0(mu s r). For the electrode arrays
  // the sum of c s is 0 and the J0 terms cancel, totally towards small mu, so
  // B is formed from its series instead, here with mu s r up to 2.405: the
  // sum over k >= 1 of (-1)^k (mu r / 2)^2k / (k!)^2 times the moment sum of
  // c s^(2k+1).
  double cs = 0.0;
  double csSize = 0.0;
  for (int j = 0; j < k.terms; ++j) {
    cs += k.c[j] * k.s[j];
    csSize += std::fabs(k.c[j] * k.s[j]);
  }
  const bool cancels = std::fabs(cs) <= 1e-12 * csSize;
  std::array<double, kSeriesTerms + 1> moment{};
  for (int n = 1; n <= kSeriesTerms; ++n)
    for (int j = 0; j < k.terms; ++j) moment[n] += k.c[j] * std::pow(k.s[j], 2 * n + 1);
  auto bessel = [&](double mu) {
    if (cancels) {
      const double x2 = 0.25 * (mu * r) * (mu * r);
      double term = 1.0;
      double b = 0.0;
      for (int n = 1; n <= kSeriesTerms; ++n) {
        term *= -x2 / (static_cast<double>(n) * n);
        b += term * moment[n];
      }
      return b;
    }
    double b = 0.0;
    for (int j = 0; j < k.terms; ++j) b += k.c[j] * k.s[j] * ::j0(mu * k.s[j] * r);
    return b;
  };
  // [0, mu0]: the kernel and the Bessel factors are flat there.
  double below = BaseKernel(e, k, mu0) * bessel(mu0) * mu0;
  double scale = std::fabs(below);
  const double* x;
  const double* w;
  LogPanelRule(x, w);
  const int pTop = static_cast<int>(std::floor(std::log(muC)));
  for (int p = p0; p < pTop; ++p) {
    double part = 0.0;
    for (int i = 0; i < kLogPanelOrder; ++i) {
      double mu = 0.0;
      const double v = CachedBaseKernel(e, k, p, i, mu);
      part += w[i] * v * bessel(mu) * mu;
    }
    part *= 0.5;
    below += part;
    scale = std::fmax(scale, std::fabs(part));
  }
  const double top = std::exp(std::max(pTop, p0));
  below += LogPanelIntegral([&](double mu) { return BaseKernel(e, k, mu) * bessel(mu); }, top, muC, scale);
  for (int j = 0; j < k.terms; ++j) {
    if (!(k.s[j] < sMax)) continue;
    double own = 0.0;
    const double part = LogPanelIntegral(
        [&](double mu) { return BaseKernel(e, k, mu) * ::j0(mu * k.s[j] * r); }, muC, first / k.s[j], own);
    below += k.c[j] * k.s[j] * part;
    scale = std::fmax(scale, std::fabs(k.c[j] * k.s[j]) * own);
  }
  return HankelOscillatoryTail(combined, r, first, below, scale);
}

// The filter integral of T - rho1 over J0(mu R), kept per distance R.
double SharedFilterSum(const LayeredEarth& e, double R, double flat) {
  for (const auto& [distance, sum] : e.filterSums)
    if (distance == R) return sum;
  const double sum = HankelFilterDouble([&](double mu) { return TransformBelowTop(e, mu); }, R, flat);
  e.filterSums.emplace_back(R, sum);
  return sum;
}

// The grid of TransformGrid: kGridPerStep points to the filter's step of 0.2
// in ln lambda, so that the abscissae of one distance and one kernel scale
// all fall at the same fraction of a grid step and share one set of
// interpolation weights; between grid points T - rho1 is taken from the
// kGridPoints-point Lagrange polynomial through the grid points around it.
// The transform is analytic in ln lambda within a strip about pi wide: with
// 8 points on a step of 0.05 the electrode arrays' values move from those of
// the transform taken at each abscissa by at most 2.3e-7 (300 random earths
// of 3 to 10 layers, spans to 1000, MN down to 0.001 AB/2), about the
// rounding of the single-precision value stored, while the points of a
// sounding share the transform's values: a thousand or so a sounding in place
// of about 150 a point and kernel scale.
constexpr int kGridPerStep = 4;
constexpr double kGridStep = kHankelStep / kGridPerStep;
constexpr int kGridPoints = 8;
constexpr int kGridBelow = kGridPoints / 2 - 1;  // grid points below the interval

// Room left on either side where the grid is placed, so that the other
// points of a sounding (spacings within a factor of e^12.8 of each other)
// need no more: grid points, 12.8 in ln lambda.
constexpr int kGridSlack = 256;

// Makes room in the grid for indices lo..hi, keeping the values computed.
void ReserveGrid(TransformGrid& g, int lo, int hi) {
  const int size = static_cast<int>(g.value.size());
  if (g.filledHigh < g.filledLow) {  // nothing kept: the grid is placed afresh
    g.first = lo - kGridSlack;
    const int need = hi - lo + 1 + 2 * kGridSlack;
    if (size < need) g.value.resize(static_cast<std::size_t>(need));
    return;
  }
  if (lo >= g.first && hi < g.first + size) return;
  const int first = std::min(lo, g.filledLow) - kGridSlack;
  const int last = std::max(hi, g.filledHigh) + kGridSlack;
  std::vector<double> value(static_cast<std::size_t>(last - first + 1));
  std::copy(g.value.begin() + (g.filledLow - g.first), g.value.begin() + (g.filledHigh - g.first + 1),
            value.begin() + (g.filledLow - first));
  g.value.swap(value);
  g.first = first;
}

// Computes the grid values lo..hi not yet computed (inside the room made).
void FillGrid(const LayeredEarth& e, int lo, int hi) {
  TransformGrid& g = e.grid;
  if (g.filledHigh < g.filledLow) {
    g.filledLow = lo;
    g.filledHigh = lo - 1;
  }
  for (int i = g.filledLow - 1; i >= lo; --i)
    g.value[static_cast<std::size_t>(i - g.first)] = TransformBelowTop(e, std::exp(i * kGridStep));
  for (int i = g.filledHigh + 1; i <= hi; ++i)
    g.value[static_cast<std::size_t>(i - g.first)] = TransformBelowTop(e, std::exp(i * kGridStep));
  g.filledLow = std::min(g.filledLow, lo);
  g.filledHigh = std::max(g.filledHigh, hi);
}

// Weights of the grid values from kGridBelow below the interval's lower end
// to the polynomial's value at the fraction f (0 <= f < 1) of the interval.
std::array<double, kGridPoints> LagrangeWeights(double f) {
  std::array<double, kGridPoints> w{};
  for (int i = 0; i < kGridPoints; ++i) {
    double num = 1.0;
    double den = 1.0;
    for (int j = 0; j < kGridPoints; ++j) {
      if (j == i) continue;
      num *= f - (j - kGridBelow);
      den *= i - j;
    }
    w[i] = num / den;
  }
  return w;
}

// The filter integral of an electrode array's kernel (terms c T(lambda / s),
// no derivatives) over J0(lambda r), T - rho1 read from the model's grid.
double GridFilterSum(const LayeredEarth& e, const ArrayKernel& k, double r, double flat) {
  struct Term {
    double c;
    int from;  // grid index of the term's first interpolation point at filter index 0
    std::array<double, kGridPoints> w;
  };
  std::array<Term, 3> terms{};
  int lo = INT_MAX;
  int hi = INT_MIN;
  for (int j = 0; j < k.terms; ++j) {
    // ln(lambda / s) at filter index i is 0.2 i + ln(e^-26.30668 / (r s)).
    const double at = (kHankelShift - std::log(r * k.s[j])) / kGridStep;
    const double whole = std::floor(at);
    terms[j] = {k.c[j], static_cast<int>(whole) - kGridBelow, LagrangeWeights(at - whole)};
    lo = std::min(lo, terms[j].from + kGridPerStep);
    hi = std::max(hi, terms[j].from + kGridPerStep * kHankelPoints + kGridPoints - 1);
  }
  TransformGrid& g = e.grid;
  ReserveGrid(g, lo, hi);
  auto kernel = [&](int index) {
    double v = 0.0;
    for (int j = 0; j < k.terms; ++j) {
      const Term& t = terms[j];
      const int from = t.from + kGridPerStep * index;
      if (from < g.filledLow || from + kGridPoints - 1 > g.filledHigh)
        FillGrid(e, from, from + kGridPoints - 1);
      const double* x = g.value.data() + (from - g.first);
      double p = 0.0;
      for (int i = 0; i < kGridPoints; ++i) p += t.w[i] * x[i];
      v += t.c * p;
    }
    return v;
  };
  return HankelFilterDoubleIndexed(kernel, r, flat);
}

// rho1 + r x the numerical integral of the array's kernel over J0(lambda r);
// where that leaves less than kRayBelow of the largest layer resistivity (or
// nothing positive), the integral along the ray instead: the real axis loses
// about 1e-13 of the largest |T - rho1| (dc_ray_integral.h). A value of the
// ray below kRayFloor of the magnitude of its parts is beyond it too: not a
// number, so no value.
constexpr double kRayBelow = 1e-7;
constexpr double kRayFloor = 1e-15;

double QuadratureOrRay(const LayeredEarth& e, double r, const ArrayKernel& k) {
  const double v = e.rho[0] + r * QuadratureOverJ0(e, r, k);
  const double largest = *std::max_element(e.rho.begin(), e.rho.end());
  if (v > kRayBelow * largest && std::isfinite(v)) return v;
  double ray = 0.0;
  double magnitude = 0.0;
  for (int j = 0; j < k.terms; ++j) {
    double m = 0.0;
    ray += k.c[j] * RayPoleValue(e, k.s[j] * r, k.cD, k.cDD, m);
    magnitude += std::fabs(k.c[j]) * m;
  }
  return ray > kRayFloor * magnitude ? ray : std::nan("");
}

// rho1 + r x the integral of the array's kernel over J0(lambda r).
double OverJ0(const LayeredEarth& e, double r, const ArrayKernel& k, DcIntegration how) {
  // A distance so far beyond the model's features that T(lambda) differs from
  // the basement's value by less than lambda / lowestFeature over every
  // wavenumber the Bessel factor leaves: the basement's value, within about
  // 1 / (r lowestFeature).
  if (e.rho.size() >= 2 && r * k.SmallestScale() * e.lowestFeature > kBeyondFeatures) return e.rho.back();
  if (how == DcIntegration::kFilter) {
    const double sMin = k.SmallestScale();
    const double flat = kFlatBelowFeature * e.lowestFeature * sMin;
    if (!k.sharedDistances && k.cD == 0.0 && k.cDD == 0.0) return e.rho[0] + r * GridFilterSum(e, k, r, flat);
    if (!k.sharedDistances)
      return e.rho[0] + r * HankelFilterDouble([&](double l) { return CombinedKernel(e, k, l); }, r, flat);
    // The same terms summed in another order: the integral of K(lambda / s)
    // J0(lambda r) is s times that of K(mu) J0(mu s r), and the filter's
    // abscissae at distance s r are those of lambda / s at r.
    double v = 0.0;
    for (int j = 0; j < k.terms; ++j) v += k.c[j] * k.s[j] * SharedFilterSum(e, k.s[j] * r, flat / sMin);
    return e.rho[0] + r * v;
  }
  return QuadratureOrRay(e, r, k);
}

ArrayKernel Single() {
  ArrayKernel k;
  k.Add(1.0, 1.0);
  return k;
}

// The ideal (point-electrode) dipole arrays at separation a. With P(r) the
// integral of T J0(lambda r), P(c a) = integral of T(lambda/c)/c J0(lambda a),
// so the derivatives in r become kernels over J0(lambda a):
//   equatorial rho_E = -a^2 P'(a)      = a integral (T + DT) J0,
//   axial      rho_R = (a^3 / 2) P''(a) = a integral (T + 1.5 DT + 0.5 D^2 T) J0,
// (D = lambda d/dlambda); the same oscillation as pole-pole, where a J1 or
// lambda^2 J0 form would grow with lambda and lose digits to cancellation.
// Kernel: T - rho1 plus cD and cDD times its derivatives.
double IdealDipole(const LayeredEarth& e, double a, double cD, double cDD, DcIntegration how) {
  ArrayKernel k = Single();
  k.cD = cD;
  k.cDD = cDD;
  return OverJ0(e, a, k, how);
}

}  // namespace

double PolePoleResponse(const LayeredEarth& e, double a, DcIntegration how) {
  return OverJ0(e, a, Single(), how);
}

// 2 T(lambda) - T(lambda/2).
double WennerResponse(const LayeredEarth& e, double a, DcIntegration how) {
  ArrayKernel k;
  k.Add(2.0, 1.0);
  k.Add(-1.0, 2.0);
  return OverJ0(e, a, k, how);
}

// (p T(lambda/q) - q T(lambda/p)) / (p - q), p = (a + b)/a, q = (a - b)/a,
// p - q = 2b/a formed exactly.
double SchlumbergerResponse(const LayeredEarth& e, double a, double b, DcIntegration how) {
  const double p = (a + b) / a;
  const double q = (a - b) / a;
  const double pq = 2.0 * b / a;
  ArrayKernel k;
  k.Add(p / pq, q);
  k.Add(-q / pq, p);
  return OverJ0(e, a, k, how);
}

// The kernels of dc_kernels.h over T - rho1, for separation factor n (m = n + 1)
// and dipole length d. Their terms grow as m^2 while the value does not, so
// from m = kIdealDipoleFactor on the arrays are taken as the ideal dipoles
// they tend to, at the same distance: with P(r) the pole potential and a = m
// d, dipole-dipole is g d (P(a + d) + P(a - d) - 2 P(a)) = g d^3 P''(a) (1 +
// O(1/m^2)) = (1 - 1/m^2) rho_axial(a), and pole-dipole g d (P(a - d) -
// P(a)) = -g d^2 P'(c) (1 + O(1/m^2)) = (1 - 1/(4 (m - 1/2)^2)) rho_E(c) at
// the midpoint c = a - d/2; what is left is about 1/m^2 of the value.
namespace {
constexpr double kIdealDipoleFactor = 300.0;
}  // namespace

double DipoleDipoleResponse(const LayeredEarth& e, double n, double d, DcIntegration how) {
  const double m = n + 1.0;
  if (m >= kIdealDipoleFactor) return (1.0 - 1.0 / (m * m)) * IdealDipole(e, m * d, 1.5, 0.5, how);
  const double g = 0.5 * m * (m * m - 1.0);
  ArrayKernel k;
  k.Add(g / (m + 1.0), m + 1.0);
  k.Add(g / (m - 1.0), m - 1.0);
  k.Add(-2.0 * g / m, m);
  k.sharedDistances = true;
  return OverJ0(e, d, k, how);
}

double PoleDipoleResponse(const LayeredEarth& e, double n, double d, DcIntegration how) {
  const double m = n + 1.0;
  if (m >= kIdealDipoleFactor) {
    const double c = m - 0.5;
    return (1.0 - 0.25 / (c * c)) * IdealDipole(e, c * d, 1.0, 0.0, how);
  }
  const double g = m * (m - 1.0);
  ArrayKernel k;
  k.Add(g / (m - 1.0), m - 1.0);
  k.Add(-g / m, m);
  k.sharedDistances = true;
  return OverJ0(e, d, k, how);
}

// Axial (polar) dipole: rho_R = rho_E - (a/2) d rho_E/da.
double PolarDipoleResponse(const LayeredEarth& e, double a, DcIntegration how) {
  return IdealDipole(e, a, 1.5, 0.5, how);
}

// Perpendicular dipoles (each at 45 degrees to the line between them):
// (rho_E + 2 rho_R) / 3, kernel T + (4/3) DT + (1/3) D^2 T.
double PerpendicularResponse(const LayeredEarth& e, double a, DcIntegration how) {
  return IdealDipole(e, a, 4.0 / 3.0, 1.0 / 3.0, how);
}
