/*
 * Checks WellLogConsistent on a default record and on a small three-sample log, then damages that
 * log one way at a time so a count or boundary no longer fits its array, expecting each damaged
 * copy to fail.
 */
#include "core/well_log_record.h"

#include <gtest/gtest.h>

namespace {

// Arrays hold exactly three samples; boundaries 1 and 3 lie within 1..SampleCount, so any single
// change below can break it.
WellLogRecord ThreeSampleLog() {
  WellLogRecord w;
  w.SampleCount = 3;
  w.SegmentCapacity = kWellLogSegmentCapacity;
  w.WellResistivity.allocate(3);
  w.WellDepth.allocate(3);
  w.CumulativeConductance.allocate(3);
  w.CumulativeResistance.allocate(3);
  w.SegmentBoundaries.allocate(kWellLogSegmentCapacity);
  w.SegmentCount = 2;
  w.SegmentBoundaries(1) = 1;
  w.SegmentBoundaries(2) = 3;
  return w;
}

TEST(WellLogRecord, StartsEmptyAndConsistent) {
  WellLogRecord w;
  EXPECT_EQ(w.SampleCount, 0);
  EXPECT_FALSE(static_cast<bool>(w.StopAtDepthReversal));
  EXPECT_EQ(w.WellName.trimmed(), "");
  EXPECT_TRUE(WellLogConsistent(w));
}

TEST(WellLogRecord, ConsistencyCatchesCountsBeyondArrays) {
  struct Case {
    const char* what;
    void (*damage)(WellLogRecord&);
  };
  const Case cases[] = {
      {"boundary past the last sample", [](WellLogRecord& w) { w.SegmentBoundaries(2) = 4; }},
      {"boundary zero", [](WellLogRecord& w) { w.SegmentBoundaries(1) = 0; }},
      {"more samples than the arrays", [](WellLogRecord& w) { w.SampleCount = 4; }},
      {"more boundaries than the capacity", [](WellLogRecord& w) { w.SegmentCount = 101; }},
      {"capacity beyond the boundary array", [](WellLogRecord& w) { w.SegmentCapacity = 200; }},
  };
  // Proves the undamaged baseline passes, so each failure below comes from its damage alone.
  EXPECT_TRUE(WellLogConsistent(ThreeSampleLog()));
  for (const Case& c : cases) {
    // A fresh copy per case keeps damages from combining.
    WellLogRecord w = ThreeSampleLog();
    c.damage(w);
    EXPECT_FALSE(WellLogConsistent(w)) << c.what;
  }
}

}  // namespace
