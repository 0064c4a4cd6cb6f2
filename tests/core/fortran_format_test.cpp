#include "core/fortran_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/fixed_field_reader.h"

namespace {

// Expected texts were checked against gfortran's run-time library.

const double kInf = std::numeric_limits<double>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FormatF, RoundingLeadingZeroAndOverflow) {
  struct Case {
    double v;
    int w, d;
    const char* out;
  };
  const Case cases[] = {
      {0.5, 3, 0, " 0."},  // an exact tie goes to the even digit
      {1.5, 3, 0, " 2."},
      {2.5, 3, 0, " 2."},
      {0.125, 5, 2, " 0.12"},
      {0.375, 5, 2, " 0.38"},
      {0.5, 4, 2, "0.50"},
      {0.5, 3, 2, ".50"},  // the "0" is left off when only it does not fit
      {-0.5, 4, 2, "-.50"},
      {-0.5, 3, 2, "***"},
      {0.4, 2, 0, "0."},
      {0.4, 1, 0, "*"},
      {-0.001, 5, 2, "-0.00"},
      {0.0, 5, 2, " 0.00"},
      {-0.0, 5, 2, " 0.00"},
      {0.0, 3, 2, ".00"},
      {0.1f, 20, 15, "   0.100000001490116"},  // the exact binary value of the REAL
      {123.456f, 12, 5, "   123.45600"},
      {2345678.0, 12, 5, "************"},
      {0.0, 8, 0, "      0."},
      {10000.5, 8, 0, "  10000."},
      {99999999.0, 8, 0, "********"},
      {2.5, 8, 2, "    2.50"},  // status bar: percent misfit
      {1e10, 8, 2, "********"},
      {-12.34f, 6, 1, " -12.3"},  // point information box
      {123456.7f, 7, 1, "*******"},
      {30.0, 10, 3, "    30.000"},
      {0.0, 15, 7, "      0.0000000"},  // USF real: six blanks then 0.0000000
      {9999999.0, 15, 7, "9999999.0000000"},
      {10000000.0, 15, 7, "***************"},
      {-999999.0, 15, 7, "-999999.0000000"},
      {-1000000.0, 15, 7, "***************"},
      {1.5, 10, 4, "    1.5000"},  // settings file reals
  };
  for (const Case& c : cases) EXPECT_EQ(FormatF(c.v, c.w, c.d), c.out) << c.v << " F" << c.w << "." << c.d;
}

TEST(FormatE, PlainScaledAndExponentWidths) {
  struct Case {
    double v;
    int w, d, scale, e;
    const char* out;
  };
  const Case cases[] = {
      {1e-4f, 15, 7, 0, 0, "  0.1000000E-03"},  // USF exponent form
      {-1e-4f, 15, 7, 0, 0, " -0.1000000E-03"},
      {1e-4f, 12, 7, 0, 0, ".1000000E-03"},
      {1e-4f, 11, 7, 0, 0, "***********"},
      {0.0, 15, 7, 0, 0, "  0.0000000E+00"},
      {0.022f, 13, 4, 1, 0, "   2.2000E-02"},  // settings file font sizes
      {0.1f, 8, 1, 1, 0, " 1.0E-01"},          // grid cells
      {-0.1f, 8, 1, 1, 0, "-1.0E-01"},
      {0.0, 8, 1, 1, 0, " 0.0E+00"},
      {0.096f, 8, 1, 1, 0, " 9.6E-02"},
      {9.96f, 8, 1, 1, 0, " 1.0E+01"},  // rounding carries into the exponent
      {1e-30f, 8, 1, 1, 0, " 1.0E-30"},
      {1e-30f, 7, 1, 1, 0, "1.0E-30"},
      {1e-30f, 6, 1, 1, 0, "******"},
      {12345.0, 12, 4, 2, 0, "  12.345E+03"},
      {12345.0, 12, 4, -1, 0, "  0.0123E+06"},
      {12345.0, 12, 4, 0, 3, " 0.1234E+005"},
      {12345.0, 12, 4, 0, 1, "   0.1234E+5"},
      {1.2345e12, 12, 4, 0, 1, "************"},  // exponent does not fit E1
      {1e-100, 12, 4, 0, 0, "  0.1000E-99"},
      {1e100, 12, 4, 1, 0, "  1.0000+100"},  // beyond 99 the E gives way to the sign
      {1.0, 8, 1, 3, 0, "********"},         // scale outside -d < k < d + 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatE(c.v, c.w, c.d, c.scale, c.e), c.out)
        << c.v << " " << c.scale << "PE" << c.w << "." << c.d;
  }
}

// Fixed point where it keeps seven significant digits (the bytes of the fixed
// form stay); else seven digits in exponent form in the same width: with a
// blank before it where there is room, always when the field directly follows
// another; the reader of the field decides the forms of a whole mantissa.
TEST(FormatFOrE, FixedWhereItKeepsSevenDigitsExponentWhereItWouldNot) {
  const NumberReading whole = NumberReading::kWhole, implied = NumberReading::kImpliedDecimals;
  struct Case {
    double v;
    int w, d;
    bool blankBefore;
    NumberReading reading;
    const char* out;
  } const cases[] = {
      // The fixed form keeps seven digits: as it was.
      {120.5, 13, 6, false, whole, "   120.500000"},
      {999999.0, 13, 6, false, whole, "999999.000000"},
      {-99999.9f, 13, 6, false, whole, "-99999.898438"},
      {0.0, 13, 6, false, whole, "     0.000000"},
      {1e-6, 13, 6, false, whole, "     0.000001"},  // trailing zeros are digits kept
      {100.0, 13, 1, true, whole, "        100.0"},
      {0.1f, 13, 1, true, whole, "          0.1"},
      {1000.0, 10, 2, false, implied, "   1000.00"},
      // An eighth digit of 5 is rounded, not lost: within half a unit in the seventh.
      {43.0812149, 13, 6, false, whole, "    43.081215"},
      {13.3410649, 13, 6, true, whole, "    13.341065"},
      {-0.4308121499, 13, 7, true, whole, "   -0.4308121"},
      {9.9999996, 13, 6, false, whole, "    10.000000"},
      {0.0125f, 14, 6, false, implied, "      0.012500"},
      // Digits lost in the fixed form: seven in exponent form.
      {0.1234567, 13, 6, false, whole, " 1.234567E-01"},
      {7.949126e-4, 13, 6, false, whole, " 7.949126E-04"},
      {-2.509e-6, 13, 6, false, whole, "-2.509000E-06"},
      {123.4567, 13, 1, true, whole, " 1.234567E+02"},
      {2000000.0, 13, 6, false, whole, " 2.000000E+06"},
      {-100000.0, 13, 6, false, whole, "-1.000000E+05"},
      {2e-7, 13, 6, false, whole, " 2.000000E-07"},
      {-4e-7, 13, 6, false, whole, "-4.000000E-07"},
      {0.04, 13, 1, false, whole, " 4.000000E-02"},
      {123456789012.0, 13, 1, false, whole, " 1.234568E+11"},
      {1e9, 12, 2, false, whole, "1.000000E+09"},
      // A field that follows another directly keeps a blank before its value.
      {999999.0, 13, 6, true, whole, " 9.999990E+05"},
      {250000.0, 13, 6, true, whole, " 2.500000E+05"},
      {-100000.0, 13, 6, true, whole, "  -1.000000E5"},
      {-1234.567, 13, 1, true, whole, "  -1.234567E3"},
      {-2.509e-6, 13, 6, true, whole, " -2.509000E-6"},
      {-1.234567e-30, 13, 6, true, whole, " -1234567E-36"},
      {-1e-30, 13, 6, true, whole, "       -1E-30"},
      // Fortran input: a mantissa without a point has the field's decimals.
      {123456789.0, 10, 2, false, implied, "1.234568E8"},
      {-123456789.0, 10, 2, false, implied, "-1234568E4"},
      {0.1234567, 10, 2, false, implied, "1234567E-5"},
      {1.234567e-20, 10, 2, false, implied, "1234567-24"},
      {1e-9, 14, 6, false, implied, "  1.000000E-09"},
      // Too narrow for seven digits: as many as fit.
      {-1.234567e-20, 10, 2, false, implied, "-123457-23"},
      {12.345, 8, 1, false, whole, "12345E-3"},
      {-1e7, 8, 1, false, whole, "    -1E7"},
      {-1.234567e-20, 5, 2, false, whole, "*****"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFOrE(c.v, c.w, c.d, c.blankBefore, c.reading), c.out)
        << c.v << " w" << c.w << "." << c.d << (c.blankBefore ? " blank" : "");
  EXPECT_EQ(FormatFOrE(kInf, 13, 6), FormatF(kInf, 13, 6));
  EXPECT_EQ(FormatFOrE(kNaN, 13, 6, true), FormatF(kNaN, 13, 6));
}

// Every field layout a writer uses: width, decimals, a blank before the
// field, and how its reader takes the text.
struct FieldLayout {
  int w, d;
  bool blankBefore;
  NumberReading reading;
};
constexpr FieldLayout kWriterLayouts[] = {
    {13, 6, true, NumberReading::kWhole},
    {13, 6, false, NumberReading::kWhole},
    {13, 1, true, NumberReading::kWhole},
    {13, 3, true, NumberReading::kWhole},
    {15, 7, true, NumberReading::kWhole},
    {14, 6, false, NumberReading::kImpliedDecimals},
    {10, 2, false, NumberReading::kImpliedDecimals},
};

// Every single-precision value from 1e-30 to 1e30 of either sign, in every
// layout a writer uses, fills its field exactly (a blank first where the
// field follows another) and reads back to seven significant digits: as a
// word (the flat and USF readers take the C syntax) or by Fortran Fw.d input.
// The one exception is a negative value of seven digits in a 10-wide Fortran
// field below 1e-5 or from 1e14 in magnitude: sign, seven digits and a
// two-digit signed exponent take 11 characters, so it keeps six.
TEST(FormatFOrE, EveryValueReadsBackToSevenSignificantDigits) {
  for (const FieldLayout& l : kWriterLayouts) {
    for (double m = 1e-30; m < 1e30; m *= 3.7) {
      for (const float v : {static_cast<float>(m * 1.234567), static_cast<float>(-m * 9.876543)}) {
        const std::string text = FormatFOrE(v, l.w, l.d, l.blankBefore, l.reading);
        SCOPED_TRACE("'" + text + "' for " + std::to_string(v) + " in w" + std::to_string(l.w));
        ASSERT_EQ(text.size(), static_cast<std::size_t>(l.w));
        if (l.blankBefore) {
          EXPECT_EQ(text.front(), ' ');
        }
        float back = 0.0f;
        if (l.reading == NumberReading::kWhole) {
          EXPECT_EQ(text.find_first_not_of(" 0123456789.+-E"), std::string::npos);
          back = std::strtof(text.c_str(), nullptr);
        } else {
          ASSERT_TRUE(ReadFixedField(text, l.d, back));
        }
        const bool sixDigits = l.w == 10 && v < 0.0f && (-v < 1e-5f || -v >= 1e14f);
        EXPECT_LE(std::fabs(back - v), (sixDigits ? 5.0e-6 : 5.0e-7) * std::fabs(v) * (1 + 1e-6));
      }
    }
  }
}

// A text read back as its reader takes it (the nearest single-precision
// value) and written again is the same text, for every layout a writer uses:
// single-precision values spread over every magnitude the fields meet, those
// about each power of ten (1e28 reads back below it) and values whose eighth
// digit is a 5, either side of the seven-digit rounding.
TEST(FormatFOrE, AValueReadBackIsWrittenAsTheSameText) {
  std::vector<float> values;
  for (std::uint32_t bits = 0x0DA24260u; bits < 0x7149F2CAu; bits += 0x1F3F1u) {  // 1e-30 to 1e30
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(-v);
  }
  char text[32];
  for (int e = -30; e <= 30; ++e) {
    std::snprintf(text, sizeof text, "1e%d", e);  // the floats about each power of ten
    float near = std::strtof(text, nullptr);
    for (int i = 0; i < 8; ++i) near = std::nextafter(near, 0.0f);
    for (int i = 0; i < 16; ++i, near = std::nextafter(near, 1e38f)) {
      values.push_back(near);
      values.push_back(-near);
    }
    for (int m = 1000000; m < 10000000; m += 97397) {
      std::snprintf(text, sizeof text, "%d5e%d", m, e - 7);  // eighth digit 5
      const float v = std::strtof(text, nullptr);
      for (const float x : {v, std::nextafter(v, 0.0f), std::nextafter(v, 1e38f)}) {
        values.push_back(x);
        values.push_back(-x);
      }
    }
  }
  for (const FieldLayout& l : kWriterLayouts) {
    int failures = 0;
    for (const float v : values) {
      const std::string first = FormatFOrE(v, l.w, l.d, l.blankBefore, l.reading);
      float back = 0.0f;
      if (l.reading == NumberReading::kWhole) {
        back = std::strtof(first.c_str(), nullptr);
      } else {
        ASSERT_TRUE(ReadFixedField(first, l.d, back)) << first;
      }
      const std::string again = FormatFOrE(back, l.w, l.d, l.blankBefore, l.reading);
      if (again != first && ++failures <= 5) {
        ADD_FAILURE() << "'" << first << "' for " << v << " is '" << again << "' for " << back << " in w"
                      << l.w << "." << l.d;
      }
    }
    EXPECT_EQ(failures, 0) << "w" << l.w << "." << l.d;
  }
}

TEST(FormatNonFinite, NaNAndInfinitiesByRoom) {
  EXPECT_EQ(FormatF(kNaN, 8, 2), "     NaN");
  EXPECT_EQ(FormatF(kNaN, 2, 0), "**");
  EXPECT_EQ(FormatF(kInf, 8, 2), "Infinity");
  EXPECT_EQ(FormatF(kInf, 3, 0), "Inf");
  EXPECT_EQ(FormatF(-kInf, 4, 0), "-Inf");
  EXPECT_EQ(FormatF(-kInf, 3, 0), "***");
  EXPECT_EQ(FormatF(-kInf, 8, 0), "    -Inf");
  EXPECT_EQ(FormatF(-kInf, 9, 0), "-Infinity");
  EXPECT_EQ(FormatE(kInf, 8, 1, 1), "Infinity");
  EXPECT_EQ(FormatE(kNaN, 8, 1, 1), "     NaN");
}

TEST(FormatIntegerLogicalText, Fields) {
  EXPECT_EQ(FormatI(123456, 5), "*****");
  EXPECT_EQ(FormatI(-1234, 5), "-1234");
  EXPECT_EQ(FormatI(-12345, 5), "*****");
  EXPECT_EQ(FormatI(0, 3), "  0");
  EXPECT_EQ(FormatIWidened(999, 3), "999");  // Iw where it fits
  EXPECT_EQ(FormatIWidened(7, 3), "  7");
  EXPECT_EQ(FormatIWidened(-12345, 5), "-12345");            // wider, never asterisks
  EXPECT_EQ(FormatFWidened(12.5, 8, 2), "   12.50");         // Fw.d where it fits
  EXPECT_EQ(FormatFWidened(1234567.0, 8, 2), "1234567.00");  // wider, never asterisks
  EXPECT_EQ(FormatFWidened(-123456.0, 8, 2), "-123456.00");
  EXPECT_EQ(FormatL(true), "T");
  EXPECT_EQ(FormatL(false, 3), "  F");
  EXPECT_EQ(FormatA("abcdef", 3), "abc");  // the leftmost characters
  EXPECT_EQ(FormatA("abc", 8), "     abc");
  EXPECT_EQ(FormatA("abc"), "abc");
}

TEST(FortranFormat, FormatListsOfTheProgram) {
  EXPECT_EQ(FortranFormat("(I4, ' Points')", 25), "  25 Points");
  EXPECT_EQ(FortranFormat("(I3, ' Layers')", 7), "  7 Layers");
  EXPECT_EQ(FortranFormat("(F8.2, '% RMS')", 2.5f), "    2.50% RMS");
  EXPECT_EQ(FortranFormat("(F8.2, '% RMS')", 1e10f), "********% RMS");
  EXPECT_EQ(FortranFormat("(I3, ' Smooth Layers')", 1000), "*** Smooth Layers");
  EXPECT_EQ(FortranFormat("(1PE8.1)", 0.1f), " 1.0E-01");
  EXPECT_EQ(FortranFormat("(F8.0)", 10000.5f), "  10000.");
  EXPECT_EQ(FortranFormat("(2H  ,F48.2)", 250.0f), std::string(44, ' ') + "250.00");
  EXPECT_EQ(FortranFormat("(2H  ,F48.0)", 250.0f), std::string(46, ' ') + "250.");
  EXPECT_EQ(FortranFormat("('FOR SWEEP ', I5, ', REPETITION FREQUENCY ', F10.3)", 1, 30.0f),
            "FOR SWEEP     1, REPETITION FREQUENCY     30.000");
  EXPECT_EQ(FortranFormat("(F10.2, F10.2)", 12.5f, 0.5f), "     12.50      0.50");
}

TEST(FortranFormat, ListMechanics) {
  EXPECT_EQ(FortranFormat("(1PE8.1, F8.2)", 12.5f, 12.5f), " 1.2E+01  125.00");  // kP stays in force
  EXPECT_EQ(FortranFormat("(3I4)", 1, 2, 3), "   1   2   3");
  EXPECT_EQ(FortranFormat("(I2)", 1, 2), " 1\n 2");                    // items beyond the list: a new record
  EXPECT_EQ(FortranFormat("(I4, ' Points', I3)", 25), "  25 Points");  // stops at the unfed item
  EXPECT_EQ(FortranFormat("('it''s', I2)", 5), "it's 5");
  EXPECT_EQ(FortranFormat("(\"x\", 3X, I1, /, A)", 1, "ab"), "x   1\nab");
  EXPECT_EQ(FortranFormat("(f6.2)", 3), "  3.00");  // an INTEGER under F
  EXPECT_EQ(FortranFormat("(I5)", 2.5f), "*****");  // a REAL under I
  EXPECT_EQ(FortranFormat("(L2, A)", Logical(true), FixedText<5>("ab")), " Tab   ");
  EXPECT_EQ(FortranFormat("('only text')"), "only text");
  EXPECT_EQ(FortranFormat("('only text')", 1, 2), "only text");
  EXPECT_EQ(FortranFormat("I3", 42), " 42");
  EXPECT_EQ(FortranFormat("(I3, I3)", std::size_t{7}, std::int16_t{-5}), "  7 -5");
  for (const char* bad : {"(Q5)", "(F8)", "('open", "(I0)", "(5H abc)", "(0I3)", "(E8.1E0)"}) {
    EXPECT_EQ(FortranFormat(bad, 1.0f), "") << bad;
  }
}

TEST(ListDirected, AsGfortranWritesThem) {
  EXPECT_EQ(ListDirected("ERROR:", -3), " ERROR:          -3");
  EXPECT_EQ(ListDirected("ERROR:", 12345678), " ERROR:    12345678");
  EXPECT_EQ(ListDirected("Rubber Model:", 6, 1, 0, -2147483647),
            " Rubber Model:           6           1           0 -2147483647");
  EXPECT_EQ(ListDirected(" STARTING VALUE G = ", 2.5f, " IS OFF FILTER EDGE"),
            "  STARTING VALUE G =    2.50000000      IS OFF FILTER EDGE");
  EXPECT_EQ(ListDirected(5, "abc", "def", true, 2.0f), "           5 abcdef T   2.00000000    ");
  EXPECT_EQ(ListDirected(-2147483647 - 1), " -2147483648");
}

TEST(ListDirected, RealForms) {
  struct Case {
    float v;
    const char* out;
  };
  const Case cases[] = {
      {1.0f, "   1.00000000    "},    {0.1f, "  0.100000001    "},       {100.0f, "   100.000000    "},
      {1e8f, "   100000000.    "},    {1e9f, "   1.00000000E+09"},       {0.01f, "   9.99999978E-03"},
      {-1.5f, "  -1.50000000    "},   {0.0f, "   0.00000000    "},       {123456789.0f, "   123456792.    "},
      {3.4e38f, "   3.39999995E+38"}, {0.0999999f, "   9.99998972E-02"}, {2.5e-7f, "   2.49999999E-07"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListDirected(c.v), c.out) << c.v;
  EXPECT_EQ(ListDirected(kNaN), "              NaN");
  EXPECT_EQ(ListDirected(static_cast<float>(kInf), static_cast<float>(-kInf)),
            "         Infinity        -Infinity");
  EXPECT_EQ(ListDirected(1.0), "   1.0000000000000000     ");
  EXPECT_EQ(ListDirected(0.1), "  0.10000000000000001     ");
  EXPECT_EQ(ListDirected(1e-5), "   1.0000000000000001E-005");
  EXPECT_EQ(ListDirected(1e300), "   1.0000000000000001E+300");
}

}  // namespace
