/*
 * Writes and reads 4-byte words one byte at a time, lowest first, so an image has the same layout
 * whatever the host's byte order; reals go as their bit pattern, logicals as their word, fixed
 * texts as their N raw bytes.
 */
#pragma once
// Little-endian put and get of 4-byte words and texts in byte images.

#include <cstdint>
#include <cstring>

#include "core/fixed_text.h"
#include "core/logical.h"

inline void PutInt32(std::uint8_t* p, std::int32_t v) {
  // Shifting the unsigned form keeps the shifts defined for negative values: -2 becomes FFFFFFFE
  // and is stored FE FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  p[0] = static_cast<std::uint8_t>(u);
  p[1] = static_cast<std::uint8_t>(u >> 8);
  p[2] = static_cast<std::uint8_t>(u >> 16);
  p[3] = static_cast<std::uint8_t>(u >> 24);
}
inline std::int32_t GetInt32(const std::uint8_t* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(u);
}
inline void PutReal(std::uint8_t* p, float v) {
  std::uint32_t u;
  // memcpy moves the float's bits unchanged, so signs and NaNs keep their bit patterns.
  std::memcpy(&u, &v, 4);
  PutInt32(p, static_cast<std::int32_t>(u));
}
inline float GetReal(const std::uint8_t* p) {
  const auto u = static_cast<std::uint32_t>(GetInt32(p));
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}
inline void PutLogical(std::uint8_t* p, Logical l) { PutInt32(p, l.word()); }
inline Logical GetLogical(const std::uint8_t* p) { return Logical::fromWord(GetInt32(p)); }
template <std::size_t N>
void PutText(std::uint8_t* p, const FixedText<N>& t) {
  std::memcpy(p, t.data(), N);
}
template <std::size_t N>
void GetText(const std::uint8_t* p, FixedText<N>& t) {
  std::memcpy(t.data(), p, N);
}
