// The fields a frame must hold to be kept, and to be drawn as a panel of the
// data or the model graph.

#include "graphs/graph_frame_rules.h"

#include <cmath>

namespace {

constexpr float kPageWidth = 10.0f;  // inches
constexpr float kPageHeight = 8.0f;
// Rounding of the layout's own sums (origin plus intervals times length).
constexpr float kPageSlack = 0.01f;

struct NamedReal {
  const char* name;
  float GraphFrame::*field;
};
constexpr NamedReal kReals[] = {
    {"OriginX", &GraphFrame::OriginX},     {"OriginY", &GraphFrame::OriginY},
    {"LengthX", &GraphFrame::LengthX},     {"LengthY", &GraphFrame::LengthY},
    {"StartX", &GraphFrame::StartX},       {"StartY", &GraphFrame::StartY},
    {"StepX", &GraphFrame::StepX},         {"StepY", &GraphFrame::StepY},
    {"OffsetX", &GraphFrame::OffsetX},     {"OffsetY", &GraphFrame::OffsetY},
    {"ScaleX", &GraphFrame::ScaleX},       {"ScaleY", &GraphFrame::ScaleY},
    {"TickLimit", &GraphFrame::TickLimit}, {"ClipXMin", &GraphFrame::ClipXMin},
    {"ClipXMax", &GraphFrame::ClipXMax},   {"ClipYMin", &GraphFrame::ClipYMin},
    {"ClipYMax", &GraphFrame::ClipYMax},
};
constexpr const char* kLabelExtentNames[] = {"LabelExtent(1)", "LabelExtent(2)", "LabelExtent(3)"};

struct NamedLogical {
  const char* name;
  Logical GraphFrame::*field;
  bool alwaysFalse;  // the writer writes FALSE and nothing sets it
};
constexpr NamedLogical kLogicals[] = {
    {"LogX", &GraphFrame::LogX, false},
    {"LogY", &GraphFrame::LogY, false},
    {"TickLimitOn", &GraphFrame::TickLimitOn, false},
    {"NegativeMarkers", &GraphFrame::NegativeMarkers, true},
    {"AbscissaIsDepth", &GraphFrame::AbscissaIsDepth, false},
    {"SingleTicks", &GraphFrame::SingleTicks, true},
    {"ShowTitleX", &GraphFrame::ShowTitleX, false},
    {"ShowTitleY", &GraphFrame::ShowTitleY, false},
    {"ShowTitleY2", &GraphFrame::ShowTitleY2, false},
};

// One axis of a frame by its fields and their names.
struct AxisView {
  bool log;
  float origin, length, start, step;
  std::int32_t intervals, firstDecade;
  float pageSize;
  const char *originName, *lengthName, *startName, *stepName, *intervalsName, *firstDecadeName;
};

AxisView AxisXOf(const GraphFrame& f) {
  return {static_cast<bool>(f.LogX),
          f.OriginX,
          f.LengthX,
          f.StartX,
          f.StepX,
          f.IntervalsX,
          f.FirstDecadeX,
          kPageWidth,
          "OriginX",
          "LengthX",
          "StartX",
          "StepX",
          "IntervalsX",
          "FirstDecadeX"};
}
AxisView AxisYOf(const GraphFrame& f) {
  return {static_cast<bool>(f.LogY),
          f.OriginY,
          f.LengthY,
          f.StartY,
          f.StepY,
          f.IntervalsY,
          f.FirstDecadeY,
          kPageHeight,
          "OriginY",
          "LengthY",
          "StartY",
          "StepY",
          "IntervalsY",
          "FirstDecadeY"};
}

// The counts of a kept axis: within the bounds the drawing loops take.
const char* KeptAxisFault(const AxisView& a) {
  if (a.intervals < 0 || a.intervals > kMaxFrameIntervals) return a.intervalsName;
  // Compared each way: the negation of the smallest integer overflows.
  const bool decadeFar =
      a.firstDecade > kMaxStoredDecadeExponent || a.firstDecade < -kMaxStoredDecadeExponent;
  if (a.log ? decadeFar : a.firstDecade > kMaxFrameIntervals) return a.firstDecadeName;
  return nullptr;
}

// The labels of a linear axis (LinearTickValues): a label that is not finite is
// the step's fault, a tick lost in the rounding the start's.
const char* LinearLabelsFault(const AxisView& a) {
  switch (LinearTickValues(a.start, a.step, a.intervals, a.firstDecade)) {
    case LinearTicks::kApart:
      return nullptr;
    case LinearTicks::kNotFinite:
      return a.stepName;
    case LinearTicks::kLost:
      break;
  }
  return a.startName;
}

// One drawn axis, on the kind its logical word chooses.
const char* DrawnAxisFault(const AxisView& a) {
  if (a.intervals < 1) return a.intervalsName;
  const float extent = static_cast<float>(a.intervals) * a.length;
  if (!std::isfinite(extent) || std::fabs(extent) < kLeastFrameSide) return a.lengthName;
  // The axis from its origin to its far end lies on the page.
  if (a.origin < -kPageSlack || a.origin > a.pageSize + kPageSlack) return a.originName;
  const float end = a.origin + extent;
  if (end < -kPageSlack || end > a.pageSize + kPageSlack) return a.lengthName;
  if (a.log) {
    // The axes label a log axis only when its step is 0.
    if (a.step != 0.0f) return a.stepName;
    if (a.firstDecade < kLeastFrameDecade || a.firstDecade + a.intervals > kGreatestFrameDecade)
      return a.firstDecadeName;
    return nullptr;
  }
  if (a.step == 0.0f) return a.stepName;
  return LinearLabelsFault(a);
}

// The transform the drawing computes from the axis fields: finite, and not flat.
const char* TransformFault(const GraphFrame& f) {
  GraphFrame g = f;
  SetupFrameScales(g);
  const AxisView axes[] = {AxisXOf(f), AxisYOf(f)};
  const float scale[] = {g.ScaleX, g.ScaleY}, offset[] = {g.OffsetX, g.OffsetY};
  for (int k = 0; k < 2; ++k) {
    if (!std::isfinite(scale[k]) || scale[k] == 0.0f) return axes[k].stepName;
    if (!std::isfinite(offset[k])) return axes[k].log ? axes[k].firstDecadeName : axes[k].startName;
  }
  for (float clip : {g.ClipXMin, g.ClipXMax, g.ClipYMin, g.ClipYMax})
    if (!std::isfinite(clip)) return "LengthX";
  return nullptr;
}

}  // namespace

LinearTicks LinearTickValues(float start, float step, std::int32_t intervals, std::int32_t subdivisions) {
  float previous = start;
  for (std::int32_t k = 1; k <= intervals; ++k) {
    const float kf = static_cast<float>(k);
    const float value = subdivisions > 0 ? start + kf * step : start * std::pow(step, kf);
    if (!std::isfinite(value)) return LinearTicks::kNotFinite;
    if (subdivisions > 0 && value == previous) return LinearTicks::kLost;
    previous = value;
  }
  return LinearTicks::kApart;
}

std::string_view GraphFrameFault(const GraphFrame& f, FrameUse use) {
  for (const NamedReal& r : kReals)
    if (!std::isfinite(f.*r.field)) return r.name;
  for (std::size_t k = 0; k < f.LabelExtent.size(); ++k)
    if (!std::isfinite(f.LabelExtent[k])) return kLabelExtentNames[k];
  for (const NamedLogical& l : kLogicals) {
    const std::int32_t w = (f.*l.field).word();
    if (w != 0 && (l.alwaysFalse || w != kTrueWord)) return l.name;
  }
  const AxisView axes[] = {AxisXOf(f), AxisYOf(f)};
  for (const AxisView& a : axes)
    if (const char* fault = KeptAxisFault(a)) return fault;
  if (use == FrameUse::kKept) return {};

  for (const AxisView& a : axes)
    if (const char* fault = DrawnAxisFault(a)) return fault;
  if (const char* fault = TransformFault(f)) return fault;
  // The model graph draws its log depth axis downwards from the origin.
  if (use == FrameUse::kModelPanel && static_cast<bool>(f.LogY) && !(f.LengthY < 0.0f)) return "LengthY";
  return {};
}
