#pragma once
// The page boxes of the texts in a record of primitives, for tests that check
// no two labels of a drawing overlap.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_draw.h"

namespace graphs_test {

// The page box of a recorded text (page inches): its advance along the
// baseline and, across it, the digit height (0.66 of the cell) above the
// baseline, or for texts with letters ascenders and brackets (0.8) above and
// descenders (0.25) below.
struct Box {
  float x0, x1, y0, y1;
};

inline bool Overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// digits: the characters drawn without ascenders or descenders ("m" marks
// thousandths on linear axes).
inline Box TextBox(const KitPrimitive& p, std::string_view digits = "0123456789.-+") {
  WGrTextFont(p.family, p.fontStyle, 0.0f, 0.0f);
  const float w = KitTextLength(p.text) * p.charWidth;
  const float a0 = p.justify == 0 ? 0.0f : (p.justify == 1 ? -0.5f * w : -w);
  const float a1 = a0 + w;
  const bool letters = p.text.find_first_not_of(digits) != std::string::npos;
  const float c0 = letters ? -0.25f * p.charHeight : 0.0f;
  const float c1 = (letters ? 0.8f : 0.66f) * p.charHeight;
  const float rad = p.angle * 3.14159265f / 180.0f;
  const float ca = std::cos(rad), sa = std::sin(rad);
  Box b{1e30f, -1e30f, 1e30f, -1e30f};
  for (float a : {a0, a1}) {
    for (float c : {c0, c1}) {
      const float x = p.x1 + a * ca - c * sa;
      const float y = p.y1 + a * sa + c * ca;
      b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
    }
  }
  return b;
}

// The label boxes of a record of primitives: a power of ten (its exponent, then
// the base "10" drawn larger) is one label.
inline std::vector<Box> LabelBoxes(const std::vector<KitPrimitive>& rec, std::vector<std::string>& names) {
  std::vector<Box> boxes;
  names.clear();
  bool joinNext = false;
  for (std::size_t k = 0; k < rec.size(); ++k) {
    const KitPrimitive& p = rec[k];
    if (p.kind != KitPrimitiveKind::kText) continue;
    const Box b = TextBox(p, "0123456789.-+m");
    if (joinNext) {
      Box& u = boxes.back();
      u = {std::min(u.x0, b.x0), std::max(u.x1, b.x1), std::min(u.y0, b.y0), std::max(u.y1, b.y1)};
      names.back() = "10^" + names.back();
      joinNext = false;
      continue;
    }
    boxes.push_back(b);
    names.push_back(p.text);
    joinNext = k + 1 < rec.size() && rec[k + 1].kind == KitPrimitiveKind::kText && rec[k + 1].text == "10" &&
               p.charHeight < rec[k + 1].charHeight;
  }
  return boxes;
}

}  // namespace graphs_test
