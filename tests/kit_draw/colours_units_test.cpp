// Pen colours defined through the kit's HLS model, the window-unit conversions
// and the character height the printed pages read back.

#include <cmath>

#include "tests/kit_draw/draw_fixture.h"

using ColoursUnits = DrawTest;

TEST_F(ColoursUnits, HlsTableGivesThePenColours) {
  for (const HlsRow& r : PenColourRows()) {
    KitColourHLS(r.number, r.hue, r.lightness, r.saturation);
    EXPECT_EQ(KitColourValue(r.number), r.rgb) << "colour " << r.number;
  }
}

TEST_F(ColoursUnits, OutOfRangeColourNumberLeavesTheColour) {
  IGrColourN(3);
  IGrColourN(256);
  IGrColourN(-1);
  KitMoveTo(1, 1);
  KitLineTo(2, 2);
  ASSERT_EQ(KitDrawRecord(kTestWindow).size(), 1u);
  EXPECT_EQ(KitDrawRecord(kTestWindow)[0].colour, 3);
  EXPECT_EQ(KitDrawRecord(kTestWindow)[0].rgb, 0xFF00FF);
}

TEST_F(ColoursUnits, NamedColourIsUsedByRgb) {
  IGrColourN(11);
  IGrColour("black");
  KitMoveTo(1, 1);
  KitLineTo(2, 2);
  IGrColour("NOSUCH");  // ignored
  KitLineTo(3, 3);
  const auto& rec = KitDrawRecord(kTestWindow);
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].colour, -1);
  EXPECT_EQ(rec[0].rgb, 0x000000);
  EXPECT_EQ(rec[1].rgb, 0x000000);
}

TEST_F(ColoursUnits, WindowUnitsToPageInches) {
  struct Case {
    int ix, iy;
    float x, y;
  };
  // Top left is (0, 8), bottom right (10, 0); x = ix * 10 / 10000, y = (10000 - iy) * 8 / 10000.
  const Case cases[] = {{0, 0, 0.0f, 8.0f},
                        {10000, 10000, 10.0f, 0.0f},
                        {5000, 2500, 5.0f, 6.0f},
                        {1234, 8765, 1234 * 10.0f / 10000.0f, (10000 - 8765) * 8.0f / 10000.0f}};
  for (const Case& c : cases) {
    float x = -1, y = -1;
    KitPixelToUnits(c.ix, c.iy, x, y);
    EXPECT_EQ(x, c.x) << c.ix;
    EXPECT_EQ(y, c.y) << c.iy;
    int ix = -1, iy = -1;
    KitUnitsToPixel(x, y, ix, iy);
    EXPECT_EQ(ix, c.ix);
    EXPECT_EQ(iy, c.iy);
  }
}

TEST_F(ColoursUnits, UnitsArePerTargetAndDegenerateUnitsAreIgnored) {
  IGrUnits(0, 0, 0, 5);  // no width: ignored
  float x = 0, y = 0;
  KitPixelToUnits(10000, 0, x, y);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(y, 8.0f);
  KitWindowSelect(kTestWindow + 1);
  IGrUnits(0, 0, 1, 1);
  KitWindowSelect(kTestWindow);
  KitPixelToUnits(10000, 0, x, y);
  EXPECT_EQ(x, 10.0f);
}

TEST_F(ColoursUnits, CharacterHeightOfThePrintedBodyText) {
  // The report page: 7.5 x 12 units, body font at size factor 0.55 of 0.022 x 0.04,
  // then character-size factors 0.7 and 0.55.
  IGrUnits(0.0f, 0.0f, 7.5f, 12.0f);
  WGrTextFont(103, 1, 0.022f * 0.55f, 0.04f * 0.55f, 2);
  EXPECT_NEAR(KitInfoGraphics(kKitCharacterHeight), 0.04 * 0.55 * 12.0, 1e-6);
  KitCharSize(0.7f, 0.55f);
  EXPECT_NEAR(KitInfoGraphics(kKitCharacterHeight), 0.04 * 0.55 * 0.55 * 12.0, 1e-6);
  EXPECT_NEAR(KitInfoGraphics(kKitCharacterWidth), 0.022 * 0.55 * 0.7 * 7.5, 1e-6);
  // Only the size changes when family and style are left out.
  WGrTextFont(kKitKeep, kKitKeep, 0.01f, 0.02f, 2);
  EXPECT_NEAR(KitInfoGraphics(kKitCharacterHeight), 0.02 * 0.55 * 12.0, 1e-6);
  KitTextOut(1, 1, "X");
  EXPECT_EQ(KitDrawRecord(kTestWindow).back().family, 103);
  // Back on the screen the character-size factors start afresh.
  KitGrInit(" ");
  EXPECT_NEAR(KitInfoGraphics(kKitCharacterHeight), 0.02 * 12.0, 1e-6);
}

TEST_F(ColoursUnits, TextLengthCountsDigitWidths) {
  EXPECT_NEAR(KitTextLength("0000000000"), 10.0f, 1e-4);
  EXPECT_EQ(KitTextLength(""), 0.0f);
  // A proportional font: "i" is narrower than a digit, "W" wider.
  EXPECT_LT(KitTextLength("iiii"), 4.0f);
  EXPECT_GT(KitTextLength("WWWW"), 4.0f);
  WGrTextFont(101, 1, 0.0f, 0.0f, 2);
  EXPECT_NEAR(KitTextLength("iiWW"), 4.0f, 1e-4);  // monospace
}
