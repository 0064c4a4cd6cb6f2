// What the flat exports write, the flat imports read back with the right
// columns, to the precision of the layout.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "exchange/flat_data_export.h"
#include "exchange/flat_data_imports.h"
#include "exchange/flat_model_exports.h"
#include "exchange/flat_model_import.h"
#include "exchange/flat_resistivity_import.h"
#include "flat_test_support.h"
#include "kit/kit_script.h"
#include "support/record_snapshot.h"

namespace {

using flattest::Columns;
using flattest::DefaultSounding;

// Equal to 6 decimals (data) or 1 decimal (models), with single precision's own rounding.
void ExpectArraysNear(const FArray<float>& a, const FArray<float>& b, double decimals, const char* what) {
  ASSERT_EQ(a.extent1(), b.extent1()) << what;
  ASSERT_EQ(a.extent2(), b.extent2()) << what;
  // The tolerance is half a unit in the last kept decimal (6 decimals gives 5e-7, 1 decimal gives
  // 0.05) plus 1e-6 of the value, so a value of 12345.6 may also drift by about 0.0123 from single
  // precision's seven digits.
  const double step = 0.5 * std::pow(10.0, -decimals);
  // Indexing starts at 1 and runs through size(), with one subscript, so the loop reaches every
  // element whatever the two extents.
  for (int i = 1; i <= a.size(); ++i) {
    EXPECT_NEAR(a(i), b(i), step + 1e-6 * std::fabs(a(i))) << what << " element " << i;
  }
}

// Writes the record's data file with a fresh zero seed on every call, so two exports of one record
// start alike; synthetics selects the synthetics export that SyntheticsAndAnIpModelKeepSevenDigits
// reads back.
std::string Export(const SoundingRecord& r, bool synthetics = false) {
  std::int16_t seed = 0;
  return FlatDataFileText(r, 0.0f, synthetics, seed);
}

// Five points in two segments (MN 0.5 for AB/2 1, 2 and 4; MN 2 for AB/2 2 and 6) go through
// export and back, and ShiftCount must survive the trip.
TEST(FlatRoundTrip, SchlumbergerWithMnIpAndVoltageCurrent) {
  SoundingRecord s = DefaultSounding();
  // AB/2, MN, V, I, IP of two overlapping segments.
  const char* field = "1 0.5 2.25 1.5 4\n2 0.5 0.75 1.5 5\n4 0.5 0.2 1.5 6\n2 2 3.1 1.5 5.5\n6 2 0.4 1.5 7\n";
  s.M.ValuesPerLayer = 2;
  // The slots run spacing, voltage, MN, current, IP, so the field's columns are chosen as 1, 3, 2,
  // 4, 5.
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText(field, Columns({1, 3, 2, 4, 5}), "a", 0, s)));
  const std::string text = Export(s);
  // NUMBER, AB/2, MN, RESISTIVITY, VOLTAGE, CURRENT, IP VALUE.
  SoundingRecord back = DefaultSounding();
  // The same slot order now points at the export's columns 2, 5, 3, 6 and 7.
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText(text, Columns({2, 5, 3, 6, 7}), "a", 0, back)));
  ExpectArraysNear(back.D.TIME, s.D.TIME, 6, "TIME");
  ExpectArraysNear(back.D.VOLTS, s.D.VOLTS, 6, "VOLTS");  // the resistivity column its heading names
  EXPECT_EQ(back.D.H.ShiftCount, s.D.H.ShiftCount);
  // The resistivity column itself reads back to its six decimals.
  SoundingRecord rho = DefaultSounding();
  rho.D.H.VoltageCurrentData = false;
  // With voltage-current data off, the voltage slot takes the RESISTIVITY column 4, and the
  // current slot is 0, which matches no column.
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText(text, Columns({2, 4, 3, 0, 7}), "a", 0, rho)));
  // The tolerance is six decimals' half unit, 5e-7, plus 1e-6 of the value for single precision.
  for (int j = 1; j <= 5; ++j) EXPECT_NEAR(rho.D.VOLTS(j, 1), s.D.VOLTS(j, 1), 5e-7 + 1e-6 * s.D.VOLTS(j, 1));
}

TEST(FlatRoundTrip, MaxMinEmMtAndTemWithTwoSweeps) {
  SoundingRecord mm = DefaultSounding();
  mm.D.H.DataType = "Vertical Coaxial";
  mm.D.H.SoundingMode = 1;
  ASSERT_FALSE(
      static_cast<bool>(FlatMaxMinFromText("110 -2.5 3.25\n220 -1.5 4.75\n", Columns({1, 2, 3}), "m", mm)));
  // The second record is set up like the first, so only the file differs between the two imports;
  // the export's FREQUENCY, IN-PHASE and QUADRATURE columns 3, 5 and 6 stand where the field's
  // columns 1 to 3 stood.
  SoundingRecord mmBack = DefaultSounding();
  mmBack.D.H.DataType = "Vertical Coaxial";
  mmBack.D.H.SoundingMode = 1;
  // NUMBER, SPACING, FREQUENCY, HEIGHT, IN-PHASE, QUADRATURE.
  ASSERT_FALSE(static_cast<bool>(FlatMaxMinFromText(Export(mm), Columns({3, 5, 6}), "m", mmBack)));
  ExpectArraysNear(mmBack.D.TIME, mm.D.TIME, 6, "MaxMin TIME");
  ExpectArraysNear(mmBack.D.VOLTS, mm.D.VOLTS, 6, "MaxMin VOLTS");

  // Each EM export column sits one place right of the field's column because of the leading NUMBER
  // column, hence 2 to 6 against 1 to 5.
  SoundingRecord em = DefaultSounding();
  em.D.H.DataType = "EM Conductivity Data";
  ASSERT_FALSE(static_cast<bool>(FlatEmConductivityFromText("9800 10 1 12.5 20.125\n9800 20 1 14 22\n",
                                                            Columns({1, 2, 3, 4, 5}), "e", em)));
  SoundingRecord emBack = DefaultSounding();
  ASSERT_FALSE(
      static_cast<bool>(FlatEmConductivityFromText(Export(em), Columns({2, 3, 4, 5, 6}), "e", emBack)));
  ExpectArraysNear(emBack.D.TIME, em.D.TIME, 6, "EM TIME");
  ExpectArraysNear(emBack.D.VOLTS, em.D.VOLTS, 6, "EM VOLTS");

  SoundingRecord mt = DefaultSounding();
  mt.D.H.DataType = "Magnetotelluric Data";
  // Column 5 of each field row is skipped; its sixth word fills the last slot.
  ASSERT_FALSE(static_cast<bool>(
      FlatMtFromText("100 120 45 5 0 1.25\n10 150.5 50 6 0 1\n", Columns({1, 2, 3, 4, 6}), false, "t", mt)));
  SoundingRecord mtBack = DefaultSounding();
  mtBack.D.H.DataType = "Magnetotelluric Data";
  ASSERT_FALSE(static_cast<bool>(FlatMtFromText(Export(mt), Columns({2, 3, 4, 5, 6}), false, "t", mtBack)));
  ExpectArraysNear(mtBack.D.TIME, mt.D.TIME, 6, "MT TIME");
  ExpectArraysNear(mtBack.D.VOLTS, mt.D.VOLTS, 6, "MT VOLTS");
  ExpectArraysNear(mtBack.D.UVOLTS, mt.D.UVOLTS, 6, "MT UVOLTS");
  // After reading the exported MT file back, the record must have UseSecondMisfit set.
  EXPECT_TRUE(static_cast<bool>(mtBack.UseSecondMisfit));

  SoundingRecord tem = DefaultSounding();
  tem.D.H.DataType = "Coincident Loop TEM";
  // The third argument, 2, is the sweep count: times 0.1, 0.2 and 0.4, then 0.1 and 0.2 again.
  ASSERT_FALSE(static_cast<bool>(
      FlatTemFromText("0.1 250\n0.2 110.5\n0.4 40\n0.1 260\n0.2 115.25\n", Columns({1, 2}), 2, "t", tem)));
  SoundingRecord temBack = DefaultSounding();
  temBack.D.H.DataType = "Coincident Loop TEM";
  ASSERT_FALSE(static_cast<bool>(FlatTemFromText(Export(tem), Columns({2, 3}), 2, "t", temBack)));
  ExpectArraysNear(temBack.D.TIME, tem.D.TIME, 6, "TEM TIME");
  ExpectArraysNear(temBack.D.VOLTS, tem.D.VOLTS, 6, "TEM VOLTS");
  ASSERT_EQ(temBack.D.H.SweepCount, 2);
  // NSET holds each sweep's last point: rows 1 to 3, then rows 4 and 5, so 3 and 5 rather than the
  // counts 3 and 2.
  EXPECT_EQ(temBack.D.NSET(1), 3);
  EXPECT_EQ(temBack.D.NSET(2), 5);
}

// Values too large for six decimals' field, or too small to keep a digit in
// it, are written in exponent form and read back: no row is lost and every
// value keeps the digits its field has room for.
TEST(FlatRoundTrip, ResistiveMtAndVoltsPerAmpTemKeepEveryPoint) {
  SoundingRecord mt = DefaultSounding();
  mt.D.H.DataType = "Magnetotelluric Data";
  const char* rows =
      "1000 120 45\n100 2000000 50\n10 -150000 55\n1 3.5e7 60\n0.1 0.0000004 65\n0.01 300 70\n";
  ASSERT_FALSE(static_cast<bool>(FlatMtFromText(rows, Columns({1, 2, 3, 0, 0}), false, "t", mt)));
  // All six rows must be taken, including 2000000, -150000, 3.5e7 and 4e-7, which a six-decimal
  // layout cannot hold as fixed digits.
  ASSERT_EQ(mt.D.H.PointCount, 6);
  SoundingRecord mtBack = DefaultSounding();
  // This also shows that the exponent-form fields read back without losing a row.
  ASSERT_FALSE(static_cast<bool>(FlatMtFromText(Export(mt), Columns({2, 3, 4, 5, 6}), false, "t", mtBack)));
  ASSERT_EQ(mtBack.D.H.PointCount, 6);
  for (int j = 1; j <= 6; ++j) {
    // Seven significant digits in a 13-wide field; six for a negative value.
    EXPECT_NEAR(mtBack.D.VOLTS(j, 1), mt.D.VOLTS(j, 1), 5e-6 * std::fabs(mt.D.VOLTS(j, 1)) + 5e-7) << j;
    // Phases from 45 to 70 fit the field exactly, so they must come back bit for bit.
    EXPECT_EQ(mtBack.D.VOLTS(j, 2), mt.D.VOLTS(j, 2)) << j;
  }

  SoundingRecord tem = DefaultSounding();
  tem.D.H.DataType = "Coincident Loop TEM";
  // With volts per amp, the TEM values run from 2e-3 down to about 1e-8, mostly below the last of
  // six decimals.
  tem.D.H.VoltageUnits = "V/Amp";
  ASSERT_FALSE(static_cast<bool>(FlatTemFromText(
      "0.1 2e-3\n0.2 4.5e-5\n0.4 1.234567e-6\n0.8 2e-7\n1.6 9.87654e-9\n", Columns({1, 2}), 2, "t", tem)));
  SoundingRecord temBack = DefaultSounding();
  ASSERT_FALSE(static_cast<bool>(FlatTemFromText(Export(tem), Columns({2, 3}), 2, "t", temBack)));
  ASSERT_EQ(temBack.D.H.PointCount, 5);
  for (int j = 1; j <= 5; ++j) {
    const float v = tem.D.VOLTS(j, 1);
    // Six decimals where they keep a digit, seven significant digits below.
    EXPECT_NEAR(temBack.D.VOLTS(j, 1), v, v >= 1e-6f ? 5e-7f : 5e-7f * v) << j;
  }
  // 2e-7 must read back as the same float, not merely within the tolerance.
  EXPECT_FLOAT_EQ(temBack.D.VOLTS(4, 1), 2e-7f);
}

TEST(FlatRoundTrip, ModelsByThicknessAndByDepthAndTheWellLogModel) {
  KitScriptBegin();
  SoundingRecord s = DefaultSounding();
  s.M.ValuesPerLayer = 1;
  // The slots run thickness, value, IP: thickness from column 3, resistivity from column 2, and no
  // IP; the fourth row has no thickness and becomes the half-space.
  ASSERT_FALSE(static_cast<bool>(
      FlatModelFromText("1 100.5 12.5\n2 10 20\n3 55.5 7.5\n4 1000\n", Columns({3, 2, 0}), false, "m", s)));
  ASSERT_EQ(s.M.LayerCount, 4);
  const std::string text = FlatModelFileText(s);

  SoundingRecord byThickness = DefaultSounding();
  byThickness.M.ValuesPerLayer = 1;
  ASSERT_FALSE(static_cast<bool>(FlatModelFromText(text, Columns({3, 2, 0}), false, "m", byThickness)));
  // Models are compared to one decimal: 0.05 plus the relative term.
  ExpectArraysNear(byThickness.M.PAR, s.M.PAR, 1, "thicknesses");

  SoundingRecord byDepth = DefaultSounding();
  byDepth.M.ValuesPerLayer = 1;
  // Read by depth, the DEPTH column 4 replaces THICKNESS, and the flag marks the model as given by
  // depths.
  ASSERT_FALSE(static_cast<bool>(FlatModelFromText(text, Columns({4, 2, 0}), true, "m", byDepth)));
  EXPECT_TRUE(static_cast<bool>(byDepth.M.DepthsGiven));
  ASSERT_EQ(byDepth.M.LayerCount, 4);
  // The depths are running sums of the thicknesses 12.5, 20 and 7.5, which PAR stores after the
  // four resistivities.
  const float depths[3] = {12.5f, 32.5f, 40.0f};
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(byDepth.M.PAR(4 + i), depths[i - 1], 0.05f) << i;
  // The depth model writes the same file.
  EXPECT_EQ(FlatModelFileText(byDepth), text);

  // The well-log model: one layer per segment but the last; its last line becomes the half-space.
  WellLogRecord w;
  w.WellName = "w";
  w.SampleCount = 4;
  for (FArray<float>* a :
       {&w.WellDepth, &w.WellResistivity, &w.CumulativeConductance, &w.CumulativeResistance})
    a->allocate(4);
  const float depth[4] = {0, 10, 30, 40}, cond[4] = {0, 1, 2, 3};
  for (int i = 1; i <= 4; ++i) {
    w.WellDepth(i) = depth[i - 1];
    w.CumulativeConductance(i) = cond[i - 1];
  }
  // The capacity and allocation exceed the four boundaries used, and SegmentCount alone sets how
  // many are read.
  w.SegmentCapacity = 100;
  w.SegmentBoundaries.allocate(100);
  w.SegmentCount = 4;
  for (int k = 1; k <= 4; ++k) w.SegmentBoundaries(k) = k;
  SoundingRecord fromLog = DefaultSounding();
  fromLog.M.ValuesPerLayer = 1;
  // LAYER, RESISTIVITY, THICKNESS, DEPTH.
  ASSERT_FALSE(
      static_cast<bool>(FlatModelFromText(WellLogModelFileText(w), Columns({3, 2, 0}), false, "w", fromLog)));
  // Four boundaries give two written lines, and the second, with no thickness, is the half-space;
  // PAR therefore holds the two resistivities 10 and 20, then the one thickness of 10.
  ASSERT_EQ(fromLog.M.LayerCount, 2);
  EXPECT_FLOAT_EQ(fromLog.M.PAR(1), 10.0f);
  EXPECT_FLOAT_EQ(fromLog.M.PAR(2), 20.0f);
  EXPECT_FLOAT_EQ(fromLog.M.PAR(3), 10.0f);
  KitScriptEnd();
}

// The synthetics export and an IP model at the edges of their fields, IP
// values negative too: every value back to seven significant digits.
TEST(FlatRoundTrip, SyntheticsAndAnIpModelKeepSevenDigits) {
  // The edge values run from 1e-9 to 3.5e7, each sign, at the ends of what a 13-wide field holds.
  const float edges[] = {1e-9f,     -2.509e-6f, 7.949126e-4f, -0.1234567f, 1.0f,
                         999999.9f, -250000.0f, 2e6f,         -3.5e7f};
  SoundingRecord mt = DefaultSounding();
  mt.D.H.DataType = "Magnetotelluric Data";
  ASSERT_FALSE(
      static_cast<bool>(FlatMtFromText("1 1 1\n2 1 1\n3 1 1\n4 1 1\n5 1 1\n6 1 1\n7 1 1\n8 1 1\n9 1 1\n",
                                       Columns({1, 2, 3, 0, 0}), false, "t", mt)));
  // The synthetics are filled after the import sets up nine points, with magnitudes in column 1
  // and signed values shifted four places in column 2.
  mt.SVOLT.allocate(9, 2);
  for (int j = 1; j <= 9; ++j) {
    mt.SVOLT(j, 1) = std::fabs(edges[j - 1]);
    mt.SVOLT(j, 2) = edges[(j + 4) % 9];
  }
  SoundingRecord synthetics = DefaultSounding();
  ASSERT_FALSE(
      static_cast<bool>(FlatMtFromText(Export(mt, true), Columns({2, 3, 4, 0, 0}), false, "t", synthetics)));
  ASSERT_EQ(synthetics.D.H.PointCount, 9);
  for (int j = 1; j <= 9; ++j)
    for (int c = 1; c <= 2; ++c)
      EXPECT_NEAR(synthetics.D.VOLTS(j, c), mt.SVOLT(j, c), 1e-6 * std::fabs(mt.SVOLT(j, c)))
          << j << " " << c;

  // Each row gives a magnitude, a signed IP three places on, and a thickness six places on; all
  // three words are present, so none of the nine rows is a half-space.
  SoundingRecord ip = DefaultSounding();
  ip.M.ValuesPerLayer = 2;
  std::string rows;
  for (int i = 0; i < 9; ++i) {
    char line[80];
    // %.9g prints enough digits to carry each float exactly into the text.
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g\n", std::fabs(edges[i]), edges[(i + 3) % 9],
                  std::fabs(edges[(i + 6) % 9]));
    rows += line;
  }
  // Value, IP, thickness: the model's columns 1 to 3; the export's 2, 3 and 4.
  ASSERT_FALSE(static_cast<bool>(FlatModelFromText(rows, Columns({3, 1, 2}), false, "m", ip)));
  ASSERT_EQ(ip.M.LayerCount, 9);
  SoundingRecord back = DefaultSounding();
  back.M.ValuesPerLayer = 2;
  ASSERT_FALSE(
      static_cast<bool>(FlatModelFromText(FlatModelFileText(ip), Columns({4, 2, 3}), false, "m", back)));
  ASSERT_EQ(back.M.ParameterCount, ip.M.ParameterCount);
  for (int k = 1; k <= ip.M.ParameterCount; ++k)
    EXPECT_NEAR(back.M.PAR(k), ip.M.PAR(k), 1e-6 * std::fabs(ip.M.PAR(k))) << k;
}

TEST(FlatRoundTrip, CrLfAndAMissingLastLineEndReadTheSame) {
  const std::string lf = "AB/2 RHO\n1 10\n2 20\n3 30\n";
  std::string crlf;
  // Every LF becomes CRLF.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string unterminated = lf.substr(0, lf.size() - 1);
  std::optional<recordsnap::Snapshot> reference;
  // Four variants: LF, CRLF, LF without the final newline, and CRLF without its final pair.
  for (const std::string& text : {lf, crlf, unterminated, crlf.substr(0, crlf.size() - 2)}) {
    SoundingRecord s = DefaultSounding();
    s.D.H.VoltageCurrentData = false;
    ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText(text, Columns({1, 2, 0, 0}), "x", 0, s)));
    EXPECT_EQ(s.D.H.PointCount, 3);
    const recordsnap::Snapshot snap = recordsnap::Of(s);
    // The first text's record is the reference, and Changed returns "" when a later record matches
    // it.
    if (!reference) reference = snap;
    EXPECT_EQ(recordsnap::Changed(*reference, snap), "");
  }
}

}  // namespace
