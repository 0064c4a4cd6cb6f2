#pragma once
// A window image of its own for each drawing test: handle 70 sized 1000 x 800
// pixels (100 pixels per inch on the 10 x 8 page), units 0..10 x 0..8, the pen
// colour table defined as the graphs define it, recording on and cleared.

#include <gtest/gtest.h>

#include <vector>

#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/qt/surface.h"

inline constexpr int kTestWindow = 70;

// The graphs' sixteen pen colours: number, hue, lightness, saturation (14 is the kit's).
struct HlsRow {
  int number, hue, lightness, saturation, rgb;
};
inline const std::vector<HlsRow>& PenColourRows() {
  static const std::vector<HlsRow> rows = {
      {0, 0, 0, 100, 0x000000},     {1, 300, 50, 100, 0x00FFFF},  {2, 60, 25, 100, 0x7F007F},
      {3, 60, 50, 100, 0xFF00FF},   {4, 0, 50, 100, 0x0000FF},    {5, 300, 25, 100, 0x007F7F},
      {6, 0, 25, 100, 0x00007F},    {7, 240, 25, 100, 0x007F00},  {8, 240, 50, 100, 0x00FF00},
      {9, 180, 50, 100, 0xFFFF00},  {10, 180, 25, 100, 0x7F7F00}, {11, 120, 50, 100, 0xFF0000},
      {12, 120, 25, 100, 0x7F0000}, {13, 0, 33, 0, 0x545454},     {15, 0, 100, 0, 0xFFFFFF}};
  return rows;
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitGrInit(" ");
    KitSurfaceResize(kTestWindow, 1000, 800);
    KitWindowSelect(kTestWindow);
    for (const HlsRow& r : PenColourRows()) KitColourHLS(r.number, r.hue, r.lightness, r.saturation);
    IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
    KitDrawMode("N");
    KitLineSettings(1, 5, 0);
    KitCharSize(1.0f, 1.0f);
    WGrTextFont(102, 1, 0.012f, 0.032f, 2);
    KitTextJustify(0, 0.0f);
    KitFillPattern(4, 1, 1);
    IGrColourN(0);
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitDrawMode("N");
    KitGrInit(" ");
  }
  static std::vector<int> Pixels() { return KitImagePixels(kTestWindow); }
  static int Pixel(int x, int y) { return KitImagePixel(kTestWindow, x, y); }
  static int CountNot(const std::vector<int>& px, int rgb) {
    int n = 0;
    for (int v : px) n += v != rgb;
    return n;
  }
  static int CountDiff(const std::vector<int>& a, const std::vector<int>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
};
