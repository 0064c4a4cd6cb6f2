#pragma once
// The three numbers that steer a multi-iteration inversion. One global record
// lives in the application shell and is stored in the project file (record
// INVRTPAR, 12 bytes); a second, constant record steers the first two runs of
// the smooth estimate on resistivity/IP data and is never stored.

#include <cstdint>

#include "core/byte_image.h"

constexpr int kInversionControlBytes = 12;

struct InversionControl {
  float ImprovementRatio = 0.98f;      // stop when a new misfit exceeds this times the previous one
  float MinimumPercentMisfit = 1.0f;   // stop when the percent misfit falls below this
  std::int32_t MaximumIterations = 9;  // iteration budget of one run
};

// The constant companion of the smooth resistivity/IP estimate (never stored).
inline constexpr InversionControl SmoothInversionControl{0.98f, 1.0f, 3};

// Byte image of INVRTPAR: REAL ratio at 0, REAL minimum percent misfit at 4,
// INTEGER maximum iterations at 8, little-endian.
inline void PackInversionControl(const InversionControl& c, std::uint8_t out[kInversionControlBytes]) {
  PutReal(out + 0, c.ImprovementRatio);
  PutReal(out + 4, c.MinimumPercentMisfit);
  PutInt32(out + 8, c.MaximumIterations);
}
inline void UnpackInversionControl(const std::uint8_t in[kInversionControlBytes], InversionControl& c) {
  c.ImprovementRatio = GetReal(in + 0);
  c.MinimumPercentMisfit = GetReal(in + 4);
  c.MaximumIterations = GetInt32(in + 8);
}
