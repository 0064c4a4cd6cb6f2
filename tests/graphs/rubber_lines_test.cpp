/*
 * Checks exclusive-or rubber-band drawing and the conversions between page and pixel positions.
 * Pixels run from 0 to 10000 across the 10 by 8 page, with x from the left and y from the top, so
 * pixel (ix, iy) lands at page (ix / 1000, 8 - iy / 1250). Rubber shapes are drawn in the pen
 * colour in exclusive-or mode and leave the pen mode and the pen position as they were.
 */
#include "graphs/rubber_lines.h"

#include <gtest/gtest.h>

#include "draw_record.h"
#include "graphs/pen_accessors.h"
#include "graphs/pen_plot.h"
#include "graphs/pixel_box.h"

namespace {

using RubberLinesTest = PenRecordTest;

TEST_F(RubberLinesTest, BoxCornersFollowTheWindowUnitsAndTheModeIsRestored) {
  SetPenColour(3);
  PenPlot(2.0f, 2.0f, 3);
  // The kit colour 9 chosen here must not be used for the box.
  IGrColourN(9);
  for (bool before : {false, true}) {
    PenState.XorMode = before;
    // Each box draws four sides, so the two runs record eight lines.
    DrawRubberBox(0, 0, 10000, 10000);
    EXPECT_EQ(IsXorMode(), before);
  }
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  // (0, 0) is the top left of the page, (10000, 10000) the bottom right.
  EXPECT_LINE(lines[0], 0.0f, 8.0f, 0.0f, 0.0f);
  EXPECT_LINE(lines[1], 0.0f, 0.0f, 10.0f, 0.0f);
  EXPECT_LINE(lines[2], 10.0f, 0.0f, 10.0f, 8.0f);
  EXPECT_LINE(lines[3], 10.0f, 8.0f, 0.0f, 8.0f);
  for (const KitPrimitive& p : lines) {
    EXPECT_TRUE(p.xorMode);
    EXPECT_EQ(p.colour, 3);  // the pen colour, whatever the kit had selected
  }
  EXPECT_EQ(PenState.PenLastX, 2.0f);  // the pen's own position is untouched
  KitDrawMode("N");
}

TEST_F(RubberLinesTest, FlatBoxIsTracedForthAndBackAndLinesGoThroughTheirPoints) {
  // Top and bottom coincide at page y = 4, so the box becomes one line traced out and back.
  DrawRubberBox(1000, 5000, 3000, 5000);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);  // the two zero-length sides draw nothing
  EXPECT_LINE(lines[0], 1.0f, 4.0f, 3.0f, 4.0f);
  EXPECT_LINE(lines[1], 3.0f, 4.0f, 1.0f, 4.0f);
  KitDrawRecordClear();
  // The bend draws two segments through (5000, 5000), and lines[1] is its second.
  DrawRubberBend(0, 10000, 5000, 5000, 10000, 10000);
  DrawRubberVertical(2500, 0, 10000);
  DrawRubberLine(0, 0, 10000, 0);
  lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_LINE(lines[1], 5.0f, 4.0f, 10.0f, 0.0f);
  EXPECT_LINE(lines[2], 2.5f, 8.0f, 2.5f, 0.0f);
  EXPECT_LINE(lines[3], 0.0f, 8.0f, 10.0f, 8.0f);
}

TEST_F(RubberLinesTest, PagePixelConversionsUseOriginFactorsAndAspect) {
  GraphFrame f;
  // The origin (1, 2) is added to page positions, so (4, 2) becomes page (5, 4), which is pixel
  // (5000, 5000).
  PenPlot(1.0f, 2.0f, -3, f);
  int ix = 0, iy = 0;
  PageToPixel(4.0f, 2.0f, ix, iy);
  EXPECT_EQ(ix, 5000);
  EXPECT_EQ(iy, 5000);
  float x = 0, y = 0;
  PixelToPage(x, y, 5000, 5000);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);
  SetTextAspect(2.0f, 2.0f);
  PageToPixel(2.0f, 1.0f, ix, iy);  // (4, 2) after the aspect factors: page (5, 4)
  EXPECT_EQ(ix, 5000);
  EXPECT_EQ(iy, 5000);
  PixelToPage(x, y, 5000, 5000);
  // On the way back, page (5, 4) is divided by the aspect and then has the origin removed: 5 / 2 -
  // 1 = 1.5 and 4 / 2 - 2 = 0.
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  SetTextAspect(-1.0f, 2.0f);
  // The direct form does not apply the aspect factors: 4 + 1 = 5 gives 5000 even with an x factor
  // of -1.
  PageToPixelDirect(4.0f, 2.0f, ix, iy);
  EXPECT_EQ(ix, 5000);
  float ox, oy, of;
  // The origin comes back negated, with 1 as the third value.
  PenPageOrigin(ox, oy, of);
  EXPECT_EQ(ox, -1.0f);
  EXPECT_EQ(oy, -2.0f);
  EXPECT_EQ(of, 1.0f);
}

TEST_F(RubberLinesTest, PixelBoxIsFilledBetweenItsCornersAndLeavesNormalMode) {
  // Pixel rows 7500 and 2500 are put in order as page y 2 to 6, and the last argument asks for
  // exclusive-or.
  FillPixelBox(1000, 7500, 3000, 2500, 5, true);
  const auto polys = OfKind(KitPrimitiveKind::kPolygon);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_TRUE(polys[0].xorMode);
  EXPECT_EQ(polys[0].colour, 5);
  EXPECT_FLOAT_EQ(polys[0].px[0], 1.0f);
  EXPECT_FLOAT_EQ(polys[0].py[0], 2.0f);
  EXPECT_FLOAT_EQ(polys[0].px[2], 3.0f);
  EXPECT_FLOAT_EQ(polys[0].py[2], 6.0f);
  // After the filled box, drawing is back in normal mode.
  PenPlot(1.0f, 1.0f, 3);
  PenPlot(2.0f, 1.0f, 2);
  EXPECT_FALSE(Lines().back().xorMode);
}

}  // namespace
