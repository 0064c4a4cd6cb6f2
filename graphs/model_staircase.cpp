// Staircases of layered models and the model graph's curves.

#include "graphs/model_staircase.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/settings_records.h"
#include "graphs/axis_range.h"
#include "graphs/axis_title_table.h"
#include "graphs/clip_segment.h"
#include "graphs/clipped_curve.h"
#include "graphs/graph_frame.h"
#include "graphs/mt_transform_curves.h"
#include "graphs/pen_plot.h"
#include "graphs/record_extents.h"
#include "kit/kit_draw.h"

namespace {

// Dash length and gaps passed to PlotClippedCurve: models use the near-zero gap so they look
// solid, equivalent models the wider gap so they show broken.
constexpr float kDash = 0.03f;
constexpr float kSolidGap = 0.0001f;  // practically solid
constexpr float kBrokenGap = 0.07f;   // equivalent models

// Drawing context of one panel: the frame drawn into, the depth limits that DepthLimits fills in,
// and whether depth runs along the abscissa.
struct Panel {
  GraphFrame& frame;
  int k;  // panel index, 0-based
  float zmin, zmax;
  bool onData;
};

// Depth limits of the panel: the decades of the data graph's abscissa with the
// model on the data graph, of the log depth axis, or 0 .. StartY on a linear
// depth axis (which the layout runs upwards from its deepest depth).
void DepthLimits(Panel& p) {
  const GraphFrame& f = p.frame;
  if (p.onData) {
    p.zmin = PowerOfTen(f.FirstDecadeX);
    p.zmax = PowerOfTen(f.FirstDecadeX + f.IntervalsX);
  } else if (static_cast<bool>(f.LogY)) {
    p.zmin = PowerOfTen(f.FirstDecadeY);
    p.zmax = PowerOfTen(f.FirstDecadeY + f.IntervalsY);
  } else {
    p.zmin = 0.0f;
    p.zmax = f.StartY;
  }
}

// A staircase drawn as values against depths, or depths against values on the data graph.
void DrawStaircase(Panel& p, std::vector<float>& x, std::vector<float>& y, int count, int colour, float gap) {
  // An empty staircase draws nothing, and y[count - 1] would be out of range.
  if (count <= 0) return;
  // The last point goes to zmax even where the builder lifted it to zmin.
  y[static_cast<std::size_t>(count - 1)] = p.zmax;
  SetPenColour(colour);
  // On the data graph depth is the abscissa, so the arrays are passed swapped.
  if (p.onData) {
    PlotClippedCurve(y.data(), x.data(), count, kDash, gap, p.frame);
  } else {
    PlotClippedCurve(x.data(), y.data(), count, kDash, gap, p.frame);
  }
}

// Panel k's model, and its equivalent models when asked, of one record.
void DrawModel(Panel& p, const SoundingRecord& r, bool equivalents, int modelColour) {
  const ModelShape m = ShapeOf(r);
  // A panel beyond the kinds of value the model carries has nothing to draw.
  if (!m.usable || p.k >= m.kinds) return;
  const int n = m.layers;
  const bool depthsGiven = static_cast<bool>(r.M.DepthsGiven);
  std::vector<float> x, y, values, bounds;
  // If allocation fails, the model is not drawn. bounds keeps at least one entry so a one-layer
  // model still passes a valid pointer.
  try {
    x.resize(2 * static_cast<std::size_t>(n));
    y.resize(2 * static_cast<std::size_t>(n));
    values.resize(static_cast<std::size_t>(n));
    bounds.resize(static_cast<std::size_t>(std::max(n - 1, 1)));
  } catch (const std::bad_alloc&) {
    return;
  }
  // 1-based PAR index of panel k's first layer value. For example, with n = 3 and k = 1, the
  // values are PAR(4..6).
  const int valueStart = p.k * n + 1;
  int count = 0;
  if (equivalents && EquivalentsUsable(r)) {
    for (int j = 1; j <= 2 * m.parameters; ++j) {
      // Rows come in pairs per parameter: (j + 1) / 2 maps rows 1 and 2 to parameter 1, rows 3 and
      // 4 to parameter 2, and so on. The rows of a fixed parameter are skipped.
      if (ParameterFixed(r, (j + 1) / 2)) continue;
      for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = r.EQUIVA(j, valueStart + i);
      for (int i = 0; i < n - 1; ++i) bounds[static_cast<std::size_t>(i)] = r.EQUIVA(j, m.boundaryStart + i);
      BuildModelStaircase(p.zmin, p.zmax, x.data(), y.data(), count, values.data(), bounds.data(), n,
                          depthsGiven);
      // Equivalent models are drawn first, so the model itself lies over them.
      DrawStaircase(p, x, y, count, GraphColour(5), kBrokenGap);
    }
  }
  // With one layer the builder reads no boundary, so bounds only has to supply a pointer.
  const float* b = n >= 2 ? &r.M.PAR(m.boundaryStart) : bounds.data();
  BuildModelStaircase(p.zmin, p.zmax, x.data(), y.data(), count, &r.M.PAR(valueStart), b, n, depthsGiven);
  DrawStaircase(p, x, y, count, modelColour, kSolidGap);
}

void DrawTransform(Panel& p, const SoundingRecord& layered, MtTransform kind, int colour) {
  std::vector<float> out;
  int n = 0;
  // A curve whose work arrays cannot be had is left out.
  if (MtTransformCurve(layered, kind, out, n) != 0 || n <= 2) return;
  std::vector<float> x(2 * static_cast<std::size_t>(n)), y(2 * static_cast<std::size_t>(n));
  int count = 0;
  // out holds n values followed by their depths, so the boundaries start at out + n and are
  // depths, not thicknesses.
  BuildModelStaircase(p.zmin, p.zmax, x.data(), y.data(), count, out.data(), out.data() + n, n, true);
  DrawStaircase(p, x, y, count, colour, kSolidGap);
}

}  // namespace

void BuildModelStaircase(float zmin, float zmax, float* x, float* y, int& count, const float* v,
                         const float* b, int n, bool depthsGiven) {
  if (n <= 0) {
    count = 0;
    return;
  }
  // z keeps the running bottom depth clamped to zmax. zmin only lifts the stored points, so summed
  // thicknesses stay exact. For example, with v = {10, 100}, b = {5}, thicknesses, zmin 1 and zmax
  // 1000, the points are (10,1), (10,5), (100,5), (100,1000).
  float z = 0.0f;
  for (int i = 1; i <= n - 1; ++i) {
    x[2 * i - 2] = x[2 * i - 1] = v[i - 1];
    y[2 * i - 2] = zmin > z ? zmin : z;
    z = depthsGiven ? b[i - 1] : z + b[i - 1];
    z = zmax < z ? zmax : z;
    y[2 * i - 1] = zmin > z ? zmin : z;
  }
  x[2 * n - 2] = x[2 * n - 1] = v[n - 1];
  y[2 * n - 2] = zmin > z ? zmin : z;
  // The last layer runs to zmax, or to zmin if the limits are reversed.
  y[2 * n - 1] = zmin > zmax ? zmin : zmax;
  count = 2 * n;
}

void BuildModelStaircaseMidDepth(float zmax, float* x, float* y, int& count, const float* v, const float* b,
                                 int n, bool depthsGiven) {
  if (n <= 0) {
    count = 0;
    return;
  }
  // A half-space is one vertical line from depth 0 to zmax.
  if (n == 1) {
    x[0] = x[1] = v[0];
    y[0] = 0.0f;
    y[1] = zmax;
    count = 2;
    return;
  }
  x[0] = x[1] = v[0];
  y[0] = 0.0f;
  y[1] = 0.5f * b[0];  // the first boundary is layer 1's thickness and bottom depth alike
  float top = b[0];
  int c = 2;
  // Layers 2 to n-1 give one point each, so count ends at n + 1. Depths here are not limited to
  // zmin and zmax.
  for (int i = 2; i <= n - 1; ++i) {
    const float bottom = depthsGiven ? b[i - 1] : top + b[i - 1];
    x[c] = v[i - 1];
    // With depths given, top 10 and bottom 40 give sqrt(400) = 20. With thicknesses, top 10 and
    // thickness 30 give 25.
    y[c] = depthsGiven ? std::sqrt(top * bottom) : top + 0.5f * b[i - 1];
    ++c;
    top = bottom;
  }
  x[c] = v[n - 1];
  y[c] = zmax;
  count = c + 1;
}

void DrawModelCurves(SoundingRecord& layered, SoundingRecord& smooth, std::array<GraphFrame, 2>& frames,
                     bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                     bool drawSmoothEquivalents) {
  if (layered.M.LayerCount <= 0 && smooth.M.LayerCount <= 0) return;
  const AxisTitleTableRecord& t = AxisTitleTable;
  KitLineSettings(t.LineWidth, 5 * t.LineWidth);
  SetPenColour(GraphColour(9));
  const int panels = ModelPanelCount(layered);
  // With no panels, the pen is only moved to the current origin.
  if (panels <= 0) {
    PenPlot(0.0f, 0.0f, 3);
    return;
  }
  const bool onData = static_cast<bool>(ViewFlags.LMODONDAT);
  for (int k = 0; k < panels; ++k) {
    GraphFrame& f = frames[static_cast<std::size_t>(k)];
    Panel p{f, k, 0.0f, 0.0f, onData};
    const float xlen = static_cast<float>(f.IntervalsX) * f.LengthX;
    const float ylen = static_cast<float>(f.IntervalsY) * f.LengthY;
    PenPlot(f.OriginX, f.OriginY, -3, f);
    // On a log depth axis the panel's y length is negative (depth runs downward), so the clip
    // window's bottom is ylen.
    if (!onData && static_cast<bool>(f.LogY)) {
      SetClipWindow(0.0f, xlen, ylen, 0.0f);
    } else {
      SetClipWindow(0.0f, xlen, 0.0f, ylen);
    }
    DepthLimits(p);

    // Later curves draw over earlier ones: layered, then smooth, then the MT transforms.
    if (drawLayered && layered.M.ParameterCount > 0)
      DrawModel(p, layered, drawLayeredEquivalents, GraphColour(6));
    DepthLimits(p);
    // The smooth model is drawn only when its synthetics are valid, whatever the view flag says.
    if (static_cast<bool>(smooth.SyntheticsValid) && drawSmooth && smooth.M.LayerCount > 0) {
      DrawModel(p, smooth, drawSmoothEquivalents, GraphColour(2));
    }
    if (IsMtType(layered.D.H.DataType)) {
      if (static_cast<bool>(ViewFlags.LBOSTICK))
        DrawTransform(p, layered, MtTransform::kBostick, GraphColour(10));
      if (static_cast<bool>(ViewFlags.LNIBLETT))
        DrawTransform(p, layered, MtTransform::kNiblett, GraphColour(3));
    }
  }
  // The pen ends at the last panel's origin.
  PenPlot(0.0f, 0.0f, 3);
}
