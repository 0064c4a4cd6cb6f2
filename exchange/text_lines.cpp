/*
 * Turns file bytes into lines, and number words into values, for the text imports. ReadTextLines
 * reads a file whole and splits it with SplitTextLines. TextLineReader instead walks a file
 * through a 64 KiB buffer, or walks a text in memory, giving one line per NextTextLine call after
 * OpenTextLineReader or TextLineReaderFromText has reset every field. The number readers share
 * ClassifyRealWord, which checks a word's syntax, builds the form std::from_chars accepts and
 * sorts the word into held, too small, too large, NaN or no number; each reader differs only in
 * which kinds it accepts and what value it gives each.
 */
#include "exchange/text_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "kit/read_open.h"

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  return text;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(text.substr(start));  // last line without a line end
      break;
    }
    std::size_t end = lf;
    // end > start keeps the look-back inside this line, and only one CR right before the LF is
    // dropped: "a\r\r\n" gives the line "a\r".
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

namespace {

// FailureWord passes a kit status through unchanged as a word of text_lines.h, so the two sets of
// numbers must agree.
static_assert(kTextFileUnreadable == kKitReadFailed && kTextNotAFile == kKitReadNotAFile &&
              kTextLinkNotFollowed == kKitReadLinkNotFollowed && kTextNoPermission == kKitReadNoPermission);

// The open's failure as a word of text_lines.h.
int FailureWord(int status) { return status == kKitReadOpened ? kTextFileUnreadable : status; }

}  // namespace

int ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t& bytes) {
  // Cleared first, so a failed read leaves no lines and a size of 0.
  lines.clear();
  bytes = 0;
  int status = kKitReadFailed;
  std::string text;
  if (KitReadPlainFile(path, std::string().max_size(), text, status) != 0) return FailureWord(status);
  bytes = text.size();
  lines = SplitTextLines(text);
  return 0;
}

int ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  return ReadTextLines(path, lines, bytes);
}

TextLineReader::~TextLineReader() {
  if (file != nullptr) std::fclose(file);
}

int OpenTextLineReader(const std::string& path, TextLineReader& r) {
  // A reused reader closes its earlier file and resets every position, so nothing of an earlier
  // text or buffer carries over.
  if (r.file != nullptr) std::fclose(r.file);
  r.file = nullptr;
  r.text = {};
  r.size = 0;
  r.offset = 0;
  r.at = r.end = 0;
  r.failed = false;
  int status = kKitReadFailed;
  const int fd = KitOpenPlainFile(path, false, status);
  if (fd < 0) return FailureWord(status);
  r.file = ::fdopen(fd, "rb");
  if (r.file == nullptr) {
    ::close(fd);
    return kTextFileUnreadable;
  }
  // The size is only a best effort: a failed seek, ftell's -1 or an empty file leaves it 0, and
  // rewind returns to the start either way.
  if (std::fseek(r.file, 0, SEEK_END) == 0) {
    const long length = std::ftell(r.file);
    if (length > 0) r.size = static_cast<std::uint64_t>(length);
  }
  std::rewind(r.file);
  r.buffer.resize(std::size_t{1} << 16);
  return 0;
}

void TextLineReaderFromText(std::string_view text, TextLineReader& r) {
  if (r.file != nullptr) std::fclose(r.file);
  r.file = nullptr;
  r.text = text;
  r.size = text.size();
  r.offset = 0;
  r.at = r.end = 0;
  r.failed = false;
}

void RewindTextLineReader(TextLineReader& r) {
  r.offset = 0;
  r.at = r.end = 0;
  r.failed = false;
  if (r.file != nullptr) std::rewind(r.file);
}

namespace {

// The next bytes of a file reader into its buffer; false at the end or on an error.
bool Refill(TextLineReader& r) {
  // fread gives 0 both at the end and on an error; ferror tells the two apart, so failed is set
  // only for an error, while the lines end in both cases.
  r.at = 0;
  r.end = std::fread(r.buffer.data(), 1, r.buffer.size(), r.file);
  if (r.end == 0 && std::ferror(r.file) != 0) r.failed = true;
  return r.end > 0;
}

}  // namespace

bool NextTextLine(TextLineReader& r, std::string& line) {
  line.clear();
  const std::size_t mark = kUtf8ByteOrderMark.size();
  if (r.file == nullptr) {
    // The mark is skipped by moving offset past it, so offset still counts its bytes.
    if (r.offset == 0 && r.text.starts_with(kUtf8ByteOrderMark)) r.offset = mark;
    if (r.offset >= r.text.size()) return false;
    const std::size_t start = static_cast<std::size_t>(r.offset);
    const std::size_t lf = r.text.find('\n', start);
    const std::size_t stop = lf == std::string_view::npos ? r.text.size() : lf;
    line.assign(r.text.substr(start, stop - start));
    // offset moves past the LF, or to the end for a last line without one, so the next call
    // returns false.
    r.offset = lf == std::string_view::npos ? r.text.size() : lf + 1;
    // A CR is dropped only when an LF ended the line, as SplitTextLines does: a final "a\r" keeps
    // its CR.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.pop_back();
  } else {
    // Only at offset 0, on the first call or after a rewind, is the first buffer checked for the
    // mark, which at and offset then step over.
    if (r.offset == 0 && Refill(r) &&
        std::string_view(r.buffer.data(), r.end).starts_with(kUtf8ByteOrderMark)) {
      r.at = mark;
      r.offset = mark;
    }
    // any tells an empty line between two LFs (true) from no bytes left (false).
    bool any = false;
    for (;;) {
      // A line longer than the buffer is appended piece by piece across refills until an LF or the
      // end of the file.
      if (r.at >= r.end && !Refill(r)) break;
      any = true;
      const char* from = r.buffer.data() + r.at;
      const void* hit = std::memchr(from, '\n', r.end - r.at);
      const std::size_t n =
          hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - from) : r.end - r.at;
      line.append(from, n);
      r.at += n;
      r.offset += n;
      if (hit) {
        ++r.at;
        ++r.offset;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        break;
      }
    }
    if (!any) return false;
  }
  return true;
}

namespace {

std::string_view TrimBlanks(std::string_view w) {
  while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
  while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
  return w;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

namespace {

// How a word reads as a real number.
enum class RealWord {
  kNoNumber,  // not a number at all
  kHeld,      // a value single precision holds (0 included)
  kTooSmall,  // non-zero, but too small for single precision
  kTooLarge,  // beyond the range of single precision (Inf text included)
  kNaN,       // NaN text
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// The word's kind, with value the number read (kHeld), or 0 of the word's sign;
// exact (when given) receives the word's value in double precision for kHeld.
RealWord ClassifyRealWord(std::string_view word, float& value, bool& negative, double* exact = nullptr) {
  std::string_view w = TrimBlanks(word);
  negative = false;
  if (w.empty()) {
    value = 0.0f;
    return RealWord::kHeld;
  }
  {
    std::string_view rest = w;
    const bool sign = rest.front() == '+' || rest.front() == '-';
    if (sign) rest.remove_prefix(1);
    // NaN and Inf text is sorted out before the digit scan, which would call it no number; a sign
    // before "nan" is allowed but not kept.
    if (EqualsIgnoringCase(rest, "nan")) return RealWord::kNaN;
    if (EqualsIgnoringCase(rest, "inf") || EqualsIgnoringCase(rest, "infinity")) {
      negative = w.front() == '-';
      return RealWord::kTooLarge;
    }
  }
  // Check the syntax and build the form from_chars takes: no "+", "e" for the
  // exponent letter. Also keep the decimal magnitude for the underflow test.
  std::string text;
  text.reserve(w.size());
  std::size_t i = 0;
  if (w[i] == '+' || w[i] == '-') {
    negative = w[i] == '-';
    // A plus sign is never copied, since from_chars refuses a leading "+".
    if (negative) text.push_back('-');
    ++i;
  }
  int digits = 0;
  bool nonZeroSeen = false;
  // For "123" the magnitude is 3, for "007" it is 1 (leading zeros are not counted), and for
  // "0.005" it is -2: one more than the power of ten of the first non-zero digit.
  long long magnitude = 0;  // decimal position of the first non-zero digit
  long long intDigits = 0;
  while (i < w.size() && IsDigit(w[i])) {
    if (w[i] != '0' && !nonZeroSeen) nonZeroSeen = true;
    if (nonZeroSeen) ++intDigits;
    text.push_back(w[i++]);
    ++digits;
  }
  magnitude = intDigits;
  if (i < w.size() && w[i] == '.') {
    text.push_back(w[i++]);
    long long pos = 0;
    while (i < w.size() && IsDigit(w[i])) {
      ++pos;
      if (w[i] != '0' && !nonZeroSeen) {
        nonZeroSeen = true;
        magnitude = -pos + 1;
      }
      text.push_back(w[i++]);
      ++digits;
    }
  }
  if (digits == 0) return RealWord::kNoNumber;
  long long exponent = 0;
  // "D" and "d" exponents are written as "e", the form from_chars reads.
  if (i < w.size() && (w[i] == 'E' || w[i] == 'e' || w[i] == 'D' || w[i] == 'd')) {
    text.push_back('e');
    ++i;
    bool expNegative = false;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) {
      expNegative = w[i] == '-';
      if (expNegative) text.push_back('-');
      ++i;
    }
    int expDigits = 0;
    while (i < w.size() && IsDigit(w[i])) {
      // The exponent stops growing near 1e8, so a long run of exponent digits cannot overflow
      // while its sign and size still decide the range test.
      if (exponent < 100000000) exponent = exponent * 10 + (w[i] - '0');
      text.push_back(w[i++]);
      ++expDigits;
    }
    if (expDigits == 0) return RealWord::kNoNumber;
    if (expNegative) exponent = -exponent;
  }
  if (i != w.size()) return RealWord::kNoNumber;
  // An all-zero mantissa such as "-0.000E5" is a held zero of its sign and never reaches
  // from_chars.
  value = negative ? -0.0f : 0.0f;
  if (exact) *exact = value;
  if (!nonZeroSeen) return RealWord::kHeld;
  float f = 0.0f;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
  if (ec == std::errc() && ptr == text.data() + text.size()) {
    if (!std::isfinite(f)) return RealWord::kTooLarge;
    value = f;
    // The same text is parsed again in double, so the exact value is the decimal rounded once, not
    // the float widened.
    if (exact) std::from_chars(text.data(), text.data() + text.size(), *exact);
    return RealWord::kHeld;
  }
  if (ec != std::errc::result_out_of_range) return RealWord::kNoNumber;
  // Out of range: too large or too small, by the decimal magnitude.
  return magnitude + exponent > 0 ? RealWord::kTooLarge : RealWord::kTooSmall;
}

}  // namespace

bool ReadRealWord(std::string_view word, float& value) {
  float v = 0.0f;
  bool negative = false;
  const RealWord kind = ClassifyRealWord(word, v, negative);
  // Too large, NaN and no number all fail, and the caller's value is left untouched.
  if (kind != RealWord::kHeld && kind != RealWord::kTooSmall) return false;
  value = v;  // too small: 0 of its sign
  return true;
}

bool ReadRealWordExact(std::string_view word, double& value) {
  float v = 0.0f;
  bool negative = false;
  double exact = 0.0;
  switch (ClassifyRealWord(word, v, negative, &exact)) {
    case RealWord::kHeld:
      value = exact;
      return true;
    case RealWord::kTooSmall:
      value = negative ? -0.0 : 0.0;
      return true;
    default:
      return false;
  }
}

bool ReadWideRealWord(std::string_view word, float& value) {
  float v = 0.0f;
  bool negative = false;
  switch (ClassifyRealWord(word, v, negative)) {
    case RealWord::kNoNumber:
      return false;
    case RealWord::kHeld:
      value = v;
      return true;
    case RealWord::kTooSmall:
      // copysign keeps the word's sign, so "-1e-60" reads as the negative smallest sub-normal.
      value = std::copysign(std::numeric_limits<float>::denorm_min(), negative ? -1.0f : 1.0f);
      return true;
    case RealWord::kTooLarge:
      value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
      return true;
    case RealWord::kNaN:
      value = std::numeric_limits<float>::quiet_NaN();
      return true;
  }
  return false;
}

bool ScaledValue(float value, float factor, float& scaled) {
  // The product is taken in single precision: 3e36 x 100 is infinite, so the value is refused.
  const float product = value * factor;
  if (!std::isfinite(product)) return false;
  scaled = product;
  return true;
}

bool ScaledWordValue(double value, double factor, double offset, float& scaled) {
  // The sum and the product are formed in double and rounded to single precision only once, at
  // this cast.
  const float held = static_cast<float>((value + offset) * factor);
  if (!std::isfinite(held)) return false;
  scaled = held;
  return true;
}

bool ReadIntegerWord(std::string_view word, std::int32_t& value) {
  std::string_view w = TrimBlanks(word);
  if (w.empty()) {
    value = 0;
    return true;
  }
  bool negative = false;
  if (w.front() == '+' || w.front() == '-') {
    negative = w.front() == '-';
    w.remove_prefix(1);
  }
  if (w.empty()) return false;
  long long v = 0;
  for (char ch : w) {
    if (!IsDigit(ch)) return false;
    v = v * 10 + (ch - '0');
    // The check after each digit keeps a long digit string from overflowing; 2147483648 passes
    // here and is kept only when the sign is "-", which gives INT32_MIN.
    if (v > 2147483648LL) return false;  // beyond 32 bits whatever the sign
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

std::string WordForMessage(std::string_view word) {
  // Only bytes are counted, so each byte of a multi-byte UTF-8 character becomes its own "?".
  std::string out(word.substr(0, 20));
  for (char& ch : out) {
    unsigned char u = static_cast<unsigned char>(ch);
    if (u < 32 || u > 126) ch = '?';
  }
  return out;
}
