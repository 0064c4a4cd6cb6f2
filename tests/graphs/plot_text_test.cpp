/*
 * Checks number formatting and text plotting. FormatPlotNumber writes a blank-padded number into a
 * fixed-length buffer and turns ndec from a count of decimals into the count of characters
 * written. The PlotText family places text relative to the pen origin, sizes it as a fraction of
 * the page height scaled by the text aspect factors, and records kit text primitives that the
 * tests read back through Texts.
 */
#include "graphs/plot_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "draw_record.h"
#include "graphs/pen_accessors.h"
#include "graphs/pen_plot.h"

namespace {

// Returns all len characters, padding included, and passes ndec back so the caller sees the
// character count.
std::string Formatted(float value, int& ndec, int len = 20) {
  char text[64];
  FormatPlotNumber(value, text, len, ndec);
  return std::string(text, static_cast<std::size_t>(len));
}

// Rounding can carry (999.96 becomes 1000.0), any negative ndec acts like -1 and drops the point,
// and 0 keeps the point with no decimals.
TEST(FormatPlotNumber, DecimalsAndCounts) {
  const struct {
    float value;
    int ndec;
    const char* text;  // the first `count` characters
    int count;
  } cases[] = {
      {250.0f, 2, "250.00", 6}, {250.0f, 0, "250.", 4}, {250.0f, -1, "250", 3}, {250.0f, -5, "250", 3},
      {0.05f, 3, "0.050", 5},   {-1.26f, 1, "-1.3", 4}, {0.1f, 1, "0.1", 3},    {4.0f, -1, "4", 1},
      {-4.0f, -1, "-4", 2},     {10.0f, -1, "10", 2},   {1e-3f, 3, "0.001", 5}, {999.96f, 1, "1000.0", 6},
  };
  for (const auto& c : cases) {
    int ndec = c.ndec;
    const std::string text = Formatted(c.value, ndec);
    EXPECT_EQ(ndec, c.count) << c.value << " " << c.ndec;
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(ndec)), c.text) << c.value << " " << c.ndec;
    // For a negative ndec the character just after the digits is not checked.
    EXPECT_EQ(text.find_first_not_of(' ', static_cast<std::size_t>(c.count) + (c.ndec < 0 ? 1 : 0)),
              std::string::npos);  // blank-padded after the number (and its dropped point)
  }
}

TEST(FormatPlotNumber, NineDecimalsAtMostAndLongNumbersAreCut) {
  // Asking for 12 decimals gives 9, so 1.5 takes 11 characters.
  int ndec = 12;
  EXPECT_EQ(Formatted(1.5f, ndec).substr(0, 11), "1.500000000");
  EXPECT_EQ(ndec, 11);
  ndec = 2;
  // A number longer than len is cut to len characters, and the count is len.
  EXPECT_EQ(Formatted(123456.0f, ndec, 5), "12345");
  EXPECT_EQ(ndec, 5);
  // Without decimals the same number counts len - 1 characters.
  ndec = -1;
  Formatted(123456.0f, ndec, 5);
  EXPECT_EQ(ndec, 4);
  ndec = 9;  // a value too large for the 48-character field fills it with asterisks
  EXPECT_EQ(Formatted(3e38f, ndec), std::string(20, '*'));
}

using PlotTextTest = PenRecordTest;

TEST_F(PlotTextTest, NothingIsDrawnForACountOfZero) {
  // A count of 0 draws nothing, as does -1 for PlotNumberText, and the measured width is zero.
  PlotText(1.0f, 1.0f, 0.2f, "abc", 0.0f, 0);
  PlotNumberText(1.0f, 1.0f, 0.2f, "abc", 0.0f, -1);
  EXPECT_TRUE(Record().empty());
  EXPECT_EQ(PlotTextWidth(0.2f, "abc", 0.0f, 0), 0.0f);
}

TEST_F(PlotTextTest, AlignmentWidthFactorsAndTheHalfHeightMove) {
  GraphFrame f;
  PenPlot(1.0f, 2.0f, -3, f);
  // Only the first 9 characters are drawn, at the origin (1, 2) plus (1, 1).
  PlotText(1.0f, 1.0f, 0.25f, "Depth (m)xx", 0.0f, 9);
  PlotTitleText(1.0f, 1.0f, 0.25f, "Depth (m)", 0.0f, 9);
  PlotNumber(1.0f, 1.0f, 0.2f, 250.0f, 0.0f, -1);
  PlotNumber(1.0f, 1.0f, 0.2f, 12.5f, 90.0f, 1);
  auto t = Texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "Depth (m)");
  EXPECT_EQ(t[0].justify, 1);
  EXPECT_EQ(t[1].justify, 2);
  EXPECT_FLOAT_EQ(t[0].x1, 2.0f);
  EXPECT_FLOAT_EQ(t[0].y1, 3.0f);
  // Plain and title character widths are in the ratio 0.0114 to 0.0108.
  EXPECT_NEAR(t[0].charWidth / t[1].charWidth, 0.0114 / 0.0108, 1e-5);
  EXPECT_NEAR(t[1].charHeight, 0.16f * 0.25f * 8.0f, 1e-5f);  // a fraction of the 8-inch page height
  EXPECT_EQ(t[2].text, "250");
  EXPECT_EQ(t[2].justify, 0);
  EXPECT_NEAR(t[2].x1, 2.0f, 1e-6f);
  // Half of the 0.2 height, 0.1, raises 3.0 to 3.1.
  EXPECT_NEAR(t[2].y1, 3.1f, 1e-6f);  // raised by half the height
  EXPECT_EQ(t[3].text, "12.5");
  EXPECT_NEAR(t[3].x1, 2.1f, 1e-5f);  // at 90 degrees the move is along +x
  EXPECT_NEAR(t[3].y1, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(t[3].angle, 90.0f);
}

TEST_F(PlotTextTest, WidthCountsCharacterWidthsAndAspectFactorsScalePositions) {
  // The width is 0.43 x height x KitTextLength, here 0.43 x 0.3 x the length of "1000".
  const float w = PlotTextWidth(0.3f, "1000", 0.0f, 4);
  EXPECT_NEAR(w, 0.43f * 0.3f * KitTextLength("1000"), 1e-6f);
  EXPECT_GT(w, 0.0f);
  // The aspect factors scale the position, so (1, 2) becomes (2, 1).
  SetTextAspect(2.0f, 0.5f);
  PlotText(1.0f, 2.0f, 0.25f, "ab", 0.0f, 2);
  SetTextAspect(0.0f, 1.0f);  // switched off
  PlotText(1.0f, 2.0f, 0.25f, "ab", 0.0f, 2);
  auto t = Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FLOAT_EQ(t[0].x1, 2.0f);
  EXPECT_FLOAT_EQ(t[0].y1, 1.0f);
  EXPECT_FLOAT_EQ(t[0].charHeight, t[1].charHeight);  // sqrt(2 x 0.5) = 1
  EXPECT_FLOAT_EQ(t[1].x1, 1.0f);
}

TEST_F(PlotTextTest, FittedTextShrinksToItsRoom) {
  // A room of 0.5 is half the natural width, so the height is halved, while a room of 2.0 does not
  // enlarge the text.
  PlotTextFitted(1.0f, 1.0f, 0.2f, "abcdefghij", 0.0f, 10, 0.5f);  // 10 x 0.1 = 1.0 > 0.5
  PlotTextFitted(1.0f, 1.0f, 0.2f, "abcdefghij", 0.0f, 10, 2.0f);
  auto t = Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0].charHeight / t[1].charHeight, 0.5f, 1e-5f);
}

}  // namespace
