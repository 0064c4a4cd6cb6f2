#pragma once
// Lines on window images are set pixel by pixel (no antialiasing): the pixels
// of a line are fixed by its integer end points alone, so the same line always
// covers the same pixels, and a figure drawn in exclusive-or can toggle each of
// its pixels exactly once. Internal to kit/qt.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kitdraw {

// On/off pattern of the line styles along the line's major axis, one bit per
// pixel from the lowest: 1 dotted, 2 dashed, 3 dash-dot; 0 solid.
struct LinePattern {
  std::uint32_t bits = 1;
  int period = 1;
};
inline LinePattern PatternOf(int style) {
  switch (style) {
    case 1:
      return {0b001u, 3};
    case 2:
      return {0b0000'1111'1111u, 12};
    case 3:
      return {0b000'1000'1111'1111u, 15};
    default:
      return {1u, 1};
  }
}

// Calls plot(x, y) for every pixel of the line from (x0, y0) to (x1, y1), both
// ends included, `width` pixels thick (copies shifted across the major axis),
// inside 0 <= x < w, 0 <= y < h. Pixel k along the major axis lies at minor
// offset floor((2 k |d minor| + |d major|) / (2 |d major|)).
template <class Plot>
void RasterLine(int x0, int y0, int x1, int y1, int width, int style, int w, int h, Plot&& plot) {
  const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
  // Work in (major, minor) coordinates.
  const long a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const long aLimit = xMajor ? w : h, bLimit = xMajor ? h : w;
  const long da = std::labs(a1 - a0), db = std::labs(b1 - b0);
  const long sa = a1 >= a0 ? 1 : -1, sb = b1 >= b0 ? 1 : -1;
  const LinePattern pattern = PatternOf(style);
  const int first = -(width - 1) / 2, last = width / 2;
  // Steps k = 0..da; only those whose major coordinate lies on the image.
  long kLo = 0, kHi = da;
  if (sa > 0) {
    kLo = std::max(kLo, -a0);
    kHi = std::min(kHi, aLimit - 1 - a0);
  } else {
    kLo = std::max(kLo, a0 - (aLimit - 1));
    kHi = std::min(kHi, a0);
  }
  if (kLo > kHi) return;
  const long twoDa = 2 * std::max(da, 1L);
  long num = 2 * kLo * db + std::max(da, 1L);
  long b = b0 + sb * (num / twoDa);
  long r = num % twoDa;
  long a = a0 + sa * kLo;
  const bool solid = pattern.period == 1;
  int phase = static_cast<int>(kLo % pattern.period);
  for (long k = kLo; k <= kHi; ++k) {
    const bool on = solid || ((pattern.bits >> phase) & 1u);
    if (!solid && ++phase == pattern.period) phase = 0;
    if (on) {
      for (int off = first; off <= last; ++off) {
        const long bb = b + off;
        if (bb < 0 || bb >= bLimit) continue;
        if (xMajor) {
          plot(static_cast<int>(a), static_cast<int>(bb));
        } else {
          plot(static_cast<int>(bb), static_cast<int>(a));
        }
      }
    }
    r += 2 * db;
    if (r >= twoDa) {
      r -= twoDa;
      b += sb;
    }
    a += sa;
  }
}

}  // namespace kitdraw
