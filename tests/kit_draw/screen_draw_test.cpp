// Drawing on a window image in page units: lines, widths, areas, clearing, text
// placement and alignment.

#include <algorithm>
#include <climits>

#include "tests/kit_draw/draw_fixture.h"

namespace {

struct Box {
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN, count = 0;
};

// The bounding box and count of pixels unlike the background. With no ink the count stays 0 and
// each minimum stays above its maximum.
Box InkBox(int background = 0xFFFFFF) {
  Box b;
  const int w = KitImageWidth(kTestWindow), h = KitImageHeight(kTestWindow);
  const std::vector<int> px = KitImagePixels(kTestWindow);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (px[static_cast<size_t>(y) * w + x] == background) continue;
      b.minX = std::min(b.minX, x);
      b.maxX = std::max(b.maxX, x);
      b.minY = std::min(b.minY, y);
      b.maxY = std::max(b.maxY, y);
      ++b.count;
    }
  }
  return b;
}

}  // namespace

using ScreenDraw = DrawTest;

TEST_F(ScreenDraw, LineLandsOnThePixelsOfItsPagePosition) {
  KitClearArea(KitRGB(255, 255, 255));
  IGrColourN(11);
  // Page y = 4 maps to row 800 - 400.
  KitMoveTo(1.0f, 4.0f);  // 100 pixels per inch, y from the top
  KitLineTo(9.0f, 4.0f);
  EXPECT_EQ(Pixel(100, 400), 0xFF0000);
  EXPECT_EQ(Pixel(500, 400), 0xFF0000);
  EXPECT_EQ(Pixel(900, 400), 0xFF0000);
  EXPECT_EQ(Pixel(500, 399), 0xFFFFFF);
  EXPECT_EQ(Pixel(500, 401), 0xFFFFFF);
  EXPECT_EQ(Pixel(95, 400), 0xFFFFFF);
  const Box b = InkBox();
  // One-pixel line from column 100 to 900 inclusive: 801 pixels.
  EXPECT_EQ(b.count, 801);
}

TEST_F(ScreenDraw, LineWidthInPixelsAndResizedImage) {
  KitLineSettings(3, 15);
  KitMoveTo(1.0f, 4.0f);
  KitLineTo(9.0f, 4.0f);
  // A screen width of 3 covers rows 399 to 401, so row 403 stays white.
  EXPECT_EQ(Pixel(500, 399), 0x000000);
  EXPECT_EQ(Pixel(500, 401), 0x000000);
  EXPECT_EQ(Pixel(500, 403), 0xFFFFFF);
  // After a resize the image is new and white, the same page spans it.
  KitSurfaceResize(kTestWindow, 500, 400);
  EXPECT_EQ(Pixel(250, 200), 0xFFFFFF);
  KitLineSettings(1);
  KitMoveTo(1.0f, 4.0f);
  KitLineTo(9.0f, 4.0f);
  EXPECT_EQ(Pixel(250, 200), 0x000000);
  // Now 50 pixels per inch: row 200 and columns 50 to 450, 401 pixels.
  EXPECT_EQ(InkBox().count, 401);
}

TEST_F(ScreenDraw, LineStylesLeaveGaps) {
  int solid = 0;
  for (int style = 0; style <= 3; ++style) {
    KitClearArea(KitRGB(255, 255, 255));
    KitLineSettings(1, 5, style);
    KitMoveTo(1.0f, 4.0f);
    KitLineTo(9.0f, 4.0f);
    const int ink = CountNot(Pixels(), 0xFFFFFF);
    if (style == 0) {
      solid = ink;
    } else {
      // Each dashed style must leave between a quarter and three quarters of the solid line's ink.
      EXPECT_LT(ink, solid * 3 / 4) << style;
      EXPECT_GT(ink, solid / 4) << style;
    }
  }
}

TEST_F(ScreenDraw, ClearAreaFillsTheWholeWindow) {
  KitMoveTo(0, 0);
  KitLineTo(10, 8);
  KitClearArea(KitRGB(0, 0, 255));
  const std::vector<int> px = Pixels();
  EXPECT_EQ(CountNot(px, 0x0000FF), 0);
  KitClearArea(KitRGB(255, 255, 255));
  EXPECT_EQ(CountNot(Pixels(), 0xFFFFFF), 0);
}

TEST_F(ScreenDraw, TrapeziumFillsTheBoxItIsGiven) {
  IGrColourN(4);
  IGrTrapezium(2.0f, 2.0f, 4.0f, 3.0f, 2.0f, 2);  // the box (2, 2) to (4, 3)
  const Box b = InkBox();
  EXPECT_NEAR(b.minX, 200, 1);
  EXPECT_NEAR(b.maxX, 400, 1);
  // Rows grow downward, so page y 3 to 2 becomes rows 500 to 600.
  EXPECT_NEAR(b.minY, 500, 1);
  EXPECT_NEAR(b.maxY, 600, 1);
  EXPECT_GE(b.count, 199 * 99);
  EXPECT_EQ(Pixel(300, 550), 0x0000FF);
}

TEST_F(ScreenDraw, HollowFillDrawsTheOutlineOnly) {
  KitFillPattern(0, 1, 1);
  IGrTriangle(1.0f, 1.0f, 5.0f, 1.0f, 3.0f, 5.0f);
  // Page (3, 3) lies inside the triangle; page (3, 1) lies on its base.
  EXPECT_EQ(Pixel(300, 500), 0xFFFFFF);  // inside
  EXPECT_EQ(Pixel(300, 700), 0x000000);  // on the base
}

TEST_F(ScreenDraw, TextSitsOnItsBaselineWithTheGivenAlignment) {
  // Digit height about 0.2 inch: cell 0.032 x 8 = 0.256 inch.
  for (int justify = 0; justify <= 2; ++justify) {
    KitClearArea(KitRGB(255, 255, 255));
    KitTextJustify(justify, 0.0f);
    KitTextOut(5.0f, 4.0f, "80808");
    const Box b = InkBox();
    ASSERT_GT(b.count, 0);
    const int width = b.maxX - b.minX;
    // Character width 0.012 of a 10-inch page is 0.12 inch, so 60 pixels for five digits.
    EXPECT_NEAR(width, 5 * 12, 8) << justify;  // five digits of 0.12 inch
    // Justify 0 aligns the left ink edge, 1 the middle and 2 the right edge at x = 5, pixel 500.
    const int edge = justify == 0 ? b.minX : (justify == 1 ? (b.minX + b.maxX) / 2 : b.maxX);
    EXPECT_NEAR(edge, 500, 3) << justify;
    EXPECT_NEAR(b.maxY, 399, 2) << "digits stand on the baseline";
    // About 0.62 of the 0.256-inch cell, roughly 16 pixels.
    EXPECT_NEAR(b.maxY - b.minY, 0.256 * 100 * 0.62, 3) << "digit height";
  }
}

// The window's aspect changes the positions, never the shape of the text.
TEST_F(ScreenDraw, TextKeepsItsShapeWhenTheWindowAspectChanges) {
  struct Shape {
    int width, height;
  };
  auto drawn = [](int w, int h) {
    KitSurfaceResize(kTestWindow, w, h);
    KitClearArea(KitRGB(255, 255, 255));
    KitTextJustify(1, 0.0f);
    KitTextOut(5.0f, 4.0f, "Depth 1000 (m)");
    const Box b = InkBox();
    EXPECT_GT(b.count, 0) << w << " x " << h;
    // Page x = 5 is the middle of any width, so the centre follows w / 2.
    EXPECT_NEAR((b.minX + b.maxX) / 2, w / 2, 3) << "centred on the page point";
    return Shape{b.maxX - b.minX + 1, b.maxY - b.minY + 1};
  };
  const Shape tall = drawn(1280, 900);
  const Shape flat = drawn(1280, 450);
  const Shape narrow = drawn(640, 900);
  const double ratio = static_cast<double>(tall.width) / tall.height;
  // Halving the height or the width scales the text as a whole, so width over height stays within
  // 10 percent.
  EXPECT_NEAR(static_cast<double>(flat.width) / flat.height, ratio, 0.1 * ratio);
  EXPECT_NEAR(static_cast<double>(narrow.width) / narrow.height, ratio, 0.1 * ratio);
  EXPECT_LT(flat.height, tall.height);  // smaller, as the room for it is
}

TEST_F(ScreenDraw, TextAtNinetyDegreesRunsUpwards) {
  KitTextJustify(0, 90.0f);
  KitTextOut(5.0f, 4.0f, "80808");
  const Box b = InkBox();
  ASSERT_GT(b.count, 0);
  EXPECT_GT(b.maxY - b.minY, b.maxX - b.minX);
  // The baseline starts at pixel row 400 and the text rises from there, so the lowest ink stays
  // near that row.
  EXPECT_NEAR(b.maxY, 400, 3);
  EXPECT_LE(b.maxX, 501);  // glyphs lie to the left of an upward baseline
}

TEST_F(ScreenDraw, NothingIsDrawnWithoutAnImage) {
  KitSurfaceResize(kTestWindow, 0, 0);
  KitMoveTo(0, 0);
  KitLineTo(10, 8);
  EXPECT_EQ(KitImageWidth(kTestWindow), 0);
  // Reading outside a missing image gives -1, yet the line is still recorded.
  EXPECT_EQ(KitImagePixel(kTestWindow, 0, 0), -1);
  EXPECT_EQ(KitDrawRecord(kTestWindow).size(), 1u);
}
