// The well-log plot: panel layout and axes from the log, the segment line
// fits, and what one drawing puts on the page under the view flags.

#include "interaction/well_log_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/pen_plot.h"
#include "interaction/segment_line_fit.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "tests/interaction/well_log_fixture.h"

using welllogtest::FiveSampleLog;
using welllogtest::MakeWellLog;

namespace {

// ---- Segment line fits --------------------------------------------------------------

TEST(SegmentLineFit, CasesOfThePart) {
  struct Case {
    const char* name;
    std::vector<float> x, y;
    float a, b, r;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      // Two samples: the line through both points, no residual.
      {"two samples", {10, 30}, {1, 2}, 0.5f, 0.05f, 0.0f},
      // Conductance growing linearly with depth: B is the rate, the line lies on the curve.
      {"linear growth", {40, 50, 60, 70}, {2.0f, 2.1f, 2.2f, 2.3f}, 1.6f, 0.01f, 0.0f},
      {"one sample", {10}, {3}, 0.0f, 1.0f, 0.0f},
      {"equal depths", {20, 20, 20}, {1, 2, 3}, 0.0f, 1.0f, 0.0f},
      // Three points off a line: residual sqrt(((1/6)^2 * 2 + (1/3)^2) / 3).
      {"scatter", {0, 1, 2}, {0, 1, 1}, 1.0f / 6.0f, 0.5f, std::sqrt((2.0f / 36.0f + 4.0f / 36.0f) / 3.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float a = -7, b = -7, r = -7;
    FitSegmentLine(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), a, b, r);
    EXPECT_NEAR(a, c.a, 2e-5f);
    EXPECT_NEAR(b, c.b, 1e-6f);
    EXPECT_NEAR(r, c.r, 2e-5f);
  }
  // A NaN among the ordinates: the residual is reported as 9999.0.
  const std::vector<float> x{1, 2, 3}, y{1, nan, 3};
  EXPECT_EQ(SegmentLineResidual(x.data(), y.data(), 3, 0.0f, 1.0f), 9999.0f);
  EXPECT_EQ(SegmentLineResidual(x.data(), y.data(), 0, 0.0f, 1.0f), 0.0f);
}

// ---- Ranges ---------------------------------------------------------------------------

TEST(WellLogRanges, PanelsFromTheLog) {
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, MakeWellLog({12, 20, 35, 48}, {3, 40, 700, 5}));
  const GraphFrame& lp = frames[kLogPanel];
  const GraphFrame& cp = frames[kConductancePanel];
  // Resistivities 3 .. 700: decades 10^0 .. 10^3, 1.333 inch each.
  EXPECT_TRUE(static_cast<bool>(lp.LogX));
  EXPECT_EQ(lp.FirstDecadeX, 0);
  EXPECT_EQ(lp.IntervalsX, 3);
  EXPECT_NEAR(lp.LengthX, 1.3333f, 1e-4f);
  EXPECT_FLOAT_EQ(lp.OriginX, 1.25f);
  EXPECT_FLOAT_EQ(lp.OriginY, 7.25f);
  // The depth axis covers 12 .. 48 (from the smallest depth, not from 0) over 6 inches downwards.
  EXPECT_FALSE(static_cast<bool>(lp.LogY));
  EXPECT_LE(lp.StartY, 12.0f);
  EXPECT_GT(lp.StartY, 0.0f);
  EXPECT_GE(lp.StartY + lp.StepY * static_cast<float>(lp.IntervalsY), 48.0f);
  EXPECT_NEAR(lp.LengthY * static_cast<float>(lp.IntervalsY), -6.0f, 1e-5f);
  EXPECT_TRUE(static_cast<bool>(lp.ShowTitleY));
  EXPECT_TRUE(static_cast<bool>(lp.AbscissaIsDepth));
  // The conductance panel: the same depth axis, its own linear axis over 4 inches.
  EXPECT_FLOAT_EQ(cp.OriginX, 5.25f);
  EXPECT_FLOAT_EQ(cp.OriginY, 7.25f);
  EXPECT_FALSE(static_cast<bool>(cp.LogX));
  EXPECT_FALSE(static_cast<bool>(cp.ShowTitleY));
  EXPECT_EQ(cp.StartY, lp.StartY);
  EXPECT_EQ(cp.StepY, lp.StepY);
  EXPECT_EQ(cp.LengthY, lp.LengthY);
  EXPECT_NEAR(cp.LengthX * static_cast<float>(cp.IntervalsX), 4.0f, 1e-5f);
}

// The zero of sample 1 does not pull the conductance axis down to 0.
TEST(WellLogRanges, ConductanceAxisSkipsTheFirstSamplesZero) {
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, MakeWellLog({100, 150, 200}, {1, 5, 5}));  // 0, 10, 20 S
  EXPECT_GT(frames[kConductancePanel].StartX, 0.0f);
  EXPECT_LE(frames[kConductancePanel].StartX, 10.0f);
}

TEST(WellLogRanges, DepthsAllAboveTheSurfaceRunUpToZero) {
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, MakeWellLog({-50, -40, -30}, {10, 10, 10}));
  const GraphFrame& lp = frames[kLogPanel];
  EXPECT_LE(lp.StartY, -50.0f);
  EXPECT_GE(lp.StartY + lp.StepY * static_cast<float>(lp.IntervalsY), 0.0f);
}

// Elevations (values that fall down the hole): the depth axis counts down the
// page from its top value, holds the whole log, and shows the first sample
// above the last; the conductance axis holds the positive running sums.
TEST(WellLogRanges, ElevationsRunDownThePageFromTheTopOfTheLog) {
  const struct {
    const char* name;
    std::vector<float> depth;
  } cases[] = {
      {"from 0", {0, -20, -60, -120, -150}},
      {"above sea level", {300, 280, 240, 180, 150}},
      {"across sea level", {40, 10, -30, -70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WellLogGraphFrames frames{};
    const WellLogRecord log = MakeWellLog(c.depth, std::vector<float>(c.depth.size(), 10.0f));
    ComputeWellLogRanges(frames, log);
    for (const int panel : {kLogPanel, kConductancePanel}) {
      GraphFrame f = frames[static_cast<std::size_t>(panel)];
      SetupFrameScales(f);
      EXPECT_LT(f.StepY, 0.0f);
      EXPECT_GE(f.StartY, c.depth.front());
      EXPECT_LE(f.StartY + f.StepY * static_cast<float>(f.IntervalsY), c.depth.back());
      EXPECT_GT(DataToPageY(c.depth.front(), f), DataToPageY(c.depth.back(), f));
    }
    const GraphFrame& cp = frames[kConductancePanel];
    EXPECT_GE(cp.StartX, 0.0f);
    EXPECT_GE(cp.StartX + cp.StepX * static_cast<float>(cp.IntervalsX),
              log.CumulativeConductance(log.SampleCount));
  }
}

TEST(WellLogRanges, EmptyLogLeavesTheFrames) {
  WellLogGraphFrames frames{};
  frames[kLogPanel].OriginX = 3.0f;
  ComputeWellLogRanges(frames, WellLogRecord{});
  EXPECT_EQ(frames[kLogPanel].OriginX, 3.0f);
  EXPECT_EQ(frames[kConductancePanel].IntervalsX, 0);
}

// Equal, reversed and NaN depths: finite axes with at least one interval.
TEST(WellLogRanges, BadDepthsGiveFiniteAxes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<float>> depthSets = {
      {20, 20, 20}, {50, 40, 30}, {nan, nan, nan}, {10, nan, 30}};
  for (const auto& depths : depthSets) {
    WellLogGraphFrames frames{};
    ComputeWellLogRanges(frames, MakeWellLog(depths, {10, 20, 30}));
    for (int p : {kLogPanel, kConductancePanel}) {
      const GraphFrame& f = frames[static_cast<std::size_t>(p)];
      EXPECT_GE(f.IntervalsX, 1);
      EXPECT_GE(f.IntervalsY, 1);
      for (float v : {f.LengthX, f.LengthY, f.StartX, f.StartY, f.StepY}) EXPECT_TRUE(std::isfinite(v));
    }
  }
}

// ---- Drawing --------------------------------------------------------------------------

class WellLogDrawing : public testing::Test {
 protected:
  void SetUp() override {
    ResetPenState();
    ResetCoreState();
    ResetGraphsState();
    PreparedForName = "Acme Survey [client 7]";
    KitWindowSelect(kKitMainWindow);
    KitDrawMode("N");
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    log = FiveSampleLog();
    ComputeWellLogRanges(frames, log);
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    ResetCoreState();
    PreparedForName = "";
  }
  std::vector<KitPrimitive> Draw() {
    KitDrawRecordClear();
    DrawWellLogWindow(log, frames);
    return KitDrawRecord(kKitMainWindow);
  }
  static std::vector<KitPrimitive> Texts(const std::vector<KitPrimitive>& rec, const std::string& text) {
    std::vector<KitPrimitive> out;
    for (const KitPrimitive& p : rec)
      if (p.kind == KitPrimitiveKind::kText && p.text == text) out.push_back(p);
    return out;
  }
  // Horizontal lines at page y 7.25 longer than a tick (the panels' top edges): their x extent.
  static std::pair<float, float> TopEdgeSpan(const std::vector<KitPrimitive>& rec) {
    float lo = 1e9f, hi = -1e9f;
    for (const KitPrimitive& p : rec) {
      if (p.kind != KitPrimitiveKind::kLine || std::fabs(p.y1 - 7.25f) > 1e-3f ||
          std::fabs(p.y2 - 7.25f) > 1e-3f || std::fabs(p.x2 - p.x1) < 0.5f)
        continue;  // ticks are shorter
      lo = std::min({lo, p.x1, p.x2});
      hi = std::max({hi, p.x1, p.x2});
    }
    return {lo, hi};
  }
  void Show(bool logOn, bool layered, bool conductance, bool segments) {
    ViewFlags.WellLogShowLog = logOn;
    ViewFlags.WellLogShowLayered = layered;
    ViewFlags.WellLogShowConductance = conductance;
    ViewFlags.WellLogShowSegments = segments;
  }
  WellLogRecord log;
  WellLogGraphFrames frames{};
};

TEST_F(WellLogDrawing, BothPanelsWithNameCaptionsAndOnePageTitle) {
  const auto rec = Draw();
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec.front().kind, KitPrimitiveKind::kClear);
  // Both panels side by side from 1.25 to 9.25.
  const auto span = TopEdgeSpan(rec);
  EXPECT_NEAR(span.first, 1.25f, 0.02f);
  EXPECT_NEAR(span.second, 9.25f, 0.02f);
  const auto name = Texts(rec, "well7");
  ASSERT_EQ(name.size(), 1u);
  EXPECT_GT(name[0].y1, 7.25f);  // above the log panel's top edge
  EXPECT_EQ(Texts(rec, "Depth (m)").size(), 1u);
  EXPECT_EQ(Texts(rec, "Resistivity (ohm-m)").size(), 1u);
  EXPECT_EQ(Texts(rec, "Cumulative Conductance (Siemens)").size(), 1u);
  // The page title: up to the character before "[", drawn once.
  EXPECT_EQ(Texts(rec, "Acme Survey ").size() + Texts(rec, "Acme Survey").size(), 1u);
  // The drawing's widening never outlasts it.
  EXPECT_NEAR(frames[kLogPanel].LengthX * static_cast<float>(frames[kLogPanel].IntervalsX), 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(frames[kConductancePanel].OriginX, 5.25f);
}

TEST_F(WellLogDrawing, StaircaseOfTwoBoundariesIsOneVerticalLineAtTheOverallResistivity) {
  Show(false, true, false, false);
  const auto rec = Draw();
  std::vector<KitPrimitive> stairs;
  for (const KitPrimitive& p : rec)
    if (p.kind == KitPrimitiveKind::kLine && p.screenWidth == 3) stairs.push_back(p);
  ASSERT_EQ(stairs.size(), 1u);
  const GraphFrame& lp = frames[kLogPanel];
  // Depth span 40 over conductance 2.2.
  const float x = lp.OriginX + DataToPageX(40.0f / 2.2f, WellLogPanelAsDrawn(frames, kLogPanel));
  EXPECT_NEAR(stairs[0].x1, x, 1e-4f);
  EXPECT_NEAR(stairs[0].x2, x, 1e-4f);
  EXPECT_NEAR(stairs[0].y1, lp.OriginY + DataToPageY(10.0f, lp), 1e-4f);
  EXPECT_NEAR(stairs[0].y2, lp.OriginY + DataToPageY(50.0f, lp), 1e-4f);
  EXPECT_EQ(stairs[0].colour, GraphColour(3));
}

TEST_F(WellLogDrawing, StaircaseAndFittedLinesPerSegment) {
  log.SegmentBoundaries(2) = 3;
  log.SegmentBoundaries(3) = 5;
  log.SegmentCount = 3;
  const auto rec = Draw();
  std::vector<KitPrimitive> wide, fitted;
  for (const KitPrimitive& p : rec) {
    if (p.kind != KitPrimitiveKind::kLine || p.colour != GraphColour(3)) continue;
    (p.screenWidth == 3 ? wide : fitted).push_back(p);
  }
  // Two vertical strokes joined by one step; one fitted stroke per segment.
  ASSERT_EQ(wide.size(), 3u);
  ASSERT_EQ(fitted.size(), 2u);
  const GraphFrame cp = WellLogPanelAsDrawn(frames, kConductancePanel);
  // Segment 2 (samples 3..5) grows linearly: its stroke ends on the curve at 2.0 and 2.2.
  EXPECT_NEAR(fitted[1].x1, cp.OriginX + DataToPageX(2.0f, cp), 1e-4f);
  EXPECT_NEAR(fitted[1].x2, cp.OriginX + DataToPageX(2.2f, cp), 1e-4f);
  EXPECT_NEAR(fitted[1].y2, cp.OriginY + DataToPageY(50.0f, cp), 1e-4f);
}

TEST_F(WellLogDrawing, OnePanelAloneSpansBothWidths) {
  // The log panel alone: 8.0 inches with the page title; the well name stays.
  Show(true, true, false, false);
  auto rec = Draw();
  auto span = TopEdgeSpan(rec);
  EXPECT_NEAR(span.first, 1.25f, 0.02f);
  EXPECT_NEAR(span.second, 9.25f, 0.02f);
  EXPECT_EQ(Texts(rec, "well7").size(), 1u);
  EXPECT_EQ(Texts(rec, "Acme Survey ").size() + Texts(rec, "Acme Survey").size(), 1u);
  EXPECT_EQ(Texts(rec, "Cumulative Conductance (Siemens)").size(), 0u);
  EXPECT_NEAR(frames[kLogPanel].LengthX * static_cast<float>(frames[kLogPanel].IntervalsX), 4.0f, 1e-5f);

  // The conductance panel alone: from page x 1.25 with its own depth caption, no well name.
  Show(false, false, true, true);
  rec = Draw();
  span = TopEdgeSpan(rec);
  EXPECT_NEAR(span.first, 1.25f, 0.02f);
  EXPECT_NEAR(span.second, 9.25f, 0.02f);
  EXPECT_EQ(Texts(rec, "well7").size(), 0u);
  EXPECT_EQ(Texts(rec, "Depth (m)").size(), 1u);
  EXPECT_FLOAT_EQ(frames[kConductancePanel].OriginX, 5.25f);
  EXPECT_FALSE(static_cast<bool>(frames[kConductancePanel].ShowTitleY));
  const GraphFrame drawn = WellLogPanelAsDrawn(frames, kConductancePanel);
  EXPECT_FLOAT_EQ(drawn.OriginX, 1.25f);
  EXPECT_NEAR(drawn.LengthX * static_cast<float>(drawn.IntervalsX), 8.0f, 1e-5f);

  // Nothing shown: only the cleared page.
  Show(false, false, false, false);
  rec = Draw();
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].kind, KitPrimitiveKind::kClear);
}

TEST_F(WellLogDrawing, MinorGridLinesInColour13) {
  const auto countColour = [](const std::vector<KitPrimitive>& rec, int colour) {
    return std::count_if(rec.begin(), rec.end(), [&](const KitPrimitive& p) {
      return p.kind == KitPrimitiveKind::kLine && p.colour == colour;
    });
  };
  const auto before = countColour(Draw(), 13);
  ViewFlags.LGRIDJL = true;
  ViewFlags.LGRIDNL = true;
  const auto after = countColour(Draw(), 13);
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 0);
}

// Equal, reversed or NaN depths, and a segment whose conductance does not grow:
// nothing that is not finite reaches the kit.
TEST_F(WellLogDrawing, BadDepthsDrawOnlyFiniteLines) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<float>> depthSets = {{20, 20, 20, 20}, {50, 40, 30, 20}, {nan, 20, nan, 40}};
  for (const auto& depths : depthSets) {
    log = MakeWellLog(depths, {10, 20, 30, 40});
    log.SegmentBoundaries(2) = 2;
    log.SegmentBoundaries(3) = 4;
    log.SegmentCount = 3;
    ComputeWellLogRanges(frames, log);
    for (const KitPrimitive& p : Draw()) {
      EXPECT_TRUE(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2));
    }
  }
}

}  // namespace
