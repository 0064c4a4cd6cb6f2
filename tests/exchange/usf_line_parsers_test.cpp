/*
 * Tests the line-level parsers beneath the USF reader. Tokens are cut at 1-based positions, and
 * quoted or bare text fields are read. Integer and real readers take a whole word or report it,
 * and the error text carries a six-character line number. The value readers run under a scripted
 * dialog kit, so each error box is answered and its text collected through Shown().
 */
#include "exchange/usf_line_parsers.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/kit_dialog.h"
#include "usf_test_support.h"

namespace {

using usftest::ScriptedTest;

// After a token, the position stands one past the blank that follows it: INDEX fills 1 to 5, so 7
// comes next. At trailing blanks the token is empty and the position stays.
TEST(NextToken, WordsPositionsAndCutTokens) {
  const std::string line = "INDEX   TIME" + std::string(20, ' ');
  int position = 1;
  std::string token;
  NextToken(line, position, token, 20);
  EXPECT_EQ(token, "INDEX");
  EXPECT_EQ(position, 7);
  NextToken(line, position, token, 20);
  EXPECT_EQ(token, "TIME");
  EXPECT_EQ(position, 14);
  NextToken(line, position, token, 20);
  EXPECT_EQ(token, "");
  EXPECT_EQ(position, 14);

  const std::string longWord = "ABCDEFGHIJKLMNOPQRSTUVWXY NEXT";
  position = 1;
  // A 25-character word is cut to 20, yet the position skips the whole word.
  NextToken(longWord, position, token, 20);
  EXPECT_EQ(token, "ABCDEFGHIJKLMNOPQRST");
  NextToken(longWord, position, token, 20);
  EXPECT_EQ(token, "NEXT");                                // the cut word was passed over whole
  EXPECT_GT(position, static_cast<int>(longWord.size()));  // no blank after it: beyond the line

  position = 1;
  NextToken("1.23456789012345678901234567890E-05", position, token);
  EXPECT_EQ(token.size(), 35u);  // no length given: the whole word

  // Positions outside the line (0, negative, or 40 on a 30-character line) clear the token and
  // leave the position untouched.
  for (int bad : {0, -3, 40}) {
    position = bad;
    token = "stale";
    NextToken(longWord, position, token, 20);
    EXPECT_EQ(token, "");
    EXPECT_EQ(position, bad);
  }
}

TEST(ReplaceCharInLine, OnlyTheFirstLengthCharacters) {
  std::string line = "a,b,c,d";
  // Only the first 4 characters are searched, so the commas at 2 and 4 change and the later ones
  // stay; 0 changes nothing, and 99 covers the whole line.
  ReplaceCharInLine(line, ',', ' ', 4);
  EXPECT_EQ(line, "a b c,d");
  ReplaceCharInLine(line, ',', ' ', 0);
  EXPECT_EQ(line, "a b c,d");
  ReplaceCharInLine(line, ',', ' ', 99);
  EXPECT_EQ(line, "a b c d");
}

TEST(ReadUsfText, WordsQuotesAndCuts) {
  struct Case {
    const char* line;
    const char* name;  // into the 24-character field; nullptr: fails, field unchanged
  };
  const Case cases[] = {
      {"/SOUNDING_NAME: \"North line\"", "North line"},
      {"/SOUNDING_NAME: North line", "North"},
      {"/SOUNDING_NAME: \"\"", ""},                  // two quotes side by side: a blank name
      {"/SOUNDING_NAME:\"North line\"", "\"North"},  // quote right after the colon: first word
      {"/SOUNDING_NAME: \"North line", "North"},     // no closing quote: first word after the quote
      {"/SOUNDING_NAME: ", ""},
      {"/SOUNDING_NAME: a:b \"c\"", "c"},  // the value starts after the first colon
      {"/SOUNDING_NAME: \"A name much longer than the field\"", "A name much longer than "},
      {"/SOUNDING_NAME North", nullptr},
  };
  for (const Case& c : cases) {
    FixedText<24> name("unchanged");
    int status = 99;
    ReadUsfText(c.line, name, status);
    if (c.name) {
      EXPECT_EQ(status, kUsfOk) << c.line;
      EXPECT_EQ(name, c.name) << c.line;
    } else {
      EXPECT_EQ(status, kUsfFailed) << c.line;
      EXPECT_EQ(name, "unchanged") << c.line;
    }
  }
  FixedText<10> units;
  int status = 0;
  // The text after FEET, blanks and a "!" comment, is not taken into the field.
  ReadUsfText("/LENGTH_UNITS: FEET  ! surveyed in feet", units, status);
  EXPECT_EQ(units, "FEET");
}

TEST(UsfErrorText, LineNumberInSixCharacters) {
  // The line number is right-justified in six columns, with "******" when it does not fit, and a
  // CR LF follows it.
  EXPECT_EQ(UsfErrorText(12, "File is not USF format"), "Error at line     12\r\nFile is not USF format");
  EXPECT_EQ(UsfErrorText(0, "x"), "Error at line      0\r\nx");
  EXPECT_EQ(UsfErrorText(1234567, "x"), "Error at line ******\r\nx");
}

class UsfValueReaders : public ScriptedTest {};

// One error box: information icon, an OK button only, and the first button as default.
TEST_F(UsfValueReaders, TheFaultBox) {
  AnswerBoxes(1);
  UsfErrorMessage(12, "File is not USF format");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  const KitScriptMessageBox& b = KitScriptMessageBoxes()[0];
  EXPECT_EQ(b.title, "USF File Error");
  EXPECT_EQ(b.message, "Error at line     12\r\nFile is not USF format");
  EXPECT_EQ(b.buttons, kKitOkOnly);
  EXPECT_EQ(b.icon, kKitInformationIcon);
  EXPECT_EQ(b.defaultButton, 1);
}

TEST_F(UsfValueReaders, IntegersReadWholeOrReportTheirToken) {
  struct Case {
    const char* line;
    int status;
    std::int32_t value;   // -7 when unchanged
    const char* message;  // "" when none
  };
  // A missing colon fails with no box, and an empty value reads as 0. A token beyond 32 bits is
  // refused, and an overlong one is reported by its first 20 characters.
  const Case cases[] = {
      {"/POINTS: 25", kUsfOk, 25, ""},
      {"/POINTS:\t25,", kUsfOk, 25, ""},
      {"/POINTS:", kUsfOk, 0, ""},
      {"/POINTS: -3", kUsfOk, -3, ""},
      {"/POINTS: 0000000000000000025", kUsfOk, 25, ""},
      {"/POINTS 25", kUsfFailed, -7, ""},
      {"/POINTS: 2.5", kUsfFailed, -7, "Error at line      9\r\nError reading integer value: 2.5"},
      {"/POINTS: 4294967296", kUsfFailed, -7,
       "Error at line      9\r\nError reading integer value: 4294967296"},
      {"/POINTS: 123456789012345678901234567", kUsfFailed, -7,
       "Error at line      9\r\nError reading integer value: 12345678901234567890"},
  };
  for (const Case& c : cases) {
    KitScriptBegin();
    AnswerBoxes(1);
    std::string line = c.line;
    std::int32_t value = -7;
    int status = 99;
    ReadUsfInteger(line, value, status, 9);
    EXPECT_EQ(status, c.status) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
    const auto shown = Shown();
    EXPECT_EQ(shown.empty() ? "" : shown[0], c.message) << c.line;
  }
}

TEST_F(UsfValueReaders, RealsAreNormalisedThenReadWhole) {
  struct Case {
    const char* line;
    int status;
    float value;  // -7 when unchanged
    const char* message;
  };
  // Words are shown upper-cased, and a mantissa without a point gets one (1E39 is shown as 1.E39).
  // A D exponent is taken only after a point; NaN, infinity and values beyond float range are
  // refused.
  const Case cases[] = {
      {"/AZIMUTH: 25", kUsfOk, 25.0f, ""},
      {"/AZIMUTH: 25.", kUsfOk, 25.0f, ""},
      {"/AZIMUTH: 2.5E1", kUsfOk, 25.0f, ""},
      {"/AZIMUTH: 2.5e+01", kUsfOk, 25.0f, ""},
      {"/AZIMUTH: 25E0", kUsfOk, 25.0f, ""},
      {"/AZIMUTH: 2.5D1", kUsfOk, 25.0f, ""},
      {"/AZIMUTH: 1.23456789012345E-05", kUsfOk, 1.2345679e-05f, ""},
      {"/AZIMUTH:", kUsfOk, 0.0f, ""},
      {"/AZIMUTH 25", kUsfFailed, -7.0f, ""},
      {"/AZIMUTH: north", kUsfFailed, -7.0f, "Error reading floating point value: NORTH."},
      {"/AZIMUTH: 25D1", kUsfFailed, -7.0f, "Error reading floating point value: 25D1."},  // D needs a point
      {"/AZIMUTH: NaN", kUsfFailed, -7.0f, "Error reading floating point value: NAN."},
      {"/AZIMUTH: inf", kUsfFailed, -7.0f, "Error reading floating point value: INF."},
      {"/AZIMUTH: 1E39", kUsfFailed, -7.0f, "Error reading floating point value: 1.E39"},
  };
  for (const Case& c : cases) {
    KitScriptBegin();
    AnswerBoxes(1);
    std::string line = c.line;
    float value = -7.0f;
    int status = 99;
    ReadUsfReal(line, value, status, 3);
    EXPECT_EQ(status, c.status) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
    const auto shown = Shown();
    // substr(22) drops "Error at line" with its six-column number and CR LF, leaving only the
    // message.
    EXPECT_EQ(shown.empty() ? "" : shown[0].substr(22), c.message) << c.line;
  }
}

TEST_F(UsfValueReaders, PairsAndTriplesStopAtTheFirstBadWord) {
  AnswerBoxes(1);
  std::string line = "/LOCATION: 100, abc, 7";
  float x = -1, y = -2, z = -3;
  int status = 0;
  // Words are read left to right and stop at the first bad one: x already holds 100, while y and z
  // keep their old values.
  ReadUsfReal3(line, x, y, z, status, 5);
  EXPECT_EQ(status, kUsfFailed);
  EXPECT_EQ(x, 100.0f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_EQ(z, -3.0f);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Error at line      5\r\nError reading floating point value: ABC.");

  line = "/LOCATION: 1e3, 2E3,7";
  ReadUsfReal3(line, x, y, z, status, 6);
  EXPECT_EQ(status, kUsfOk);
  EXPECT_EQ(x, 1000.0f);
  EXPECT_EQ(y, 2000.0f);
  EXPECT_EQ(z, 7.0f);

  line = "/LOOP_SIZE: 50";  // a missing word reads as 0.0
  ReadUsfReal2(line, x, y, status, 7);
  EXPECT_EQ(status, kUsfOk);
  EXPECT_EQ(x, 50.0f);
  EXPECT_EQ(y, 0.0f);

  // Without the colon, the reader fails and shows no new box, so only the earlier box is counted.
  line = "/LOOP_SIZE 50 60";
  ReadUsfReal2(line, x, y, status, 8);
  EXPECT_EQ(status, kUsfFailed);
  EXPECT_EQ(x, 50.0f);
  EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
