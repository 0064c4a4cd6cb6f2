/*
 * Reads Fortran Fw.d number fields. ReadFixedField drops every blank, parses the sign, the
 * mantissa digits and an optional exponent, then builds a decimal text such as "1000e-2" for
 * strtod. ReadFixedFields cuts a record into consecutive width-sized slices and stops at the first
 * one that fails.
 */
#include "core/fixed_field_reader.h"

#include <cmath>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadFixedField(std::string_view field, int decimals, float& value) {
  std::string t;
  t.reserve(field.size());
  for (char c : field)
    if (c != ' ') t.push_back(c);
  if (t.empty()) {
    value = 0.0f;
    return true;
  }
  std::size_t i = 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  std::string digits;  // mantissa digits without the point
  bool point = false;
  int afterPoint = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (IsDigit(c)) {
      digits.push_back(c);
      if (point) ++afterPoint;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A sign or point with no digits, such as "-" or ".", is an error.
  if (digits.empty()) return false;
  long exponent = 0;
  // When a sign follows the mantissa, the exponent letter may be left out: "1.5+3" reads as 1.5E3.
  if (i < t.size()) {
    char c = t[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') {
      ++i;
      if (i >= t.size()) return false;
      c = t[i];
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool expNegative = false;
    if (t[i] == '+' || t[i] == '-') expNegative = t[i++] == '-';
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i) {
      if (!IsDigit(t[i])) return false;
      // Growth stops at 100000, so a long run of digits cannot overflow the long.
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }
  // Without a point, the last d digits are decimals.
  const long scale = exponent - (point ? afterPoint : decimals);
  const std::string text = digits + "e" + std::to_string(scale);
  const double v = std::strtod(text.c_str(), nullptr);
  // Values beyond the largest single-precision value fail rather than becoming infinity.
  if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return false;
  value = static_cast<float>(negative ? -v : v);
  return true;
}

int ReadFixedFields(std::string_view record, int count, int width, int decimals, float* values) {
  for (int k = 0; k < count; ++k) {
    const std::size_t start = static_cast<std::size_t>(k) * static_cast<std::size_t>(width);
    std::string_view field;
    // A field starting past the record's end stays empty and reads as 0. The last field may be cut
    // short.
    if (start < record.size()) field = record.substr(start, static_cast<std::size_t>(width));
    if (!ReadFixedField(field, decimals, values[k])) return k + 1;
  }
  return 0;
}
