/*
 * Reads numbers and text from fixed column ranges of a line. Each numeric reader first packs its
 * field with Packed, which drops blanks and columns past the line's end, then applies the
 * line_words readers. ReadFixedWideReal builds on ReadFixedReal and falls back to the wide
 * reading.
 */
#include "exchange/fixed_column_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "exchange/line_words.h"
#include "exchange/text_lines.h"

namespace {

// The field's characters without blanks.
std::string Packed(std::string_view line, int firstColumn, int lastColumn) {
  // Example: columns 3-8 of "ab 1 2" pack to "12"; columns past the line's end add nothing.
  std::string out;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    if (c < 1 || c > static_cast<int>(line.size())) continue;
    const char ch = line[static_cast<std::size_t>(c - 1)];
    if (ch != ' ') out.push_back(ch);
  }
  return out;
}

}  // namespace

bool ReadFixedReal(std::string_view line, int firstColumn, int lastColumn, int decimals, float& value) {
  const std::string text = Packed(line, firstColumn, lastColumn);
  if (text.empty()) {
    value = 0.0f;
    return true;
  }
  float read = 0.0f;
  if (!ReadRealWord(text, read)) return false;
  // ReadRealWord has succeeded, so the text is a number single precision holds; only text without
  // a point or exponent is scaled.
  if (HasPointOrExponent(text)) {
    value = read;
    return true;
  }
  // Scaled from the exact digits, not from the single-precision reading.
  const double v = std::strtod(text.c_str(), nullptr) * std::pow(10.0, -decimals);
  // Scaling can take the value out of single-precision range, for example many digits with
  // negative decimals; such a field is refused.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(v);
  return true;
}

bool ReadFixedWideReal(std::string_view line, int firstColumn, int lastColumn, int decimals, float& value) {
  const std::string text = Packed(line, firstColumn, lastColumn);
  if (ReadFixedReal(line, firstColumn, lastColumn, decimals, value)) {
    // A non-zero value too small for single precision has read as 0.
    float wide = 0.0f;
    // The wide reading replaces the 0 only for text with a point or exponent; an all-blank field
    // or an integer field stays 0.
    if (value == 0.0f && HasPointOrExponent(text) && ReadWideRealWord(text, wide)) value = wide;
    return true;
  }
  // A field that ReadFixedReal refuses is read wide, so NaN, Inf or out-of-range text still gives
  // a value for the abscissa rule.
  return ReadWideRealWord(text, value);
}

bool ReadFixedInteger(std::string_view line, int firstColumn, int lastColumn, std::int32_t& value) {
  const std::string text = Packed(line, firstColumn, lastColumn);
  if (text.empty()) {
    value = 0;
    return true;
  }
  return ReadIntegerWord(text, value);
}

std::string ReadFixedText(std::string_view line, int firstColumn, int lastColumn) {
  std::string out;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const bool inside = c >= 1 && c <= static_cast<int>(line.size());
    out.push_back(inside ? line[static_cast<std::size_t>(c - 1)] : ' ');
  }
  return out;
}
