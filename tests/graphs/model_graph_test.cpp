// The model graph: axis scaling of the panels, staircases, panels with titles,
// the models drawn over the data graph, and the MT transform curves.

#include "graphs/model_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/core_state.h"
#include "forward/mt_forward.h"
#include "graph_fixtures.h"
#include "graphs/axis_range.h"
#include "graphs/graph_layout.h"
#include "graphs/graphs_state.h"
#include "graphs/model_axis_scaling.h"
#include "graphs/model_staircase.h"
#include "graphs/mt_transform_curves.h"
#include "graphs/pen_plot.h"
#include "graphs/record_extents.h"

namespace {

using graphs_test::CountLines;
using graphs_test::FindText;
using graphs_test::GraphRecordTest;
using graphs_test::MakeSounding;
using graphs_test::ResetGraphGlobals;
using graphs_test::SetModel;
using graphs_test::SetSynthetics;

// ---- Axis scaling -------------------------------------------------------------------

class ModelAxisScaling : public testing::Test {
 protected:
  // ResetGraphGlobals runs before and after each test, so view flags that a test turns on, such as
  // LBOSTICK, cannot carry into the next test's autoscaling.
  void SetUp() override { ResetGraphGlobals(); }
  void TearDown() override { ResetGraphGlobals(); }
  ModelGraphFrames frames{};
};

TEST_F(ModelAxisScaling, ThreeLayerModelGetsWholeDecadesOfValueAndDepth) {
  // Depths 5 and 25 describe the same boundaries as thicknesses 5 and 20 (5 + 20 = 25), so both
  // passes must yield identical frames.
  for (bool depthsGiven : {false, true}) {
    SoundingRecord r = MakeSounding("Schlumberger Array", 4, 1, 1);
    if (depthsGiven) {
      SetModel(r, 1, {20.0f, 150.0f, 700.0f}, {5.0f, 25.0f}, true);
    } else {
      SetModel(r, 1, {20.0f, 150.0f, 700.0f}, {5.0f, 20.0f});
    }
    AutoscaleModelGraph(frames, r, false, true);
    const GraphFrame& f = frames[0];
    // The values 20 to 700 ohm-m fall between 10^1 and 10^3, so the value axis starts at decade 1
    // and spans two decades.
    EXPECT_EQ(f.FirstDecadeX, 1) << depthsGiven;
    EXPECT_EQ(f.IntervalsX, 2);
    EXPECT_TRUE(static_cast<bool>(f.LogX));
    EXPECT_FLOAT_EQ(f.StepX, 0.0f);
    EXPECT_EQ(f.FirstDecadeY, 0);  // 4.5 .. 27.5 m
    EXPECT_EQ(f.IntervalsY, 2);
    EXPECT_TRUE(static_cast<bool>(f.LogY));
  }
}

// A layer value on a whole decade lies inside the value axis, not on the frame's edge.
TEST_F(ModelAxisScaling, LayerValuesOnWholeDecadesLieInsideTheFrame) {
  struct Case {
    float low, high;
    int first, intervals;
  };
  // 10 and 10.05 both push the first decade down to 0, while 12 keeps it at 1. The 100 to 1000
  // case gains a decade at each end, giving 10^1 to 10^4.
  for (const Case c : {Case{10.0f, 500.0f, 0, 3}, Case{10.05f, 500.0f, 0, 3}, Case{12.0f, 500.0f, 1, 2},
                       Case{0.02f, 0.1f, -2, 2}, Case{100.0f, 1000.0f, 1, 3}}) {
    SoundingRecord r = MakeSounding("Schlumberger Array", 4, 1, 1);
    SetModel(r, 1, {c.low, c.high}, {5.0f});
    AutoscaleModelGraph(frames, r, false, true);
    const GraphFrame& f = frames[0];
    EXPECT_EQ(f.FirstDecadeX, c.first) << c.low;
    EXPECT_EQ(f.IntervalsX, c.intervals) << c.low;
    // The 0.001 slack in log units demands strict interiority: a value exactly on the first or
    // last decade fails.
    EXPECT_GT(std::log10(c.low), static_cast<float>(f.FirstDecadeX) + 0.001f) << c.low;
    EXPECT_LT(std::log10(c.high), static_cast<float>(f.FirstDecadeX + f.IntervalsX) - 0.001f) << c.high;
  }
}

// A log axis scales from values it can place: a layer of 0, a negative
// resistivity, a boundary at depth 0 or above, or an empty 1e20 never widens it;
// the model's other values keep their decades (10 .. 1000 ohm-m).
TEST_F(ModelAxisScaling, ZeroNegativeAndEmptyValuesNeverWidenTheLogAxes) {
  struct Case {
    const char* name;
    std::initializer_list<float> values, bounds;
    bool depthsGiven;
    int firstDepthDecade, depthDecades;
  };
  // Each case keeps the same placeable resistivities, 20 to 700, so the value axis is always
  // decade 1 plus two. Only the depth axis varies.
  const Case cases[] = {
      {"as it should be", {20.0f, 150.0f, 700.0f, 300.0f}, {5.0f, 20.0f, 40.0f}, false, 0, 2},
      {"a 0 ohm-m layer", {20.0f, 0.0f, 700.0f, 300.0f}, {5.0f, 20.0f, 40.0f}, false, 0, 2},
      {"a negative resistivity", {20.0f, -1e-9f, 700.0f, 300.0f}, {5.0f, 20.0f, 40.0f}, false, 0, 2},
      {"an empty resistivity", {20.0f, 1e20f, 700.0f, 300.0f}, {5.0f, 20.0f, 40.0f}, false, 0, 2},
      {"an empty thickness", {20.0f, 150.0f, 700.0f, 300.0f}, {5.0f, 20.0f, 1e20f}, false, 0, 2},
      // The boundaries the axis can place: 25 and 65 m.
      {"a first thickness of 0", {20.0f, 150.0f, 700.0f, 300.0f}, {0.0f, 25.0f, 40.0f}, false, 1, 1},
      {"depths from above 0", {20.0f, 150.0f, 700.0f, 300.0f}, {-3.0f, 25.0f, 65.0f}, true, 1, 1},
  };
  // Every case rebuilds the sounding and resets the globals, so each one starts from the same
  // state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGraphGlobals();
    SoundingRecord r = MakeSounding("Schlumberger Array", 4, 1, 1);
    SetModel(r, 1, c.values, c.bounds, c.depthsGiven);
    AutoscaleModelGraph(frames, r, false, true);
    const GraphFrame& f = frames[0];
    EXPECT_EQ(f.FirstDecadeX, 1);
    EXPECT_EQ(f.IntervalsX, 2);
    EXPECT_EQ(f.FirstDecadeY, c.firstDepthDecade);
    EXPECT_EQ(f.IntervalsY, c.depthDecades);
  }
  // Nothing a log axis can place: 1 to 100 on both, with their margins.
  SoundingRecord r = MakeSounding("Schlumberger Array", 4, 1, 1);
  // Both layer values and the only boundary are unplaceable on a log axis. This exercises the
  // fallback range given in the comments below.
  SetModel(r, 1, {0.0f, -5.0f}, {0.0f});
  AutoscaleModelGraph(frames, r, false, true);
  EXPECT_EQ(frames[0].FirstDecadeX, -1);
  EXPECT_EQ(frames[0].IntervalsX, 4);  // 0.99 .. 101
  EXPECT_EQ(frames[0].FirstDecadeY, -1);
  EXPECT_EQ(frames[0].IntervalsY, 4);  // 0.9 .. 110
}

// With no boundary, the depth axis is taken from the data abscissae with 10% margins. The expected
// decades come from LogDecades rather than from fixed numbers.
TEST_F(ModelAxisScaling, HalfSpaceSpansTheDataAbscissae) {
  SoundingRecord r = MakeSounding("Schlumberger Array", 8, 1, 1);  // 1 .. 128
  SetModel(r, 1, {50.0f}, {});
  AutoscaleModelGraph(frames, r, false, true);
  int first = 0, last = 0;
  // LogDecades returns the enclosing first and last exponents, so last minus first is the interval
  // count the frame should hold.
  LogDecades(0.9f * 1.0f, 1.1f * 128.0f, first, last);
  EXPECT_EQ(frames[0].FirstDecadeY, first);
  EXPECT_EQ(frames[0].IntervalsY, last - first);
  // An empty first gate (time 0) is passed over: the span starts at the second point.
  r.D.TIME(1, 1) = 0.0f;
  AutoscaleModelGraph(frames, r, false, true);
  LogDecades(0.9f * 2.0f, 1.1f * 128.0f, first, last);
  EXPECT_EQ(frames[0].FirstDecadeY, first);
  EXPECT_EQ(frames[0].IntervalsY, last - first);
  // Without points the axis is still finite.
  SoundingRecord empty = MakeSounding("Schlumberger Array", 0, 1, 1);
  SetModel(empty, 1, {50.0f}, {});
  AutoscaleModelGraph(frames, empty, false, true);
  EXPECT_GE(frames[0].IntervalsY, 1);
}

TEST_F(ModelAxisScaling, IpPanelIsLinear) {
  SoundingRecord r = MakeSounding("Schlumberger Array", 4, 2, 2);
  // Values are grouped by kind: resistivities 100 and 10, then IP effects 3 and 27. The linear IP
  // axis therefore spans 3 to 27.
  SetModel(r, 2, {100.0f, 10.0f, 3.0f, 27.0f}, {10.0f});
  AutoscaleModelGraph(frames, r, false, true);
  EXPECT_TRUE(static_cast<bool>(frames[0].LogX));
  EXPECT_FALSE(static_cast<bool>(frames[1].LogX));
  GraphFrame expected;
  // The expected linear axis is computed by the same NiceLinearAxis call. The test checks that the
  // IP panel uses it, not what its numbers are.
  NiceLinearAxis(3.0f, 27.0f, expected.StartX, expected.StepX, expected.IntervalsX, expected.FirstDecadeX);
  EXPECT_FLOAT_EQ(frames[1].StartX, expected.StartX);
  EXPECT_FLOAT_EQ(frames[1].StepX, expected.StepX);
  EXPECT_EQ(frames[1].IntervalsX, expected.IntervalsX);
  EXPECT_TRUE(static_cast<bool>(frames[1].LogY));
}

TEST_F(ModelAxisScaling, EquivalentModelsAndTheSmoothModelExtendTheAxes) {
  SoundingRecord r = MakeSounding("Schlumberger Array", 4, 1, 1);
  SetModel(r, 1, {20.0f, 150.0f, 700.0f}, {5.0f, 20.0f});
  const int n = r.M.ParameterCount;
  // allocate returns 0 on success. It gives 2n rows of n parameters each, here 10 rows of 5.
  ASSERT_EQ(r.EQUIVA.allocate(2 * n, n), 0);
  // Every row starts as a copy of the model, so only the two entries changed below can widen the
  // axes.
  for (int k = 1; k <= 2 * n; ++k)
    for (int i = 1; i <= n; ++i) r.EQUIVA(k, i) = r.M.PAR(i);
  r.EQUIVA(3, 1) = 5000.0f;  // a value beyond the model's
  // Parameter 4 is the first thickness here, after the three resistivities.
  r.EQUIVA(4, 4) = 0.5f;     // a shallower first boundary
  r.EquivalenceMaxDepth = 300.0f;
  r.EquivalenceValid = true;
  AutoscaleModelGraph(frames, r, true, true);
  EXPECT_EQ(frames[0].FirstDecadeX, 1);
  EXPECT_EQ(frames[0].IntervalsX, 3);     // 10 .. 10^4
  EXPECT_EQ(frames[0].FirstDecadeY, -1);  // 0.45 .. 330
  EXPECT_EQ(frames[0].IntervalsY, 4);

  // A widening call for the smooth model starts from the kept, already widened range.
  SoundingRecord smooth = MakeSounding("Schlumberger Array", 4, 1, 1);
  SetModel(smooth, 1, {1.0f, 2.0f}, {2000.0f});
  // The last argument false keeps the range left by the call above. The smooth model's 1 ohm-m
  // moves the first value decade to -1. Its 2000 m boundary, times 1.1, is 2200, which needs 10^4.
  // Counting from 10^-1, that gives five depth decades.
  AutoscaleModelGraph(frames, smooth, false, false);
  EXPECT_EQ(frames[0].FirstDecadeX, -1);  // 1 ohm-m inside the frame, not on its edge
  EXPECT_EQ(frames[0].IntervalsY, 5);     // deepest 2000 * 1.1
}

TEST_F(ModelAxisScaling, EmptyModelLeavesThePanelsAndOddValuesNeverEnter) {
  // A sentinel of 7 shows that a sounding without layers leaves the frame untouched.
  frames[0].FirstDecadeX = 7;
  SoundingRecord r = MakeSounding("Schlumberger Array", 4, 1, 1);
  AutoscaleModelGraph(frames, r, false, true);
  EXPECT_EQ(frames[0].FirstDecadeX, 7);

  // Of the four layer values only 30 can be placed, and 30 lies between 10^1 and 10^2, so one
  // decade results.
  SetModel(r, 1, {0.0f, std::numeric_limits<float>::quiet_NaN(), 1e15f, 30.0f}, {5.0f, 20.0f, 30.0f});
  AutoscaleModelGraph(frames, r, false, true);
  EXPECT_EQ(frames[0].FirstDecadeX, 1);
  EXPECT_EQ(frames[0].IntervalsX, 1);
}

// An MT sounding of a three-layer earth, its observed values the model's response.
SoundingRecord MtSounding(int points) {
  SoundingRecord s = MakeSounding("Magnetotelluric Data", points, 2, 2);
  // The second data column is drawn on a linear scale.
  s.D.LOGDAT(2) = false;
  // Abscissae start at 1000 and halve at each point. Twenty-five points reach 1000 / 2^24, about
  // 6e-5.
  float f = 1000.0f;
  for (int i = 1; i <= points; ++i) {
    s.D.TIME(i, 1) = f;
    f /= 2.0f;
  }
  SetModel(s, 1, {100.0f, 10.0f, 1000.0f}, {500.0f, 2000.0f});
  // CalcMT fills SVOLT with the model's response. Copying it into VOLTS makes the observed data
  // match the model exactly.
  CalcMT(s);
  for (int i = 1; i <= points; ++i) {
    s.D.VOLTS(i, 1) = s.SVOLT(i, 1);
    s.D.VOLTS(i, 2) = s.SVOLT(i, 2);
  }
  return s;
}

TEST_F(ModelAxisScaling, TransformCurvesWidenTheValueAxisOfMtSoundingsOnly) {
  SoundingRecord s = MtSounding(25);
  SetModel(s, 1, {150.0f, 150.0f}, {500.0f});  // a model inside one decade
  AutoscaleModelGraph(frames, s, false, true);
  // The model's values lie inside one decade, so before any transform curve is enabled the value
  // axis holds a single decade.
  EXPECT_EQ(frames[0].IntervalsX, 1);
  ViewFlags.LBOSTICK = true;
  AutoscaleModelGraph(frames, s, false, true);
  EXPECT_GE(frames[0].IntervalsX, 2);  // the Bostick curve reaches about 10 and 1000 ohm-m

  // Three points give at most two Bostick points: nothing is added.
  SoundingRecord few = MtSounding(3);
  SetModel(few, 1, {150.0f, 150.0f}, {500.0f});
  AutoscaleModelGraph(frames, few, false, true);
  EXPECT_EQ(frames[0].IntervalsX, 1);
}

// ---- Staircases ---------------------------------------------------------------------

TEST(ModelStaircase, ThicknessesAndDepthsGiveTheSameStairs) {
  const float v[3] = {10.0f, 20.0f, 30.0f};
  const float thick[2] = {10.0f, 20.0f};
  const float depth[2] = {10.0f, 30.0f};
  // Each layer adds two points at its value, from the top limit 1 down through boundaries 10 and
  // 30 to the bottom limit 100. That makes x[i] = v[i / 2].
  const float expectedY[6] = {1.0f, 10.0f, 10.0f, 30.0f, 30.0f, 100.0f};
  for (bool given : {false, true}) {
    float x[6], y[6];
    int count = 0;
    BuildModelStaircase(1.0f, 100.0f, x, y, count, v, given ? depth : thick, 3, given);
    ASSERT_EQ(count, 6);
    for (int i = 0; i < 6; ++i) {
      EXPECT_FLOAT_EQ(y[i], expectedY[i]) << i;
      EXPECT_FLOAT_EQ(x[i], v[i / 2]);
    }
  }
}

TEST(ModelStaircase, HalfSpaceAndBoundariesBeyondTheLimits) {
  float x[6], y[6];
  // Starting count at -1 proves the call writes it.
  int count = -1;
  const float v1[1] = {7.0f};
  BuildModelStaircase(1.0f, 100.0f, x, y, count, v1, nullptr, 1, false);
  ASSERT_EQ(count, 2);
  EXPECT_FLOAT_EQ(y[0], 1.0f);
  EXPECT_FLOAT_EQ(y[1], 100.0f);

  const float v[3] = {1.0f, 2.0f, 3.0f};
  // Both thicknesses reach past the bottom limit of 100, so every point after the first is clamped
  // to 100.
  const float deep[2] = {200.0f, 50.0f};
  BuildModelStaircase(1.0f, 100.0f, x, y, count, v, deep, 3, false);
  for (int i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(y[i], 100.0f) << i;

  // A layer count of 0 yields no points, even with value and boundary arrays supplied.
  BuildModelStaircase(1.0f, 100.0f, x, y, count, v, deep, 0, false);
  EXPECT_EQ(count, 0);
}

TEST(ModelStaircase, MidDepthPointsSitInTheMiddleOfEachLayer) {
  const float v[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  const float thick[3] = {10.0f, 20.0f, 40.0f};
  const float depth[3] = {10.0f, 40.0f, 80.0f};
  float x[5], y[5];
  int count = 0;
  // Thicknesses 10, 20 and 40 put boundaries at 10, 30 and 70. The points are the top 0, the
  // midpoints 5, 20 and 50, and the limit 500, so there is one more point than layers.
  BuildModelStaircaseMidDepth(500.0f, x, y, count, v, thick, 4, false);
  ASSERT_EQ(count, 5);
  const float yt[5] = {0.0f, 5.0f, 20.0f, 50.0f, 500.0f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(y[i], yt[i]) << i;
  // With depths given, the checks expect each mid point at the geometric mean of the layer's
  // boundaries.
  BuildModelStaircaseMidDepth(500.0f, x, y, count, v, depth, 4, true);
  EXPECT_FLOAT_EQ(y[2], 20.0f);  // sqrt(10 * 40)
  EXPECT_FLOAT_EQ(y[3], std::sqrt(40.0f * 80.0f));
  EXPECT_FLOAT_EQ(x[4], 4.0f);
}

// ---- Drawing ------------------------------------------------------------------------

class ModelGraphDrawing : public GraphRecordTest {
 protected:
  // Lays out both graphs of s and draws the model graph.
  void Draw(SoundingRecord& s, SoundingRecord& sm, bool layered = true, bool equivalents = false,
            bool smooth = false, bool smoothEquivalents = false) {
    // Scaling and layout must run before drawing, so the frames have origins and scales. Clearing
    // the record leaves only this drawing in it.
    SCALE_Y(s, sm, data, model);
    LayoutGraphFrames(s, sm, data, model);
    KitDrawRecordClear();
    PenPlot(0.0f, 0.0f, 1);
    // With LMODONDAT set, the model is drawn into the data graph's frames instead of its own.
    DrawModelGraph(s, sm, static_cast<bool>(ViewFlags.LMODONDAT) ? data : model, layered, equivalents, smooth,
                   smoothEquivalents);
  }
  DataGraphFrames data{};
  ModelGraphFrames model{};
};

TEST_F(ModelGraphDrawing, NoLayersDrawsNothing) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 4, 1, 1), sm;
  PenPlot(0.0f, 0.0f, 1);
  KitDrawRecordClear();
  // Draw is skipped because the sounding has no model, so the default frames are passed straight
  // in and nothing may be recorded.
  DrawModelGraph(s, sm, model, true, false, false, false);
  EXPECT_TRUE(graphs_test::Drawn().empty());
}

TEST_F(ModelGraphDrawing, PanelsCarryTheirTitlesAndTheStaircaseRunsDownwards) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 8, 2, 2), sm;
  s.D.LOGDAT(2) = false;
  SetModel(s, 2, {20.0f, 150.0f, 700.0f, 5.0f, 10.0f, 2.0f}, {5.0f, 20.0f});
  Draw(s, sm);
  EXPECT_NE(FindText("Resistivity (ohm-m)"), nullptr);
  EXPECT_NE(FindText("IP Effect"), nullptr);
  int depthTitles = 0;
  for (const KitPrimitive& p : graphs_test::DrawnTexts()) depthTitles += p.text == "Depth (m)";
  EXPECT_EQ(depthTitles, 1);  // on the first panel only
  // The negative length makes depth run down the page from the panel's top edge.
  EXPECT_LT(model[0].LengthY, 0.0f);
  EXPECT_FLOAT_EQ(model[0].OffsetY, 0.0f);
  EXPECT_FLOAT_EQ(model[0].TickLimit, 0.16f);

  // The layered staircase (colour 11): its first vertical stair at 20 ohm-m
  // from the top of the panel down to the first boundary at 5 m.
  const GraphFrame& f = model[0];
  // Page positions are the frame origin plus the scaled offset. The same mapping locates the
  // segments in the record.
  const float x20 = f.OriginX + DataToPageX(20.0f, f);
  const float y5 = f.OriginY + DataToPageY(5.0f, f);
  float lowest = 1e9f;
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (p.kind != KitPrimitiveKind::kLine || p.colour != GraphColour(6)) continue;
    // A broken line is recorded as many segments. Taking the lowest endpoint among the vertical
    // ones at x20 finds where the stair ends.
    if (std::fabs(p.x1 - x20) < 1e-3f && std::fabs(p.x2 - x20) < 1e-3f)
      lowest = std::fmin(lowest, std::fmin(p.y1, p.y2));
  }
  EXPECT_NEAR(lowest, y5, 0.031f);  // within one dash of the boundary
  EXPECT_LT(y5, f.OriginY);         // below the top edge
}

TEST_F(ModelGraphDrawing, EmConductivityPanelIsTitledConductivity) {
  SoundingRecord s = MakeSounding("EM Conductivity Data", 4, 2, 1, 3), sm;
  SetModel(s, 1, {20.0f, 40.0f}, {5.0f});
  CopyDataPartToSmooth(s, sm);
  Draw(s, sm);
  EXPECT_NE(FindText("Conductivity (mS/m)"), nullptr);
  EXPECT_EQ(FindText("Resistivity (ohm-m)"), nullptr);
}

TEST_F(ModelGraphDrawing, EquivalentModelsOfFixedParametersAreNotDrawn) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 8, 1, 1), sm;
  SetModel(s, 1, {20.0f, 150.0f}, {10.0f});
  const int n = s.M.ParameterCount;  // 3
  ASSERT_EQ(s.EQUIVA.allocate(2 * n, n), 0);
  for (int k = 1; k <= 2 * n; ++k)
    for (int i = 1; i <= n; ++i) s.EQUIVA(k, i) = s.M.PAR(i) * (1.0f + 0.1f * static_cast<float>(k));
  s.EquivalenceValid = true;
  Draw(s, sm, true, true);
  const int all = CountLines(GraphColour(5));
  EXPECT_GT(all, 0);
  // With 2n rows, each parameter has two. Fixing parameter 2 drops its rows 3 and 4 from the
  // drawing but leaves the rest.
  s.M.LFIX(2) = true;  // rows 3 and 4
  Draw(s, sm, true, true);
  const int someFixed = CountLines(GraphColour(5));
  EXPECT_LT(someFixed, all);
  EXPECT_GT(someFixed, 0);
  // The layered model hidden hides its equivalent models too.
  Draw(s, sm, false, true);
  EXPECT_EQ(CountLines(GraphColour(5)), 0);
  EXPECT_EQ(CountLines(GraphColour(6)), 0);
}

TEST_F(ModelGraphDrawing, SmoothModelNeedsValidSynthetics) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 8, 1, 1), sm;
  SetModel(s, 1, {20.0f, 150.0f}, {10.0f});
  SetModel(sm, 1, {30.0f, 60.0f, 90.0f}, {4.0f, 12.0f});
  Draw(s, sm, true, false, true);
  // The smooth model is not drawn while its synthetics are not marked valid, even though it has
  // layers.
  EXPECT_EQ(CountLines(GraphColour(2)), 0);
  sm.SyntheticsValid = true;
  Draw(s, sm, true, false, true);
  EXPECT_GT(CountLines(GraphColour(2)), 0);
}

TEST_F(ModelGraphDrawing, ModelOnDataDrawsCurvesOnlyAlongTheDataAbscissa) {
  ViewFlags.LMODONDAT = true;
  SoundingRecord s = MakeSounding("Schlumberger Array", 8, 1, 1), sm;
  SetModel(s, 1, {20.0f, 150.0f}, {10.0f});
  Draw(s, sm);
  // On the data graph the model draws no titles, labels or frame lines. Those belong to the data
  // graph's own drawing.
  EXPECT_TRUE(graphs_test::DrawnTexts().empty());
  EXPECT_EQ(CountLines(GraphColour(9)), 0);
  EXPECT_FLOAT_EQ(data[0].TickLimit, 0.16f);
  EXPECT_TRUE(static_cast<bool>(data[0].TickLimitOn));
  // The boundary at 10 m is a vertical stair on the data graph's abscissa.
  const GraphFrame& f = data[0];
  // The 10 m boundary is placed with the data frame's x scale, so the stair shares the data
  // abscissa.
  const float x10 = f.OriginX + DataToPageX(10.0f, f);
  bool found = false;
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (p.kind == KitPrimitiveKind::kLine && p.colour == GraphColour(6) && std::fabs(p.x1 - x10) < 1e-3f &&
        std::fabs(p.x2 - x10) < 1e-3f)
      found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(ModelGraphDrawing, DamagedValuesPerLayerDrawsTwoPanelsAtMost) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 8, 1, 1), sm;
  SetModel(s, 1, {20.0f, 150.0f}, {10.0f});
  SCALE_Y(s, sm, data, model);
  LayoutGraphFrames(s, sm, data, model);
  // This is set after layout, so only DrawModelGraph sees the damaged count. The call below turns
  // every optional curve on, so each drawing path meets it.
  s.M.ValuesPerLayer = 3;  // PAR no longer holds the model: nothing read beyond it
  KitDrawRecordClear();
  PenPlot(0.0f, 0.0f, 1);
  DrawModelGraph(s, sm, model, true, true, true, true);
  // Three values per layer draw two panels: the resistivity panel once, and no third panel.
  EXPECT_EQ(ModelPanelCount(s), 2);
  int resistivityTitles = 0;
  for (const KitPrimitive& p : graphs_test::DrawnTexts())
    resistivityTitles += p.text == "Resistivity (ohm-m)";
  EXPECT_EQ(resistivityTitles, 1);
}

TEST_F(ModelGraphDrawing, MtTransformCurvesInTheirColours) {
  SoundingRecord s = MtSounding(25), sm;
  Draw(s, sm);
  EXPECT_EQ(CountLines(GraphColour(10)) + CountLines(GraphColour(3)), 0);  // both flags off
  ViewFlags.LBOSTICK = true;
  ViewFlags.LNIBLETT = true;
  // A copy of the 25 observed values of the first column, taken from VOLTS(1, 1) onward, is
  // compared after drawing.
  const std::vector<float> observed(&s.D.VOLTS(1, 1), &s.D.VOLTS(1, 1) + 25);
  Draw(s, sm);
  EXPECT_GT(CountLines(GraphColour(10)), 0);
  EXPECT_GT(CountLines(GraphColour(3)), 0);
  // Drawing never changes the sounding.
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(s.D.VOLTS(i, 1), observed[static_cast<std::size_t>(i - 1)]);
  // Another data type draws no transform curve.
  SoundingRecord dc = MakeSounding("Schlumberger Array", 8, 1, 1);
  SetModel(dc, 1, {20.0f, 150.0f}, {10.0f});
  Draw(dc, sm);
  EXPECT_EQ(CountLines(GraphColour(10)), 0);
}

TEST(MtTransformCurves, TwoPassCurvesFollowTheModel) {
  ResetGraphGlobals();
  SoundingRecord s = MtSounding(25);
  std::vector<float> out;
  int n = 0;
  // The return value 0 means success. The n resistivities come first in out, followed by the n
  // depths, which the loop reads at n + i.
  ASSERT_EQ(MtTransformCurve(s, MtTransform::kBostick, out, n), 0);
  ASSERT_GT(n, 2);
  // The Bostick curve gets at most one point fewer than the 25 data points, and the Niblett curve
  // at most one per point.
  EXPECT_LE(n, 24);
  // Resistivities start near the top layer's 100 ohm-m; depths increase.
  EXPECT_GT(out[0], 50.0f);
  EXPECT_LT(out[0], 200.0f);
  for (int i = 1; i < n; ++i)
    EXPECT_GT(out[static_cast<std::size_t>(n + i)], out[static_cast<std::size_t>(n + i - 1)]);
  ASSERT_EQ(MtTransformCurve(s, MtTransform::kNiblett, out, n), 0);
  EXPECT_GT(n, 2);
  EXPECT_LE(n, 25);

  SoundingRecord few = MtSounding(3);
  ASSERT_EQ(MtTransformCurve(few, MtTransform::kBostick, out, n), 0);
  // Three data points give at most two Bostick points.
  EXPECT_LE(n, 2);
}

}  // namespace
