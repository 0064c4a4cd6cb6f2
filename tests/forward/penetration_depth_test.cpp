/*
 * Checks EffectivePenetrationDepth against tabulated depths for two spacings, two heights and both
 * coil orientations, and checks that a zero spacing gives NaN for either height or orientation.
 */
#include "forward/penetration_depth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EffectivePenetrationDepth, WorkedValues) {
  const struct {
    float spacing, height;
    char orientation;
    float depth;
  } cases[] = {
      {10, 0, 'V', 12.6383f}, {10, 0, 'H', 5.8760f},  {10, 1, 'V', 11.9273f}, {10, 1, 'H', 6.5355f},
      {40, 1, 'V', 49.6263f}, {40, 1, 'H', 24.0765f}, {10, 0, 'v', 5.8760f}};  // lower-case v selects the
                                                                               // horizontal formula
  for (const auto& c : cases) {
    EXPECT_NEAR(EffectivePenetrationDepth(c.spacing, c.height, c.orientation), c.depth, 1e-4f)
        << c.spacing << " " << c.height << " " << c.orientation;
  }
}

// NaN never compares equal to itself, so the result is tested with std::isnan; EXPECT_EQ against
// NaN would always fail.
TEST(EffectivePenetrationDepth, ZeroSpacingIsNotANumber) {
  EXPECT_TRUE(std::isnan(EffectivePenetrationDepth(0.0f, 0.0f, 'V')));
  EXPECT_TRUE(std::isnan(EffectivePenetrationDepth(0.0f, 1.0f, 'H')));
}

}  // namespace
