#include "core/string_library.h"

#include <algorithm>

namespace {

constexpr char kBlank = ' ';

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

int SizeOf(std::string_view s) { return static_cast<int>(s.size()); }

bool IsNonPrinting(char ch) {
  const int c = static_cast<unsigned char>(ch);
  return c < 32 || c == 127 || (c >= 169 && c <= 223) || c >= 253;
}

// The length in bytes of the well-formed UTF-8 letter that starts at str[i] (at
// most n - i bytes), for a letter from U+00A0 on (a printing one: not a C1 control);
// 0 when none starts there. Overlong forms, surrogates and code points beyond
// U+10FFFF are no letters.
int Utf8LetterLength(const char* str, int i, int n) {
  const auto byte = [str](int k) { return static_cast<unsigned char>(str[k]); };
  const int lead = byte(i);
  int length = 0;
  unsigned int code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > n) return 0;
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  const unsigned int least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code < 0xA0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

int TrimmedLength(const char* str, int n) {
  for (int i = n; i >= 1; --i) {
    if (str[i - 1] != kBlank) return i;
  }
  return 0;
}
int TrimmedLength(std::string_view s) { return TrimmedLength(s.data(), SizeOf(s)); }

int FirstNonBlank(const char* str, int n) {
  for (int i = 1; i <= n; ++i) {
    if (str[i - 1] != kBlank) return i;
  }
  return 0;
}
int FirstNonBlank(std::string_view s) { return FirstNonBlank(s.data(), SizeOf(s)); }

int FindSubstring(const char* str, int n, const char* pat, int m) {
  if (n < 1 || m < 1 || m > n) return 0;
  for (int i = 1; i + m - 1 <= n; ++i) {
    if (std::equal(pat, pat + m, str + i - 1)) return i;
  }
  return 0;
}
int FindSubstring(std::string_view s, std::string_view pat) {
  return FindSubstring(s.data(), SizeOf(s), pat.data(), SizeOf(pat));
}

int LastIndexOfChar(const char* str, int n, char ch) {
  for (int i = n; i >= 1; --i) {
    if (str[i - 1] == ch) return i;
  }
  return 0;
}
int LastIndexOfChar(std::string_view s, char ch) { return LastIndexOfChar(s.data(), SizeOf(s), ch); }

void ReplaceChar(char* str, int n, char oldCh, char newCh) {
  for (int i = 0; i < n; ++i) {
    if (str[i] == oldCh) str[i] = newCh;
  }
}

void FillString(char* str, int n, char ch) {
  for (int i = 0; i < n; ++i) str[i] = ch;
}

void CopyChars(char* dest, const char* src, int n) {
  for (int i = 0; i < n; ++i) dest[i] = src[i];
}

void ShiftString(char* str, int n, int k) {
  const int a = k < 0 ? -k : k;
  if (k == 0 || a >= n) return;
  if (k < 0) {
    for (int i = 1; i <= n - a; ++i) str[i - 1] = str[i + a - 1];
    FillString(str + n - a, a, kBlank);
  } else {
    for (int i = n; i >= a + 1; --i) str[i - 1] = str[i - a - 1];
    FillString(str, a, kBlank);
  }
}

int ReplaceSubstring(char* str, int n, const char* old, int lold, const char* repl, int lnew) {
  if (n < 1 || lold < 1) return 0;
  if (lnew < 0) lnew = 0;
  const int k = lnew - lold;
  int count = 0;
  int i = 1;
  // Characters after `end` are the blank fill that shrinking replacements
  // left behind: an occurrence starting there is not searched, or replacing
  // blanks by less would find its own fill again and never end.
  int end = n;
  while (i <= end) {
    const int rel = FindSubstring(str + i - 1, n - i + 1, old, lold);
    if (rel == 0) break;
    const int p = i + rel - 1;
    if (p > end) break;
    ++count;
    const int tail = n - p + 1;
    if (k != 0) {
      // A shift as wide as the tail moves all of it out: the tail is blank.
      // (ShiftString would leave it as it is, and an empty replacement of an
      // occurrence ending at n would then be found again forever.)
      if ((k < 0 ? -k : k) >= tail) {
        FillString(str + p - 1, tail, kBlank);
      } else {
        ShiftString(str + p - 1, tail, k);
      }
      end = std::clamp(end + k, 0, n);
    }
    const int copied = std::min(lnew, tail);
    CopyChars(str + p - 1, repl, copied);
    i = p + copied;
  }
  return count;
}
int ReplaceSubstring(std::string& s, std::string_view old, std::string_view repl) {
  return ReplaceSubstring(s.data(), SizeOf(s), old.data(), SizeOf(old), repl.data(), SizeOf(repl));
}

void NextWord(const char* line, int n, int& ipos, char* word, int lw) {
  FillString(word, lw, kBlank);
  if (n < 1 || ipos < 1 || ipos > n) return;
  int s = ipos;
  while (s <= n && line[s - 1] == kBlank) ++s;
  if (s > n) return;
  int e = s;  // first blank after the word, or n + 1
  while (e <= n && line[e - 1] != kBlank) ++e;
  ipos = e <= n ? e + 1 : n + 1;
  CopyChars(word, line + s - 1, std::min(lw, e - s));
}
std::string NextWord(std::string_view line, int& ipos, int lw) {
  if (lw < 1) lw = 0;
  std::string word(static_cast<std::size_t>(lw), kBlank);
  NextWord(line.data(), SizeOf(line), ipos, word.data(), lw);
  word.resize(static_cast<std::size_t>(TrimmedLength(word)));
  return word;
}

void UpperCase(char* str, int n) {
  for (int i = 0; i < n; ++i) str[i] = ToUpper(str[i]);
}
void UpperCase(std::string& s) { UpperCase(s.data(), SizeOf(s)); }

void LowerCaseRange(char* str, int i, int j) {
  for (int p = std::max(i, 1); p <= j; ++p) str[p - 1] = ToLower(str[p - 1]);
}

void StripTrailingChar(char* str, int& n, char ch) {
  if (n < 1) return;
  int last = n;
  while (last >= 1 && str[last - 1] == ch) --last;
  if (last == 0) {
    FillString(str, n, kBlank);
    return;
  }
  FillString(str + last, n - last, kBlank);
  n = last;
}

bool MatchAbbreviation(const char* text, const char* key, int n) {
  for (int i = 0; i < n; ++i) {
    const char k = key[i];
    const char t = text[i];
    if (IsLower(k)) {
      if (t == kBlank) return true;
      if (ToLower(t) != k) return false;
    } else if (t != k) {
      return false;
    }
  }
  return true;
}
bool MatchAbbreviation(std::string_view text, std::string_view key) {
  std::string padded(text.substr(0, key.size()));
  padded.resize(key.size(), kBlank);
  return MatchAbbreviation(padded.data(), key.data(), SizeOf(key));
}

void BlankNonPrinting(char* str, int n) { BlankNonPrintingCount(str, n); }
void BlankNonPrinting(std::string& s) { BlankNonPrintingCount(s.data(), SizeOf(s)); }

int BlankNonPrintingCount(char* str, int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // A letter beyond ASCII written as UTF-8 (a name typed or chosen in this
    // program, exported and read back) prints: its bytes stay together.
    if (const int letter = Utf8LetterLength(str, i, n); letter > 0) {
      i += letter - 1;
      continue;
    }
    if (IsNonPrinting(str[i])) {
      str[i] = kBlank;
      ++count;
    }
  }
  return count;
}

void BlankControlCharacters(std::string& s) {
  for (char& ch : s) {
    const int c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127) ch = kBlank;
  }
}

void FixRealText(char* text, int len) {
  if (len < 1) return;
  UpperCase(text, len);
  const bool hasE = LastIndexOfChar(text, len, 'E') > 0;
  const bool hasPoint = LastIndexOfChar(text, len, '.') > 0;
  if (hasPoint) return;
  if (!hasE) {
    const int last = TrimmedLength(text, len);
    if (last > 0 && last < len) text[last] = '.';
  } else {
    ReplaceSubstring(text, len, "E", 1, ".E", 2);
  }
}
void FixRealText(std::string& s) { FixRealText(s.data(), SizeOf(s)); }
