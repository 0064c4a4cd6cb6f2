// The mouse on the main graphs, default sounding on a 1280 x 900 window image:
// a hover move over the model graph (readout and both picks), one drag move
// (erase, write, draw the staircase), and a whole drag cycle as if live (pick,
// model update, forward run, full redraw; goal under 16 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "forward/select_forward.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "interaction/model_handle_pick.h"
#include "interaction/mouse_controller.h"
#include "kit/kit_app.h"
#include "kit/kit_draw.h"
#include "kit/qt/surface.h"

namespace {

struct Scene {
  SoundingRecord s, sm;
  DataGraphFrames data{};
  ModelGraphFrames model{};
  int status = 0;
  PickStateRecord pick;
};

Scene& DefaultScene() {
  static Scene sc = [] {
    Scene x;
    KitSurfaceResize(kKitMainWindow, 1280, 900);
    KitWindowSelect(kKitMainWindow);
    KitDrawRecordEnable(false);
    ViewFlags = ViewFlagsRecord{};
    BuildDefaultSounding(x.s, x.sm);
    SHIFTP(x.s);
    CopyDataPartToSmooth(x.s, x.sm);
    SelectForwardModel(x.s)(x.s);
    SCALE_Y(x.s, x.sm, x.data, x.model);
    LayoutGraphFrames(x.s, x.sm, x.data, x.model);
    RedrawGraphs(x.s, x.sm, x.data, x.model, x.status);
    return x;
  }();
  return sc;
}

// Window position of layer 4's value at the middle of the layer.
KitMessage Layer4Message(const Scene& sc, float value, int time) {
  const LayerModel& m = sc.s.M;
  float top = 0;
  for (int b = 1; b <= 3; ++b) top += m.PAR(m.LayerCount + b);
  const float mid = std::sqrt(top * (top + m.PAR(m.LayerCount + 4)));
  const GraphFrame& f = sc.model[0];
  KitMessage msg{};
  msg.win = kKitMainWindow;
  msg.x = static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(value, f))));
  msg.y = static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(mid, f))));
  msg.time = time;
  return msg;
}

void BM_HoverMoveOverModelGraph(benchmark::State& state) {
  Scene& sc = DefaultScene();
  MouseDocument doc{sc.s, sc.sm, sc.data, sc.model, sc.status};
  PickStateRecord pick;
  KitMessage m = Layer4Message(sc, sc.s.M.PAR(4), 0);
  for (auto _ : state) {
    MouseMoved(pick, doc, m);
    benchmark::DoNotOptimize(pick.HoverHandle);
  }
  if (pick.HoverHandle != 4) state.SkipWithError("the hover found no layer");
}
BENCHMARK(BM_HoverMoveOverModelGraph)->Unit(benchmark::kMicrosecond);

void BM_DragMove(benchmark::State& state) {
  Scene& sc = DefaultScene();
  MouseDocument doc{sc.s, sc.sm, sc.data, sc.model, sc.status};
  PickStateRecord pick;
  // Grabbed where layer 4 stands now: each run's release leaves it where the drag ended.
  const float start = sc.s.M.PAR(4);
  MouseMoved(pick, doc, Layer4Message(sc, start, 0));
  MousePress(pick, doc, [&] {
    KitMessage p = Layer4Message(sc, start, 0);
    p.value1 = 1;
    return p;
  }());
  KitMessage m = Layer4Message(sc, 30.0f, 1000);
  m.value1 = 1;
  MouseMoved(pick, doc, m);  // the first move redraws; the measured ones only move the staircase
  int k = 0;
  for (auto _ : state) {
    m = Layer4Message(sc, (k++ % 2) != 0 ? 30.0f : 40.0f, 1000);
    m.value1 = 1;
    MouseMoved(pick, doc, m);
  }
  if (!static_cast<bool>(pick.ModelDragActive)) state.SkipWithError("nothing was grabbed");
  m.value1 = 1;
  MouseRelease(pick, doc, m);
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

void BM_LiveDragCycle(benchmark::State& state) {
  Scene& sc = DefaultScene();
  int handle = 0, panel = 0, k = 0;
  for (auto _ : state) {
    const KitMessage m = Layer4Message(sc, 15.0f, 0);
    PickModelHandle(m.x, m.y, sc.data, sc.model, sc.s, handle, panel);
    sc.s.M.PAR(4) = (k++ % 2) != 0 ? 20.0f : 15.0f;
    SelectForwardModel(sc.s)(sc.s);
    RedrawGraphs(sc.s, sc.sm, sc.data, sc.model, sc.status);
    benchmark::DoNotOptimize(KitImagePixel(kKitMainWindow, 0, 0));
  }
  sc.s.M.PAR(4) = 15.0f;
}
BENCHMARK(BM_LiveDragCycle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  KitApplicationScope app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
