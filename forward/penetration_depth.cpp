// Closed-form solutions of R(h + D / spacing) = E R(h) for the cumulative responses
// R(z) = 1 / sqrt(4 z^2 + 1) (vertical dipoles) and sqrt(4 z^2 + 1) - 2 z (horizontal).

#include "forward/penetration_depth.h"

#include <cmath>

float EffectivePenetrationDepth(float spacing, float height, char orientation) {
  constexpr float kE = 0.367879f;  // 1/e
  const float h = height / spacing;
  if (orientation == 'V') {
    return spacing * std::sqrt((1.0f - kE * kE + 4.0f * h * h) / (4.0f * kE * kE)) - height;
  }
  const float u = kE * (std::sqrt(4.0f * h * h + 1.0f) - 2.0f * h);
  return spacing * (1.0f - u * u) / (4.0f * u) - height;
}
