#include "forward/dc_array_integrals.h"

#include <algorithm>
#include <cmath>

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
}

double LargestAdjacentContrast(const LayeredEarth& e) {
  double c = 1.0;
  for (std::size_t k = 1; k < e.rho.size(); ++k)
    c = std::max(c, std::max(e.rho[k] / e.rho[k - 1], e.rho[k - 1] / e.rho[k]));
  return c;
}

double ResistivityRange(const LayeredEarth& e) {
  const auto [lo, hi] = std::minmax_element(e.rho.begin(), e.rho.end());
  return *hi / *lo;
}

double LargestDrop(const LayeredEarth& e) {
  double drop = 1.0;
  double above = 0.0;
  for (double rho : e.rho) {
    drop = std::max(drop, above / rho);
    above = std::max(above, rho);
  }
  return drop;
}

// Bottom-up, with e = exp(-2 lambda h) and om = 1 - e (from expm1 where e is
// near 1): T(k) = rho(k) (rho(k) om + Tb (1 + e)) / (rho(k) (1 + e) + Tb om),
// every term positive. For the top layer the same quotient minus 1 is
// 2 rho1 e (Tb - rho1) / (rho1 (1 + e) + Tb om).
double TransformBelowTop(const LayeredEarth& e, double lambda) {
  const int n = static_cast<int>(e.rho.size());
  if (n < 2) return 0.0;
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

// rho1 + r x integral of F(lambda) J0(lambda r): the apparent resistivity of a
// kernel F (without its half-space value rho1) whose features lie at
// wavenumbers down to `lowest`.
template <typename Kernel>
double OverJ0(const LayeredEarth& e, double r, double lowest, DcIntegration how, Kernel kernel) {
  if (how == DcIntegration::kFilter) return e.rho[0] + r * HankelFilterDouble(kernel, r);
  HankelIntegrandShape s;
  s.r = r;
  s.firstZero = kJ0FirstZero;
  s.lowestFeature = lowest;
  s.smallPower = 0.0;
  const double integral = HankelQuadrature([&](double l) { return kernel(l) * ::j0(l * r); }, s);
  return e.rho[0] + r * integral;
}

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
  const int n = static_cast<int>(e.rho.size());
  if (n < 2) return {};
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

// The ideal (point-electrode) dipole arrays at separation a. With P(r) the
// integral of T J0(lambda r), P(c a) = integral of T(lambda/c)/c J0(lambda a),
// so the derivatives in r become kernels over J0(lambda a):
//   equatorial rho_E = -a^2 P'(a)      = a integral (T + DT) J0,
//   axial      rho_R = (a^3 / 2) P''(a) = a integral (T + 1.5 DT + 0.5 D^2 T) J0,
// (D = lambda d/dlambda); the same oscillation as pole-pole, where a J1 or
// lambda^2 J0 form would grow with lambda and lose digits to cancellation.
// Kernel: T - rho1 plus cD and cDD times its derivatives.
double IdealDipole(const LayeredEarth& e, double a, double cD, double cDD, DcIntegration how) {
  return OverJ0(e, a, e.lowestFeature, how, [&](double l) {
    const Jet t = TransformBelowTopJet(e, l);
    return t.v + cD * t.d + cDD * t.dd;
  });
}

}  // namespace

double PolePoleResponse(const LayeredEarth& e, double a, DcIntegration how) {
  return OverJ0(e, a, e.lowestFeature, how, [&](double l) { return TransformBelowTop(e, l); });
}

double WennerResponse(const LayeredEarth& e, double a, DcIntegration how) {
  return OverJ0(e, a, 0.5 * e.lowestFeature, how,
                [&](double l) { return 2.0 * TransformBelowTop(e, l) - TransformBelowTop(e, 0.5 * l); });
}

// (p R(lambda/q) - q R(lambda/p)) / (p - q), p = (a + b)/a, q = (a - b)/a,
// p - q = 2b/a formed exactly.
double SchlumbergerResponse(const LayeredEarth& e, double a, double b, DcIntegration how) {
  const double p = (a + b) / a;
  const double q = (a - b) / a;
  const double pq = 2.0 * b / a;
  return OverJ0(e, a, e.lowestFeature * q, how, [&](double l) {
    return (p * TransformBelowTop(e, l / q) - q * TransformBelowTop(e, l / p)) / pq;
  });
}

// The kernels of dc_kernels.h over T - rho1, for separation factor n (m = n + 1)
// and dipole length d.
double DipoleDipoleResponse(const LayeredEarth& e, double n, double d, DcIntegration how) {
  const double m = n + 1.0;
  const double g = 0.5 * m * (m * m - 1.0);
  return OverJ0(e, d, e.lowestFeature * (m - 1.0), how, [&](double l) {
    return g / (m + 1.0) * TransformBelowTop(e, l / (m + 1.0)) +
           g / (m - 1.0) * TransformBelowTop(e, l / (m - 1.0)) - 2.0 * g / m * TransformBelowTop(e, l / m);
  });
}

double PoleDipoleResponse(const LayeredEarth& e, double n, double d, DcIntegration how) {
  const double m = n + 1.0;
  const double g = m * (m - 1.0);
  return OverJ0(e, d, e.lowestFeature * (m - 1.0), how, [&](double l) {
    return g / (m - 1.0) * TransformBelowTop(e, l / (m - 1.0)) - g / m * TransformBelowTop(e, l / m);
  });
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
