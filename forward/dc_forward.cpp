// ForwardDc: apparent resistivity of the layered model for the seven DC
// electrode arrays, by digital filters over the resistivity transform, or by
// numerical integration where a contrast is beyond the filters (dc_quadrature.h).

#include "forward/dc_forward.h"

#include <cmath>

#include "forward/dc_filters.h"
#include "forward/dc_kernels.h"
#include "forward/dc_quadrature.h"
#include "forward/forward_contract.h"
#include "forward/segment_shifts.h"

namespace {

enum class DcArray {
  kPolarDipole,
  kWenner,
  kPolePole,
  kPerpendicular,
  kSchlumberger,
  kDipoleDipole,
  kPoleDipole,
  kNone
};

DcArray ArrayOf(const DataTypeName& t) {
  if (t == "Polar Dipole Array") return DcArray::kPolarDipole;
  if (t == "Wenner Array") return DcArray::kWenner;
  if (t == "Pole-Pole Array") return DcArray::kPolePole;
  if (t == "Perpendicular Array") return DcArray::kPerpendicular;
  if (t == "Schlumberger Array") return DcArray::kSchlumberger;
  if (t == "Dipole-Dipole Array") return DcArray::kDipoleDipole;
  if (t == "Pole-Dipole Array") return DcArray::kPoleDipole;
  return DcArray::kNone;
}

constexpr float kHankelTolerance = 1e-4f;

// The kernel context lives for the whole run, like the filter's store.
DcKernelModel g_dc;
LayeredEarth g_earth;

// Where the filters fall short, measured against exact responses. The
// 283-point and 34-point filters stay within 1e-3 and 1e-2 while adjacent
// layers differ by a factor of 100 at most and the whole model spans no more
// than 1000; beyond either their terms cancel past single precision (two
// layers 1e3: 2e-3, 1e5: 16 %, 1e6: negative; 1 / 100 / 1e4 / 1e6 ohm-m: 70 %).
// The 23- and 21-point filters of the ideal dipole arrays lose about 1e-3
// times the drop from a resistive layer to a deeper conductive one, and more
// beyond a range of 100. Such models are integrated numerically instead
// (dc_quadrature.h); all others keep the filters' values, bit for bit.
constexpr double kFilterContrast = 100.0;
constexpr double kFilterRange = 1000.0;
constexpr double kShortFilterRange = 100.0;
constexpr double kShortFilterDrop = 5.0;

bool NeedsQuadrature(DcArray array, const LayeredEarth& e) {
  if (e.rho.size() < 2) return false;
  const double range = ResistivityRange(e);
  if (LargestAdjacentContrast(e) > kFilterContrast || range > kFilterRange) return true;
  const bool shortFilter = array == DcArray::kPolarDipole || array == DcArray::kPerpendicular;
  return shortFilter && (range > kShortFilterRange || LargestDrop(e) > kShortFilterDrop);
}

// The numerically integrated response at point i, or NaN where the geometry
// gives none to integrate (a spacing or length that is not positive): the
// filters then give the value they always gave.
double QuadratureResponse(DcArray array, float a, float b, float d) {
  const double nan = std::nan("");
  if (!(a > 0.0f) || !std::isfinite(a)) return nan;
  const bool dipole = array == DcArray::kDipoleDipole || array == DcArray::kPoleDipole;
  if (dipole && (!(d > 0.0f) || !std::isfinite(d))) return nan;
  switch (array) {
    case DcArray::kPolarDipole:
      return PolarDipoleByQuadrature(g_earth, a);
    case DcArray::kWenner:
      return WennerByQuadrature(g_earth, a);
    case DcArray::kPolePole:
      return PolePoleByQuadrature(g_earth, a);
    case DcArray::kPerpendicular:
      return PerpendicularByQuadrature(g_earth, a);
    case DcArray::kSchlumberger:
      return b > 0.0f && b < a ? SchlumbergerByQuadrature(g_earth, a, b) : nan;
    case DcArray::kDipoleDipole:
      return DipoleDipoleByQuadrature(g_earth, a, d);
    case DcArray::kPoleDipole:
      return PoleDipoleByQuadrature(g_earth, a, d);
    case DcArray::kNone:
      break;
  }
  return nan;
}

// a x (Hankel transform of the kernel at distance a), started at 1/a.
template <typename Kernel>
float LaggedResponse(float a, Kernel kernel) {
  ResetHankelCache();
  float g = 1.0f / a;
  return a * HankelFilterLagged(
                 g, [&](float lambda) { return kernel(g_dc, lambda); }, a, kHankelTolerance);
}

}  // namespace

bool DcModelNeedsQuadrature(const SoundingRecord& r) {
  const LayerModel& m = r.M;
  if (m.LayerCount < 2 || !ForwardArraysFit(r, 1)) return false;
  DcKernelModel c;
  c.LayerCount = m.LayerCount;
  c.ValuesPerLayer = m.ValuesPerLayer;
  c.PAR = const_cast<float*>(m.PAR.data());  // read only: nothing is replaced in a valid model
  c.DepthsGiven = static_cast<bool>(m.DepthsGiven);
  if (!TransformReplacesNothing(c)) return false;
  LayeredEarth e;
  BuildLayeredEarth(c, e);
  return NeedsQuadrature(ArrayOf(r.D.H.DataType), e);
}

void ForwardDc(SoundingRecord& r) { ForwardDcWith(r, false); }

void ForwardDcWith(SoundingRecord& r, bool forceQuadrature) {
  SoundingDataHeader& h = r.D.H;
  LayerModel& m = r.M;
  if (h.PointCount <= 0 || m.LayerCount <= 0) return;
  if (!ForwardArraysFit(r, 1)) return;  // counts that the arrays cannot hold: nothing is computed

  g_dc.DepthsGiven = static_cast<bool>(m.DepthsGiven);
  if (LayeredModelInvalid(r)) {
    MarkInvalidModel(r);
    return;
  }

  const DcArray array = ArrayOf(h.DataType);
  const int np = h.PointCount;
  const FArray<float>& time = r.D.TIME;
  if (array == DcArray::kSchlumberger) {
    bool mn = h.AbscissaRows >= 2 && time.extent2() >= 2;
    for (int k = 1; mn && k <= np; ++k) mn = time(k, 2) > 0.0f;
    g_dc.UseDataMN = mn;
  }

  g_dc.LayerCount = m.LayerCount;
  g_dc.ValuesPerLayer = m.ValuesPerLayer;
  g_dc.PAR = m.PAR.data();
  g_dc.NothingToReplace = TransformReplacesNothing(g_dc);
  bool quadrature = false;
  if (g_dc.NothingToReplace && array != DcArray::kNone) {
    BuildLayeredEarth(g_dc, g_earth);
    quadrature = forceQuadrature || NeedsQuadrature(array, g_earth);
  }

  auto transform = [](float lambda) { return ResistivityTransform(g_dc, lambda); };
  for (int i = 1; i <= np; ++i) {
    const float a = time(i, 1);
    g_dc.Spacing = a;
    if (quadrature) {
      const float b =
          array == DcArray::kSchlumberger ? (g_dc.UseDataMN ? time(i, 2) * 0.5f : 0.05f * a) : 0.0f;
      const double v = QuadratureResponse(array, a, b, h.DipoleLength);
      if (!std::isnan(v)) {
        r.SVOLT(i, 1) = static_cast<float>(v);
        continue;
      }
    }
    // A data type without a DC array has no model here: no synthetic value.
    float value = kEmptyValue;
    switch (array) {
      case DcArray::kPolarDipole:
        value = PolarDipoleFilter23(a, transform);
        break;
      case DcArray::kWenner:
        value = LaggedResponse(a, WennerKernel);
        break;
      case DcArray::kPolePole:
        value = LaggedResponse(a, ResistivityTransform);
        break;
      case DcArray::kPerpendicular:
        value = PerpendicularFilter21(a, transform);
        break;
      case DcArray::kSchlumberger: {
        const float b = g_dc.UseDataMN ? time(i, 2) * 0.5f : 0.05f * a;
        SetSchlumbergerRatios(g_dc, a, b);
        value = LaggedResponse(a, SchlumbergerKernel);
        break;
      }
      case DcArray::kDipoleDipole:
        SetDipoleDipoleFactors(g_dc, a);
        value = LinearFilter34(h.DipoleLength, [](float lambda) { return DipoleDipoleKernel(g_dc, lambda); });
        break;
      case DcArray::kPoleDipole:
        SetPoleDipoleFactors(g_dc, a);
        value = LinearFilter34(h.DipoleLength, [](float lambda) { return PoleDipoleKernel(g_dc, lambda); });
        break;
      case DcArray::kNone:
        break;
    }
    r.SVOLT(i, 1) = value;
  }

  if (h.ShiftTarget == 2 && h.ShiftReference != 3) ApplySegmentShifts(r, false, h.ShiftReference == 2);
  FormDcLogMisfit(r);
}
