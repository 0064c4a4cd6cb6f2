/*
 * Draws normally distributed floats from one generator state shared by every caller in the
 * program. Uniform steps three linear congruential sequences: the first two make a new uniform
 * value and the third picks which of the 97 stored uniforms is handed out; the new value takes
 * that slot. GaussianDeviate pulls two uniforms per try until the point they give lies strictly
 * inside the unit circle. It then turns that point into two deviates, returns one, and keeps the
 * other as a spare for the next call.
 */
#include "core/gaussian_deviate.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Three linear congruential sequences x' = (a x + c) mod m; every product
// a x stays below 2^31.
constexpr std::int32_t kM1 = 259200, kA1 = 7141, kC1 = 54773;
constexpr std::int32_t kM2 = 134456, kA2 = 8121, kC2 = 28411;
constexpr std::int32_t kM3 = 243000, kA3 = 4561, kC3 = 51349;
const float kRM1 = 1.0f / 259200.0f;
const float kRM2 = 1.0f / 134456.0f;

struct GeneratorState {
  bool initialised = false;
  std::int32_t ix1 = 0;
  std::int32_t ix2 = 0;
  std::int32_t ix3 = 0;
  std::array<float, 97> r{};  // shuffle table of uniforms in [0, 1)
  bool haveSpare = false;
  float spare = 0.0f;
};

GeneratorState state;

std::int32_t Step1(std::int32_t x) { return (kA1 * x + kC1) % kM1; }
std::int32_t Step2(std::int32_t x) { return (kA2 * x + kC2) % kM2; }
std::int32_t Step3(std::int32_t x) { return (kA3 * x + kC3) % kM3; }

// ix1 gives the coarse step in units of 1/kM1, and ix2 divides each such step into kM2 finer
// parts.
float Combine(std::int32_t ix1, std::int32_t ix2) {
  return (static_cast<float>(ix1) + static_cast<float>(ix2) * kRM2) * kRM1;
}

// Uniform draw in [0, 1); (re)initialises from a negative seed or on first use.
float Uniform(std::int16_t& iseed) {
  GeneratorState& g = state;
  if (iseed < 0 || !g.initialised) {
    // iseed is 16-bit, so kC1 - iseed is at least 22006 and the remainder is never negative: seed
    // -1 gives 54774, and seed 0 on first use gives 54773.
    g.ix1 = (kC1 - static_cast<std::int32_t>(iseed)) % kM1;
    g.ix1 = Step1(g.ix1);
    g.ix2 = g.ix1 % kM2;
    g.ix1 = Step1(g.ix1);
    g.ix3 = g.ix1 % kM3;
    for (float& entry : g.r) {
      g.ix1 = Step1(g.ix1);
      g.ix2 = Step2(g.ix2);
      entry = Combine(g.ix1, g.ix2);
    }
    // Setting the seed to 1 keeps later calls with the same variable from reinitialising the
    // generator.
    iseed = 1;
    g.initialised = true;
  }
  g.ix1 = Step1(g.ix1);
  g.ix2 = Step2(g.ix2);
  g.ix3 = Step3(g.ix3);
  // ix3 is at most 242999, so 97 * ix3 stays far below 2^31 and the quotient is at most 96.
  const std::int32_t j = (97 * g.ix3) / kM3;  // 0..96
  const float result = g.r[static_cast<std::size_t>(j)];
  g.r[static_cast<std::size_t>(j)] = Combine(g.ix1, g.ix2);
  return result;
}

}  // namespace

float GaussianDeviate(std::int16_t& iseed) {
  GeneratorState& g = state;
  if (g.haveSpare) {
    g.haveSpare = false;
    return g.spare;
  }
  float x = 0.0f;
  float y = 0.0f;
  float r = 0.0f;
  do {
    x = 2.0f * Uniform(iseed) - 1.0f;
    y = 2.0f * Uniform(iseed) - 1.0f;
    r = x * x + y * y;
  } while (!(r > 0.0f && r < 1.0f));
  const float f = std::sqrt(-2.0f * std::log(r) / r);
  g.spare = x * f;
  g.haveSpare = true;
  return y * f;
}

void ResetGaussianGenerator() { state = GeneratorState{}; }
