// The MT forward model: apparent resistivity and phase per frequency, with a
// log misfit over both and, on request, an error-weighted second misfit.

#include "forward/mt_forward.h"

#include <cmath>

#include "core/new_sounding_header.h"
#include "forward/em_complex.h"
#include "forward/forward_contract.h"
#include "forward/physical_constants.h"

namespace {

// Impedance at the surface for period t, from the bottom layer up.
ComplexF SurfaceImpedance(float t, const LayerModel& m) {
  // Starts from the bottom half-space, Z = 1/y, and carries the impedance up layer by layer. The n
  // resistivities are followed in PAR by the thicknesses or depths.
  const int n = m.LayerCount;
  const bool depths = static_cast<bool>(m.DepthsGiven);
  const float omega = kTwoPi / t;
  const ComplexF one(1.0f, 0.0f);
  ComplexF z;
  for (int k = n; k >= 1; --k) {
    const float sigma = 1.0f / m.PAR(k);
    const ComplexF y = std::sqrt(ComplexF(0.0f, -(sigma / (omega * kMu0Short))));
    const ComplexF inv_y = ComplexQuotient(one, y);
    if (k == n) {
      z = inv_y;
      continue;
    }
    // With depths given, layer k's thickness is the difference of consecutive depths: depths 10
    // and 25 give layer 2 a thickness of 15.
    const float h = depths && k >= 2 ? m.PAR(n + k) - m.PAR(n + k - 1) : m.PAR(n + k);
    const ComplexF kp = std::sqrt(ComplexF(0.0f, omega * kMu0Short * sigma));
    const ComplexF e = -2.0f * h * kp;
    // At Re e <= -21 the decay is taken as 0, so the layer below is invisible and Z becomes 1/y of
    // this layer.
    const ComplexF decay = e.real() > -21.0f ? std::exp(e) : ComplexF(0.0f, 0.0f);
    const ComplexF p = z * y;
    // With h = 0 the decay is 1 and the quotient reduces to p, so Z passes through unchanged; with
    // decay 0, Z = 1/y.
    z = inv_y * ComplexQuotient((one + p) - (one - p) * decay, (one + p) + (one - p) * decay);
  }
  return z;
}

float ApparentResistivityOf(ComplexF z, float t) {
  // The apparent resistivity is |Z|^2 times the period, divided by kTwoPiMu0.
  return (z.real() * z.real() + z.imag() * z.imag()) * t / kTwoPiMu0;
}
// atan2 gives the phase in degrees, from -180 to 180.
float PhaseOf(ComplexF z) { return std::atan2(z.imag(), z.real()) * kDegreesPerRadian; }

bool MtShapeUsable(const SoundingRecord& r) {
  const auto& h = r.D.H;
  const int points = h.PointCount, values = h.ValueCount;
  // VOLTS and LMASK must cover every point and value. UVOLTS must also cover them only when the
  // second misfit is in use, and PAR must hold n resistivities and n-1 thicknesses.
  auto covers = [points, values](const auto& a) { return a.extent1() >= points && a.extent2() >= values; };
  return r.D.TIME.extent1() >= points && r.D.TIME.extent2() >= 1 && covers(r.D.VOLTS) && covers(r.D.LMASK) &&
         (!static_cast<bool>(r.UseSecondMisfit) || covers(r.D.UVOLTS)) &&
         r.M.PAR.size() >= 2 * r.M.LayerCount - 1;
}

}  // namespace

float MtApparentResistivity(float t, LayerModel& model) {
  return ApparentResistivityOf(SurfaceImpedance(t, model), t);
}

float MtPhase(float t, LayerModel& model) { return PhaseOf(SurfaceImpedance(t, model)); }

void CalcMT(SoundingRecord& r) {
  auto& h = r.D.H;
  const int points = h.PointCount, values = h.ValueCount;
  // A record without layers or points has nothing to compute.
  if (r.M.LayerCount <= 0 || points <= 0 || values <= 0) return;
  if (!MtShapeUsable(r)) return;
  if (r.SVOLT.extent1() < points || r.SVOLT.extent2() < values) {
    // Synthetics are allocated only when the present array is too small; a failed allocation
    // leaves the record unchanged.
    if (AllocateSynthetics(r, h) != 0) return;
  }
  if (LayeredModelInvalid(r)) {
    MarkInvalidModel(r);
    return;
  }

  FArray<float>& obs = r.D.VOLTS;
  FArray<float>& syn = r.SVOLT;
  const bool second = static_cast<bool>(r.UseSecondMisfit);
  int count = 0;
  float sum = 0.0f, sum2 = 0.0f, wsum = 0.0f;
  bool anyValue = false, complete = true;
  for (int i = 1; i <= points; ++i) {
    const bool usable = AbscissaUsable(r, i);
    // The period is the inverse of the frequency. Unusable points get no impedance and are stored
    // as empty values.
    const float t = usable ? 1.0f / r.D.TIME(i, 1) : 0.0f;  // row 1 holds the frequency in Hz
    const ComplexF z = usable ? SurfaceImpedance(t, r.M) : ComplexF();
    for (int j = 1; j <= values; ++j) {
      // An observed 0 is rewritten to 10 in the data itself, which keeps the log ratio finite on
      // this run and on later ones.
      if (usable && obs(i, j) == 0.0f) obs(i, j) = 10.0f;
      if (j == 1) syn(i, 1) = usable ? ApparentResistivityOf(z, t) : kEmptyValue;
      if (j == 2) syn(i, 2) = usable ? PhaseOf(z) : kEmptyValue;
      // Masks always apply here, whatever UseMasks says.
      const MisfitRole role = TakeSyntheticValue(r, i, j, static_cast<bool>(r.D.LMASK(i, j)));
      anyValue = anyValue || syn(i, j) < kMissingValue;
      if (role == MisfitRole::kUnrates) complete = false;
      if (role != MisfitRole::kTerm) continue;
      ++count;
      // Phases enter through +45 degrees so that small phases do not dominate.
      const float res =
          j == 1 ? std::log10(std::fabs(syn(i, 1) / obs(i, 1)) + 1e-30f)
                 : std::log10((std::fabs(syn(i, j)) + 45.0f) / (std::fabs(obs(i, j)) + 45.0f) + 1e-30f);
      sum += res * res;
      if (second && IsErrorWeight(r.D.UVOLTS(i, j))) {
        // The weighted misfit is sqrt(sum of w^2 res^2 / sum of w^2), with w = 1 / UVOLTS.
        const float wt = 1.0f / r.D.UVOLTS(i, j);
        sum2 += res * res * (wt * wt);
        wsum += wt * wt;
      }
    }
  }
  if (!anyValue) {
    MarkNoSynthetic(r, kInvalidMisfit);
    return;
  }
  // A single term that cannot be rated makes both misfits, and the second one, unrated.
  if (!complete) {
    StoreMisfit(r, kUnratedMisfit, kUnratedMisfit);
    if (second) r.SecondMisfit = kUnratedMisfit;
    return;
  }
  if (count < 1) {
    StoreMisfit(r, 0.0f, 0.0f);
    if (second) r.SecondMisfit = 0.0f;
  } else {
    const float l = std::sqrt(sum / static_cast<float>(count));
    StoreMisfit(r, l, PercentFromLogMisfit(l));
    if (second) {
      // Without an error weight there is nothing to compare, never an earlier figure.
      const float weighted = wsum > 0.0f ? std::sqrt(sum2 / wsum) : kUnratedMisfit;
      // NaN fails the comparison, so it is stored as unrated, as is any value at or above
      // kUnratedMisfit.
      r.SecondMisfit = weighted < kUnratedMisfit ? weighted : kUnratedMisfit;
    }
  }
}
