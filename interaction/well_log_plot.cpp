#include "interaction/well_log_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/abs_range.h"
#include "core/core_state.h"
#include "core/numerical_library.h"
#include "core/settings_records.h"
#include "core/string_library.h"
#include "core/well_log_depths.h"
#include "graphs/axes.h"
#include "graphs/axis_range.h"
#include "graphs/axis_title_table.h"
#include "graphs/clip_segment.h"
#include "graphs/data_polyline.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/grid_lines.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_text.h"
#include "interaction/segment_line_fit.h"
#include "kit/kit_draw.h"

namespace {

constexpr float kLogOriginX = 1.25f;          // page inches
constexpr float kConductanceOriginX = 5.25f;  // where the log panel ends
constexpr float kPanelTop = 7.25f;            // page y of both panels' top edge
constexpr float kPanelWidth = 4.0f;           // inches across each panel
constexpr float kDepthAxisLength = 6.0f;      // inches down
constexpr float kLabelHeight = 0.12f;         // tick labels at most this high
constexpr float kPageTitleRight = 9.75f;      // page x where the page title ends
constexpr float kPageTitleHeight = 0.28f;
constexpr float kPageTitleRise = 0.35f;  // above the panel's top edge
constexpr int kMinorGridColour = 13;
constexpr int kStaircaseWidth = 3;

void Caption(float x, float y, float height, const AxisCaption& text, float angle) {
  PlotText(x, y, height, text.view(), angle, TrimmedLength(text.data(), static_cast<int>(text.size())));
}

// PreparedForName up to the character before its first "[" (the whole name
// without trailing blanks when it holds none or begins with one).
void PageTitle(const GraphFrame& f) {
  const std::string_view name = PreparedForName.view();
  const std::size_t bracket = name.find('[');
  const int n = bracket != std::string_view::npos && bracket >= 1
                    ? static_cast<int>(bracket)
                    : TrimmedLength(name.data(), static_cast<int>(name.size()));
  PlotTitleText(kPageTitleRight - f.OriginX, f.ClipYMax + kPageTitleRise, kPageTitleHeight, name, 0.0f, n);
}

int MinorGridColour(const Logical& minorOn) { return static_cast<bool>(minorOn) ? kMinorGridColour : 0; }

float Width(const GraphFrame& f) { return static_cast<float>(f.IntervalsX) * f.LengthX; }

// Axes, transforms and clip box of a panel whose pen origin is its own; its
// bottom labels as `room` says.
void PanelAxes(GraphFrame& f, BottomLabelRoom& room) {
  SetPenColour(GraphColour(9));
  f.LabelExtent = {0.0f, 0.0f, 0.0f};
  PenPlot(f.OriginX, f.OriginY, kPenOriginMove, f);
  DrawAxes(f, room);
  SetupFrameScaleX(f);
  SetupFrameScaleY(f);
}

bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// The panel's frame, relative to its origin, a hair wider, so that a line
// ending on its edge stays whole: xmin, xmax, ymin, ymax (page inches).
std::array<float, 4> FrameBox(const GraphFrame& f) {
  const float xe = static_cast<float>(f.IntervalsX) * f.LengthX;
  const float ye = static_cast<float>(f.IntervalsY) * f.LengthY;
  return {std::fmin(0.0f, xe) - 1e-3f, std::fmax(0.0f, xe) + 1e-3f, std::fmin(0.0f, ye) - 1e-3f,
          std::fmax(0.0f, ye) + 1e-3f};
}

// `labels` gets the reach of the panel's bottom labels.
void DrawLogPanel(const WellLogRecord& log, GraphFrame& f, float widthBoth, bool alone,
                  BottomLabelRoom& labels) {
  const AxisTitleTableRecord& t = AxisTitleTable;
  const ViewFlagsRecord& v = ViewFlags;
  f.TickLimitOn = true;
  f.TickLimit = kLabelHeight;
  if (alone) f.LengthX = widthBoth / static_cast<float>(f.IntervalsX);
  PanelAxes(f, labels);
  const float midX = Width(f) * 0.5f;
  PlotText(midX, 0.75f * t.HICNAME, t.HICNAME, log.WellName.view(), 0.0f,
           TrimmedLength(log.WellName.data(), static_cast<int>(log.WellName.size())));
  if (static_cast<bool>(f.ShowTitleY)) {
    Caption(f.LabelExtent[0] - t.WellLogTitleHeightV + t.WellLogTitleOffsetV,
            static_cast<float>(f.IntervalsY) * f.LengthY * 0.5f, t.WellLogTitleHeightV, t.CLDEPT, 90.0f);
  }
  if (static_cast<bool>(f.ShowTitleX)) {
    Caption(midX, f.LabelExtent[2] - 1.5f * t.WellLogTitleHeightH + t.WellLogTitleOffsetH,
            t.WellLogTitleHeightH, t.CLRESM, 0.0f);
  }
  if (alone) PageTitle(f);
  DrawGridLines(&f, static_cast<bool>(v.LGRIDJL), MinorGridColour(v.LGRIDNL), MinorGridColour(v.LGRIDNL),
                false, 1);
  if (static_cast<bool>(v.WellLogShowLog)) {
    SetPenColour(GraphColour(10));
    PlotDataPolyline(log.WellResistivity.data(), log.WellDepth.data(), log.SampleCount, false, f);
  }
  if (static_cast<bool>(v.WellLogShowLayered)) {
    // One connected line: a vertical stroke per segment at its resistivity,
    // horizontal steps at the boundaries; cut at the panel's clip box, as the
    // main window's staircases are, so that a zoomed panel keeps it off the
    // titles and labels around it. A segment without a value is left out and
    // the next one starts afresh.
    SetPenColour(GraphColour(3));
    KitLineSettings(kStaircaseWidth, 5 * kStaircaseWidth);
    const std::array<float, 4> box = FrameBox(f);
    SetClipWindow(box[0], box[1], box[2], box[3]);
    bool started = false;
    for (int k = 1; k <= log.SegmentCount - 1; ++k) {
      float rho = 0.0f;
      if (!SegmentResistivity(log, k, rho)) {
        started = false;
        continue;
      }
      const float x = DataToPageX(rho, f);
      const float ya = DataToPageY(log.WellDepth(log.SegmentBoundaries(k)), f);
      const float yb = DataToPageY(log.WellDepth(log.SegmentBoundaries(k + 1)), f);
      if (!Finite(x, ya) || !std::isfinite(yb)) {
        started = false;
        continue;
      }
      ClipSegment(x, ya, started ? kPenDraw : kPenMove, f);
      ClipSegment(x, yb, kPenDraw, f);
      started = true;
    }
    KitLineSettings(1, 5);
  }
}

// Beside the log panel its bottom labels keep clear of those of the log panel,
// which reach `logLabels`.
void DrawConductancePanel(const WellLogRecord& log, GraphFrame& f, const GraphFrame& logPanel,
                          float widthBoth, bool alone, const BottomLabelRoom& logLabels) {
  const AxisTitleTableRecord& t = AxisTitleTable;
  const ViewFlagsRecord& v = ViewFlags;
  const float originAtEntry = f.OriginX;
  f.TickLimitOn = true;
  f.TickLimit = kLabelHeight;
  if (alone) {
    f.LengthX = widthBoth / static_cast<float>(f.IntervalsX);
    f.OriginX = logPanel.OriginX;
    f.ShowTitleY = true;
  } else {
    f.OriginX = kConductanceOriginX;
    f.ShowTitleY = false;
  }
  BottomLabelRoom room;
  if (!alone) room.ClearOf = logLabels.Reach + logPanel.OriginX - f.OriginX;
  PanelAxes(f, room);
  const float midX = Width(f) * 0.5f;
  if (static_cast<bool>(f.ShowTitleY)) {
    // Half the caption height from the labels.
    Caption(f.LabelExtent[0] - 0.5f * t.WellLogTitleHeightV + t.WellLogTitleOffsetV,
            static_cast<float>(f.IntervalsY) * f.LengthY * 0.5f, t.WellLogTitleHeightV, t.CLDEPT, 90.0f);
  }
  if (static_cast<bool>(f.ShowTitleX)) {
    Caption(midX, f.LabelExtent[2] - 1.5f * t.WellLogTitleHeightH + t.WellLogTitleOffsetH,
            t.WellLogTitleHeightH, t.CumulativeConductanceCaption, 0.0f);
  }
  PageTitle(f);
  DrawGridLines(&f, static_cast<bool>(v.LGRIDJC), MinorGridColour(v.LGRIDNC), MinorGridColour(v.LGRIDNC),
                false, 1);
  if (static_cast<bool>(v.WellLogShowConductance)) {
    SetPenColour(GraphColour(10));
    PlotDataPolyline(log.CumulativeConductance.data(), log.WellDepth.data(), log.SampleCount, false, f);
  }
  if (static_cast<bool>(v.WellLogShowSegments)) {
    // One straight stroke per segment between the fitted values at its two
    // boundary depths, cut at the panel's frame: a least-squares line over a
    // long segment runs past the curve's last value, and so past the axis end.
    const std::array<float, 4> box = FrameBox(f);
    SetPenColour(GraphColour(3));
    for (int k = 1; k <= log.SegmentCount - 1; ++k) {
      const int a = log.SegmentBoundaries(k);
      const int b = log.SegmentBoundaries(k + 1);
      if (b < a) continue;
      float ca = 0.0f, cb = 0.0f, r = 0.0f;
      FitSegmentLine(&log.WellDepth(a), &log.CumulativeConductance(a), b - a + 1, ca, cb, r);
      const float za = log.WellDepth(a), zb = log.WellDepth(b);
      float xa = DataToPageX(ca + cb * za, f), ya = DataToPageY(za, f);
      float xb = DataToPageX(ca + cb * zb, f), yb = DataToPageY(zb, f);
      if (!Finite(xa, ya) || !Finite(xb, yb) || !ClipLine(xa, ya, xb, yb, box.data())) continue;
      PenPlot(xa, ya, kPenMove);
      PenPlot(xb, yb, kPenDraw);
    }
  }
  f.OriginX = originAtEntry;
  f.ShowTitleY = false;
}

}  // namespace

bool LogPanelShown() {
  return static_cast<bool>(ViewFlags.WellLogShowLog) || static_cast<bool>(ViewFlags.WellLogShowLayered);
}

bool ConductancePanelShown() {
  return static_cast<bool>(ViewFlags.WellLogShowConductance) ||
         static_cast<bool>(ViewFlags.WellLogShowSegments);
}

bool SegmentResistivity(const WellLogRecord& log, int k, float& rho) {
  if (k < 1 || k >= log.SegmentCount) return false;
  const int a = log.SegmentBoundaries(k);
  const int b = log.SegmentBoundaries(k + 1);
  const float dc = log.CumulativeConductance(b) - log.CumulativeConductance(a);
  if (!(dc != 0.0f)) return false;
  const float q = DownHoleSpan(log, a, b) / dc;
  if (!std::isfinite(q) || !(q > 0.0f)) return false;
  rho = q;
  return true;
}

void ComputeWellLogRanges(WellLogGraphFrames& frames, const WellLogRecord& log) {
  if (log.SampleCount < 1 || !WellLogConsistent(log)) return;
  const int n = log.SampleCount;
  float depthMin = 1e30f, depthMax = 0.0f;
  FiniteRange(log.WellDepth.data(), n, depthMin, depthMax);
  float resMin = 1e30f, resMax = -1e30f;
  AbsRange(log.WellResistivity.data(), n, resMin, resMax);

  GraphFrame& lp = frames[kLogPanel];
  int first = 0, last = 0;
  LogDecades(resMin, resMax, first, last);
  lp.FirstDecadeX = first;
  lp.IntervalsX = std::max(1, last - first);
  lp.StepX = 0.0f;
  lp.LogX = true;
  if (DownHoleSign(log) > 0.0f) {
    NiceLinearAxis(depthMin, depthMax, lp.StartY, lp.StepY, lp.IntervalsY, lp.FirstDecadeY);
  } else {
    // Elevations: the axis of the depth log of the same layers (the values
    // negated), its labels negated, so the top of the log stays at the top.
    NiceLinearAxis(-depthMax, -depthMin, lp.StartY, lp.StepY, lp.IntervalsY, lp.FirstDecadeY);
    lp.StartY = -lp.StartY;
    lp.StepY = -lp.StepY;
  }
  lp.IntervalsY = std::max(1, lp.IntervalsY);
  lp.LengthX = kPanelWidth / static_cast<float>(lp.IntervalsX);
  lp.LengthY = -kDepthAxisLength / static_cast<float>(lp.IntervalsY);
  lp.LogY = false;
  lp.AbscissaIsDepth = true;
  lp.ShowTitleX = true;
  lp.ShowTitleY = true;
  lp.ShowTitleY2 = false;
  lp.OriginX = kLogOriginX;
  lp.OriginY = kPanelTop;

  GraphFrame& cp = frames[kConductancePanel];
  cp = lp;
  cp.OriginX = kConductanceOriginX;
  cp.ShowTitleY = false;
  // Zeros are skipped: the first sample's 0 does not pull the axis down to 0.
  float condMin = 1e30f, condMax = -1e30f;
  AbsRange(log.CumulativeConductance.data(), n, condMin, condMax);
  NiceLinearAxis(condMin, condMax, cp.StartX, cp.StepX, cp.IntervalsX, cp.FirstDecadeX);
  cp.IntervalsX = std::max(1, cp.IntervalsX);
  cp.LengthX = kPanelWidth / static_cast<float>(cp.IntervalsX);
  cp.LogX = false;
}

void DrawWellLogWindow(const WellLogRecord& log, WellLogGraphFrames& frames) {
  PenPlot(1.0f, 0.0f, kPenStart);
  if (log.SampleCount < 1 || !WellLogConsistent(log)) return;
  GraphFrame& lp = frames[kLogPanel];
  GraphFrame& cp = frames[kConductancePanel];
  if (lp.IntervalsX < 1 || cp.IntervalsX < 1) return;  // never laid out
  const float w1 = Width(lp);
  const float w2 = Width(cp);
  KitLineSettings(1, 5);
  const bool logShown = LogPanelShown();
  const bool conductanceShown = ConductancePanelShown();
  BottomLabelRoom logLabels;
  if (logShown) DrawLogPanel(log, lp, w1 + w2, !conductanceShown, logLabels);
  if (conductanceShown) DrawConductancePanel(log, cp, lp, w1 + w2, !logShown, logLabels);
  // A panel widened for this drawing gets its own width back.
  lp.LengthX = w1 / static_cast<float>(lp.IntervalsX);
  cp.LengthX = w2 / static_cast<float>(cp.IntervalsX);
}

GraphFrame WellLogPanelAsDrawn(const WellLogGraphFrames& frames, int panel) {
  const GraphFrame& lp = frames[kLogPanel];
  const GraphFrame& cp = frames[kConductancePanel];
  GraphFrame f = panel == kConductancePanel ? cp : lp;
  const bool logShown = LogPanelShown();
  const bool conductanceShown = ConductancePanelShown();
  const bool alone =
      panel == kConductancePanel ? (conductanceShown && !logShown) : (logShown && !conductanceShown);
  if (alone && f.IntervalsX >= 1) f.LengthX = (Width(lp) + Width(cp)) / static_cast<float>(f.IntervalsX);
  if (panel == kConductancePanel) f.OriginX = alone ? lp.OriginX : kConductanceOriginX;
  SetupFrameScaleX(f);
  SetupFrameScaleY(f);
  return f;
}
