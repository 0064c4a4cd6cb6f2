// The EM conductivity forward model: apparent conductivity of the horizontal
// and vertical dipoles of a ground-conductivity meter over a layered earth,
// with a log misfit in percent.

#include "forward/em_conductivity_forward.h"

#include <cmath>

#include "forward/coil_sounding.h"
#include "forward/em_hankel.h"
#include "forward/forward_contract.h"
#include "forward/forward_state.h"
#include "forward/maxmin_arrays.h"
#include "forward/maxmin_layered_earth.h"
#include "forward/physical_constants.h"

namespace {

// Im[(Y1 - lambda) / (Y1 + lambda)] times the real factor, for the height kernels.
float HeightTerm(float lambda, float factor) {
  ComplexF u1, r1;
  MaxMinRecursion(lambda * lambda, u1, r1);
  const ComplexF y1 = u1 * r1;
  const double im = ComplexQuotientImag(y1 - lambda, y1 + lambda);
  float h = MaxMinWork.CoilHeight;
  float a = 1.0f;
  if (h > 0.0f) {
    const float lh = lambda * h;
    a = lh <= 21.0f ? std::exp(-lh) : 0.0f;
  }
  return static_cast<float>(static_cast<double>(factor * a) * im);
}

float Transform(float x, int order) {
  MaxMinArrays& w = MaxMinWork;
  if (x < w.Order1Lower || x > w.Order1Upper) return 0.0f;
  const float b = std::sqrt(x);
  const float alpha = 2.0f * b / w.CoilSpacing;
  for (int k = 1; k <= w.LayersMinusOne; ++k) w.ScaledThicknesses(k) = alpha * w.Thicknesses(k);
  RealHankelKernel kernel = order == 0 ? EmConductivityKernelJ0 : EmConductivityKernelJ1;
  if (w.CoilHeight > 0.0f) {
    w.CoilHeight = alpha * w.CoilHeight;
    kernel = order == 0 ? EmConductivityKernelJ0Height : EmConductivityKernelJ1Height;
  }
  const float t = HankelFilterAdaptive(1.0f / b, kernel, b, w.Tolerance, order);
  return order == 0 ? (b * b * b) * t : (b * b) * t;
}

}  // namespace

float EmConductivityKernelJ0(float lambda) { return MaxMinKernelJ0(lambda, 0.0f).imag(); }
float EmConductivityKernelJ1(float lambda) { return MaxMinKernelJ1(lambda, 0.0f).imag(); }
float EmConductivityKernelJ0Height(float lambda) { return HeightTerm(lambda, lambda * lambda); }
float EmConductivityKernelJ1Height(float lambda) { return HeightTerm(lambda, lambda); }

float EmConductivityHankelA(float x) { return Transform(x, 0); }
float EmConductivityHankelB(float x) { return Transform(x, 1); }

float HalfSpaceResponseA(float x) {
  if (x < 5e-6f) return x / 2.0f;
  const double xd = x, q = std::sqrt(xd);
  const double q3 = q * q * q;
  return static_cast<float>(
      ((std::cos(q) * (9.0 * (1.0 + q) - 2.0 * q3) + std::sin(q) * (8.0 * xd + 9.0 * q + 2.0 * q3)) *
           std::exp(-q) -
       9.0) /
      xd);
}

float HalfSpaceResponseB(float x) {
  if (x < 5e-6f) return x / 2.0f;
  const double xd = x, q = std::sqrt(xd);
  return static_cast<float>(
      (3.0 - (3.0 * std::cos(q) * (1.0 + q) + std::sin(q) * (2.0 * xd + 3.0 * q)) * std::exp(-q)) / xd);
}

void CalcEmConductivity(SoundingRecord& r) {
  if (!CoilSoundingUsable(r)) return;
  const auto& h = r.D.H;
  LayerModel& m = r.M;
  const int n = m.LayerCount;
  const int points = h.PointCount;
  // A conductivity or thickness that is not positive (no induction parameter
  // nor layer ratios) makes an invalid model, like depths out of order.
  if (MaxMinDepthsInvalid(m, true) || LayeredModelInvalid(r)) {
    MarkInvalidEmModel(r);
    return;
  }
  if (AllocateMaxMinArrays(n) != 0) return;

  MaxMinArrays& w = MaxMinWork;
  const float sigma1 = m.PAR(1);
  for (int k = 1; k <= n; ++k) w.LayerRatios(k) = std::fmax(m.PAR(k) / sigma1, 1e-5f);
  LoadMaxMinThicknesses(m);

  // SoundingMode 2: horizontal dipole only; 3: vertical dipole only; else both.
  const int mode = h.SoundingMode;
  const bool horizontal = mode != 3;
  const bool vertical = mode != 2;
  FArray<float>& obs = r.D.VOLTS;
  FArray<float>& syn = r.SVOLT;
  int count = 0;
  float sum = 0.0f;
  bool anyComputed = false, complete = true;

  for (int i = 1; i <= points; ++i) {
    // A zero observation would have no log; it is kept as 1e-20 in the data.
    if (AbscissaUsable(r, i)) {
      if (obs(i, 1) == 0.0f) obs(i, 1) = kZeroObservation;
      if (obs(i, 2) == 0.0f) obs(i, 2) = kZeroObservation;
    }
    const CoilPoint p = CoilPointAt(r, i);
    w.CoilSpacing = p.Spacing;
    const float k_factor = p.Omega * kMu0 * (p.Spacing * p.Spacing);
    const float x = 0.0005f * k_factor * sigma1;
    w.EmInductionParameter = x;
    // Zero frequency or spacing: no conversion to conductivity is possible.
    const bool computable = k_factor > 0.0f && !std::isinf(k_factor);

    // One dipole into column j, and its part of the log misfit over the values
    // TakeSyntheticValue makes terms.
    auto dipole = [&](int j, float (*transform)(float), float (*half_space)(float)) {
      w.CoilHeight = p.Height;  // each dipole scales the point's own height once
      if (computable) {
        float q;
        if (p.Height > 0.0f) {
          q = transform(x);
        } else {
          q = half_space(x);
          if (n > 1) q += transform(x);
        }
        syn(i, j) = 4000.0f * q / k_factor;
      } else {
        syn(i, j) = kEmptyValue;
      }
      const MisfitRole role = TakeSyntheticValue(r, i, j, ValueMasked(r, i, j));
      anyComputed = anyComputed || syn(i, j) < kMissingValue;
      if (role == MisfitRole::kUnrates) complete = false;
      if (role != MisfitRole::kTerm) return;
      // An observed 0 is no reading to rate: the misfit stays blank until it is masked.
      if (ZeroObservation(obs(i, j))) {
        complete = false;
        return;
      }
      const float res = std::log10(std::fabs(syn(i, j) / obs(i, j)) + 1e-30f);
      sum += res * res;
      ++count;
    };
    if (horizontal) dipole(1, EmConductivityHankelB, HalfSpaceResponseB);
    if (vertical) dipole(2, EmConductivityHankelA, HalfSpaceResponseA);
  }
  ReleaseMaxMinArrays();
  if (!anyComputed) {
    MarkNoSynthetic(r, kInvalidMisfit);
    return;
  }
  // No usable observation left: a misfit of 0, as the DC models give, not the
  // last run's figure; a log RMS without a percent figure (a term that is not
  // finite, or 30 or more) leaves it unrated.
  float misfit = count > 0 ? PercentFromLogMisfit(std::sqrt(sum / static_cast<float>(count))) : 0.0f;
  if (!complete) misfit = kUnratedMisfit;
  StoreMisfit(r, misfit, misfit);
}
