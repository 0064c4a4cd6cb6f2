// The flat ASCII exchange at survey size:
// - BM_ImportFlatData: a 1000-row DC/IP voltage-and-current file read by
//   column, both passes and the apparent resistivities, without the dialog.
// - BM_ExportFlatData: the 1000-point data export, text and the safe file
//   replacement in a folder under the system's temporary folder.
// - BM_ImportWellLog / BM_ExportWellLogModel: a 1000-sample well log read by
//   column, and its model (99 segments) written.
// - BM_ImportFlatFile/1000 and /100000: the same import from a file of that
//   many rows, read row by row as the program reads it.
// - BM_ImportRowsOfBigFile: rows 1 to 1000 of a 318 MB file (made once in a
//   folder under the system's temporary folder, removed at exit); the reader
//   stops at row 1000. maxrss_MB: the process's peak resident memory so far.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/sounding_record.h"
#include "core/well_log_record.h"
#include "exchange/flat_data_export.h"
#include "exchange/flat_file_choice.h"
#include "exchange/flat_model_exports.h"
#include "exchange/flat_resistivity_import.h"
#include "exchange/flat_row_source.h"
#include "exchange/well_log_import.h"

namespace {

constexpr int kRows = 1000;

FlatColumnChoice Choice(std::initializer_list<int> cols) {
  FlatColumnChoice c;
  int j = 0;
  for (int col : cols) c.column[j++] = col;
  c.count = j;
  return c;
}

SoundingRecord Base() {
  SoundingRecord s, sm;
  BuildDefaultSounding(s, sm);
  s.M.ValuesPerLayer = 2;
  return s;
}

std::string DataFile() {
  std::string text = "        NUMBER         AB/2           MN      VOLTAGE      CURRENT     IP VALUE\n";
  for (int j = 1; j <= kRows; ++j) {
    const float ab2 = 1.0f + 0.5f * static_cast<float>(j);
    text += std::to_string(j) + " " + std::to_string(ab2) + " 0.5 " + std::to_string(100.0f / ab2) + " 1.5 " +
            std::to_string(3.0f + 0.001f * static_cast<float>(j)) + "\n";
  }
  return text;
}

void BM_ImportFlatData(benchmark::State& state) {
  const std::string text = DataFile();
  const SoundingRecord base = Base();
  for (auto _ : state) {
    SoundingRecord s = base;
    const Logical st = FlatResistivityFromText(text, Choice({2, 4, 3, 5, 6}), "bench", 0.0f, s);
    if (static_cast<bool>(st) || s.D.H.PointCount != kRows) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(s.D.VOLTS.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ImportFlatData)->Unit(benchmark::kMicrosecond);

void BM_ExportFlatData(benchmark::State& state) {
  SoundingRecord s = Base();
  FlatResistivityFromText(DataFile(), Choice({2, 4, 3, 5, 6}), "bench", 0.0f, s);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vostrane-flat-bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "bench.dat").string();
  std::int16_t seed = 0;
  for (auto _ : state) {
    if (!WriteFlatExportFile(path, FlatDataFileText(s, 0.0f, false, seed)))
      state.SkipWithError("write failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportFlatData)->Unit(benchmark::kMicrosecond);

std::string LogFile() {
  std::string text = "DEPTH GAMMA RES\n";
  for (int k = 1; k <= kRows; ++k) {
    text += std::to_string(0.5f * static_cast<float>(k)) + " 60 " +
            std::to_string(10.0f + static_cast<float>(k % 37)) + "\n";
  }
  return text;
}

void BM_ImportWellLog(benchmark::State& state) {
  const std::string text = LogFile();
  for (auto _ : state) {
    WellLogRecord w;
    if (static_cast<bool>(FlatWellLogFromText(text, Choice({1, 3}), false, "bench", w)) ||
        w.SampleCount != kRows)
      state.SkipWithError("import failed");
    benchmark::DoNotOptimize(w.CumulativeConductance.data());
  }
}
BENCHMARK(BM_ImportWellLog)->Unit(benchmark::kMicrosecond);

void BM_ExportWellLogModel(benchmark::State& state) {
  WellLogRecord w;
  FlatWellLogFromText(LogFile(), Choice({1, 3}), false, "bench", w);
  w.SegmentCount = kWellLogSegmentCapacity;
  for (int k = 1; k <= w.SegmentCount; ++k)
    w.SegmentBoundaries(k) = 1 + (k - 1) * (kRows - 1) / (w.SegmentCount - 1);
  for (auto _ : state) {
    std::string text = WellLogModelFileText(w);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ExportWellLogModel)->Unit(benchmark::kMicrosecond);

// A folder of the benchmark files, removed when the program ends.
struct BenchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "vostrane-flat-file-bench";
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
const std::filesystem::path& Folder() {
  static const BenchFolder folder;
  return folder.path;
}

// A file of `rows` rows like DataFile's, made once.
std::string RowsFile(long rows) {
  const std::filesystem::path p = Folder() / ("rows" + std::to_string(rows) + ".dat");
  if (!std::filesystem::exists(p)) {
    std::ofstream out(p, std::ios::binary);
    std::string chunk;
    for (long j = 1; j <= rows; ++j) {
      chunk += std::to_string(j) + " 12.5 0.5 3.333333 1.5 4.125\n";
      if (chunk.size() > (1u << 20)) {
        out << chunk;
        chunk.clear();
      }
    }
    out << chunk;
  }
  return p.string();
}

double PeakResidentMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Reads the rows of the file at path (last row: 0 for all) into a fresh copy of base.
void ImportFile(benchmark::State& state, const std::string& path, int lastRow, int expected) {
  const SoundingRecord base = Base();
  FlatColumnChoice ch = Choice({2, 4, 3, 5, 6});
  ch.lastRow = lastRow;
  for (auto _ : state) {
    SoundingRecord s = base;
    FlatRowSource src;
    if (OpenTextLineReader(path, src.reader) != 0) state.SkipWithError("cannot open");
    const Logical st = FlatResistivityFromSource(src, ch, "bench", 0.0f, s);
    if (static_cast<bool>(st) || s.D.H.PointCount != expected) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(s.D.VOLTS.data());
  }
  state.counters["maxrss_MB"] = PeakResidentMegabytes();
}

void BM_ImportFlatFile(benchmark::State& state) {
  const long rows = state.range(0);
  ImportFile(state, RowsFile(rows), 0, static_cast<int>(rows));
}
BENCHMARK(BM_ImportFlatFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportRowsOfBigFile(benchmark::State& state) {
  const std::string path = RowsFile(9300000);  // about 318 MB
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
  ImportFile(state, path, 1000, 1000);
}
BENCHMARK(BM_ImportRowsOfBigFile)->Unit(benchmark::kMillisecond);

}  // namespace
