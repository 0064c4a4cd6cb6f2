// ForwardDc: apparent resistivity of the layered model for the seven DC
// electrode arrays, by digital filters over the resistivity transform.

#include "forward/dc_forward.h"

#include <cmath>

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

constexpr float kHankelTolerance = 1e-4f;

// The kernel context lives for the whole run, like the filter's store.
DcKernelModel g_dc;

// a x (Hankel transform of the kernel at distance a), started at 1/a.
template <typename Kernel>
float LaggedResponse(float a, Kernel kernel) {
  ResetHankelCache();
  float g = 1.0f / a;
  return a * HankelFilterLagged(
                 g, [&](float lambda) { return kernel(g_dc, lambda); }, a, kHankelTolerance);
}

}  // namespace

void ForwardDc(SoundingRecord& r) {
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

  auto transform = [](float lambda) { return ResistivityTransform(g_dc, lambda); };
  for (int i = 1; i <= np; ++i) {
    const float a = time(i, 1);
    g_dc.Spacing = a;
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
