// Redraw of the main window (goal: under 16 ms): the default sounding with a
// fitted seven-layer model, its synthetic curve and its equivalent models, on
// a 1280 x 900 window image; and the same with grid lines and the model on
// the data graph.

#include <benchmark/benchmark.h>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "forward/select_forward.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/inversion_iteration.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/qt/surface.h"

namespace {

struct Scene {
  SoundingRecord s, sm;
  DataGraphFrames data{};
  ModelGraphFrames model{};
  bool equivalents = false;
};

// The default sounding, inverted a few times, with its equivalence analysis
// (or, should that not run, equivalent models made by hand).
Scene& FittedDefaultSounding() {
  static Scene scene = [] {
    Scene sc;
    BuildDefaultSounding(sc.s, sc.sm);
    SHIFTP(sc.s);
    CopyDataPartToSmooth(sc.s, sc.sm);
    const ForwardModel forward = SelectForwardModel(sc.s);
    forward(sc.s);
    int status = 0;
    for (int i = 0; i < 6; ++i) InversionIteration(sc.s, forward, 0, status);
    if (AnalyzeEquivalence(sc.s, forward) != 0 || !static_cast<bool>(sc.s.EquivalenceValid)) {
      const int n = sc.s.M.ParameterCount;
      sc.s.EQUIVA.allocate(2 * n, n);
      for (int k = 1; k <= 2 * n; ++k) {
        for (int i = 1; i <= n; ++i) sc.s.EQUIVA(k, i) = sc.s.M.PAR(i);
        sc.s.EQUIVA(k, (k + 1) / 2) *= (k % 2 == 1) ? 1.3f : 0.77f;
      }
      sc.s.EquivalenceMaxDepth = 200.0f;
      sc.s.EquivalenceValid = true;
    }
    sc.equivalents = static_cast<bool>(sc.s.EquivalenceValid);
    return sc;
  }();
  return scene;
}

void Setup() {
  KitSurfaceResize(kKitMainWindow, 1280, 900);
  KitWindowSelect(kKitMainWindow);
  KitDrawRecordEnable(false);
  ViewFlags = ViewFlagsRecord{};
}

void BM_RedrawDefaultSoundingWithEquivalents(benchmark::State& state) {
  Setup();
  Scene& sc = FittedDefaultSounding();
  ViewFlags.LGRIDJD = state.range(0) != 0;
  ViewFlags.LGRIDND = state.range(0) != 0;
  ViewFlags.LGRIDJM = state.range(0) != 0;
  ViewFlags.LGRIDNM = state.range(0) != 0;
  ViewFlags.LMODONDAT = state.range(1) != 0;
  SCALE_Y(sc.s, sc.sm, sc.data, sc.model);
  LayoutGraphFrames(sc.s, sc.sm, sc.data, sc.model);
  int status = 0;
  for (auto _ : state) {
    RedrawGraphs(sc.s, sc.sm, sc.data, sc.model, status);
    benchmark::DoNotOptimize(KitImagePixel(kKitMainWindow, 0, 0));  // the drawing is done
  }
  state.counters["equivalents"] = sc.equivalents ? 1 : 0;
}
BENCHMARK(BM_RedrawDefaultSoundingWithEquivalents)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The program's main (with the application object) is pen_layer_bench.cpp's.
