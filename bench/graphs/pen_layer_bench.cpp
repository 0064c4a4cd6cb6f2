// Cost of the pen layer for one graph: a log-log frame with its axes and labels,
// 100 observed points as a polyline and as symbols, and a 40-layer model
// staircase drawn dashed, onto a 1280 x 900 window image. And the rounded
// linear axis on its own.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphs/axes.h"
#include "graphs/axis_range.h"
#include "graphs/clipped_curve.h"
#include "graphs/data_polyline.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "kit/kit_app.h"
#include "kit/kit_draw.h"
#include "kit/qt/surface.h"

namespace {

// The same window number goes to both KitSurfaceResize and KitWindowSelect.
constexpr int kWindow = 91;

// All the frame's fields are set before SetupFrameScales, which is called last. The x data below
// run from 1 to 10^3.96, and the y data from 10 to 100.
GraphFrame LogLogFrame() {
  GraphFrame f;
  f.OriginX = 1.5f;
  f.OriginY = 1.0f;
  f.LogX = true;
  f.FirstDecadeX = 0;
  f.IntervalsX = 4;
  f.LengthX = 1.5f;
  f.LogY = true;
  f.FirstDecadeY = -1;
  f.IntervalsY = 5;
  f.LengthY = 1.2f;
  f.TickLimit = 0.16f;
  f.TickLimitOn = true;
  f.ShowTitleX = true;
  f.ShowTitleY = true;
  SetupFrameScales(f);
  return f;
}

void BM_GraphFrameWithCurves(benchmark::State& state) {
  // The surface is sized and selected once, outside the timed loop.
  KitSurfaceResize(kWindow, 1280, 900);
  KitWindowSelect(kWindow);
  KitDrawRecordEnable(false);
  std::vector<float> x(100), y(100);
  for (int i = 0; i < 100; ++i) {
    // Because sin^2 lies between 0 and 1, y stays between 10 and 100.
    x[i] = std::pow(10.0f, 0.04f * static_cast<float>(i));
    y[i] = 10.0f + 90.0f * std::sin(0.1f * static_cast<float>(i)) * std::sin(0.1f * static_cast<float>(i));
  }
  std::vector<float> sx, sy;  // staircase: resistivity against depth
  // Each layer adds two points at the same resistivity, at depths d and d + 20. For example, k = 1
  // gives 15 ohm-m from depth 21 to 41. The resistivities repeat every 7 layers, from 5 to 65.
  for (int k = 0; k < 40; ++k) {
    const float r = 5.0f + 10.0f * static_cast<float>(k % 7);
    const float d = 1.0f + 20.0f * static_cast<float>(k);
    sx.insert(sx.end(), {r, r});
    sy.insert(sy.end(), {d, d + 20.0f});
  }
  for (auto _ : state) {
    PenPlot(1.0f, 0.0f, 1);
    // The frame is rebuilt on each iteration and its label extent cleared, so the frame setup is
    // timed along with the drawing.
    GraphFrame f = LogLogFrame();
    f.LabelExtent = {0.0f, 0.0f, 0.0f};
    PenPlot(f.OriginX, f.OriginY, -3, f);
    SetPenColour(4);
    DrawAxes(f);
    SetPenColour(11);
    f.MarkerKind = 1;
    PlotDataPolyline(x.data(), y.data(), 100, false, f);
    // The same 100 points are drawn a second time with the flag set to true.
    PlotDataPolyline(x.data(), y.data(), 100, true, f);
    PlotClippedCurve(sx.data(), sy.data(), static_cast<int>(sx.size()), 0.03f, 0.07f, f);
    benchmark::DoNotOptimize(f.LabelExtent);
  }
}
BENCHMARK(BM_GraphFrameWithCurves)->Unit(benchmark::kMillisecond);

// The axis start steps from 13 to 50 by 0.5 and then wraps back, so 75 different ranges ending at
// 87 are cycled through.
void BM_NiceLinearAxis(benchmark::State& state) {
  float a = 13.0f;
  for (auto _ : state) {
    float start, step;
    int n, sub;
    NiceLinearAxis(a, 87.0f, start, step, n, sub);
    benchmark::DoNotOptimize(start);
    a = a < 50.0f ? a + 0.5f : 13.0f;
  }
}
BENCHMARK(BM_NiceLinearAxis);

}  // namespace

int main(int argc, char** argv) {
  // Selects the offscreen platform only when the variable is not already set (overwrite is 0), so
  // drawing needs no display. It is set before the application object is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  KitApplicationScope app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Any argument the benchmark library does not recognize ends the program with exit code 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
