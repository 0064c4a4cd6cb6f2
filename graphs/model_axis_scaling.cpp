// Axes of the model graph's panels from a layered model (AutoscaleModelGraph).

#include "graphs/model_axis_scaling.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/abs_range.h"
#include "core/settings_records.h"
#include "graphs/axis_range.h"
#include "graphs/mt_transform_curves.h"
#include "graphs/record_extents.h"

namespace {

// Ranges kept from one call to the next: a first call sets them, a widening
// call (the smooth model after the layered one) extends them.
constexpr float kValueEdgeMargin = 0.99f;

std::array<float, 2> ValueMin{1e30f, 1e30f};
std::array<float, 2> ValueMax{-1e30f, -1e30f};
float DepthMin = 0.0f;
float DepthMax = 0.0f;

// First and deepest layer boundary of the model (2 or more layers).
void ModelDepths(const SoundingRecord& r, const ModelShape& m, float& first, float& deepest) {
  first = r.M.PAR(m.boundaryStart);
  if (static_cast<bool>(r.M.DepthsGiven)) {
    deepest = r.M.PAR(m.parameters);
  } else {
    deepest = 0.0f;
    for (int i = 0; i < m.layers - 1; ++i) deepest += r.M.PAR(m.boundaryStart + i);
  }
}

void WidenByTransform(const SoundingRecord& r, MtTransform kind, int k) {
  std::vector<float> out;
  int n = 0;
  // A curve whose work arrays cannot be had adds nothing.
  if (MtTransformCurve(r, kind, out, n) != 0 || n <= 2) return;
  AbsRange(out.data(), n, ValueMin[static_cast<std::size_t>(k)], ValueMax[static_cast<std::size_t>(k)]);
}

}  // namespace

void AutoscaleModelGraph(ModelGraphFrames& modelFrames, SoundingRecord& r, bool showEquivalence,
                         bool firstCall) {
  const ModelShape m = ShapeOf(r);
  if (!m.usable) return;
  const int panels = ModelPanelCount(r);
  const bool equivalents = showEquivalence && EquivalentsUsable(r);
  for (int k = 0; k < panels; ++k) {
    GraphFrame& f = modelFrames[static_cast<std::size_t>(k)];
    float& vmin = ValueMin[static_cast<std::size_t>(k)];
    float& vmax = ValueMax[static_cast<std::size_t>(k)];

    if (firstCall) {
      vmin = 1e30f;
      vmax = -1e30f;
      if (IsMtType(r.D.H.DataType)) {
        if (static_cast<bool>(ViewFlags.LBOSTICK)) WidenByTransform(r, MtTransform::kBostick, k);
        if (static_cast<bool>(ViewFlags.LNIBLETT)) WidenByTransform(r, MtTransform::kNiblett, k);
      }
    }

    if (m.layers >= 2) {
      float first = 0.0f, deepest = 0.0f;
      ModelDepths(r, m, first, deepest);
      DepthMin = firstCall ? first : std::min(DepthMin, first);
      DepthMax = firstCall ? deepest : std::max(DepthMax, deepest);
    } else if (firstCall) {
      // A half-space spans the data's abscissae; without points 1 to 100.
      const int points = std::min(PointsOf(r), r.D.TIME.extent1());
      if (points >= 1 && r.D.TIME.extent2() >= 1) {
        DepthMin = r.D.TIME(1, 1);
        DepthMax = r.D.TIME(points, 1);
      } else {
        DepthMin = 1.0f;
        DepthMax = 100.0f;
      }
    }

    AbsRange(&r.M.PAR(k * m.layers + 1), m.layers, vmin, vmax);
    if (equivalents) {
      std::vector<float> row(static_cast<std::size_t>(m.layers));
      for (int j = 1; j <= 2 * m.parameters; ++j) {
        for (int i = 0; i < m.layers; ++i)
          row[static_cast<std::size_t>(i)] = r.EQUIVA(j, k * m.layers + 1 + i);
        AbsRange(row.data(), m.layers, vmin, vmax);
        if (m.layers >= 2) DepthMin = std::min(DepthMin, r.EQUIVA(j, m.boundaryStart));
      }
    }

    if (k == 0) {
      // A layer value on a whole decade would lie on the frame's edge, its line
      // hidden by the frame: the range is widened a little so it lies inside.
      int first = 0, last = 0;
      LogDecades(kValueEdgeMargin * vmin, vmax / kValueEdgeMargin, first, last);
      f.FirstDecadeX = first;
      f.IntervalsX = last - first > 0 ? last - first : 1;
      f.StepX = 0.0f;
      f.LogX = true;
    } else {
      NiceLinearAxis(vmin, vmax, f.StartX, f.StepX, f.IntervalsX, f.FirstDecadeX);
      f.LogX = false;
    }

    if (equivalents) DepthMax = std::max(DepthMax, r.EquivalenceMaxDepth);
    DepthMin = 0.9f * DepthMin;
    DepthMax = 1.1f * DepthMax;
    int first = 0, last = 0;
    LogDecades(DepthMin, DepthMax, first, last);
    f.FirstDecadeY = first;
    f.IntervalsY = last - first > 0 ? last - first : 1;
    f.LogY = true;
    f.StepY = 0.0f;
  }
}
