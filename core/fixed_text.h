#pragma once
// Fixed-length, blank-padded text fields (never NUL-terminated), as stored in
// records and files: N bytes of UTF-8 text. Comparisons run over the whole length,
// blanks included.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The first n bytes of s, or fewer so that no UTF-8 letter is cut: a letter that
// begins before byte n and ends after it is left out whole. Bytes that are not
// UTF-8 (a text of an older file) are cut at n as they stand.
inline std::string_view CutAtLetter(std::string_view s, std::size_t n) {
  if (s.size() <= n) return s;
  const auto continuation = [&s](std::size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
  if (!continuation(n)) return s.substr(0, n);
  // Back over the letter's continuation bytes kept (a letter has at most three).
  std::size_t first = n;
  while (first > 0 && n - first < 3 && continuation(first - 1)) --first;
  if (first == 0 || continuation(first - 1)) return s.substr(0, n);
  --first;
  const auto lead = static_cast<unsigned char>(s[first]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
  return s.substr(0, first + length > n ? first : n);
}

template <std::size_t N>
struct FixedText {
  std::array<char, N> c;

  FixedText() { c.fill(' '); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit from literals is intended
  FixedText(const char* s) { assign(s); }       // NOLINT
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  FixedText& operator=(const char* s) {
    assign(s);
    return *this;
  }

  // Copies s, cut to N bytes at a letter's boundary (CutAtLetter), padded with blanks.
  void assign(std::string_view s) {
    c.fill(' ');
    s = CutAtLetter(s, N);
    for (std::size_t i = 0; i < s.size(); ++i) c[i] = s[i];
  }
  static constexpr std::size_t size() { return N; }
  char* data() { return c.data(); }
  const char* data() const { return c.data(); }
  std::string_view view() const { return std::string_view(c.data(), N); }
  // The text without its trailing blanks.
  std::string trimmed() const {
    std::size_t n = N;
    while (n > 0 && c[n - 1] == ' ') --n;
    return std::string(c.data(), n);
  }
  std::string str() const { return std::string(c.data(), N); }
  char& operator[](std::size_t i) { return c[i]; }  // 0-based
  char operator[](std::size_t i) const { return c[i]; }

  // Full-length comparison: the literal is padded to N first.
  bool operator==(const FixedText& o) const { return c == o.c; }
  bool operator==(std::string_view s) const {
    // In place, as against FixedText(s): the first characters, then blanks.
    const std::size_t k = s.size() < N ? s.size() : N;
    for (std::size_t i = 0; i < k; ++i)
      if (c[i] != s[i]) return false;
    for (std::size_t i = k; i < N; ++i)
      if (c[i] != ' ') return false;
    return true;
  }
  bool operator==(const char* s) const { return *this == std::string_view(s); }
};
