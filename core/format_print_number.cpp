#include "core/format_print_number.h"

#include <cmath>

#include "core/fortran_format.h"
#include "core/string_library.h"

void FormatPrintNumber(std::string& text, float x, int& nchar) {
  constexpr int kField = 12;
  if (text.size() < kField) text.resize(kField);
  text.assign(text.size(), ' ');

  const std::string fine = FormatF(x, kField, 5);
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
  // Too small to show in 5 decimals, or too wide for them.
  text.replace(0, kField, FormatF(x, kField, 1));
  nchar = kField;
}

std::string PrintNumberText(float x) {
  std::string text;
  int nchar = 0;
  FormatPrintNumber(text, x, nchar);
  return text.substr(0, static_cast<std::size_t>(nchar));
}
