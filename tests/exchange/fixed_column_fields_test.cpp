// Fixed-column fields: implied decimals, blanks, bad characters, short lines.

#include "exchange/fixed_column_fields.h"

#include <gtest/gtest.h>

#include "exchange/line_words.h"
#include "exchange/text_lines.h"

namespace {

struct RealCase {
  const char* line;
  int first, last, decimals;
  bool ok;
  float value;
};

// clang-format off
const RealCase kReals[] = {
    {"     1234",        6,  9, 4, true,  0.1234f},     // implied decimals
    {"     1234",        6,  9, 3, true,  1.234f},
    {"     5.0",         6, 13, 4, true,  5.0f},        // a point reads as written
    {"     5",           6, 13, 4, true,  0.0005f},
    {"     1.5E2",       6, 15, 4, true,  150.0f},      // an exponent too
    {"     2E3",         6, 15, 4, true,  2000.0f},
    {"     -1 2.5",      6, 15, 4, true,  -12.5f},      // blanks inside are ignored
    {"          ",       6, 15, 3, true,  0.0f},        // all blank reads 0
    {"abc",              6, 15, 3, true,  0.0f},        // past the end of a short line
    {"     12x4",        6,  9, 3, false, 0.0f},        // a bad character
    {"     NaN",         6, 15, 3, false, 0.0f},
    {"     1E99",        6, 15, 3, false, 0.0f},        // outside single precision
    {"  99999",          1,  7, 4, true,  9.9999f},
    {"x 0.0870    1234.5678", 3, 8, 4, true, 0.087f},   // the field stops at its last column
};
// clang-format on

TEST(FixedColumnFields, Reals) {
  for (const RealCase& c : kReals) {
    float v = -1;
    EXPECT_EQ(ReadFixedReal(c.line, c.first, c.last, c.decimals, v), c.ok) << c.line;
    EXPECT_FLOAT_EQ(v, c.ok ? c.value : -1.0f) << c.line;
  }
}

TEST(FixedColumnFields, IntegersAndTexts) {
  std::int32_t v = -1;
  EXPECT_TRUE(ReadFixedInteger("    1   20", 6, 10, v));
  EXPECT_EQ(v, 20);
  EXPECT_TRUE(ReadFixedInteger("   -4", 1, 5, v));
  EXPECT_EQ(v, -4);
  EXPECT_FALSE(ReadFixedInteger("  1.5", 1, 5, v));
  EXPECT_FALSE(ReadFixedInteger("99999999999", 1, 11, v));  // outside 32 bits
  EXPECT_EQ(v, -4);
  EXPECT_TRUE(ReadFixedInteger("", 1, 5, v));
  EXPECT_EQ(v, 0);
  EXPECT_EQ(ReadFixedText("  1  stn101    CLHZ", 6, 13), "stn101  ");
  EXPECT_EQ(ReadFixedText("abc", 2, 5), "bc  ");
}

TEST(WordNumbers, WholeWords) {
  float v = -1;
  EXPECT_TRUE(ReadRealWord("1.000E+02", v));
  EXPECT_EQ(v, 100.0f);
  EXPECT_TRUE(ReadRealWord("-.5", v));
  EXPECT_EQ(v, -0.5f);
  EXPECT_TRUE(ReadRealWord("1.0D-1", v));
  EXPECT_FLOAT_EQ(v, 0.1f);
  // A long word is read whole, not cut at 20 characters.
  EXPECT_TRUE(ReadRealWord("1.00000000000000000000E+02", v));
  EXPECT_EQ(v, 100.0f);
  for (const char* bad : {"inf", "nan", "1e40", "1.2.3", "12-", "E5", "-", "1,5"}) {
    v = -1;
    EXPECT_FALSE(ReadRealWord(bad, v)) << bad;
    EXPECT_EQ(v, -1) << bad;
  }
  EXPECT_EQ(WordForMessage(std::string("ab\x01") + "cdefghijklmnopqrstuvwxyz"), "ab?cdefghijklmnopqrs");
}

}  // namespace
