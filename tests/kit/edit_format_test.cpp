// The display of numbers in fields and cells with Fortran edit formats, and the
// reading of typed numbers.

#include "kit/qt/edit_format.h"

#include <gtest/gtest.h>

namespace {

// One row of the display table: a value, the Fortran edit format it is shown with, and the exact
// text expected. The value is narrowed to float before it is formatted.
struct FormatCase {
  double value;
  const char* format;
  const char* shown;
};

// With an empty format the text is the shortest that reads back, with ".0" added to whole numbers,
// and by 1e7 it turns to exponent form. A value too wide for its field fills the field with
// asterisks: 123456.0 needs ten characters under F8.3 but has eight.
TEST(EditFormat, DisplayByEditFormat) {
  const FormatCase cases[] = {
      {10000.0, "(F8.1)", "10000.0"},
      {10000.5, "(F8.0)", "10000."},
      {0.2, "(F8.5)", "0.20000"},
      {-50.0, "(F8.3)", "-50.000"},
      {0.1, "(1PE8.1)", "1.0E-01"},
      {1e20, "(1PE8.1)", "1.0E+20"},
      {0.5, "(F4.3)", ".500"},
      {123456.0, "(F8.3)", "********"},
      {12.0, "(I5)", "12"},
      {1.5e-5, "(E12.4)", "0.1500E-04"},
      {0.0, "(F8.2)", "0.00"},
      {-0.0, "(F8.2)", "0.00"},
      {2.0, "", "2.0"},
      {0.6858, "", "0.6858"},
      {1e20, "", "1e+20"},
      {10.0, "", "10.0"},
      {-300.0, "", "-300.0"},
      {1.5e6, "", "1500000.0"},
      {1e7, "", "1e+07"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(kitqt::FormatForDisplay(static_cast<float>(c.value), c.format), c.shown)
        << c.format << " " << c.value;
  }
}

// Blanks around the number are allowed, and a D exponent reads like E, so " 1.5D2 " gives 150.
// Empty text, trailing letters, inf and hexadecimal are refused, as are an integer with a decimal
// point and one beyond the range of long long.
TEST(EditFormat, ReadingTypedNumbers) {
  double v = 0;
  EXPECT_TRUE(kitqt::ParseReal(" 1.5D2 ", v));
  EXPECT_EQ(v, 150.0);
  EXPECT_TRUE(kitqt::ParseReal("-2e-3", v));
  EXPECT_EQ(v, -2e-3);
  EXPECT_FALSE(kitqt::ParseReal("", v));
  EXPECT_FALSE(kitqt::ParseReal("1.5x", v));
  EXPECT_FALSE(kitqt::ParseReal("inf", v));
  EXPECT_FALSE(kitqt::ParseReal("0x10", v));
  long long n = 0;
  EXPECT_TRUE(kitqt::ParseInteger(" 42 ", n));
  EXPECT_EQ(n, 42);
  EXPECT_FALSE(kitqt::ParseInteger("4.2", n));
  EXPECT_FALSE(kitqt::ParseInteger("99999999999999999999", n));
}

}  // namespace
