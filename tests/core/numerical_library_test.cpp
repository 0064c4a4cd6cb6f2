/*
 * Tests a fitted cubic spline, an in-place linear solver and small array helpers. The spline tests
 * share one global table: SplineLoad copies the points into SplineTable, SplineSetup fits the B, C
 * and D coefficients, and SplineValue evaluates them, so each test must load and set up before it
 * evaluates. Some tests write SplineTable.N directly to reach the refusal paths, and one resets it
 * to 0 afterwards. The InvertMatrix tests fix the storage layout: the n-by-n matrix row by row,
 * then the right-hand sides, all reduced in place.
 */
#include "core/numerical_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/core_state.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kNaturalEnds[2] = {0.0f, 0.0f};

TEST(Spline, PassesThroughItsPointsAndIsZeroOutside) {
  const float x[] = {0.0f, 1.0f, 2.5f, 3.0f, 4.5f};
  const float y[] = {1.0f, 3.0f, 2.0f, -1.0f, 0.5f};
  ASSERT_EQ(SplineLoad(x, y, 5), 0);
  ASSERT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 0);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(SplineValue(x[i]), y[i], 1e-5f) << "at X(" << i + 1 << ")";
  EXPECT_EQ(SplineValue(x[0]), y[0]);  // t = 0 on the first interval
  EXPECT_EQ(SplineValue(-0.001f), 0.0f);
  EXPECT_EQ(SplineValue(4.501f), 0.0f);
  // Outside [X(1), X(N)] the value is 0, and a NaN argument fails every range comparison and also
  // gives 0.
  EXPECT_EQ(SplineValue(kNaN), 0.0f);
}

TEST(Spline, NaturalSplineReproducesAStraightLineAndKnownCurve) {
  // Points on a line: the natural spline is that line.
  const float x[] = {1.0f, 2.0f, 4.0f, 7.0f};
  const float y[] = {3.0f, 5.0f, 9.0f, 15.0f};
  ASSERT_EQ(SplineLoad(x, y, 4), 0);
  ASSERT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 0);
  EXPECT_NEAR(SplineValue(3.0f), 7.0f, 1e-5f);
  EXPECT_NEAR(SplineValue(6.5f), 14.0f, 1e-5f);

  // (0,0), (1,1), (2,0) with natural ends: M(2) = -3, so on [0,1]
  // s(t) = 1.5 t - 0.5 t^3 and s(0.5) = 0.6875, the same at 1.5 by symmetry.
  const float x3[] = {0.0f, 1.0f, 2.0f};
  const float y3[] = {0.0f, 1.0f, 0.0f};
  ASSERT_EQ(SplineLoad(x3, y3, 3), 0);
  ASSERT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 0);
  EXPECT_FLOAT_EQ(SplineValue(0.5f), 0.6875f);
  EXPECT_FLOAT_EQ(SplineValue(1.5f), 0.6875f);
  // B is the slope and C is half the second derivative: B[0] = 1.5 is the slope of s at 0, B[1] =
  // 0 is the flat top at x = 1, and C[1] = M(2) / 2 = -1.5.
  EXPECT_FLOAT_EQ(SplineTable.B[0], 1.5f);
  EXPECT_FLOAT_EQ(SplineTable.B[1], 0.0f);
  EXPECT_FLOAT_EQ(SplineTable.C[1], -1.5f);
}

TEST(Spline, AnAbscissaBelongsToTheIntervalItEnds) {
  std::vector<float> x(37), y(37);
  for (int i = 0; i < 37; ++i) {
    // Spacing alternates among 1.0, 1.1 and 1.2 (for example 0, 1.1, 2.2, 3.0), so the intervals
    // are uneven and interval lookup cannot rely on equal steps.
    x[i] = static_cast<float>(i) + 0.1f * static_cast<float>(i % 3);
    y[i] = static_cast<float>((i * 7) % 5);
  }
  ASSERT_EQ(SplineLoad(x.data(), y.data(), 37), 0);
  ASSERT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 0);
  const SplineTableRecord& t = SplineTable;
  const auto onInterval = [&t](int i, float at) {  // 0-based interval
    const float dt = at - t.X[i];
    return ((t.D[i] * dt + t.C[i]) * dt + t.B[i]) * dt + t.Y[i];
  };
  for (int j = 1; j < 37; ++j) {
    // Exact equality shows that a knot is evaluated as the right end of interval j-1, not as dt =
    // 0 on interval j.
    EXPECT_EQ(SplineValue(x[j]), onInterval(j - 1, x[j])) << "at X(" << j + 1 << ")";
    const float inside = 0.5f * (x[j - 1] + x[j]);
    EXPECT_EQ(SplineValue(inside), onInterval(j - 1, inside));
  }
}

TEST(Spline, SetupRefusesWhatItCannotFit) {
  const float x[] = {0.0f, 1.0f, 2.0f};
  const float y[] = {0.0f, 1.0f, 0.0f};
  ASSERT_EQ(SplineLoad(x, y, 3), 0);
  ASSERT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 0);
  // Kept so the later checks can show that a refused setup leaves the fitted coefficients
  // untouched.
  const auto before = SplineTable.B;

  SplineTable.N = 2;  // two points: nothing is done, coefficients kept
  EXPECT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 1);
  EXPECT_EQ(SplineTable.B, before);
  EXPECT_EQ(SplineValue(2.5f), 0.0f);
  SplineTable.N = 3;
  // A second argument of 2 and a negative first argument are both refused with 1, just like too
  // few points or a repeated abscissa.
  EXPECT_EQ(SplineSetup(0.0f, 2, kNaturalEnds), 1);
  EXPECT_EQ(SplineSetup(-1.0f, 0, kNaturalEnds), 1);
  SplineTable.X[2] = 1.0f;  // repeated abscissa
  EXPECT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 1);
  EXPECT_EQ(SplineTable.B, before);
}

TEST(Spline, TableHoldsAtMostCapacityPoints) {
  std::vector<float> x(kSplineCapacity + 1), y(kSplineCapacity + 1);
  for (int i = 0; i <= kSplineCapacity; ++i) {
    x[i] = static_cast<float>(i);
    y[i] = std::sin(0.01f * static_cast<float>(i));
  }
  EXPECT_EQ(SplineLoad(x.data(), y.data(), kSplineCapacity + 1), 1);
  ASSERT_EQ(SplineLoad(x.data(), y.data(), kSplineCapacity), 0);
  ASSERT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 0);
  EXPECT_NEAR(SplineValue(500.5f), std::sin(5.005f), 1e-4f);
  EXPECT_NEAR(SplineValue(999.0f), y[999], 1e-5f);
  SplineTable.N = kSplineCapacity + 1;  // a caller that wrote N directly
  EXPECT_EQ(SplineSetup(0.0f, 0, kNaturalEnds), 1);
  EXPECT_EQ(SplineValue(10.0f), 0.0f);
  // Resets the shared table so that no later test sees the invalid count.
  SplineTable.N = 0;
}

TEST(InvertMatrix, SolvesTwoByTwo) {
  // Row-major 2x2 matrix [[2,1],[1,3]] followed by b = (3,5); 2x + y = 3 and x + 3y = 5 give x =
  // 0.8 and y = 1.4, which end up in a[4] and a[5].
  float a[] = {2.0f, 1.0f, 1.0f, 3.0f, 3.0f, 5.0f};
  EXPECT_EQ(InvertMatrix(a, 2, 1), 0);
  EXPECT_NEAR(a[4], 0.8f, 1e-6f);
  EXPECT_NEAR(a[5], 1.4f, 1e-6f);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[1], 0.0f);
  EXPECT_EQ(a[2], 0.0f);
}

TEST(InvertMatrix, OneUnknownDividesTheGroup) {
  float a[] = {4.0f, 2.0f, -6.0f};
  EXPECT_EQ(InvertMatrix(a, 1, 2), 0);
  EXPECT_FLOAT_EQ(a[1], 0.5f);
  EXPECT_FLOAT_EQ(a[2], -1.5f);
}

TEST(InvertMatrix, WithNRightHandSidesGivesInverseTimesB) {
  // B = A: the groups become the identity.
  const std::array<float, 9> m = {4, 1, 2, 1, 5, 1, 2, 1, 6};
  std::array<float, 18> a{};
  std::copy(m.begin(), m.end(), a.begin());
  std::copy(m.begin(), m.end(), a.begin() + 9);
  EXPECT_EQ(InvertMatrix(a.data(), 3, 3), 0);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[9 + i * 3 + j], i == j ? 1.0f : 0.0f, 1e-6f);
  }
}

TEST(InvertMatrix, ReportsTheSmallPivotAndLeavesThePartialReduction) {
  float zeroFirst[] = {0.0f, 1.0f, 1.0f, 3.0f, 3.0f, 5.0f};
  const std::array<float, 6> before = {0.0f, 1.0f, 1.0f, 3.0f, 3.0f, 5.0f};
  // The return value is the 1-based step whose pivot was too small; a failing first step modifies
  // nothing.
  EXPECT_EQ(InvertMatrix(zeroFirst, 2, 1), 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), zeroFirst));

  // Singular: row 2 = 2 x row 1. Step 1 runs, the second pivot is 0.
  float singular[] = {1.0f, 2.0f, 2.0f, 4.0f, 1.0f, 2.0f};
  EXPECT_EQ(InvertMatrix(singular, 2, 1), 2);
  // Step 1 leaves row 1 as (1,2) and turns row 2 into (2,4) - 2 x (1,2) = (0,0), with b becoming
  // (1, 2 - 2 x 1) = (1, 0).
  const float reduced[] = {1.0f, 2.0f, 0.0f, 0.0f, 1.0f, 0.0f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(singular[i], reduced[i]) << "position " << i + 1;

  float tiny[] = {1e-11f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  // A pivot of 1e-11 is refused, while the 1e-9 pivot in NoRowExchanges is accepted.
  EXPECT_EQ(InvertMatrix(tiny, 2, 1), 1);
}

TEST(InvertMatrix, NoRowExchanges) {
  // A small but accepted first pivot: the elimination goes on without
  // pivoting, so the result carries the single-precision loss that a
  // row exchange would avoid (x2 = 1 is recovered, x1 is poor).
  float a[] = {1e-9f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f};
  EXPECT_EQ(InvertMatrix(a, 2, 1), 0);
  EXPECT_FLOAT_EQ(a[5], 1.0f);
  // Dividing by the 1e-9 pivot swamps row 2, so x1 comes out as 0 instead of about 1.
  EXPECT_EQ(a[4], 0.0f);
}

TEST(LinearHelpers, StridedDotAndSubtractScaled) {
  const float x[] = {1, 2, 3, 4, 5, 6};
  const float y[] = {1, 1, 2, 2, 3, 3};
  EXPECT_EQ(StridedDotProduct(x, 1, y, 1, 6), 1 + 2 + 6 + 8 + 15 + 18);
  EXPECT_EQ(StridedDotProduct(x, 2, y, 2, 3), 1 * 1 + 3 * 2 + 5 * 3);
  EXPECT_EQ(StridedDotProduct(x, 1, y, 1, 0), 0.0f);
  float v[] = {10, 10, 10};
  const float w[] = {1, 2, 3};
  SubtractScaledVector(v, 2.0f, w, 3);
  EXPECT_EQ(v[0], 8.0f);
  EXPECT_EQ(v[1], 6.0f);
  EXPECT_EQ(v[2], 4.0f);
}

TEST(RealTests, IsNaNReal) {
  EXPECT_TRUE(IsNaNReal(kNaN));
  EXPECT_TRUE(IsNaNReal(-kNaN));
  EXPECT_FALSE(IsNaNReal(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(IsNaNReal(1e20f));
  EXPECT_FALSE(IsNaNReal(0.0f));
}

TEST(RealTests, RealsEqual) {
  struct Case {
    float a, b;
    bool equal;
  };
  // Opposite signs are unequal even at 1e-7 apart, yet 0 and 5e-7 compare equal, so the test is
  // not a plain absolute difference.
  for (const Case& c : {Case{1.0f, 1.0000005f, true}, Case{1.0f, 1.000002f, false}, Case{0.0f, 5e-7f, true},
                        Case{5e-7f, 0.0f, true}, Case{0.0f, 2e-6f, false}, Case{1e-7f, -1e-7f, false},
                        Case{kNaN, kNaN, false}, Case{kNaN, 1.0f, false}, Case{-3.0f, -3.0f, true},
                        Case{1e20f, 1e20f, true}}) {
    EXPECT_EQ(RealsEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(Ranges, FiniteRangeSkipsUnusableValues) {
  // NaN, 1e16 and 1e-31 are all skipped, while 0 is kept.
  const float a[] = {kNaN, 1e16f, 1e-31f, 0.0f, 5.0f};
  float amin = 1e30f, amax = -1e30f;
  FiniteRange(a, 5, amin, amax);
  EXPECT_EQ(amin, 0.0f);
  EXPECT_EQ(amax, 5.0f);
  // An existing range is widened, not replaced.
  const float b[] = {-2.0f, 3.0f};
  amin = -1.0f;
  amax = 10.0f;
  FiniteRange(b, 2, amin, amax);
  EXPECT_EQ(amin, -2.0f);
  EXPECT_EQ(amax, 10.0f);
  FiniteRange(b, 0, amin, amax);
  EXPECT_EQ(amin, -2.0f);
}

TEST(Ranges, MeanOfValidSumAndClamp) {
  const float a[] = {1.0f, 3.0f, 1e20f};
  EXPECT_EQ(MeanOfValid(a, 3), 2.0f);
  const float b[] = {1e20f, 1e20f};
  EXPECT_EQ(MeanOfValid(b, 2), 0.0f);
  // 2e10 is left out as unusable, so the mean of this pair is 1e10, not 1.5e10.
  const float c[] = {1e10f, 2e10f};
  EXPECT_EQ(MeanOfValid(c, 2), 1e10f);
  EXPECT_EQ(MeanOfValid(c, 0), 0.0f);
  EXPECT_EQ(SumArray(a, 2), 4.0f);
  EXPECT_EQ(SumArray(a, -1), 0.0f);
  float d[] = {1.0f, -5.0f, 2.0f};
  // Adds 1 to each element, then raises anything below 0.5 to 0.5: -5 + 1 = -4 becomes 0.5.
  AddAndClamp(d, 3, 1.0f, 0.5f);
  EXPECT_EQ(d[0], 2.0f);
  EXPECT_EQ(d[1], 0.5f);
  EXPECT_EQ(d[2], 3.0f);
}

TEST(Lagrange, ThroughThreePoints) {
  const float x[] = {1.0f, 2.0f, 3.0f};
  const float y[] = {1.0f, 4.0f, 9.0f};
  // Three points on y = x^2 give the exact parabola: at 2.5 the result is 6.25.
  EXPECT_EQ(LagrangeInterpolate(x, y, 2.5f, 3), 6.25f);
  EXPECT_EQ(LagrangeInterpolate(x, y, 2.0f, 3), 4.0f);
  EXPECT_EQ(LagrangeInterpolate(x, y, 2.0f, 0), 0.0f);
  // A repeated abscissa is left out of the denominators: no division by 0.
  const float xr[] = {1.0f, 1.0f, 3.0f};
  EXPECT_TRUE(std::isfinite(LagrangeInterpolate(xr, y, 2.0f, 3)));
  EXPECT_EQ(LagrangeInterpolate(xr, y, 1.0f, 3), 1.0f);  // the first exact hit
}

TEST(Shifts, RealIntegerAndLogicalArrays) {
  struct Case {
    int k;
    std::array<float, 4> out;
  };
  // A positive k shifts toward higher indices and a negative k toward lower ones, with zeros
  // filling the vacated places; k = 4 or -4 on four elements leaves the array unchanged rather
  // than zeroing it.
  for (const Case& c : {Case{1, {0, 1, 2, 3}}, Case{-2, {3, 4, 0, 0}}, Case{4, {1, 2, 3, 4}},
                        Case{-4, {1, 2, 3, 4}}, Case{0, {1, 2, 3, 4}}, Case{3, {0, 0, 0, 1}}}) {
    std::array<float, 4> a = {1, 2, 3, 4};
    ShiftRealArray(a.data(), 4, c.k);
    EXPECT_EQ(a, c.out) << "k = " << c.k;
  }
  std::array<std::int32_t, 5> ia = {1, 2, 3, 4, 5};
  ShiftIntegerArray(ia.data(), 5, -1);
  EXPECT_EQ(ia, (std::array<std::int32_t, 5>{2, 3, 4, 5, 0}));
  std::array<Logical, 3> la = {Logical(true), Logical(true), Logical(false)};
  ShiftLogicalArray(la.data(), 3, 1);
  EXPECT_FALSE(static_cast<bool>(la[0]));
  EXPECT_TRUE(static_cast<bool>(la[1]));
  EXPECT_TRUE(static_cast<bool>(la[2]));
  // The vacated logical is filled with a false whose stored word is 0.
  EXPECT_EQ(la[0].word(), 0);
}

}  // namespace
