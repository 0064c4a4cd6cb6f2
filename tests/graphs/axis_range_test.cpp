#include "graphs/axis_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

struct NiceCase {
  float a, b;
  float start, step;
  int n;
};

// Worked results; the comparison is exact in single precision.
TEST(NiceLinearAxis, WorkedResults) {
  const NiceCase cases[] = {
      {0.0f, 90.0f, 0.0f, 20.0f, 5},        {13.0f, 87.0f, 10.0f, 20.0f, 4},
      {0.5f, 7.3f, 0.0f, 2.0f, 4},          {-3.2f, 4.1f, -4.0f, 2.0f, 5},
      {5.0f, 5.0f, -5.0f, 5.0f, 4},         {7.3f, 0.5f, 0.0f, 0.5f, 2},  // reversed: replaced by 0..1
      {1.23f, 1.24f, 1.23f, 0.005f, 2},     {100000.0f, 100100.0f, 99950.0f, 50.0f, 3},
      {0.0f, 0.55f, 0.0f, 0.2f, 3},         {1.0f, 10.0f, 1.0000001f, 2.0f, 5},
      {250.0f, 1250.0f, 250.0f, 250.0f, 4},
  };
  for (const NiceCase& c : cases) {
    float start = -1, step = -1;
    int n = -1, sub = -1;
    NiceLinearAxis(c.a, c.b, start, step, n, sub);
    SCOPED_TRACE(testing::Message() << "range " << c.a << " .. " << c.b);
    EXPECT_FLOAT_EQ(start, c.start);
    EXPECT_FLOAT_EQ(step, c.step);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(sub, 5);
  }
  float start, step;
  int n, sub;
  NiceLinearAxis(1.0f, 10.0f, start, step, n, sub);
  EXPECT_EQ(start, 1.0000001f);  // the scale is a product of factors 0.1
  EXPECT_NE(start, 1.0f);
}

TEST(NiceLinearAxis, CoversTheRangeWithAtMostFiveIntervals) {
  const float ranges[][2] = {{0, 1},   {0.001f, 0.0013f}, {-7, -2},  {3, 3000},      {-1e6f, 2e6f},
                             {12, 13}, {0.2f, 0.9f},      {99, 101}, {1e-5f, 7e-5f}, {-0.3f, 0.1f}};
  for (const auto& r : ranges) {
    float start, step;
    int n, sub;
    NiceLinearAxis(r[0], r[1], start, step, n, sub);
    SCOPED_TRACE(testing::Message() << r[0] << " .. " << r[1]);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 5);
    EXPECT_GT(step, 0.0f);
    EXPECT_LE(start, r[0] + 1e-6f * std::fabs(r[0]));
    EXPECT_GE(start + n * step, r[1] - 1e-6f * std::fabs(r[1]));
  }
}

TEST(NiceLinearAxis, NaNRangeBecomesZeroToOneAndFarZeroWidthRangeStillHoldsTheValue) {
  float start, step;
  int n, sub;
  NiceLinearAxis(std::numeric_limits<float>::quiet_NaN(), 1.0f, start, step, n, sub);
  EXPECT_FLOAT_EQ(start, 0.0f);
  EXPECT_FLOAT_EQ(start + n * step, 1.0f);
  // At 5e8 the fixed widening of 10 units is lost in the rounding: the axis is widened by
  // a tenth of the value instead and contains it.
  NiceLinearAxis(5e8f, 5e8f, start, step, n, sub);
  EXPECT_LE(start, 5e8f);
  EXPECT_GE(start + n * step, 5e8f);
  EXPECT_LE(n, 5);
  // Ranges of one rounding step far from zero end (the runs of steps would stall in float sums).
  NiceLinearAxis(1073741824.0f, 1073741824.0f + 128.0f, start, step, n, sub);
  EXPECT_LE(n, 5);
  NiceLinearAxis(-1073741824.0f, -1073741824.0f + 128.0f, start, step, n, sub);
  EXPECT_LE(n, 5);
  // A range near the largest REAL would round its step or its far end to
  // infinity, which a frame may not keep: it becomes 0..1 like a NaN range.
  for (const auto& [a, b] : {std::pair{0.0f, 3e38f}, std::pair{-3e38f, 3e38f}, std::pair{-3.4e38f, -1e38f}}) {
    NiceLinearAxis(a, b, start, step, n, sub);
    EXPECT_FLOAT_EQ(start, 0.0f) << a << " " << b;
    EXPECT_FLOAT_EQ(start + n * step, 1.0f) << a << " " << b;
  }
}

TEST(LogDecades, WorkedResults) {
  const struct {
    float a, b;
    int first, last;
  } cases[] = {
      {0.5f, 7.3f, -1, 1},    {2.5f, 2500.0f, 0, 4}, {3.0f, 3.0f, 0, 1},   {0.9f, 0.95f, -1, 0},
      {0.0f, 0.0f, -21, -20}, {1.0f, 10.0f, 0, 2},   {-20.0f, -3.0f, 1, 2}};  // magnitudes; a reversed pair
                                                                              // is widened to one decade
  for (const auto& c : cases) {
    int first = 99, last = 99;
    LogDecades(c.a, c.b, first, last);
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST(SetFrameRange, LogAxisTakesDecadesLinearAxisTakesNiceSteps) {
  GraphFrame f;
  f.LogX = true;
  f.StepX = 3.0f;
  SetFrameRangeX(0.5f, 7.3f, f);
  EXPECT_EQ(f.FirstDecadeX, -1);
  EXPECT_EQ(f.IntervalsX, 2);
  EXPECT_EQ(f.StepX, 0.0f);
  SetFrameRangeY(0.0f, 90.0f, f);
  EXPECT_EQ(f.StartY, 0.0f);
  EXPECT_FLOAT_EQ(f.StepY, 20.0f);
  EXPECT_EQ(f.IntervalsY, 5);
  EXPECT_EQ(f.FirstDecadeY, 5);
}

TEST(OctaveAndIntegerRange, PowersOfTwoAndIntegerExtremes) {
  int first, last;
  OctaveRange(3.0f, 20.0f, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 5);
  OctaveRange(0.3f, 0.6f, first, last);
  EXPECT_EQ(first, -2);
  EXPECT_EQ(last, 0);
  const std::int32_t v[] = {4, -2, 9};
  std::int32_t lo = 100, hi = -100;
  IntegerRange(v, 3, lo, hi);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 9);
  IntegerRange(v, 0, lo, hi);
  EXPECT_EQ(lo, -2);
}

}  // namespace
