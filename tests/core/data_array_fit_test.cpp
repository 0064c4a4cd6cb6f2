#include "core/data_array_fit.h"

#include <gtest/gtest.h>

namespace {

// Four points of two abscissa rows and one value, one sweep: arrays as an
// editor leaves them, sized for more than the counts name.
SoundingData Oversized() {
  SoundingData d;
  d.H.PointCount = 4;
  d.H.AbscissaRows = 1;
  d.H.ValueCount = 1;
  d.H.SweepCount = 1;
  d.TIME.allocate(4, 2);
  d.VOLTS.allocate(4, 2);
  d.UVOLTS.allocate(4, 2);
  d.LMASK.allocate(4, 1);
  d.LOGDAT.allocate(2);
  for (FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT}) a->allocate(3);
  for (FArray<std::int32_t>* a : {&d.NTURNS, &d.NSET, &d.KCALC}) a->allocate(3);
  for (int i = 1; i <= 4; ++i) {
    d.TIME(i, 1) = static_cast<float>(i);
    d.TIME(i, 2) = 0.5f;  // a row the counts do not name
    d.VOLTS(i, 1) = 10.0f * static_cast<float>(i);
    d.VOLTS(i, 2) = 7.0f;
  }
  d.LMASK(3, 1) = true;
  d.AMPS(1) = 2.5f;
  d.AMPS(2) = 9.0f;
  d.NSET(1) = 4;
  return d;
}

// The words the counts name stay, those past them go, and an array grown by
// its counts is zero where it grew.
TEST(FitDataArraysToCounts, KeepsTheNamedWordsAndNothingElse) {
  SoundingData d = Oversized();
  ASSERT_EQ(FitDataArraysToCounts(d), 0);
  EXPECT_TRUE(HoldsExactly(d.TIME, 4, 1));
  EXPECT_TRUE(HoldsExactly(d.VOLTS, 4, 1));
  EXPECT_TRUE(HoldsExactly(d.UVOLTS, 4, 1));
  EXPECT_TRUE(HoldsExactly(d.LOGDAT, 1));
  for (const FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT})
    EXPECT_TRUE(HoldsExactly(*a, 1));
  for (const FArray<std::int32_t>* a : {&d.NTURNS, &d.NSET, &d.KCALC, &d.SweepIntegerA, &d.SweepIntegerB})
    EXPECT_TRUE(HoldsExactly(*a, 1));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(d.TIME(i, 1), static_cast<float>(i));
    EXPECT_EQ(d.VOLTS(i, 1), 10.0f * static_cast<float>(i));
  }
  EXPECT_TRUE(static_cast<bool>(d.LMASK(3, 1)));
  EXPECT_EQ(d.AMPS(1), 2.5f);
  EXPECT_EQ(d.NSET(1), 4);

  // Voltage and current claimed again: two zero columns appear beside the value.
  d.H.VoltageCurrentData = true;
  ASSERT_EQ(FitDataArraysToCounts(d), 0);
  ASSERT_TRUE(HoldsExactly(d.VOLTS, 4, 3));
  EXPECT_EQ(d.VOLTS(2, 1), 20.0f);
  EXPECT_EQ(d.VOLTS(2, 2), 0.0f);
  EXPECT_EQ(d.VOLTS(4, 3), 0.0f);
}

// An array that already holds what its counts name keeps its storage, so the
// smooth-model record's view of it stays; arrays of no words stay as they are.
TEST(FitDataArraysToCounts, LeavesAFittingArrayInPlace) {
  SoundingData d = Oversized();
  ASSERT_EQ(FitDataArraysToCounts(d), 0);
  SoundingData view;
  view.LMASK.shareWith(d.LMASK);
  view.TIME.shareWith(d.TIME);
  d.H.AbscissaRows = 2;
  ASSERT_EQ(FitDataArraysToCounts(d), 0);
  EXPECT_TRUE(view.LMASK.sharesStorageWith(d.LMASK));
  EXPECT_FALSE(view.TIME.sharesStorageWith(d.TIME));
  EXPECT_FALSE(d.ShiftFactors.allocated());  // no shift count: nothing to hold
}

}  // namespace
