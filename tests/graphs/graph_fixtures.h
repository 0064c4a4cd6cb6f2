#pragma once
// Test support for the whole-graph drawing: records of every data type built
// in code, the global records reset, and readers of the primitive record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "graphs/axis_title_table.h"
#include "graphs/pen_plot.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"

namespace graphs_test {

// Program-start values of every global the graphs read.
inline void ResetGraphGlobals() {
  ResetPenState();
  ViewFlags = ViewFlagsRecord{};
  AxisTitleTable = AxisTitleTableRecord{};
  PreparedForName = "";
}

// A sounding of `points` points and `values` columns, one sweep (colour 2), every
// column logarithmic, abscissae 1, 2, 4, ... in row 1 (rows 2 and 3 = 10 and 1),
// values 100, errors 0, no masks, no model.
inline SoundingRecord MakeSounding(std::string_view type, int points, int values, int frames, int rows = 1) {
  SoundingRecord r;
  SoundingDataHeader& h = r.D.H;
  h.SoundingName = "Test Sounding";
  h.DataType = type;
  h.PointCount = points;
  h.ValueCount = values;
  h.FrameCount = frames;
  h.AbscissaRows = rows;
  h.SweepCount = 1;
  EXPECT_EQ(AllocateDataArrays(r.D), 0);
  r.D.NSET(1) = points;
  r.D.KCALC(1) = 2;
  r.D.NTURNS(1) = 1;
  r.D.AMPS(1) = 1.0f;
  for (int j = 1; j <= values; ++j) r.D.LOGDAT(j) = true;
  float x = 1.0f;
  for (int i = 1; i <= points; ++i) {
    r.D.TIME(i, 1) = x;
    if (rows >= 2) r.D.TIME(i, 2) = 10.0f;
    if (rows >= 3) r.D.TIME(i, 3) = 1.0f;
    x *= 2.0f;
    for (int j = 1; j <= values; ++j) r.D.VOLTS(i, j) = 100.0f;
  }
  return r;
}

// The layered model: values per layer blocks then thicknesses (or depths).
inline void SetModel(SoundingRecord& r, int kinds, std::initializer_list<float> values,
                     std::initializer_list<float> bounds, bool depthsGiven = false) {
  const int layers = static_cast<int>(bounds.size()) + 1;
  ASSERT_EQ(static_cast<int>(values.size()), kinds * layers);
  r.M.LayerCount = layers;
  r.M.ValuesPerLayer = kinds;
  r.M.ParameterCount = kinds * layers + layers - 1;
  r.M.DepthsGiven = depthsGiven;
  ASSERT_EQ(AllocateModelArrays(r.M), 0);
  int i = 1;
  for (float v : values) r.M.PAR(i++) = v;
  for (float b : bounds) r.M.PAR(i++) = b;
}

// SVOLT filled with one value and marked valid.
inline void SetSynthetics(SoundingRecord& r, float value) {
  ASSERT_EQ(AllocateSynthetics(r, r.D.H), 0);
  r.SVOLT.fill(value);
  r.SyntheticsValid = true;
}

// Primitives of the main window's record.
inline const std::vector<KitPrimitive>& Drawn() { return KitDrawRecord(kKitMainWindow); }

inline std::vector<KitPrimitive> DrawnTexts() {
  std::vector<KitPrimitive> out;
  for (const KitPrimitive& p : Drawn())
    if (p.kind == KitPrimitiveKind::kText) out.push_back(p);
  return out;
}
inline const KitPrimitive* FindText(std::string_view text) {
  for (const KitPrimitive& p : Drawn())
    if (p.kind == KitPrimitiveKind::kText && p.text == text) return &p;
  return nullptr;
}
inline int CountLines(int colour) {
  int n = 0;
  for (const KitPrimitive& p : Drawn())
    if (p.kind == KitPrimitiveKind::kLine && p.colour == colour) ++n;
  return n;
}

// Records the main window's primitives for the test, with fresh globals.
class GraphRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGraphGlobals();
    KitWindowSelect(kKitMainWindow);
    KitDrawMode("N");
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    ResetGraphGlobals();
  }
};

// Opens the main window with a drawing area of width x height pixels, as a
// person would see the graphs.
inline void OpenDrawingWindow(int width, int height, const char* title) {
  KitWindowSpec layout;
  layout.width = width;
  layout.height = height;
  layout.title = title;
  ASSERT_EQ(WindowOpen(layout), 0);
  KitScriptUserResizeDrawingArea(kKitMainWindow, width, height);
  KitScriptProcessEvents();
}

// Writes the main window's image as a binary PPM file, for a person to look at.
inline void WriteWindowPpm(const std::string& path) {
  const std::vector<int> px = KitImagePixels(kKitMainWindow);
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fprintf(f, "P6\n%d %d\n255\n", KitImageWidth(kKitMainWindow), KitImageHeight(kKitMainWindow));
  for (int p : px) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

}  // namespace graphs_test
