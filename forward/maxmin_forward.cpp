// The loop-loop (MaxMin) forward model: in-phase and quadrature of the
// secondary field in percent of the free-space primary field, for horizontal
// coplanar, vertical coplanar and vertical coaxial coils over a layered earth.

#include "forward/maxmin_forward.h"

#include <cmath>

#include "forward/coil_sounding.h"
#include "forward/forward_contract.h"
#include "forward/forward_state.h"
#include "forward/maxmin_arrays.h"
#include "forward/maxmin_layered_earth.h"
#include "forward/physical_constants.h"

void CalcMaxMin(SoundingRecord& r) {
  if (!CoilSoundingUsable(r)) return;
  const auto& h = r.D.H;
  LayerModel& m = r.M;
  const int n = m.LayerCount;
  const int points = h.PointCount;
  if (LayeredModelInvalid(r)) {
    MarkInvalidEmModel(r);
    return;
  }
  if (AllocateMaxMinArrays(n) != 0) return;

  MaxMinArrays& w = MaxMinWork;
  const float rho1 = m.PAR(1);
  for (int k = 1; k <= n; ++k) w.LayerRatios(k) = std::fmax(rho1 / m.PAR(k), 1e-5f);
  LoadMaxMinThicknesses(m);

  enum class Coils { HorizontalCoplanar, VerticalCoplanar, VerticalCoaxial, Other };
  Coils coils = Coils::Other;
  if (h.DataType == "Horizontal Coplanar") coils = Coils::HorizontalCoplanar;
  if (h.DataType == "Vertical Coplanar") coils = Coils::VerticalCoplanar;
  if (h.DataType == "Vertical Coaxial") coils = Coils::VerticalCoaxial;

  FArray<float>& obs = r.D.VOLTS;
  FArray<float>& syn = r.SVOLT;
  int count = 0;
  float sum = 0.0f;
  bool anyComputed = false, complete = true;
  for (int i = 1; i <= points; ++i) {
    // An observed 0 is kept as 1e-20 in the data (kZeroObservation).
    if (AbscissaUsable(r, i)) {
      if (obs(i, 1) == 0.0f) obs(i, 1) = kZeroObservation;
      if (obs(i, 2) == 0.0f) obs(i, 2) = kZeroObservation;
    }

    const CoilPoint p = CoilPointAt(r, i);
    w.CoilSpacing = p.Spacing;
    const float x = p.Omega * kHalfMu0 * (p.Spacing * p.Spacing) / rho1;
    const float X = 2.0f * x;
    w.InductionParameter = x;
    w.TwiceInductionParameter = X;

    bool computed = true;
    float in_phase = 0.0f, quadrature = 0.0f;
    if (!(X > 0.0f) || std::isinf(X)) {
      // Zero frequency or spacing: no induction parameter; no value, left out of the misfit.
      computed = false;
    } else if (coils == Coils::HorizontalCoplanar) {
      w.CoilHeight = p.Height;
      if (p.Height > 0.0f) {
        // The height kernel gives the whole secondary field.
        const ComplexF z = MaxMinResponseJ0(x);
        in_phase = 100.0f * z.real();
        quadrature = 100.0f * z.imag();
      } else {
        ComplexF z = HalfSpaceHorizontalCoplanar(X);
        if (n > 1) z += MaxMinResponseJ0(x);
        in_phase = 100.0f * (z.real() - 1.0f);
        quadrature = 100.0f * z.imag();
      }
    } else if (coils == Coils::VerticalCoplanar) {
      w.CoilHeight = 0.0f;
      ComplexF z = HalfSpaceVerticalCoplanar(X);
      if (n > 1) z += MaxMinResponseJ1(x);
      in_phase = 100.0f * (z.real() - 1.0f);
      quadrature = 100.0f * z.imag();
    } else if (coils == Coils::VerticalCoaxial) {
      w.CoilHeight = 0.0f;
      ComplexF z = (HalfSpaceVerticalCoplanar(X) - HalfSpaceHorizontalCoplanar(X)) / 2.0f;
      if (n > 1) z += (MaxMinResponseJ1(x) - MaxMinResponseJ0(x)) / 2.0f;
      in_phase = 100.0f * z.real();
      quadrature = 100.0f * z.imag();
    }
    syn(i, 1) = computed ? in_phase : kEmptyValue;
    syn(i, 2) = computed ? quadrature : kEmptyValue;

    // RMS difference in percent of the primary field over the values
    // TakeSyntheticValue makes terms.
    for (int j = 1; j <= 2; ++j) {
      const MisfitRole role = TakeSyntheticValue(r, i, j, ValueMasked(r, i, j));
      anyComputed = anyComputed || syn(i, j) < kMissingValue;
      if (role == MisfitRole::kUnrates) complete = false;
      if (role != MisfitRole::kTerm) continue;
      // A reading of 0 % (kept as 1e-20) is a term like any other: the
      // difference, unlike a log ratio, has a figure for it.
      const float d = syn(i, j) - obs(i, j);
      sum += d * d;
      ++count;
    }
  }
  ReleaseMaxMinArrays();
  if (!anyComputed) {
    MarkNoSynthetic(r, kInvalidMisfit);
    return;
  }
  // A term that is not finite leaves the sum so, and the misfit unrated.
  float misfit = count > 0 ? std::sqrt(sum / static_cast<float>(count)) : 0.0f;
  if (!complete) misfit = kUnratedMisfit;
  StoreMisfit(r, misfit, misfit);
}
