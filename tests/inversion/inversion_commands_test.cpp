/*
 * Runs the inversion commands on a two-layer resistivity/IP sounding and checks the fitted model,
 * the flags the commands set and clear, and how often each graph hook is called. SetUp installs
 * hooks that count into g_log, and clears the cancel request and the LAYERED and LMODONDAT view
 * flags. TearDown empties the hooks again and leaves LAYERED true. Each test gets a fresh s from
 * ResIpSounding and an empty sm as the second record.
 */
#include "inversion/inversion_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cancel_flag.h"
#include "core/settings_records.h"
#include "forward/ip_forward.h"
#include "inversion/inversion_hooks.h"
#include "inversion/test_models.h"
#include "kit/kit.h"

namespace {

// A two-layer resistivity/IP Schlumberger sounding (100 and 20 ohm-m, 10 and
// 40 mSec, 8 m) fitted from a start that is off in every parameter.
SoundingRecord ResIpSounding() {
  SoundingRecord r = MakeSchlumberger(2, 2, 2);
  SetModel(r, {100, 20, 10, 40, 8});
  MakeSyntheticData(r, CalcResIP);
  // The start model is 60 and 35 ohm-m, 20 and 25 mSec and 5 m, against the true 100, 20, 10, 40
  // and 8.
  SetModel(r, {60, 35, 20, 25, 5});
  return r;
}

struct CommandLog {
  int redraws = 0, layouts = 0, scales = 0, menus = 0, traces = 0;
  std::vector<bool> ipFixedDuringRun;
};
// Shared by the capture-free hooks installed in SetUp, which clears it so the counts are per test.
CommandLog g_log;

class InversionCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetCancelRequest();
    g_log = CommandLog{};
    ViewFlags.LMODONDAT = false;
    ViewFlags.LAYERED = false;
    InversionHooks = InversionHooksRecord{};
    InversionHooks.RedrawGraphs = [](SoundingRecord&, SoundingRecord&, int&) { ++g_log.redraws; };
    InversionHooks.LayoutGraphFrames = [](SoundingRecord&, SoundingRecord&) { ++g_log.layouts; };
    InversionHooks.ScaleY = [](SoundingRecord&, SoundingRecord&) { ++g_log.scales; };
    InversionHooks.UpdateViewMenuStates = [](SoundingRecord&, SoundingRecord&) { ++g_log.menus; };
    InversionHooks.TraceModelStatus = [](int) { ++g_log.traces; };
  }
  void TearDown() override {
    InversionHooks = InversionHooksRecord{};
    ViewFlags.LAYERED = true;
  }
  SoundingRecord s = ResIpSounding();
  SoundingRecord sm;
  int status = 0;
  Logical cancelled;
};

TEST_F(InversionCommandsTest, SingleIterationFitsWithRidgeDampingAndRedraws) {
  // OccamFlag and EquivalenceValid are set so the single iteration can be seen clearing both.
  // CalcResIP gives the misfit of the start model that the iteration has to beat.
  s.M.OccamFlag = true;
  s.EquivalenceValid = true;
  CalcResIP(s);
  const float before = s.PercentMisfit;
  SingleIterationCommand(s, sm, status);
  EXPECT_EQ(status, 0);
  EXPECT_LT(s.PercentMisfit, before);
  EXPECT_FALSE(static_cast<bool>(s.M.OccamFlag));
  EXPECT_FALSE(static_cast<bool>(s.EquivalenceValid));
  EXPECT_TRUE(static_cast<bool>(s.InversionValid));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LAYERED));
  EXPECT_EQ(g_log.layouts, 1);
  EXPECT_EQ(g_log.redraws, 1);
  EXPECT_EQ(g_log.menus, 1);
  // The single iteration never calls TraceModelStatus.
  EXPECT_EQ(g_log.traces, 0);
  EXPECT_EQ(KitCursorShape(), kKitCursorArrow);

  ViewFlags.LMODONDAT = true;  // model on the data graph: the single iteration rescales the data graph
  SingleIterationCommand(s, sm, status);
  EXPECT_EQ(g_log.scales, 1);
}

TEST_F(InversionCommandsTest, MultipleIterationsConvergeAndAlwaysLayOutTheFrames) {
  ViewFlags.LMODONDAT = true;
  // With LMODONDAT true the run still lays out the frames once and redraws once at the end.
  MultipleIterationsCommand(s, sm, InversionControl{}, status, cancelled);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(static_cast<bool>(cancelled));
  EXPECT_LT(s.PercentMisfit, 1.0f);
  EXPECT_EQ(g_log.layouts, 1);
  EXPECT_EQ(g_log.redraws, 1);
}

TEST_F(InversionCommandsTest, ResistivityOnlyLeavesIpAloneAndRestoresFlagsAndMasks) {
  s.M.LFIX(4) = true;      // fixed before the command: stays fixed
  s.D.LMASK(3, 2) = true;  // masked before the command: stays masked
  // Each data-graph draw records whether IP parameters 3 and 4 were fixed, and the IP column
  // masked at its first and last point, while the run was going.
  InversionHooks.DrawDataGraph = [](SoundingRecord& r, SoundingRecord&, int&, bool, bool, bool) {
    g_log.ipFixedDuringRun.push_back(static_cast<bool>(r.M.LFIX(3)) && static_cast<bool>(r.M.LFIX(4)) &&
                                     static_cast<bool>(r.D.LMASK(1, 2)) &&
                                     static_cast<bool>(r.D.LMASK(19, 2)));
  };
  const std::vector<float> start = Model(s);
  PartialInversionCommand(kCmdMultipleIterationsResistivityOnly, s, sm, InversionControl{}, status,
                          cancelled);
  EXPECT_EQ(status, 0);
  ASSERT_FALSE(g_log.ipFixedDuringRun.empty());
  for (bool fixed : g_log.ipFixedDuringRun) EXPECT_TRUE(fixed);
  // The IP values keep their start values, while a resistivity and the thickness move.
  EXPECT_EQ(s.M.PAR(3), start[2]);
  EXPECT_EQ(s.M.PAR(4), start[3]);
  EXPECT_NE(s.M.PAR(1), start[0]);
  EXPECT_NE(s.M.PAR(5), start[4]);  // thicknesses keep their own flags
  // Afterwards LFIX(3) is back to its false start and LFIX(4) to its true start. The IP mask
  // column is masked only at point 3, as before, and the resistivity column nowhere.
  EXPECT_FALSE(static_cast<bool>(s.M.LFIX(3)));
  EXPECT_TRUE(static_cast<bool>(s.M.LFIX(4)));
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(static_cast<bool>(s.D.LMASK(i, 2)), i == 3) << i;
  for (int i = 1; i <= 19; ++i) EXPECT_FALSE(static_cast<bool>(s.D.LMASK(i, 1))) << i;
}

TEST_F(InversionCommandsTest, IpOnlyLeavesTheResistivitiesAlone) {
  const std::vector<float> start = Model(s);
  // After one IP-only iteration the resistivities are unchanged, their fixed flags and the
  // resistivity masks are clear again, and there is one redraw.
  PartialInversionCommand(kCmdSingleIterationIpOnly, s, sm, InversionControl{}, status, cancelled);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.M.PAR(1), start[0]);
  EXPECT_EQ(s.M.PAR(2), start[1]);
  EXPECT_NE(s.M.PAR(3), start[2]);
  for (int i = 1; i <= 2; ++i) EXPECT_FALSE(static_cast<bool>(s.M.LFIX(i)));
  for (int i = 1; i <= 19; ++i) EXPECT_FALSE(static_cast<bool>(s.D.LMASK(i, 1)));
  EXPECT_EQ(g_log.redraws, 1);
}

TEST_F(InversionCommandsTest, PartialCommandsRefuseAModelWithoutIp) {
  // Three values, two resistivities and a thickness, leave no IP parameters to split, so the
  // command leaves the model, the synthetics and the graphs untouched.
  SoundingRecord dc = MakeSchlumberger(2);
  SetModel(dc, {100, 20, 8});
  const std::vector<float> start = Model(dc);
  PartialInversionCommand(kCmdSingleIterationResistivityOnly, dc, sm, InversionControl{}, status, cancelled);
  EXPECT_EQ(Model(dc), start);
  EXPECT_FALSE(static_cast<bool>(dc.SyntheticsValid));
  EXPECT_EQ(g_log.redraws, 0);
}

}  // namespace
