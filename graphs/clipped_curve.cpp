// Dashed and solid curves (the model staircases): a dash pattern that runs on
// along the whole polyline, each dash piece drawn when its end lies in the clip box.

#include "graphs/clipped_curve.h"

#include <cmath>

#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"

namespace {

struct DashState {
  bool penDown = true;
  float dashLeft = 0.0f;  // the first point yields a zero-length dash and a zero gap
  float gapLeft = 0.0f;
};

struct Box {
  float xmin, xmax, ymin, ymax;
  bool Contains(float x, float y) const { return xmin <= x && x <= xmax && ymin <= y && y <= ymax; }
  // Both ends beyond one edge: nothing of the segment can be inside.
  bool Rejects(float x1, float y1, float x2, float y2) const {
    return (x1 < xmin && x2 < xmin) || (x1 > xmax && x2 > xmax) || (y1 < ymin && y2 < ymin) ||
           (y1 > ymax && y2 > ymax);
  }
};

Box CurveClipBox(const GraphFrame& f) {
  if (static_cast<bool>(PenState.ClipDisabled)) return {-1e10f, 1e10f, -1e10f, 1e10f};
  if (static_cast<bool>(PenState.ClipOn)) {
    const auto& w = PenState.ClipWindow;
    return {w[0], w[1], w[2], w[3]};
  }
  return {f.ClipXMin, f.ClipXMax, f.ClipYMin, f.ClipYMax};
}

// Runs the pattern over length len without drawing (every pen call there would be
// a move: the segment lies outside the box). Returns true when it ends mid-dash.
bool SkipPattern(DashState& st, float len, float dash, float gap) {
  // To the end of the current dash or gap (or of len, if that comes first).
  auto step = [&]() {
    float& left = st.penDown ? st.dashLeft : st.gapLeft;
    if (len < left) {
      left -= len;
      len = 0.0f;
      return;
    }
    len -= left;
    left = st.penDown ? dash : gap;
    st.penDown = !st.penDown;
  };
  step();
  if (len > 0.0f) step();
  // Now at the start of a whole dash (or gap): skip whole periods at once.
  if (len > 0.0f) len = std::fmod(len, dash + gap);
  while (len > 0.0f) step();
  return st.penDown;
}

// pageUnits: x and y are relative page positions already, else data values.
void DashedCurve(const float* x, const float* y, int n, float dash, float gap, GraphFrame& f,
                 bool pageUnits) {
  if (n < 1) return;
  // Negative or NaN lengths count as 0; with neither a dash nor a gap the curve is one endless dash.
  if (!(dash > 0.0f)) dash = 0.0f;
  if (!(gap > 0.0f)) gap = 0.0f;
  if (dash == 0.0f && gap == 0.0f) dash = 1e30f;
  const Box box = CurveClipBox(f);
  auto page = [&](int i, float& px, float& py) {
    px = pageUnits ? x[i] : DataToPageX(x[i], f);
    py = pageUnits ? y[i] : DataToPageY(y[i], f);
  };
  auto plot = [&](float px, float py) { PenPlot(px, py, box.Contains(px, py) ? 2 : 3); };

  DashState st;
  float cx, cy;
  page(0, cx, cy);
  for (int i = 1; i < n; ++i) {
    float pxe, pye;
    page(i, pxe, pye);
    const float dx = pxe - cx;
    const float dy = pye - cy;
    if (std::isnan(dx * dx) || std::isnan(dy * dy)) return;
    float len = std::sqrt(dx * dx + 1e-30f + dy * dy);
    // An infinite length (a frame that was never scaled) ends the curve like a NaN.
    if (!std::isfinite(len)) return;
    const float ux = dx / len;
    const float uy = dy / len;
    if (len > 1000.0f * (dash + gap) && box.Rejects(cx, cy, pxe, pye)) {
      // A long run far off the box: advance the pattern without stepping it dash by
      // dash (the steps would cost time, and be lost in the rounding when very long).
      if (SkipPattern(st, len, dash, gap)) PenPlot(pxe, pye, 3);
      cx = pxe;
      cy = pye;
      continue;
    }
    while (len > 0.0f) {
      const float before = len;
      float consumed = 0.0f;
      if (st.penDown) {
        if (len >= st.dashLeft) {
          consumed = st.dashLeft;
          PenPlot(cx, cy, 3);
          cx = cx + ux * st.dashLeft;
          cy = cy + uy * st.dashLeft;
          plot(cx, cy);
          len = len - st.dashLeft;
          st.penDown = false;
          st.dashLeft = dash;
        } else {
          cx = cx + ux * len;
          cy = cy + uy * len;
          plot(cx, cy);
          st.dashLeft = st.dashLeft - len;
          len = 0.0f;
        }
      } else {
        if (len >= st.gapLeft) {
          consumed = st.gapLeft;
          cx = cx + ux * st.gapLeft;
          cy = cy + uy * st.gapLeft;
          PenPlot(cx, cy, 3);
          len = len - st.gapLeft;
          st.penDown = true;
          st.gapLeft = gap;
        } else {
          cx = cx + ux * len;
          cy = cy + uy * len;
          st.gapLeft = st.gapLeft - len;
          len = 0.0f;
        }
      }
      // A piece too short to change len (lost in the rounding of a very long
      // segment) would never end the loop: the rest of the segment is skipped.
      if (consumed > 0.0f && len == before) break;
    }
    cx = pxe;
    cy = pye;
  }
}

}  // namespace

void PlotClippedCurve(const float* x, const float* y, int n, float dash, float gap, GraphFrame& frame) {
  DashedCurve(x, y, n, dash, gap, frame, false);
}

void PlotPageCurve(const float* x, const float* y, int n, float dash, float gap, GraphFrame& frame) {
  DashedCurve(x, y, n, dash, gap, frame, true);
}

void PlotCurvePieces(const float* x, const float* y, int n, float dash, float gap, GraphFrame& frame) {
  int first = 0;  // 0-based start of the current run
  for (int i = 1; i < n; ++i) {
    const bool repeats = x[i] == x[i - 1];
    const bool turns = i >= first + 2 && (x[i - 1] - x[i - 2]) * (x[i] - x[i - 1]) < 0.0f;
    if (repeats || turns) {
      PlotClippedCurve(x + first, y + first, i - first, dash, gap, frame);
      first = i;
    }
  }
  if (n > 0) PlotClippedCurve(x + first, y + first, n - first, dash, gap, frame);
}
