// Drawing speed on a 1280 x 900 window image.
// - BM_FullRedraw: a graph page as the program redraws it: two frames, 36 grid
//   lines, 120 ticks and 12 curves of 153 segments (2,000 lines, width 2) and 200
//   texts (tick labels, 10 % of them vertical). Goal: under 8 ms.
// - BM_FullRedrawLongLines: the worst case, 2,000 lines each across the whole
//   window, and the same 200 texts.
// - BM_RubberBoxDrawAndErase: one exclusive-or rubber box drawn and erased.
//   Goal: under 0.5 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/support/kit_bench_main.h"
#include "kit/kit_draw.h"
#include "kit/qt/surface.h"
#include "tests/kit_draw/rubber_box.h"

namespace {

constexpr int kWindow = 90;

void Setup() {
  KitSurfaceResize(kWindow, 1280, 900);
  KitWindowSelect(kWindow);
  IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
  KitLineSettings(2, 10);
  KitDrawMode("N");
  KitDrawRecordEnable(false);
}

void Line(float x1, float y1, float x2, float y2) {
  KitMoveTo(x1, y1);
  KitLineTo(x2, y2);
}

void Labels() {
  char text[16];
  for (int i = 0; i < 200; ++i) {
    const float h = 0.15f;
    WGrTextFont(102, 1, 0.0108f * 4 * h, 0.16f * h, 2);
    KitTextJustify(i % 3, (i % 10 == 0) ? 90.0f : 0.0f);
    std::snprintf(text, sizeof text, "%.1f", std::pow(10.0, (i % 7) - 2));
    KitTextOut(0.5f + 0.045f * i, 0.3f + 0.035f * i, text);
  }
}

void GraphPage() {
  KitClearArea(KitRGB(255, 255, 255));
  int lines = 0;
  for (int f = 0; f < 2; ++f) {
    const float x0 = 0.8f + 4.8f * f, x1 = x0 + 4.0f, y0 = 1.0f, y1 = 7.0f;
    IGrColourN(4);
    Line(x0, y0, x1, y0);
    Line(x1, y0, x1, y1);
    Line(x1, y1, x0, y1);
    Line(x0, y1, x0, y0);
    lines += 4;
    IGrColourN(13);
    for (int i = 0; i < 10; ++i, ++lines) Line(x0 + 0.4f * i, y0, x0 + 0.4f * i, y1);
    for (int i = 0; i < 8; ++i, ++lines) Line(x0, y0 + 0.75f * i, x1, y0 + 0.75f * i);
    IGrColourN(4);
    for (int i = 0; i < 60; ++i, ++lines) Line(x0 + 4.0f * i / 60, y0, x0 + 4.0f * i / 60, y0 - 0.08f);
    for (int c = 0; c < 6; ++c) {
      IGrColourN(c + 5);
      for (int k = 0; k <= 153; ++k) {
        const float x = x0 + 4.0f * k / 153;
        const float y = 4.0f + 2.5f * std::sin(0.05f * k + c);
        if (k == 0) {
          KitMoveTo(x, y);
        } else {
          KitLineTo(x, y);
          ++lines;
        }
      }
    }
  }
  if (lines != 2000) std::abort();
  Labels();
}

void BM_FullRedraw(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    GraphPage();
    benchmark::DoNotOptimize(KitImagePixel(kWindow, 0, 0));
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_FullRedrawLongLines(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    KitClearArea(KitRGB(255, 255, 255));
    for (int i = 0; i < 2000; ++i) {
      IGrColourN(i % 14);
      const float t = static_cast<float>(i) / 2000.0f;
      Line(0.5f + 9.0f * t, 0.5f, 9.5f - 9.0f * t, 7.5f * t + 0.5f);
    }
    Labels();
    benchmark::DoNotOptimize(KitImagePixel(kWindow, 0, 0));
  }
}
BENCHMARK(BM_FullRedrawLongLines)->Unit(benchmark::kMillisecond);

void BM_RubberBoxDrawAndErase(benchmark::State& state) {
  Setup();
  GraphPage();
  IGrColourN(13);
  for (auto _ : state) {
    RubberBox(1.3f, 1.2f, 8.7f, 6.9f);
    RubberBox(1.3f, 1.2f, 8.7f, 6.9f);
    benchmark::DoNotOptimize(KitImagePixel(kWindow, 0, 0));
  }
}
BENCHMARK(BM_RubberBoxDrawAndErase)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunKitBenchmarks(argc, argv); }
