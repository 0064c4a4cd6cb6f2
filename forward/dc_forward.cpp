// ForwardDc: apparent resistivity of the layered model for the seven DC
// electrode arrays, by the double-precision filter over the resistivity
// transform, or by numerical integration where the model's resistivities span
// more than the filter can follow (dc_array_integrals.h).

#include "forward/dc_forward.h"

#include <algorithm>
#include <cmath>

#include "forward/dc_array_integrals.h"
#include "forward/dc_filters.h"
#include "forward/dc_kernels.h"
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

// The kernel context lives for the whole run.
DcKernelModel g_dc;
LayeredEarth g_earth;

// Models whose resistivities span more than this ratio are integrated
// numerically; the others by the double-precision filter, which stays within
// about 3e-7 x the span of the exact value (dc_array_integrals.h): measured
// at most 3e-4 for Schlumberger, Wenner and pole-pole, held to 1e-3, and 7e-4
// for the dipole arrays, held to 1e-2. So a value moves by no more than that
// where a model crosses the limit.
constexpr double kFilterRange = 1000.0;

DcMethod MethodFor(const LayeredEarth& e) {
  const double range = ResistivityRange(e);
  if (range == 1.0) return DcMethod::kUniformFilters;
  return range > kFilterRange ? DcMethod::kQuadrature : DcMethod::kDoubleFilter;
}

bool Usable(double x) { return x > 0.0 && std::isfinite(x); }

// True when the geometry of a point gives a response: spacing or separation
// factor a, half MN b and dipole length d positive and finite where the array
// uses them, and MN less than twice AB/2.
bool GeometryUsable(DcArray array, double a, double b, double d) {
  if (array == DcArray::kNone || !Usable(a)) return false;
  const bool dipole = array == DcArray::kDipoleDipole || array == DcArray::kPoleDipole;
  if (dipole && !Usable(d)) return false;
  return array != DcArray::kSchlumberger || (Usable(b) && b < a);
}

// The apparent resistivity at a point of usable geometry.
double ArrayResponse(DcArray array, double a, double b, double d, DcIntegration how) {
  switch (array) {
    case DcArray::kPolarDipole:
      return PolarDipoleResponse(g_earth, a, how);
    case DcArray::kWenner:
      return WennerResponse(g_earth, a, how);
    case DcArray::kPolePole:
      return PolePoleResponse(g_earth, a, how);
    case DcArray::kPerpendicular:
      return PerpendicularResponse(g_earth, a, how);
    case DcArray::kSchlumberger:
      return SchlumbergerResponse(g_earth, a, b, how);
    case DcArray::kDipoleDipole:
      return DipoleDipoleResponse(g_earth, a, d, how);
    case DcArray::kPoleDipole:
      return PoleDipoleResponse(g_earth, a, d, how);
    case DcArray::kNone:
      break;
  }
  return std::nan("");
}

constexpr float kHankelTolerance = 1e-4f;

// a x (Hankel transform of the kernel at distance a), started at 1/a.
template <typename Kernel>
float LaggedResponse(float a, Kernel kernel) {
  ResetHankelCache();
  float g = 1.0f / a;
  return a * HankelFilterLagged(
                 g, [&](float lambda) { return kernel(g_dc, lambda); }, a, kHankelTolerance);
}

// A uniform earth keeps the values the single-precision filters have always
// given it, the default sounding's among them: within 2e-4 of its resistivity
// for every array, so that a model that leaves uniformity moves by less than
// the bounds above.
float UniformEarthByFilters(DcArray array, float a, float b, float d) {
  auto transform = [](float lambda) { return ResistivityTransform(g_dc, lambda); };
  switch (array) {
    case DcArray::kPolarDipole:
      return PolarDipoleFilter23(a, transform);
    case DcArray::kWenner:
      return LaggedResponse(a, WennerKernel);
    case DcArray::kPolePole:
      return LaggedResponse(a, ResistivityTransform);
    case DcArray::kPerpendicular:
      return PerpendicularFilter21(a, transform);
    case DcArray::kSchlumberger:
      SetSchlumbergerRatios(g_dc, a, b);
      return LaggedResponse(a, SchlumbergerKernel);
    case DcArray::kDipoleDipole:
      SetDipoleDipoleFactors(g_dc, a);
      return LinearFilter34(d, [](float lambda) { return DipoleDipoleKernel(g_dc, lambda); });
    case DcArray::kPoleDipole:
      SetPoleDipoleFactors(g_dc, a);
      return LinearFilter34(d, [](float lambda) { return PoleDipoleKernel(g_dc, lambda); });
    case DcArray::kNone:
      break;
  }
  return kEmptyValue;
}

}  // namespace

DcMethod DcMethodFor(const SoundingRecord& r) {
  const LayerModel& m = r.M;
  if (m.LayerCount < 2 || !ForwardArraysFit(r, 1)) return DcMethod::kUniformFilters;
  DcKernelModel c;
  c.LayerCount = m.LayerCount;
  c.ValuesPerLayer = m.ValuesPerLayer;
  c.PAR = const_cast<float*>(m.PAR.data());  // read only: nothing is replaced in a valid model
  c.DepthsGiven = static_cast<bool>(m.DepthsGiven);
  if (!TransformReplacesNothing(c)) return DcMethod::kUniformFilters;
  LayeredEarth e;
  BuildLayeredEarth(c, e);
  return MethodFor(e);
}

void ForwardDc(SoundingRecord& r) { ForwardDcWith(r, DcMethod::kUniformFilters); }

void ForwardDcWith(SoundingRecord& r, DcMethod least) {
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
  g_dc.NothingToReplace = TransformReplacesNothing(g_dc);  // a valid model replaces nothing
  BuildLayeredEarth(g_dc, g_earth);
  const DcMethod method = std::max(least, MethodFor(g_earth));
  const bool uniform = method == DcMethod::kUniformFilters;
  const DcIntegration how =
      method == DcMethod::kQuadrature ? DcIntegration::kQuadrature : DcIntegration::kFilter;

  for (int i = 1; i <= np; ++i) {
    const double a = time(i, 1);
    // Half the MN spacing: from the data, else 0.05 AB/2.
    const float b =
        array == DcArray::kSchlumberger ? (g_dc.UseDataMN ? time(i, 2) * 0.5f : 0.05f * time(i, 1)) : 0.0f;
    double v = kEmptyValue;
    if (GeometryUsable(array, a, b, h.DipoleLength))
      v = uniform ? UniformEarthByFilters(array, time(i, 1), b, h.DipoleLength)
                  : ArrayResponse(array, a, b, h.DipoleLength, how);
    // No response at this geometry, a data type without a DC array, or a
    // value the method could not carry (not a number, or not above 0, which
    // no apparent resistivity of a layered earth is): no synthetic value (the
    // misfit leaves an unmasked one unrated).
    r.SVOLT(i, 1) = std::isfinite(v) && v > 0.0 ? static_cast<float>(v) : kEmptyValue;
  }

  if (h.ShiftTarget == 2 && h.ShiftReference != 3) ApplySegmentShifts(r, false, h.ShiftReference == 2);
  FormDcLogMisfit(r);
}
