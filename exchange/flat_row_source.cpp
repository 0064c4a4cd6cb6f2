/*
 * Provides the row sources of flat imports, over a chosen file with a progress dialog or over text
 * in memory, and gathers what an import found so that it can be reported once it ends. While the
 * rows are counted, NoteSkippedRow groups the skipped rows in src.reasons, one entry per rule in
 * the order first met. ReportFlatImport then reads those entries, with src.points, src.refusal,
 * the cancel and memory flags and the final status, and shows at most one message box.
 */
#include "exchange/flat_row_source.h"

#include "core/ui/messages.h"
#include "core/ui/read_refusal_words.h"

int OpenFlatRowSource(const std::string& path, int passes, FlatRowSource& src) {
  src.fileName = FlatBaseName(path);
  // Nothing is set up for progress when the open fails, so the caller must not report through this
  // source.
  if (const int opened = OpenTextLineReader(path, src.reader); opened != 0) {
    InfoMessage("CANNOT OPEN FILE: " + path + ReadRefusalLine(opened));
    return 1;
  }
  src.progress.enabled = true;
  StartImportProgress(src.progress, src.fileName, passes);
  return 0;
}

void FlatRowSourceFromText(std::string_view text, const std::string& fileName, FlatRowSource& src) {
  TextLineReaderFromText(text, src.reader);
  src.fileName = fileName;
  src.progress.enabled = false;
}

std::string FlatRowUnreadFault(const FlatRow& row) {
  return row.kind == FlatRowKind::kFull && !row.anyFailed() ? std::string() : kFlatRowUnread;
}

void NoteSkippedRow(FlatRowSource& src, const std::string& rule, int rowNumber) {
  ++src.skipped;
  for (FlatSkipReason& r : src.reasons) {
    if (r.rule != rule) continue;
    ++r.rows;
    // Run stays true only while each row for this rule follows the last one directly: rows 3, 4, 5
    // print as "rows 3-5", but rows 3 and 5 print as "2 rows, first at row 3".
    r.run = r.run && rowNumber == r.lastRow + 1;
    r.lastRow = rowNumber;
    return;
  }
  // A rule met for the first time starts as a run of one row, first and last at this row.
  src.reasons.push_back({rule, 1, rowNumber, rowNumber, true});
}

namespace {

// One line per rule the skipped rows broke, each after a CR LF.
std::string SkipReasonLines(const FlatRowSource& src) {
  std::string lines;
  for (const FlatSkipReason& r : src.reasons) {
    const std::string first = std::to_string(r.firstRow);
    std::string rows;
    if (r.rows == 1) {
      rows = "row " + first;
    } else if (r.run) {
      rows = "rows " + first + "-" + std::to_string(r.lastRow);
    } else {
      rows = std::to_string(r.rows) + " rows, first at row " + first;
    }
    lines += "\r\n" + r.rule + " (" + rows + ")";
  }
  return lines;
}

// True when a skipped row broke a rule other than kFlatRowUnread.
bool AnyValueRule(const FlatRowSource& src) {
  for (const FlatSkipReason& r : src.reasons)
    if (r.rule != kFlatRowUnread) return true;
  return false;
}

}  // namespace

void ReportFlatImport(FlatRowSource& src, const FlatColumnChoice& choice, Logical status) {
  EndImportProgress(src.progress);
  // A cancelled import shows nothing, though the progress dialog above is still ended.
  if (src.cancelled) return;
  // Rows were taken but nothing imported: only the arrays for them can have failed.
  if (src.noMemory || (static_cast<bool>(status) && src.points > 0)) {
    InfoMessage("Cannot allocate data arrays");
    return;
  }
  const std::string reasons = SkipReasonLines(src);
  if (static_cast<bool>(status)) {
    if (!src.refusal.empty()) {
      InfoMessage("No data points read from " + src.fileName + ": " + src.refusal);
      return;
    }
    std::string columns;
    // Columns not chosen (0) are left out, so choices {3, 0, 5} read "3, 5".
    for (int j = 0; j < choice.count && j < kFlatMaxColumns; ++j) {
      if (choice.column[j] == 0) continue;
      if (!columns.empty()) columns += ", ";
      columns += std::to_string(choice.column[j]);
    }
    // A file without a point: rows without a number say nothing the columns do not.
    InfoMessage("No data points read from " + src.fileName + " with columns " + columns +
                (AnyValueRule(src) ? reasons : std::string()));
    return;
  }
  // An import that took every row it examined shows no message.
  if (src.skipped < 1) return;
  const std::string count =
      src.skipped == 1 ? "1 row skipped" : std::to_string(src.skipped) + " rows skipped";
  InfoMessage(count + ":" + reasons);
}
