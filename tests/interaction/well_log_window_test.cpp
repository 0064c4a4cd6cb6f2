// The well-log window's own operations: clicks that insert and remove segment
// boundaries, Clear Segments, the zoom end, and Set Layered Model.

#include "interaction/well_log_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "interaction/well_log_model.h"
#include "interaction/well_log_plot.h"
#include "tests/interaction/well_log_fixture.h"

using welllogtest::FiveSampleLog;
using welllogtest::MakeWellLog;

namespace {

struct Pos {
  int x, y;
};

// Window position of (value, depth) on a panel as drawn.
Pos At(float value, float depth, const GraphFrame& f) {
  return {static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(value, f)))),
          static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(depth, f))))};
}

std::vector<int> Boundaries(const WellLogRecord& w) {
  std::vector<int> b;
  for (int k = 1; k <= w.SegmentCount; ++k) b.push_back(w.SegmentBoundaries(k));
  return b;
}

// The record's invariants after every operation of the window.
void ExpectInvariants(const WellLogRecord& w) {
  ASSERT_TRUE(WellLogConsistent(w));
  ASSERT_GE(w.SegmentCount, 2);
  ASSERT_LE(w.SegmentCount, w.SegmentCapacity);
  EXPECT_EQ(w.SegmentBoundaries(1), 1);
  EXPECT_EQ(w.SegmentBoundaries(w.SegmentCount), w.SampleCount);
  for (int k = 2; k <= w.SegmentCount; ++k) EXPECT_LT(w.SegmentBoundaries(k - 1), w.SegmentBoundaries(k));
}

class WellLogClicks : public testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
  // A left click at a depth, anywhere across the window (x of the conductance panel's middle).
  bool LeftAt(WellLogRecord& w, const WellLogGraphFrames& frames, float depth) {
    const GraphFrame f = WellLogPanelAsDrawn(frames, kLogPanel);
    return InsertSegmentBoundary(w, frames, 7000, At(1.0f, depth, f).y);
  }
};

TEST_F(WellLogClicks, LeftClicksInsertTheNearestSampleInDepthOrder) {
  struct Case {
    const char* name;
    std::vector<float> depths;  // clicked in this order
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"one click at depth 30", {30}, {1, 3, 5}},
      {"out of order", {40, 20, 30}, {1, 2, 3, 4, 5}},
      {"near a sample within 0.3 inch", {31.5f}, {1, 3, 5}},
      {"on the end boundaries", {10, 50}, {1, 5}},
      {"on an inner boundary twice", {30, 30}, {1, 3, 5}},
      {"between samples, farther than 0.3 inch", {25}, {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WellLogRecord w = FiveSampleLog();
    WellLogGraphFrames frames{};
    ComputeWellLogRanges(frames, w);
    for (float d : c.depths) {
      LeftAt(w, frames, d);
      ExpectInvariants(w);
    }
    EXPECT_EQ(Boundaries(w), c.expected);
  }
}

TEST_F(WellLogClicks, NoInsertAtCapacity) {
  std::vector<float> depth, res;
  for (int i = 1; i <= 150; ++i) {
    depth.push_back(static_cast<float>(i));
    res.push_back(10.0f);
  }
  WellLogRecord w = MakeWellLog(depth, res);
  for (int k = 1; k <= 99; ++k) w.SegmentBoundaries(k) = k;
  w.SegmentBoundaries(100) = 150;
  w.SegmentCount = 100;
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, w);
  const std::vector<int> before = Boundaries(w);
  EXPECT_FALSE(LeftAt(w, frames, 130.0f));
  EXPECT_EQ(Boundaries(w), before);
  ExpectInvariants(w);
  // One boundary fewer: the same click inserts sample 130 before the last.
  w.SegmentCount = 99;
  w.SegmentBoundaries(99) = 150;
  EXPECT_TRUE(LeftAt(w, frames, 130.0f));
  EXPECT_EQ(w.SegmentBoundaries(99), 130);
  ExpectInvariants(w);
}

TEST_F(WellLogClicks, RightClicksRemoveTheNearestInnerBoundaryPoint) {
  WellLogRecord w = FiveSampleLog();
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, w);
  LeftAt(w, frames, 20);
  LeftAt(w, frames, 40);
  ASSERT_EQ(Boundaries(w), (std::vector<int>{1, 2, 4, 5}));
  const GraphFrame cp = WellLogPanelAsDrawn(frames, kConductancePanel);
  // Away from every inner point (the end points are never candidates).
  Pos p = At(2.2f, 50.0f, cp);
  EXPECT_FALSE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  p = At(1.0f, 40.0f, cp);  // right depth, conductance 1.1 S off
  EXPECT_FALSE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  // On the point of sample 4 (2.1 S at 40 m).
  p = At(2.1f, 40.0f, cp);
  EXPECT_TRUE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  EXPECT_EQ(Boundaries(w), (std::vector<int>{1, 2, 5}));
  ExpectInvariants(w);
  p = At(1.0f, 20.0f, cp);
  EXPECT_TRUE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  EXPECT_EQ(Boundaries(w), (std::vector<int>{1, 5}));
  // Only the two ends left: nothing to remove anywhere.
  EXPECT_FALSE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  ExpectInvariants(w);
}

TEST_F(WellLogClicks, OnePanelHiddenClicksMeasureOnTheShownOne) {
  WellLogRecord w = FiveSampleLog();
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, w);
  ViewFlags.WellLogShowLog = false;
  ViewFlags.WellLogShowLayered = false;
  // The conductance panel alone spans from page x 1.25: its point of sample 3 moved left.
  const GraphFrame cp = WellLogPanelAsDrawn(frames, kConductancePanel);
  ASSERT_FLOAT_EQ(cp.OriginX, 1.25f);
  EXPECT_TRUE(InsertSegmentBoundary(w, frames, 3000, At(2.0f, 30.0f, cp).y));
  Pos p = At(2.0f, 30.0f, cp);
  EXPECT_TRUE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  EXPECT_EQ(Boundaries(w), (std::vector<int>{1, 5}));

  // Conductance hidden: a right click measures the height on the log panel alone.
  ResetCoreState();
  ViewFlags.WellLogShowConductance = false;
  ViewFlags.WellLogShowSegments = false;
  EXPECT_TRUE(LeftAt(w, frames, 30));
  const GraphFrame lp = WellLogPanelAsDrawn(frames, kLogPanel);
  p = At(100.0f, 30.0f, lp);
  EXPECT_TRUE(RemoveSegmentBoundary(w, frames, p.x, p.y));
  EXPECT_EQ(Boundaries(w), (std::vector<int>{1, 5}));
}

TEST_F(WellLogClicks, ClearSegmentsLeavesTheEnds) {
  WellLogRecord w = FiveSampleLog();
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, w);
  for (float d : {20.0f, 30.0f, 40.0f}) LeftAt(w, frames, d);
  ClearSegments(w);
  EXPECT_EQ(Boundaries(w), (std::vector<int>{1, 5}));
  ExpectInvariants(w);
}

// ---- Zoom -----------------------------------------------------------------------------

TEST_F(WellLogClicks, ZoomReAxesOnePanelAndTheOtherTakesItsDepthAxis) {
  const WellLogRecord w = MakeWellLog({0, 20, 40, 60, 80, 100}, {5, 10, 50, 100, 500, 1000});
  WellLogGraphFrames frames{};
  ComputeWellLogRanges(frames, w);
  const GraphFrame lpBefore = frames[kLogPanel];
  GraphFrame cp = WellLogPanelAsDrawn(frames, kConductancePanel);
  const Pos a = At(cp.StartX + cp.StepX, 30.0f, cp);
  const Pos b = At(cp.StartX + 2.0f * cp.StepX, 60.0f, cp);
  ZoomWellLogToBox(frames, a.x, a.y, b.x, b.y);
  const GraphFrame& lp = frames[kLogPanel];
  cp = frames[kConductancePanel];
  EXPECT_FLOAT_EQ(cp.OriginX, 5.25f);
  EXPECT_NEAR(cp.LengthX * static_cast<float>(cp.IntervalsX), 4.0f, 1e-4f);
  EXPECT_NEAR(cp.LengthY * static_cast<float>(cp.IntervalsY), -6.0f, 1e-4f);
  EXPECT_GT(cp.StartY, lpBefore.StartY);  // the depth axis now starts near 30 m
  // The log panel keeps its resistivity axis and takes the depth axis.
  EXPECT_EQ(lp.FirstDecadeX, lpBefore.FirstDecadeX);
  EXPECT_EQ(lp.IntervalsX, lpBefore.IntervalsX);
  EXPECT_EQ(lp.StartY, cp.StartY);
  EXPECT_EQ(lp.StepY, cp.StepY);
  EXPECT_EQ(lp.IntervalsY, cp.IntervalsY);
  EXPECT_EQ(lp.LengthY, cp.LengthY);
  EXPECT_EQ(lp.FirstDecadeY, cp.FirstDecadeY);

  // With the log panel hidden a box on the left half zooms the conductance panel shown there.
  ComputeWellLogRanges(frames, w);
  ViewFlags.WellLogShowLog = false;
  ViewFlags.WellLogShowLayered = false;
  const GraphFrame lpRanged = frames[kLogPanel];
  cp = WellLogPanelAsDrawn(frames, kConductancePanel);
  const Pos c = At(cp.StartX, 40.0f, cp);
  const Pos d = At(cp.StartX + cp.StepX, 70.0f, cp);
  ASSERT_LT(c.x, 5250);
  ZoomWellLogToBox(frames, c.x, c.y, d.x, d.y);
  EXPECT_EQ(frames[kLogPanel].IntervalsX, lpRanged.IntervalsX);
  EXPECT_FLOAT_EQ(frames[kConductancePanel].OriginX, 5.25f);
  EXPECT_GT(frames[kConductancePanel].StartY, lpRanged.StartY);
  EXPECT_NEAR(frames[kConductancePanel].LengthX * static_cast<float>(frames[kConductancePanel].IntervalsX),
              4.0f, 1e-4f);
}

// ---- Set Layered Model ------------------------------------------------------------------

LayerModel ModelOf(int valuesPerLayer, bool depthsGiven) {
  LayerModel m;
  m.LayerCount = 3;
  m.ValuesPerLayer = valuesPerLayer;
  m.DepthsGiven = depthsGiven;
  return m;
}

TEST(SetLayeredModel, OneLayerPerSegment) {
  struct Case {
    const char* name;
    int valuesPerLayer;
    bool depthsGiven, conductivity;
    std::vector<float> par;
  };
  // Boundary at sample 3 of the five-sample log: 20 m / 2 S and 20 m / 0.2 S.
  const std::vector<Case> cases = {
      {"thickness form", 1, false, false, {10.0f, 100.0f, 30.0f}},
      {"depth form", 1, true, false, {10.0f, 100.0f, 30.0f}},
      {"with IP values", 2, false, false, {10.0f, 100.0f, 10.0f, 10.0f, 30.0f}},
      {"conductivity in mS/m", 1, false, true, {100.0f, 10.0f, 30.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WellLogRecord w = FiveSampleLog();
    w.SegmentBoundaries(2) = 3;
    w.SegmentBoundaries(3) = 5;
    w.SegmentCount = 3;
    LayerModel m = ModelOf(c.valuesPerLayer, c.depthsGiven);
    ASSERT_EQ(LayeredModelFromWellLog(m, c.conductivity, w), 0);
    EXPECT_EQ(m.LayerCount, 2);
    EXPECT_EQ(m.ValuesPerLayer, c.valuesPerLayer);
    EXPECT_EQ(static_cast<bool>(m.DepthsGiven), c.depthsGiven);
    ASSERT_EQ(m.ParameterCount, static_cast<int>(c.par.size()));
    for (int i = 1; i <= m.ParameterCount; ++i) {
      EXPECT_NEAR(m.PAR(i), c.par[static_cast<std::size_t>(i - 1)], 1e-4f) << i;
      EXPECT_FALSE(static_cast<bool>(m.LFIX(i)));
      EXPECT_FALSE(static_cast<bool>(m.LMTP(i)));
      EXPECT_EQ(m.PARU(i), 0.0f);
      EXPECT_EQ(m.PARD(i), 0.0f);
    }
  }
}

TEST(SetLayeredModel, ThicknessAndDepthFormsDescribeOneModel) {
  WellLogRecord w = FiveSampleLog();
  w.SegmentBoundaries(2) = 2;
  w.SegmentBoundaries(3) = 4;
  w.SegmentBoundaries(4) = 5;
  w.SegmentCount = 4;
  LayerModel thick = ModelOf(1, false), depth = ModelOf(1, true);
  ASSERT_EQ(LayeredModelFromWellLog(thick, false, w), 0);
  ASSERT_EQ(LayeredModelFromWellLog(depth, false, w), 0);
  ASSERT_EQ(thick.LayerCount, 3);
  EXPECT_FLOAT_EQ(thick.PAR(4), 20.0f);  // surface to 20 m
  EXPECT_FLOAT_EQ(thick.PAR(5), 20.0f);  // 20 to 40 m
  EXPECT_FLOAT_EQ(depth.PAR(4), 20.0f);
  EXPECT_FLOAT_EQ(depth.PAR(5), 40.0f);
}

TEST(SetLayeredModel, AfterAnImportOneLayerOfTheWholeLog) {
  LayerModel m = ModelOf(1, false);
  ASSERT_EQ(LayeredModelFromWellLog(m, false, FiveSampleLog()), 0);
  EXPECT_EQ(m.LayerCount, 1);
  EXPECT_EQ(m.ParameterCount, 1);
  EXPECT_NEAR(m.PAR(1), 40.0f / 2.2f, 1e-4f);
}

// Model depths from the log's: depths from 0 down as they are, elevations and
// depths above 0 from the top of the log; boundary depths that are equal, turn
// back or are not numbers refuse the log, leaving the model as it was. No
// thickness is ever 0 or less and no value infinite or NaN.
TEST(SetLayeredModel, DepthsBelowTheTopOfTheLogOrARefusal) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<float> depths;       // four samples, each a boundary
    std::vector<float> thicknesses;  // empty: refused
  };
  const std::vector<Case> cases = {
      {"depths from 10 m", {10, 20, 35, 40}, {20, 15}},
      {"elevations", {0, -20, -60, -120}, {20, 40}},
      {"elevations above sea level", {300, 290, 250, 200}, {10, 40}},
      {"depths read upwards", {50, 40, 30, 20}, {10, 10}},
      {"depths from above 0", {-5, 5, 15, 30}, {10, 10}},
      {"all equal", {20, 20, 20, 20}, {}},
      {"two equal", {10, 20, 20, 30}, {}},
      {"turning back", {10, 30, 20, 40}, {}},
      {"not a number", {nan, 20, 30, nan}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WellLogRecord w = MakeWellLog(c.depths, {10, 20, 30, 40});
    w.SegmentBoundaries(2) = 2;
    w.SegmentBoundaries(3) = 3;
    w.SegmentBoundaries(4) = 4;
    w.SegmentCount = 4;
    for (bool conductivity : {false, true}) {
      LayerModel m = ModelOf(2, false);
      const int status = LayeredModelFromWellLog(m, conductivity, w);
      if (c.thicknesses.empty()) {
        EXPECT_EQ(status, kWellLogDepthsRefused);
        EXPECT_EQ(m.LayerCount, 3);
        EXPECT_FALSE(m.PAR.allocated());
        continue;
      }
      ASSERT_EQ(status, 0);
      ASSERT_EQ(m.ParameterCount, 8);
      for (int i = 1; i <= m.ParameterCount; ++i) {
        EXPECT_TRUE(std::isfinite(m.PAR(i))) << i;
        EXPECT_GT(m.PAR(i), 0.0f) << i;
      }
      // Layer 1 from depth 0 to the model depth of boundary 2.
      EXPECT_FLOAT_EQ(m.PAR(7), c.thicknesses[0]);
      EXPECT_FLOAT_EQ(m.PAR(8), c.thicknesses[1]);
    }
  }
  WellLogRecord flat = MakeWellLog({20, 20, 20}, {10, 10, 10});
  LayerModel m = ModelOf(1, false);
  EXPECT_EQ(LayeredModelFromWellLog(m, false, flat), kWellLogDepthsRefused);
}

TEST(SetLayeredModel, ARecordWithoutSegmentsChangesNothing) {
  LayerModel m = ModelOf(1, true);
  WellLogRecord w = FiveSampleLog();
  w.SegmentCount = 1;
  EXPECT_EQ(LayeredModelFromWellLog(m, false, w), 0);
  EXPECT_EQ(m.LayerCount, 3);
  EXPECT_FALSE(m.PAR.allocated());
}

}  // namespace
