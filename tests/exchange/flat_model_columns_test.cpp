// The derived columns of the model files agree with the columns they are
// formed from, as a reader of the file forms them: DEPTH is the running sum
// of THICKNESS as read back, ELEVATION the surface elevation less DEPTH as
// read back; so a model file imported by its thickness column (and, for a
// model given by depths, by its depth column) and exported is the same file.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/well_log_record.h"
#include "exchange/flat_data_export.h"
#include "exchange/flat_model_exports.h"
#include "exchange/flat_model_import.h"
#include "exchange/text_lines.h"
#include "flat_test_support.h"
#include "kit/kit_script.h"

namespace {

using flattest::Columns;
using flattest::DefaultSounding;

std::string Field(float x) { return FlatField(x, 13, 1, true); }

float Read(const std::string& field) {
  float x = 0.0f;
  EXPECT_TRUE(ReadRealWord(field, x)) << "'" << field << "'";
  return x;
}

// The 13-character fields of each layer line (after the 13 of its number).
std::vector<std::vector<std::string>> LayerFields(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.size() < 26 || line.compare(0, 8, std::string(8, ' ')) != 0 || line[12] < '0' || line[12] > '9')
      continue;
    std::vector<std::string> fields;
    for (std::size_t f = 13; f + 13 <= line.size(); f += 13) fields.push_back(line.substr(f, 13));
    rows.push_back(fields);
  }
  return rows;
}

// Every layer row above the half-space: DEPTH the running sum of THICKNESS,
// ELEVATION the surface elevation less DEPTH (no elevation column: the well log).
void ExpectColumnsAgree(const std::string& text, int thicknessField, float surface, bool elevations) {
  float depth = 0.0f;
  int layer = 0;
  for (const std::vector<std::string>& row : LayerFields(text)) {
    ++layer;
    if (static_cast<int>(row.size()) <= thicknessField + 1) continue;  // the half-space
    const float t = Read(row[static_cast<std::size_t>(thicknessField)]);
    depth = layer == 1 ? t : depth + t;
    const std::string& depthField = row[static_cast<std::size_t>(thicknessField + 1)];
    EXPECT_EQ(depthField, Field(depth)) << "layer " << layer << "\n" << text;
    if (!elevations) continue;
    EXPECT_EQ(row[static_cast<std::size_t>(thicknessField + 2)], Field(surface - Read(depthField)))
        << "layer " << layer << "\n"
        << text;
  }
}

// The file imported by its thickness (or depth) column into a sounding like
// `like`, and exported again; "" when the import refuses it.
std::string ExportedAgain(const std::string& text, const SoundingRecord& like, bool byDepth) {
  SoundingRecord back = DefaultSounding();
  back.D.H = like.D.H;
  back.M.ValuesPerLayer = like.M.ValuesPerLayer;
  // Words: layer, value, [IP,] thickness, depth.
  const int thickness = like.M.ValuesPerLayer == 2 ? 4 : 3;
  const int ip = like.M.ValuesPerLayer == 2 ? 3 : 0;
  if (static_cast<bool>(
          FlatModelFromText(text, Columns({thickness + (byDepth ? 1 : 0), 2, ip}), byDepth, "m", back)))
    return "";
  return FlatModelFileText(back);
}

// The DEPTH of every layer line but the half-space's: its decimal value.
std::vector<double> Depths(const std::string& text, int thicknessField) {
  std::vector<double> depths;
  for (const std::vector<std::string>& row : LayerFields(text)) {
    double z = 0.0;
    if (static_cast<int>(row.size()) > thicknessField + 1 &&
        ReadRealWordExact(row[static_cast<std::size_t>(thicknessField + 1)], z))
      depths.push_back(z);
  }
  return depths;
}

SoundingRecord Model(const std::vector<float>& values, const std::vector<float>& boundaries, bool depths,
                     float surface, int valuesPerLayer = 1) {
  SoundingRecord r = DefaultSounding();
  r.D.H.SoundingName = "m";
  r.D.H.Elevation = surface;
  const int layers = static_cast<int>(boundaries.size()) + 1;
  r.M.LayerCount = layers;
  r.M.ValuesPerLayer = valuesPerLayer;
  r.M.ParameterCount = layers * valuesPerLayer + layers - 1;
  r.M.DepthsGiven = depths;
  r.M.PAR.allocate(r.M.ParameterCount);
  for (int i = 1; i <= layers * valuesPerLayer; ++i)
    r.M.PAR(i) = values[static_cast<std::size_t>(i - 1) % values.size()];
  for (int i = 1; i < layers; ++i)
    r.M.PAR(layers * valuesPerLayer + i) = boundaries[static_cast<std::size_t>(i - 1)];
  return r;
}

// A uniform deviate in [0, 1) from the generator's own bits, the same on every library.
double Uniform(std::mt19937& g) { return static_cast<double>(g()) / 4294967296.0; }

// Two hundred models, smooth (given by depths growing by factors from
// 1.0003 to 1.3) and layered (thicknesses from 1 mm to 1 km), of 5 to 30
// layers, one or two values per layer, resistivity or EM conductivity, in
// metres or feet, under surface elevations of 0, with fractions, negative, or
// at the depth of one of their bases.
TEST(FlatModelColumns, EveryRowAgreesAndTheFileReadsBackAsItself) {
  KitScriptBegin();
  std::mt19937 g(8303);
  int layeredByDepth = 0, sameDepths = 0;
  for (int m = 0; m < 200; ++m) {
    const bool smooth = m % 2 == 0;
    const int layers = 5 + static_cast<int>(Uniform(g) * 26.0);
    std::vector<float> values, boundaries;
    for (int i = 0; i < 2 * layers; ++i)
      values.push_back(i < layers ? static_cast<float>(std::pow(10.0, Uniform(g) * 4.0 - 1.0))
                                  : static_cast<float>(Uniform(g) * 120.0 - 20.0));
    double z = std::pow(10.0, Uniform(g) * 3.0 - 2.0);
    for (int i = 1; i < layers; ++i) {
      if (smooth) {
        if (i > 1) z *= 1.0 + std::pow(10.0, Uniform(g) * 3.0 - 3.5);
        boundaries.push_back(static_cast<float>(z));
      } else {
        boundaries.push_back(static_cast<float>(std::pow(10.0, Uniform(g) * 6.0 - 3.0)));
      }
    }
    const int kind = m % 5;
    float surface = kind == 0 ? 0.0f : static_cast<float>((Uniform(g) - 0.5) * 3000.0);
    SoundingRecord r = Model(values, boundaries, smooth, surface, m % 7 == 3 ? 2 : 1);
    r.D.H.DataType = m % 11 == 5 ? "EM Conductivity Data" : "Schlumberger Array";
    r.D.H.LengthUnits = m % 3 == 1 ? "(feet)" : "(meters)";
    const int thicknessField = r.M.ValuesPerLayer == 2 ? 2 : 1;
    std::string text = FlatModelFileText(r);
    if (kind == 4) {  // the surface at the depth of a base, as written
      const auto rows = LayerFields(text);
      r.D.H.Elevation = Read(rows[static_cast<std::size_t>(layers / 2)][thicknessField + 1]);
      text = FlatModelFileText(r);
    }
    SCOPED_TRACE("model " + std::to_string(m) + "\n" + text);
    ExpectColumnsAgree(text, thicknessField, r.D.H.Elevation, true);
    EXPECT_EQ(ExportedAgain(text, r, false), text);
    const std::string byDepth = ExportedAgain(text, r, true);
    if (smooth) {
      EXPECT_EQ(byDepth, text);
    } else if (!byDepth.empty() && LayerFields(byDepth).size() == LayerFields(text).size()) {
      // A thickness finer than the last of the depth's seven digits comes back
      // with the digits the depth holds, and a depth that the thicknesses
      // above then cannot rebuild moves by one in its last digit: every row
      // still agrees, and the file read back by depth again is itself.
      ExpectColumnsAgree(byDepth, thicknessField, r.D.H.Elevation, true);
      const std::vector<double> before = Depths(text, thicknessField),
                                after = Depths(byDepth, thicknessField);
      ASSERT_EQ(after.size(), before.size());
      for (std::size_t i = 0; i < before.size(); ++i) {
        const double unit = std::pow(10.0, std::floor(std::log10(before[i])) - 6.0);
        EXPECT_LE(std::fabs(after[i] - before[i]), 1.001 * unit) << i;
      }
      sameDepths += after == before;
      EXPECT_EQ(ExportedAgain(byDepth, r, true), byDepth);
      ++layeredByDepth;
    }
  }
  EXPECT_GT(layeredByDepth, 90);
  EXPECT_GT(sameDepths, layeredByDepth * 9 / 10);  // most keep every depth
  KitScriptEnd();
}

// Smooth models whose own depth and the running sum of their thicknesses as
// written (differences of their depths) differ in the seventh digit: the
// thicknesses written rebuild the depth's own text (layer 3 is written as
// 0.9450632, whose sum gives 8.282985, not as 0.9450633, whose sum gives
// 8.282986); and one with a base at the surface elevation, 0.0 below it
// whether the file is read back by depth or by thickness (never 9.536743E-07).
TEST(FlatModelColumns, SmoothModelDepthsAndElevationsAsWritten) {
  KitScriptBegin();
  const struct {
    std::vector<float> depths;
    float surface;
    std::string layer5;  // its DEPTH and ELEVATION fields
  } cases[] = {
      {{0.2839924f, 0.7380497f, 1.683113f, 4.537297f, 8.282985f, 11.23f},
       100.0f,
       " 8.282985E+00 9.171702E+01"},
      {{0.7625308f, 1.140995f, 2.281702f, 4.147409f, 10.93603f, 13.5f},
       10.93603f,
       " 1.093603E+01          0.0"},
  };
  for (const auto& c : cases) {
    const SoundingRecord r = Model({10.0f, 100.0f}, c.depths, true, c.surface);
    const std::string text = FlatModelFileText(r);
    SCOPED_TRACE(text);
    ExpectColumnsAgree(text, 1, c.surface, true);
    const std::vector<std::string> layer5 = LayerFields(text)[4];
    EXPECT_EQ(layer5[2] + layer5[3], c.layer5);
    EXPECT_EQ(ExportedAgain(text, r, false), text);
    EXPECT_EQ(ExportedAgain(text, r, true), text);
  }
  KitScriptEnd();
}

// Every THICKNESS of a layer above the half-space, as read back.
std::vector<float> Thicknesses(const std::string& text, int thicknessField) {
  std::vector<float> out;
  for (const std::vector<std::string>& row : LayerFields(text))
    if (static_cast<int>(row.size()) > thicknessField + 1)
      out.push_back(Read(row[static_cast<std::size_t>(thicknessField)]));
  return out;
}

// Models given by depths that lie one unit apart in their seventh digit (the
// closest two written depths can be), and depths equal to the next as typed:
// every thickness is written positive, every depth below the one above it,
// none moved by more than one unit of its last digit nor onto or past a
// neighbour, every row agrees, and the file read back by either column is
// itself wherever the model's depths are apart as written (a pair equal as
// written comes back apart, and that file reads back as itself). The first
// two rows, and 2,000 models of such depths, wrote zero and negative
// thicknesses (layer 3 at -4.768372E-07 under depths 0.8885373, 2.961791,
// 2.961792).
TEST(FlatModelColumns, DepthsOneUnitApartOrEqualKeepPositiveThicknesses) {
  KitScriptBegin();
  std::vector<std::vector<float>> models = {
      {0.8885373f, 2.961791f, 2.961792f},
      {0.8885373f, 2.961791f, 2.961792f, 2.961793f, 2.961794f},
      {1.0f, 2.961792f, 2.961792f, 5.0f},    // equal as typed
      {1.0f, 2.9617921f, 2.9617924f, 5.0f},  // apart as typed, equal as written
      {1.0f, 9.999999f, 10.0f, 10.00001f},   // across a decade
      {0.001f, 0.001000001f, 0.001000002f},  // thin layers under a thin first
      {12.5f, 123.4567f, 123.4568f, 123.4568f, 1000.0f},
  };
  std::mt19937 g(8802);
  for (int m = 0; m < 2000; ++m) {
    // A first base from 1 cm to 1 km, then bases one unit apart in the seventh
    // digit, now and then a wider step.
    std::vector<float> depths;
    double z = std::pow(10.0, Uniform(g) * 5.0 - 2.0);
    depths.push_back(static_cast<float>(z));
    z *= 1.0 + Uniform(g) * 4.0;
    const int bases = 2 + static_cast<int>(Uniform(g) * 5.0);
    for (int i = 1; i < bases; ++i) {
      double shown = 0.0;
      ReadRealWordExact(Field(static_cast<float>(z)), shown);
      depths.push_back(static_cast<float>(shown));
      const double unit = std::pow(10.0, std::floor(std::log10(shown)) - 6.0);
      z = shown + (Uniform(g) < 0.2 ? Uniform(g) * shown : unit);
    }
    models.push_back(depths);
  }
  int apart = 0;
  for (std::size_t m = 0; m < models.size(); ++m) {
    const std::vector<float>& depths = models[m];
    const SoundingRecord r = Model({100.0f, 30.0f}, depths, true, 50.0f);
    const std::string text = FlatModelFileText(r);
    SCOPED_TRACE("model " + std::to_string(m) + "\n" + text);
    ExpectColumnsAgree(text, 1, 50.0f, true);
    for (float t : Thicknesses(text, 1)) EXPECT_GT(t, 0.0f);
    const std::vector<double> written = Depths(text, 1);
    ASSERT_EQ(written.size(), depths.size());
    bool distinct = true;
    for (std::size_t i = 0; i < depths.size(); ++i) {
      double own = 0.0;
      ReadRealWordExact(Field(depths[i]), own);
      const double unit = std::pow(10.0, std::floor(std::log10(own)) - 6.0);
      if (i > 0) {
        EXPECT_GT(written[i], written[i - 1]) << i;
        double ownAbove = 0.0;
        ReadRealWordExact(Field(depths[i - 1]), ownAbove);
        distinct = distinct && own > ownAbove;
      }
      if (distinct) {
        EXPECT_LE(std::fabs(written[i] - own), 1.001 * unit) << i;
        if (i + 1 < depths.size()) {
          double ownBelow = 0.0;
          ReadRealWordExact(Field(depths[i + 1]), ownBelow);
          if (ownBelow > own) {
            EXPECT_LT(written[i], ownBelow) << i;
          }
        }
      }
    }
    EXPECT_EQ(ExportedAgain(text, r, false), text);
    const std::string byDepth = ExportedAgain(text, r, true);
    EXPECT_EQ(byDepth, text);
    apart += distinct;
  }
  EXPECT_GT(apart, 1900);
  KitScriptEnd();
}

// The well log's layers, picked at sample depths with seven digits of their
// own: DEPTH the running sum of THICKNESS as written.
TEST(FlatModelColumns, WellLogDepthsAreTheSumOfItsThicknesses) {
  std::mt19937 g(83);
  for (int run = 0; run < 20; ++run) {
    WellLogRecord w;
    w.WellName = "w";
    const int n = 12;
    w.SampleCount = n;
    for (FArray<float>* a :
         {&w.WellDepth, &w.WellResistivity, &w.CumulativeConductance, &w.CumulativeResistance})
      a->allocate(n);
    double z = 0.0;
    for (int i = 1; i <= n; ++i) {
      w.WellDepth(i) = static_cast<float>(z);
      w.CumulativeConductance(i) = static_cast<float>(i);
      z += std::pow(10.0, Uniform(g) * 3.0 - 1.0);
    }
    w.SegmentCapacity = n;
    w.SegmentBoundaries.allocate(n);
    w.SegmentCount = n;
    for (int k = 1; k <= n; ++k) w.SegmentBoundaries(k) = k;
    const std::string text = WellLogModelFileText(w);
    SCOPED_TRACE(text);
    ASSERT_EQ(LayerFields(text).size(), static_cast<std::size_t>(n - 2));
    ExpectColumnsAgree(text, 1, 0.0f, false);
  }
}

}  // namespace
