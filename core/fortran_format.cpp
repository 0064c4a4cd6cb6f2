#include "core/fortran_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string PadLeft(const std::string& s, int w) {
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Right-aligns text in w characters. optionalZero is the index of a "0"
// before the point that may be left off when the text is one too long.
std::string Fit(std::string s, int w, std::size_t optionalZero = std::string::npos) {
  if (static_cast<int>(s.size()) <= w) return PadLeft(s, w);
  if (optionalZero != std::string::npos && static_cast<int>(s.size()) - 1 <= w) {
    s.erase(optionalZero, 1);
    return PadLeft(s, w);
  }
  return Stars(w);
}

// NaN and infinities as gfortran writes them in a field of w.
std::string NonFinite(double v, int w) {
  if (w < 3) return Stars(w);
  std::string s(static_cast<std::size_t>(w), ' ');
  if (std::isnan(v)) {
    s.replace(static_cast<std::size_t>(w - 3), 3, "NaN");
    return s;
  }
  const bool neg = std::signbit(v);
  const int room = neg ? w - 1 : w;
  if (room < 3) return Stars(w);
  const std::string body = room >= 8 ? "Infinity" : "Inf";
  return PadLeft((neg ? "-" : "") + body, w);
}

// printf of a non-negative value; the C library rounds the exact binary value.
std::string Print(const char* fmt, int precision, double a) {
  // One pass for the usual short text; a second only for one that is longer.
  char buffer[64];
  const int len = std::snprintf(buffer, sizeof buffer, fmt, precision, a);
  if (len < 0) return {};
  if (static_cast<std::size_t>(len) < sizeof buffer)
    return std::string(buffer, static_cast<std::size_t>(len));
  std::string s(static_cast<std::size_t>(len) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, precision, a);
  s.resize(static_cast<std::size_t>(len));
  return s;
}

// Significant digits and decimal exponent of |v| rounded to `digits`
// significant digits: |v| ~ 0.DIGITS x 10^exponent. Zero gives zeros and 0.
void Significant(double a, int digits, std::string& out, int& exponent) {
  if (a == 0.0) {
    out.assign(static_cast<std::size_t>(digits), '0');
    exponent = 0;
    return;
  }
  const std::string e = Print("%.*e", digits - 1, a);  // d.ddde+XX
  out.clear();
  std::size_t i = 0;
  for (; i < e.size() && e[i] != 'e'; ++i) {
    if (e[i] != '.') out += e[i];
  }
  exponent = std::atoi(e.c_str() + i + 1) + 1;
}

std::string ExponentField(int x, int expDigits) {
  const int ax = std::abs(x);
  const char sign = x < 0 ? '-' : '+';
  if (expDigits <= 0) {
    if (ax <= 99) return std::string("E") + sign + (ax < 10 ? "0" : "") + std::to_string(ax);
    if (ax <= 999) return std::string(1, sign) + std::to_string(ax);
    return {};
  }
  std::string digits = std::to_string(ax);
  if (static_cast<int>(digits.size()) > expDigits) return {};
  return std::string("E") + sign + std::string(static_cast<std::size_t>(expDigits) - digits.size(), '0') +
         digits;
}

}  // namespace

std::string FormatF(double v, int w, int d) {
  if (w <= 0) return {};
  if (d < 0) return Stars(w);
  if (!std::isfinite(v)) return NonFinite(v, w);
  const std::string sign = v < 0.0 ? "-" : "";
  const std::string body = Print("%#.*f", d, std::fabs(v));  // always has a point
  std::size_t optionalZero = std::string::npos;
  if (d > 0 && body.size() >= 2 && body[0] == '0' && body[1] == '.') optionalZero = sign.size();
  return Fit(sign + body, w, optionalZero);
}

std::string FormatE(double v, int w, int d, int scale, int expDigits) {
  if (w <= 0) return {};
  if (!std::isfinite(v)) return NonFinite(v, w);
  if (d < 0 || scale <= -d || scale >= d + 2) return Stars(w);
  const int digits = scale > 0 ? d + 1 : d + scale;
  std::string sig;
  int exponent = 0;
  Significant(std::fabs(v), digits, sig, exponent);
  const std::string sign = v < 0.0 ? "-" : "";
  std::string mantissa;
  std::size_t optionalZero = std::string::npos;
  if (scale > 0) {
    mantissa =
        sig.substr(0, static_cast<std::size_t>(scale)) + "." + sig.substr(static_cast<std::size_t>(scale));
  } else {
    mantissa = "0." + std::string(static_cast<std::size_t>(-scale), '0') + sig;
    optionalZero = sign.size();
  }
  const std::string exp = ExponentField(v == 0.0 ? 0 : exponent - scale, expDigits);
  if (exp.empty()) return Stars(w);
  return Fit(sign + mantissa + exp, w, optionalZero);
}

namespace {

// Decimal exponent of v rounded to kKeptSignificantDigits significant digits
// (v ~ d.dddddd x 10^exponent), into `digits` the rounded digits as printf
// writes them ("4.308121e+01"); 0 for zero.
int KeptDigitsExponent(double v, std::string& digits) {
  digits = Print("%.*e", kKeptSignificantDigits - 1, std::fabs(v));
  const std::size_t e = digits.find('e');
  return e == std::string::npos ? 0 : std::atoi(digits.c_str() + e + 1);
}

// Exponent of the E forms: "E+05", "E-30" (full) or "E5", "E-30" (short).
std::string LetterExponent(int x, bool full) {
  const std::string digits = std::to_string(std::abs(x));
  if (!full) return "E" + std::string(x < 0 ? "-" : "") + digits;
  return std::string("E") + (x < 0 ? '-' : '+') + (digits.size() < 2 ? "0" : "") + digits;
}

// The exponent forms of v with `digits` significant digits, in order of
// preference (FormatFOrE); the decimals are the field's, for the implied ones.
std::vector<std::string> ExponentForms(double v, int digits, int decimals, NumberReading reading) {
  std::string sig;
  int exponent = 0;  // |v| ~ 0.SIG x 10^exponent
  Significant(std::fabs(v), digits, sig, exponent);
  const std::string sign = v < 0.0 ? "-" : "";
  const std::string mantissa = sign + sig.substr(0, 1) + "." + sig.substr(1);
  std::vector<std::string> forms = {mantissa + LetterExponent(exponent - 1, true),
                                    mantissa + LetterExponent(exponent - 1, false)};
  // The digits without their trailing zeros as a whole number: v = whole x 10^scale.
  std::string whole = sig;
  while (whole.size() > 1 && whole.back() == '0') whole.pop_back();
  int scale = exponent - static_cast<int>(whole.size());
  if (reading == NumberReading::kImpliedDecimals) scale += decimals;
  whole = sign + whole;
  if (scale == 0) {
    forms.push_back(whole);
    return forms;
  }
  forms.push_back(whole + LetterExponent(scale, false));
  if (reading == NumberReading::kImpliedDecimals)
    forms.push_back(whole + (scale > 0 ? "+" : "-") + std::to_string(std::abs(scale)));
  return forms;
}

// FixedFormKeepsDigits of v, given its Fw.d text. The text lies within half
// a unit in the seventh significant digit of v when its d decimals reach that
// digit (rounding to d decimals moves v by half a unit in the last decimal at
// most); otherwise the text holds at most seven significant digits, and it lies
// that close only when it is v rounded to seven digits.
bool FixedTextKeepsDigits(const std::string& fixed, double v, int d, bool blankBefore) {
  if (!std::isfinite(v)) return false;
  if (fixed.empty() || fixed.find('*') != std::string::npos) return false;
  if (blankBefore && fixed.front() != ' ') return false;
  std::string kept;
  const int exponent = KeptDigitsExponent(v, kept);
  if (d >= kKeptSignificantDigits - 1 - exponent) return true;
  std::string back;
  KeptDigitsExponent(std::strtod(fixed.c_str(), nullptr), back);
  return back == kept;
}

}  // namespace

double SingleReadBackDigits(double v) {
  // Seven digits of a value read back as the nearest single value keep them,
  // but for those of a power of ten: only there can that value lie in the
  // decade below, where half a unit is ten times smaller.
  const double a = std::fabs(v);
  if (!(a > 1e-46 && a < 1e39)) return v;  // no single value about it, or NaN
  static const std::array<double, 86> kPowers = [] {
    std::array<double, 86> p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::pow(10.0, static_cast<int>(i) - 46);
    return p;
  }();
  // 10^k for the k that log10(a) lies about: a lies in [2^e, 2^(e+1)).
  const int e = std::ilogb(a);
  const int k = static_cast<int>(std::floor(e * 0.30102999566398120)) + 46;
  bool aboutPower = false;
  for (int i = std::max(k - 1, 0); i <= std::min(k + 2, 85); ++i)
    aboutPower = aboutPower || std::fabs(a - kPowers[static_cast<std::size_t>(i)]) <= 1e-6 * a;
  if (!aboutPower) return v;
  std::string kept;
  KeptDigitsExponent(v, kept);
  const float back = std::strtof(kept.c_str(), nullptr);
  if (back == 0.0f || !std::isfinite(back)) return v;
  std::string again;
  KeptDigitsExponent(back, again);
  return again == kept ? v : std::copysign(static_cast<double>(back), v);
}

bool FixedFormKeepsDigits(double v, int w, int d, bool blankBefore) {
  return FixedTextKeepsDigits(FormatF(v, w, d), v, d, blankBefore);
}

std::string FormatFOrE(double v, int w, int d, bool blankBefore, NumberReading reading) {
  const std::string fixed = FormatF(v, w, d);
  if (!std::isfinite(v) || w <= 0 || FixedTextKeepsDigits(fixed, v, d, blankBefore)) return fixed;
  const std::size_t width = static_cast<std::size_t>(w);
  const double digitsOf = SingleReadBackDigits(v);
  for (int digits = kKeptSignificantDigits; digits >= 1; --digits) {
    for (const std::string& form : ExponentForms(digitsOf, digits, d, reading)) {
      if (form.size() < width) return PadLeft(form, w);
      if (!blankBefore && form.size() == width) return form;
    }
  }
  return Stars(w);
}

std::string FormatI(long long v, int w) {
  if (w <= 0) return {};
  return Fit(std::to_string(v), w);
}

std::string FormatIWidened(long long v, int w) {
  const std::string digits = std::to_string(v);
  return static_cast<int>(digits.size()) <= w ? PadLeft(digits, w) : digits;
}

std::string FormatFWidened(double v, int w, int d) {
  const std::string fixed = FormatF(v, w, d);
  if (!std::isfinite(v) || fixed.find('*') == std::string::npos) return fixed;
  // As many characters as the value's digits, its sign and its decimals take.
  const int need = std::snprintf(nullptr, 0, "%.*f", d, v);
  return FormatF(v, std::max(w, need), d);
}

std::string FormatL(bool v, int w) {
  if (w <= 0) return {};
  return PadLeft(v ? "T" : "F", w);
}

std::string FormatA(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  if (static_cast<std::size_t>(w) <= s.size()) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return PadLeft(std::string(s), w);
}

// ---- Format lists ------------------------------------------------------

namespace {

struct Descriptor {
  enum Kind { kLiteral, kSkip, kNewLine, kScale, kF, kE, kI, kL, kA } kind = kLiteral;
  std::string text;  // kLiteral
  int w = -1;        // field width (-1: plain A)
  int d = 0;         // decimals; kScale: the factor; kSkip: the count
  int e = 0;         // exponent digits of Ew.dEe
  bool IsData() const { return kind >= kF; }
};

Descriptor Make(Descriptor::Kind kind, std::string text = {}, int d = 0) {
  Descriptor dsc;
  dsc.kind = kind;
  dsc.text = std::move(text);
  dsc.d = d;
  return dsc;
}

class FormatParser {
 public:
  explicit FormatParser(std::string_view f) : f_(f) {}

  bool Parse(std::vector<Descriptor>& out) {
    Trim();
    if (!f_.empty() && f_.front() == '(' && f_.back() == ')') {
      f_ = f_.substr(1, f_.size() - 2);
    }
    pos_ = 0;
    while (true) {
      SkipBlanks();
      if (pos_ >= f_.size()) return true;
      const char c = f_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == '/') {
        ++pos_;
        out.push_back(Make(Descriptor::kNewLine));
        continue;
      }
      if (c == '\'' || c == '"') {
        if (!Quoted(out)) return false;
        continue;
      }
      int count = 1;
      bool haveCount = false;
      bool negative = false;
      if (c == '-' || c == '+') {
        negative = c == '-';
        ++pos_;
        if (!Number(count)) return false;
        haveCount = true;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        Number(count);
        haveCount = true;
      }
      SkipBlanks();
      if (pos_ >= f_.size()) return false;
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(f_[pos_++])));
      if (letter == 'P') {
        if (!haveCount) return false;
        out.push_back(Make(Descriptor::kScale, {}, negative ? -count : count));
        continue;
      }
      if (negative) return false;
      if (letter == 'X') {
        out.push_back(Make(Descriptor::kSkip, {}, count));
        continue;
      }
      if (letter == 'H') {
        if (!haveCount || pos_ + static_cast<std::size_t>(count) > f_.size()) return false;
        out.push_back(
            Make(Descriptor::kLiteral, std::string(f_.substr(pos_, static_cast<std::size_t>(count)))));
        pos_ += static_cast<std::size_t>(count);
        continue;
      }
      Descriptor dsc;
      switch (letter) {
        case 'F':
          dsc.kind = Descriptor::kF;
          break;
        case 'E':
          dsc.kind = Descriptor::kE;
          break;
        case 'I':
          dsc.kind = Descriptor::kI;
          break;
        case 'L':
          dsc.kind = Descriptor::kL;
          break;
        case 'A':
          dsc.kind = Descriptor::kA;
          break;
        default:
          return false;
      }
      if (!Width(dsc)) return false;
      if (count < 1) return false;
      for (int k = 0; k < count; ++k) out.push_back(dsc);
    }
  }

 private:
  void Trim() {
    while (!f_.empty() && f_.front() == ' ') f_.remove_prefix(1);
    while (!f_.empty() && f_.back() == ' ') f_.remove_suffix(1);
  }
  void SkipBlanks() {
    while (pos_ < f_.size() && f_[pos_] == ' ') ++pos_;
  }
  bool Number(int& value) {
    SkipBlanks();
    const std::size_t start = pos_;
    long v = 0;
    while (pos_ < f_.size() && std::isdigit(static_cast<unsigned char>(f_[pos_]))) {
      v = v * 10 + (f_[pos_] - '0');
      if (v > 100000) return false;
      ++pos_;
    }
    value = static_cast<int>(v);
    return pos_ > start;
  }
  bool Quoted(std::vector<Descriptor>& out) {
    const char q = f_[pos_++];
    std::string text;
    while (pos_ < f_.size()) {
      if (f_[pos_] == q) {
        if (pos_ + 1 < f_.size() && f_[pos_ + 1] == q) {
          text += q;
          pos_ += 2;
          continue;
        }
        ++pos_;
        out.push_back(Make(Descriptor::kLiteral, text));
        return true;
      }
      text += f_[pos_++];
    }
    return false;
  }
  bool Width(Descriptor& dsc) {
    const bool hasWidth = pos_ < f_.size() && std::isdigit(static_cast<unsigned char>(f_[pos_]));
    if (!hasWidth) return dsc.kind == Descriptor::kA;  // plain A
    if (!Number(dsc.w) || dsc.w < 1) return false;
    const bool real = dsc.kind == Descriptor::kF || dsc.kind == Descriptor::kE;
    if (!real) return true;
    if (pos_ >= f_.size() || f_[pos_] != '.') return false;
    ++pos_;
    if (!Number(dsc.d)) return false;
    if (dsc.kind == Descriptor::kE && pos_ < f_.size() &&
        std::toupper(static_cast<unsigned char>(f_[pos_])) == 'E') {
      ++pos_;
      if (!Number(dsc.e) || dsc.e < 1) return false;
    }
    return true;
  }

  std::string_view f_;
  std::size_t pos_ = 0;
};

std::string WriteItem(const Descriptor& dsc, const FortranItem& item, int scale) {
  const int w = dsc.w;
  const auto* f = std::get_if<float>(&item.v);
  const auto* g = std::get_if<double>(&item.v);
  const auto* i = std::get_if<long long>(&item.v);
  const auto* b = std::get_if<bool>(&item.v);
  const auto* s = std::get_if<std::string>(&item.v);
  const bool numeric = f || g || i;
  const double real = f ? static_cast<double>(*f) : g ? *g : i ? static_cast<double>(*i) : 0.0;
  switch (dsc.kind) {
    case Descriptor::kF:
      return numeric ? FormatF(scale == 0 ? real : real * std::pow(10.0, scale), w, dsc.d) : Stars(w);
    case Descriptor::kE:
      return numeric ? FormatE(real, w, dsc.d, scale, dsc.e) : Stars(w);
    case Descriptor::kI:
      return i ? FormatI(*i, w) : Stars(w);
    case Descriptor::kL:
      return b ? FormatL(*b, w) : Stars(w);
    case Descriptor::kA:
      return s ? FormatA(*s, w) : Stars(w < 0 ? 1 : w);
    default:
      return {};
  }
}

}  // namespace

std::string FortranFormatList(std::string_view fmt, std::initializer_list<FortranItem> items) {
  std::vector<Descriptor> list;
  if (!FormatParser(fmt).Parse(list)) return {};
  bool anyData = false;
  for (const Descriptor& d : list) anyData = anyData || d.IsData();

  std::string out;
  const FortranItem* next = items.begin();
  int scale = 0;
  while (true) {
    for (const Descriptor& d : list) {
      if (d.IsData()) {
        if (next == items.end()) return out;
        out += WriteItem(d, *next++, scale);
        continue;
      }
      switch (d.kind) {
        case Descriptor::kLiteral:
          out += d.text;
          break;
        case Descriptor::kSkip:
          out.append(static_cast<std::size_t>(d.d), ' ');
          break;
        case Descriptor::kNewLine:
          out += '\n';
          break;
        case Descriptor::kScale:
          scale = d.d;
          break;
        default:
          break;
      }
    }
    if (!anyData || next == items.end()) return out;
    out += '\n';  // items left: the list starts again on a new record
  }
}

// ---- List-directed records ----------------------------------------------

namespace {

// A real in list-directed form, `digits` significant digits in a field of w:
// fixed point with `expDigits` + 2 trailing blanks when the rounded
// magnitude lies from 0.1 to below 10^digits (and for 0), else 1PEw.(digits-1).
std::string ListReal(double v, int digits, int w, int expDigits) {
  if (!std::isfinite(v)) return NonFinite(v, w);
  const int trailing = expDigits + 2;
  std::string sig;
  int exponent = 0;  // |v| ~ 0.SIG x 10^exponent
  Significant(std::fabs(v), digits, sig, exponent);
  if (v == 0.0) exponent = 1;
  if (exponent >= 0 && exponent <= digits) {
    return FormatF(v, w - trailing, digits - exponent) + std::string(static_cast<std::size_t>(trailing), ' ');
  }
  return FormatE(v, w, digits - 1, 1, expDigits);
}

}  // namespace

std::string ListDirectedList(std::initializer_list<FortranItem> items) {
  std::string out;
  bool first = true;
  bool afterText = false;
  for (const FortranItem& item : items) {
    const bool isText = std::holds_alternative<std::string>(item.v);
    if (first || !(isText && afterText)) out += ' ';
    first = false;
    if (const auto* f = std::get_if<float>(&item.v)) {
      out += ListReal(*f, 9, 16, 2);
    } else if (const auto* g = std::get_if<double>(&item.v)) {
      out += ListReal(*g, 17, 25, 3);
    } else if (const auto* i = std::get_if<long long>(&item.v)) {
      const bool fits32 = *i >= -2147483648LL && *i <= 2147483647LL;
      out += FormatI(*i, fits32 ? 11 : 20);
    } else if (const auto* b = std::get_if<bool>(&item.v)) {
      out += *b ? "T" : "F";
    } else {
      out += std::get<std::string>(item.v);
    }
    afterText = isText;
  }
  return out;
}
