// Picking data points and model handles, the drag's write rules, the cursor
// readout and the point texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/pen_plot.h"
#include "graphs/redraw_graphs.h"
#include "graphs/rubber_lines.h"
#include "interaction/cursor_readout.h"
#include "interaction/data_point_info.h"
#include "interaction/data_point_pick.h"
#include "interaction/model_handle_pick.h"
#include "interaction_fixture.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/qt/surface.h"

namespace {

using interactiontest::At;
using interactiontest::DefaultSoundingTest;
using interactiontest::MousePos;

using DataPointPickTest = DefaultSoundingTest;

TEST_F(DataPointPickTest, FindsThePointUnderTheMouseStrictlyWithinATenthOfAnInch) {
  const MousePos p7 = At(s.D.TIME(7, 1), s.D.VOLTS(7, 1), data[0]);
  int point = -1, column = -1;
  FindNearestDataPoint(p7.x, p7.y, s, data, point, column);
  EXPECT_EQ(point, 7);
  EXPECT_EQ(column, 1);
  // 0.1 inch is 125 units upward; 0.0992 inch (124 units) still picks.
  const float py = MouseToPageY(p7.y);
  const float pointY = data[0].OriginY + DataToPageY(s.D.VOLTS(7, 1), data[0]);
  const int near = p7.y - static_cast<int>(std::floor((0.0999f - (py - pointY)) * 1250.0f));
  FindNearestDataPoint(p7.x, near, s, data, point, column);
  EXPECT_EQ(point, 7) << "mouse y " << near;
  // Far from every point (above the curve) nothing is found.
  FindNearestDataPoint(p7.x, p7.y - 300, s, data, point, column);
  EXPECT_EQ(point, 0);
  EXPECT_EQ(column, 0);
}

TEST_F(DataPointPickTest, TiesGoToTheLowerPointAndBadValuesAreSafe) {
  // Point 8 made to coincide with point 7: the lower number wins.
  s.D.TIME(8, 1) = s.D.TIME(7, 1);
  s.D.VOLTS(8, 1) = s.D.VOLTS(7, 1);
  const MousePos p7 = At(s.D.TIME(7, 1), s.D.VOLTS(7, 1), data[0]);
  int point = 0, column = 0;
  FindNearestDataPoint(p7.x, p7.y, s, data, point, column);
  EXPECT_EQ(point, 7);
  // NaN and 1e20 values, a point count above the arrays, no points: no crash, nothing wrong picked.
  s.D.VOLTS(7, 1) = std::numeric_limits<float>::quiet_NaN();
  s.D.VOLTS(8, 1) = 1e20f;
  FindNearestDataPoint(p7.x, p7.y, s, data, point, column);
  EXPECT_NE(point, 7);
  EXPECT_NE(point, 8);
  s.D.H.PointCount = s.D.VOLTS.extent1() + 5;
  FindNearestDataPoint(p7.x, p7.y, s, data, point, column);
  s.D.H.PointCount = 0;
  FindNearestDataPoint(p7.x, p7.y, s, data, point, column);
  EXPECT_EQ(point, 0);
}

using ModelHandlePickTest = DefaultSoundingTest;

TEST_F(ModelHandlePickTest, LayerValuesArePickedWithinTheirDepthRangeAndEqualValuesHideBoundaries) {
  const int n = s.M.LayerCount;
  ASSERT_GE(n, 4);
  // Mid-depth of layer 4 at its resistivity.
  const float mid = std::sqrt(BottomOf(3) * BottomOf(4));
  const MousePos p = At(s.M.PAR(4), mid, model[0]);
  int handle = -1, panel = -1;
  PickModelHandle(p.x, p.y, data, model, s, handle, panel);
  EXPECT_EQ(handle, 4);
  EXPECT_EQ(panel, 1);
  // At the boundary between layers 3 and 4 with all resistivities equal, a value
  // handle (distance 0) is found, never the boundary.
  const MousePos b = At(s.M.PAR(4), BottomOf(3), model[0]);
  PickModelHandle(b.x, b.y, data, model, s, handle, panel);
  EXPECT_TRUE(handle == 3 || handle == 4) << handle;
  // Layer 4 at 100 ohm-m: the boundary 3/4 is found between 15 and 100.
  s.M.PAR(4) = 100.0f;
  const MousePos between = At(40.0f, BottomOf(3), model[0]);
  PickModelHandle(between.x, between.y, data, model, s, handle, panel);
  EXPECT_EQ(handle, n + 3);
  // Outside every frame and with a model of no parameters: no handle.
  PickModelHandle(10, 10, data, model, s, handle, panel);
  EXPECT_EQ(handle, 0);
  s.M.ParameterCount = 0;
  PickModelHandle(p.x, p.y, data, model, s, handle, panel);
  EXPECT_EQ(handle, 0);
}

TEST_F(ModelHandlePickTest, BadLayerValuesAreNeverPickedAndStaleHandlesDrawNothing) {
  const float mid = std::sqrt(BottomOf(3) * BottomOf(4));
  const MousePos p = At(15.0f, mid, model[0]);
  for (const float bad : {std::nanf(""), 1e20f, -1e20f}) {
    s.M.PAR(4) = bad;
    int handle = -1, panel = -1;
    PickModelHandle(p.x, p.y, data, model, s, handle, panel);
    EXPECT_NE(handle, 4) << bad;
  }
  s.M.PAR(4) = 15.0f;
  // A handle above ParameterCount, or any handle of a model of no layers: no write, no drawing.
  KitSurfaceResize(kKitMainWindow, 1280, 900);
  KitWindowSelect(kKitMainWindow);
  int status = 0;
  RedrawGraphs(s, sm, data, model, status);
  const std::vector<int> before = KitImagePixels(kKitMainWindow);
  const FArray<float> par = s.M.PAR;
  DragModelHandle(s, s.M.ParameterCount + 1, p.x, p.y, data[0], model[0]);
  DragModelHandle(s, 0, p.x, p.y, data[0], model[0]);
  s.M.LayerCount = 0;
  s.M.ParameterCount = 0;
  DragModelHandle(s, 4, p.x, p.y, data[0], model[0]);
  EXPECT_EQ(KitImagePixels(kKitMainWindow), before);
  for (int k = 1; k <= par.size(); ++k) EXPECT_EQ(s.M.PAR(k), par(k)) << k;
}

// With the model on the data graph, depth runs along a linear abscissa that
// may run either way: a layer value is still grabbed within its depth span.
TEST_F(ModelHandlePickTest, ModelOnDataLinearDepthAxisInEitherDirection) {
  ViewFlags.LMODONDAT = true;
  const float bottom = BottomOf(s.M.LayerCount - 1);
  const float mid = 0.5f * (BottomOf(3) + BottomOf(4));
  const GraphFrame kept = data[0];
  for (const auto& [length, step] : {std::pair{1.0f, 1.0f}, std::pair{-1.0f, 1.0f}, std::pair{1.0f, -1.0f}}) {
    SCOPED_TRACE(std::to_string(length) + " " + std::to_string(step));
    GraphFrame& f = data[0];
    f = kept;
    const float width = std::fabs(f.LengthX * static_cast<float>(f.IntervalsX));
    f.LogX = false;
    f.IntervalsX = 5;
    f.StepX = step * 0.3f * bottom;
    f.StartX = step > 0.0f ? 0.0f : 1.5f * bottom;  // a negative step counts down from the far end
    f.LengthX = length * width / 5.0f;
    if (length < 0.0f) f.OriginX = f.OriginX + width;  // the axis runs leftwards from the right edge
    SetupFrameScales(f);
    int handle = -1, panel = -1;
    const MousePos p = At(mid, s.M.PAR(4), f);
    PickModelHandle(p.x, p.y, data, model, s, handle, panel);
    EXPECT_EQ(handle, 4);
    const MousePos outside = At(BottomOf(1) * 0.5f, s.M.PAR(4), f);  // layer 1's depth, layer 4's value
    PickModelHandle(outside.x, outside.y, data, model, s, handle, panel);
    EXPECT_NE(handle, 4);
  }
  data[0] = kept;
  ViewFlags.LMODONDAT = false;
}

struct WriteCase {
  const char* name;
  bool depths;
  int boundary;  // 1-based
  float depth;
  bool written;
  float expected;  // PAR of the boundary afterwards
};

TEST(DragWriteRules, BoundariesKeepTheirOrderAndPositiveThicknesses) {
  // Three layers: boundaries at depths 10 and 30 (thicknesses 10 and 20).
  const WriteCase cases[] = {
      {"thickness, first boundary takes the depth", false, 1, 5.0f, true, 5.0f},
      {"thickness, second boundary becomes depth minus the first", false, 2, 25.0f, true, 15.0f},
      {"thickness, second boundary above the first is refused", false, 2, 8.0f, false, 20.0f},
      {"depth, first boundary above the second", true, 1, 29.0f, true, 29.0f},
      {"depth, first boundary past the second is refused", true, 1, 30.0f, false, 10.0f},
      {"depth, second boundary above the first is refused", true, 2, 10.0f, false, 30.0f},
      {"depth, NaN is refused", true, 2, std::numeric_limits<float>::quiet_NaN(), false, 30.0f},
      // A linear depth axis reaches above depth 0: no boundary goes there.
      {"thickness, first boundary at depth 0 is refused", false, 1, 0.0f, false, 10.0f},
      {"thickness, first boundary above depth 0 is refused", false, 1, -4.0f, false, 10.0f},
      {"depth, first boundary above depth 0 is refused", true, 1, -4.0f, false, 10.0f},
      {"depth, first boundary at infinity is refused", true, 1, std::numeric_limits<float>::infinity(), false,
       10.0f},
  };
  for (const WriteCase& c : cases) {
    LayerModel m;
    m.LayerCount = 3;
    m.ValuesPerLayer = 1;
    m.ParameterCount = 5;
    m.DepthsGiven = c.depths;
    ASSERT_EQ(AllocateModelArrays(m), 0);
    m.PAR(1) = 10;
    m.PAR(2) = 20;
    m.PAR(3) = 30;
    m.PAR(4) = 10;
    m.PAR(5) = c.depths ? 30.0f : 20.0f;
    EXPECT_EQ(WriteDraggedParameter(m, 3 + c.boundary, 99.0f, c.depth), c.written) << c.name;
    EXPECT_FLOAT_EQ(m.PAR(3 + c.boundary), c.expected) << c.name;
    EXPECT_FLOAT_EQ(m.PAR(1), 10.0f) << c.name;
  }
  LayerModel m;
  m.LayerCount = 2;
  m.ValuesPerLayer = 1;
  m.ParameterCount = 3;
  ASSERT_EQ(AllocateModelArrays(m), 0);
  EXPECT_TRUE(WriteDraggedParameter(m, 2, 42.0f, 1.0f));
  EXPECT_FLOAT_EQ(m.PAR(2), 42.0f);
  EXPECT_FALSE(WriteDraggedParameter(m, 0, 1.0f, 1.0f));
  EXPECT_FALSE(WriteDraggedParameter(m, 4, 1.0f, 1.0f));
}

TEST(DragWriteRules, ResistivitiesStayPositiveAndIpValuesFinite) {
  // Two layers with IP: PAR = rho1, rho2, ip1, ip2, thickness.
  LayerModel m;
  m.LayerCount = 2;
  m.ValuesPerLayer = 2;
  m.ParameterCount = 5;
  ASSERT_EQ(AllocateModelArrays(m), 0);
  m.PAR(1) = 50.0f;
  m.PAR(3) = 5.0f;
  const struct {
    int handle;
    float value;
    bool written;
  } cases[] = {
      {1, 0.0f, false}, {1, -3.0f, false}, {1, std::numeric_limits<float>::quiet_NaN(), false},
      {1, 0.5f, true},  {3, -2.0f, true},  {3, std::numeric_limits<float>::infinity(), false},
      {3, 0.0f, true},
  };
  for (const auto& c : cases) {
    const float before = m.PAR(c.handle);
    EXPECT_EQ(WriteDraggedParameter(m, c.handle, c.value, 10.0f), c.written) << c.handle << " " << c.value;
    EXPECT_EQ(m.PAR(c.handle), c.written ? c.value : before) << c.handle << " " << c.value;
  }
}

// A linear depth axis running down the page or up it, its step positive or
// negative: layer values are grabbed within their depth span, and a drag above
// depth 0 or to a value below 0 leaves the model as it was.
TEST_F(ModelHandlePickTest, LinearDepthAxesInEitherDirection) {
  const int n = s.M.LayerCount;
  const float bottom = BottomOf(n - 1);
  const struct {
    const char* name;
    float length, step;
  } layouts[] = {
      {"down the page", -1.0f, 1.0f},
      {"up the page", 1.0f, 1.0f},
      {"down the page, negative step", -1.0f, -1.0f},
      {"up the page, negative step", 1.0f, -1.0f},
  };
  const FArray<float> kept = s.M.PAR;
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    s.M.PAR = kept;
    GraphFrame& f = model[0];
    f.LogY = false;
    f.IntervalsY = 5;
    f.StepY = l.step * 0.3f * bottom;                 // the axis holds 0 .. 1.5 x the last boundary
    f.StartY = l.step > 0.0f ? 0.0f : 1.5f * bottom;  // a negative step counts down from the far end
    f.LengthY = l.length * std::fabs(f.LengthY);
    if (f.LengthY > 0.0f && f.OriginY + 5.0f * f.LengthY > 8.0f) f.OriginY = 8.0f - 5.0f * f.LengthY;
    SetupFrameScales(f);
    const float mid = 0.5f * (BottomOf(3) + BottomOf(4));
    int handle = -1, panel = -1;
    const MousePos p = At(s.M.PAR(4), mid, f);
    PickModelHandle(p.x, p.y, data, model, s, handle, panel);
    EXPECT_EQ(handle, 4);
    // Layer 1 from depth 0, and the half-space to the end of the axis.
    const MousePos top = At(s.M.PAR(1), 0.5f * BottomOf(1), f);
    PickModelHandle(top.x, top.y, data, model, s, handle, panel);
    EXPECT_EQ(handle, 1);
    s.M.PAR(n) = 40.0f;
    const MousePos half = At(40.0f, 1.4f * bottom, f);
    PickModelHandle(half.x, half.y, data, model, s, handle, panel);
    EXPECT_EQ(handle, n);
    // Outside its depth span a layer's value is not grabbed.
    const MousePos below = At(s.M.PAR(1), BottomOf(3), f);
    PickModelHandle(below.x, below.y, data, model, s, handle, panel);
    EXPECT_NE(handle, 1);

    // Drags: the first boundary above depth 0, a resistivity below 0.
    const float first = s.M.PAR(s.M.LayerCount + 1), rho = s.M.PAR(2);
    f.StartY = f.StartY - 0.3f * bottom;  // the axis now reaches above depth 0
    SetupFrameScales(f);
    KitWindowSelect(kKitMainWindow);
    for (int pass = 0; pass < 2; ++pass) {
      PenPlot(f.OriginX, f.OriginY, -3);
      const MousePos above = At(s.M.PAR(1), -0.1f * bottom, f);
      DragModelHandle(s, n + 1, above.x, above.y, data[0], f);
    }
    EXPECT_EQ(s.M.PAR(n + 1), first);
    model[0].LogX = false;
    model[0].StartX = -100.0f;
    model[0].StepX = 100.0f;
    SetupFrameScales(model[0]);
    const MousePos negative = At(-50.0f, mid, model[0]);
    PenPlot(f.OriginX, f.OriginY, -3);
    DragModelHandle(s, 2, negative.x, negative.y, data[0], model[0]);
    EXPECT_EQ(s.M.PAR(2), rho);
    model[0].LogX = true;
    model[0].StepX = 0.0f;
    SetupFrameScales(model[0]);
  }
}

// A handle dragged past an end of a linear axis stops at that end, whichever
// way the depth axis runs on the page: the last boundary past the deep end, a
// resistivity past either end of the value axis.
TEST_F(ModelHandlePickTest, DragsPastAnEndOfALinearAxisStopAtThatEnd) {
  const int n = s.M.LayerCount;
  const float bottom = BottomOf(n - 1);
  const FArray<float> kept = s.M.PAR;
  const GraphFrame keptFrame = model[0];
  KitWindowSelect(kKitMainWindow);
  const auto drag = [&](int handle, float value, float depth) {
    GraphFrame& f = model[0];
    const MousePos p = At(value, depth, f);
    PenPlot(f.OriginX, f.OriginY, -3);
    DragModelHandle(s, handle, p.x, p.y, data[0], f);
  };
  for (const auto& [length, step] :
       {std::pair{-1.0f, 1.0f}, std::pair{1.0f, 1.0f}, std::pair{-1.0f, -1.0f}, std::pair{1.0f, -1.0f}}) {
    SCOPED_TRACE(std::to_string(length) + " " + std::to_string(step));
    s.M.PAR = kept;
    GraphFrame& f = model[0];
    f = keptFrame;
    f.LogY = false;
    f.IntervalsY = 5;
    f.StepY = step * 0.3f * bottom;                 // depths 0 .. 1.5 x the last boundary
    f.StartY = step > 0.0f ? 0.0f : 1.5f * bottom;  // a negative step counts down from the far end
    f.LengthY = length * std::fabs(f.LengthY);
    if (f.LengthY > 0.0f && f.OriginY + 5.0f * f.LengthY > 8.0f) f.OriginY = 8.0f - 5.0f * f.LengthY;
    const float width = std::fabs(f.LengthX * static_cast<float>(f.IntervalsX));
    f.LogX = false;
    f.IntervalsX = 4;
    f.StartX = 5.0f;  // values 5 .. 405 ohm-m
    f.StepX = 100.0f;
    f.LengthX = width / 4.0f;
    SetupFrameScales(f);
    const float mid = 0.5f * (BottomOf(1) + BottomOf(2));
    drag(n + n - 1, 20.0f, 3.0f * bottom);
    EXPECT_NEAR(BottomOf(n - 1), 1.5f * bottom, 1e-4f * bottom);
    drag(2, -1000.0f, mid);
    EXPECT_NEAR(s.M.PAR(2), 5.0f, 1e-3f);
    drag(2, 5000.0f, mid);
    EXPECT_NEAR(s.M.PAR(2), 405.0f, 1e-2f);
  }
  model[0] = keptFrame;
}

using CursorReadoutTest = DefaultSoundingTest;

TEST_F(CursorReadoutTest, TextsByFrameWithTheirUnits) {
  std::string p6, p7;
  const MousePos d = At(20.0f, 73.2f, data[0]);
  CursorReadoutTexts(MouseToPageX(d.x), MouseToPageY(d.y), s, data, model, p6, p7);
  ASSERT_EQ(p6.size(), 20u);
  // The spacing keeps its leading blanks; the other texts are left-aligned.
  EXPECT_EQ(p6.substr(0, 3), "   ");
  EXPECT_EQ(p6.substr(8, 1), "m");
  EXPECT_EQ(p7.substr(0, 2), "73");
  EXPECT_NE(p7.find(" o-m"), std::string::npos);
  const MousePos m = At(15.0f, 12.0f, model[0]);
  CursorReadoutTexts(MouseToPageX(m.x), MouseToPageY(m.y), s, data, model, p6, p7);
  EXPECT_EQ(p6.substr(0, 9), "15.00 o-m");
  EXPECT_EQ(p7.substr(0, 4), "12.0");
  EXPECT_NE(p7.find(" m"), std::string::npos);
  CursorReadoutTexts(0.01f, 0.01f, s, data, model, p6, p7);
  EXPECT_EQ(p6, std::string(20, ' '));
  EXPECT_EQ(p7, std::string(20, ' '));
}

// A sounding without points, with and without IP values: wherever the mouse is,
// the readout shows a number and its unit or blanks, never NaN or infinity.
TEST_F(CursorReadoutTest, ASoundingWithoutPointsReadsNumbersOrBlanks) {
  for (const int values : {1, 2}) {
    SCOPED_TRACE(values);
    s.D.H.PointCount = 0;
    s.D.H.ValueCount = values;
    s.D.H.FrameCount = values;
    s.M.ValuesPerLayer = values;
    SCALE_Y(s, sm, data, model);
    LayoutGraphFrames(s, sm, data, model);
    int status = 0;
    RedrawGraphs(s, sm, data, model, status);
    int shown = 0;
    for (float px = 0.05f; px < 10.0f; px += 0.1f) {
      for (float py = 0.05f; py < 8.0f; py += 0.1f) {
        std::string p6, p7;
        CursorReadoutTexts(px, py, s, data, model, p6, p7);
        for (const std::string& t : {p6, p7}) {
          EXPECT_EQ(t.find("NaN"), std::string::npos) << px << " " << py << " " << t;
          EXPECT_EQ(t.find("Inf"), std::string::npos) << px << " " << py << " " << t;
        }
        shown += p6 != std::string(20, ' ');
      }
    }
    EXPECT_GT(shown, 0);  // the frames that have axes still read out
  }
}

TEST_F(CursorReadoutTest, MaxMinFrequencyAndTemVoltage) {
  const MousePos d = At(12.345f, 20.0f, data[0]);
  std::string p6, p7;
  s.D.H.DataType = "Horizontal Coplanar";
  s.D.H.SoundingMode = 1;
  CursorReadoutTexts(MouseToPageX(d.x), MouseToPageY(d.y), s, data, model, p6, p7);
  EXPECT_EQ(p6.substr(0, 3), "12.");
  EXPECT_EQ(p6.find(" Hz"), 4u);
  EXPECT_NE(p7.find(" %"), std::string::npos);
  s.D.H.DataType = "Central Loop TEM";
  s.D.H.VoltageUnits = "(Uv/aMP)";
  ViewFlags.ShowVoltage = true;
  CursorReadoutTexts(MouseToPageX(d.x), MouseToPageY(d.y), s, data, model, p6, p7);
  EXPECT_NE(p6.find(" mS"), std::string::npos);
  EXPECT_EQ(p7.substr(p7.find(' '), 8), " Uv/aMP ");  // the sounding's voltage unit

  // The voltage axis moved to the decades of the value: a voltage that F10.1 shows
  // as 0.0 (V/Amp) reads with four significant digits, still left-aligned in 20.
  const struct {
    const char* units;
    float volts;
    const char* text;
  } voltages[] = {
      {"(Uv/aMP)", 20.0f, "20.0 Uv/aMP         "},
      {"V/Amp", 2.509e-6f, "2.509E-06 V/Amp     "},
      {"", 0.0314f, "3.140E-02           "},
  };
  const GraphFrame kept = data[0];
  for (const auto& v : voltages) {
    SCOPED_TRACE(v.text);
    s.D.H.VoltageUnits = v.units;
    data[0] = kept;
    data[0].FirstDecadeY = static_cast<int>(std::floor(std::log10(v.volts)));
    SetupFrameScales(data[0]);
    const float px = data[0].OriginX + DataToPageX(12.345f, data[0]);
    const float py = data[0].OriginY + DataToPageY(v.volts, data[0]);
    CursorReadoutTexts(px, py, s, data, model, p6, p7);
    EXPECT_EQ(p7, v.text);
  }
  data[0] = kept;
}

using PointTextTest = DefaultSoundingTest;

TEST_F(PointTextTest, LayoutsByDataType) {
  int sweep = 0;
  EXPECT_EQ(DataPointInfoText(7, 1, s, sweep), "Point:    7 AB/2:    20.0 MN:     1.5 Rho-A:    73.20");
  EXPECT_EQ(DataPointInfoText(0, 1, s, sweep), "");
  EXPECT_EQ(DataPointInfoText(s.D.H.PointCount + 1, 1, s, sweep), "");
  // NaN and 1e20 values keep the layout: "NaN" right-aligned, asterisks for what does not fit.
  const SoundingData kept = s.D;
  struct BadValue {
    float abscissa, value;
    const char* text;
  };
  const BadValue bad[] = {
      {20.0f, std::nanf(""), "Point:    7 AB/2:    20.0 MN:     1.5 Rho-A:      NaN"},
      {20.0f, 1e20f, "Point:    7 AB/2:    20.0 MN:     1.5 Rho-A: ********"},
      {std::nanf(""), 73.2f, "Point:    7 AB/2:     NaN MN:     1.5 Rho-A:    73.20"},
      {1e20f, 73.2f, "Point:    7 AB/2: ******* MN:     1.5 Rho-A:    73.20"},
  };
  for (const BadValue& b : bad) {
    s.D.TIME(7, 1) = b.abscissa;
    s.D.VOLTS(7, 1) = b.value;
    EXPECT_EQ(DataPointInfoText(7, 1, s, sweep), b.text);
  }
  s.D = kept;

  // Resistivity with IP: point 7, AB/2 10, MN 1, 123.456 ohm-m, IP 4.5: 66 characters.
  SoundingRecord ip;
  ip.D.H.DataType = "Schlumberger Array";
  ip.D.H.PointCount = 7;
  ip.D.H.ValueCount = 2;
  ip.D.H.AbscissaRows = 2;
  ip.M.ValuesPerLayer = 2;
  ASSERT_EQ(AllocateDataArrays(ip.D), 0);
  ip.D.TIME(7, 1) = 10;
  ip.D.TIME(7, 2) = 1;
  ip.D.VOLTS(7, 1) = 123.456f;
  ip.D.VOLTS(7, 2) = 4.5f;
  const std::string text = DataPointInfoText(7, 2, ip, sweep);
  EXPECT_EQ(text, "Point:    7 AB/2:    10.0 MN:     1.0 Rho-A:   123.46 IP:     4.50");
  EXPECT_EQ(text.size(), 66u);
  // Without an MN row there is no MN item.
  ip.D.H.AbscissaRows = 1;
  ASSERT_EQ(AllocateDataArrays(ip.D), 0);
  EXPECT_EQ(DataPointInfoText(1, 1, ip, sweep).find(" MN: "), std::string::npos);

  // MaxMin: the clicked column decides; -12.34 in F6.1 is " -12.3".
  SoundingRecord mm;
  mm.D.H.DataType = "Horizontal Coplanar";
  mm.D.H.PointCount = 1;
  mm.D.H.ValueCount = 2;
  mm.D.H.AbscissaRows = 3;
  ASSERT_EQ(AllocateDataArrays(mm.D), 0);
  mm.D.TIME(1, 1) = 110;
  mm.D.TIME(1, 2) = 123456.7f;
  mm.D.TIME(1, 3) = 1;
  mm.D.VOLTS(1, 1) = 5;
  mm.D.VOLTS(1, 2) = -12.34f;
  EXPECT_EQ(DataPointInfoText(1, 2, mm, sweep),
            "Point:    1 Freq:     110.0 Spacing: ******* Height:     1.0 Quad:  -12.3");
  EXPECT_NE(DataPointInfoText(1, 1, mm, sweep).find(" In-Phase:    5.0"), std::string::npos);

  // TEM in the voltage view: the voltage as F12.2, or with four significant digits
  // where F12.2 would show a value that is not 0 as 0.00 (V/Amp, about 1e-6).
  SoundingRecord tem;
  tem.D.H.DataType = "Central Loop TEM";
  tem.D.H.PointCount = 1;
  tem.D.H.ValueCount = 1;
  tem.D.H.AbscissaRows = 1;
  tem.D.H.SweepCount = 1;
  ASSERT_EQ(AllocateDataArrays(tem.D), 0);
  tem.D.NSET(1) = 1;
  tem.D.TIME(1, 1) = 0.1f;
  ViewFlags.ShowVoltage = true;
  const struct {
    const char* units;
    float volts;
    const char* text;
  } voltages[] = {
      {"(Uv/aMP)", 2.5f, "Point:    1 Time:  0.1000000 Uv/aMP:         2.50 Sweep:    1"},
      {"V/Amp", 2.509e-6f, "Point:    1 Time:  0.1000000 V/Amp:    2.509E-06 Sweep:    1"},
      {"V/Amp", -4.0e-7f, "Point:    1 Time:  0.1000000 V/Amp:   -4.000E-07 Sweep:    1"},
      {"", 0.0f, "Point:    1 Time:  0.1000000 Voltage:         0.00 Sweep:    1"},
      {"V/Amp", std::nanf(""), "Point:    1 Time:  0.1000000 V/Amp:          NaN Sweep:    1"},
      {"V/Amp", 1e20f, "Point:    1 Time:  0.1000000 V/Amp: ************ Sweep:    1"},
  };
  for (const auto& v : voltages) {
    tem.D.H.VoltageUnits = v.units;
    tem.D.VOLTS(1, 1) = v.volts;
    EXPECT_EQ(DataPointInfoText(1, 1, tem, sweep), v.text);
  }
}

}  // namespace

namespace {

using XorTest = interactiontest::DefaultSoundingTest;

TEST_F(XorTest, StaircaseAndBoxDrawnTwiceLeaveTheWindowAsItWas) {
  KitSurfaceResize(kKitMainWindow, 1280, 900);
  KitWindowSelect(kKitMainWindow);
  int status = 0;
  RedrawGraphs(s, sm, data, model, status);
  const std::vector<int> before = KitImagePixels(kKitMainWindow);
  ASSERT_FALSE(before.empty());
  const float mid = std::sqrt(BottomOf(3) * BottomOf(4));
  const interactiontest::MousePos p = interactiontest::At(40.0f, mid, model[0]);
  const float par = s.M.PAR(4);
  for (int pass = 0; pass < 2; ++pass) {
    PenPlot(model[0].OriginX, model[0].OriginY, -3);
    DragModelHandle(s, 4, p.x, p.y, data[0], model[0]);
    if (pass == 0) {
      EXPECT_NE(KitImagePixels(kKitMainWindow), before);
    }
  }
  EXPECT_EQ(KitImagePixels(kKitMainWindow), before);
  EXPECT_NE(s.M.PAR(4), par);
  SetPenColour(13);
  DrawRubberBox(1000, 1000, 4000, 5000);
  DrawRubberBox(1000, 1000, 4000, 5000);
  EXPECT_EQ(KitImagePixels(kKitMainWindow), before);
}

}  // namespace
