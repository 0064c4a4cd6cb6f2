#pragma once
// Rows of a columnar text file (blank, tab or comma separated), as every flat
// ASCII import reads them: the lines of the text, the words of a line, the
// numbers in chosen columns, the first and last row limits.
//
// Lines come from the shared text-line reader (exchange/text_lines.h); no
// line is cut at a column and no word at a length: a number word converts
// whole or not at all (ReadRealWord).

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The base name of a path: the part after the last "/" or "\".
std::string FlatBaseName(std::string_view path);
// A sounding or well name from a path: the base name cut at its first ".".
std::string FlatNameFromPath(std::string_view path);

// Most columns an import matches a row against.
constexpr int kFlatMaxColumns = 6;

// What one line gives for the chosen columns.
enum class FlatRowKind {
  kIgnored,  // blank, or before the first row in force
  kEnd,      // after the last row in force: nothing more is read
  kFull,     // the words reached every chosen column
  kShort,    // the line ended before the highest chosen column
};

struct FlatRow {
  FlatRowKind kind = FlatRowKind::kIgnored;
  int number = 0;  // the row number (1-based, every line of the file counted)
  int words = 0;   // words examined (at most the highest chosen column)
  // Per chosen column, in matching order: its word was reached and it was the
  // first column to claim that word (present), whether that word converted
  // (failed when not), and the value (0 when absent or failed).
  std::array<bool, kFlatMaxColumns> present{};
  std::array<bool, kFlatMaxColumns> failed{};
  std::array<float, kFlatMaxColumns> value{};
  // Per chosen column: its word is a number in the wider sense of the
  // abscissa readers (ReadWideRealWord: NaN or Inf text and values beyond or
  // below single precision too), and the value that stands for it.
  std::array<bool, kFlatMaxColumns> wideNumber{};
  std::array<float, kFlatMaxColumns> wide{};
  bool anyFailed() const {
    for (bool f : failed)
      if (f) return true;
    return false;
  }
};

// The column choice of one import: column numbers in matching order (1-based
// word positions; 0 or less: not in the file, never matches), and the signed
// row limits (above 0: in force; the magnitude is the row number).
struct FlatColumnChoice {
  std::array<int, kFlatMaxColumns> column{};
  int count = 0;
  int firstRow = 0;
  int lastRow = 0;
};

// Examines line `rowNumber` (1-based, every line counted) for the chosen
// columns. Codes below 32, 127, 169..223 and 253..255, and commas, separate
// words like blanks; a run of separators is one. A word's number feeds only
// the first chosen column of its position; every word at a chosen position is
// converted and noted, so callers decide what a failed word does.
FlatRow ExamineFlatRow(std::string_view line, int rowNumber, const FlatColumnChoice& choice);

// The words of a line, separated as ExamineFlatRow separates them.
std::vector<std::string_view> FlatRowWords(std::string_view line);

// True when every column the import needs (indices into choice.column) is
// chosen, 1 or above; an import with a needed column below 1 reads no point.
bool FlatNeededColumnsChosen(const FlatColumnChoice& choice, std::initializer_list<int> needed);

// True when column `column` (> 0) was reached by the words of the row.
inline bool FlatColumnReached(const FlatRow& row, int column) { return column > 0 && column <= row.words; }
