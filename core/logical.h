#pragma once
// LOGICAL: a 32-bit word, TRUE stored as -1, FALSE as 0; tests look at the
// lowest bit only, so any odd value is TRUE.

#include <cstdint>

struct Logical {
  std::int32_t v = 0;

  Logical() = default;
  Logical(bool b) : v(b ? -1 : 0) {}  // NOLINT: implicit from bool is intended
  static Logical fromWord(std::int32_t w) {
    Logical l;
    l.v = w;
    return l;
  }
  explicit operator bool() const { return (v & 1) != 0; }
  bool operator!() const { return (v & 1) == 0; }
  std::int32_t word() const { return v; }
  bool operator==(bool b) const { return static_cast<bool>(*this) == b; }
};

constexpr std::int32_t kTrueWord = -1;
