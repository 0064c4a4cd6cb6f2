#include "core/format_print_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/fortran_format.h"
#include "core/string_library.h"

namespace {

// The shortest decimal that reads back as the same single-precision value, as a
// double: 159.9f (stored as 159.899994) gives 159.9, so its 5-decimal field
// reads 159.90000 and the cut shows 159.9, not 159.8.
double ShortestDecimal(float x) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, x);
  if (r.ec != std::errc()) return x;
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace

void FormatPrintNumber(std::string& text, float x, int& nchar) {
  constexpr int kField = 12;
  if (text.size() < kField) text.resize(kField);
  text.assign(text.size(), ' ');

  if (!std::isfinite(x)) {
    text.replace(0, kField, std::string(kField, '*'));
    nchar = kField;
    return;
  }
  const std::string fine = FormatF(ShortestDecimal(x), kField, 5);
  if (fine.find('*') == std::string::npos) {
    text.replace(0, kField, fine);
    nchar = 8;
    if (x == 0.0f) return;
    // Three or more integer digits: one decimal.
    const int first = FirstNonBlank(fine);
    const bool minus = fine.find('-') != std::string::npos;
    if ((minus && first <= 3) || (!minus && first <= 4)) return;
    const float a = std::fabs(x);
    if (a >= 1.0f) {
      nchar = 9;
      return;
    }
    if (a >= 0.1f) {
      nchar = 10;
      return;
    }
    if (a >= 0.01f) {
      nchar = 11;
      return;
    }
    if (a >= 0.001f) {
      nchar = 12;
      return;
    }
  }
  // Too small to show in 5 decimals (never as 0.0 though), or too wide for them.
  text.replace(0, kField, FormatFixedShowingDigits(x, kField, 1));
  nchar = kField;
}

std::string PrintNumberText(float x) {
  std::string text;
  int nchar = 0;
  FormatPrintNumber(text, x, nchar);
  return text.substr(0, static_cast<std::size_t>(nchar));
}

std::string FormatFixedShowingDigits(float x, int width, int decimals) {
  const std::string fixed = FormatF(x, width, decimals);
  if (x == 0.0f || fixed.find_first_of("123456789*") != std::string::npos) return fixed;
  return FormatE(ShortestDecimal(x), width, 3, 1);
}
