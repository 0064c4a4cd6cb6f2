// Display of numbers with Fortran edit formats, and reading typed numbers.

#include "kit/qt/edit_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit_dialog.h"

namespace kitqt {
namespace {

// Writes numbers with Fortran edit formats and reads numbers a user typed. FormatForDisplay
// normalises the format, reads an optional kP scale, the letter and w.d, then calls FixedPoint,
// Exponent, a G choice between the two, or integer rounding. Each returns asterisks when the text
// exceeds w, and Trim removes the padding. An empty, unreadable or unknown format falls back to
// Shortest, the fewest significant digits that read back as the same value. FormatShowingAll falls
// back to Shortest when the formatted text is all asterisks or has lost every nonzero digit.
// ReadReal and ReadInteger turn the outcome of ParseReal and ParseInteger into the kit's number
// status codes.
std::string Stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 1)), '*'); }

// Fw.d, right-aligned in w characters (without the alignment: the caller trims).
std::string FixedPoint(double v, int w, int d) {
  if (v == 0.0) v = 0.0;  // a negative zero is written without its sign
  // The 1e300 bound keeps the printed text within buf: about 300 integer digits plus at most 60
  // decimals.
  if (!std::isfinite(v) || std::fabs(v) >= 1e300) return Stars(w);
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(d, 0, 60), v);
  std::string s = buf;
  // A format with no decimals still shows the point: 3 with F4.0 gives "3.".
  if (d == 0) s += '.';
  // For example, 0.5 with F4.3 prints "0.500", five characters, which fits as ".500".
  if (static_cast<int>(s.size()) > w) {
    // Drop the optional zero before the point: "0.5" -> ".5", "-0.5" -> "-.5".
    const std::size_t z = s[0] == '-' ? 1 : 0;
    if (s.size() > z + 1 && s[z] == '0' && s[z + 1] == '.') s.erase(z, 1);
  }
  if (static_cast<int>(s.size()) > w) return Stars(w);
  return s;
}

// kPEw.d: scale 1 gives d.ddddE+xx, scale 0 gives 0.ddddE+xx.
std::string Exponent(double v, int w, int d, int scale) {
  if (!std::isfinite(v)) return Stars(w);
  if (v == 0.0) {
    // Zero ignores the scale: d 3 gives "0.000E+00", nine characters.
    const std::string s = "0." + std::string(static_cast<std::size_t>(std::max(d, 0)), '0') + "E+00";
    return static_cast<int>(s.size()) > w ? Stars(w) : s;
  }
  // A scale above 1 is treated as 1 and a negative scale as 0.
  const int digits = scale >= 1 ? d + 1 : d;  // significant digits shown
  char buf[128];
  // For example, 1234.6 with d 3 and scale 0 prints "1.23E+03", which becomes "0.123E+04"; with
  // scale 1 it prints "1.235E+03", which is kept as is.
  std::snprintf(buf, sizeof buf, "%.*E", std::max(digits - 1, 0), v);
  // buf: [-]m.mmmE[+-]xx
  std::string s = buf;
  const std::size_t e = s.find('E');
  std::string mant = s.substr(0, e);
  int exp = std::atoi(s.c_str() + e + 1);
  const bool neg = mant[0] == '-';
  if (neg) mant.erase(0, 1);
  std::string digitsOnly;
  for (char c : mant) {
    if (c != '.') digitsOnly += c;
  }
  std::string body;
  if (scale >= 1) {
    body = digitsOnly.substr(0, 1) + "." + digitsOnly.substr(1);
  } else {
    body = "0." + digitsOnly;
    // Moving the point one place left raises the exponent by one.
    exp += 1;
  }
  char ebuf[16];
  // A three-digit exponent replaces the letter E: 1e123 with d 3 and scale 0 gives "0.100+124".
  if (std::abs(exp) <= 99) {
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  } else {
    std::snprintf(ebuf, sizeof ebuf, "%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
  }
  std::string out = (neg ? "-" : "") + body + ebuf;
  // The leading zero is dropped only for a positive value with scale 0, and only when the text is
  // too wide: "0.123E+04" becomes ".123E+04".
  if (static_cast<int>(out.size()) > w && !neg && scale == 0 && out.rfind("0.", 0) == 0) out.erase(0, 1);
  if (static_cast<int>(out.size()) > w) return Stars(w);
  return out;
}

std::string Shortest(double v, bool isFloat) {
  char buf[64];
  // Tries 1 to 17 significant digits, and 17 always reads back as the same double. A float is
  // compared as a float, so 0.1f stops at "0.1".
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, v);
    const double back = std::strtod(buf, nullptr);
    if (isFloat ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
  }
  std::string s = buf;
  // "%g" with few digits turns 10 into "1e+01": numbers of everyday size are shown
  // in fixed notation with the digits found above.
  const double a = std::fabs(v);
  // An e form for 1 to below 1e7 means every digit found lies before the point, so no decimals are
  // lost: 10 gives "1e+01" and then "10".
  if (s.find('e') != std::string::npos && a >= 1.0 && a < 1e7) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    s = buf;
  }
  // A REAL always shows its point: "2.0", not "2".
  if (std::isfinite(v) && s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

std::string Trim(std::string s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  const std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

std::string FormatForDisplay(double value, std::string_view format, bool isFloat) {
  std::string f;
  for (char c : format) {
    if (c != '(' && c != ')' && c != ' ') f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (f.empty()) return Shortest(value, isFloat);
  // NaN is checked only after the empty-format case, so Shortest handles NaN when there is no
  // format.
  if (std::isnan(value)) return "NaN";
  int scale = 0;
  std::size_t i = 0;
  // Scale factor "kP".
  if (const std::size_t p = f.find('P');
      p != std::string::npos && p + 1 < f.size() && std::isalpha(f[p + 1])) {
    scale = std::atoi(f.substr(0, p).c_str());
    i = p + 1;
  }
  const char kind = f[i];
  int w = 0, d = 0;
  const char* widths = f.c_str() + i + 1;
  // Without ".d", d stays 0: "I5" gives w 5 and d 0.
  if (std::sscanf(widths, "%d.%d", &w, &d) < 1) return Shortest(value, isFloat);
  if (w <= 0) return Shortest(value, isFloat);
  switch (kind) {
    case 'F':
      return Trim(FixedPoint(value, w, d));
    case 'E':
      return Trim(Exponent(value, w, d, scale));
    case 'G': {
      const double a = std::fabs(value);
      // Magnitudes below 0.1 or at least 10^d use the exponent form, and only this branch uses the
      // scale.
      if (a != 0.0 && (a < 0.1 || a >= std::pow(10.0, d))) return Trim(Exponent(value, w, d, scale));
      const int intDigits = a == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
      // The fixed form leaves 4 columns for the exponent part and keeps d significant digits:
      // 123.456 with G12.5 becomes F8.2, "123.46".
      return Trim(FixedPoint(value, std::max(w - 4, 1), std::max(d - intDigits, 0)));
    }
    case 'I': {
      // The bound keeps llround within long long range; halves round away from zero and d is
      // ignored.
      if (!std::isfinite(value) || std::fabs(value) > 9.2e18) return Stars(w);
      const std::string s = std::to_string(std::llround(value));
      return static_cast<int>(s.size()) > w ? Stars(w) : s;
    }
    default:
      return Shortest(value, isFloat);
  }
}

std::string FormatShowingAll(double value, std::string_view format, bool isFloat) {
  std::string s = FormatForDisplay(value, format, isFloat);
  // Asterisks, or a value other than 0 that the format rounds to nothing but zeros.
  const bool stars = !s.empty() && s.find_first_not_of('*') == std::string::npos;
  // For example, 2.5E-05 with F8.3 gives "0.000", which has no digit 1 to 9, so the full value is
  // shown instead.
  const bool lost = value != 0.0 && std::isfinite(value) && s.find_first_of("123456789") == std::string::npos;
  if (!stars && !lost) return s;
  s = Shortest(value, isFloat);
  const std::size_t e = s.find('e');
  if (e == std::string::npos) return s;
  // "1.5e+08" -> "1.5E+08", "1e+08" -> "1.0E+08".
  std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  return mantissa + "E" + s.substr(e + 1);
}

// Besides trimming and the D letter, the text may hold only digits, points, signs and E, and
// strtod must use all of it. "." alone or "1.5x" is refused. A value past the double range comes
// back as infinity, which ReadReal then rejects.
bool ParseReal(std::string_view text, double& value) {
  std::string s(text);
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  s = s.substr(a, s.find_last_not_of(" \t") - a + 1);
  for (char& c : s) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  // Plain decimal forms only: no hexadecimal, no "inf"/"nan" words.
  for (char c : s) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'E' ||
          c == 'e')) {
      return false;
    }
  }
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0') return false;
  value = v;
  return true;
}

bool ParseInteger(std::string_view text, long long& value) {
  std::string s(text);
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  s = s.substr(a, s.find_last_not_of(" \t") - a + 1);
  errno = 0;
  char* end = nullptr;
  // Base 10 only: "+5" is taken, while "5.0" is refused because strtoll stops at the point;
  // overflow is refused through ERANGE.
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || errno == ERANGE) return false;
  value = v;
  return true;
}

int ReadReal(std::string_view text, float& value) {
  double v = 0;
  if (!ParseReal(text, v)) return kKitNumberNotANumber;
  // The negated form also refuses infinity: "1E39" is beyond a REAL.
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return kKitNumberBeyondReal;
  const auto f = static_cast<float>(v);
  // Only text whose mantissa has no nonzero digit may read as 0: "0.0E5" is taken, while "1E-50"
  // is beyond a REAL.
  if (f == 0.0f) {
    // "1E-50" reads as 0 (or as less than the least REAL): a digit other than 0
    // before the exponent says that it is not.
    const std::size_t e = text.find_first_of("EeDd");
    const std::string_view mantissa = text.substr(0, e);
    if (mantissa.find_first_of("123456789") != std::string_view::npos) return kKitNumberBeyondReal;
  }
  value = f;
  return kKitNumberTaken;
}

int ReadInteger(std::string_view text, long long minimum, long long maximum, long long& value) {
  long long v = 0;
  if (!ParseInteger(text, v)) {
    // Digits alone, too many for 64 bits: a number, far out of range.
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    // One leading sign is allowed: "-99999999999999999999" is out of range, while "12a" is not a
    // number.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    const bool digits = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return digits ? kKitNumberOutOfRange : kKitNumberNotANumber;
  }
  // Both bounds are inclusive.
  if (v < minimum || v > maximum) return kKitNumberOutOfRange;
  value = v;
  return kKitNumberTaken;
}

}  // namespace kitqt
