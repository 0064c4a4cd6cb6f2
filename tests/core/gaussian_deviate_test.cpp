#include "core/gaussian_deviate.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Reference deviates from an independent single-precision implementation of
// the same generator (bit patterns of the REAL results).
TEST(GaussianDeviate, FirstDeviatesFromSeedZero) {
  ResetGaussianGenerator();
  std::int16_t seed = 0;
  const std::uint32_t expected[] = {0x3F01C503, 0xBFD41410, 0xBECE8CFC, 0xBE22927C, 0xBF06D96F, 0x3FC1D04A};
  for (std::uint32_t e : expected) {
    EXPECT_EQ(Bits(GaussianDeviate(seed)), e);
    EXPECT_EQ(seed, 1);  // set by the first call, then left alone
  }
  EXPECT_FLOAT_EQ(std::bit_cast<float>(expected[0]), 0.506912410f);
}

TEST(GaussianDeviate, NegativeSeedRestartsFromAnotherState) {
  ResetGaussianGenerator();
  std::int16_t seed = 0;
  for (int i = 0; i < 6; ++i) GaussianDeviate(seed);  // three whole pairs: no spare waiting
  seed = -5;
  const std::uint32_t expected[] = {0x3E8F7892, 0xBE97B83B, 0x3F871A15, 0x3F9F4E2B};
  for (std::uint32_t e : expected) EXPECT_EQ(Bits(GaussianDeviate(seed)), e);
  EXPECT_EQ(seed, 1);

  // Re-seeding with the same negative seed (no spare waiting) repeats them.
  seed = -5;
  for (std::uint32_t e : expected) EXPECT_EQ(Bits(GaussianDeviate(seed)), e);
}

TEST(GaussianDeviate, SpareIsSharedByCallersAndReturnedBeforeReseeding) {
  ResetGaussianGenerator();
  std::int16_t a = 0;
  std::int16_t b = 0;
  const float first = GaussianDeviate(a);
  const float second = GaussianDeviate(b);  // another caller gets the spare
  EXPECT_EQ(Bits(first), 0x3F01C503u);
  EXPECT_EQ(Bits(second), 0xBFD41410u);
  EXPECT_NE(second, 0.0f);
  EXPECT_EQ(b, 0);  // a spare is returned without touching the seed

  std::int16_t c = -7;
  GaussianDeviate(c);  // consumes a new pair: re-seeds
  EXPECT_EQ(c, 1);
  c = -7;
  const float spare = GaussianDeviate(c);  // the spare of that pair, seed untouched
  EXPECT_EQ(c, -7);
  EXPECT_TRUE(std::isfinite(spare));
}

TEST(GaussianDeviate, LongRunIsStandardNormal) {
  ResetGaussianGenerator();
  std::int16_t seed = 0;
  constexpr int kCount = 20000;
  double sum = 0.0;
  double sumSq = 0.0;
  int withinOne = 0;
  for (int i = 0; i < kCount; ++i) {
    const float g = GaussianDeviate(seed);
    ASSERT_TRUE(std::isfinite(g));
    sum += g;
    sumSq += static_cast<double>(g) * g;
    if (std::fabs(g) <= 1.0f) ++withinOne;
  }
  const double mean = sum / kCount;
  EXPECT_NEAR(mean, 0.0, 0.03);
  EXPECT_NEAR(sumSq / kCount - mean * mean, 1.0, 0.05);
  EXPECT_NEAR(static_cast<double>(withinOne) / kCount, 0.6827, 0.015);
}

}  // namespace
