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

#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "inversion/inversion_control.h"
#include "projectfile/project_file_writer.h"

namespace {

struct Document {
  SoundingRecord S, SM;
  InversionControl control;
};

void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.001f * static_cast<float>(k);
}

bool StartUpDocument(Document& d) {
  if (BuildDefaultSounding(d.S, d.SM) != 0) return false;
  SHIFTP(d.S);
  CopyDataPartToSmooth(d.S, d.SM);
  return true;
}

bool Model(SoundingRecord& r, const SoundingDataHeader& h, int layers, bool equivalence) {
  r.M.LayerCount = layers;
  r.M.ValuesPerLayer = 1;
  if (AllocateModelArrays(r.M) != 0 || AllocateSynthetics(r, h) != 0) return false;
  Fill(r.M.PAR, 15.0f);
  Fill(r.M.PARU, 1000.0f);
  Fill(r.M.PARD, 0.1f);
  Fill(r.SVOLT, 12.0f);
  r.SyntheticsValid = true;
  const int n = r.M.ParameterCount;
  r.RESOLV.allocate(n * (n + 1) / 2);
  Fill(r.RESOLV, 0.5f);
  r.InversionValid = true;
  if (equivalence) {
    r.EQUIVA.allocate(2 * n, n);
    r.PARMIN.allocate(n);
    r.PARMAX.allocate(n);
    r.ERER.allocate(2 * n);
    r.ZNMIN.allocate(layers);
    r.ZNMAX.allocate(layers);
    for (auto* a : {&r.EQUIVA, &r.PARMIN, &r.PARMAX, &r.ERER, &r.ZNMIN, &r.ZNMAX}) Fill(*a, 1.0f);
    r.EquivalenceValid = true;
  }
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
  if (!Model(d.S, h, 30, true) || !Model(d.SM, h, kPoints, false)) return false;
  CopyDataPartToSmooth(d.S, d.SM);
  return true;
}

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
