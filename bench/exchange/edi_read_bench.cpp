// Reading a 100-frequency EDI file (the nine blocks, six values a line, lines
// of 96 characters) from disk into the MT work record and computing the
// invariant, without dialogs: the part of the EDI import that grows with the
// file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/sounding_record.h"
#include "exchange/edi_import.h"
#include "exchange/mt_file_lines.h"
#include "exchange/mt_mode_choice.h"

namespace {

// The value count of every block, the NFREQ written in the header, and the point count that the
// read must produce.
constexpr int kFrequencies = 100;

// Writes a header line carrying the count after "//", then first + step * i for each i, six values
// to a line. With 100 values that gives 16 full lines and a last line of 4.
std::string Block(const char* header, float first, float step) {
  std::string text = std::string(header) + " ROT=ZROT //" + std::to_string(kFrequencies) + "\n";
  char word[32];
  for (int i = 0; i < kFrequencies; ++i) {
    std::snprintf(word, sizeof word, "  %+.8E", static_cast<double>(first + step * static_cast<float>(i)));
    text += word;
    if (i % 6 == 5 || i == kFrequencies - 1) text += "\n";
  }
  return text;
}

std::filesystem::path WriteFile() {
  std::string text = ">HEAD\n  DATAID=\"BENCH\"\n  EMPTY=1.0E32\n>=MTSECT\n  NFREQ=100\n";
  // Frequencies fall from 1000 by 9.9 per step to 1000 - 9.9 * 99 = 19.9, so every frequency stays
  // positive.
  text += Block(">FREQ", 1000.0f, -9.9f);
  text += Block(">RHOXY", 100.0f, 1.0f);
  text += Block(">RHOXY.ERR", 5.0f, 0.01f);
  text += Block(">PHSXY", 40.0f, 0.1f);
  text += Block(">PHSXY.ERR", 1.0f, 0.01f);
  text += Block(">RHOYX", 80.0f, 0.5f);
  text += Block(">RHOYX.ERR", 4.0f, 0.01f);
  // These phases run from -140 up to -130.1.
  text += Block(">PHSYX", -140.0f, 0.1f);
  text += Block(">PHSYX.ERR", 1.5f, 0.01f);
  text += ">END\n";
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "vostrane-bench-100.EDI";
  // Trunc replaces any file left over from an earlier run.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  return p;
}

void BM_ReadEdiFileAndInvariant(benchmark::State& state) {
  // The file is written once. Each iteration reads its lines again and starts a fresh work record,
  // so the timing covers the whole read.
  const std::filesystem::path path = WriteFile();
  for (auto _ : state) {
    std::vector<std::string> lines;
    ReadMtFileLines(path.string(), lines);
    SoundingRecord work;
    StartMtWorkRecord(work, "BENCH");
    std::vector<std::string> messages;
    // A true result from ReadEdiLines, a point count other than 100, or any message ends the run
    // with an error. The break keeps an unread record from being timed.
    if (ReadEdiLines(lines, 1, work, messages) || work.D.H.PointCount != kFrequencies || !messages.empty()) {
      state.SkipWithError("the file did not read");
      break;
    }
    ComputeWorkInvariant(work);
    // Using an element of the last point keeps the invariant computation from being optimized
    // away.
    benchmark::DoNotOptimize(work.D.VOLTS(kFrequencies, 6));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadEdiFileAndInvariant)->Unit(benchmark::kMicrosecond);

}  // namespace
