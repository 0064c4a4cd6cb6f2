#pragma once
// Numerical integration, in double precision, of a Hankel-type integral
//   integral from 0 to infinity of g(lambda) d lambda,
// where g is a smooth kernel times a Bessel function of lambda r (r > 0, the
// distance, in the length unit of the kernel's wavenumbers lambda, 1/length).
// Used by the DC model where a digital filter cannot reach the accuracy
// (strong resistivity contrasts): there the kernel spans many decades and the
// filter's terms cancel far beyond its own precision.

#include <type_traits>
#include <utility>

// Non-owning reference to a callable double(double) that outlives the call.
class IntegrandRef {
 public:
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, IntegrandRef>>>
  IntegrandRef(F&& f)  // NOLINT: implicit from any callable is intended
      : obj_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, double x) -> double { return (*static_cast<std::remove_reference_t<F>*>(o))(x); }) {
  }
  double operator()(double x) const { return call_(obj_, x); }

 private:
  void* obj_;
  double (*call_)(void*, double);
};

// What the integration needs to know of the integrand g besides its values.
struct HankelIntegrandShape {
  double r = 1.0;           // distance: g oscillates with half-period pi / r
  double firstZero = 2.40;  // lambda r of the first zero of the Bessel factor (J0: 2.405, J1: 3.832)
  // Below lowestFeature (> 0, 1/length) the smooth factor of g is constant to
  // within lambda / lowestFeature; g behaves as lambda^smallPower there.
  double lowestFeature = 1.0;
  double smallPower = 0.0;
};

// The integral of g from 0 to infinity, to about 1e-13 of the largest part:
// [0, l0] from the small-lambda power law, [l0, first zero] by Gauss-Legendre
// panels even in ln(lambda) (the kernel's features are even in ln lambda,
// whatever their scale), then half-periods of the Bessel factor by
// Gauss-Legendre, their partial sums extrapolated by Wynn's epsilon algorithm.
// g must decay beyond some lambda (the DC kernels do, exponentially).
double HankelQuadrature(IntegrandRef g, const HankelIntegrandShape& shape);

// The rule of the panels even in ln(lambda): kLogPanelOrder Gauss-Legendre
// nodes x and weights w on [-1, 1]; panels are at most 1 wide in ln(lambda).
inline constexpr int kLogPanelOrder = 8;
void LogPanelRule(const double*& x, const double*& w);

// The integral of g over [from, to] (0 < from <= to) by those panels, equal in
// width; `scale` (in/out) is raised to the largest panel's magnitude.
double LogPanelIntegral(IntegrandRef g, double from, double to, double& scale);

// The last part of HankelQuadrature on its own: `below` (the integral of g up
// to `first`, the first zero of the Bessel factor, 1/length) plus the
// half-periods beyond it, extrapolated; `scale` is the largest part of
// `below` (a panel's worth), to which the tolerance is relative.
double HankelOscillatoryTail(IntegrandRef g, double r, double first, double below, double scale);
