#include "exchange/tbl_import.h"

#include <algorithm>
#include <array>

#include "core/fortran_format.h"
#include "core/numerical_library.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "exchange/line_words.h"
#include "exchange/mt_file_lines.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/skipped_points.h"
#include "exchange/text_lines.h"

namespace {

int TblModeChoice = 0;
MtPreviewFrames TblPreviewFrames{};

// The first five words of a section line as numbers; absent words read 0.
// The frequency (word 1) is read in the wider sense (ReadWideRealWord), so a
// NaN, Inf or out-of-range frequency makes a point that the MT editor's rule
// skips with its message, not a heading. False when a word is not a number,
// with `bad` its index.
bool FiveNumbers(const std::vector<std::string>& words, std::array<float, 5>& v, std::size_t& bad) {
  for (std::size_t k = 0; k < v.size(); ++k) {
    v[k] = 0.0f;
    bad = k;
    if (k >= words.size()) continue;
    if (!(k == 0 ? ReadWideRealWord(words[k], v[k]) : ReadRealWord(words[k], v[k]))) return false;
  }
  return true;
}

// The phases of a column, moved up when their mean is negative.
void ShiftPhases(FArray<float>& volts, int column, int n) {
  if (n < 1) return;
  const float mean = MeanOfValid(&volts(1, column), n);
  const float shift = MtPhaseShift(mean);
  if (shift == 0.0f) return;
  for (int i = 1; i <= n; ++i)
    if (volts(i, column) < kMissingValue) volts(i, column) = std::max(volts(i, column) + shift, -1e20f);
}

}  // namespace

bool ReadTblLines(const std::vector<std::string>& lines, SoundingRecord& work,
                  std::vector<std::string>& messages) {
  SoundingData& d = work.D;
  d.H.PointCount = 0;
  int section = 0;
  std::int32_t expected = 0;
  std::array<int, 3> count{};  // lines stored in sections 1 and 2
  std::array<int, 3> given{};  // lines the sections gave, the ones past 1000 included
  bool overflowReported = false;
  bool complete = false;
  for (std::size_t k = 0; k <= lines.size() && !complete; ++k) {
    if (k == lines.size()) {
      if (section == 2 && given[2] >= expected) break;
      messages.push_back("PREMATURE END OF FILE AT LINE " + FormatI(static_cast<long long>(k + 1), 4));
      return true;
    }
    std::string line = lines[k];
    BlankNonPrinting(line);
    if (TrimmedLength(line) == 0) continue;
    UpperCase(line);
    const std::vector<std::string> words = SplitWords(line);
    if (words.front().rfind("N=", 0) == 0) {
      std::int32_t n = 0;
      if (ReadIntegerWord(words.size() > 1 ? std::string_view(words[1]) : "", n)) expected = n;
      if (++section == 3) complete = true;
      continue;
    }
    if (section == 0) continue;
    std::array<float, 5> v{};
    std::size_t bad = 0;
    if (!FiveNumbers(words, v, bad)) {
      // A line whose first word is no number is a heading, passed over. One
      // that begins with a frequency is a point: skipping it would give every
      // later line of the section the next frequency's place, so it is refused.
      if (bad == 0) continue;
      messages.push_back(IllegalDataValueMessage(words[bad], static_cast<int>(k + 1)));
      return true;
    }
    const auto s = static_cast<std::size_t>(section);
    ++given[s];
    if (count[s] >= kMtWorkRows) {
      if (!overflowReported)
        messages.push_back("MORE THAN 1000 POINTS IN A SECTION: THE REST IS NOT READ;AT LINE " +
                           FormatI(static_cast<long long>(k + 1), 4));
      overflowReported = true;
      continue;
    }
    const int i = ++count[s];
    if (section == 1) {
      d.TIME(i, 1) = v[0];
      d.VOLTS(i, 1) = v[1];
      d.VOLTS(i, 3) = v[2];
      d.VOLTS(i, 2) = v[3];
      d.VOLTS(i, 4) = v[4];
    } else {
      // Relative resistivity errors in percent; one beyond single precision
      // there is refused at its line, and nothing is imported.
      for (std::size_t w : {1u, 2u}) {
        if (ScaledValue(v[w], 100.0f, v[w])) continue;
        messages.push_back(IllegalDataValueMessage(words[w], static_cast<int>(k + 1)));
        return true;
      }
      d.UVOLTS(i, 1) = v[1];
      d.UVOLTS(i, 3) = v[2];
      d.UVOLTS(i, 2) = v[3];
      d.UVOLTS(i, 4) = v[4];
    }
  }
  const int n = std::min(count[1], count[2]);
  ShiftPhases(d.VOLTS, 2, n);
  ShiftPhases(d.VOLTS, 4, n);
  d.H.PointCount = n;
  for (int i = n + 1; i <= d.TIME.extent1(); ++i) d.TIME(i, 1) = kEmptyValue;
  // A frequency of 0 or below, or not within single precision, is no point:
  // skipped, and said once.
  const std::string skipped = SkippedPointsMessage(MtFrequenciesBreakingTheRule(work));
  if (!skipped.empty()) messages.push_back(skipped);
  DropRowsWithoutFrequency(work, nullptr);
  FinishMtWorkRecord(work);
  return d.H.PointCount < 1;
}

void ImportTblMtFile(SoundingRecord& s, Logical& status) {
  status = true;
  std::vector<std::string> lines;
  SoundingRecord work;
  if (!OpenMtImportFile("Geotools TBL format MT data file|*.TBL|", "Geotools TBL format MT data file", lines,
                        work))
    return;
  std::vector<std::string> messages;
  const bool nothing = ReadTblLines(lines, work, messages);
  for (const std::string& m : messages) InfoMessage(m);
  if (nothing) return;
  RunMtModeSteps(work, true, TblPreviewFrames, TblModeChoice, s, status);
}
