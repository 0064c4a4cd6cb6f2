// The well-log window on a 1280 x 900 image: one whole drawing of a
// 10,000-sample log cut into 99 segments (log, staircase, conductance and
// 99 fitted lines), and one left click (the nearest of 10,000 samples,
// the insert and the redraw). Goal: under 16 ms each.

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/settings_records.h"
#include "core/well_log_record.h"
#include "graphs/graph_frame.h"
#include "interaction/well_log_plot.h"
#include "interaction/well_log_window.h"
#include "kit/kit.h"
#include "kit/kit_app.h"
#include "kit/kit_draw.h"
#include "kit/qt/surface.h"

namespace {

constexpr int kSamples = 10000;

struct WellScene {
  WellLogRecord log;
  WellLogGraphFrames frames{};
};

// Depths 0.1 m apart, resistivities between 5 and 500 ohm-m; segmentCount
// boundaries spread evenly.
WellScene MakeScene(int segmentCount) {
  WellScene sc;
  WellLogRecord& w = sc.log;
  w.WellName = "bench";
  w.SampleCount = kSamples;
  w.SegmentCapacity = kWellLogSegmentCapacity;
  w.WellDepth.allocate(kSamples);
  w.WellResistivity.allocate(kSamples);
  w.CumulativeConductance.allocate(kSamples);
  w.CumulativeResistance.allocate(kSamples);
  w.SegmentBoundaries.allocate(kWellLogSegmentCapacity);
  for (int i = 1; i <= kSamples; ++i) {
    w.WellDepth(i) = 0.1f * static_cast<float>(i);
    w.WellResistivity(i) = 50.0f * std::pow(10.0f, std::sin(0.003f * static_cast<float>(i)));
    if (i > 1) {
      w.CumulativeConductance(i) = w.CumulativeConductance(i - 1) + 0.1f / w.WellResistivity(i);
      w.CumulativeResistance(i) = w.CumulativeResistance(i - 1) + 0.1f * w.WellResistivity(i);
    }
  }
  w.SegmentCount = segmentCount;
  for (int k = 1; k < segmentCount; ++k)
    w.SegmentBoundaries(k) = 1 + (k - 1) * (kSamples / (segmentCount - 1));
  w.SegmentBoundaries(segmentCount) = kSamples;
  ComputeWellLogRanges(sc.frames, w);
  return sc;
}

void Prepare() {
  KitSurfaceResize(kKitMainWindow, 1280, 900);
  KitWindowSelect(kKitMainWindow);
  KitDrawRecordEnable(false);
  ViewFlags = ViewFlagsRecord{};
  ViewFlags.LGRIDJL = true;
  ViewFlags.LGRIDNL = true;
  ViewFlags.LGRIDJC = true;
  ViewFlags.LGRIDNC = true;
}

void BM_DrawWellLogWindow(benchmark::State& state) {
  Prepare();
  WellScene sc = MakeScene(100);  // 99 segments
  for (auto _ : state) {
    WellLogRedraw(kKitMainWindow, sc.log, sc.frames);
    benchmark::DoNotOptimize(KitImagePixel(kKitMainWindow, 640, 450));
  }
}
BENCHMARK(BM_DrawWellLogWindow)->Unit(benchmark::kMillisecond);

// One boundary short of capacity, so that every click inserts; the boundaries
// are put back between clicks (100 integers).
void BM_WellLogClick(benchmark::State& state) {
  Prepare();
  WellScene sc = MakeScene(99);
  WellLogRedraw(kKitMainWindow, sc.log, sc.frames);
  const WellLogRecord start = sc.log;
  const GraphFrame f = WellLogPanelAsDrawn(sc.frames, kLogPanel);
  const float depth = sc.log.WellDepth(kSamples / 2 + 37);
  const int y = static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(depth, f))));
  for (auto _ : state) {
    for (int k = 1; k <= kWellLogSegmentCapacity; ++k)
      sc.log.SegmentBoundaries(k) = start.SegmentBoundaries(k);
    sc.log.SegmentCount = start.SegmentCount;
    const bool inserted = InsertSegmentBoundary(sc.log, sc.frames, 3000, y);
    WellLogRedraw(kKitMainWindow, sc.log, sc.frames);
    benchmark::DoNotOptimize(inserted);
    benchmark::DoNotOptimize(KitImagePixel(kKitMainWindow, 640, 450));
  }
  if (sc.log.SegmentCount != 100) state.SkipWithError("the click inserted nothing");
}
BENCHMARK(BM_WellLogClick)->Unit(benchmark::kMillisecond);

}  // namespace
