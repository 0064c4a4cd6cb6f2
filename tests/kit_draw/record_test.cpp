// The record of primitives: what was drawn, in page units, with colour and mode,
// kept per target.

#include "tests/kit_draw/draw_fixture.h"

using DrawRecord = DrawTest;

TEST_F(DrawRecord, LinesTextAndAreasInPageUnits) {
  IGrColourN(7);
  KitLineSettings(2, 10);
  KitMoveTo(1.5f, 2.5f);
  KitLineTo(3.5f, 2.5f);
  KitDrawMode("E");
  KitLineTo(3.5f, 4.0f);
  KitDrawMode("N");
  WGrTextFont(kKitKeep, kKitKeep, 0.0114f * 4 * 0.15f, 0.16f * 0.15f, 2);
  KitTextJustify(2, 90.0f);
  KitTextOut(9.75f, 7.5f, "Prepared for");
  IGrColourN(12);
  IGrTrapezium(1.0f, 1.0f, 2.0f, 1.5f, 1.0f, 2);

  // Four entries: the two lines, the text and the polygon. The mode calls add none.
  const auto& rec = KitDrawRecord(kTestWindow);
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_EQ(rec[0].kind, KitPrimitiveKind::kLine);
  EXPECT_EQ(rec[0].x1, 1.5f);
  EXPECT_EQ(rec[0].y1, 2.5f);
  EXPECT_EQ(rec[0].x2, 3.5f);
  EXPECT_EQ(rec[0].y2, 2.5f);
  EXPECT_EQ(rec[0].colour, 7);
  // Colour 7 is recorded with its RGB value, not only its index.
  EXPECT_EQ(rec[0].rgb, 0x007F00);
  EXPECT_FALSE(rec[0].xorMode);
  EXPECT_EQ(rec[0].screenWidth, 2);
  EXPECT_EQ(rec[0].printWidth, 10);
  // The second line starts where the first one ended, because the pen position carries over from
  // KitLineTo.
  EXPECT_TRUE(rec[1].xorMode);
  EXPECT_EQ(rec[1].x1, 3.5f);
  EXPECT_EQ(rec[1].y1, 2.5f);

  EXPECT_EQ(rec[2].kind, KitPrimitiveKind::kText);
  EXPECT_EQ(rec[2].text, "Prepared for");
  EXPECT_EQ(rec[2].justify, 2);
  EXPECT_EQ(rec[2].angle, 90.0f);
  EXPECT_EQ(rec[2].family, 102);
  EXPECT_NEAR(rec[2].charWidth, 0.0114 * 4 * 0.15 * 10.0, 1e-6);
  EXPECT_NEAR(rec[2].charHeight, 0.16 * 0.15 * 8.0, 1e-6);

  EXPECT_EQ(rec[3].kind, KitPrimitiveKind::kPolygon);
  EXPECT_EQ(rec[3].colour, 12);
  // The trapezium is stored as four corners counter-clockwise from (x1, y1): (1, 1), (2, 1), (2,
  // 1.5), (1, 1.5).
  EXPECT_EQ(rec[3].px, (std::vector<float>{1.0f, 2.0f, 2.0f, 1.0f}));
  EXPECT_EQ(rec[3].py, (std::vector<float>{1.0f, 1.0f, 1.5f, 1.5f}));
}

TEST_F(DrawRecord, EachWindowHasItsOwnRecordAndUnits) {
  const int other = kTestWindow + 2;
  // The second window is 200 by 100 pixels, and its units span 2 by 1, so page (1, 0.5) lands on
  // pixel (100, 50).
  KitSurfaceResize(other, 200, 100);
  KitWindowSelect(other);
  IGrUnits(0.0f, 0.0f, 2.0f, 1.0f);
  KitMoveTo(0.0f, 0.5f);
  KitLineTo(2.0f, 0.5f);
  EXPECT_EQ(KitImagePixel(other, 100, 50), 0x000000);
  KitWindowSelect(kTestWindow);
  KitMoveTo(0.0f, 4.0f);
  KitLineTo(10.0f, 4.0f);
  // Each window keeps only its own line, the test window's page is still 10 wide, and the hardcopy
  // target records nothing.
  EXPECT_EQ(KitDrawRecord(other).size(), 1u);
  EXPECT_EQ(KitDrawRecord(kTestWindow).size(), 1u);
  EXPECT_EQ(KitDrawRecord(kTestWindow)[0].x2, 10.0f);
  EXPECT_TRUE(KitDrawRecord(kKitHardcopyTarget).empty());
  // A 0 by 0 size drops the extra window's image again.
  KitSurfaceResize(other, 0, 0);
}

TEST_F(DrawRecord, NothingIsKeptWhileRecordingIsOff) {
  KitDrawRecordEnable(false);
  KitMoveTo(0, 0);
  KitLineTo(1, 1);
  KitTextOut(1, 1, "x");
  EXPECT_TRUE(KitDrawRecord(kTestWindow).empty());
  // The line from (0, 0) to (1, 1) passes page (0.5, 0.5), which is pixel (50, 800 - 50).
  EXPECT_EQ(Pixel(50, 750), 0x000000);  // still drawn
}

TEST_F(DrawRecord, EmptyTextAndShortPolygonsDrawNothing) {
  KitTextOut(1, 1, "");
  const float x[2] = {1, 2}, y[2] = {1, 2};
  // Two points are too few for a polygon, and kind 7 is not a known trapezium kind; neither is
  // recorded or drawn.
  KitPolygonFill(x, y, 2);
  IGrTrapezium(1, 1, 2, 2, 1, 7);  // unknown kind
  EXPECT_TRUE(KitDrawRecord(kTestWindow).empty());
  EXPECT_EQ(CountNot(Pixels(), 0xFFFFFF), 0);
}
