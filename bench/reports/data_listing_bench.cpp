// A long printed report: the data and synthetics listing of a 1000-point
// Schlumberger sounding with layered and smooth synthetics (about 13 text
// pages). Goal: under 0.5 s into a PDF file. Also into the kit's record
// alone (the printer cannot be opened), which is the layout's own cost.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/kit_bench_main.h"
#include "core/sounding_record.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "reports/data_listing_page.h"
#include "reports/print_page.h"

namespace {

SoundingRecord LongSounding() {
  SoundingRecord s;
  s.D.H.SoundingName = "Long Line 1000";
  s.D.H.DataType = "Schlumberger Array";
  s.D.H.LengthUnits = "(meters)";
  s.D.H.ValueUnits = "(ohm-m)";
  s.D.H.PointCount = 1000;
  s.D.H.ValueCount = 1;
  s.D.H.AbscissaRows = 2;
  s.D.H.SweepCount = 1;
  AllocateDataArrays(s.D);
  AllocateSynthetics(s, s.D.H);
  for (int i = 1; i <= 1000; ++i) {
    const float ab2 = std::pow(10.0f, 0.003f * static_cast<float>(i));
    s.D.TIME(i, 1) = ab2;
    s.D.TIME(i, 2) = 0.1f * ab2;
    s.D.VOLTS(i, 1) = 100.0f + 50.0f * std::sin(0.01f * static_cast<float>(i));
    s.SVOLT(i, 1) = s.D.VOLTS(i, 1) * 0.97f;
    s.D.LMASK(i, 1) = i % 97 == 0;
  }
  s.SyntheticsValid = true;
  return s;
}

void PrintListing(SoundingRecord& s, SoundingRecord& sm, const std::string& pdf) {
  KitHardcopySelect(1, kKitDevicePrinter);
  KitHardcopySetPdfFile(pdf);
  float y = PrintStartTextDocument();
  int page = 1;
  PrintDataListing(s, sm, page, y);
  PrintEndTextDocument();
  KitGrInit(" ");
}

void BM_DataListingIntoPdf(benchmark::State& state) {
  SoundingRecord s = LongSounding();
  SoundingRecord sm = s;
  const std::string pdf = (std::filesystem::temp_directory_path() / "vostrane-bench-listing.pdf").string();
  KitDrawRecordEnable(false);
  for (auto _ : state) PrintListing(s, sm, pdf);
  std::filesystem::remove(pdf);
}
BENCHMARK(BM_DataListingIntoPdf)->Unit(benchmark::kMillisecond);

void BM_DataListingIntoTheRecord(benchmark::State& state) {
  SoundingRecord s = LongSounding();
  SoundingRecord sm = s;
  // A folder that does not exist: no document opens, the primitives are only recorded.
  const std::string pdf =
      (std::filesystem::temp_directory_path() / "no-such-folder-vostrane" / "x.pdf").string();
  KitDrawRecordEnable(true);
  std::size_t texts = 0;
  for (auto _ : state) {
    KitDrawRecordClear();
    PrintListing(s, sm, pdf);
    texts = KitDrawRecord(kKitHardcopyTarget).size();
  }
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_DataListingIntoTheRecord)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunKitBenchmarks(argc, argv); }
