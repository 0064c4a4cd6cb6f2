// The data editors' column work and geometry files at the grid's full size:
// 1000 rows shifted, scaled and scanned; 1000 records read and written.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/data_editor_columns.h"
#include "editors/geometry_files.h"

namespace {

// Fills every one of the kEditorGridRows rows with the values 1, 2, 3 and so on, and marks each
// row filled, so the benchmarks below start from a grid with no empty rows.
EditorColumn Full() {
  EditorColumn c(kEditorGridRows);
  for (int i = 0; i < kEditorGridRows; ++i) {
    c.value[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
    c.filled[static_cast<std::size_t>(i)] = 1;
  }
  return c;
}

void BM_InsertAndDeleteRowFullColumn(benchmark::State& state) {
  EditorColumn c = Full();
  for (auto _ : state) {
    // Each iteration times an insertion at row 1 and the deletion of that row as one pair on the
    // same column.
    InsertRowInColumn(c, 1);
    DeleteRowInColumn(c, 1);
    benchmark::DoNotOptimize(c.value.data());
  }
}
BENCHMARK(BM_InsertAndDeleteRowFullColumn);

void BM_MultiplyFullColumn(benchmark::State& state) {
  EditorColumn c = Full();
  for (auto _ : state) {
    // The factor 1.0001 keeps repeated multiplication in range over a long run: ten thousand
    // iterations scale the column by only about e (2.718).
    ColumnMath(c, 1, 1.0001f, true);
    benchmark::DoNotOptimize(c.value.data());
  }
}
BENCHMARK(BM_MultiplyFullColumn);

// The path is rebuilt on every call, so the write benchmark's timing includes building the path.
std::string TempGeo() { return (std::filesystem::temp_directory_path() / "bench_editors.GEO").string(); }

void BM_WriteGeometry1000(benchmark::State& state) {
  const std::vector<std::vector<float>> cols(3, std::vector<float>(1000, 12.5f));
  // Each iteration writes three columns of 1000 values, all 12.5, over the same file.
  for (auto _ : state) benchmark::DoNotOptimize(WriteGeometryFile(TempGeo(), {3, 10, 2, 1000}, cols, 1000));
}
BENCHMARK(BM_WriteGeometry1000);

void BM_ReadGeometry1000(benchmark::State& state) {
  const std::vector<std::vector<float>> cols(3, std::vector<float>(1000, 12.5f));
  // The file is written once before the timed loop, so the loop times only the reads. The same b
  // receives every read, and the file is removed afterwards.
  WriteGeometryFile(TempGeo(), {3, 10, 2, 1000}, cols, 1000);
  std::vector<std::vector<float>> b;
  for (auto _ : state) benchmark::DoNotOptimize(ReadGeometryFile(TempGeo(), {3, 10, 2, 1000}, b));
  std::filesystem::remove(TempGeo());
}
BENCHMARK(BM_ReadGeometry1000);

}  // namespace
