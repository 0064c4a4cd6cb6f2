// Exclusive-or feedback on a window image: drawing the same figure twice
// restores every pixel, for every pen colour, over lines, areas and text.

#include "tests/kit_draw/draw_fixture.h"
#include "tests/kit_draw/rubber_box.h"

namespace {

// Background with lines, a filled area and text in several colours.
void DrawBackground() {
  KitClearArea(KitRGB(255, 255, 255));
  for (int c = 0; c <= 15; ++c) {
    IGrColourN(c);
    KitMoveTo(0.5f, 0.4f + 0.45f * c);
    KitLineTo(9.5f, 0.6f + 0.45f * c);
  }
  IGrColourN(4);
  IGrTrapezium(3.0f, 3.0f, 6.0f, 5.0f, 3.0f, 2);
  IGrColourN(0);
  KitTextJustify(1, 0.0f);
  KitTextOut(5.0f, 4.0f, "Apparent Resistivity (ohm-m)");
  KitTextJustify(0, 90.0f);
  KitTextOut(1.0f, 1.0f, "Depth (m)");
}

// A staircase as a dashed curve of very short gaps, each draw first repeating a
// line to the previous position (a zero-length line).
void Staircase(float x0) {
  KitDrawMode("E");
  float lastX = x0, lastY = 7.5f;
  KitMoveTo(lastX, lastY);
  for (int k = 0; k < 6; ++k) {
    const float x = x0 + 0.3f * (k % 3);
    for (float y = 7.5f - k; y > 6.5f - k; y -= 0.0301f) {
      KitMoveTo(x, y);
      KitLineTo(lastX, lastY);  // back to where the pen was
      KitLineTo(x, y - 0.03f);
      lastX = x;
      lastY = y - 0.03f;
    }
  }
  KitDrawMode("N");
}

}  // namespace

using XorDraw = DrawTest;

TEST_F(XorDraw, RubberBoxTwiceRestoresEveryPixelForEveryPenColour) {
  for (int c = 0; c <= 15; ++c) {
    DrawBackground();
    const std::vector<int> before = Pixels();
    IGrColourN(c);
    RubberBox(2.13f, 1.37f, 7.71f, 6.02f);
    const std::vector<int> shown = Pixels();
    EXPECT_GT(CountDiff(before, shown), 1500) << "colour " << c;
    // All four corners show.
    EXPECT_NE(Pixel(213, 800 - 137), before[(800 - 137) * 1000 + 213]) << c;
    EXPECT_NE(Pixel(771, 800 - 602), before[(800 - 602) * 1000 + 771]) << c;
    RubberBox(2.13f, 1.37f, 7.71f, 6.02f);
    EXPECT_EQ(CountDiff(before, Pixels()), 0) << "colour " << c;
  }
}

TEST_F(XorDraw, FeedbackShowsInItsOwnColourOnWhite) {
  struct Case {
    int colour, seen;
  };
  // White would XOR to nothing: it inverts.
  const Case cases[] = {{13, 0x545454}, {5, 0x007F7F}, {0, 0x000000}, {15, 0x000000}};
  for (const Case& k : cases) {
    KitClearArea(KitRGB(255, 255, 255));
    IGrColourN(k.colour);
    RubberBox(2.0f, 2.0f, 4.0f, 4.0f);
    EXPECT_EQ(Pixel(200, 500), k.seen) << k.colour;
    EXPECT_EQ(Pixel(200, 400), k.seen) << "corner, colour " << k.colour;
  }
}

TEST_F(XorDraw, DegenerateBoxAndWideLinesRestore) {
  struct Case {
    float x1, y1, x2, y2;
    int width;
  };
  const Case cases[] = {{2.0f, 1.0f, 2.0f, 6.0f, 1},  // a line traced forth and back
                        {2.0f, 3.0f, 8.0f, 3.0f, 2},
                        {1.11f, 1.27f, 8.53f, 6.66f, 2},
                        {1.11f, 1.27f, 8.53f, 6.66f, 3},
                        {3.0f, 3.0f, 3.0f, 3.0f, 1}};
  for (const Case& k : cases) {
    DrawBackground();
    const std::vector<int> before = Pixels();
    KitLineSettings(k.width, 5 * k.width);
    IGrColourN(13);
    RubberBox(k.x1, k.y1, k.x2, k.y2);
    const std::vector<int> shown = Pixels();
    const bool point = k.x1 == k.x2 && k.y1 == k.y2;
    if (!point) {
      EXPECT_GT(CountDiff(before, shown), 100) << "the figure shows, traced back or not";
    }
    // Every pixel of a wide corner is toggled once: no hole where the sides meet.
    const int cx = static_cast<int>(k.x1 * 100 + 0.5f), cy = static_cast<int>((8.0f - k.y1) * 100 + 0.5f);
    for (int d = 0; !point && d < k.width; ++d) {
      const size_t at = static_cast<size_t>(cy + d - (k.width - 1) / 2) * 1000 + static_cast<size_t>(cx);
      EXPECT_NE(shown[at], before[at]) << k.x1 << " " << k.width << " " << d;
    }
    RubberBox(k.x1, k.y1, k.x2, k.y2);
    EXPECT_EQ(CountDiff(before, Pixels()), 0) << k.x1 << " " << k.width;
  }
}

TEST_F(XorDraw, DashedStaircaseTwiceRestores) {
  DrawBackground();
  const std::vector<int> before = Pixels();
  IGrColourN(5);
  KitLineSettings(2, 10);
  Staircase(4.0f);
  EXPECT_GT(CountDiff(before, Pixels()), 500);
  Staircase(4.0f);
  EXPECT_EQ(CountDiff(before, Pixels()), 0);
}

TEST_F(XorDraw, SameFigureTwiceInOneModeRestores) {
  DrawBackground();
  const std::vector<int> before = Pixels();
  IGrColourN(5);
  KitLineSettings(2, 10);
  KitDrawMode("E");
  for (int pass = 0; pass < 2; ++pass) {
    KitMoveTo(1.0f, 7.0f);  // an open polyline
    KitLineTo(1.0f, 5.0f);
    KitLineTo(1.0f, 5.0f);  // the pen layer repeats a line to its last position
    KitLineTo(3.0f, 5.0f);
    KitLineTo(3.0f, 2.0f);
    KitMoveTo(4.0f, 2.0f);  // a closed one
    KitLineTo(6.0f, 2.0f);
    KitLineTo(6.0f, 4.0f);
    KitLineTo(4.0f, 2.0f);
  }
  KitDrawMode("N");
  EXPECT_EQ(CountDiff(before, Pixels()), 0);
}

TEST_F(XorDraw, TextAndAreasInExclusiveOrRestore) {
  DrawBackground();
  const std::vector<int> before = Pixels();
  IGrColourN(11);
  KitDrawMode("E");
  KitTextJustify(1, 30.0f);
  KitTextOut(5.0f, 4.0f, "Layer 3: 125.4 ohm-m");
  IGrTriangle(1.0f, 1.0f, 6.0f, 2.0f, 3.0f, 7.0f);
  EXPECT_GT(CountDiff(before, Pixels()), 1000);
  KitTextOut(5.0f, 4.0f, "Layer 3: 125.4 ohm-m");
  IGrTriangle(1.0f, 1.0f, 6.0f, 2.0f, 3.0f, 7.0f);
  EXPECT_EQ(CountDiff(before, Pixels()), 0);
}

TEST_F(XorDraw, ZeroLengthLineDrawsNothing) {
  DrawBackground();
  const std::vector<int> before = Pixels();
  const size_t recorded = KitDrawRecord(kTestWindow).size();
  KitDrawMode("E");
  KitMoveTo(5.0f, 5.0f);
  KitLineTo(5.0f, 5.0f);
  KitDrawMode("N");
  EXPECT_EQ(CountDiff(before, Pixels()), 0);
  EXPECT_EQ(KitDrawRecord(kTestWindow).size(), recorded);
}

TEST_F(XorDraw, NormalModeAfterExclusiveOrOverwrites) {
  KitClearArea(KitRGB(255, 255, 255));
  IGrColourN(11);
  RubberBox(2.0f, 2.0f, 4.0f, 4.0f);
  KitMoveTo(2.0f, 3.0f);
  KitLineTo(4.0f, 3.0f);  // normal mode again
  KitMoveTo(2.0f, 3.0f);
  KitLineTo(4.0f, 3.0f);
  EXPECT_EQ(Pixel(300, 500), 0xFF0000);
}
