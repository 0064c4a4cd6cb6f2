/*
 * Checks the InversionControl defaults and those of SmoothInversionControl, and the packing of the
 * three fields into a kInversionControlBytes image and back.
 */
#include "inversion/inversion_control.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

TEST(InversionControl, DefaultsAndSmoothCompanion) {
  const InversionControl c;
  EXPECT_FLOAT_EQ(c.ImprovementRatio, 0.98f);
  EXPECT_FLOAT_EQ(c.MinimumPercentMisfit, 1.0f);
  EXPECT_EQ(c.MaximumIterations, 9);
  EXPECT_EQ(SmoothInversionControl.MaximumIterations, 3);
  EXPECT_FLOAT_EQ(SmoothInversionControl.ImprovementRatio, 0.98f);
}

TEST(InversionControl, TwelveByteImageRoundTrips) {
  // The fields run in the order ImprovementRatio, MinimumPercentMisfit, MaximumIterations. 258
  // fills two bytes, 0x02 then 0x01, so the byte order of the integer is checked too.
  const InversionControl c{0.5f, 2.0f, 258};
  std::array<std::uint8_t, kInversionControlBytes> image{};
  PackInversionControl(c, image.data());
  // 0.5f = 0x3F000000, 2.0f = 0x40000000, 258 = 0x102, little-endian.
  const std::array<std::uint8_t, 12> expected = {0, 0, 0, 0x3F, 0, 0, 0, 0x40, 0x02, 0x01, 0, 0};
  EXPECT_EQ(image, expected);
  InversionControl back{0, 0, 0};
  UnpackInversionControl(image.data(), back);
  EXPECT_EQ(back.ImprovementRatio, 0.5f);
  EXPECT_EQ(back.MinimumPercentMisfit, 2.0f);
  EXPECT_EQ(back.MaximumIterations, 258);
}
