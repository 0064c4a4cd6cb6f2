#pragma once
// The rows of one flat ASCII import, read from its file as they come: pass
// after pass (count, then store), each pass stopping at the last row in force,
// with the import's progress dialog and Cancel (exchange/import_progress.h).
// Only the current line is held, so the memory an import takes does not grow
// with the file, and a file of any size with a last row of 1000 is read to
// row 1000 only.

#include <climits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/logical.h"
#include "exchange/flat_rows.h"
#include "exchange/import_progress.h"
#include "exchange/text_lines.h"

// A rule that rows of a data import broke: its text as the message gives it
// ("AB/2 must be positive"), how many rows broke it, the numbers of the first
// and the last, and whether they are a run (every row from first to last).
struct FlatSkipReason {
  std::string rule;
  int rows = 0;
  int firstRow = 0;
  int lastRow = 0;
  bool run = true;
};

// The rule of a row that holds no number in a chosen column (a heading, a word
// that is no number, too few words).
inline constexpr const char* kFlatRowUnread = "No number in a chosen column";

struct FlatRowSource {
  TextLineReader reader;
  ImportProgress progress;  // enabled for a file chosen by the user
  std::string fileName;     // base name, for the messages
  int pass = 0;             // passes begun
  // What the import found, for ReportFlatImport: points taken, rows examined
  // and not taken with the rules they broke (in the order first met), and
  // whether the user cancelled or memory ran out.
  int points = 0;
  int skipped = 0;
  std::vector<FlatSkipReason> reasons;
  bool cancelled = false;
  bool noMemory = false;
  // Why the import reads no point whatever its rows hold (the columns chosen
  // cannot make a point); empty when they can.
  std::string refusal;
};

// A source over the file at path with its progress dialog for `passes` reads.
// 0, or 1 after "CANNOT OPEN FILE: " + path.
int OpenFlatRowSource(const std::string& path, int passes, FlatRowSource& src);
// A source over a text in memory (no dialog, never cancelled); `text` must
// outlive it. fileName names it in messages.
void FlatRowSourceFromText(std::string_view text, const std::string& fileName, FlatRowSource& src);

// kFlatRowUnread unless the row reached every chosen column and each of its
// words converted; "" then.
std::string FlatRowUnreadFault(const FlatRow& row);

// Counts a row not taken for `rule` (src.skipped and src.reasons).
void NoteSkippedRow(FlatRowSource& src, const std::string& rule, int rowNumber);

// The messages of a data import once it has ended with `status` (TRUE:
// nothing imported), and the progress dialog hidden, in one box:
// - cancelled: none;
// - out of memory, or nothing imported although rows were taken (only the
//   arrays for them can have failed): "Cannot allocate data arrays";
// - nothing imported because of src.refusal: "No data points read from " +
//   file + ": " + the refusal;
// - nothing imported and no point read: "No data points read from " + file +
//   " with columns " + the chosen columns (those not 0, in matching order);
// - imported with rows skipped: "1 row skipped:" or "N rows skipped:", then
//   one line per rule the skipped rows broke, kFlatRowUnread (headings)
//   included, in the order first met.
// The no-point message goes on with the same lines only when a skipped row
// broke a rule other than kFlatRowUnread (a value a sounding cannot hold).
// Each line follows a CR LF: the rule, then " (row 7)", " (rows 1-8)" when
// its rows are a run, or " (3 rows, first at row 7)".
void ReportFlatImport(FlatRowSource& src, const FlatColumnChoice& choice, Logical status);

// Runs `visit`(line, row) over the rows of the source that are neither blank
// nor before the first row in force, in order, from the first line, until the
// last row in force is passed, `visit` returns false, or the user cancels
// (src.cancelled). One pass of the file.
template <typename Visit>
void ForEachFlatLine(FlatRowSource& src, const FlatColumnChoice& choice, Visit visit) {
  RewindTextLineReader(src.reader);
  ++src.pass;
  std::string line;
  int rowNumber = 0;
  while (!src.cancelled && rowNumber < INT_MAX && NextTextLine(src.reader, line)) {
    if (ImportProgressStep(src.progress, src.pass, src.reader.offset, src.reader.size)) {
      src.cancelled = true;
      return;
    }
    const FlatRow row = ExamineFlatRow(line, ++rowNumber, choice);
    if (row.kind == FlatRowKind::kEnd) return;
    if (row.kind == FlatRowKind::kIgnored) continue;
    if (!visit(std::string_view(line), row)) return;
  }
}

// The same, `visit`(row) seeing the examined row alone.
template <typename Visit>
void ForEachFlatRow(FlatRowSource& src, const FlatColumnChoice& choice, Visit visit) {
  ForEachFlatLine(src, choice, [&](std::string_view, const FlatRow& row) { return visit(row); });
}

// The two passes of a data import: counts the rows it takes, those for which
// fault(row) gives "" (src.points; the others are counted under the rule
// that fault gives, NoteSkippedRow), makes the arrays for them with build(n)
// (false when they cannot be had: src.noMemory), rewinds and stores them with
// store(k, row), k = 1 .. n, never more than counted. Returns n, or -1 when no
// row was taken, the user cancelled or build failed.
template <typename Fault, typename Store, typename Build>
int ReadFlatPoints(FlatRowSource& src, const FlatColumnChoice& choice, Fault fault, Store store,
                   Build build) {
  int n = 0;
  ForEachFlatRow(src, choice, [&](const FlatRow& row) {
    const std::string rule = fault(row);
    if (rule.empty()) {
      ++n;
    } else {
      NoteSkippedRow(src, rule, row.number);
    }
    return true;
  });
  src.points = n;
  if (src.cancelled || n == 0) return -1;
  if (!build(n)) {
    src.noMemory = true;
    return -1;
  }
  int k = 0;
  ForEachFlatRow(src, choice, [&](const FlatRow& row) {
    if (!fault(row).empty()) return true;
    if (k >= n) return false;
    store(++k, row);
    return true;
  });
  return src.cancelled ? -1 : n;
}

// Runs a data import's reading (run() returns its status), turning an
// allocation failure anywhere in it into src.noMemory and status TRUE, then
// reports (ReportFlatImport). Returns the status.
template <typename Run>
Logical RunFlatImport(FlatRowSource& src, const FlatColumnChoice& choice, Run run) {
  Logical status = true;
  try {
    status = run();
  } catch (const std::bad_alloc&) {
    src.noMemory = true;
    status = true;
  }
  ReportFlatImport(src, choice, status);
  return status;
}
