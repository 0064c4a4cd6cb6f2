// Axes of the model graph's panels from a layered model (AutoscaleModelGraph).

#include "graphs/model_axis_scaling.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/abs_range.h"
#include "core/core_state.h"
#include "graphs/axis_range.h"
#include "graphs/mt_transform_curves.h"
#include "graphs/record_extents.h"

namespace {

// Ranges kept from one call to the next: a first call sets them, a widening
// call (the smooth model after the layered one) extends them.
constexpr float kValueEdgeMargin = 0.99f;
constexpr float kNoRange = 1e30f;  // running extremes start at +-1e30

std::array<float, 2> ValueMin{1e30f, 1e30f};
std::array<float, 2> ValueMax{-1e30f, -1e30f};
float DepthMin = 0.0f;
float DepthMax = 0.0f;

// Shallowest and deepest layer boundary of the model (2 or more layers) that a
// log depth axis can place: boundaries at depth 0 or above, or at the empty
// 1e20, widen nothing. Both stay as they were when there is none.
void ModelDepths(const SoundingRecord& r, const ModelShape& m, float& shallowest, float& deepest) {
  float depth = 0.0f;
  for (int i = 0; i < m.layers - 1; ++i) {
    const float p = r.M.PAR(m.boundaryStart + i);
    depth = static_cast<bool>(r.M.DepthsGiven) ? p : depth + p;
    PositiveRange(&depth, 1, shallowest, deepest);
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

    // The depth axis is logarithmic: only depths it can place widen it; a model
    // without one spans 1 to 100.
    if (m.layers >= 2) {
      float first = kNoRange, deepest = -kNoRange;
      ModelDepths(r, m, first, deepest);
      if (first <= deepest) {
        DepthMin = firstCall ? first : std::min(DepthMin, first);
        DepthMax = firstCall ? deepest : std::max(DepthMax, deepest);
      } else if (firstCall) {
        DepthMin = 1.0f;
        DepthMax = 100.0f;
      }
    } else if (firstCall) {
      // A half-space spans the data's abscissae, from the first point's to the
      // last one's (passing over those a log axis cannot place); without them 1 to 100.
      const int points = r.D.TIME.extent2() >= 1 ? std::min(PointsOf(r), r.D.TIME.extent1()) : 0;
      int i = 1, j = points;
      while (i <= points && !OnLogAxis(r.D.TIME(i, 1))) ++i;
      while (j >= i && !OnLogAxis(r.D.TIME(j, 1))) --j;
      DepthMin = i <= j ? r.D.TIME(i, 1) : 1.0f;
      DepthMax = i <= j ? r.D.TIME(j, 1) : 100.0f;
    }

    // Layer values by magnitude on the linear IP axis, positive ones on the log axis.
    auto widenValues = [&](const float* v) {
      if (k == 0) {
        PositiveRange(v, m.layers, vmin, vmax);
      } else {
        AbsRange(v, m.layers, vmin, vmax);
      }
    };
    widenValues(&r.M.PAR(k * m.layers + 1));
    if (equivalents) {
      std::vector<float> row(static_cast<std::size_t>(m.layers));
      for (int j = 1; j <= 2 * m.parameters; ++j) {
        for (int i = 0; i < m.layers; ++i)
          row[static_cast<std::size_t>(i)] = r.EQUIVA(j, k * m.layers + 1 + i);
        widenValues(row.data());
        if (m.layers >= 2 && OnLogAxis(r.EQUIVA(j, m.boundaryStart)))
          DepthMin = std::min(DepthMin, r.EQUIVA(j, m.boundaryStart));
      }
    }

    if (k == 0) {
      if (vmin > vmax) {
        vmin = 1.0f;  // no layer value a log axis can place
        vmax = 100.0f;
      }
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

    if (equivalents && OnLogAxis(r.EquivalenceMaxDepth)) DepthMax = std::max(DepthMax, r.EquivalenceMaxDepth);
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
