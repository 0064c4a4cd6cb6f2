// Writing and reading USF files of 1000 points: a transient-EM sounding of 10
// sweeps (100 points each) and an EM conductivity sounding of both dipoles.
// - BM_WriteUsf*: the whole file text built in memory (what the export writes).
// - BM_ReadUsf*: the import without its dialogs: the file read from disk,
//   its header, then sounding 1 read into a scratch data part.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/sounding_record.h"
#include "exchange/usf_export.h"
#include "exchange/usf_import.h"
#include "exchange/usf_input.h"
#include "exchange/usf_line_parsers.h"

namespace {

// Both sounding kinds carry 1000 points. In the transient-EM sounding they are split evenly over
// the 10 sweeps.
constexpr int kPoints = 1000;
constexpr int kSweeps = 10;

// Builds a transient-EM sounding, with one value and two abscissa rows a point over 10 sweeps, or
// an EM conductivity sounding, with two values and three rows in a single sweep.
SoundingData Sounding(bool tem) {
  SoundingData d;
  SoundingDataHeader& h = d.H;
  h.DataType = tem ? "Central Loop TEM" : "EM Conductivity Data";
  h.SoundingName = "Bench";
  h.PointCount = kPoints;
  h.ValueCount = tem ? 1 : 2;
  h.AbscissaRows = tem ? 2 : 3;
  h.SweepCount = tem ? kSweeps : 1;
  h.SoundingMode = 1;
  h.VoltageUnits = "(nV/A-m^2)";
  // AllocateDataArrays receives only d, so the counts in H are set before the call.
  AllocateDataArrays(d);
  for (int k = 1; k <= h.SweepCount; ++k) {
    // The running end of each sweep: for transient EM, k = 1 gives 100 and k = 10 gives 1000. The
    // single EM sweep ends at 1000.
    d.NSET(k) = k * kPoints / h.SweepCount;
    d.AMPS(k) = 10.0f;
    d.AREA(k) = 100.0f;
    d.NTURNS(k) = 1;
    d.RAMP(k) = 20.0f;
    d.TSHIFT(k) = 1e-5f;
    d.FREQ(k) = 25.0f;
  }
  for (int i = 1; i <= kPoints; ++i) {
    // For example, i = 1 and r = 2 give 0.03.
    for (int r = 1; r <= h.AbscissaRows; ++r) d.TIME(i, r) = 0.01f * static_cast<float>(i + r);
    for (int c = 1; c <= h.ValueCount; ++c) {
      // For example, i = 1 and c = 1 give 500, and i = 1000 and c = 2 give about 0.998.
      d.VOLTS(i, c) = 1000.0f / static_cast<float>(i + c);
      d.UVOLTS(i, c) = 5.0f;
      // Masks every seventh point in each value column.
      d.LMASK(i, c) = i % 7 == 0;
    }
  }
  return d;
}

void Write(benchmark::State& state, bool tem) {
  const SoundingData d = Sounding(tem);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The text is rebuilt on each iteration. The "bytes" counter reports the size from the last
    // iteration.
    std::string text = UsfFileText(d);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void Read(benchmark::State& state, bool tem) {
  // The two kinds use separate file names, so the TEM and EM runs never overwrite each other's
  // file.
  const std::string path =
      (std::filesystem::temp_directory_path() / (tem ? "vostrane-bench-tem.usf" : "vostrane-bench-em.usf"))
          .string();
  {
    // The inner scope closes the stream, which writes the whole text to disk before it is read.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << UsfFileText(Sounding(tem));
  }
  for (auto _ : state) {
    // A fresh UsfInput on each iteration. A nonzero result from OpenUsfInput stops the run.
    UsfInput in;
    if (OpenUsfInput(path, in) != 0) state.SkipWithError("cannot read the file");
    std::int32_t count = 0, number = 0;
    // Status starts as failed, so a status that the header read leaves unchanged counts as a
    // failure.
    int status = kUsfFailed;
    ReadUsfFileHeader(count, in, status);
    SoundingData scratch;
    // Only sounding 1 is read back, and it must hold all 1000 points.
    if (status != kUsfOk || ReadUsfSoundings(in, 1, scratch, number) != kUsfOk ||
        scratch.H.PointCount != kPoints)
      state.SkipWithError("the file did not read back");
    benchmark::DoNotOptimize(scratch);
  }
  std::filesystem::remove(path);
}

void BM_WriteUsfTem(benchmark::State& state) { Write(state, true); }
void BM_WriteUsfEm(benchmark::State& state) { Write(state, false); }
void BM_ReadUsfTem(benchmark::State& state) { Read(state, true); }
void BM_ReadUsfEm(benchmark::State& state) { Read(state, false); }

BENCHMARK(BM_WriteUsfTem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteUsfEm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadUsfTem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadUsfEm)->Unit(benchmark::kMicrosecond);

}  // namespace
