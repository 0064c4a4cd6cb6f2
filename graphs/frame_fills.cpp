// Further frame drawing of the pen layer: data moves and lines, a slope line,
// fills and classed symbols.

#include "graphs/frame_fills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numerical_library.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_symbol.h"
#include "kit/kit_draw.h"

namespace {

// The page position (relative to the frame origin) of data point (x, y); false
// when it lies outside the frame's clip box.
bool PageInClipBox(float x, float y, const GraphFrame& f, float& px, float& py) {
  // Both page positions are written even when the test fails. A NaN position fails every
  // comparison, so it counts as outside.
  px = DataToPageX(x, f);
  py = DataToPageY(y, f);
  return f.ClipXMin <= px && px <= f.ClipXMax && f.ClipYMin <= py && py <= f.ClipYMax;
}

// Half-size of the kind and class symbols: min(0.03, 0.01 sqrt(clip box area)).
float ClassSymbolSize(const GraphFrame& f) {
  // The 1e-30 keeps the square root off an exactly zero area. For example, a 4 by 2.25 inch box
  // gives 0.01 × 3 = 0.03, so any larger box is capped at 0.03.
  return std::min(
      0.03f, 0.01f * std::sqrt(std::fabs((f.ClipXMax - f.ClipXMin) * (f.ClipYMax - f.ClipYMin)) + 1e-30f));
}

// Pen colour of a class: colours[c] with c = class + 1, or class mod count + 1 beyond count.
void SelectClassColour(int cls, const int* colours, int count) {
  // A negative class keeps whatever pen colour is already set.
  if (cls < 0) return;
  int c = cls + 1;
  // Classes past the table wrap around: with count 5, class 7 gives 8 > 5, so c = 7 % 5 + 1 = 3
  // and colours[2] is used.
  if (c > count) c = cls % count + 1;
  SetPenColour(colours[c - 1]);
}

}  // namespace

void DrawToData(float x, float y, const GraphFrame& frame) {
  PenPlot(DataToPageX(x, frame), DataToPageY(y, frame), 2);
}

void MoveToData(float x, float y, const GraphFrame& frame) {
  PenPlot(DataToPageX(x, frame), DataToPageY(y, frame), 3);
}

void DrawSlopeLine(const GraphFrame& frame, float slope) {
  // h and w are half the data span of the y and x axes, with w scaled by the slope. A slope
  // steeper than 1 sets the line's ends from the x axis, a shallower one from the y axis.
  const float h = 0.5f * static_cast<float>(frame.IntervalsY) * frame.StepY;
  const float w = 0.5f * static_cast<float>(frame.IntervalsX) * frame.StepX * slope;
  if (std::fabs(slope) > 1.0f) {
    MoveToData(frame.StartX, -h / slope, frame);
    DrawToData(frame.StartX + static_cast<float>(frame.IntervalsX) * frame.StepX, h / slope, frame);
  } else {
    MoveToData(-w, frame.StartY, frame);
    DrawToData(w, frame.StartY + static_cast<float>(frame.IntervalsY) * frame.StepY, frame);
  }
}

void ClearPage() {
  // The solid pattern is set before each filled box, as FillFrameRect also does.
  KitFillPattern(4, 1, 1);
  PenFillBox(0.0f, 0.0f, 10.0f, 8.0f, 10.0f, 15);
}

void FillFrameRect(float& x1, float& y1, float& x2, float& y2, float& width, int colour,
                   const GraphFrame& frame) {
  // An axis is cut only when its clip box increases; otherwise the caller's corners stand on that
  // axis. The corners are written back, so the caller sees the cut rectangle.
  if (frame.ClipXMax > frame.ClipXMin) {
    if (x1 < frame.ClipXMin) x1 = frame.ClipXMin;
    if (x2 > frame.ClipXMax) x2 = frame.ClipXMax;
    // A rectangle cut to zero width or height draws nothing and leaves width as it was.
    if (RealsEqual(x1, x2)) return;
  }
  if (frame.ClipYMax > frame.ClipYMin) {
    if (y1 < frame.ClipYMin) y1 = frame.ClipYMin;
    if (y2 > frame.ClipYMax) y2 = frame.ClipYMax;
    if (RealsEqual(y1, y2)) return;
  }
  width = x2 - x1;
  KitFillPattern(4, 1, 1);
  PenFillBox(x1, y1, x2, y2, width, colour);
}

void FillDataPolygon(const float* x, const float* y, int n, int colour, const GraphFrame& frame) {
  if (n < 1) return;
  // Points outside the box are moved onto its inner edge rather than dropped, so the polygon keeps
  // all n vertices.
  auto inside = [](float v, float lo, float hi) {
    if (v > hi - 0.01f) v = hi - 0.01f;
    if (v < lo + 0.001f) v = lo + 0.01f;
    return v;
  };
  std::vector<float> px(static_cast<std::size_t>(n));
  std::vector<float> py(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The origin is added because the polygon fill takes page positions from the page corner, not
    // from the pen origin.
    px[i] = inside(DataToPageX(x[i], frame), frame.ClipXMin, frame.ClipXMax) + frame.OriginX;
    py[i] = inside(DataToPageY(y[i], frame), frame.ClipYMin, frame.ClipYMax) + frame.OriginY;
  }
  KitDrawMode("N");
  IGrColourN(colour);
  KitFillPattern(4, 1, 1);
  KitPolygonFill(px.data(), py.data(), n);
}

void PlotSizedSymbols(const float* x, const float* y, int n, const Logical* masked, const float* size,
                      GraphFrame& frame) {
  // The frame's own marker kind is saved here and restored after the loop, since masked points
  // switch it to a cross.
  const int kind = frame.MarkerKind;
  for (int i = 0; i < n; ++i) {
    float px, py;
    if (!PageInClipBox(x[i], y[i], frame, px, py)) continue;
    frame.MarkerKind = static_cast<bool>(masked[i]) ? kMarkerCross : kind;
    float s = 0.025f;
    // A non-positive size keeps the 0.025 default. On a log axis, size 10 with LengthY 2 and
    // ScaleY 1 gives log10(1.1) × 2 ≈ 0.083. The max call never lets a bar shrink below 0.025.
    if (size[i] > 0.0f) {
      if (static_cast<bool>(frame.LogY)) {
        s = std::log10(1.0f + 0.01f * size[i]) * frame.LengthY;
        if (frame.ScaleY > 0.0f) s = s * frame.ScaleY;
      } else {
        s = size[i] * frame.ScaleY;
      }
      s = std::max(s, 0.025f);
    }
    PlotSymbol(px, py, 0.025f, s, false, frame);
  }
  frame.MarkerKind = kind;
}

void PlotKindSymbols(const float* x, const float* y, int n, const int* kind, GraphFrame& frame) {
  const int own = frame.MarkerKind;
  const float s = ClassSymbolSize(frame);
  for (int i = 0; i < n; ++i) {
    float px, py;
    if (!PageInClipBox(x[i], y[i], frame, px, py)) continue;
    // Only bit 0 of each kind value is read; odd values draw crosses.
    frame.MarkerKind = (kind[i] & 1) != 0 ? kMarkerCross : kMarkerSquare;
    PlotSymbol(px, py, s, s, false, frame);
  }
  frame.MarkerKind = own;
}

void PlotClassSeries(const float* x, const float* y, int n, const int* classes, const int colours[5],
                     bool symbols, GraphFrame& frame) {
  const float s = ClassSymbolSize(frame);
  int pen = 3;
  for (int i = 0; i < n; ++i) {
    float px, py;
    // A point outside the box is skipped without lifting the pen, so the line joins the inside
    // points on either side of it.
    if (!PageInClipBox(x[i], y[i], frame, px, py)) continue;
    SelectClassColour(classes[i], colours, 5);
    if (symbols) {
      PlotSymbol(px, py, s, s, false, frame);
    } else {
      // The first point inside moves the pen (3); every later one draws (2). The pen colour chosen
      // for the last class stays set after the call.
      PenPlot(px, py, pen);
      pen = 2;
    }
  }
}

void PlotClassSymbols(const float* x, const float* y, int n, const int* classes, const int colours[15],
                      const int* kind, GraphFrame& frame) {
  const int own = frame.MarkerKind;
  const float s = ClassSymbolSize(frame);
  for (int i = 0; i < n; ++i) {
    float px, py;
    if (!PageInClipBox(x[i], y[i], frame, px, py)) continue;
    SelectClassColour(classes[i], colours, 15);
    frame.MarkerKind = (kind[i] & 1) != 0 ? kMarkerCross : kMarkerSquare;
    PlotSymbol(px, py, s, s, false, frame);
  }
  frame.MarkerKind = own;
}
