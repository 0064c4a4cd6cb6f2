/*
 * Reads EMI-format MT text into an MT work record, one column pair per mode, and runs the import
 * command around it. EmiReader is a line-driven state machine: Line prepares each line and hands
 * it, according to the Where state, to Between, StartSection, DataLine or CloseSection. Points
 * build up per mode in count and rawPhases, and a section's phases are shifted and PointCount is
 * set only when that section closes. ReadEmiLines drives the reader to the file's end or an end
 * keyword, then trims rows past PointCount and finishes the record. ImportEmiMtFile shows the
 * messages and hands the record to RunMtModeSteps, masking flagged xy points.
 */
#include "exchange/emi_import.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "editors/abscissa_check.h"
#include "exchange/line_words.h"
#include "exchange/mt_file_lines.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/skipped_points.h"
#include "exchange/text_lines.h"

namespace {

// The last mode choice and the preview frames are handed to RunMtModeSteps on every import; they
// outlive one import, and ResetExchangeState does not touch them.
int EmiModeChoice = 0;
MtPreviewFrames EmiPreviewFrames{};

// Indexed by mode number (1 xy, 2 yx, 3 invariant), so one mode number picks both its keyword and
// its duplicate message; entry 0 stands for no mode.
constexpr std::array<std::string_view, 4> kModeKeywords = {"", "ZXY MODE", "ZYX MODE", "ZINV. MODE"};
constexpr std::array<std::string_view, 4> kDuplicateMessages = {
    "", "DUPLICATE XY DATA FOUND", "DUPLICATE YX DATA FOUND", "DUPLICATE INVARIANT DATA FOUND"};

bool Holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The mode whose keyword the line holds (xy, yx, invariant in that order); 0 for none.
int ModeKeyword(std::string_view line) {
  // Keywords are checked in mode order, so a line holding two keywords counts as the lower mode.
  for (int m = 1; m <= 3; ++m)
    if (Holds(line, kModeKeywords[static_cast<std::size_t>(m)])) return m;
  return 0;
}

bool EndKeyword(std::string_view line) {
  return Holds(line, "COHERENCIES") || Holds(line, "INDUCTION") || Holds(line, "TIPPER");
}

// The first word after the line's first ":"; false when the line has no ":".
bool WordAfterColon(std::string_view line, std::string& word) {
  // Example: "ROTATION: 30 DEG" gives "30"; a line that ends at its colon gives an empty word and
  // still returns true.
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::vector<std::string> words = SplitWords(line.substr(colon + 1));
  word = words.empty() ? std::string() : words.front();
  return true;
}

// kRefused: inside a repeated section of a mode already read, whose lines are passed over.
enum class Where { kBetween, kAwaitingData, kInData, kRefused, kEnded };

// Holds the reading's state across lines; the arrays are indexed by mode number, with entry 0
// unused. Call Line for each line in order, then CloseSection once, unless the reading failed or
// already stands between sections.
struct EmiReader {
  EmiReader(SoundingRecord& w, EmiExtras& e, std::vector<std::string>& m) : work(w), extras(e), messages(m) {}
  SoundingRecord& work;
  EmiExtras& extras;
  std::vector<std::string>& messages;
  Where where = Where::kBetween;
  int current = 0;  // 0 none, 1 xy, 2 yx, 3 invariant; kept after a close
  // seen means a mode keyword was met and accepted. closed means the current run of that section
  // has had its phases shifted and its count checked, so a second close does nothing.
  std::array<bool, 4> seen{};
  std::array<bool, 4> closed{};
  std::array<int, 4> count{};
  std::array<bool, 4> overflowReported{};
  std::array<std::vector<float>, 4> rawPhases;  // phases as read, so a re-close shifts them once
  bool pointCountSet = false;
  int countOwner = 0;     // the mode whose first close set PointCount
  bool failed = false;    // an illegal value on a section's first line
  SkippedPoints skipped;  // lines whose frequency breaks the MT editor's rule otherwise

  // An unseen mode, or the current mode met again, begins or continues a section. Only a switch to
  // a different mode resets its count, raw phases and overflow report, so 10 xy points followed by
  // "ZXY MODE" again continue at row 11.
  void StartSection(int m) {
    if (seen[static_cast<std::size_t>(m)] && current != m) {
      // A mode read before, after another one: refused, so the points read
      // stay as they were.
      messages.emplace_back(kDuplicateMessages[static_cast<std::size_t>(m)]);
      current = 0;
      where = Where::kRefused;
      return;
    }
    seen[static_cast<std::size_t>(m)] = true;
    if (current != m) {
      count[static_cast<std::size_t>(m)] = 0;
      rawPhases[static_cast<std::size_t>(m)].clear();
      overflowReported[static_cast<std::size_t>(m)] = false;
      if (m == 1) extras.xyFlags.clear();
    }
    // Reopened so that the next close shifts and checks the grown section.
    closed[static_cast<std::size_t>(m)] = false;
    current = m;
    where = Where::kAwaitingData;
  }

  void CloseSection() {
    const auto m = static_cast<std::size_t>(current);
    // Nothing to close with no mode, with a section already closed, or with no point read; the
    // last case also keeps the mean below from dividing by zero.
    if (current == 0 || closed[m] || count[m] < 1) return;
    closed[m] = true;
    const int n = count[m];
    double sum = 0.0;
    for (float p : rawPhases[m]) sum += p;
    const float mean = static_cast<float>(sum / n);
    const float shift = MtPhaseShift(mean);
    // Phases are rebuilt from the raw values at each close, so a section closed twice is shifted
    // once; each result is floored at -1e20.
    for (int i = 1; i <= n; ++i)
      work.D.VOLTS(i, 2 * current) = std::max(rawPhases[m][static_cast<std::size_t>(i - 1)] + shift, -1e20f);
    // The first section to close sets PointCount. For example, xy closes with 10 points, then yx
    // closes with 12 and only adds the message, so PointCount stays 10.
    if (!pointCountSet || countOwner == current) {
      // A continued section closed again keeps the count it set up to date.
      work.D.H.PointCount = n;
      pointCountSet = true;
      countOwner = current;
    } else if (n != work.D.H.PointCount) {
      messages.emplace_back(
          "ALL DATA SETS, XY, YX, INV., MUST HAVE SAME;NUMBER OF POINTS AND SAME FREQUENCIES");
    }
  }

  // A line between sections (prepared, not blank).
  void Between(const std::string& line) {
    const std::vector<std::string> words = SplitWords(line);
    const std::string first = words.empty() ? std::string() : words.front();
    std::string word;
    // rfind at position 0 is a prefix test on the first word, so any first word starting with
    // "ROTATION" matches.
    if (first.rfind("ROTATION", 0) == 0) {
      if (WordAfterColon(line, word)) {
        extras.rotationRead = true;
        extras.rotationLabel = word;
      }
      return;
    }
    if (first.rfind("STATIC", 0) == 0) {
      float v = 0.0f;
      if (WordAfterColon(line, word) && ReadRealWord(word, v)) {
        extras.staticRead = true;
        extras.staticShift = v;
      }
      return;
    }
    if (const int m = ModeKeyword(line)) {
      StartSection(m);
      return;
    }
    // Any other line between sections is passed over unless it holds an end keyword.
    if (EndKeyword(line)) where = Where::kEnded;
  }

  // A data line of the current section, normalised. Returns false when word 1 is not a number.
  bool DataLine(const std::string& line, int lineNumber) {
    const std::vector<std::string> words = SplitWords(line);
    // Words are counted from 1; a missing word reads as empty text.
    auto wordAt = [&](std::size_t k) { return k <= words.size() ? std::string_view(words[k - 1]) : ""; };
    float freq = 0.0f;
    if (words.empty() || !ReadWideRealWord(words.front(), freq)) return false;
    float rho = 0, rhoErr = 0, phase = 0, phaseErr = 0;
    std::int32_t flag = 0;
    std::string_view bad;
    // Written as !(freq <= 0) so that a NaN frequency passes here and is caught by AbscissaFault
    // as a skipped point, not as an illegal value.
    bool ok = !(freq <= 0.0f);
    if (!ok) bad = wordAt(1);
    // A frequency that is no value a sounding can hold (NaN or Inf text,
    // beyond or below single precision) adds no point, and is counted under
    // its rule; the section goes on.
    if (const char* rule = ok ? AbscissaFault(freq, kAbscissaFrequency) : nullptr) {
      NoteSkippedPoint(skipped, rule, lineNumber);
      return true;
    }
    // Word 2, the resistivity, must read and be positive. Word 4 is the error as a fraction and
    // becomes percent through ScaledValue (0.05 becomes 5); the line is illegal when ScaledValue
    // returns false. Words 3 and 6 are not read.
    if (ok && !(ReadRealWord(wordAt(2), rho) && rho > 0.0f)) ok = false, bad = wordAt(2);
    if (ok && !(ReadRealWord(wordAt(4), rhoErr) && ScaledValue(rhoErr, 100.0f, rhoErr)))
      ok = false, bad = wordAt(4);
    if (ok && !ReadRealWord(wordAt(5), phase)) ok = false, bad = wordAt(5);
    if (ok && !ReadRealWord(wordAt(7), phaseErr)) ok = false, bad = wordAt(7);
    // The flag is word 9, or word 8 in the invariant section; the checks stop at the first word
    // that does not read, and the message names that word.
    const std::size_t flagWord = current == 3 ? 8 : 9;
    if (ok && !ReadIntegerWord(wordAt(flagWord), flag)) ok = false, bad = wordAt(flagWord);
    const auto m = static_cast<std::size_t>(current);
    if (!ok) {
      messages.push_back(IllegalDataValueMessage(bad, lineNumber));
      // An illegal line before any point of the section ends the whole reading as failed. After
      // some points it closes the section instead, and the lines up to the next keyword are
      // treated as between sections.
      if (count[m] < 1) {
        failed = true;
        where = Where::kEnded;
      } else {
        CloseSection();
        where = Where::kBetween;
      }
      return true;
    }
    // Rows beyond the work record's capacity are passed over, with one message per section.
    if (count[m] >= kMtWorkRows) {
      if (!overflowReported[m]) {
        messages.push_back("MORE THAN 1000 POINTS IN A SECTION: THE REST IS NOT READ;AT LINE " +
                           FormatI(lineNumber, 4));
        overflowReported[m] = true;
      }
      return true;
    }
    // Example: the third yx point (current 2) goes to row 3, with resistivity in column 3, phase
    // in column 4 and the errors in the matching UVOLTS columns.
    const int i = ++count[m];
    SoundingData& d = work.D;
    d.TIME(i, 1) = freq;
    d.VOLTS(i, 2 * current - 1) = rho;
    d.UVOLTS(i, 2 * current - 1) = rhoErr;  // percent
    d.VOLTS(i, 2 * current) = phase;
    d.UVOLTS(i, 2 * current) = phaseErr;
    // Resized to i rather than pushed, so rawPhases always has the same length as count.
    rawPhases[m].resize(static_cast<std::size_t>(i));
    rawPhases[m][static_cast<std::size_t>(i - 1)] = phase;
    if (current == 1) {
      extras.xyFlags.resize(static_cast<std::size_t>(i));
      extras.xyFlags[static_cast<std::size_t>(i - 1)] = flag;
    }
    return true;
  }

  void Line(std::string line, int lineNumber) {
    // Non-printing characters become blanks and the line is upper-cased before any keyword test.
    BlankNonPrinting(line);
    if (TrimmedLength(line) == 0) return;
    UpperCase(line);
    if (where == Where::kBetween) {
      Between(line);
      return;
    }
    if (where == Where::kRefused) {
      // Only a mode keyword or an end keyword ends a refused section.
      if (const int m = ModeKeyword(line)) {
        StartSection(m);
      } else if (EndKeyword(line)) {
        where = Where::kEnded;
      }
      return;
    }
    // A minus sign parted from its number by a blank is joined to it without changing the line's
    // length. For example, "45 - 3.2" becomes "45  -3.2", so the words split as 45 and -3.2.
    for (int pass = 0; pass < 4; ++pass) ReplaceSubstring(line, " - ", "  -");
    if (where == Where::kAwaitingData) {
      // A header line that does not start with a number leaves the state awaiting data. The state
      // is checked again because an illegal first line has already set kEnded.
      if (DataLine(line, lineNumber) && where == Where::kAwaitingData) where = Where::kInData;
      return;
    }
    // Among the section's data lines.
    if (Holds(line, "MODE")) {
      if (Holds(line, kModeKeywords[static_cast<std::size_t>(current)])) {
        where = Where::kAwaitingData;
        return;
      }
      CloseSection();
      where = Where::kBetween;
      if (const int m = ModeKeyword(line)) {
        StartSection(m);
      } else if (EndKeyword(line)) {
        where = Where::kEnded;
      }
      return;
    }
    // An end keyword inside a section closes that section before the reading stops.
    if (EndKeyword(line)) {
      CloseSection();
      where = Where::kEnded;
      return;
    }
    DataLine(line, lineNumber);
  }
};

}  // namespace

bool ReadEmiLines(const std::vector<std::string>& lines, SoundingRecord& work, EmiExtras& extras,
                  std::vector<std::string>& messages) {
  // Extras and PointCount start clear, so nothing from an earlier reading into the same record
  // remains.
  extras = EmiExtras{};
  work.D.H.PointCount = 0;
  EmiReader r{work, extras, messages};
  // Line numbers count from 1 and include blank lines, so messages match the file.
  for (std::size_t k = 0; k < lines.size() && r.where != Where::kEnded; ++k)
    r.Line(lines[k], static_cast<int>(k + 1));
  // The skipped-points message comes after all the messages of the reading itself.
  if (r.skipped.points > 0) messages.push_back(SkippedPointsMessage(r.skipped));
  if (r.failed) return true;
  // A file that ends inside a section still closes it. CloseSection does nothing for a section
  // already closed by an end keyword.
  if (r.where != Where::kBetween) r.CloseSection();
  extras.xyRead = r.seen[1];
  extras.yxRead = r.seen[2];
  extras.invariantRead = r.seen[3];
  // No section closed with a point. The message tells a file with mode keywords but no data apart
  // from a file with no keyword at all.
  if (!r.pointCountSet) {
    work.D.H.PointCount = 0;
    messages.emplace_back(extras.xyRead || extras.yxRead || extras.invariantRead
                              ? "NO DATA POINTS FOUND IN THE MODE SECTIONS OF THIS FILE"
                              : "NO MODE SECTION (ZXY MODE, ZYX MODE OR ZINV. MODE) FOUND IN THIS FILE");
    return true;
  }
  // Rows past PointCount (a longer later section) must not reach the steps.
  for (int i = work.D.H.PointCount + 1; i <= work.D.TIME.extent1(); ++i) work.D.TIME(i, 1) = kEmptyValue;
  DropRowsWithoutFrequency(work, &extras.xyFlags);
  FinishMtWorkRecord(work);
  // Dropping rows may leave none, which counts as nothing to import.
  return work.D.H.PointCount < 1;
}

void ImportEmiMtFile(SoundingRecord& s, Logical& status) {
  // Set first so that each early return reports nothing imported.
  status = true;
  std::vector<std::string> lines;
  SoundingRecord work;
  if (!OpenMtImportFile("EMI format MT data file|*.LSG;*.LSI|", "EMI format MT data file", lines, work))
    return;
  EmiExtras extras;
  std::vector<std::string> messages;
  const bool nothing = ReadEmiLines(lines, work, extras, messages);
  // Messages are shown even when nothing is imported, in the order the reading produced them.
  for (const std::string& m : messages) InfoMessage(m);
  if (nothing) return;
  // The invariant is derived only when both xy and yx sections exist and the file gives no
  // invariant of its own.
  const bool deriveInvariant = extras.xyRead && extras.yxRead && !extras.invariantRead;
  RunMtModeSteps(work, deriveInvariant, EmiPreviewFrames, EmiModeChoice, s, status,
                 [&extras](SoundingRecord& w, int mode) {
                   // Runs for the chosen mode on the work copy. Only the xy choice masks points,
                   // those whose flag is 1 or 3, in both of its columns; the loop is bounded by
                   // the shorter of PointCount and the flag list.
                   if (mode != kMtModeXy) return;
                   const int n = std::min(w.D.H.PointCount, static_cast<int>(extras.xyFlags.size()));
                   for (int i = n; i >= 1; --i) {
                     const int flag = extras.xyFlags[static_cast<std::size_t>(i - 1)];
                     if (flag == 1 || flag == 3) {
                       w.D.LMASK(i, 1) = true;
                       w.D.LMASK(i, 2) = true;
                     }
                   }
                 });
  // status TRUE here means the mode steps imported nothing, so the rotation label and the static
  // shift stay out of s.
  if (static_cast<bool>(status)) return;
  if (extras.rotationRead) s.D.H.RotationLabel = extras.rotationLabel;
  if (extras.staticRead) s.D.H.StaticShift = extras.staticShift;
}
