// The flat exports, byte for byte against hand-built files, and their noise.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/gaussian_deviate.h"
#include "core/well_log_depths.h"
#include "exchange/flat_data_export.h"
#include "exchange/flat_model_exports.h"
#include "flat_test_support.h"

namespace {

// A record of n points of the given shape, named site12 at (5000 N, 3000 E, 100 m).
SoundingRecord Record(const char* type, int n, int rows, int voltsColumns, int values,
                      int valuesPerLayer = 1) {
  SoundingRecord r;
  r.D.H.SoundingName = "site12";
  r.D.H.DataType = type;
  r.D.H.Northing = 5000;
  r.D.H.Easting = 3000;
  r.D.H.Elevation = 100;
  r.D.H.PointCount = n;
  r.D.H.ValueCount = values;
  r.D.H.AbscissaRows = rows;
  r.D.TIME.allocate(n, rows);
  r.D.VOLTS.allocate(n, voltsColumns);
  r.D.UVOLTS.allocate(n, voltsColumns);
  r.SVOLT.allocate(n, values);
  r.M.ValuesPerLayer = valuesPerLayer;
  return r;
}

const std::string kSetLine =
    "        DATASET: site12                   NORTH:      5000.00 EAST:      3000.00 ELEVATION:       "
    "100.00\n";

std::string DataText(const SoundingRecord& r, bool synthetics, float noise = 0.0f) {
  std::int16_t seed = 0;
  return FlatDataFileText(r, noise, synthetics, seed);
}

TEST(FlatDataExport, SchlumbergerWithIpAndVoltageCurrent) {
  SoundingRecord r = Record("Schlumberger Array", 2, 2, 4, 2, 2);
  r.D.H.VoltageCurrentData = true;
  const float rows[2][6] = {{1, 0.5f, 102.5f, 4.5f, 0.25f, 1.5f}, {2, 0.5f, 98.25f, 5.25f, 0.125f, 1.5f}};
  for (int j = 1; j <= 2; ++j) {
    r.D.TIME(j, 1) = rows[j - 1][0];
    r.D.TIME(j, 2) = rows[j - 1][1];
    for (int c = 1; c <= 4; ++c) r.D.VOLTS(j, c) = rows[j - 1][c + 1];
  }
  EXPECT_EQ(
      DataText(r, false),
      kSetLine +
          "       NUMBER         AB/2           MN  RESISTIVITY      VOLTAGE      CURRENT     IP VALUE\n"
          "            1     1.000000      0.500000    102.500000      0.250000      1.500000      4.500000\n"
          "            2     2.000000      0.500000     98.250000      0.125000      1.500000      "
          "5.250000\n");
}

TEST(FlatDataExport, OtherArraysHaveTheDipoleLineWhereTheyUseIt) {
  SoundingRecord r = Record("Dipole-Dipole Array", 1, 1, 1, 1);
  r.D.H.DipoleLength = 25;
  r.D.TIME(1, 1) = 1;
  r.D.VOLTS(1, 1) = 50.5f;
  EXPECT_EQ(DataText(r, false), kSetLine +
                                    "        DIPOLE LENGTH:     25.0\n"
                                    "       NUMBER      SPACING  RESISTIVITY\n"
                                    "            1     1.000000     50.500000\n");
  r.D.H.DataType = "Wenner Array";
  r.D.H.SoundingName = "a";
  EXPECT_EQ(DataText(r, false).find("DIPOLE"), std::string::npos);
  EXPECT_EQ(DataText(r, false).find(" NORTH: "), 41u);  // a short name is padded
}

TEST(FlatDataExport, MaxMinEmMtAndTemLayouts) {
  SoundingRecord mm = Record("Horizontal Coplanar", 1, 3, 2, 2);
  mm.D.TIME(1, 1) = 880;
  mm.D.TIME(1, 2) = 100;
  mm.D.TIME(1, 3) = 0;
  mm.D.VOLTS(1, 1) = -3.5f;
  mm.D.VOLTS(1, 2) = 4.25f;
  EXPECT_EQ(DataText(mm, false),
            kSetLine +
                "       NUMBER      SPACING    FREQUENCY       HEIGHT     IN-PHASE   QUADRATURE\n"
                "            1   100.000000    880.000000      0.000000     -3.500000      4.250000\n");

  SoundingRecord em = Record("EM Conductivity Data", 1, 3, 2, 2);
  em.D.TIME(1, 1) = 9800;
  em.D.TIME(1, 2) = 10;
  em.D.TIME(1, 3) = 1;
  em.SVOLT(1, 1) = 30.5f;
  em.SVOLT(1, 2) = 40.25f;
  EXPECT_EQ(DataText(em, true),
            kSetLine +
                "       NUMBER    FREQUENCY      SPACING       HEIGHT          HMD          VMD\n"
                "            1  9800.000000     10.000000      1.000000     30.500000     40.250000\n");

  SoundingRecord mt = Record("Magnetotelluric Data", 1, 1, 2, 2);
  mt.D.TIME(1, 1) = 100;
  mt.D.VOLTS(1, 1) = 120.5f;
  mt.D.VOLTS(1, 2) = 45.25f;
  mt.D.UVOLTS(1, 1) = 5;
  mt.D.UVOLTS(1, 2) = 1.5f;
  mt.SVOLT(1, 1) = 119;
  mt.SVOLT(1, 2) = 44;
  EXPECT_EQ(DataText(mt, false),
            kSetLine +
                "       NUMBER    FREQUENCY  RESISTIVITY        PHASE    RES ERROR  PHASE ERROR\n"
                "            1   100.000000    120.500000     45.250000      5.000000      1.500000\n");
  EXPECT_EQ(DataText(mt, true), kSetLine +
                                    "       NUMBER    FREQUENCY  RESISTIVITY        PHASE \n"
                                    "            1   100.000000    119.000000     44.000000\n");

  SoundingRecord tem = Record("Fixed Loop Radial H", 2, 2, 1, 1);
  tem.D.TIME(1, 1) = 0.125f;
  tem.D.VOLTS(1, 1) = 4e-7f;  // no digit in six decimals: exponent form in the same width
  tem.D.TIME(2, 1) = 0.25f;
  tem.D.VOLTS(2, 1) = -1e20f;  // does not fit
  EXPECT_EQ(DataText(tem, false), kSetLine +
                                      "       NUMBER         TIME      VOLTAGE\n"
                                      "            1     0.125000  4.000000E-07\n"
                                      "            2     0.250000 -1.000000E+20\n");
}

TEST(FlatDataExport, IpOnlyWhereTheColumnExistsAndNoPointsGiveTheHeadOnly) {
  SoundingRecord r = Record("Schlumberger Array", 1, 2, 1, 1, 2);  // model with IP, data without
  r.D.TIME(1, 1) = 3;
  r.D.VOLTS(1, 1) = 7;
  const std::string text = DataText(r, false);
  EXPECT_NE(text.find("MN  RESISTIVITY\n            1     3.000000      0.000000      7.000000\n"),
            std::string::npos);
  EXPECT_EQ(DataText(r, true).find("IP VALUE"), std::string::npos);

  SoundingRecord none = Record("Schlumberger Array", 0, 2, 1, 1);
  EXPECT_EQ(DataText(none, false), kSetLine + "       NUMBER         AB/2           MN  RESISTIVITY\n");
}

TEST(FlatDataExport, NoiseTakesTwoDeviatesPerPointFromTheExportsSeed) {
  SoundingRecord r = Record("Wenner Array", 3, 1, 2, 2, 2);
  for (int j = 1; j <= 3; ++j) {
    r.D.TIME(j, 1) = static_cast<float>(j);
    r.SVOLT(j, 1) = 100;
    r.SVOLT(j, 2) = 10;
  }
  ResetGaussianGenerator();
  std::int16_t reference = 0;
  std::vector<float> g;
  for (int i = 0; i < 13; ++i) g.push_back(GaussianDeviate(reference));

  ResetGaussianGenerator();
  std::int16_t seed = 0;
  const std::string text = FlatDataFileText(r, 10.0f, true, seed);
  for (int j = 0; j < 3; ++j) {
    const float f1 = 1.0f + 0.1f * g[2 * j], f2 = 1.0f + 0.1f * g[2 * j + 1];
    const std::string line =
        "            " + std::to_string(j + 1) + FlatField(static_cast<float>(j + 1), 13, 6, true) + " " +
        FlatField(100 * f1, 13, 6, false) + " " + FlatField(10 * f2, 13, 6, false) + "\n";
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The data export draws its two deviates per point too, and writes the values unchanged.
  r.D.VOLTS(1, 1) = 55;
  EXPECT_NE(FlatDataFileText(r, 10.0f, false, seed).find("     1.000000     55.000000"), std::string::npos);
  EXPECT_EQ(GaussianDeviate(seed), g[12]);  // 6 + 6 drawn before
}

// The three-layer model of thicknesses 10 and 20 under a site at 100 m.
SoundingRecord ThreeLayers(const char* type, bool depths) {
  SoundingRecord r = Record(type, 0, 1, 1, 1);
  r.M.LayerCount = 3;
  r.M.ParameterCount = 5;
  r.M.DepthsGiven = depths;
  r.M.PAR.allocate(5);
  const float par[5] = {100, 10, 1000, 10, depths ? 30.0f : 20.0f};
  for (int i = 1; i <= 5; ++i) r.M.PAR(i) = par[i - 1];
  return r;
}

TEST(FlatModelExport, ThicknessesAndDepthsGiveTheSameLines) {
  const std::string expected =
      kSetLine +
      "        LAYER  RESISTIVITY    THICKNESS        DEPTH    ELEVATION   LONG. COND.  T. RESIST.\n"
      "            1        100.0         10.0         10.0         90.0          0.1       1000.0\n"
      "            2         10.0         20.0         30.0         70.0          2.0        200.0\n"
      "            3       1000.0\n";
  EXPECT_EQ(FlatModelFileText(ThreeLayers("Schlumberger Array", false)), expected);
  EXPECT_EQ(FlatModelFileText(ThreeLayers("Schlumberger Array", true)), expected);
}

TEST(FlatModelExport, ConductivityAndIpHeadingsAndUnits) {
  SoundingRecord em = ThreeLayers("EM Conductivity Data", false);
  em.M.PAR(1) = 10;  // mS/m: 100 ohm-m
  em.M.PAR(2) = 0;   // a zero conductivity: an infinite resistivity and T, which refuse the file
  std::string refusal;
  EXPECT_EQ(
      FlatModelFileText(em, &refusal),
      kSetLine +
          "        LAYER CONDUCTIVITY    THICKNESS        DEPTH    ELEVATION   LONG. COND.  T. RESIST.\n"
          "            1         10.0         10.0         10.0         90.0          0.1       1000.0\n"
          "            2          0.0         20.0         30.0         70.0          0.0     Infinity\n"
          "            3       1000.0\n");
  EXPECT_EQ(refusal, "NOTHING WRITTEN: LAYER 2 HOLDS A VALUE THAT IS NOT FINITE");

  SoundingRecord ip = Record("Wenner Array", 0, 1, 1, 1, 2);
  ip.D.H.IpUnits = "(pfe)";
  ip.D.H.LengthUnits = "(feet)";
  ip.D.H.ValueUnits = "(Ohm-feet)";
  ip.M.LayerCount = 2;
  ip.M.ParameterCount = 5;
  ip.M.PAR.allocate(5);
  const float par[5] = {100, 200, 2, 3, 50};
  for (int i = 1; i <= 5; ++i) ip.M.PAR(i) = par[i - 1];
  // Feet and ohm-feet: S x 0.3048 / 0.3048, T x 0.3048 x 0.3048 (464.5152, seven digits kept).
  EXPECT_EQ(FlatModelFileText(ip), kSetLine +
                                       "        LAYER  RESISTIVITY   (pfe)         THICKNESS        DEPTH    "
                                       "ELEVATION   LONG. COND.  T. RESIST.\n"
                                       "            1        100.0          2.0         50.0         50.0    "
                                       "     50.0          0.5 4.645152E+02\n"
                                       "            2        200.0          3.0\n");
}

TEST(FlatModelExport, EquivalentModelsOneBlockPerRowWithSInThreeDecimals) {
  SoundingRecord s = ThreeLayers("Schlumberger Array", false);
  s.EQUIVA.allocate(10, 5);
  for (int m = 1; m <= 10; ++m)
    for (int i = 1; i <= 5; ++i) s.EQUIVA(m, i) = s.M.PAR(i) * (m == 2 ? 2.0f : 1.0f);
  const std::string text = EquivalentModelsFileText(s);
  const std::string block2 =
      "        DATASET: site12                   SET:    2 NORTH:      5000.00 EAST:      3000.00 ELEVATION: "
      "      100.00\n"
      "        LAYER  RESISTIVITY    THICKNESS        DEPTH    ELEVATION   LONG. COND.  T. RESIST.\n"
      "            1        200.0         20.0         20.0         80.0        0.100       4000.0\n"
      "            2         20.0         40.0         60.0         40.0        2.000        800.0\n"
      "            3       2000.0\n";
  EXPECT_NE(text.find(block2), std::string::npos);
  int blocks = 0;
  for (std::size_t at = text.find(" SET:"); at != std::string::npos; at = text.find(" SET:", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 10);
  EXPECT_NE(text.find(" SET:   10 "), std::string::npos);

  s.EQUIVA.allocate(3, 5);  // fewer rows than 2P: only those are written
  const std::string few = EquivalentModelsFileText(s);
  EXPECT_NE(few.find(" SET:    3 "), std::string::npos);
  EXPECT_EQ(few.find(" SET:    4 "), std::string::npos);
}

// A field keeps a blank before its value whatever the value's width: the
// first value after the point number, and every field of the model lines,
// which stand side by side. A value that keeps seven digits in its fixed form
// after the blank between data values keeps its bytes (999999.875000).
// The lines from the first point or layer line on.
std::string PointLines(const std::string& text) { return text.substr(text.find("\n            1 ") + 1); }

TEST(FlatExports, EveryFieldKeepsABlankBeforeItsValue) {
  SoundingRecord mt = Record("Magnetotelluric Data", 1, 1, 2, 2);
  mt.D.TIME(1, 1) = 250000;
  mt.D.VOLTS(1, 1) = 999999.9f;
  mt.D.VOLTS(1, 2) = -99999.9f;
  mt.D.UVOLTS(1, 1) = 0.1234567f;
  mt.D.UVOLTS(1, 2) = -2.509e-6f;
  EXPECT_EQ(PointLines(DataText(mt, false)),
            "            1 2.500000E+05 999999.875000 -99999.898438  1.234567E-01 -2.509000E-06\n");

  SoundingRecord model = ThreeLayers("Wenner Array", false);
  model.D.H.Elevation = -9.99e11f;
  model.M.PAR(1) = 1.5e10f;
  model.M.PAR(4) = 123.4567f;
  EXPECT_EQ(PointLines(FlatModelFileText(model)),
            "            1 1.500000E+10 1.234567E+02 1.234567E+02 -9.990000E11 8.230447E-09 1.851851E+12\n"
            "            2         10.0         20.0 1.434567E+02 -9.990000E11          2.0        200.0\n"
            "            3       1000.0\n");
}

// Five samples at the given depths; the four steps between them are 10, 20, 20
// and 40 ohm-m, their conductances summed down the hole as the import sums them.
WellLogRecord FiveSampleLog(const std::vector<int>& boundaries,
                            const std::array<float, 5>& depth = {0, 10, 20, 30, 40}) {
  WellLogRecord w;
  w.WellName = "well7";
  w.SampleCount = 5;
  const float rho[5] = {0, 10, 20, 20, 40};
  for (FArray<float>* a :
       {&w.WellDepth, &w.WellResistivity, &w.CumulativeConductance, &w.CumulativeResistance})
    a->allocate(5);
  for (int i = 1; i <= 5; ++i) {
    w.WellDepth(i) = depth[i - 1];
    w.CumulativeConductance(i) = i == 1 ? 0.0f
                                        : w.CumulativeConductance(i - 1) + DownHoleSign(depth[0], depth[4]) *
                                                                               (depth[i - 1] - depth[i - 2]) /
                                                                               rho[i - 1];
  }
  w.SegmentCapacity = 100;
  w.SegmentBoundaries.allocate(100);
  for (int b : boundaries) w.SegmentBoundaries(++w.SegmentCount) = b;
  return w;
}

TEST(FlatModelExport, WellLogLayersAllButTheLastSegment) {
  EXPECT_EQ(WellLogModelFileText(FiveSampleLog({1, 2, 4, 5})),
            "        DATASET: well7                   \n"
            "        LAYER  RESISTIVITY    THICKNESS        DEPTH\n"
            "            1         10.0         10.0         10.0\n"
            "            2         20.0         20.0         30.0\n");
  const std::string head =
      "        DATASET: well7                   \n        LAYER  RESISTIVITY    THICKNESS        DEPTH\n";
  EXPECT_EQ(WellLogModelFileText(FiveSampleLog({1, 5})), head);
  // A boundary beyond the samples ends the layers there.
  EXPECT_EQ(WellLogModelFileText(FiveSampleLog({1, 9, 4, 5})), head);
}

// Elevations and depths above 0 are measured down from the top of the log, as
// Set Layered Model measures them: each log below gives the layers of the log
// from 0 to 40 m. Boundary depths that are equal or turn back give no text.
TEST(FlatModelExport, WellLogDepthsBelowTheTopOfTheLogOrNoText) {
  const std::string layers =
      "        DATASET: well7                   \n"
      "        LAYER  RESISTIVITY    THICKNESS        DEPTH\n"
      "            1         10.0         10.0         10.0\n"
      "            2         20.0         20.0         30.0\n";
  const struct {
    const char* name;
    std::array<float, 5> depth;
    std::vector<int> boundaries;
    std::string text;
  } cases[] = {
      {"elevations from 0", {0, -10, -20, -30, -40}, {1, 2, 4, 5}, layers},
      {"elevations from 100", {100, 90, 80, 70, 60}, {1, 2, 4, 5}, layers},
      {"depths from -5", {-5, 5, 15, 25, 35}, {1, 2, 4, 5}, layers},
      {"equal boundary depths", {0, 10, 10, 20, 30}, {1, 2, 3, 5}, ""},
      {"boundary depths turn back", {0, 10, 20, 15, 30}, {1, 3, 4, 5}, ""},
      {"elevations turn back", {0, -10, -20, -15, -30}, {1, 3, 4, 5}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WellLogModelFileText(FiveSampleLog(c.boundaries, c.depth)), c.text) << c.name;
}

}  // namespace

namespace {

// No column of any flat export is ever filled with asterisks: a value formed
// beyond single precision (a conductance, resistance or depth of extreme
// layers, a synthetic times a large noise factor) is formed in double
// precision and written in exponent form; a value that is not finite at all
// refuses the file with a message that names its point or layer.
TEST(FlatExports, NoAsterisksAValueBeyondSinglePrecisionInExponentFormOneNotFiniteRefused) {
  SoundingRecord model = ThreeLayers("Wenner Array", false);
  model.M.PAR(1) = 1e-30f;  // LONG. COND. of layer 1: 1e10 / 1e-30
  model.M.PAR(4) = 1e10f;
  model.M.PAR(2) = 1e30f;  // T. RESIST. of layer 2: 3e38 x 1e30
  model.M.PAR(5) = 3e38f;
  std::string refusal;
  EXPECT_EQ(PointLines(FlatModelFileText(model, &refusal)),
            "            1 1.000000E-30 1.000000E+10 1.000000E+10 -1.000000E10 1.000000E+40 1.000000E-20\n"
            "            2 1.000000E+30 3.000000E+38 3.000000E+38 -3.000000E38  300000000.0 3.000000E+68\n"
            "            3       1000.0\n");
  EXPECT_EQ(refusal, "");
  model.EQUIVA.allocate(10, 5);
  for (int m = 1; m <= 10; ++m)
    for (int i = 1; i <= 5; ++i) model.EQUIVA(m, i) = model.M.PAR(i);
  model.M.ParameterCount = 5;
  const std::string equivalent = EquivalentModelsFileText(model, &refusal);
  EXPECT_EQ(equivalent.find('*'), std::string::npos);
  EXPECT_NE(equivalent.find(" 1.000000E+40 1.000000E-20\n"), std::string::npos);
  EXPECT_EQ(refusal, "");

  SoundingRecord tem = Record("Central Loop TEM", 2, 1, 1, 1);
  tem.D.TIME(1, 1) = 0.125f;
  tem.D.TIME(2, 1) = 0.25f;
  tem.SVOLT(1, 1) = 1e20f;  // not computed: written, and read back, as 1e20
  tem.SVOLT(2, 1) = 1e20f;
  ResetGaussianGenerator();
  const std::string noisy = PointLines(DataText(tem, true, 1e30f));  // factors of about 1e28
  EXPECT_EQ(noisy.find('*'), std::string::npos) << noisy;
  EXPECT_NE(noisy.find("E+47"), std::string::npos) << noisy;
  tem.SVOLT(2, 1) = std::numeric_limits<float>::infinity();
  std::int16_t seed = 0;
  refusal.clear();
  EXPECT_EQ(PointLines(FlatDataFileText(tem, 0.0f, true, seed, &refusal)),
            "            1     0.125000  1.000000E+20\n"
            "            2     0.250000      Infinity\n");
  EXPECT_EQ(refusal, "NOTHING WRITTEN: POINT 2 HOLDS A VALUE THAT IS NOT FINITE");

  tem.D.H.Elevation = std::numeric_limits<float>::quiet_NaN();
  refusal.clear();
  EXPECT_EQ(FlatDataFileText(tem, 0.0f, false, seed, &refusal).find('*'), std::string::npos);
  EXPECT_EQ(refusal, "NOTHING WRITTEN: THE DATA SET LINE HOLDS A VALUE THAT IS NOT FINITE");

  // Two boundaries of the same cumulative conductance: no resistivity.
  WellLogRecord log = FiveSampleLog({1, 2, 4, 5});
  log.CumulativeConductance(4) = log.CumulativeConductance(2);
  refusal.clear();
  EXPECT_EQ(WellLogModelFileText(log, &refusal).find('*'), std::string::npos);
  EXPECT_EQ(refusal, "NOTHING WRITTEN: LAYER 2 HOLDS A VALUE THAT IS NOT FINITE");
}

}  // namespace
