/*
 * Checks the fixed-width number text used for printing and for grid cells, and the sticky cancel
 * flag. Each print case gives a value, the visible prefix expected and that prefix's width nchar.
 * FormatPrintNumber always writes a 12-character field, and only its first nchar characters are
 * compared, against PrintNumberText as well. Each grid case pairs a value with the edit descriptor
 * chosen for it and the eight-character text that descriptor yields. The cancel test depends on
 * call order, because the flag keeps its state between polls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/cancel_flag.h"
#include "core/format_print_number.h"
#include "core/grid_cell_format.h"

namespace {

TEST(FormatPrintNumber, DecimalsBySize) {
  struct Case {
    float x;
    const char* shown;
    int nchar;
  };
  // The expected widths follow magnitude. From 10 to below 100 the value shows two decimals in 9
  // characters (12.345 gives "    12.34"). From 100 it shows one decimal in 8. Below 1 it shows
  // more decimals in 10 to 12 characters.
  const Case cases[] = {
      {123.456f, "   123.4", 8},  // cut from 123.45600, not rounded again
      {-123.456f, "  -123.4", 8},
      {12.345f, "    12.34", 9},
      {-5.0f, "    -5.00", 9},
      {0.1234f, "     0.123", 10},
      {0.012345f, "     0.0123", 11},
      {0.0012345f, "     0.00123", 12},
      {0.0004f, "   4.000E-04", 12},  // below 0.001: four significant digits, never 0.0
      {0.0005f, "   5.000E-04", 12},
      {8.394e-4f, "   8.394E-04", 12},
      {-2.509e-6f, "  -2.509E-06", 12},
      {0.00099999f, "   1.000E-03", 12},
      {1e-30f, "   1.000E-30", 12},
      {0.0f, "     0.0", 8},
      {2345678.0f, "   2345678.0", 12},  // too wide for F12.5
      {2000000.0f, "   2000000.0", 12},
      {99.99f, "    99.99", 9},
      {100.0f, "   100.0", 8},
      {0.999996f, "     1.000", 10},  // decimals by size, digits from the 5-decimal text
      {1.999f, "     1.99", 9},
      {-123456789.0f, "-123456792.0", 12},
      {1e20f, "************", 12},  // the empty value
      {1e10f, "************", 12},
      {-1e9f, "************", 12},
      {159.9f, "   159.9", 8},  // stored as 159.899994: the shortest decimal is cut
      {1000.1f, "  1000.1", 8},
      {0.3f, "     0.300", 10},
      {std::numeric_limits<float>::infinity(), "************", 12},
      {-std::numeric_limits<float>::infinity(), "************", 12},
      {std::numeric_limits<float>::quiet_NaN(), "************", 12},
  };
  // The field is always 12 characters long, but the test does not check the characters past nchar
  // here.
  for (const Case& c : cases) {
    std::string text;
    int nchar = 0;
    FormatPrintNumber(text, c.x, nchar);
    EXPECT_EQ(nchar, c.nchar) << c.x;
    EXPECT_EQ(text.size(), 12u);
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(nchar)), c.shown) << c.x;
    EXPECT_EQ(PrintNumberText(c.x), c.shown);
  }
}

// The field's 12 characters keep all five decimals ("    12.34500") even though nchar is 9. The
// eight bytes after the field are overwritten with blanks, not left as 'x'.
TEST(FormatPrintNumber, LongerTextIsBlankAfterTheField) {
  std::string text = "xxxxxxxxxxxxxxxxxxxx";
  int nchar = 0;
  FormatPrintNumber(text, 12.345f, nchar);
  EXPECT_EQ(text, "    12.34500        ");
  EXPECT_EQ(nchar, 9);
}

// The cases sit on either side of the format boundaries. 10000.0 takes F8.1 but 10000.5 takes
// F8.0. 0.1 itself takes the exponent form 1PE8.1, while 0.2 keeps F8.5.
TEST(GridCellFormat, ChosenByMagnitudeWithStrictTests) {
  struct Case {
    float x;
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {10000.0f, "(F8.1)", " 10000.0"}, {10000.5f, "(F8.0)", "  10000."}, {0.1f, "(1PE8.1)", " 1.0E-01"},
      {0.2f, "(F8.5)", " 0.20000"},     {-50.0f, "(F8.3)", " -50.000"},   {1000.0f, "(F8.2)", " 1000.00"},
      {1.0f, "(F8.5)", " 1.00000"},     {0.0f, "(F8.0)", "      0."},     {-2.5f, "(F8.4)", " -2.5000"},
      {150.0f, "(F8.2)", "  150.00"},   {1e20f, "(F8.0)", "********"},    {-0.05f, "(1PE8.1)", "-5.0E-02"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(GridCellFormat(c.x), c.format) << c.x;
    EXPECT_EQ(GridCellText(c.x), c.text) << c.x;
  }
  // NaN still gets the exponent descriptor, yet its text is the word NaN right-justified in eight
  // characters.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_STREQ(GridCellFormat(nan), "(1PE8.1)");
  EXPECT_EQ(GridCellText(nan), "     NaN");
}

TEST(CancelFlag, StickyUntilResetByANonZeroPoll) {
  // The flag outlives each call, so the test clears it first and does not depend on earlier tests.
  ResetCancelRequest();
  EXPECT_FALSE(NoteCancelPollMessage(-1));  // nothing waiting
  EXPECT_FALSE(NoteCancelPollMessage(6));   // a mouse move is not a cancel
  EXPECT_TRUE(NoteCancelPollMessage(kPushButtonMessageType));
  EXPECT_TRUE(NoteCancelPollMessage(-1));  // reported by every later poll
  EXPECT_TRUE(NoteCancelPollMessage(7));
  EXPECT_TRUE(CancelRequested());
  EXPECT_FALSE(ResetCancelRequest());  // PollCancel(1): false even with a cancel pending
  EXPECT_FALSE(CancelRequested());
  EXPECT_FALSE(NoteCancelPollMessage(-1));
}

}  // namespace
