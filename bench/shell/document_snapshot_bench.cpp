// The document snapshot every whole-or-nothing command takes before it begins,
// on a sounding of 1000 points with a 30-layer model (its synthetics, inversion
// and equivalence results) and a smooth model of one layer per point (its
// synthetics and resolution matrix), saved, so that the image of its file is
// held beside it. The counter BytesCopied is what one snapshot allocates (the
// heap in use before and after it): the parts a command can change, not the
// image of the file, which the snapshot shares. Goal: under 1 ms in a release
// build, and no more bytes than S and SM hold (about 8 MB here, most of it
// the smooth model's resolution matrix).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>

#include "bench/support/project_documents.h"
#include "shell/document_changes.h"
#include "shell/document_snapshot.h"
#include "shell/shell_state.h"

namespace {

// Bytes of the heap in use (glibc's count, mapped blocks among them).
std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_DocumentSnapshot1000Points30LayersAndSmoothModel(benchmark::State& state) {
  ShellStateRecord& sh = Shell();
  {
    benchdocs::Document d;
    if (!benchdocs::LargeDocument(d)) return state.SkipWithError("no document");
    sh.S = std::move(d.S);
    sh.SM = std::move(d.SM);
    sh.Control = d.control;
  }
  CopyDataPartToSmooth(sh.S, sh.SM);
  sh.S.Saved = true;
  sh.Files.DocumentPath.clear();
  TakeSavedDocument();

  // The bytes of one snapshot, counted outside the timed runs.
  std::size_t copied = 0;
  {
    DocumentSnapshotRecord snapshot;
    const std::size_t before = HeapInUse();
    if (TakeDocumentSnapshot(snapshot) != 0) return state.SkipWithError("no memory for the snapshot");
    copied = HeapInUse() - before;
  }
  for (auto _ : state) {
    DocumentSnapshotRecord snapshot;
    if (TakeDocumentSnapshot(snapshot) != 0) return state.SkipWithError("no memory for the snapshot");
    state.PauseTiming();
    snapshot = DocumentSnapshotRecord{};
    state.ResumeTiming();
  }
  state.counters["BytesCopied"] = static_cast<double>(copied);
  sh.S = SoundingRecord{};
  sh.SM = SoundingRecord{};
}
BENCHMARK(BM_DocumentSnapshot1000Points30LayersAndSmoothModel)->Unit(benchmark::kMillisecond);

}  // namespace
