#include "inversion/damping_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/cancel_flag.h"
#include "inversion/inversion_state.h"
#include "inversion/inversion_work.h"
#include "inversion/test_models.h"

namespace {

// With one parameter of value 1, A = [a] and g = [g], a trial with damping L
// steps log10 PAR by g / (a + L): the forward model below recovers L from the
// trial model and answers the misfit the test table gives for it.
std::map<float, float> g_misfitByDamping;
float g_normal = 1.0f;
float g_gradient = 1.0f;
float g_defaultMisfit = 0.2f;
std::vector<float> g_dampingsTried;

void DampingProbe(SoundingRecord& r) {
  const float step = std::log10(r.M.PAR(1));
  const float damping = g_gradient / step - g_normal;
  g_dampingsTried.push_back(damping);
  float misfit = g_defaultMisfit;
  for (const auto& [l, e] : g_misfitByDamping) {
    if (std::fabs(l - damping) <= 1e-3f * l) misfit = e;
  }
  r.LogMisfit = misfit;
  r.PercentMisfit = misfit;
  r.SyntheticsValid = true;
}

SoundingRecord OneParameterSystem(float a, float g) {
  SoundingRecord r = MakeRecord(1, 1);
  r.M.PAR(1) = 1.0f;
  AllocateInversionWork(1, 1, 1, 1);
  InversionWork.Normal(1, 1) = a;
  InversionWork.Gradient(1) = g;
  InversionWork.Best(1) = 1.0f;
  return r;
}

struct SearchCase {
  std::string name;
  float e0;
  std::map<float, float> misfits;  // by damping; others give 0.2
  std::vector<float> tried;        // dampings tried, in order
  float chosen;
  // A = [a] and g = [g]: small values keep the step of the smallest dampings
  // below the step limit and that of the largest readable in PAR.
  float a = 1.0f;
  float g = 1.0f;
  bool occam = false;  // the record's OccamFlag (one layer: still a ridge step)
};

// A case prints as its name (the default would print the record's bytes, pointers included).
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class DampingSearchCases : public testing::TestWithParam<SearchCase> {};

TEST_P(DampingSearchCases, TriesTheDampingsInOrderAndChooses) {
  const SearchCase& c = GetParam();
  g_normal = c.a;
  g_gradient = c.g;
  SoundingRecord r = OneParameterSystem(c.a, c.g);
  r.M.OccamFlag = c.occam;
  ResetCancelRequest();
  g_misfitByDamping = c.misfits;
  g_dampingsTried.clear();
  InversionState.BestMisfit = c.e0;
  float start = 0.001f;
  float trace = 1.0f;
  float chosen = -1.0f;
  DampingSearch(start, trace, chosen, r, DampingProbe);
  ASSERT_EQ(g_dampingsTried.size(), c.tried.size());
  for (std::size_t i = 0; i < c.tried.size(); ++i)
    EXPECT_NEAR(g_dampingsTried[i], c.tried[i], 1e-3f * c.tried[i]);
  EXPECT_NEAR(chosen, c.chosen, 1e-5f * c.chosen);
  EXPECT_EQ(r.M.PAR(1), 1.0f);  // every trial puts the model back
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DampingSearchCases,
    testing::Values(
        // E(4) < E(3) and E(4) < E0: two trials, trace / 1000.
        SearchCase{"SmallestFirst", 1.0f, {{0.001f, 0.001f}, {0.01f, 0.01f}}, {0.001f, 0.01f}, 0.001f},
        // E(4) >= E(3), E(3) < E(2) and E(3) < E0: three trials, trace / 100.
        SearchCase{
            "Middle", 1.0f, {{0.001f, 0.5f}, {0.01f, 0.3f}, {0.1f, 0.4f}}, {0.001f, 0.01f, 0.1f}, 0.01f},
        // Refinement: E = 0.100, 0.1005, 0.30, 0.50 at trace .. trace/1000 picks slot 2 and refines
        // between trace/10 and trace/100; the new trial (0.2) leaves the misfit flat around trace/10.
        SearchCase{"Refine",
                   1.0f,
                   {{1.0f, 0.100f}, {0.1f, 0.1005f}, {0.01f, 0.30f}, {0.001f, 0.50f}},
                   {0.001f, 0.01f, 0.1f, 1.0f, std::sqrt(0.1f * 0.01f)},
                   0.1f},
        // The largest damping best and the misfit flat around it: four trials, trace.
        SearchCase{"LargestFlat",
                   1.0f,
                   {{0.001f, 0.9f}, {0.01f, 0.8f}, {0.1f, 0.7f}, {1.0f, 0.6f}},
                   {0.001f, 0.01f, 0.1f, 1.0f},
                   1.0f},
        // The largest damping best and the misfit steep below it (E(2)/E(1) = 7, then 2.5): the
        // table shifts up twice (10, 100); then 10 is an inner best with E(3)/E(2) = 2.5, and
        // 0.9 * 10/100 <= 1/10 refines between L(b) = 10 and L(b+1) = 1: sqrt(10), L(4) dropped.
        SearchCase{
            "LargestSteep",
            1.0f,
            {{0.001f, 0.9f}, {0.01f, 0.8f}, {0.1f, 0.7f}, {1.0f, 0.1f}, {10.0f, 0.04f}, {100.0f, 0.2f}},
            {0.001f, 0.01f, 0.1f, 1.0f, 10.0f, 100.0f, std::sqrt(10.0f)},
            10.0f},
        // Occam: the smallest damping best (0.1 against 0.15, 0.18, 0.19) with a flat misfit, which
        // ends a ridge search; Occam goes on at L(4) / 10 = 1e-4 (0.15), then 0.001 is an inner best
        // in a flat misfit (0.15 / 0.1, 0.15 / 0.1 < 2).
        SearchCase{"OccamReduces",
                   0.05f,
                   {{0.001f, 0.1f}, {0.01f, 0.15f}, {0.1f, 0.18f}, {1.0f, 0.19f}, {0.0001f, 0.15f}},
                   {0.001f, 0.01f, 0.1f, 1.0f, 0.0001f},
                   0.001f,
                   0.001f,
                   0.001f,
                   true},
        // Inner best in the lower half of an uneven table. Trial 1: 0.01 best (0.2; 0.203 at 0.001
        // is more than 1 % worse), not flat (0.5 / 0.2), 0.9 * 0.01/0.1 <= 0.001/0.01: refined
        // between 0.01 and 0.001 at N = sqrt(1e-5), L(1) dropped. Trial 2: N gives 0.2018, so by
        // the 1 % steps 0.001 (0.203) is best; Occam shifts down to 1e-4 (0.9). Trial 3: 0.001 is
        // an inner best, not flat (0.9 / 0.203), and 0.9 * 0.001/N = 0.285 > 1e-4/0.001: refined
        // between N and 0.001 at sqrt(0.001 N), which (0.19) the last trial chooses.
        SearchCase{
            "LowerHalf",
            0.1f,
            {{0.001f, 0.203f},
             {0.01f, 0.2f},
             {0.1f, 0.5f},
             {1.0f, 0.9f},
             {std::sqrt(1e-5f), 0.2018f},
             {0.0001f, 0.9f},
             {std::sqrt(0.001f * std::sqrt(1e-5f)), 0.19f}},
            {0.001f, 0.01f, 0.1f, 1.0f, std::sqrt(1e-5f), 0.0001f, std::sqrt(0.001f * std::sqrt(1e-5f))},
            std::sqrt(0.001f * std::sqrt(1e-5f)),
            0.001f,
            0.001f,
            true}),
    [](const testing::TestParamInfo<SearchCase>& param) { return param.param.name; });

TEST(DampingSearch, ZeroTraceMakesNoTrial) {
  SoundingRecord r = OneParameterSystem(0.0f, 0.0f);
  g_dampingsTried.clear();
  float start = 0.0f;
  float trace = 0.0f;
  float chosen = -1.0f;
  DampingSearch(start, trace, chosen, r, DampingProbe);
  EXPECT_TRUE(g_dampingsTried.empty());
  EXPECT_EQ(chosen, 0.0f);
  EXPECT_EQ(r.M.PAR(1), 1.0f);
}

TEST(DampingSearch, CancelEndsTheSearchAfterTheTrial) {
  SoundingRecord r = OneParameterSystem(1.0f, 1.0f);
  g_misfitByDamping = {{0.001f, 0.5f}, {0.01f, 0.3f}};
  g_dampingsTried.clear();
  InversionState.BestMisfit = 1.0f;
  NoteCancelPollMessage(kPushButtonMessageType);
  float start = 0.001f, trace = 1.0f, chosen = 0.0f;
  DampingSearch(start, trace, chosen, r, DampingProbe);
  ResetCancelRequest();
  EXPECT_EQ(g_dampingsTried.size(), 1u);
  EXPECT_NE(r.M.PAR(1), 1.0f);  // the cancelled trial's model is left for the iteration to replace
}

// ---- TrialUpdate -------------------------------------------------------------

float g_constantMisfit = 0.5f;
void ConstantMisfit(SoundingRecord& r) {
  r.LogMisfit = g_constantMisfit;
  r.SyntheticsValid = true;
}

// Sets up A, g for the record's n parameters and runs one trial with
// BestMisfit above any misfit, so the trial model lands in Best.
std::vector<float> TrialModel(SoundingRecord& r, const std::vector<float>& a, const std::vector<float>& g,
                              float damping) {
  const int n = r.M.ParameterCount;
  AllocateInversionWork(1, n, 1, 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) InversionWork.Normal(i, j) = a[(i - 1) * n + (j - 1)];
    InversionWork.Gradient(i) = g[i - 1];
  }
  InversionState.BestMisfit = 1e30f;
  const std::vector<float> before = Model(r);
  EXPECT_EQ(TrialUpdate(damping, r, ConstantMisfit), g_constantMisfit);
  EXPECT_EQ(Model(r), before);
  std::vector<float> best;
  for (int i = 1; i <= n; ++i) best.push_back(InversionWork.Best(i));
  return best;
}

TEST(TrialUpdate, StepsAreLimited) {
  ResetCancelRequest();
  // A resistivity step of +5 becomes +3 (x 1000); a thickness step of -1 becomes -0.3 (x 0.501).
  SoundingRecord r = MakeRecord(1, 2);
  SetModel(r, {2, 3, 10});
  const std::vector<float> t = TrialModel(r, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {5, 0, -1}, 0.0f);
  EXPECT_FLOAT_EQ(t[0], 2000.0f);
  EXPECT_FLOAT_EQ(t[1], 3.0f);
  EXPECT_NEAR(t[2], 5.0119f, 1e-3f);
  // A not-a-number step becomes the upper limit.
  SoundingRecord one = MakeRecord(1, 1);
  one.M.PAR(1) = 1.0f;
  EXPECT_FLOAT_EQ(TrialModel(one, {1}, {std::numeric_limits<float>::quiet_NaN()}, 0.0f)[0], 1000.0f);
}

TEST(TrialUpdate, BoundedParameterIsPutBackInsideItsBounds) {
  SoundingRecord r = MakeRecord(1, 1);
  r.M.PAR(1) = 50.0f;
  r.M.LMTP(1) = true;
  r.M.PARD(1) = 10.0f;
  r.M.PARU(1) = 100.0f;
  EXPECT_FLOAT_EQ(TrialModel(r, {1}, {1}, 0.0f)[0], 100.0f);  // 50 stepped to 500
  r.M.PARD(1) = 200.0f;                                       // crossed bounds: the lower one wins
  EXPECT_FLOAT_EQ(TrialModel(r, {1}, {-1}, 0.0f)[0], 200.0f);
}

TEST(TrialUpdate, EqualMisfitReplacesTheBestAndDampingTakesItsSize) {
  SoundingRecord r = MakeRecord(1, 1);
  r.M.PAR(1) = 1.0f;
  AllocateInversionWork(1, 1, 1, 1);
  InversionWork.Normal(1, 1) = 1.0f;
  InversionWork.Gradient(1) = 1.0f;
  InversionWork.Best(1) = 1.0f;
  InversionState.BestMisfit = g_constantMisfit;
  float damping = -1.0f;
  TrialUpdate(damping, r, ConstantMisfit);
  EXPECT_EQ(damping, 1.0f);
  EXPECT_NEAR(InversionWork.Best(1), std::pow(10.0f, 0.5f), 1e-5f);
}

TEST(TrialUpdate, OccamDampingPullsNeighbouringLayerValuesTogether) {
  // Two layers 10 and 1000 ohm-m, A = I, g = 0, damping 2: the layer rows solve
  // [[2, -1], [-1, 2]] x = [2, -2], x = (2/3, -2/3); the thickness row is ridge-damped.
  SoundingRecord r = MakeRecord(1, 2);
  SetModel(r, {10, 1000, 5});
  r.M.OccamFlag = true;
  const std::vector<float> t = TrialModel(r, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, 2.0f);
  EXPECT_NEAR(std::log10(t[0]), 1.0f + 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(std::log10(t[1]), 3.0f - 2.0f / 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(t[2], 5.0f);
  // Equal layer values have no roughness to remove: nothing moves.
  SetModel(r, {100, 100, 5});
  const std::vector<float> flat = TrialModel(r, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, 2.0f);
  EXPECT_FLOAT_EQ(flat[0], 100.0f);
  EXPECT_FLOAT_EQ(flat[1], 100.0f);
}

}  // namespace
