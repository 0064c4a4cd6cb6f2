#include "graphs/axis_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "graphs/graph_frame_rules.h"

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

// The axis of a range a rounding step or a few wide (layer values an inversion
// moved by a rounding step) keeps its ticks apart whichever way it runs, as the
// frame rule asks, and still holds the range.
TEST(NiceLinearAxis, TicksOfARangeFewRoundingStepsWideKeepApartAndHoldTheRange) {
  const auto check = [](float a, float b) {
    float start = 0, step = 0;
    int n = 0, sub = 0;
    NiceLinearAxis(a, b, start, step, n, sub);
    SCOPED_TRACE(testing::Message() << std::hexfloat << a << " .. " << b << ": " << start << " + k " << step);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 5);
    EXPECT_EQ(LinearTickValues(start, step, n, sub), LinearTicks::kApart);
    EXPECT_EQ(LinearTickValues(start + static_cast<float>(n) * step, -step, n, sub), LinearTicks::kApart);
    EXPECT_LE(start, a + 1e-6f * std::fabs(a));
    EXPECT_GE(start + static_cast<float>(n) * step, b - 1e-6f * std::fabs(b));
  };
  const std::pair<float, float> ranges[] = {
      {4.0f, 4.000001f},  // an IP value and its neighbour a rounding step or two above
      {1e8f, 1e8f},       // empty, where 10 units either side leave a step of a rounding step
      {1073741824.0f, 1073741824.0f + 128.0f},
      {-1073741824.0f, -1073741824.0f + 128.0f},
      {1e-30f, std::nextafter(1e-30f, 1.0f)},
      {0.0f, 1e-44f},  // the scale that normalises it underflows
      {-2.5e20f, std::nextafter(-2.5e20f, 0.0f)},
  };
  for (const auto& [a, b] : ranges) check(a, b);
  // Positive values of every magnitude, a few rounding steps apart (a negative
  // range far from zero is counted step by step: the table holds two).
  std::mt19937 random(91);
  std::uniform_real_distribution<float> exponent(-37.0f, 37.0f);
  std::uniform_int_distribution<int> steps(0, 12);
  for (int k = 0; k < 2000; ++k) {
    const float a = std::pow(10.0f, exponent(random));
    float b = a;
    for (int s = steps(random); s > 0; --s) b = std::nextafter(b, std::numeric_limits<float>::infinity());
    check(a, b);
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
