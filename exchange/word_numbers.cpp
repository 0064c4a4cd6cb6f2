/*
 * Turns the blank-delimited words of text lines into numbers. Each word's whole shape is checked
 * first, and only then does strtod or strtoll read it. A range check follows, so a word that
 * passes never yields an infinite or truncated value.
 */
#include "exchange/word_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

bool IsIntegerText(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return AllDigits(s);
}

bool IsRealText(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  std::size_t i = 0;
  int digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      ++digits;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // At least one digit is required, so "." and "+" fail. The exponent must be an integer with
  // digits, so "1e" fails while "1.5D-3" passes.
  if (digits == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != 'E' && s[i] != 'e' && s[i] != 'D' && s[i] != 'd') return false;
  return IsIntegerText(s.substr(i + 1));
}

}  // namespace

bool HasPointOrExponent(std::string_view word) {
  return word.find_first_of(".EeDd") != std::string_view::npos;
}

bool ReadRealWord(std::string_view word, float& value) {
  if (word.empty()) {
    value = 0.0f;
    return true;
  }
  // The shape test rejects "nan" and "inf", which strtod would otherwise accept.
  if (word.size() > 400 || !IsRealText(word)) return false;
  std::string text(word);
  // strtod has no "D" exponent, so "D" is rewritten as "E" before the call.
  for (char& ch : text)
    if (ch == 'D' || ch == 'd') ch = 'E';
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  // A range error with a nonzero result fails. Underflow to 0 reads as 0.
  if (errno == ERANGE && v != 0.0) return false;
  // A value that fits a double but not a float fails here instead of becoming infinite on the
  // cast.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(v);
  return true;
}

bool ReadIntegerWord(std::string_view word, std::int32_t& value) {
  if (word.empty()) {
    value = 0;
    return true;
  }
  // A sign plus 11 digits always fits a long long, so strtoll cannot overflow before the 32-bit
  // check.
  if (!IsIntegerText(word) || word.size() > 12) return false;
  const long long v = std::strtoll(std::string(word).c_str(), nullptr, 10);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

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

std::string QuotedWord(std::string_view word) {
  std::string out(word.substr(0, 20));
  for (char& ch : out) {
    const auto u = static_cast<unsigned char>(ch);
    if (u < 32 || u == 127 || (u >= 169 && u <= 223) || u >= 253) ch = '?';
  }
  return out;
}
