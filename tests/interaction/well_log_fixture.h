#pragma once
// Well logs built in code as the import leaves them: the running sums of
// depth step down the hole over resistivity and of resistivity times that
// step, two boundaries (first and last sample), capacity 100.

#include <gtest/gtest.h>

#include <vector>

#include "core/well_log_depths.h"
#include "core/well_log_record.h"

namespace welllogtest {

inline WellLogRecord MakeWellLog(const std::vector<float>& depth, const std::vector<float>& resistivity) {
  WellLogRecord w;
  const int n = static_cast<int>(depth.size());
  w.WellName = "well7";
  w.SampleCount = n;
  w.SegmentCapacity = kWellLogSegmentCapacity;
  EXPECT_EQ(w.WellDepth.allocate(n), 0);
  EXPECT_EQ(w.WellResistivity.allocate(n), 0);
  EXPECT_EQ(w.CumulativeConductance.allocate(n), 0);
  EXPECT_EQ(w.CumulativeResistance.allocate(n), 0);
  EXPECT_EQ(w.SegmentBoundaries.allocate(kWellLogSegmentCapacity), 0);
  const float sign = n < 1 ? 1.0f : DownHoleSign(depth.front(), depth.back());
  for (int i = 1; i <= n; ++i) {
    w.WellDepth(i) = depth[static_cast<std::size_t>(i - 1)];
    w.WellResistivity(i) = resistivity[static_cast<std::size_t>(i - 1)];
    if (i > 1) {
      const float step = sign * (w.WellDepth(i) - w.WellDepth(i - 1));
      w.CumulativeConductance(i) = w.CumulativeConductance(i - 1) + step / w.WellResistivity(i);
      w.CumulativeResistance(i) = w.CumulativeResistance(i - 1) + w.WellResistivity(i) * step;
    }
  }
  w.SegmentCount = 2;
  w.SegmentBoundaries(1) = 1;
  w.SegmentBoundaries(2) = n;
  return w;
}

// The five samples at depths 10 .. 50 (resistivities 1, 10, 10, 100, 100):
// cumulative conductances 0, 1, 2, 2.1, 2.2.
inline WellLogRecord FiveSampleLog() { return MakeWellLog({10, 20, 30, 40, 50}, {1, 10, 10, 100, 100}); }

}  // namespace welllogtest
