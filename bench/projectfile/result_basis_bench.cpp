// Whether the results still belong to the document: the check the main loop
// makes after every message and every save makes before it writes, of S and SM
// as they stand with what their last forward runs read (DropResultsOfChangedBasis
// on both, nothing changed), and the taking of that image at the end of every
// forward run (TakeResultBasis on both). Goals for the check: under 1 ms for the
// start-up document after Forward, under 20 ms for a sounding of 1000 points
// with a 30-layer model and its smooth model of 1000 layers, all with results.

#include <benchmark/benchmark.h>

#include "bench/support/project_documents.h"
#include "core/result_basis.h"

namespace {

using benchdocs::Document;

// The start-up document after Forward: S's results valid.
bool StartUpAfterForward(Document& d) {
  if (!benchdocs::StartUpDocument(d)) return false;
  d.S.SyntheticsValid = true;
  return true;
}

void Check(benchmark::State& state, bool (*build)(Document&)) {
  Document d;
  if (!build(d)) return state.SkipWithError("no document");
  TakeResultBasis(d.S);
  TakeResultBasis(d.SM);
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

void BM_ResultCheckStartUpDocument(benchmark::State& state) { Check(state, StartUpAfterForward); }
BENCHMARK(BM_ResultCheckStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_ResultCheck1000Points30LayersAndSmoothModel(benchmark::State& state) {
  Check(state, benchdocs::LargeDocument);
}
BENCHMARK(BM_ResultCheck1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

void BM_ResultBasisTakeStartUpDocument(benchmark::State& state) { Take(state, StartUpAfterForward); }
BENCHMARK(BM_ResultBasisTakeStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_ResultBasisTake1000Points30LayersAndSmoothModel(benchmark::State& state) {
  Take(state, benchdocs::LargeDocument);
}
BENCHMARK(BM_ResultBasisTake1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

}  // namespace
