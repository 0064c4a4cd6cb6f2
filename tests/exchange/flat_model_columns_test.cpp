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
