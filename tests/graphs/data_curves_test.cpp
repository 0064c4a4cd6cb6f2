#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "draw_record.h"
#include "graphs/clip_segment.h"
#include "graphs/clipped_curve.h"
#include "graphs/data_polyline.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_symbol.h"

namespace {

// A linear frame 0..10 by 0..10 data units at origin (1, 1), one inch per unit.
GraphFrame LinearFrame() {
  GraphFrame f;
  f.OriginX = 1.0f;
  f.OriginY = 1.0f;
  f.StepX = 1.0f;
  f.StepY = 1.0f;
  f.LengthX = 1.0f;
  f.LengthY = 1.0f;
  f.IntervalsX = 8;
  f.IntervalsY = 6;
  SetupFrameScales(f);
  return f;
}

class DataCurvesTest : public PenRecordTest {
 protected:
  void SetUp() override {
    PenRecordTest::SetUp();
    frame = LinearFrame();
    PenPlot(frame.OriginX, frame.OriginY, -3, frame);
    KitDrawRecordClear();
  }
  GraphFrame frame;
};

TEST_F(DataCurvesTest, PolylineBreaksWhereTheAbscissaTurnsBack) {
  const float x[] = {1, 2, 3, 2, 3, 4};
  const float y[] = {1, 1, 1, 2, 2, 2};
  PlotDataPolyline(x, y, 6, false, frame);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);  // 1-2-3 and 2-3-4: the third to fourth segment is missing
  EXPECT_LINE(lines[1], 3.0f, 2.0f, 4.0f, 2.0f);
  EXPECT_LINE(lines[2], 3.0f, 3.0f, 4.0f, 3.0f);
  // An abscissa of penetration depths is drawn as one line.
  KitDrawRecordClear();
  frame.AbscissaIsDepth = true;
  PlotDataPolyline(x, y, 6, false, frame);
  EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(DataCurvesTest, DecreasingSeriesBreaksAtLocalMinimaAndEqualAbscissaeAreNeverJoined) {
  const float x[] = {5, 4, 3, 4, 3, 3, 2};
  const float y[] = {1, 1, 1, 2, 2, 3, 3};
  PlotDataPolyline(x, y, 7, false, frame);
  // Runs 5-4-3 | 4-3 | 3-2 (a break after the minimum 3 and between the two points at 3).
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_LINE(lines[2], 5.0f, 3.0f, 4.0f, 3.0f);
  EXPECT_LINE(lines[3], 4.0f, 4.0f, 3.0f, 4.0f);
}

TEST_F(DataCurvesTest, MissingValuesSplitThePolyline) {
  const float x[] = {1, 2, 3, 4};
  const float y[] = {1, 2, 1e20f, 3};
  PlotDataPolyline(x, y, 4, false, frame);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_LINE(Lines()[0], 2.0f, 2.0f, 3.0f, 3.0f);
}

TEST_F(DataCurvesTest, EmptyOrNaNClipBoxDrawsNothing) {
  const float x[] = {1, 2};
  const float y[] = {1, 2};
  frame.ClipXMax = frame.ClipXMin;
  PlotDataPolyline(x, y, 2, false, frame);
  frame.ClipXMax = std::numeric_limits<float>::quiet_NaN();
  PlotDataPolyline(x, y, 2, true, frame);
  EXPECT_TRUE(Record().empty());
}

TEST_F(DataCurvesTest, ClipSegmentCutsAtTheWindowEdges) {
  SetClipWindow(0.0f, 4.0f, 0.0f, 4.0f);
  struct Step {
    float x, y;
    int pen;
  };
  // Inside to outside ends on the edge; outside back in starts with a move to the crossing;
  // a segment through the window is drawn between its crossings.
  const Step steps[] = {{1, 1, 3}, {6, 1, 2}, {6, 3, 2}, {2, 3, 2}, {-2, 2, 3}, {6, 2, 2}};
  for (const Step& s : steps) ClipSegment(s.x, s.y, s.pen, frame);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_LINE(lines[0], 2.0f, 2.0f, 5.0f, 2.0f);
  EXPECT_LINE(lines[1], 5.0f, 4.0f, 3.0f, 4.0f);
  EXPECT_LINE(lines[2], 1.0f, 3.0f, 5.0f, 3.0f);
}

TEST_F(DataCurvesTest, SegmentsOnTheMaximumEdgesAreNotDrawnOnTheMinimumEdgesThey) {
  const float box[4] = {0.0f, 4.0f, 0.0f, 4.0f};
  const struct {
    float x1, y1, x2, y2;
    bool visible;
  } cases[] = {{4, 1, 4, 3, false},
               {1, 4, 3, 4, false},
               {0, 1, 0, 3, true},
               {1, 0, 3, 0, true},
               {1, 1, std::numeric_limits<float>::quiet_NaN(), 2, false},
               {5, 5, 6, 6, false}};
  for (const auto& c : cases) {
    float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipLine(x1, y1, x2, y2, box), c.visible) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(DataCurvesTest, SymbolShapes) {
  const struct {
    int kind;
    size_t lines;
  } kinds[] = {{1, 4}, {2, 4}, {3, 2}, {4, 2},  {5, 6},  {6, 8},
               {7, 6}, {8, 4}, {9, 3}, {10, 3}, {11, 3}, {0, 4}};
  for (const auto& k : kinds) {
    KitDrawRecordClear();
    frame.MarkerKind = k.kind;
    PlotSymbol(2.0f, 2.0f, 0.5f, 0.25f, false, frame);
    EXPECT_EQ(Lines().size(), k.lines) << "kind " << k.kind;
    EXPECT_FLOAT_EQ(PenState.PenLastX, 3.0f) << "kind " << k.kind;  // back at the centre
    EXPECT_FLOAT_EQ(PenState.PenLastY, 3.0f);
  }
  // Kind 10: apex at the point, base 2 sy above; kind 11: base 2 sx to the left.
  KitDrawRecordClear();
  frame.MarkerKind = 10;
  PlotSymbol(2.0f, 2.0f, 0.5f, 0.25f, false, frame);
  EXPECT_LINE(Lines()[0], 2.5f, 3.5f, 3.5f, 3.5f);
  EXPECT_LINE(Lines()[1], 3.5f, 3.5f, 3.0f, 3.0f);
  KitDrawRecordClear();
  frame.MarkerKind = 11;
  PlotSymbol(2.0f, 2.0f, 0.5f, 0.25f, false, frame);
  EXPECT_LINE(Lines()[0], 2.0f, 3.25f, 3.0f, 3.0f);
  // Kind 0: a square, or a diamond with the alternative flag.
  KitDrawRecordClear();
  frame.MarkerKind = 0;
  PlotSymbol(2.0f, 2.0f, 0.5f, 0.25f, true, frame);
  EXPECT_LINE(Lines()[0], 2.5f, 3.0f, 3.0f, 2.75f);
}

TEST_F(DataCurvesTest, NegativeValueOnALogAxisIsADiamondAndSymbolSizeFollowsTheClipArea) {
  GraphFrame f = LinearFrame();  // clip box 8 x 6 inches: 48 square inches
  f.LogY = true;
  f.LengthY = 1.0f;
  f.FirstDecadeY = 0;
  SetupFrameScaleY(f);
  const float x[] = {2.0f, 4.0f};
  const float y[] = {-10.0f, 10.0f};
  PlotDataPolyline(x, y, 2, true, f);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_LINE(lines[0], 2.97f, 2.0f, 3.0f, 1.97f);    // diamond: (x1, y) to (x, y1)
  EXPECT_LINE(lines[4], 4.97f, 1.97f, 5.03f, 1.97f);  // square
  // Below 9 square inches the half-size is 0.01 x sqrt(area).
  f.IntervalsX = 2;
  f.IntervalsY = 2;
  SetupFrameScales(f);  // clip box 2.002 x 2.002 inches
  KitDrawRecordClear();
  PlotDataPolyline(x, y, 2, true, f);
  const float s = 0.01f * std::sqrt((f.ClipXMax - f.ClipXMin) * (f.ClipYMax - f.ClipYMin));
  ASSERT_FALSE(Lines().empty());
  EXPECT_NEAR(Lines()[0].y1, 2.0f, 1e-5f);
  EXPECT_NEAR(3.0f - Lines()[0].x1, s, 1e-5f);
}

TEST_F(DataCurvesTest, SymbolsOutsideTheShrunkClipBoxAreNotDrawn) {
  const float x[] = {1.0f, 9.0f, 5.0f};
  const float y[] = {1.0f, 1.0f, -0.5f};
  frame.MarkerKind = 3;
  PlotDataPolyline(x, y, 3, true, frame);
  EXPECT_EQ(Lines().size(), 2u);  // only the first point lies inside
}

// The drawn dash pieces of a dashed curve as arc-length intervals along a polyline.
struct Piece {
  float from, to;
};

TEST_F(DataCurvesTest, DashPatternRunsOnAlongAStaircase) {
  // A staircase of short steps (0.04 page inches each): 30 segments, total length 1.2.
  std::vector<float> x, y;
  float cx = 1.0f, cy = 1.0f;
  for (int i = 0; i <= 30; ++i) {
    x.push_back(cx);
    y.push_back(cy);
    if (i % 2 == 0)
      cx += 0.04f;
    else
      cy += 0.04f;
  }
  PlotClippedCurve(x.data(), y.data(), static_cast<int>(x.size()), 0.03f, 0.07f, frame);
  // Map each drawn line back to its arc length along the staircase.
  auto arc = [&](float px, float py) {
    float s = 0.0f;
    for (size_t i = 0; i + 1 < x.size(); ++i) {
      const float ax = x[i] + 1.0f, ay = y[i] + 1.0f, bx = x[i + 1] + 1.0f, by = y[i + 1] + 1.0f;
      const float along = std::hypot(px - ax, py - ay);
      if (std::fabs(along + std::hypot(bx - px, by - py) - 0.04f) < 1e-5f) return s + along;
      s += 0.04f;
    }
    return -1.0f;
  };
  float drawn = 0.0f;
  for (const KitPrimitive& p : Lines()) {
    const float a = arc(p.x1, p.y1), b = arc(p.x2, p.y2);
    ASSERT_GE(a, 0.0f);
    // Every drawn piece lies within a dash: [0.1 k, 0.1 k + 0.03].
    const float phase = std::fmod(a + 1e-4f, 0.1f);
    EXPECT_LT(phase, 0.0302f) << a << " .. " << b;
    EXPECT_LE(b - a, 0.0301f);
    drawn += LineLength(p);
  }
  EXPECT_NEAR(drawn, 12 * 0.03f, 1e-3f);  // 1.2 inches: 12 periods of 0.03 on, 0.07 off
}

TEST_F(DataCurvesTest, DashPiecesAreDrawnOnlyWhenTheirEndIsInsideAndNaNEndsTheCurve) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Practically solid (gap 0.0001) from inside to outside the frame's box and on
  // outside; a NaN page position (a frame that was never scaled) ends the curve.
  const float x[] = {7.0f, 9.0f, 9.0f, nan, 1.0f};
  const float y[] = {1.0f, 1.0f, 2.0f, 2.0f, 1.0f};
  PlotPageCurve(x, y, 5, 0.03f, 0.0001f, frame);
  ASSERT_FALSE(Lines().empty());
  float maxX = 0.0f;
  for (const KitPrimitive& p : Lines()) {
    maxX = std::fmax(maxX, p.x2);
    EXPECT_LE(p.x2, 1.0f + frame.ClipXMax);  // every drawn piece ends inside
    EXPECT_EQ(p.y2, 2.0f);                   // nothing after the NaN, nothing outside
  }
  EXPECT_GT(maxX, 1.0f + 7.97f);
  // A NaN data value lands on the frame origin instead (and the curve goes on).
  KitDrawRecordClear();
  const float xd[] = {nan, 2.0f};
  const float yd[] = {nan, 0.0f};
  PlotClippedCurve(xd, yd, 2, 0.03f, 0.0001f, frame);
  ASSERT_FALSE(Lines().empty());
  EXPECT_NEAR(Lines()[0].x1, 1.0f, 1e-4f);
  EXPECT_NEAR(Lines().back().x2, 3.0f, 1e-3f);
}

TEST_F(DataCurvesTest, LongRunsFarOutsideKeepThePattern) {
  // A run 1000 inches off the page and back must end, and the pattern after it continue.
  const float x[] = {1.0f, 1.0f, 1000.0f, 1000.0f, 1.0f, 1.0f};
  const float y[] = {1.0f, -50.0f, -50.0f, -60.0f, -60.0f, 2.0f};
  SetClipWindow(frame.ClipXMin, frame.ClipXMax, frame.ClipYMin, frame.ClipYMax);
  PlotClippedCurve(x, y, 6, 0.03f, 0.07f, frame);
  EXPECT_FALSE(Lines().empty());
  const float huge[] = {1.0f, 1e9f};
  const float flat[] = {1.0f, 1.0f};
  PlotClippedCurve(huge, flat, 2, 0.03f, 0.07f, frame);  // ends despite float steps lost in 1e9
}

}  // namespace

namespace {

TEST_F(DataCurvesTest, PolylineVariants) {
  const float x[] = {1, 2, 3, 2, 3, 4};
  const float y[] = {1, 1, 1, 2, 2, 2};
  SetPenColour(6);
  PlotDataPolylineJoined(x, y, 6, false, frame);
  EXPECT_EQ(Lines().size(), 5u);  // no turning-point breaks
  EXPECT_EQ(GetPenColour(), 6);
  KitDrawRecordClear();
  // Points outside the clip box break the line without clipping.
  const float xi[] = {1, 2, 20, 3, 4};
  const float yi[] = {1, 1, 1, 1, 1};
  PlotDataPolylineInside(xi, yi, 5, false, frame);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_LINE(Lines()[1], 4.0f, 2.0f, 5.0f, 2.0f);
  KitDrawRecordClear();
  // Increasing steps: broken after a spacing more than 5 times the one before.
  const float xs[] = {1.0f, 1.1f, 1.2f, 5.0f, 5.1f};
  const float ys[] = {1, 1, 1, 1, 1};
  PlotDataPolylineSteps(xs, ys, 5, false, frame);
  EXPECT_EQ(Lines().size(), 3u);
  KitDrawRecordClear();
  // Curve pieces: each monotone run on its own.
  PlotCurvePieces(x, y, 6, 0.03f, 0.0001f, frame);
  for (const KitPrimitive& p : Lines()) EXPECT_FALSE(p.y1 < 2.5f && p.y2 > 2.5f);  // no piece joins the runs
  KitDrawRecordClear();
  // A clipped symbol loses the parts outside the window.
  SetClipWindow(0.0f, 2.0f, 0.0f, 2.0f);
  frame.MarkerKind = 3;
  PlotSymbolClipped(2.0f, 1.0f, 0.5f, 0.5f, false, frame);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_LINE(Lines()[0], 2.5f, 2.0f, 3.0f, 2.0f);
}

}  // namespace
