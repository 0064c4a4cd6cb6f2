#include "exchange/edi_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/fortran_format.h"
#include "core/numerical_library.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/prompts.h"
#include "exchange/line_words.h"
#include "exchange/mt_file_lines.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/skipped_points.h"
#include "exchange/text_lines.h"
#include "kit/kit_dialog.h"

namespace {

// Kept for the run.
int EdiSequenceNumber = 1;
int EdiModeChoice = 0;
MtPreviewFrames EdiPreviewFrames{};

constexpr float kEdiDefaultEmpty = 1.0e32f;

// The nine block keywords: where the block goes (TIME, or a VOLTS/UVOLTS column).
struct EdiBlock {
  std::string_view keyword;
  bool frequency;
  bool error;
  int column;
};
constexpr std::array<EdiBlock, 9> kBlocks = {{
    {">FREQ", true, false, 1},
    {">RHOXY", false, false, 1},
    {">PHSXY", false, false, 2},
    {">RHOYX", false, false, 3},
    {">PHSYX", false, false, 4},
    {">RHOXY.ERR", false, true, 1},
    {">PHSXY.ERR", false, true, 2},
    {">RHOYX.ERR", false, true, 3},
    {">PHSYX.ERR", false, true, 4},
}};

// The file as a sequence of lines with the program's line counter: the number
// of the line last read (every line counting), one past the last line at the end.
struct EdiCursor {
  const std::vector<std::string>& lines;
  int counter = 0;
  // Reads the next line into `line` (non-printing characters blanked); false at the end.
  bool Next(std::string& line) {
    ++counter;
    if (counter > static_cast<int>(lines.size())) {
      counter = static_cast<int>(lines.size()) + 1;
      return false;
    }
    line = lines[static_cast<std::size_t>(counter - 1)];
    BlankNonPrinting(line);
    return true;
  }
  void Back() { --counter; }
};

// Where a stored value came from: its line and its word, for a message about it later.
struct EdiWord {
  int line = 0;
  std::string word;
};

std::string FirstWord(std::string_view line) {
  const std::vector<std::string> words = SplitWords(line);
  return words.empty() ? std::string() : words.front();
}

// One block's values into column `column` of `values` (rows 1..count). `count`
// comes in as the count of the blocks read before (0: none yet, then it is taken
// from the header line after "//"). A frequency block (frequency) reads its
// words in the wider sense (ReadWideRealWord). A line that ends the block early and starts
// with ">" is handed back to the caller's loop. `origins`, when given, receives
// the line and word of each value stored (row i at index i - 1).
void ReadEdiValueBlock(FArray<float>& values, int column, int& count, EdiCursor& file,
                       const std::string& header, float emptyMarker, bool frequency,
                       std::vector<std::string>& messages, std::vector<EdiWord>* origins = nullptr) {
  if (count <= 0) {
    const int p = FindSubstring(header, "//");
    const std::size_t from = p > 0 ? static_cast<std::size_t>(p + 1) : 1;
    const std::string word = from < header.size() ? FirstWord(std::string_view(header).substr(from)) : "";
    std::int32_t read = 0;
    if (!ReadIntegerWord(word, read)) {
      messages.push_back("READ ERROR AT LINE " + FormatI(file.counter, 5) + ";:" + WordForMessage(word));
      return;
    }
    count = read;
    if (count <= 0) {
      messages.push_back("NUMBER OF DATA POINTS MUST BE POSITIVE:;" + FormatI(file.counter, 5));
      return;
    }
    if (count > kMtWorkRows) {
      messages.push_back("NUMBER OF DATA POINTS ABOVE 1000, BLOCK SKIPPED:;" + FormatI(file.counter, 5));
      count = 0;
      return;
    }
  }
  for (int i = 1; i <= count; ++i) values(i, column) = kEmptyValue;
  int read = 0;
  std::string line;
  while (file.Next(line)) {
    if (TrimmedLength(line) == 0) break;
    if (line[0] == '>') {
      file.Back();
      break;
    }
    for (const std::string& word : SplitWords(line)) {
      float v = 0.0f;
      // Frequencies are read in the wider sense, so that one a sounding
      // cannot hold is skipped under the MT editor's rule, with the others.
      if (!(frequency ? ReadWideRealWord(word, v) : ReadRealWord(word, v))) {
        messages.push_back("READ ERROR AT LINE " + FormatI(file.counter, 5) + ";:" + WordForMessage(word));
        return;
      }
      ++read;
      if (v != emptyMarker) {
        values(read, column) = v;
        if (origins) {
          if (origins->size() < static_cast<std::size_t>(read))
            origins->resize(static_cast<std::size_t>(read));
          (*origins)[static_cast<std::size_t>(read - 1)] = {file.counter, word};
        }
      }
      if (read >= count) return;
    }
  }
  messages.push_back("INSUFFICIENT DATA POINTS TO FILL ARRAY");
}

// +180 degrees to the valid phases of a column whose mean over the valid ones is negative.
void ShiftNegativePhases(FArray<float>& volts, int column, int n) {
  if (n < 1 || MeanOfValid(&volts(1, column), n) >= 0.0f) return;
  for (int i = 1; i <= n; ++i)
    if (volts(i, column) < kMissingValue) volts(i, column) += 180.0f;
}

// Absolute resistivity errors to percent of the resistivity. An error beyond
// single precision in percent is refused like a word that does not read: its
// read-error message, and the point has no error.
void ErrorsToPercent(SoundingData& d, int column, int n, const std::vector<EdiWord>& origins,
                     std::vector<std::string>& messages) {
  for (int i = 1; i <= n; ++i) {
    const float rho = d.VOLTS(i, column);
    float& err = d.UVOLTS(i, column);
    if (err >= kMissingValue) continue;
    const float percent = (rho > 0.0f && rho < kMissingValue) ? 100.0f * err / rho : kEmptyValue;
    if (!std::isfinite(percent)) {
      const EdiWord origin = static_cast<std::size_t>(i) <= origins.size()
                                 ? origins[static_cast<std::size_t>(i - 1)]
                                 : EdiWord{};
      messages.push_back("READ ERROR AT LINE " + FormatI(origin.line, 5) +
                         ";:" + WordForMessage(origin.word));
      err = kEmptyValue;
      continue;
    }
    err = percent;
  }
}

// The impedance blocks of an EDI file (">ZXYR", ">ZYXI", ...), which this import does not read.
bool IsImpedanceBlock(std::string_view word) {
  for (std::string_view z : {">ZXX", ">ZXY", ">ZYX", ">ZYY"})
    if (word.substr(0, z.size()) == z) return true;
  return false;
}

}  // namespace

bool ReadEdiLines(const std::vector<std::string>& lines, int sequenceNumber, SoundingRecord& work,
                  std::vector<std::string>& messages) {
  SoundingData& d = work.D;
  d.H.PointCount = 0;
  int frequencyCount = 0;
  int valueCount = 0;
  bool frequencyBlockRead = false;
  float emptyMarker = kEdiDefaultEmpty;
  std::array<int, kBlocks.size()> occurrences{};
  std::array<std::vector<EdiWord>, 2> errorOrigins;  // of the xy and yx resistivity errors
  bool impedanceSeen = false;
  EdiCursor file{lines};
  std::string line;
  for (;;) {
    if (!file.Next(line)) {
      if (valueCount <= 0) {
        int valueBlocks = 0;
        for (std::size_t k = 1; k < kBlocks.size(); ++k) valueBlocks += occurrences[k];
        if (impedanceSeen && valueBlocks == 0) {
          messages.emplace_back(
              "IMPEDANCE BLOCKS ONLY: NO APPARENT-RESISTIVITY BLOCKS (>RHOXY ...) IN THIS FILE");
        } else {
          messages.push_back("PREMATURE END OF FILE AT LINE " + FormatI(file.counter, 4));
        }
        return true;
      }
      break;
    }
    if (TrimmedLength(line) == 0) continue;
    std::string word = FirstWord(line);
    impedanceSeen = impedanceSeen || IsImpedanceBlock(word);
    if (word.find("EMPTY=") != std::string::npos) {
      ReplaceSubstring(word, "EMPTY=", " ");
      word.resize(static_cast<std::size_t>(TrimmedLength(word)));
      const std::vector<std::string> rest = SplitWords(word);
      float marker = 0.0f;
      if (rest.size() > 1 || !ReadRealWord(rest.empty() ? "" : rest.front(), marker)) {
        messages.push_back("READ ERROR AT LINE " + FormatI(file.counter, 4) + ";" + WordForMessage(word));
        return true;
      }
      emptyMarker = marker;
      continue;
    }
    for (std::size_t k = 0; k < kBlocks.size(); ++k) {
      const EdiBlock& b = kBlocks[k];
      if (word != b.keyword) continue;
      if (++occurrences[k] != sequenceNumber) break;
      if (b.frequency) {
        ReadEdiValueBlock(d.TIME, 1, frequencyCount, file, line, emptyMarker, true, messages);
        frequencyBlockRead = frequencyBlockRead || frequencyCount > 0;
      } else {
        std::vector<EdiWord>* origins = nullptr;
        if (b.error && b.column == 1) origins = &errorOrigins[0];
        if (b.error && b.column == 3) origins = &errorOrigins[1];
        ReadEdiValueBlock(b.error ? d.UVOLTS : d.VOLTS, b.column, valueCount, file, line, emptyMarker, false,
                          messages, origins);
      }
      break;
    }
  }
  if (!frequencyBlockRead) {
    messages.push_back("NO FREQUENCY BLOCK FOUND FOR THIS DATA SET");
    return true;
  }
  const int n = std::min(frequencyCount, valueCount);
  if (frequencyCount != valueCount)
    messages.push_back("NUMBER OF FREQUENCIES DIFFERS FROM NUMBER OF DATA VALUES");
  d.H.PointCount = n;
  ShiftNegativePhases(d.VOLTS, 2, n);
  ShiftNegativePhases(d.VOLTS, 4, n);
  ErrorsToPercent(d, 1, n, errorOrigins[0], messages);
  ErrorsToPercent(d, 3, n, errorOrigins[1], messages);
  // Rows past n (a longer frequency block) must not reach the steps.
  for (int i = n + 1; i <= d.TIME.extent1(); ++i) d.TIME(i, 1) = kEmptyValue;
  // A frequency of 0 or below, or not within single precision, is no point:
  // skipped, and said once.
  const std::string skipped = SkippedPointsMessage(MtFrequenciesBreakingTheRule(work));
  if (!skipped.empty()) messages.push_back(skipped);
  DropRowsWithoutFrequency(work, nullptr);
  FinishMtWorkRecord(work);
  return d.H.PointCount < 1;
}

void ImportEdiFile(SoundingRecord& s, Logical& status) {
  status = true;
  std::string name;
  WSelectFile("SEG Standard format MT data file|*.EDI|", kImportSelectorFlags, name,
              "SEG Standard format MT data file");
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk) return;
  const std::string_view base = MtBaseName(name);
  if (TrimmedLength(base.substr(0, 16)) == 0) return;
  std::vector<std::string> lines;
  if (!ReadMtFileLines(name, lines)) return;
  int answer = EdiSequenceNumber;
  int istat = 0;
  GetInteger("sequence number of data to read:", answer, istat);
  if (istat != 0) return;
  EdiSequenceNumber = answer;
  SoundingRecord work;
  if (StartMtWorkRecord(work, SoundingNameFromFileName(base)) != 0) return;
  std::vector<std::string> messages;
  const bool nothing = ReadEdiLines(lines, EdiSequenceNumber, work, messages);
  for (const std::string& m : messages) InfoMessage(m);
  if (nothing) return;
  RunMtModeSteps(work, true, EdiPreviewFrames, EdiModeChoice, s, status);
}
