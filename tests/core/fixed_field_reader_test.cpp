#include "core/fixed_field_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedFieldReader, OneFieldByTheFortranInputRules) {
  struct Case {
    const char* text;
    int decimals;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {"    100.00", 2, true, 100.0f},
      {"      1000", 2, true, 10.0f},  // no point: two implied decimals
      {"       -25", 1, true, -2.5f},
      {"          ", 2, true, 0.0f},   // blank
      {"", 2, true, 0.0f},             // past the end of a short record
      {"  1 2.5   ", 2, true, 12.5f},  // embedded blanks are ignored
      {"   1.5E3  ", 2, true, 1500.0f},
      {"    1.5D-1", 2, true, 0.15f},
      {"     15+2 ", 1, true, 150.0f},  // implied point, then the exponent
      {"      .5  ", 2, true, 0.5f},
      {"      +7. ", 2, true, 7.0f},
      {"     abc  ", 2, false, 0},
      {"      1.2.3", 2, false, 0},
      {"       NaN", 2, false, 0},
      {"       Inf", 2, false, 0},
      {"    1.0E39", 2, false, 0},  // beyond single precision
      {"      1.0E", 2, false, 0},
      {"         -", 2, false, 0},
  };
  for (const Case& c : cases) {
    float v = -1.0f;
    EXPECT_EQ(ReadFixedField(c.text, c.decimals, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
}

TEST(FixedFieldReader, RecordsShortAndBad) {
  float v[3] = {-999, -999, -999};
  EXPECT_EQ(ReadFixedFields("     10.00      2.00     1.50", 3, 10, 2, v), 0);
  EXPECT_FLOAT_EQ(v[0], 10.0f);
  EXPECT_FLOAT_EQ(v[1], 2.0f);
  EXPECT_FLOAT_EQ(v[2], 1.5f);
  // A short record: the missing fields read 0.0.
  float w[2] = {-999, -999};
  EXPECT_EQ(ReadFixedFields("     10.00", 2, 10, 2, w), 0);
  EXPECT_FLOAT_EQ(w[1], 0.0f);
  // A field that is not a number: its number, the fields before it set.
  float x[3] = {-999, -999, -999};
  EXPECT_EQ(ReadFixedFields("      3.00      oops      4.00", 3, 10, 2, x), 2);
  EXPECT_FLOAT_EQ(x[0], 3.0f);
  EXPECT_FLOAT_EQ(x[2], -999.0f);
  // Characters beyond the last field are not read.
  float y[1] = {0};
  EXPECT_EQ(ReadFixedFields("      5.00 trailing text", 1, 10, 2, y), 0);
  EXPECT_FLOAT_EQ(y[0], 5.0f);
}

}  // namespace
