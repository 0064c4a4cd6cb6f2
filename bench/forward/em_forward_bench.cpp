// Cost of the EM and MT forward models on soundings of typical size.

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/sounding_record.h"
#include "forward/em_conductivity_forward.h"
#include "forward/maxmin_forward.h"
#include "forward/mt_forward.h"
#include "tests/forward/em_test_records.h"

namespace {

using emtest::MakeRecord;

// 40 frequencies from 1e-3 to 1e4 Hz, 5 layers.
void BM_CalcMT(benchmark::State& state) {
  SoundingRecord r = MakeRecord("Magnetotelluric Data", 40, 1, {100, 10, 100, 10, 100}, {10, 20, 30, 40});
  for (int i = 1; i <= 40; ++i)
    r.D.TIME(i, 1) = std::pow(10.0f, -3.0f + 7.0f * static_cast<float>(i - 1) / 39.0f);
  for (auto _ : state) {
    CalcMT(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_CalcMT);

// 20 spacings from 10 to 200 m at 1760 Hz, 3 layers; coils by argument.
void BM_CalcMaxMin(benchmark::State& state) {
  const char* types[] = {"Horizontal Coplanar", "Vertical Coplanar", "Vertical Coaxial"};
  SoundingRecord r = MakeRecord(types[state.range(0)], 20, 3, {100, 10, 100}, {10, 20});
  for (int i = 1; i <= 20; ++i) {
    r.D.TIME(i, 1) = 1760.0f;
    r.D.TIME(i, 2) = 10.0f * static_cast<float>(i);
    r.D.TIME(i, 3) = 0.0f;
  }
  for (auto _ : state) {
    CalcMaxMin(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
  state.SetLabel(types[state.range(0)]);
}
BENCHMARK(BM_CalcMaxMin)->DenseRange(0, 2);

// 20 points, both dipoles, 3 layers; height 0 or 1 m by argument.
void BM_CalcEmConductivity(benchmark::State& state) {
  SoundingRecord r = MakeRecord("EM Conductivity Data", 20, 3, {100, 10, 100}, {10, 20});
  for (int i = 1; i <= 20; ++i) {
    r.D.TIME(i, 1) = 6400.0f;
    r.D.TIME(i, 2) = 10.0f;
    r.D.TIME(i, 3) = static_cast<float>(state.range(0)) + 0.1f * static_cast<float>(i - 1);
  }
  r.M.PAR(1) = 10.0f;
  r.M.PAR(2) = 100.0f;
  r.M.PAR(3) = 20.0f;
  for (auto _ : state) {
    CalcEmConductivity(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_CalcEmConductivity)->Arg(0)->Arg(1);

}  // namespace
