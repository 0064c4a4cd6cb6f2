// The document check the main loop makes after every command
// (DocumentSaveRefusal: the invariants of the counts and arrays, and every real
// a Save would write being finite). Goals: under 0.1 ms for the start-up
// document and under 1 ms for a sounding of 1000 points with a 30-layer model
// (with its inversion and equivalence results) and its smooth model of one
// layer per point (with its resolution matrix): nothing beside the comparison
// with the saved file the loop makes after the same commands.

#include <benchmark/benchmark.h>

#include "bench/support/project_documents.h"
#include "projectfile/project_file_command.h"

namespace {

using benchdocs::Document;

void Check(benchmark::State& state, bool (*build)(Document&)) {
  Document d;
  if (!build(d)) return state.SkipWithError("no document");
  for (auto _ : state) {
    if (!DocumentSaveRefusal(d.S, d.SM, d.control).empty()) return state.SkipWithError("a broken document");
  }
}

void BM_DocumentCheckStartUpDocument(benchmark::State& state) { Check(state, benchdocs::StartUpDocument); }
BENCHMARK(BM_DocumentCheckStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_DocumentCheck1000Points30LayersAndSmoothModel(benchmark::State& state) {
  Check(state, benchdocs::LargeDocument);
}
BENCHMARK(BM_DocumentCheck1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

}  // namespace
