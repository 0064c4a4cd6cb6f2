// Grid lines: major and minor lines per axis kind, and the MT reference lines.

#include "graphs/grid_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graph_fixtures.h"

namespace {

using graphs_test::GraphRecordTest;

struct LineCounts {
  int vertical = 0, horizontal = 0;
};
// A line is classed by its endpoints; a zero-length line would be counted as both vertical and
// horizontal.
LineCounts Count(int colour) {
  LineCounts c;
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (p.kind != KitPrimitiveKind::kLine || p.colour != colour) continue;
    if (std::fabs(p.x1 - p.x2) < 1e-6f) ++c.vertical;
    if (std::fabs(p.y1 - p.y2) < 1e-6f) ++c.horizontal;
  }
  return c;
}

// A frame spanning 5 by 6 inches from (1.25, 1.25), with x decades from 10^-2; SetupFrameScales
// runs only after every field has been set.
GraphFrame LogLogFrame(int decadesX, int decadesY) {
  GraphFrame f;
  f.OriginX = 1.25f;
  f.OriginY = 1.25f;
  f.LogX = true;
  f.LogY = true;
  f.FirstDecadeX = -2;
  f.IntervalsX = decadesX;
  f.LengthX = 5.0f / static_cast<float>(decadesX);
  f.FirstDecadeY = 0;
  f.IntervalsY = decadesY;
  f.LengthY = 6.0f / static_cast<float>(decadesY);
  SetupFrameScales(f);
  return f;
}

class GridLines : public GraphRecordTest {};

TEST_F(GridLines, LogAxisGetsEightMinorLinesPerDecadeAndInteriorMajorLines) {
  GraphFrame f = LogLogFrame(3, 2);
  DrawGridLines(&f, true, 13, 0, false, 1);
  const LineCounts minor = Count(13), major = Count(GraphColour(9));
  // Three decades with eight minor lines each: 24.
  EXPECT_EQ(minor.vertical, 24);
  EXPECT_EQ(minor.horizontal, 0);  // minor colour 0 along y
  // Three x decades have two interior boundaries and two y decades have one; the frame edges get
  // no major line.
  EXPECT_EQ(major.vertical, 2);
  EXPECT_EQ(major.horizontal, 1);
  // Every line spans the frame: verticals from its bottom to its top.
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (p.kind != KitPrimitiveKind::kLine || std::fabs(p.x1 - p.x2) > 1e-6f) continue;
    EXPECT_NEAR(p.y1, 1.25f, 1e-5f);
    EXPECT_NEAR(p.y2, 7.25f, 1e-5f);
  }
}

TEST_F(GridLines, LinearAxisTakesItsSubdivisions) {
  GraphFrame f = LogLogFrame(1, 1);
  f.LogY = false;
  f.StartY = 0.0f;
  f.StepY = 10.0f;
  f.IntervalsY = 4;
  f.FirstDecadeY = 5;
  f.LengthY = 0.5f;
  DrawGridLines(&f, true, 0, 13, false, 1);
  // Four intervals with four minor lines inside each, one fewer than the subdivision count 5: 16.
  EXPECT_EQ(Count(13).horizontal, 16);
  // Four intervals have three interior boundaries.
  EXPECT_EQ(Count(GraphColour(9)).horizontal, 3);
  // One decade across: no major vertical line, and no minor ones in colour 0.
  EXPECT_EQ(Count(GraphColour(9)).vertical, 0);
  EXPECT_EQ(Count(13).vertical, 0);
}

TEST_F(GridLines, MinorLinesOnlyWithMajorLines) {
  GraphFrame f = LogLogFrame(3, 2);
  // With major lines off, nothing is drawn at all, even though minor colours are given.
  DrawGridLines(&f, false, 13, 13, false, 1);
  EXPECT_TRUE(graphs_test::Drawn().empty());
}

TEST_F(GridLines, ReferenceLinesAtOneHertzAndTenOhmMetres) {
  DataGraphFrames frames{};
  frames[0] = LogLogFrame(4, 3);  // 0.01 .. 100 Hz, 1 .. 1000 ohm-m
  frames[1] = frames[0];
  frames[1].LogY = false;  // the phase frame: the vertical line only
  DrawGridLines(frames.data(), false, 0, 0, true, 2);
  const LineCounts red = Count(11);
  // One vertical reference line per frame, and a single horizontal one, because the phase frame is
  // linear.
  EXPECT_EQ(red.vertical, 2);
  EXPECT_EQ(red.horizontal, 1);
  const GraphFrame& f = frames[0];
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (p.colour != 11) continue;
    if (std::fabs(p.x1 - p.x2) < 1e-6f) {
      // 10^0 lies two decades above the first decade 10^-2.
      EXPECT_NEAR(p.x1, f.OriginX + 2.0f * f.LengthX, 1e-4f);  // 10^0
    }
    if (std::fabs(p.y1 - p.y2) < 1e-6f) {
      EXPECT_NEAR(p.y1, f.OriginY + f.LengthY, 1e-4f);  // 10^1
    }
  }
  // Major lines are off, so only the red reference lines are drawn.
  EXPECT_EQ(Count(GraphColour(9)).vertical, 0);
}

}  // namespace
