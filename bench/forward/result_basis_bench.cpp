// The rule that keeps a result exactly as long as what it was computed from:
// the comparison the main loop makes after every message, of S and SM as they
// stand with what their last forward runs read (DropResultsOfChangedBasis on
// both, nothing changed), and the taking of that image at the end of a forward
// run (TakeResultBasis). Goals for the comparison: under 1 ms for the start-up
// document, under 20 ms for a sounding of 1000 points with a 30-layer model and
// a smooth model of 1000 layers.

#include <benchmark/benchmark.h>

#include "core/result_basis.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"

namespace {

struct Document {
  SoundingRecord S, SM;
};

void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.001f * static_cast<float>(k);
}

// r's results valid and taken as computed from r as it stands.
void Computed(SoundingRecord& r) {
  r.SyntheticsValid = true;
  r.InversionValid = true;
  TakeResultBasis(r);
}

bool StartUpDocument(Document& d) {
  if (BuildDefaultSounding(d.S, d.SM) != 0) return false;
  SHIFTP(d.S);
  CopyDataPartToSmooth(d.S, d.SM);
  if (AllocateSynthetics(d.S, d.S.D.H) != 0) return false;
  Computed(d.S);
  return true;
}

bool Model(SoundingRecord& r, int layers) {
  r.M.LayerCount = layers;
  r.M.ValuesPerLayer = 1;
  if (AllocateModelArrays(r.M) != 0) return false;
  Fill(r.M.PAR, 15.0f);
  Fill(r.M.PARU, 1000.0f);
  Fill(r.M.PARD, 0.1f);
  return true;
}

bool LargeDocument(Document& d) {
  constexpr int kPoints = 1000;
  if (BuildDefaultSounding(d.S, d.SM) != 0) return false;
  SoundingDataHeader& h = d.S.D.H;
  h.PointCount = kPoints;  // Schlumberger, voltage and current: VOLTS has 3 columns
  if (AllocateDataArrays(d.S.D) != 0) return false;
  Fill(d.S.D.TIME, 1.0f);
  Fill(d.S.D.VOLTS, 10.0f);
  Fill(d.S.D.UVOLTS, 2.0f);
  d.S.D.NSET(1) = kPoints;
  SHIFTP(d.S);
  CopyDataPartToSmooth(d.S, d.SM);
  if (!Model(d.S, 30) || !Model(d.SM, kPoints)) return false;
  Computed(d.S);
  Computed(d.SM);
  return true;
}

void Check(benchmark::State& state, bool (*build)(Document&)) {
  Document d;
  if (!build(d)) return state.SkipWithError("no document");
  for (auto _ : state) {
    if (DropResultsOfChangedBasis(d.S) || DropResultsOfChangedBasis(d.SM))
      return state.SkipWithError("results dropped");
  }
  state.counters["bytes"] = static_cast<double>(d.S.Basis.response.size() + d.S.Basis.fitting.size() +
                                                d.SM.Basis.response.size() + d.SM.Basis.fitting.size());
}

void Take(benchmark::State& state, bool (*build)(Document&)) {
  Document d;
  if (!build(d)) return state.SkipWithError("no document");
  for (auto _ : state) {
    TakeResultBasis(d.S);
    TakeResultBasis(d.SM);
    benchmark::DoNotOptimize(d.SM.Basis.response.data());
  }
}

void BM_CheckStartUpDocument(benchmark::State& state) { Check(state, StartUpDocument); }
BENCHMARK(BM_CheckStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_Check1000Points30LayersAndSmoothModel(benchmark::State& state) { Check(state, LargeDocument); }
BENCHMARK(BM_Check1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

void BM_TakeStartUpDocument(benchmark::State& state) { Take(state, StartUpDocument); }
BENCHMARK(BM_TakeStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_Take1000Points30LayersAndSmoothModel(benchmark::State& state) { Take(state, LargeDocument); }
BENCHMARK(BM_Take1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

}  // namespace
