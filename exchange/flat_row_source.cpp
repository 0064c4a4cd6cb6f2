#include "exchange/flat_row_source.h"

#include "core/ui/messages.h"

int OpenFlatRowSource(const std::string& path, int passes, FlatRowSource& src) {
  src.fileName = FlatBaseName(path);
  if (OpenTextLineReader(path, src.reader) != 0) {
    InfoMessage("CANNOT OPEN FILE: " + path);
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

void ReportFlatImport(FlatRowSource& src, const FlatColumnChoice& choice, Logical status) {
  EndImportProgress(src.progress);
  if (src.cancelled) return;
  // Rows were taken but nothing imported: only the arrays for them can have failed.
  if (src.noMemory || (static_cast<bool>(status) && src.points > 0)) {
    InfoMessage("Cannot allocate data arrays");
    return;
  }
  if (static_cast<bool>(status)) {
    std::string columns;
    for (int j = 0; j < choice.count && j < kFlatMaxColumns; ++j) {
      if (choice.column[j] == 0) continue;
      if (!columns.empty()) columns += ", ";
      columns += std::to_string(choice.column[j]);
    }
    InfoMessage("No data points read from " + src.fileName + " with columns " + columns);
    return;
  }
  if (src.skipped == 1) {
    InfoMessage("1 row skipped");
  } else if (src.skipped > 1) {
    InfoMessage(std::to_string(src.skipped) + " rows skipped");
  }
}
