// Picking and dragging the layered model's handles.

#include "interaction/model_handle_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/core_state.h"
#include "graphs/clip_segment.h"
#include "graphs/clipped_curve.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/model_staircase.h"
#include "graphs/pen_plot.h"

namespace {

constexpr float kPickRadius = 0.1f;   // inches
constexpr float kOutOfRange = 99.0f;  // distance of a handle whose range test fails

float Par(const LayerModel& m, int h) { return (h >= 1 && h <= m.PAR.extent1()) ? m.PAR(h) : kEmptyValue; }

// Handles that PAR can hold: ParameterCount limited to the array.
int UsableParameters(const LayerModel& m) { return std::min(m.ParameterCount, m.PAR.extent1()); }

bool Between(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// v held between a and b, whichever is the larger.
float Clamp(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

bool InsideFrame(float dx, float dy, const GraphFrame& f) {
  const float xe = static_cast<float>(f.IntervalsX) * f.LengthX;
  const float ye = static_cast<float>(f.IntervalsY) * f.LengthY;
  return dx >= std::min(0.0f, xe) && dx <= std::max(0.0f, xe) && dy >= std::min(0.0f, ye) &&
         dy <= std::max(0.0f, ye);
}

}  // namespace

void PickModelHandle(int x, int y, const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames,
                     const SoundingRecord& s, int& handle, int& panel) {
  const bool onData = static_cast<bool>(ViewFlags.LMODONDAT);
  const std::array<GraphFrame, 2>& frames = onData ? dataFrames : modelFrames;
  const LayerModel& m = s.M;
  const float pageX = MouseToPageX(x), pageY = MouseToPageY(y);
  handle = 0;
  float dx = pageX - frames[0].OriginX, dy = pageY - frames[0].OriginY;
  panel = 1;
  if (!InsideFrame(dx, dy, frames[0])) {
    if (m.ValuesPerLayer < 2) return;
    panel = 2;
    dx = pageX - frames[1].OriginX;
    dy = pageY - frames[1].OriginY;
    if (!InsideFrame(dx, dy, frames[1])) return;
  }
  const int params = UsableParameters(m);
  if (params <= 0) return;
  const GraphFrame& f = frames[static_cast<std::size_t>(panel - 1)];
  const int n = m.LayerCount, nk = m.LayerCount * m.ValuesPerLayer;
  // Depth of every boundary b = 1..n-1 (index b - 1).
  std::vector<float> depth(static_cast<std::size_t>(std::max(n - 1, 0)), 0.0f);
  float running = 0.0f;
  for (int b = 1; b < n; ++b) {
    const float p = Par(m, nk + b);
    running = static_cast<bool>(m.DepthsGiven) ? p : running + p;
    depth[static_cast<std::size_t>(b - 1)] = running;
  }
  auto boundaryDepth = [&](int b) { return depth[static_cast<std::size_t>(b - 1)]; };
  // Page position of a value along the value axis and of a depth along the depth axis.
  auto valuePage = [&](float v) { return onData ? DataToPageY(v, f) : DataToPageX(v, f); };
  auto depthPage = [&](float z) { return onData ? DataToPageX(z, f) : DataToPageY(z, f); };
  // Page direction of growing depth (+1: deeper lies at larger page values), from
  // the transform itself: neither the sign of the length per division nor that of
  // the step decides it alone.
  const float deeper = depthPage(2.0f) >= depthPage(1.0f) ? 1.0f : -1.0f;
  const float along = onData ? dy : dx;   // mouse along the value axis
  const float across = onData ? dx : dy;  // mouse along the depth axis
  float best = kPickRadius;
  for (int h = 1; h <= params; ++h) {
    float distance = kOutOfRange;
    if (h <= nk) {
      const bool ip = h > n;
      if (ip != (panel == 2)) continue;
      const int k = ip ? h - n : h;
      distance = std::fabs(along - valuePage(Par(m, h)));
      // The layer's depth span on the page: between its top and its bottom. Depth 0 on a
      // logarithmic axis has no page position, so layer 1 then has no upper end, and
      // the last layer has no lower end.
      float top = k == 1 ? depthPage(0.0f) : depthPage(boundaryDepth(k - 1));
      if (!std::isfinite(top)) top = -deeper * std::numeric_limits<float>::infinity();
      const float bottom =
          k < n ? depthPage(boundaryDepth(k)) : deeper * std::numeric_limits<float>::infinity();
      if (!Between(across, top, bottom)) distance = kOutOfRange;
    } else {
      if (panel == 2) break;
      const int b = h - nk;
      if (b >= n) break;
      distance = std::fabs(across - depthPage(boundaryDepth(b)));
      if (!Between(along, valuePage(Par(m, b)), valuePage(Par(m, b + 1)))) distance = kOutOfRange;
    }
    if (distance < best) {
      best = distance;
      handle = h;
    }
  }
}

bool WriteDraggedParameter(LayerModel& m, int handle, float value, float depth) {
  const int params = UsableParameters(m);
  if (handle < 1 || handle > params) return false;
  const int n = m.LayerCount, nk = m.LayerCount * m.ValuesPerLayer;
  if (handle <= nk) {
    // A resistivity (or conductivity) of 0 or less, which a linear axis can give,
    // would be replaced by the forward model at the release: it is not taken.
    if (!std::isfinite(value) || (handle <= n && !(value > 0.0f))) return false;
    m.PAR(handle) = value;
    return true;
  }
  const int b = handle - nk;
  // Every boundary lies below depth 0 (a linear depth axis reaches above it).
  if (!std::isfinite(depth) || !(depth > 0.0f)) return false;
  if (static_cast<bool>(m.DepthsGiven)) {
    if (b > 1 && !(depth > Par(m, handle - 1))) return false;
    if (b < n - 1 && !(depth < Par(m, handle + 1))) return false;
    m.PAR(handle) = depth;
    return true;
  }
  if (b == 1) {
    m.PAR(handle) = depth;
    return true;
  }
  float above = 0.0f;
  for (int i = 1; i < b; ++i) above += Par(m, nk + i);
  const float t = depth - above;
  if (!(t > 0.0f)) return false;
  m.PAR(handle) = t;
  return true;
}

void DragModelHandle(SoundingRecord& s, int handle, int x, int y, GraphFrame& dataFrame,
                     GraphFrame& modelFrame) {
  LayerModel& m = s.M;
  const int params = UsableParameters(m);
  if (handle < 1 || handle > params) return;
  SavePenMode();
  SetXorPenMode();
  const bool onData = static_cast<bool>(ViewFlags.LMODONDAT);
  GraphFrame& f = onData ? dataFrame : modelFrame;
  const float xe = static_cast<float>(f.IntervalsX) * f.LengthX;
  const float ye = static_cast<float>(f.IntervalsY) * f.LengthY;
  // The mouse held within the frame: past an end of an axis the value or depth
  // stops at that end, where the staircase stays in sight and the handle can be
  // grabbed again (beyond a log axis's left end lie values such as 1e-12).
  const float pageX = f.OriginX + Clamp(MouseToPageX(x) - f.OriginX, 0.0f, xe);
  const float pageY = f.OriginY + Clamp(MouseToPageY(y) - f.OriginY, 0.0f, ye);
  float value, depth, zmin, zmax;
  if (onData) {
    depth = PageToDataX(pageX, f);
    value = PageToDataY(pageY, f);
    zmin = std::pow(10.0f, static_cast<float>(f.FirstDecadeX));
    zmax = std::pow(10.0f, static_cast<float>(f.FirstDecadeX + f.IntervalsX));
  } else {
    value = PageToDataX(pageX, f);
    depth = PageToDataY(pageY, f);
    if (static_cast<bool>(f.LogY)) {
      zmin = std::pow(10.0f, static_cast<float>(f.FirstDecadeY));
      zmax = std::pow(10.0f, static_cast<float>(f.FirstDecadeY + f.IntervalsY));
    } else {
      zmin = 0.0f;
      zmax = f.StartY;
    }
  }
  SetClipWindow(std::min(0.0f, xe), std::max(0.0f, xe), std::min(0.0f, ye), std::max(0.0f, ye));
  WriteDraggedParameter(m, handle, value, depth);

  const int n = std::max(m.LayerCount, 0), nk = m.LayerCount * m.ValuesPerLayer;
  const bool ipGroup = m.ValuesPerLayer >= 2 && handle > n && handle <= nk;
  std::vector<float> v(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(std::max(n - 1, 0)));
  for (int k = 1; k <= n; ++k) v[static_cast<std::size_t>(k - 1)] = Par(m, ipGroup ? n + k : k);
  for (int k = 1; k < n; ++k) b[static_cast<std::size_t>(k - 1)] = Par(m, nk + k);
  std::vector<float> values(static_cast<std::size_t>(2 * n)), depths(static_cast<std::size_t>(2 * n));
  int count = 0;
  BuildModelStaircase(zmin, zmax, values.data(), depths.data(), count, v.data(), b.data(), n,
                      static_cast<bool>(m.DepthsGiven));
  SetPenColour(GraphColour(5));
  if (count > 0) {
    if (onData) {
      PlotClippedCurve(depths.data(), values.data(), count, 0.03f, 0.0001f, f);
    } else {
      PlotClippedCurve(values.data(), depths.data(), count, 0.03f, 0.0001f, f);
    }
  }
  ClearClipWindow();
  RestorePenMode();
}
