/*
 * Holds the layered-earth work of the MaxMin and EM conductivity models, all of it through the
 * shared MaxMinWork area. A caller allocates the five arrays, fills LayerRatios itself, loads the
 * thicknesses, then calls the drivers point by point and finally releases the arrays. Each driver
 * rescales the thicknesses for its induction parameter and hands a kernel to QHANKL. Every kernel
 * evaluation reruns the layer recursion, which reads LayerRatios and ScaledThicknesses and
 * overwrites WaveNumbers and LayerExponents. The half-space closed forms use none of this state.
 */
#include "forward/maxmin_layered_earth.h"

#include <cmath>
#include <complex>
#include <cstdio>

#include "forward/em_hankel.h"
#include "forward/forward_contract.h"
#include "forward/forward_state.h"
#include "forward/maxmin_arrays.h"

namespace {

void WriteToStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}
// The hook every message goes through; SetEmInfoMessage may replace it.
EmInfoMessage g_info_message = WriteToStderr;

}  // namespace

// A null argument puts the stderr writer back, so the hook always has a function to call.
void SetEmInfoMessage(EmInfoMessage show) { g_info_message = show != nullptr ? show : WriteToStderr; }

// Each array is allocated only while the ones before it succeeded. LayerCount and the four x
// ranges are set only on success, and the ranges are reset on every call.
int AllocateMaxMinArrays(int n) {
  MaxMinArrays& w = MaxMinWork;
  int status = w.LayerRatios.allocate(n);
  if (status == 0) status = w.ScaledThicknesses.allocate(n);
  if (status == 0) status = w.Thicknesses.allocate(n);
  if (status == 0) status = w.WaveNumbers.allocate(n);
  if (status == 0) status = w.LayerExponents.allocate(n);
  if (status != 0) {
    ReleaseMaxMinArrays();
    g_info_message("Allocation error in CalcMaxMin");
    return status;
  }
  w.LayerCount = n;
  w.LayersMinusOne = n - 1;
  w.Order1Upper = 1e10f;
  w.Order1Lower = 1e-10f;
  w.Order0Upper = 1e5f;
  w.Order0Lower = 1e-5f;
  return 0;
}

void ReleaseMaxMinArrays() {
  MaxMinArrays& w = MaxMinWork;
  w.LayerRatios.deallocate();
  w.ScaledThicknesses.deallocate();
  w.Thicknesses.deallocate();
  w.WaveNumbers.deallocate();
  w.LayerExponents.deallocate();
}

void LoadMaxMinThicknesses(const LayerModel& m) {
  MaxMinArrays& w = MaxMinWork;
  const int n = m.LayerCount;
  // PAR holds ValuesPerLayer * N layer values, then N-1 thicknesses or depths. With N = 3, one
  // value per layer and depths 10 and 25, PAR(4) = 10 and PAR(5) = 25 give thicknesses 10 and 15.
  const int first = m.ValuesPerLayer * n;  // PAR index before the first thickness
  const bool depths = static_cast<bool>(m.DepthsGiven);
  for (int k = 1; k <= n - 1; ++k) {
    float t = m.PAR(first + k);
    if (depths && k >= 2) t -= m.PAR(first + k - 1);
    w.Thicknesses(k) = t;
    // These are plain metres until a driver overwrites them with alpha * t, which it does before
    // any kernel reads them.
    w.ScaledThicknesses(k) = t;
  }
}

bool MaxMinDepthsInvalid(const LayerModel& m, bool require_positive) {
  const int n = m.LayerCount;
  // With two layers there is a single depth and nothing to compare. A NaN depth fails d1 < d2 and
  // counts as invalid.
  if (!static_cast<bool>(m.DepthsGiven) || n <= 2) return false;
  const int first = m.ValuesPerLayer * n;
  for (int k = 1; k <= n - 2; ++k) {
    const float d1 = m.PAR(first + k), d2 = m.PAR(first + k + 1);
    if (!(d1 < d2)) return true;
    if (require_positive && (d1 < 1e-15f || d2 < 1e-15f)) return true;
  }
  return false;
}

void MarkInvalidEmModel(SoundingRecord& r) {
  // The loop does not run when SVOLT has no column, and only column 1 is cleared.
  for (int i = 1; i <= r.SVOLT.extent1() && r.SVOLT.extent2() >= 1; ++i) r.SVOLT(i, 1) = kEmptyValue;
  MarkNoSynthetic(r, kInvalidMisfit);
}

void MaxMinRecursion(float lambda_squared, ComplexF& u1, ComplexF& r1) {
  MaxMinArrays& w = MaxMinWork;
  const int n = w.LayerCount;
  int bottom = n;
  for (int k = 1; k <= n; ++k) {
    // The principal square root has a non-negative real part, so the exponent E(k) grows with
    // thickness.
    const ComplexF u = std::sqrt(ComplexF(lambda_squared, 2.0f * w.LayerRatios(k)));
    w.WaveNumbers(k) = u;
    if (k < n) {
      const ComplexF e = u * w.ScaledThicknesses(k);
      w.LayerExponents(k) = e;
      // Below a layer this thick (e^-21 ~ 7.6e-10) nothing can be seen: it acts as the bottom.
      if (!(e.real() > -21.0f && e.real() < 21.0f)) {
        bottom = k;
        break;
      }
    }
  }
  // R = 1 makes Y = u in the bottom layer, a half-space. Each step upward uses t = tanh(E/2),
  // because (1 - e^-E) / (1 + e^-E) = tanh(E/2), and sets R(j) = Y(j) / u(j). With one layer the
  // loop does not run and Y1 = u1.
  ComplexF r(1.0f, 0.0f);
  for (int j = bottom - 1; j >= 1; --j) {
    const ComplexF e = std::exp(-w.LayerExponents(j));
    const ComplexF t = ComplexQuotient(1.0f - e, 1.0f + e);
    const ComplexF y = w.WaveNumbers(j + 1) * r;
    const ComplexF u = w.WaveNumbers(j);
    r = ComplexQuotient(y + u * t, u + y * t);
  }
  u1 = w.WaveNumbers(1);
  r1 = r;
}

namespace {

// Y1 - u1 over (lambda + u1)(lambda + Y1), times the given real factor.
ComplexF LayeredCorrection(float lambda, float factor) {
  // With a single layer Y1 = u1, so this correction is 0 and only the half-space form remains.
  ComplexF u1, r1;
  MaxMinRecursion(lambda * lambda, u1, r1);
  const ComplexF y1 = u1 * r1;
  return ComplexQuotient(factor * (y1 - u1), (lambda + u1) * (lambda + y1));
}

// Attenuation of the coil height h' (already scaled): exp(-lambda h').
float HeightFactor(float lambda, float h) {
  // The 21 cutoff matches the recursion's: beyond it, exp(-lambda h) falls below 7.6e-10 and
  // counts as 0.
  if (h <= 0.0f) return 1.0f;
  const float lh = lambda * h;
  return lh <= 21.0f ? std::exp(-lh) : 0.0f;
}

// Rescales the plain thicknesses for this B and gives alpha.
float ScaleThicknesses(float b) {
  MaxMinArrays& w = MaxMinWork;
  // For example, spacing 10 m and b = 0.5 give alpha = 0.1, and a 20 m layer becomes 2 kernel
  // units.
  const float alpha = 2.0f * b / w.CoilSpacing;
  for (int k = 1; k <= w.LayersMinusOne; ++k) w.ScaledThicknesses(k) = alpha * w.Thicknesses(k);
  return alpha;
}

}  // namespace

ComplexF MaxMinKernelJ0(float lambda, float /*b*/) {
  return LayeredCorrection(lambda, 2.0f * (lambda * lambda * lambda));
}

ComplexF MaxMinKernelJ1(float lambda, float /*b*/) {
  return LayeredCorrection(lambda, 2.0f * (lambda * lambda));
}

ComplexF MaxMinKernelJ0Height(float lambda, float /*b*/) {
  ComplexF u1, r1;
  MaxMinRecursion(lambda * lambda, u1, r1);
  const ComplexF y1 = u1 * r1;
  const float a = HeightFactor(lambda, MaxMinWork.CoilHeight);
  return (lambda * lambda * a) * ComplexQuotient(y1 - lambda, y1 + lambda);
}

ComplexF MaxMinResponseJ0(float x) {
  MaxMinArrays& w = MaxMinWork;
  // Outside the order-0 range, {} is 0 + 0i, so the point adds nothing beyond the half-space term.
  if (x < w.Order0Lower || x > w.Order0Upper) return {};
  const float b = std::sqrt(x);
  const float alpha = ScaleThicknesses(b);
  QhanklKernel kernel = MaxMinKernelJ0;
  // The height is scaled in place, so a second call without resetting CoilHeight would scale it
  // twice. CalcMaxMin stores p.Height before each point.
  if (w.CoilHeight > 0.0f) {
    w.CoilHeight = alpha * w.CoilHeight;
    kernel = MaxMinKernelJ0Height;
  }
  return (b * b * b) * QHANKL(kernel, 1.0f / b, b, w.Tolerance, 0);
}

ComplexF MaxMinResponseJ1(float x) {
  MaxMinArrays& w = MaxMinWork;
  if (x < w.Order1Lower || x > w.Order1Upper) return {};
  const float b = std::sqrt(x);
  ScaleThicknesses(b);
  return (b * b) * QHANKL(MaxMinKernelJ1, 1.0f / b, b, w.Tolerance, 1);
}

// The half-space closed forms subtract nearly equal terms at low induction
// numbers (9 - Re w, 3 - Re w, both divided by X): they are evaluated in double
// precision and only the result is rounded to single.
ComplexF HalfSpaceHorizontalCoplanar(float X) {
  using ComplexD = std::complex<double>;
  // X must be positive because the results divide by it; CalcMaxMin calls these forms only for a
  // finite X > 0.
  const double x = X;
  const ComplexD ix(0.0, x);
  const ComplexD p = std::sqrt(ix);
  const ComplexD w = std::exp(-p) * (9.0 + 9.0 * p + ix * (4.0 + p));
  return {static_cast<float>(-2.0 * w.imag() / x), static_cast<float>(-2.0 * (9.0 - w.real()) / x)};
}

ComplexF HalfSpaceVerticalCoplanar(float X) {
  using ComplexD = std::complex<double>;
  const double x = X;
  const ComplexD ix(0.0, x);
  const ComplexD p = std::sqrt(ix);
  const ComplexD w = std::exp(-p) * (3.0 + 3.0 * p + ix);
  return {static_cast<float>(2.0 * (1.0 + w.imag() / x)), static_cast<float>(2.0 * (3.0 - w.real()) / x)};
}
