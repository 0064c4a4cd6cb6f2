#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/cancel_flag.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/equivalence_search.h"
#include "inversion/invert_iterations.h"
#include "inversion/test_models.h"

namespace {

TEST(EquivalenceStepFactor, FromTheResolutionDiagonal) {
  EXPECT_FLOAT_EQ(EquivalenceStepFactor(0.98f), 1.44f);
  EXPECT_FLOAT_EQ(EquivalenceStepFactor(1.0f), 1.44f);
  EXPECT_NEAR(EquivalenceStepFactor(0.1f), 3.795f, 5e-4f);
  EXPECT_FLOAT_EQ(EquivalenceStepFactor(0.09f), 10.0f);
  EXPECT_FLOAT_EQ(1.0f / std::sqrt(EquivalenceStepFactor(0.98f)), 1.0f / 1.2f);
}

TEST(InterfaceDepth, ThicknessesAddUpAndDepthsStand) {
  SoundingRecord r = MakeRecord(1, 3, 2);  // PAR: 3 resistivities, 3 IP values, 2 thicknesses
  SetModel(r, {1, 1, 1, 0, 0, 0, 4, 20});
  EXPECT_FLOAT_EQ(InterfaceDepth(r.M, r.M.PAR.data(), 1), 4.0f);
  EXPECT_FLOAT_EQ(InterfaceDepth(r.M, r.M.PAR.data(), 2), 24.0f);
  r.M.DepthsGiven = true;
  EXPECT_FLOAT_EQ(InterfaceDepth(r.M, r.M.PAR.data(), 2), 20.0f);
}

// ---- EquivalenceSearch with misfits of our own making -----------------------------

// PercentMisfit = M0 * g(PAR(1) / P0) with P0 = 10 and M0 = 5.
std::function<float(float)> g_misfitOfRatio;
int g_runs = 0;
void RatioMisfit(SoundingRecord& r) {
  ++g_runs;
  r.PercentMisfit = 5.0f * g_misfitOfRatio(r.M.PAR(1) / 10.0f);
  r.SyntheticsValid = true;
}

// Parameter 1 of a two-layer model with resolution R(1,1) = r11, R(1,2) = r12.
struct SearchFixture {
  SoundingRecord r = MakeRecord(1, 2);
  EquivalenceWork work;
  SearchFixture(float r11, float r12) {
    SetModel(r, {10, 100, 5});
    r.RESOLV.allocate(6);
    r.RESOLV(1) = r11;
    r.RESOLV(2) = r12;
    r.RESOLV(3) = 0.5f;
    r.PercentMisfit = 5.0f;
    work.FittedModel.allocate(3);
    work.Direction.allocate(3);
    for (int i = 1; i <= 3; ++i) work.FittedModel(i) = r.M.PAR(i);
    ResetCancelRequest();
    g_runs = 0;
  }
  float Search(float factor) {
    EquivalenceSearch(1, factor, 6.0f, 0.1f, r, RatioMisfit, work);  // T = 1.2 M0, D = 0.02 M0
    return factor;
  }
};

TEST(EquivalenceSearch, TargetMetAtOnceEndsAfterOneRun) {
  SearchFixture f(0.5f, 0.25f);
  g_misfitOfRatio = [](float q) { return std::sqrt(q); };  // 1.44 gives exactly 1.2 M0
  f.Search(1.44f);
  EXPECT_EQ(g_runs, 1);
  EXPECT_FLOAT_EQ(f.r.M.PAR(1), 14.4f);
  // The other parameters follow: w(2) = -R(2,1) / (1 - R(1,1)) = -0.5.
  EXPECT_NEAR(f.r.M.PAR(2), 100.0f * std::pow(1.44f, -0.5f), 1e-3f);
  EXPECT_FLOAT_EQ(f.r.M.PAR(3), 5.0f);
  // The shrinking direction likewise.
  SearchFixture s(0.5f, 0.25f);
  g_misfitOfRatio = [](float q) { return 1.0f / q; };
  s.Search(1.0f / 1.2f);
  EXPECT_EQ(g_runs, 1);
  EXPECT_NEAR(s.r.PercentMisfit, 6.0f, 0.1f);
}

TEST(EquivalenceSearch, PassedTargetClosesInFromTheGeometricMiddle) {
  SearchFixture f(0.5f, 0.0f);
  // Linear in the parameter: 1.44 gives 1.88 M0 (passed), the middle 1.2 gives 1.4 M0;
  // the interpolation through the three points then lands within the tolerance.
  g_misfitOfRatio = [](float q) { return 1.0f + 2.0f * (q - 1.0f); };
  f.Search(1.44f);
  EXPECT_EQ(g_runs, 3);
  // The bracket [10, 12] (start, middle) shrunk by a tenth of its width at each end; the
  // first geometric mean of it is predicted within the tolerance.
  const float middle = 10.0f * std::sqrt(1.44f);
  const float shrink = 0.1f * (middle - 10.0f);
  EXPECT_NEAR(f.r.M.PAR(1), std::sqrt((10.0f + shrink) * (middle - shrink)), 1e-4f);
  EXPECT_NEAR(f.r.PercentMisfit, 6.0f, 0.1f);
}

TEST(EquivalenceSearch, PerfectlyResolvedParameterNeverMoves) {
  SearchFixture f(1.0f, 0.0f);  // |1 - R(1,1)| <= 1e-5: no direction
  g_misfitOfRatio = [](float q) { return q; };
  const float factor = f.Search(1.44f);
  EXPECT_EQ(g_runs, 5);  // 1.44, 2.0736, 4.2998, 18.488, then one closing run
  EXPECT_NEAR(factor, 341.82f, 0.05f);
  EXPECT_EQ(f.r.M.PAR(1), 10.0f);
  EXPECT_EQ(f.r.M.PAR(2), 100.0f);
  EXPECT_EQ(f.r.PercentMisfit, 5.0f);
}

TEST(EquivalenceSearch, ParameterWithoutEffectRunsAway) {
  SearchFixture f(0.0f, 0.0f);
  g_misfitOfRatio = [](float) { return 1.0f; };
  const float factor = f.Search(1.44f);
  EXPECT_EQ(g_runs, 5);
  EXPECT_NEAR(factor, 341.82f, 0.05f);
  // The first closing run, at 18.488 x 341.8 times the start, is returned.
  EXPECT_NEAR(f.r.M.PAR(1) / 10.0f, 18.488f * 341.82f, 2.0f);
}

TEST(EquivalenceSearch, MuchBetterFirstTrialExtrapolatesByTheSameFactor) {
  SearchFixture f(0.5f, 0.0f);
  // 2 gives 0.5 M0 (at least twice as good as the target): the next run is at 2 x 2.
  std::vector<float> seen;
  g_misfitOfRatio = [&seen](float q) {
    seen.push_back(q);
    return q < 3.0f ? 0.5f : 1.2f;
  };
  f.Search(2.0f);
  g_misfitOfRatio = nullptr;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[1], 4.0f);
}

// ---- AnalyzeEquivalence ------------------------------------------------------------------

TEST(AnalyzeEquivalence, EveryParameterFixedCompletesAtOnce) {
  SoundingRecord r = MakeRecord(8, 2);
  SetModel(r, {50, 200, 6});
  MakeToyData(r);
  r.M.LFIX.fill(true);
  r.RESOLV.allocate(6);
  ToyRuns = 0;
  EXPECT_EQ(AnalyzeEquivalence(r, CountingToy), 0);
  EXPECT_EQ(ToyRuns, 1);
  EXPECT_TRUE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(r.ERER(row), r.PercentMisfit);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.EQUIVA(row, i), r.M.PAR(i));
  }
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.PARMIN(i), r.M.PAR(i));
    EXPECT_EQ(r.PARMAX(i), r.M.PAR(i));
  }
  EXPECT_EQ(r.EquivalenceMaxDepth, 6.0f);

  SoundingRecord one = MakeRecord(8, 1);  // no interface: the depth becomes 20
  MakeToyData(one);
  one.RESOLV.allocate(1);
  one.RESOLV(1) = 0.5f;
  one.PercentMisfit = 2.0f;
  EXPECT_EQ(AnalyzeEquivalence(one, LayeredToy), 0);
  EXPECT_EQ(one.EquivalenceMaxDepth, 20.0f);
}

// Interfaces deeper than a REAL holds: no result a file or an export could
// keep, so none at all, as after a cancel.
TEST(AnalyzeEquivalence, ResultsThatAreNotFiniteAreNotKept) {
  SoundingRecord r = MakeRecord(8, 3);
  SetModel(r, {100, 10, 300, 3e38f, 3e38f});  // the second interface lies at +inf
  MakeToyData(r);
  r.M.LFIX.fill(true);
  r.RESOLV.allocate(15);
  r.InversionValid = true;
  EXPECT_EQ(AnalyzeEquivalence(r, LayeredToy), 0);
  EXPECT_FALSE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_EQ(r.EquivalenceMaxDepth, 0.0f);
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
}

TEST(AnalyzeEquivalence, WithoutResolutionMatrixNothingHappens) {
  SoundingRecord r = MakeRecord(8, 2);
  r.EquivalenceValid = true;
  EXPECT_NE(AnalyzeEquivalence(r, LayeredToy), 0);
  EXPECT_TRUE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_FALSE(r.EQUIVA.allocated());
}

// A fitted three-layer toy with a few per cent of noise in its data.
SoundingRecord FittedNoisyToy() {
  SoundingRecord r = MakeRecord(16, 3);
  SetModel(r, {100, 10, 300, 4, 20});
  MakeToyData(r);
  for (int i = 1; i <= 16; ++i) r.D.VOLTS(i, 1) *= 1.0f + 0.03f * static_cast<float>((i * 7) % 5 - 2) / 2.0f;
  int status = 0;
  Logical cancelled;
  ResetCancelRequest();
  InvertIterations(r, LayeredToy, InversionControl{}, 0, status, 3, cancelled);
  // One more iteration so that RESOLV belongs to the model held.
  InvertIterations(r, LayeredToy, InversionControl{0.98f, 0.0f, 1}, 0, status, 3, cancelled);
  return r;
}

TEST(AnalyzeEquivalence, BoundsBracketTheFittedModel) {
  SoundingRecord r = FittedNoisyToy();
  ASSERT_TRUE(static_cast<bool>(r.InversionValid));
  const std::vector<float> fitted = Model(r);
  const float m0 = r.PercentMisfit;
  ASSERT_GT(m0, 0.5f);
  r.M.LFIX(5) = true;  // a fixed parameter keeps the fitted model in its rows
  r.Saved = true;
  EXPECT_EQ(AnalyzeEquivalence(r, LayeredToy), 0);
  EXPECT_TRUE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_FALSE(static_cast<bool>(r.Saved));
  EXPECT_EQ(Model(r), fitted);     // the fitted model is back
  EXPECT_EQ(r.PercentMisfit, m0);  // with its own response
  for (int k = 1; k <= 4; ++k) {
    EXPECT_LT(r.PARMIN(k), fitted[k - 1]) << k;
    EXPECT_GT(r.PARMAX(k), fitted[k - 1]) << k;
    EXPECT_GT(r.EQUIVA(2 * k - 1, k), fitted[k - 1]) << k;
    EXPECT_LT(r.EQUIVA(2 * k, k), fitted[k - 1]) << k;
    for (int row = 2 * k - 1; row <= 2 * k; ++row) {
      EXPECT_GT(r.ERER(row), m0) << row;  // worse than the fit, near the target 1.2 M0
      EXPECT_LT(r.ERER(row), 1.5f * m0) << row;
    }
  }
  for (int row = 9; row <= 10; ++row) {
    EXPECT_EQ(r.ERER(row), m0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.EQUIVA(row, i), fitted[i - 1]);
  }
  // Interface depths: 4 and 24 within their ranges; the deepest reaches the largest.
  EXPECT_LE(r.ZNMIN(1), fitted[3]);
  EXPECT_GE(r.ZNMAX(1), fitted[3]);
  EXPECT_LE(r.ZNMIN(2), fitted[3] + fitted[4]);
  EXPECT_EQ(r.EquivalenceMaxDepth, r.ZNMAX(2));
}

TEST(AnalyzeEquivalence, CancelInTheFirstSearchLeavesTheFittedRows) {
  SoundingRecord r = FittedNoisyToy();
  const std::vector<float> fitted = Model(r);
  const float m0 = r.PercentMisfit;
  ToyRuns = 0;
  AfterToyRun = [](SoundingRecord&) {
    if (ToyRuns == 1) NoteCancelPollMessage(kPushButtonMessageType);
  };
  EXPECT_EQ(AnalyzeEquivalence(r, CountingToy), 0);
  AfterToyRun = nullptr;
  EXPECT_FALSE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_EQ(r.EquivalenceMaxDepth, 0.0f);  // no depth of a search that did not finish
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
  EXPECT_FALSE(CancelRequested());
  EXPECT_EQ(Model(r), fitted);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(r.ERER(row), m0);
    EXPECT_EQ(r.EQUIVA(row, 1), fitted[0]);
  }
}

}  // namespace
