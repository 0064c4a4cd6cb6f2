// The USF writer against golden files built by hand, one per writer and case,
// then export and import in turn: what is read back is what was written.

#include "exchange/usf_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/usf_data_blocks.h"
#include "exchange/usf_import.h"
#include "exchange/usf_input.h"
#include "exchange/usf_line_parsers.h"
#include "forward/tem_apparent_resistivity.h"
#include "usf_fixtures.h"
#include "usf_test_support.h"

namespace {

using namespace usftest;

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(VOSTRANE_SOURCE_DIR) + "/tests/exchange/golden/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UsfWriter, EveryWriterAndCaseByteForByte) {
  struct Case {
    const char* golden;
    SoundingData d;
  };
  const Case cases[] = {
      {"resistivity_ip_mn.usf", SchlumbergerIpMn()},
      {"resistivity_pole_dipole.usf", PoleDipoleInFeet()},
      {"resistivity_voltage_current.usf", WennerVoltageCurrent()},
      {"maxmin_spacing.usf", MaxMin("Horizontal Coplanar", 2, 2)},
      {"maxmin_all_abscissae.usf", MaxMin("Vertical Coaxial", 0, 2)},
      {"maxmin_no_points.usf", MaxMin("Vertical Coplanar", 1, 0)},
      {"em_conductivity_mode1.usf", EmConductivity(1)},
      {"em_conductivity_mode2.usf", EmConductivity(2)},
      {"em_conductivity_mode3.usf", EmConductivity(3)},
      {"tem_sweeps.usf", TemSweeps()},
  };
  for (const Case& c : cases) EXPECT_EQ(UsfFileText(c.d), Golden(c.golden)) << c.golden;
}

TEST(UsfWriter, WriterChoiceAndFields) {
  SoundingData d = SchlumbergerIpMn();
  d.H.DataType = "Magnetotelluric Data";
  EXPECT_EQ(UsfFileText(d), "");  // refused: MT has no writer

  d = TemSweeps();
  d.H.DataType = "Fixed Loop Radial H";  // a TEM name the resistivity writer serves
  const std::string text = UsfFileText(d);
  EXPECT_NE(text.find("\nINDEX, SPACING, RESISTIVITY\n"), std::string::npos);
  EXPECT_EQ(text.find("SWEEP"), std::string::npos);

  for (auto [units, column] : {std::pair{"(pfe)", "PFE"}, {"(mSec)", "CHARGEABILITY"}, {"(other)", "PFE"}}) {
    d = SchlumbergerIpMn();
    d.H.IpUnits = units;
    d.H.DataType = "Wenner Array";  // no MN column
    EXPECT_NE(UsfFileText(d).find(std::string("\nINDEX, SPACING, RESISTIVITY, ") + column + "\n"),
              std::string::npos)
        << units;
  }

  EXPECT_EQ(UsfRealField(0.0f), "      0.0000000");
  EXPECT_EQ(UsfRealField(999999.9375f), " 999999.9375000");
  EXPECT_EQ(UsfRealField(1.0e6f), "  0.1000000E+07");
  EXPECT_EQ(UsfRealField(-99999.5f), " -99999.5000000");
  EXPECT_EQ(UsfRealField(-1.0e5f), " -0.1000000E+06");
  EXPECT_EQ(UsfRealField(3.0e20f), "  0.3000000E+21");
  EXPECT_EQ(UsfRealField(1.0e-7f), "      0.0000001");
  EXPECT_EQ(UsfRealField(-5.0e-8f), " -0.5000000E-07");  // a ramp of 0.05 us in seconds
  // Seven decimals keep seven significant digits from 0.1 up, or where the rest are zeros.
  EXPECT_EQ(UsfRealField(0.1234567f), "      0.1234567");
  EXPECT_EQ(UsfRealField(2.0e-5f), "      0.0000200");
  EXPECT_EQ(UsfRealField(2.115e-5f), "  0.2115000E-04");  // a ramp of 21.15 us, not 0.0000211
  EXPECT_EQ(UsfRealField(-0.01234567f), " -0.1234567E-01");
  EXPECT_EQ(UsfExponentField(1.0e-4f), "  0.1000000E-03");
  EXPECT_EQ(UsfExponentField(-2.5e-6f), " -0.2500000E-05");
}

// A value read back from an R or X field by the USF reader is written as the
// same field again, over every magnitude of either sign, about each power of
// ten (1e28 reads back below it) and for values whose eighth digit is a 5.
TEST(UsfWriter, AFieldReadBackIsWrittenTheSameAgain) {
  std::vector<float> values;
  for (float m = 1e-30f; m < 1e30f; m *= 1.37f) values.insert(values.end(), {m, -m});
  char text[32];
  for (int e = -30; e <= 30; ++e) {
    std::snprintf(text, sizeof text, "1e%d", e);
    float near = std::strtof(text, nullptr);
    for (int i = 0; i < 4; ++i) near = std::nextafter(near, 0.0f);
    for (int i = 0; i < 8; ++i, near = std::nextafter(near, 1e38f))
      values.insert(values.end(), {near, -near});
    std::snprintf(text, sizeof text, "4.3081215e%d", e);
    const float five = std::strtof(text, nullptr);
    values.insert(values.end(), {five, -five});
  }
  for (const float v : values) {
    for (const bool exponent : {false, true}) {
      const std::string first = exponent ? UsfExponentField(v) : UsfRealField(v);
      float back = 0.0f;
      ASSERT_TRUE(UsfRealToken(first, back)) << first;
      EXPECT_EQ(exponent ? UsfExponentField(back) : UsfRealField(back), first) << v;
    }
  }
}

// Export, then import sounding 1 of the text into a fresh record.
SoundingData RoundTrip(const SoundingData& d, std::vector<std::string>* shown = nullptr) {
  KitScriptBegin();
  UsfInput in = UsfInputFromText(UsfFileText(d));
  std::int32_t count = 0, number = 0;
  int status = kUsfFailed;
  ReadUsfFileHeader(count, in, status);
  EXPECT_EQ(status, kUsfOk);
  EXPECT_EQ(count, 1);
  SoundingData back;
  EXPECT_EQ(ReadUsfSoundings(in, 1, back, number), kUsfOk);
  if (shown) {
    for (const auto& b : KitScriptMessageBoxes()) shown->push_back(b.message);
  } else {
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
  }
  KitScriptEnd();
  return back;
}

void ExpectNear(float got, float want, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), 1e-6f * std::fabs(want) + 1e-30f) << what << ": " << got << " vs " << want;
}

void ExpectSameHeaderFields(const SoundingData& back, const SoundingData& d) {
  EXPECT_EQ(back.H.DataType, d.H.DataType);
  EXPECT_EQ(back.H.SoundingName, d.H.SoundingName);
  EXPECT_EQ(back.H.PointCount, d.H.PointCount);
  EXPECT_EQ(back.H.SurveyDate, d.H.SurveyDate);
  EXPECT_EQ(back.H.LengthUnits, d.H.LengthUnits == "(feet)" ? "(feet)" : "(m)");
  ExpectNear(back.H.Azimuth, d.H.Azimuth, "Azimuth");
  ExpectNear(back.H.SurveyTime, d.H.SurveyTime, "SurveyTime");
  ExpectNear(back.H.Easting, d.H.Easting, "Easting");
  ExpectNear(back.H.Northing, d.H.Northing, "Northing");
  ExpectNear(back.H.Elevation, d.H.Elevation, "Elevation");
}

TEST(UsfRoundTrip, EmConductivityInEveryModeWithMasksAndErrors) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    SoundingData d = EmConductivity(mode);
    d.H.SoundingName = "";  // a blank name survives
    d.H.LengthUnits = "(feet)";
    d.H.Azimuth = -33.125f;
    d.H.SurveyTime = 13.75f;
    d.VOLTS(1, 1) = 1234567.0f;  // written in the X form
    const SoundingData back = RoundTrip(d);
    ExpectSameHeaderFields(back, d);
    EXPECT_EQ(back.H.SoundingMode, mode);
    for (int i = 1; i <= 2; ++i) {
      for (int row = 1; row <= 3; ++row) ExpectNear(back.TIME(i, row), d.TIME(i, row), "TIME");
      for (int col = 1; col <= 2; ++col) {
        if ((mode == 2 && col == 2) || (mode == 3 && col == 1)) continue;  // not in the file
        ExpectNear(back.VOLTS(i, col), d.VOLTS(i, col), "VOLTS");
        ExpectNear(back.UVOLTS(i, col), d.UVOLTS(i, col), "UVOLTS");
        EXPECT_EQ(static_cast<bool>(back.LMASK(i, col)), static_cast<bool>(d.LMASK(i, col)));
      }
    }
  }
}

// A name with letters beyond ASCII (UTF-8, as typed or taken from a file name)
// reads back with every letter; a name filling its field to the last byte too.
TEST(UsfRoundTrip, ANameKeepsItsLettersBeyondAscii) {
  for (const char* name : {"Sondierung Größenwald", "测深 Müller", "Téléchargements 测深测深"}) {
    SCOPED_TRACE(name);
    SoundingData d = EmConductivity(1);
    d.H.SoundingName = name;
    const SoundingData back = RoundTrip(d);
    EXPECT_EQ(back.H.SoundingName, d.H.SoundingName);
  }
}

// Header reals and values at the edges of the R form, whatever their sign:
// every one back to seven significant digits.
TEST(UsfRoundTrip, EmConductivityRealsAtTheEdgesOfTheirFields) {
  const float edges[] = {2.115e-5f, -1.2345e-5f, 0.1234567f, 999999.9f, -99999.9f,
                         2e6f,      -3.5e7f,     1e-30f,     -1e30f,    7.949126e-4f};
  int next = 0;
  const auto edge = [&] { return edges[next++ % 10]; };
  SoundingData d = EmConductivity(1);
  for (float* header : {&d.H.Azimuth, &d.H.SurveyTime, &d.H.Easting, &d.H.Northing, &d.H.Elevation})
    *header = edge();
  for (FArray<float>* a : {&d.TIME, &d.VOLTS, &d.UVOLTS})
    for (int i = 1; i <= a->size(); ++i) (*a)(i) = edge();
  const SoundingData back = RoundTrip(d);
  ExpectSameHeaderFields(back, d);
  for (int i = 1; i <= 2; ++i) {
    for (int row = 1; row <= 3; ++row) ExpectNear(back.TIME(i, row), d.TIME(i, row), "TIME");
    for (int col = 1; col <= 2; ++col) {
      ExpectNear(back.VOLTS(i, col), d.VOLTS(i, col), "VOLTS");
      ExpectNear(back.UVOLTS(i, col), d.UVOLTS(i, col), "UVOLTS");
    }
  }
}

TEST(UsfRoundTrip, TemSweepsDelaysRampsAndEveryVoltageUnit) {
  for (const char* units : {"(Uv/aMP)", "(nV/A-m^2)", "(uV/m^2)", "(nT/sec)"}) {
    SCOPED_TRACE(units);
    const SoundingData d = TemSweeps(units);
    const SoundingData back = RoundTrip(d);
    ExpectSameHeaderFields(back, d);
    EXPECT_EQ(back.H.VoltageUnits, units);
    EXPECT_EQ(back.H.SweepCount, 3);
    EXPECT_EQ(back.H.CoilLocation, d.H.CoilLocation);
    EXPECT_EQ(back.H.LoopSize, d.H.LoopSize);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(back.NSET(k), d.NSET(k)) << k;
      EXPECT_EQ(back.NTURNS(k), d.NTURNS(k)) << k;
      ExpectNear(back.AREA(k), d.AREA(k), "AREA");
      ExpectNear(back.AMPS(k), d.AMPS(k), "AMPS");
      ExpectNear(back.RAMP(k), d.RAMP(k), "RAMP");
      ExpectNear(back.FREQ(k), d.FREQ(k), "FREQ");
      ExpectNear(back.TSHIFT(k), d.TSHIFT(k), "TSHIFT");
    }
    for (int i = 1; i <= 3; ++i) {
      ExpectNear(back.TIME(i, 1), d.TIME(i, 1), "TIME");
      ExpectNear(back.VOLTS(i, 1), d.VOLTS(i, 1), "VOLTS");
      EXPECT_EQ(static_cast<bool>(back.LMASK(i, 1)), static_cast<bool>(d.LMASK(i, 1)));
    }
  }
}

// Every voltage label the program holds, from the new TEM sounding dialog or
// from a USF file, comes back with the same apparent resistivities in every
// loop configuration, and as the same unit wherever the file format has it.
// The coincident loop scales "V/Amp" (V/A) to uV/A itself; the loop formulas
// take every label's values as they stand (as nT/s), so a "V/Amp" sounding of
// theirs comes back in nT/s with its values unchanged.
std::vector<float> ApparentResistivities(const SoundingData& d) {
  SoundingRecord r;
  r.D = d;
  std::vector<float> times, volts, rho(3, 1e20f);
  for (int i = 1; i <= 3; ++i) {
    times.push_back(d.TIME(i, 1));
    volts.push_back(d.VOLTS(i, 1));
  }
  TemApparentResistivity(times, volts, rho, d.H.LoopSize[0], 3, r);
  return rho;
}

TEST(UsfRoundTrip, EveryVoltageLabelInEveryLoopKeepsItsApparentResistivities) {
  enum Loops { kEvery, kCoincident, kCentralAndFixed };
  struct Case {
    const char* label;
    Loops loops;
    const char* word;
    const char* back;  // the label read back
    float valuesBack;  // factor on the values read back
    bool comment;      // the header says how the values were written
  } const cases[] = {
      {"uV/Amp", kEvery, "V/AMP", "(Uv/aMP)", 1.0f, true},
      {"nV/m**2", kEvery, "T/SEC", "(nT/sec)", 1.0f, true},
      {"nV/Am**2", kEvery, "V/AM2", "(nV/A-m^2)", 1.0f, true},
      {"V/Amp", kCoincident, "V/AMP", "(Uv/aMP)", 1e6f, true},
      {"V/Amp", kCentralAndFixed, "T/SEC", "(nT/sec)", 1.0f, true},
      {"(Uv/aMP)", kEvery, "V/AMP", "(Uv/aMP)", 1.0f, false},
      {"(uV/Amp)", kEvery, "V/AMP", "(Uv/aMP)", 1.0f, false},
      {"(nV/A-m^2)", kEvery, "V/AM2", "(nV/A-m^2)", 1.0f, false},
      {"(uV/m^2)", kEvery, "V/M2", "(uV/m^2)", 1.0f, false},
      {"(nT/sec)", kEvery, "T/SEC", "(nT/sec)", 1.0f, false},
  };
  for (const char* type : {"Coincident Loop TEM", "Central Loop TEM", "Fixed Loop TEM"}) {
    const bool coincident = std::string(type) == "Coincident Loop TEM";
    for (const Case& c : cases) {
      if ((c.loops == kCoincident && !coincident) || (c.loops == kCentralAndFixed && coincident)) continue;
      SCOPED_TRACE(std::string(type) + " " + c.label);
      SoundingData d = TemSweeps(c.label);
      d.H.DataType = type;
      if (std::string(type) == "Fixed Loop TEM") d.H.CoilLocation = {80.0f, 10.0f};  // outside the loop
      if (std::string(c.label) == "V/Amp") Fill(d.VOLTS, 1, {2.5e-6f, 1.25e-6f, 5e-7f});
      const std::string text = UsfFileText(d);
      EXPECT_NE(text.find(std::string("/VOLTAGE_UNITS: ") + c.word + "\n"), std::string::npos);
      EXPECT_EQ(text.find("\n! Voltages held in ") != std::string::npos, c.comment);
      const SoundingData back = RoundTrip(d);
      EXPECT_EQ(back.H.VoltageUnits, c.back);
      for (int i = 1; i <= 3; ++i) ExpectNear(back.VOLTS(i, 1), d.VOLTS(i, 1) * c.valuesBack, "VOLTS");
      const std::vector<float> before = ApparentResistivities(d), after = ApparentResistivities(back);
      for (int i = 0; i < 3; ++i) {
        EXPECT_LT(std::fabs(before[i]), 1e19f) << "point " << i + 1 << " not converted";
        ExpectNear(after[i], before[i], "apparent resistivity");
      }
    }
  }
}

}  // namespace
