// SHIFTP and ApplySegmentShifts: the worked sounding (spacings 1, 2, 3, 2, 3, 4),
// the limits on boundaries, factors never taken from zero or missing readings,
// and point removal that keeps every per-point array aligned.

#include <gtest/gtest.h>

#include <vector>

#include "forward/segment_shifts.h"
#include "tests/forward/dc_test_support.h"

namespace {

SoundingRecord Segmented(std::vector<float> spacings, std::vector<float> values, int valueCount = 1) {
  DcSoundingSpec s;
  s.spacings = std::move(spacings);
  for (float a : s.spacings) s.mn.push_back(a / 10.0f);
  s.rho = {100};
  s.valueCount = valueCount;
  SoundingRecord r = MakeDcSounding(s);
  for (int i = 1; i <= r.D.H.PointCount; ++i) r.D.VOLTS(i, 1) = values[i - 1];
  return r;
}

SoundingRecord Worked() { return Segmented({1, 2, 3, 2, 3, 4}, {10, 20, 30, 40, 50, 80}); }

TEST(SHIFTP, WorkedSoundingHasOneBoundaryWithFactorFromTheLastPair) {
  SoundingRecord r = Worked();
  ASSERT_EQ(SHIFTP(r), 0);
  EXPECT_EQ(r.D.H.ShiftCount, 1);
  ASSERT_EQ(r.D.ShiftSegmentStarts.size(), 1);
  EXPECT_EQ(r.D.ShiftSegmentStarts(1), 3);
  EXPECT_FLOAT_EQ(r.D.ShiftFactors(1), 0.6f);  // pair (3, 5), not (2, 4)
}

TEST(SHIFTP, RisingSpacingsOtherTypesAndManyRestarts) {
  SoundingRecord rising = Segmented({1, 2, 3, 4}, {1, 2, 3, 4});
  SHIFTP(rising);
  EXPECT_EQ(rising.D.H.ShiftCount, 0);
  EXPECT_TRUE(rising.D.ShiftSegmentStarts.allocated());
  EXPECT_EQ(rising.D.ShiftSegmentStarts.size(), 0);
  EXPECT_EQ(rising.D.ShiftFactors.size(), 0);

  SoundingRecord wenner = Worked();
  wenner.D.H.DataType = "Wenner Array";
  wenner.D.H.ShiftCount = 4;
  SHIFTP(wenner);
  EXPECT_EQ(wenner.D.H.ShiftCount, 0);
  EXPECT_EQ(wenner.D.ShiftSegmentStarts.size(), 0);  // no segments held

  std::vector<float> a, v;
  for (int seg = 0; seg < 13; ++seg)
    for (float x : {1.0f, 2.0f}) {
      a.push_back(x);
      v.push_back(10.0f);
    }
  SoundingRecord many = Segmented(a, v);  // twelve restarts
  SHIFTP(many);
  EXPECT_EQ(many.D.H.ShiftCount, 10);
  EXPECT_EQ(many.D.ShiftSegmentStarts.size(), 10);  // the arrays hold what the count names
  EXPECT_EQ(many.D.ShiftFactors.size(), 10);
  EXPECT_EQ(many.D.ShiftSegmentStarts(10), 20);
}

// Nor from a pair whose ratio leaves single precision (inf, or 0 by underflow).
TEST(SHIFTP, FactorsAreNeverTakenFromZeroOrMissingReadings) {
  struct Case {
    float v3, v5;  // the later matching pair (points 3 and 5)
    float factor;  // falls back on the pair (2, 4): 20/40
  };
  for (const Case c :
       {Case{0, 50, 0.5f}, Case{30, 0, 0.5f}, Case{30, 1e20f, 0.5f}, Case{1e10f, 50, 0.5f},
        Case{-30, 50, 0.5f}, Case{9e9f, 1e-30f, 0.5f}, Case{1e-38f, 9e9f, 0.5f}, Case{30, 50, 0.6f}}) {
    SoundingRecord r = Segmented({1, 2, 3, 2, 3, 4}, {10, 20, c.v3, 40, c.v5, 80});
    SHIFTP(r);
    EXPECT_FLOAT_EQ(r.D.ShiftFactors(1), c.factor) << c.v3 << " " << c.v5;
  }
  SoundingRecord none = Segmented({1, 2, 3, 2, 3, 4}, {10, 0, 0, 40, 50, 80});
  SHIFTP(none);
  EXPECT_EQ(none.D.ShiftFactors(1), 1.0f);
}

TEST(ApplySegmentShifts, SyntheticsAreMultipliedByTheFactors) {
  for (bool matchShort : {false, true}) {
    SoundingRecord r = Worked();
    SHIFTP(r);
    r.SVOLT.fill(1.0f);
    ApplySegmentShifts(r, false, matchShort);
    for (int i = 1; i <= 6; ++i) {
      const float want = (i <= 3 ? 0.6f : 1.0f) / (matchShort ? 0.6f : 1.0f);
      EXPECT_FLOAT_EQ(r.SVOLT(i, 1), want) << i;
    }
    EXPECT_EQ(r.D.H.ShiftCount, 1);
    EXPECT_EQ(r.D.VOLTS(1, 1), 10.0f);
  }
}

TEST(ApplySegmentShifts, DataShiftRemovesOverlappingPoints) {
  struct Case {
    bool matchShort;
    std::vector<float> values;
  };
  for (const Case& c : {Case{false, {16.666666f, 40, 50, 80}}, Case{true, {10, 24, 30, 48}}}) {
    SoundingRecord r = Worked();
    SHIFTP(r);
    ApplySegmentShifts(r, true, c.matchShort);
    ASSERT_EQ(r.D.H.PointCount, 4);
    EXPECT_EQ(r.D.H.ShiftCount, 0);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(r.D.TIME(i, 1), static_cast<float>(i));
      EXPECT_NEAR(r.D.VOLTS(i, 1), c.values[i - 1], 1e-4f) << i;
    }
    EXPECT_EQ(r.D.NSET(1), 4);
  }
}

TEST(ApplySegmentShifts, RemovalMovesEveryPerPointArrayAndRedimensions) {
  // IP data (two value columns): errors, IP values, masks and synthetics of
  // every column follow their points; the arrays end with 4 rows.
  SoundingRecord r = Segmented({1, 2, 3, 2, 3, 4}, {10, 20, 30, 40, 50, 80}, 2);
  for (int i = 1; i <= 6; ++i) {
    r.D.VOLTS(i, 2) = 100.0f + i;  // IP
    r.D.UVOLTS(i, 1) = 200.0f + i;
    r.D.UVOLTS(i, 2) = 300.0f + i;
    r.D.LMASK(i, 2) = (i == 5);
    r.SVOLT(i, 1) = 1.0f;
    r.SVOLT(i, 2) = 400.0f + i;
  }
  SHIFTP(r);
  ApplySegmentShifts(r, true, false);
  const int kept[] = {1, 4, 5, 6};
  ASSERT_EQ(r.D.H.PointCount, 4);
  for (auto* ext : {&r.D.TIME, &r.D.VOLTS, &r.D.UVOLTS, &r.SVOLT}) EXPECT_EQ(ext->extent1(), 4);
  EXPECT_EQ(r.D.LMASK.extent1(), 4);
  EXPECT_EQ(r.D.TIME.extent2(), 2);
  EXPECT_EQ(r.D.VOLTS.extent2(), 2);
  for (int i = 1; i <= 4; ++i) {
    const int k = kept[i - 1];
    EXPECT_EQ(r.D.TIME(i, 2), static_cast<float>(r.D.TIME(i, 1)) / 10.0f);
    EXPECT_EQ(r.D.VOLTS(i, 2), 100.0f + k) << i;  // IP is not scaled
    EXPECT_EQ(r.D.UVOLTS(i, 1), 200.0f + k);
    EXPECT_EQ(r.D.UVOLTS(i, 2), 300.0f + k);
    EXPECT_EQ(static_cast<bool>(r.D.LMASK(i, 2)), k == 5);
    EXPECT_EQ(r.SVOLT(i, 2), 400.0f + k);
  }
  EXPECT_NEAR(r.SVOLT(1, 1), 1.0f / 0.6f, 1e-5f);  // synthetics of the first segment divided too
}

TEST(ApplySegmentShifts, VoltageColumnAndSweepsFollow) {
  SoundingRecord r = Worked();
  r.D.H.VoltageCurrentData = true;
  r.D.VOLTS.allocate(6, 3);
  const float v[] = {10, 20, 30, 40, 50, 80};
  for (int i = 1; i <= 6; ++i) {
    r.D.VOLTS(i, 1) = v[i - 1];
    r.D.VOLTS(i, 2) = 2.0f * v[i - 1];  // voltage
    r.D.VOLTS(i, 3) = 5.0f;             // current
  }
  r.D.H.SweepCount = 2;
  r.D.NSET.allocate(2);
  r.D.NSET(1) = 3;
  r.D.NSET(2) = 6;
  SHIFTP(r);
  ApplySegmentShifts(r, true, false);
  ASSERT_EQ(r.D.H.PointCount, 4);
  EXPECT_NEAR(r.D.VOLTS(1, 2), 20.0f / 0.6f, 1e-4f);
  EXPECT_EQ(r.D.VOLTS(2, 2), 80.0f);
  EXPECT_EQ(r.D.VOLTS(2, 3), 5.0f);
  EXPECT_EQ(r.D.NSET(1), 1);  // of the first sweep only point 1 is left
  EXPECT_EQ(r.D.NSET(2), 4);
}

TEST(ApplySegmentShifts, ThreeSegmentsEndStrictlyRising) {
  // Every point whose spacing is not below a later spacing goes, whatever the
  // order of the segments.
  SoundingRecord r = Segmented({1, 2, 3, 4, 2, 3, 2, 3, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  r.D.H.ShiftCount = 1;  // the factors do not matter here
  r.D.ShiftSegmentStarts.allocate(1);
  r.D.ShiftSegmentStarts(1) = 4;
  r.D.ShiftFactors.allocate(1);
  r.D.ShiftFactors(1) = 1.0f;
  ApplySegmentShifts(r, true, false);
  ASSERT_EQ(r.D.H.PointCount, 4);
  const float want[] = {1, 7, 8, 9};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(r.D.TIME(i, 1), static_cast<float>(i));
    EXPECT_EQ(r.D.VOLTS(i, 1), want[i - 1]);
  }
}

TEST(ApplySegmentShifts, OneAbscissaRowAndMissingValues) {
  DcSoundingSpec s;
  s.spacings = {1, 2, 3, 2, 3, 4};
  s.rho = {100};
  SoundingRecord r = MakeDcSounding(s);  // AbscissaRows 1: no MN row
  const float v[] = {10, 1e20f, 30, 40, 50, 80};
  for (int i = 1; i <= 6; ++i) r.D.VOLTS(i, 1) = v[i - 1];
  r.D.H.ShiftCount = 1;
  r.D.ShiftSegmentStarts.allocate(1);
  r.D.ShiftSegmentStarts(1) = 3;
  r.D.ShiftFactors.allocate(1);
  r.D.ShiftFactors(1) = 0.5f;
  ApplySegmentShifts(r, true, false);
  EXPECT_EQ(r.D.H.PointCount, 4);
  EXPECT_EQ(r.D.TIME.extent2(), 1);
  EXPECT_EQ(r.D.VOLTS(1, 1), 20.0f);

  // A missing value is never scaled.
  SoundingRecord m = MakeDcSounding(s);
  for (int i = 1; i <= 6; ++i) m.D.VOLTS(i, 1) = v[i - 1];
  m.D.H.ShiftCount = 1;
  m.D.ShiftSegmentStarts = r.D.ShiftSegmentStarts;
  m.D.ShiftFactors = r.D.ShiftFactors;
  m.D.TIME(2, 1) = 1.5f;  // spacings 1, 1.5, 5, 2, 3, 4: the missing point 2 stays
  m.D.TIME(3, 1) = 5.0f;
  ApplySegmentShifts(m, true, false);
  EXPECT_EQ(m.D.VOLTS(2, 1), 1e20f);
}

}  // namespace
