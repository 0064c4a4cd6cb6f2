// Data-to-page transforms of a graph frame, its scale set-up, the point-in-frame
// test and the zoom of a frame to a mouse-drawn box.

#include "graphs/graph_frame.h"

#include <cmath>
#include <cstdlib>

#include "graphs/axis_range.h"
#include "graphs/graphs_state.h"

namespace {

// The fields that make up one axis of a frame, so that the x and y rules and the
// copies between axes are written once.
using RealField = float GraphFrame::*;
using IntField = std::int32_t GraphFrame::*;
struct AxisFields {
  Logical GraphFrame::*Log;
  RealField Origin, Length, Step;
  IntField Intervals, FirstDecade;
  RealField Start, Offset, Scale;
};
constexpr AxisFields kAxisX{&GraphFrame::LogX,   &GraphFrame::OriginX,    &GraphFrame::LengthX,
                            &GraphFrame::StepX,  &GraphFrame::IntervalsX, &GraphFrame::FirstDecadeX,
                            &GraphFrame::StartX, &GraphFrame::OffsetX,    &GraphFrame::ScaleX};
constexpr AxisFields kAxisY{&GraphFrame::LogY,   &GraphFrame::OriginY,    &GraphFrame::LengthY,
                            &GraphFrame::StepY,  &GraphFrame::IntervalsY, &GraphFrame::FirstDecadeY,
                            &GraphFrame::StartY, &GraphFrame::OffsetY,    &GraphFrame::ScaleY};

// One axis of a frame seen through references.
struct Axis {
  float& Length;
  float& Start;
  float& Step;
  float& Offset;
  float& Scale;
  std::int32_t& Intervals;
  std::int32_t& FirstDecade;
  const Logical& Log;
};

Axis AxisOf(GraphFrame& f, const AxisFields& a) {
  return {f.*a.Length, f.*a.Start,     f.*a.Step,        f.*a.Offset,
          f.*a.Scale,  f.*a.Intervals, f.*a.FirstDecade, f.*a.Log};
}
Axis AxisX(GraphFrame& f) { return AxisOf(f, kAxisX); }
Axis AxisY(GraphFrame& f) { return AxisOf(f, kAxisY); }

// The axis `from` of src onto the axis `to` of dst, field by field (dst may be src).
void CopyAxis(GraphFrame& dst, const AxisFields& to, const GraphFrame& src, const AxisFields& from) {
  dst.*to.Log = src.*from.Log;
  dst.*to.Origin = src.*from.Origin;
  dst.*to.Length = src.*from.Length;
  dst.*to.Step = src.*from.Step;
  dst.*to.Intervals = src.*from.Intervals;
  dst.*to.FirstDecade = src.*from.FirstDecade;
  dst.*to.Start = src.*from.Start;
  dst.*to.Offset = src.*from.Offset;
  dst.*to.Scale = src.*from.Scale;
}

float DataToPage1(float v, bool log, float length, float scale, float offset) {
  if (std::isnan(v)) return 0.0f;
  if (log) {
    float t = std::log10(std::fabs(v) + 1e-20f) * length;
    if (scale > 0.0f) t = t * scale;
    return t + offset;
  }
  return v * scale + offset;
}

float PageToData1(float p, bool log, float length, float scale, float offset, float origin) {
  float t = p - offset - origin;
  if (log) {
    t = t / length;
    if (scale > 0.0f) t = t / scale;
    return std::pow(10.0f, t);
  }
  return t / scale;
}

// Offset and scale of one axis from its fields.
void SetupScale(Axis a) {
  if (static_cast<bool>(a.Log)) {
    a.Offset = -static_cast<float>(a.FirstDecade) * a.Length;
    a.Scale = 1.0f;
  } else {
    a.Scale = a.Length / a.Step;
    a.Offset = -a.Start * a.Scale;
  }
}

// The least and greatest data value of one axis, as its labels show them.
void AxisEnds(bool log, float start, float step, int intervals, int first, float& lo, float& hi) {
  if (log) {
    lo = PowerOfTen(first);
    hi = PowerOfTen(first + intervals);
  } else if (step > 0.0f) {
    lo = start;
    hi = start + static_cast<float>(intervals) * step;
  } else {
    lo = start + static_cast<float>(intervals) * step;
    hi = start;
  }
}

bool InAxisRange(float v, bool log, float start, float step, int intervals, int first) {
  float lo = 0;
  float hi = 0;
  AxisEnds(log, start, step, intervals, first, lo, hi);
  // Written as "not outside" so that a NaN passes, as the callers expect.
  return !(v < lo) && !(v > hi);
}

bool OnAxis(float v, bool log, float start, float step, int intervals, int first) {
  float lo = 0;
  float hi = 0;
  AxisEnds(log, start, step, intervals, first, lo, hi);
  // A log axis places a value by its magnitude; 0 has no place of its own on it.
  const float a = log ? std::fabs(v) : v;
  if (log && !(a > 0.0f)) return false;
  return lo <= a && a <= hi;  // a NaN is on no axis
}

// New axis fields for the data range lo..hi (lo <= hi); keepReversed keeps a
// decreasing linear axis decreasing.
void ReAxis(Axis a, float lo, float hi, bool keepReversed) {
  const bool wasReversed = a.Step < 0.0f;
  if (static_cast<bool>(a.Log)) {
    int first = 0;
    int last = 0;
    LogDecades(lo, hi, first, last);
    a.FirstDecade = first;
    a.Intervals = last - first > 0 ? last - first : 1;
  } else {
    NiceLinearAxis(lo, hi, a.Start, a.Step, a.Intervals, a.FirstDecade);
    if (keepReversed && wasReversed) {
      a.Start = a.Start + static_cast<float>(a.Intervals) * a.Step;
      a.Step = -std::fabs(a.Step);
    }
  }
}

void Order(float& lo, float& hi) {
  if (hi < lo) {
    const float t = lo;
    lo = hi;
    hi = t;
  }
}

// The axis fields of a saved plot slot, between a frame and the slot (the two
// records name them alike).
template <typename To, typename From>
void CopyPlotAxes(To& to, const From& from) {
  to.LengthX = from.LengthX;
  to.LengthY = from.LengthY;
  to.StartX = from.StartX;
  to.StartY = from.StartY;
  to.StepX = from.StepX;
  to.StepY = from.StepY;
  to.OffsetX = from.OffsetX;
  to.OffsetY = from.OffsetY;
  to.ScaleX = from.ScaleX;
  to.ScaleY = from.ScaleY;
  to.IntervalsX = from.IntervalsX;
  to.IntervalsY = from.IntervalsY;
  to.FirstDecadeX = from.FirstDecadeX;
  to.FirstDecadeY = from.FirstDecadeY;
}

}  // namespace

float DataToPageX(float v, const GraphFrame& f) {
  return DataToPage1(v, static_cast<bool>(f.LogX), f.LengthX, f.ScaleX, f.OffsetX);
}
float DataToPageY(float v, const GraphFrame& f) {
  return DataToPage1(v, static_cast<bool>(f.LogY), f.LengthY, f.ScaleY, f.OffsetY);
}
float PageToDataX(float p, const GraphFrame& f) {
  return PageToData1(p, static_cast<bool>(f.LogX), f.LengthX, f.ScaleX, f.OffsetX, f.OriginX);
}
float PageToDataY(float p, const GraphFrame& f) {
  return PageToData1(p, static_cast<bool>(f.LogY), f.LengthY, f.ScaleY, f.OffsetY, f.OriginY);
}

void SetupFrameScaleX(GraphFrame& f) {
  SetupScale(AxisX(f));
  const float t = static_cast<float>(f.IntervalsX) * f.LengthX + 0.001f;
  if (f.LengthX < 0.0f) {
    // A leftward axis: the box stops short of the origin and reaches beyond the far end.
    f.ClipXMin = t - 0.102f;
    f.ClipXMax = -0.051f;
  } else {
    f.ClipXMin = -0.001f;
    f.ClipXMax = t;
  }
}

void SetupFrameScaleY(GraphFrame& f) {
  SetupScale(AxisY(f));
  const float t = static_cast<float>(f.IntervalsY) * f.LengthY + 0.001f;
  if (f.LengthY < 0.0f) {
    f.ClipYMin = t;
    f.ClipYMax = -0.001f;
  } else {
    f.ClipYMin = -0.001f;
    f.ClipYMax = t;
  }
}

void SetupFrameScales(GraphFrame& f) {
  SetupFrameScaleX(f);
  SetupFrameScaleY(f);
}

Logical PointInFrame(float x, float y, const GraphFrame& f) {
  return InAxisRange(x, static_cast<bool>(f.LogX), f.StartX, f.StepX, f.IntervalsX, f.FirstDecadeX) &&
         InAxisRange(y, static_cast<bool>(f.LogY), f.StartY, f.StepY, f.IntervalsY, f.FirstDecadeY);
}

bool OnAxisX(float v, const GraphFrame& f) {
  return OnAxis(v, static_cast<bool>(f.LogX), f.StartX, f.StepX, f.IntervalsX, f.FirstDecadeX);
}

bool OnAxisY(float v, const GraphFrame& f) {
  return OnAxis(v, static_cast<bool>(f.LogY), f.StartY, f.StepY, f.IntervalsY, f.FirstDecadeY);
}

void ZoomFrameToBox(int ix1, int iy1, int ix2, int iy2, GraphFrame& f) {
  const float tx = static_cast<float>(f.IntervalsX) * f.LengthX;
  const float ty = static_cast<float>(f.IntervalsY) * f.LengthY;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  MouseToData(ix1, iy1, ix2, iy2, x1, y1, x2, y2, f);
  Order(x1, x2);
  Order(y1, y2);
  ReAxis(AxisX(f), x1, x2, true);
  ReAxis(AxisY(f), y1, y2, true);
  f.LengthX = tx / static_cast<float>(f.IntervalsX);
  f.LengthY = ty / static_cast<float>(f.IntervalsY);
  SetupFrameScaleX(f);
  SetupFrameScaleY(f);
}

void ZoomFrameX(int ix1, int ix2, GraphFrame& f) {
  const float tx = static_cast<float>(f.IntervalsX) * f.LengthX;
  float x1 = PageToDataX(MouseToPageX(ix1), f);
  float x2 = PageToDataX(MouseToPageX(ix2), f);
  Order(x1, x2);
  ReAxis(AxisX(f), x1, x2, false);
  f.LengthX = tx / static_cast<float>(f.IntervalsX);
  SetupFrameScaleX(f);
}

void ZoomFrameY(int iy1, int iy2, GraphFrame& f) {
  const float ty = static_cast<float>(f.IntervalsY) * f.LengthY;
  float y1 = PageToDataY(MouseToPageY(iy1), f);
  float y2 = PageToDataY(MouseToPageY(iy2), f);
  Order(y1, y2);
  ReAxis(AxisY(f), y1, y2, false);
  f.LengthY = ty / static_cast<float>(f.IntervalsY);
  SetupFrameScaleY(f);
}

void DataToPage(float x, float y, float& px, float& py, const GraphFrame& f) {
  px = DataToPageX(x, f);
  py = DataToPageY(y, f);
}

void MouseToData(int ix1, int iy1, int ix2, int iy2, float& x1, float& y1, float& x2, float& y2,
                 const GraphFrame& f) {
  x1 = PageToDataX(MouseToPageX(ix1), f);
  y1 = PageToDataY(MouseToPageY(iy1), f);
  x2 = PageToDataX(MouseToPageX(ix2), f);
  y2 = PageToDataY(MouseToPageY(iy2), f);
}

void DataPerPageUnit(float& sx, float& sy, const GraphFrame& f) {
  sx = static_cast<bool>(f.LogX) ? 1.0f : f.StepX / f.LengthX;
  sy = static_cast<bool>(f.LogY) ? 1.0f : f.StepY / f.LengthY;
}

void CopyFrameAxisX(GraphFrame& dst, const GraphFrame& src) { CopyAxis(dst, kAxisX, src, kAxisX); }

void CopyFrameAxisY(GraphFrame& dst, const GraphFrame& src) {
  CopyAxis(dst, kAxisY, src, kAxisY);
  dst.Spare1 = src.Spare1;  // the spare words travel with the y axis
  dst.Spare2 = src.Spare2;
}

void CopyFrameYToX(GraphFrame& dst, const GraphFrame& src) { CopyAxis(dst, kAxisX, src, kAxisY); }

void CopyFrameXToY(GraphFrame& dst, const GraphFrame& src) { CopyAxis(dst, kAxisY, src, kAxisX); }

void SavePlotState(const GraphFrame& f) { CopyPlotAxes(PenState.SavedPlot, f); }

void RestorePlotState(GraphFrame& f) { CopyPlotAxes(f, PenState.SavedPlot); }
