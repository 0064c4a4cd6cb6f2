#include "exchange/flat_rows.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

std::vector<std::string_view> SplitFlatLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::size_t stop = end;
    if (lf != std::string_view::npos && stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

bool ConvertNumberWord(std::string_view word, float& value) {
  std::size_t i = 0;
  const std::size_t n = word.size();
  if (n == 0) return false;
  std::string text;
  text.reserve(n);
  if (word[i] == '+' || word[i] == '-') text.push_back(word[i++]);
  int digits = 0;
  while (i < n && word[i] >= '0' && word[i] <= '9') {
    text.push_back(word[i++]);
    ++digits;
  }
  if (i < n && word[i] == '.') {
    text.push_back(word[i++]);
    while (i < n && word[i] >= '0' && word[i] <= '9') {
      text.push_back(word[i++]);
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < n && (word[i] == 'E' || word[i] == 'e' || word[i] == 'D' || word[i] == 'd')) {
    text.push_back('E');
    ++i;
    if (i < n && (word[i] == '+' || word[i] == '-')) text.push_back(word[i++]);
    int expDigits = 0;
    while (i < n && word[i] >= '0' && word[i] <= '9') {
      text.push_back(word[i++]);
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
  value = static_cast<float>(v);
  return true;
}

std::string FlatBaseName(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FlatNameFromPath(std::string_view path) {
  std::string name = FlatBaseName(path);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

namespace {

bool IsSeparator(unsigned char c) {
  return c <= 32 || c == 127 || (c >= 169 && c <= 223) || c >= 253 || c == ',';
}

}  // namespace

FlatRow ExamineFlatRow(std::string_view line, int rowNumber, const FlatColumnChoice& choice) {
  FlatRow row;
  if (choice.lastRow > 0 && rowNumber > choice.lastRow) {
    row.kind = FlatRowKind::kEnd;
    return row;
  }
  bool blank = true;
  for (char c : line) {
    if (c != ' ') {
      blank = false;
      break;
    }
  }
  if (blank || (choice.firstRow > 0 && rowNumber < choice.firstRow)) return row;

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
      float v = 0.0f;
      if (ConvertNumberWord(line.substr(start, pos - start), v)) {
        row.value[j] = v;
      } else {
        row.failed[j] = true;
      }
      break;  // the first match wins
    }
  }
  row.kind = row.words >= highest ? FlatRowKind::kFull : FlatRowKind::kShort;
  return row;
}
