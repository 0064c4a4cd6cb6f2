// Line clipping of the pen layer: the clip window and PenPlot with clipping.

#include "graphs/clip_segment.h"

#include <cmath>

#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"

namespace {

// Clips one end of the segment (a1, b1)-(a2, b2) against the edge a = e, where a
// is the coordinate across the edge and b the other one. keepAbove: keep a >= e,
// else keep a <= e. Returns false when nothing is visible. Comparisons are
// written so that a NaN coordinate leaves nothing visible.
bool ClipToEdge(float& a1, float& b1, float& a2, float& b2, float e, bool keepAbove) {
  const float A1 = a1, B1 = b1, A2 = a2, B2 = b2;
  auto crossing = [&] { return B1 + (B2 - B1) * (e - A1) / (A2 - A1); };
  if (keepAbove) {
    if (A1 < e && A2 < e) return false;
    if (A1 < e && e <= A2) {
      b1 = crossing();
      a1 = e;
    } else if (A2 < e && e <= A1) {
      b2 = crossing();
      a2 = e;
    } else if (!(A1 >= e && A2 >= e)) {
      return false;  // NaN
    }
    return true;
  }
  if (A1 < e && A2 < e) return true;
  if (A1 < e && e <= A2) {
    b2 = crossing();
    a2 = e;
  } else if (A2 < e && e <= A1) {
    b1 = crossing();
    a1 = e;
  } else {
    return false;  // both on or beyond the edge (or NaN): a segment on the maximum edge is not drawn
  }
  return true;
}

bool Inside(float x, float y) {
  const auto& w = PenState.ClipWindow;
  return w[0] <= x && x <= w[1] && w[2] <= y && y <= w[3];
}

}  // namespace

void SetClipWindow(float xmin, float xmax, float ymin, float ymax) {
  PenState.ClipWindow = {xmin, xmax, ymin, ymax};
  PenState.ClipOn = true;
  PenState.ClipDisabled = false;
}

void ClearClipWindow() {
  PenState.ClipOn = false;
  PenState.ClipDisabled = true;
}

bool ClipLine(float& x1, float& y1, float& x2, float& y2, const float box[4]) {
  float a1 = x1, b1 = y1, a2 = x2, b2 = y2;
  if (!ClipToEdge(a1, b1, a2, b2, box[0], true)) return false;
  if (!ClipToEdge(a1, b1, a2, b2, box[1], false)) return false;
  if (!ClipToEdge(b1, a1, b2, a2, box[2], true)) return false;
  if (!ClipToEdge(b1, a1, b2, a2, box[3], false)) return false;
  // A crossing computed from an infinite end is NaN: nothing of it is drawn.
  if (std::isnan(a1) || std::isnan(b1) || std::isnan(a2) || std::isnan(b2)) return false;
  x1 = a1;
  y1 = b1;
  x2 = a2;
  y2 = b2;
  return true;
}

void ClipSegment(float x, float y, int ipen, GraphFrame& frame) {
  if (!static_cast<bool>(PenState.ClipOn) || (ipen != 2 && ipen != 3)) {
    if (ipen == 1) PenState.ClipOn = false;
    if (ipen == 2 || ipen == 3) {
      PenState.ClipLastX = x;
      PenState.ClipLastY = y;
      PenState.ClipLastInside = true;
    }
    PenPlot(x, y, ipen, frame);
    return;
  }
  const bool inside = Inside(x, y);
  if (ipen == 3) {
    if (inside) PenPlot(x, y, 3);
  } else if (static_cast<bool>(PenState.ClipLastInside) && inside) {
    PenPlot(x, y, 2);
  } else {
    float x1 = PenState.ClipLastX, y1 = PenState.ClipLastY, x2 = x, y2 = y;
    if (ClipLine(x1, y1, x2, y2, PenState.ClipWindow.data())) {
      if (!static_cast<bool>(PenState.ClipLastInside)) PenPlot(x1, y1, 3);
      PenPlot(x2, y2, 2);
    }
  }
  // The pen stays at the clipped end; the clipper remembers the unclipped point.
  PenState.ClipLastX = x;
  PenState.ClipLastY = y;
  PenState.ClipLastInside = inside;
}
