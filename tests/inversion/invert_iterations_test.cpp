/*
 * Tests the driver that repeats inversion iterations: its stop rule, its running-misfit text, and
 * whole runs on the toy sounding with every graph hook replaced by a counter. Each fixture test
 * clears the cancel request, the toy run count, the AfterToyRun callback and the model-on-data
 * flag, then installs fresh logging hooks. That way the hook counts and ToyRuns start from zero in
 * every test. Tests then compare data-graph draws with the number of iterations run, and check
 * that the model and its response still agree after a cancel.
 */
#include "inversion/invert_iterations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/cancel_flag.h"
#include "core/core_state.h"
#include "inversion/inversion_state.h"
#include "inversion/test_models.h"

namespace {

const std::vector<float>& kTrueModel = kToyTrueModel;
const std::vector<float>& kStartModel = kToyStartModel;

// Records the graph services a run calls.
struct HookLog {
  // Call counts for each hook; the tests compare autoscale with dataGraph and check that
  // layoutDefault's last frame count is 1.
  int autoscale = 0, scaleY = 0, layoutDefault = 0, dataGraph = 0, modelGraph = 0;
  int lastFrameCount = 0;
  // These start true and are ANDed with each call's arguments, so one call with wrong flags leaves
  // them false for the rest of the test.
  bool lastOnData = true, autoscaleFlagsRight = true, drawFlagsRight = true;
};
// The hook lambdas capture nothing, so they record into this global, which InstallLoggingHooks
// resets.
HookLog g_log;

void InstallLoggingHooks() {
  g_log = HookLog{};
  // This reset must come before the assignments below, so that whatever it resets cannot undo the
  // logging hooks.
  ResetInversionState();
  InversionHooks.AutoscaleModelGraph = [](SoundingRecord&, bool equivalent, bool first) {
    ++g_log.autoscale;
    // Autoscaling is only correct for the non-equivalent model on the first draw.
    g_log.autoscaleFlagsRight = g_log.autoscaleFlagsRight && !equivalent && first;
  };
  InversionHooks.ScaleY = [](SoundingRecord& a, SoundingRecord& b) {
    ++g_log.scaleY;
    // Both arguments must be the same record, the sounding under inversion.
    EXPECT_EQ(&a, &b);
  };
  InversionHooks.LayoutGraphFramesDefault = [](int frames) {
    ++g_log.layoutDefault;
    g_log.lastFrameCount = frames;
  };
  InversionHooks.DrawDataGraph = [](SoundingRecord& a, SoundingRecord& b, int&, bool layered, bool eq,
                                    bool sm) {
    ++g_log.dataGraph;
    EXPECT_EQ(&a, &b);
    g_log.drawFlagsRight = g_log.drawFlagsRight && layered && !eq && !sm;
  };
  InversionHooks.DrawModelGraph = [](SoundingRecord&, SoundingRecord&, bool onData, bool layered, bool eq,
                                     bool sm, bool sme) {
    ++g_log.modelGraph;
    g_log.lastOnData = onData;
    g_log.drawFlagsRight = g_log.drawFlagsRight && layered && !eq && !sm && !sme;
  };
}

class InvertIterationsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetCancelRequest();
    ToyRuns = 0;
    AfterToyRun = nullptr;
    // With the model on its own graph, runs autoscale that graph instead of calling ScaleY.
    ViewFlags.LMODONDAT = false;
    InstallLoggingHooks();
  }
  void TearDown() override {
    AfterToyRun = nullptr;
    ResetInversionState();
    ViewFlags.LMODONDAT = false;
    ResetCancelRequest();
  }
};

TEST(InversionRunStops, Rules) {
  // With these defaults, a ratio of new to old misfit above 0.98 stops the run, as does a percent
  // misfit below 1.0 or reaching iteration 9.
  const InversionControl c;  // 0.98, 1.0, 9
  // 0.097 / 0.100 = 0.97, under the ratio: the run goes on; 0.099 gives 0.99 and stops.
  EXPECT_FALSE(InversionRunStops(c, 0.100f, 0.097f, 5.0f, 1));
  EXPECT_TRUE(InversionRunStops(c, 0.100f, 0.099f, 5.0f, 1));
  EXPECT_FALSE(InversionRunStops(c, 0.100f, c.ImprovementRatio * 0.100f, 5.0f, 1));  // exactly at the ratio
  EXPECT_FALSE(InversionRunStops(c, 0.100f, 0.05f, 1.0f, 1));  // exactly at the minimum goes on
  EXPECT_TRUE(InversionRunStops(c, 0.100f, 0.05f, 0.99f, 1));
  EXPECT_FALSE(InversionRunStops(c, 0.100f, 0.05f, 5.0f, 8));
  // Iteration 8 is under the maximum of 9 and goes on; iteration 9 stops.
  EXPECT_TRUE(InversionRunStops(c, 0.100f, 0.05f, 5.0f, 9));
}

TEST(RunningMisfitText, EditDescriptorF82) {
  EXPECT_EQ(RunningMisfitText(12.5f), "   12.50% RMS");
  EXPECT_EQ(RunningMisfitText(0.123f), "    0.12% RMS");
  // The F8.2 edit descriptor widens the field for large values.
  EXPECT_EQ(RunningMisfitText(123456.0f), "123456.00% RMS");  // wider, never asterisks
  EXPECT_EQ(RunningMisfitText(99999.99f), "99999.99% RMS");
}

TEST_F(InvertIterationsTest, ConvergesToTheTrueModel) {
  SoundingRecord r = ToySounding();
  const InversionControl control;
  int status = -1;
  // Starts true so the test can see the run set it to false.
  Logical cancelled = true;
  InvertIterations(r, CountingToy, control, 0, status, 3, cancelled);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(static_cast<bool>(cancelled));
  EXPECT_LT(r.PercentMisfit, control.MinimumPercentMisfit);
  // The outer layers are well determined; the conductor in between is poorly
  // resolved (equivalent models fit as well) but moves towards the truth.
  EXPECT_NEAR(r.M.PAR(1) / kTrueModel[0], 1.0f, 0.05f);
  EXPECT_NEAR(r.M.PAR(3) / kTrueModel[2], 1.0f, 0.05f);
  EXPECT_LT(std::fabs(std::log10(r.M.PAR(2) / kTrueModel[1])),
            std::fabs(std::log10(kStartModel[1] / kTrueModel[1])));
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
  EXPECT_GE(g_log.dataGraph, 1);
  EXPECT_LE(g_log.dataGraph, control.MaximumIterations);
  EXPECT_EQ(g_log.autoscale, g_log.dataGraph);
  EXPECT_EQ(g_log.scaleY, 0);
  EXPECT_EQ(g_log.lastFrameCount, 1);
  EXPECT_FALSE(g_log.lastOnData);
  EXPECT_TRUE(g_log.autoscaleFlagsRight);
  EXPECT_TRUE(g_log.drawFlagsRight);
}

TEST_F(InvertIterationsTest, RunsTheIterationBudgetAndNoMore) {
  SoundingRecord r = ToySounding();
  ViewFlags.LMODONDAT = true;
  // A ratio of 2.0 lets any falling misfit go on, and a minimum of 0 is never undercut, so only
  // the three-iteration limit ends the run.
  const InversionControl control{2.0f, 0.0f, 3};  // neither misfit rule can stop it
  int status = 0;
  Logical cancelled;
  InvertIterations(r, CountingToy, control, 0, status, 3, cancelled);
  EXPECT_EQ(g_log.dataGraph, 3);
  EXPECT_EQ(g_log.scaleY, 3);  // model on the data graph: the data graph is rescaled instead
  EXPECT_EQ(g_log.autoscale, 0);
  EXPECT_TRUE(g_log.lastOnData);
}

TEST_F(InvertIterationsTest, NoIterationsMeansTwoForwardRuns) {
  SoundingRecord r = ToySounding();
  const InversionControl control{0.98f, 1.0f, 0};
  int status = 0;
  Logical cancelled = true;
  InvertIterations(r, CountingToy, control, 0, status, 3, cancelled);
  // Only the starting run and the final run for the held model: no derivative or trial runs.
  EXPECT_EQ(ToyRuns, 2);
  EXPECT_EQ(g_log.dataGraph, 0);
  EXPECT_FALSE(static_cast<bool>(cancelled));
  EXPECT_EQ(Model(r), kStartModel);
}

TEST_F(InvertIterationsTest, PushButtonCancelsAndTheResponseFollowsTheModel) {
  SoundingRecord r = ToySounding();
  AfterToyRun = [](SoundingRecord&) {
    // Run 4 comes after the starting run and two derivative runs, so it falls inside the first
    // iteration.
    if (ToyRuns == 4) NoteCancelPollMessage(kPushButtonMessageType);  // inside the first iteration
  };
  int status = 0;
  Logical cancelled;
  InvertIterations(r, CountingToy, InversionControl{}, 0, status, 3, cancelled);
  EXPECT_TRUE(static_cast<bool>(cancelled));
  EXPECT_FALSE(CancelRequested());  // cleared at the end of the run
  EXPECT_EQ(g_log.dataGraph, 0);    // the loop ended before any redraw
  EXPECT_EQ(Model(r), kStartModel);
  const float held = r.LogMisfit;
  LayeredToy(r);
  EXPECT_EQ(r.LogMisfit, held);
}

TEST_F(InvertIterationsTest, InvalidStartOrNoDataLeavesTheCancelledFlag) {
  SoundingRecord r = ToySounding();
  // Invalid synthetics after the first run mark the starting model as unusable; the run stops
  // there and leaves cancelled as it was.
  AfterToyRun = [](SoundingRecord& rec) { rec.SyntheticsValid = false; };
  int status = 0;
  Logical cancelled = true;
  InvertIterations(r, CountingToy, InversionControl{}, 0, status, 3, cancelled);
  EXPECT_EQ(ToyRuns, 1);
  EXPECT_TRUE(static_cast<bool>(cancelled));

  AfterToyRun = nullptr;
  ToyRuns = 0;
  // With no layers there is no model, so not even the starting forward run is made.
  r.M.LayerCount = 0;
  InvertIterations(r, CountingToy, InversionControl{}, 0, status, 3, cancelled);
  EXPECT_EQ(ToyRuns, 0);
  EXPECT_TRUE(static_cast<bool>(cancelled));
}

TEST_F(InvertIterationsTest, SecondMisfitDrivesTheRatioTest) {
  // The toy leaves SecondMisfit alone: held constant, the ratio test stops the
  // run after its first iteration although the log misfit keeps falling.
  SoundingRecord r = ToySounding();
  r.UseSecondMisfit = true;
  // A held value of 0.5 gives a ratio of 1.0 against itself, above 0.98.
  r.SecondMisfit = 0.5f;
  int status = 0;
  Logical cancelled;
  InvertIterations(r, CountingToy, InversionControl{}, 0, status, 3, cancelled);
  EXPECT_EQ(g_log.dataGraph, 1);
}

}  // namespace
