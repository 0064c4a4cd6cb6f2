// One inversion iteration and a whole multi-iteration run on the default
// sounding (22 Schlumberger points, seven layers: 13 parameters) with the DC
// forward model.

#include <benchmark/benchmark.h>

#include "core/cancel_flag.h"
#include "core/sounding_record.h"
#include "forward/dc_forward.h"
#include "inversion/inversion_iteration.h"
#include "inversion/invert_iterations.h"

namespace {

// BuildDefaultSounding needs both records, but only s is returned and sm is dropped.
SoundingRecord DefaultSounding() {
  SoundingRecord s;
  SoundingRecord sm;
  BuildDefaultSounding(s, sm);
  return s;
}

// The copy and the cancel reset are done with the timer paused, so the timing covers one
// InversionIteration with the DC forward model.
void BM_InversionIteration(benchmark::State& state) {
  const SoundingRecord start = DefaultSounding();
  for (auto _ : state) {
    state.PauseTiming();
    SoundingRecord r = start;
    ResetCancelRequest();
    state.ResumeTiming();
    int status = 0;
    InversionIteration(r, ForwardDc, 0, status);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_InversionIteration)->Unit(benchmark::kMillisecond);

// Every timed run restarts from the unfitted default sounding, so later runs are not sped up by a
// model that has already converged.
void BM_InvertIterations(benchmark::State& state) {
  const SoundingRecord start = DefaultSounding();
  const InversionControl control;
  for (auto _ : state) {
    state.PauseTiming();
    SoundingRecord r = start;
    ResetCancelRequest();
    state.ResumeTiming();
    int status = 0;
    Logical cancelled;
    InvertIterations(r, ForwardDc, control, 0, status, 3, cancelled);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_InvertIterations)->Unit(benchmark::kMillisecond);

}  // namespace
