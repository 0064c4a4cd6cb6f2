// Estimate Smooth Model and Estimate Layered Model on the default sounding
// (22 Schlumberger points in overlapping segments), as the commands run them
// with no graph hooks set: no redraws.

#include <benchmark/benchmark.h>

#include "core/cancel_flag.h"
#include "core/logical.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "inversion/estimate_model.h"
#include "inversion/inversion_control.h"
#include "inversion/smooth_commands.h"

namespace {

// Holds the sounding and its smooth copy. DefaultDocument builds both, runs SHIFTP on s and only
// then copies the data part into sm, so sm gets s's shifted data.
struct Document {
  SoundingRecord s;
  SoundingRecord sm;
};

Document DefaultDocument() {
  Document doc;
  BuildDefaultSounding(doc.s, doc.sm);
  SHIFTP(doc.s);
  CopyDataPartToSmooth(doc.s, doc.sm);
  return doc;
}

// Copying the start document, setting OccamFlag and resetting the cancel request all happen with
// the timer paused, so only the command itself is timed. The argument 1 runs with OccamFlag on and
// 0 with it off.
void BM_EstimateSmoothModel(benchmark::State& state) {
  const Document start = DefaultDocument();
  const InversionControl control;
  for (auto _ : state) {
    state.PauseTiming();
    Document doc = start;
    CopyDataPartToSmooth(doc.s, doc.sm);
    doc.sm.M.OccamFlag = state.range(0) != 0;
    ResetCancelRequest();
    state.ResumeTiming();
    int status = 0;
    Logical cancelled;
    EstimateSmoothModelCommand(doc.s, doc.sm, control, status, cancelled);
    benchmark::DoNotOptimize(doc.sm.PercentMisfit);
  }
}
BENCHMARK(BM_EstimateSmoothModel)->ArgName("occam")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Each timed run starts from a fresh copy of the same start document, so no run begins from an
// earlier run's fitted model. DoNotOptimize on PercentMisfit keeps the command's result in use.
void BM_EstimateLayeredModel(benchmark::State& state) {
  const Document start = DefaultDocument();
  for (auto _ : state) {
    state.PauseTiming();
    Document doc = start;
    state.ResumeTiming();
    int status = 0;
    Logical cancelled;
    EstimateLayeredModelCommand(doc.s, doc.sm, status, cancelled);
    benchmark::DoNotOptimize(doc.s.PercentMisfit);
  }
}
BENCHMARK(BM_EstimateLayeredModel)->Unit(benchmark::kMicrosecond);

}  // namespace
