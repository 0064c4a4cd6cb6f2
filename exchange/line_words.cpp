/*
 * Splits a text line into its blank-separated words, each copied whole, and tells whether a word
 * carries a decimal point or an E or D exponent letter.
 */
#include "exchange/line_words.h"

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

bool HasPointOrExponent(std::string_view word) {
  return word.find_first_of(".EeDd") != std::string_view::npos;
}
