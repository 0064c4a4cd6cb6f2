/*
 * Breaks a text line into words and reads the chosen columns of a flat import as single-precision
 * numbers, keeping for each a wider reading as well. ExamineFlatRow puts a row past the last row
 * in force as kEnd and returns a blank or early row without reading any word. Other rows come out
 * as kFull or kShort, depending on whether they reach the highest chosen column.
 */
#include "exchange/flat_rows.h"

#include <algorithm>

#include "exchange/text_lines.h"

std::string FlatBaseName(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FlatNameFromPath(std::string_view path) {
  std::string name = FlatBaseName(path);
  // The name is cut at the first dot, not the last, so "line4.v2.dat" gives "line4".
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

bool FlatNeededColumnsChosen(const FlatColumnChoice& choice, std::initializer_list<int> needed) {
  for (int j : needed) {
    if (j < 0 || j >= kFlatMaxColumns || choice.column[j] < 1) return false;
  }
  return true;
}

namespace {

bool IsSeparator(unsigned char c) {
  // Bytes up to 32 (controls and space), 127, 169 to 223, 253 and above, and the comma all split
  // words. Runs of them count as one gap, so ",," leaves no empty word.
  return c <= 32 || c == 127 || (c >= 169 && c <= 223) || c >= 253 || c == ',';
}

}  // namespace

std::vector<std::string_view> FlatRowWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  const std::size_t n = line.size();
  while (true) {
    while (pos < n && IsSeparator(static_cast<unsigned char>(line[pos]))) ++pos;
    if (pos >= n) return words;
    const std::size_t start = pos;
    while (pos < n && !IsSeparator(static_cast<unsigned char>(line[pos]))) ++pos;
    words.push_back(line.substr(start, pos - start));
  }
}

FlatRow ExamineFlatRow(std::string_view line, int rowNumber, const FlatColumnChoice& choice) {
  FlatRow row;
  row.number = rowNumber;
  if (choice.lastRow > 0 && rowNumber > choice.lastRow) {
    row.kind = FlatRowKind::kEnd;
    return row;
  }
  bool blank = true;
  for (char c : line) {
    // Only spaces make a line blank; a line of tabs reads no word and comes out kShort.
    if (c != ' ') {
      blank = false;
      break;
    }
  }
  if (blank || (choice.firstRow > 0 && rowNumber < choice.firstRow)) return row;

  // Words are read only up to the highest chosen column: with columns {2, 5}, scanning stops after
  // the fifth word, and a line of four words is kShort.
  const int count = std::min(choice.count, kFlatMaxColumns);
  int highest = 0;
  for (int j = 0; j < count; ++j) highest = std::max(highest, choice.column[j]);

  std::size_t pos = 0;
  const std::size_t n = line.size();
  while (row.words < highest) {
    while (pos < n && IsSeparator(static_cast<unsigned char>(line[pos]))) ++pos;
    if (pos >= n) break;
    const std::size_t start = pos;
    while (pos < n && !IsSeparator(static_cast<unsigned char>(line[pos]))) ++pos;
    ++row.words;
    for (int j = 0; j < count; ++j) {
      if (choice.column[j] != row.words) continue;
      row.present[j] = true;
      const std::string_view word = line.substr(start, pos - start);
      float v = 0.0f;
      if (ReadRealWord(word, v)) {
        row.value[j] = v;
      } else {
        row.failed[j] = true;
      }
      // Read again only where the wider sense can differ: a word refused, or one read as 0.
      if (row.failed[j] || v == 0.0f) {
        row.wideNumber[j] = ReadWideRealWord(word, row.wide[j]);
      } else {
        row.wideNumber[j] = true;
        row.wide[j] = v;
      }
      break;  // the first match wins
    }
  }
  // With no column chosen, highest is 0 and any non-blank row in force is kFull.
  row.kind = row.words >= highest ? FlatRowKind::kFull : FlatRowKind::kShort;
  return row;
}
