/*
 * Checks the keyword table and the unit helpers. The table holds 70 keywords as 20-character
 * blank-padded entries in a fixed order. Unit words in the file convert to the record's
 * parenthesised labels, and voltage labels give scaling factors for reading and writing. A line is
 * tested for holding a keyword after a slash, and for being blank or a comment.
 */
#include "exchange/usf_keywords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Order: data keywords at 0 to 30 and header keywords at 31 to 69, each group in descending
// alphabetical order.
TEST(UsfKeywords, SeventyEntriesInTheirStoredOrder) {
  ASSERT_EQ(UsfKeywords.size(), 70u);
  EXPECT_EQ(UsfKeywords[0], "WIDTH");
  EXPECT_EQ(UsfKeywords[30], "CHARGEABILITY");  // the last data keyword
  EXPECT_EQ(UsfKeywords[31], "Z_DIRECTION");    // the first header keyword
  EXPECT_EQ(UsfKeywords[69], "ARRAY");
  EXPECT_EQ(UsfKeywords[0].str(), "WIDTH               ");  // 20 characters, blank-padded
  const char* stored =
      "WIDTH VZ VY VX VOLTAGE VMD TIME THICKNESS RHOYX RHOXY RHOINV RESPONSE RESISTIVITY RESISTANCE "
      "QUADRATURE PHASEYX PHASEXY PHASEINV PHASE PFE NORTHING MN MASK INPHASE INDEX HMD ERROR_BAR ELEVATION "
      "EASTING CONDUCTIVITY CHARGEABILITY Z_DIRECTION WINDOW VOLTAGE_UNITS TX_REMOTE_LOCATION TX_ELECTRODES "
      "TIME_DELAY SWEEPS SWEEP_NUMBER SPACING SOUNDING_NAME SOUNDINGS SOUNDING_NUMBER RX_REMOTE_LOCATION "
      "RX_FRONT_GATE RAMP_TIME PROFILE POINTS NOTCH MODE LOW_PASS LOOP_TURNS LOOP_SIZE LOCATION LENGTH_UNITS "
      "HIGH_PASS HEIGHT FREQUENCY END DUMMY DIPOLE_LENGTH DEPTH DAYTIME DATE DATA_TYPE CURRENT COIL_SIZE "
      "COIL_LOCATION AZIMUTH ARRAY";
  std::string joined;
  // trimmed() drops the padding, so the table can be compared with one space-joined string.
  for (const UsfKeyword& k : UsfKeywords) joined += (joined.empty() ? "" : " ") + k.trimmed();
  EXPECT_EQ(joined, stored);
  std::set<std::string> distinct;
  // str() keeps the padding; 70 distinct entries prove the table has no duplicates.
  for (const UsfKeyword& k : UsfKeywords) distinct.insert(k.str());
  EXPECT_EQ(distinct.size(), 70u);
  for (const char* w :
       {"SOUNDINGS", "SWEEP_NUMBER", "COIL_LOCATION", "DATA_TYPE", "DUMMY", "HMD", "MN", "VX"})
    EXPECT_EQ(distinct.count(UsfKeyword(w).str()), 1u) << w;
}

TEST(UsfKeywords, UnitWordsAndLabels) {
  EXPECT_EQ(UsfLengthUnitsLabel("FEET").str(), "(feet)    ");
  // Length words match case-sensitively: only "FEET" gives feet, and any other word falls back to
  // "(m)", padded to 10 characters.
  EXPECT_EQ(UsfLengthUnitsLabel("feet").str(), "(m)       ");
  EXPECT_EQ(UsfLengthUnitsLabel("M").str(), "(m)       ");
  EXPECT_EQ(UsfLengthUnitsWord("(feet)"), "FEET");
  EXPECT_EQ(UsfLengthUnitsWord("(meters)"), "M");

  struct Case {
    const char* word;
    const char* label;
    float factorIn, factorOut;
  };
  // Each word goes round trip. For example, V/AM2 becomes the label (nV/A-m^2); reading multiplies
  // by 1e9, and writing gives back V/AM2 with 1e-9.
  const Case cases[] = {{"V/AMP", "(Uv/aMP)  ", 1e6f, 1e-6f},
                        {"V/AM2", "(nV/A-m^2)", 1e9f, 1e-9f},
                        {"V/M2", "(uV/m^2)  ", 1e6f, 1e-6f},
                        {"T/SEC", "(nT/sec)  ", 1e9f, 1e-9f}};
  for (const Case& c : cases) {
    FixedText<10> label("unchanged");
    ASSERT_TRUE(UsfVoltageUnitsLabel(c.word, label)) << c.word;
    EXPECT_EQ(label.str(), c.label);
    float in = 0;
    ASSERT_TRUE(UsfVoltageFactor(label, in));
    EXPECT_EQ(in, c.factorIn);
    const UsfVoltageUnitsOut written = UsfVoltageUnitsForWriting(label, "Central Loop TEM");
    EXPECT_EQ(written.word, c.word);
    EXPECT_EQ(written.factor, c.factorOut);
    EXPECT_EQ(written.comment, "");
  }
  FixedText<10> label("unchanged");
  // An unknown word, here one in lower case, fails and leaves the label as it was.
  EXPECT_FALSE(UsfVoltageUnitsLabel("v/amp", label));
  EXPECT_EQ(label, "unchanged");
  float f = 5.0f;
  EXPECT_TRUE(UsfVoltageFactor("(uV/Amp)", f));  // the older spelling still scales
  EXPECT_EQ(f, 1e6f);
  f = 5.0f;
  EXPECT_FALSE(UsfVoltageFactor("(mV)", f));
  EXPECT_EQ(f, 5.0f);
  // A label without a factor is written for a TEM type as V/AM2 with factor 1e-9.
  EXPECT_EQ(UsfVoltageUnitsForWriting("(mV)", "Central Loop TEM").word, "V/AM2");
  EXPECT_EQ(UsfVoltageUnitsForWriting("(mV)", "Central Loop TEM").factor, 1e-9f);
}

TEST(UsfKeywords, AKeywordStandsAfterASlashAnywhere) {
  struct Case {
    const char* line;
    const char* keyword;
    bool found;
  };
  // The keyword must come directly after a slash, wherever the slash stands, and matches
  // case-sensitively; LOCATION is not found inside /COIL_LOCATION.
  const Case cases[] = {
      {"/POINTS: 3", "POINTS", true},
      {"//POINTS: 3", "POINTS", true},
      {"   x /POINTS: 3", "POINTS", true},
      {"POINTS: 3", "POINTS", false},
      {"/points: 3", "POINTS", false},
      {"/COIL_LOCATION: 1, 2", "LOCATION", false},
      {"/COIL_LOCATION: 1, 2", "COIL_LOCATION", true},
      {"a/b /DATE: 5", "DATE", true},
      {"/", "DATE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsfLineHasKeyword(c.line, c.keyword), c.found) << c.line;
  EXPECT_TRUE(UsfBlankOrComment(""));
  EXPECT_TRUE(UsfBlankOrComment("    "));
  EXPECT_TRUE(UsfBlankOrComment("! /POINTS: 3"));
  EXPECT_FALSE(UsfBlankOrComment(" ! comment"));  // only a "!" in column 1 makes a comment
}

}  // namespace
