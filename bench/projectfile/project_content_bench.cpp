// Whether the document still matches its file: the comparison the main loop
// makes after every command, of what the project file would hold now with what
// it held when last saved or opened (SameProjectContent), and the taking of
// that image at a save or an open (ProjectContentImage). Goals: under 1 ms for
// the start-up document, under 20 ms for a sounding of 1000 points with a
// 30-layer model (with its inversion and equivalence results) and its smooth
// model of one layer per point (with its resolution matrix).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/project_documents.h"
#include "projectfile/project_file_writer.h"

namespace {

using benchdocs::Document;
using benchdocs::LargeDocument;
using benchdocs::StartUpDocument;

void Compare(benchmark::State& state, bool (*build)(Document&)) {
  Document d;
  if (!build(d)) return state.SkipWithError("no document");
  std::vector<std::uint8_t> image;
  ProjectContentImage(d.S, d.SM, d.control, image);
  for (auto _ : state) {
    if (!SameProjectContent(image, d.S, d.SM, d.control)) return state.SkipWithError("not the same");
  }
  state.counters["bytes"] = static_cast<double>(image.size());
}

void Take(benchmark::State& state, bool (*build)(Document&)) {
  Document d;
  if (!build(d)) return state.SkipWithError("no document");
  std::vector<std::uint8_t> image;
  for (auto _ : state) {
    ProjectContentImage(d.S, d.SM, d.control, image);
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["bytes"] = static_cast<double>(image.size());
}

void BM_CompareStartUpDocument(benchmark::State& state) { Compare(state, StartUpDocument); }
BENCHMARK(BM_CompareStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_Compare1000Points30LayersAndSmoothModel(benchmark::State& state) { Compare(state, LargeDocument); }
BENCHMARK(BM_Compare1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

void BM_TakeStartUpDocument(benchmark::State& state) { Take(state, StartUpDocument); }
BENCHMARK(BM_TakeStartUpDocument)->Unit(benchmark::kMicrosecond);

void BM_Take1000Points30LayersAndSmoothModel(benchmark::State& state) { Take(state, LargeDocument); }
BENCHMARK(BM_Take1000Points30LayersAndSmoothModel)->Unit(benchmark::kMicrosecond);

}  // namespace
