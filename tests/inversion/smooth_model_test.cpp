// The smooth model: its starting model for each data type, the Estimate
// Smooth Model command (ridge and Occam damping, the resistivity/IP sequence
// with the user's IP masks kept, refusals and cancel) and the Occam toggle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/cancel_flag.h"
#include "core/core_state.h"
#include "core/logical.h"
#include "core/numerical_library.h"
#include "core/result_basis.h"
#include "forward/dc_forward.h"
#include "forward/ip_forward.h"
#include "forward/maxmin_forward.h"
#include "forward/penetration_depth.h"
#include "inversion/estimate_test_support.h"
#include "inversion/inversion_control.h"
#include "inversion/inversion_state.h"
#include "inversion/smooth_commands.h"
#include "inversion/smooth_start.h"
#include "inversion/test_models.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_progress_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"

namespace {

std::vector<float> Geometric(float first, float ratio, int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(first * std::pow(ratio, static_cast<float>(i)));
  return v;
}

// The depths of a smooth model: n - 1 entries after the layer values.
std::vector<float> Depths(const SoundingRecord& r) {
  const LayerModel& m = r.M;
  std::vector<float> d;
  for (int k = m.ValuesPerLayer * m.LayerCount + 1; k <= m.ParameterCount; ++k) d.push_back(m.PAR(k));
  return d;
}

// Depths from `lo` by the ratio that would reach `hi` in n - 1 steps.
void ExpectDepths(const SoundingRecord& r, float lo, float hi) {
  const int n = r.M.LayerCount;
  const std::vector<float> d = Depths(r);
  ASSERT_EQ(static_cast<int>(d.size()), n - 1);
  const float q = std::exp(std::log(hi / lo) / static_cast<float>(n - 1));
  EXPECT_NEAR(d.front(), lo, 1e-5f * lo);
  for (std::size_t k = 1; k < d.size(); ++k) EXPECT_NEAR(d[k] / d[k - 1], q, 1e-4f * q) << k;
  // One ratio short of the top of the range.
  EXPECT_NEAR(d.back() * q, hi, 1e-3f * hi);
}

class SmoothModelTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    ViewFlags.LSMOOTH = false;
  }
  void TearDown() override {
    ViewFlags.LSMOOTH = false;
    MessageBoxTest::TearDown();
  }
  int status = 0;
};

TEST_F(SmoothModelTest, DcStartingModelSpansAQuarterOfTheFirstToHalfTheLastSpacing) {
  struct Case {
    const char* name;
    std::vector<float> spacings;
    std::vector<float> values;
    float mean;
  };
  const Case cases[] = {
      // Four points: 4 layers with 3 depths MIN, MIN q, MIN q^2, q = (MAX/MIN)^(1/3).
      {"four points", {2, 5, 20, 80}, {10, 20, kEmptyValue, 30}, 20.0f},
      // 1 to 100: depths from 0.25 towards 50.
      {"1 to 100", Geometric(1.0f, std::pow(10.0f, 1.0f / 6.0f), 13), std::vector<float>(13, 40.0f), 40.0f},
  };
  for (const Case& c : cases) {
    SoundingRecord sm = DcSounding("Schlumberger Array", c.spacings, c.values);
    sm.M.OccamFlag = true;
    sm.SyntheticsValid = sm.InversionValid = sm.EquivalenceValid = true;
    status = -1;
    StartSmooth(sm, InversionControl{}, status);
    ASSERT_EQ(status, 0) << c.name;
    const LayerModel& m = sm.M;
    const int n = static_cast<int>(c.spacings.size());
    ASSERT_EQ(m.LayerCount, n) << c.name;
    EXPECT_EQ(m.ParameterCount, 2 * n - 1);
    for (FArray<float>* a : {&sm.M.PAR, &sm.M.PARU, &sm.M.PARD}) EXPECT_EQ(a->size(), 2 * n - 1);
    for (int k = 1; k <= n; ++k) EXPECT_FLOAT_EQ(m.PAR(k), c.mean) << c.name;
    for (int k = 1; k <= 2 * n - 1; ++k) {
      EXPECT_EQ(static_cast<bool>(m.LFIX(k)), k > n) << c.name << k;
      EXPECT_FALSE(static_cast<bool>(m.LMTP(k)));
    }
    EXPECT_TRUE(static_cast<bool>(m.DepthsGiven));
    EXPECT_TRUE(static_cast<bool>(m.OccamFlag));  // not StartSmooth's to change
    EXPECT_FALSE(static_cast<bool>(sm.SyntheticsValid));
    EXPECT_FALSE(static_cast<bool>(sm.InversionValid));
    EXPECT_FALSE(static_cast<bool>(sm.EquivalenceValid));
    ExpectDepths(sm, c.spacings.front() * 0.25f, c.spacings.back() * 0.5f);
    EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartSmoothLayers),
              (n < 10 ? "  " : " ") + std::to_string(n) + " Smooth Layers");
  }
  EXPECT_EQ(SmoothLayersText(4), "  4 Smooth Layers   ");
  EXPECT_EQ(SmoothLayersText(1000), "1000 Smooth Layers  ");      // widened, never asterisks
  EXPECT_EQ(SmoothLayersText(1234567), "1234567 Smooth Layers");  // and never cut
}

TEST_F(SmoothModelTest, ResistivityIpStartsFromTheColumnMeans) {
  SoundingRecord sm = MakeSchlumberger(1, 2, 2);
  for (int i = 1; i <= 19; ++i) {
    sm.D.VOLTS(i, 1) = 100.0f + static_cast<float>(i);
    sm.D.VOLTS(i, 2) = 10.0f + static_cast<float>(i % 3);
  }
  StartSmooth(sm, InversionControl{}, status);
  ASSERT_EQ(status, 0);
  const float rho = MeanOfValid(&sm.D.VOLTS(1, 1), 19);
  const float ip = MeanOfValid(&sm.D.VOLTS(1, 2), 19);
  ASSERT_EQ(sm.M.LayerCount, 19);
  EXPECT_EQ(sm.M.ParameterCount, 3 * 19 - 1);
  for (int k = 1; k <= 19; ++k) {
    EXPECT_FLOAT_EQ(sm.M.PAR(k), (rho + ip) * 0.5f);
    EXPECT_FLOAT_EQ(sm.M.PAR(19 + k), ip);
  }
  for (int k = 1; k <= 3 * 19 - 1; ++k) EXPECT_EQ(static_cast<bool>(sm.M.LFIX(k)), k > 38);
  ExpectDepths(sm, 0.25f, 500.0f);
}

TEST_F(SmoothModelTest, MtRangeFollowsTheSkinDepthsOfTheMeanResistivity) {
  const std::vector<float> freq = Geometric(0.01f, 10.0f, 6);  // 0.01 .. 1000 Hz
  SoundingRecord sm = DcSounding("Magnetotelluric Data", freq, std::vector<float>(6, 25.0f));
  StartSmooth(sm, InversionControl{}, status);
  ASSERT_EQ(status, 0);
  const float lo0 = 0.01f * 0.25f;
  const float hi0 = 1000.0f * 0.5f;
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(sm.M.PAR(k), 25.0f);
  ExpectDepths(sm, 3.0f * std::sqrt(25.0f / hi0), 100.0f * std::sqrt(25.0f / lo0));
}

TEST_F(SmoothModelTest, EmConductivityRangeComesFromThePenetrationDepths) {
  // The penetration depth of a reading at height 1 m.
  auto depth = [](float spacing, char orientation) {
    return EffectivePenetrationDepth(spacing, 1.0f, orientation);
  };
  struct Case {
    int mode;
    int layers;
    float lo, hi;  // penetration depths that set the range
    float mean;
  };
  // Spacings 10, 20, 40 at height 1: the least depth is that of the shortest
  // spacing, the greatest that of the longest, each of the dipoles read.
  const Case cases[] = {{1, 8, depth(10, 'H'), depth(40, 'V'), 25.0f},
                        {2, 4, depth(10, 'H'), depth(40, 'H'), 10.0f},
                        {3, 4, depth(10, 'V'), depth(40, 'V'), 40.0f}};
  for (const Case& c : cases) {
    SoundingRecord sm = MakeRecord(4, 1, 1, 2);
    sm.D.H.DataType = "EM Conductivity Data";
    sm.D.H.SoundingMode = c.mode;
    sm.D.TIME.allocate(4, 3);
    const float spacing[] = {10, 20, 40, 40};
    for (int i = 1; i <= 4; ++i) {
      sm.D.TIME(i, 1) = 9800.0f;
      sm.D.TIME(i, 2) = spacing[i - 1];
      sm.D.TIME(i, 3) = 1.0f;
      sm.D.VOLTS(i, 1) = 10.0f;
      sm.D.VOLTS(i, 2) = 40.0f;
    }
    StartSmooth(sm, InversionControl{}, status);
    ASSERT_EQ(status, 0) << c.mode;
    ASSERT_EQ(sm.M.LayerCount, c.layers) << c.mode;
    EXPECT_FLOAT_EQ(sm.M.PAR(1), c.mean) << c.mode;
    ExpectDepths(sm, c.lo * 1.5f * 0.25f, c.hi * 1.5f * 0.5f);
  }

  // Without the coil spacing and height rows there is no range to build on.
  SoundingRecord sm = MakeRecord(6, 1, 1, 2);
  sm.D.H.DataType = "EM Conductivity Data";
  sm.D.H.SoundingMode = 2;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  StartSmooth(sm, InversionControl{}, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(sm.M.LayerCount, 0);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, kInsufficientSmoothDataMessage);
}

// A horizontal-coplanar MaxMin sounding at 100 m spacing on the ground.
SoundingRecord MaxMinSounding() {
  SoundingRecord r = MakeRecord(6, 1, 1, 2);
  r.D.H.DataType = "Horizontal Coplanar";
  r.D.H.AbscissaRows = 3;
  r.D.TIME.allocate(6, 3);
  const std::vector<float> freq = Geometric(110.0f, 2.0f, 6);
  for (int i = 1; i <= 6; ++i) {
    r.D.TIME(i, 1) = freq[static_cast<std::size_t>(i - 1)];
    r.D.TIME(i, 2) = 100.0f;
    r.D.TIME(i, 3) = 0.0f;
  }
  r.D.LOGDAT.fill(false);
  return r;
}

TEST_F(SmoothModelTest, MaxMinTakesTheFirstHalfSpaceTrialThatFits) {
  // Data of a 1 ohm-m half-space: the first trial (1 ohm-m) fits at once.
  SoundingRecord sm = MaxMinSounding();
  SetModel(sm, {1.0f});
  MakeSyntheticData(sm, CalcMaxMin);
  ASSERT_LT(sm.PercentMisfit, 1e-3f);
  int iterations = 0;
  InversionHooks.DrawDataGraph = [&iterations](SoundingRecord&, SoundingRecord&, int&, bool, bool, bool) {
    ++iterations;
  };
  StartSmooth(sm, InversionControl{}, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(iterations, 1);        // one trial of one iteration, no further trial
  ASSERT_EQ(sm.M.LayerCount, 12);  // one layer per value
  EXPECT_FALSE(static_cast<bool>(sm.InversionValid));
  EXPECT_EQ(sm.M.ParameterCount, 23);
  const float v = sm.M.PAR(1);
  EXPECT_NEAR(v, 1.0f, 1e-3f);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(sm.M.PAR(k), v);
  const float lo0 = 110.0f * 0.25f;
  const float hi0 = 3520.0f * 0.5f;
  ExpectDepths(sm, 3.0f * std::sqrt(v / hi0), 33.0f * std::sqrt(v / lo0));
}

// Too few data for a smooth model: the message, and SM as it was before the
// command, its model and results with it (the command computed nothing).
TEST_F(SmoothModelTest, TooFewDataLeaveTheSmoothModelAsItWas) {
  // A smooth model first, then a sounding of three points.
  SoundingRecord s = MakeSchlumberger(3);
  SetModel(s, {100, 20, 200, 10, 40});
  MakeSyntheticData(s, ForwardDc);
  SoundingRecord sm;
  CopyDataPartToSmooth(s, sm);
  sm.M.ValuesPerLayer = 1;
  StartSmooth(sm, InversionControl{}, status);
  ASSERT_EQ(sm.M.LayerCount, 19);
  sm.SyntheticsValid = true;

  s.D.H.PointCount = 3;
  CopyDataPartToSmooth(s, sm);
  const SoundingRecord before = sm;
  int redraws = 0, traces = 0;
  InversionHooks.RedrawGraphs = [&redraws](SoundingRecord&, SoundingRecord&, int&) { ++redraws; };
  InversionHooks.TraceModelStatus = [&traces](int) { ++traces; };
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Logical cancelled;
  EstimateSmoothModelCommand(s, sm, InversionControl{}, status, cancelled);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Insufficient data to make smooth model");
  EXPECT_EQ(KitScriptMessageBoxes()[0].icon, kKitInformationIcon);
  EXPECT_EQ(redraws, 1);  // the picture of the document as it was
  EXPECT_EQ(traces, 0);
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LSMOOTH));
  EXPECT_EQ(sm.M.LayerCount, 19);
  EXPECT_TRUE(SameModel(sm.M, before.M));
  EXPECT_TRUE(static_cast<bool>(sm.SyntheticsValid));
  EXPECT_TRUE(sm.D.VOLTS.sharesStorageWith(s.D.VOLTS));
  EXPECT_EQ(KitCursorShape(), kKitCursorArrow);

  // No points at all: nothing changes, the status included.
  s.D.H.PointCount = 0;
  CopyDataPartToSmooth(s, sm);
  sm.M.LayerCount = 5;
  status = 7;
  StartSmooth(sm, InversionControl{}, status);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(sm.M.LayerCount, 5);
}

struct CommandLog {
  int redraws = 0, layouts = 0, scales = 0, menus = 0, traces = 0;
};

class SmoothCommandTest : public SmoothModelTest {
 protected:
  void SetUp() override {
    SmoothModelTest::SetUp();
    InversionHooks.RedrawGraphs = [this](SoundingRecord&, SoundingRecord&, int&) { ++log.redraws; };
    InversionHooks.LayoutGraphFrames = [this](SoundingRecord&, SoundingRecord&) { ++log.layouts; };
    InversionHooks.ScaleY = [this](SoundingRecord&, SoundingRecord&) { ++log.scales; };
    InversionHooks.UpdateViewMenuStates = [this](SoundingRecord&, SoundingRecord&) { ++log.menus; };
    InversionHooks.TraceModelStatus = [this](int) { ++log.traces; };
  }
  // Thick layers: 100, 20, 200 ohm-m, boundaries at 10 m and 50 m.
  void ThreeLayers() {
    s = MakeSchlumberger(3);
    SetModel(s, {100, 20, 200, 10, 40});
    MakeSyntheticData(s, ForwardDc);
    s.Saved = true;
    sm = SoundingRecord{};
    CopyDataPartToSmooth(s, sm);
    AllocateSynthetics(sm, s.D.H);
  }
  SoundingRecord s;
  SoundingRecord sm;
  CommandLog log;
  Logical cancelled;
};

TEST_F(SmoothCommandTest, SmoothModelFollowsThickLayersWithEitherDamping) {
  for (const bool occam : {true, false}) {
    ThreeLayers();
    sm.M.OccamFlag = occam;
    log = CommandLog{};
    ViewFlags.LSMOOTH = false;
    WMenuSetState(kCmdViewSmooth, kKitItemChecked, 0);
    EstimateSmoothModelCommand(s, sm, InversionControl{}, status, cancelled);
    ASSERT_EQ(status, 0) << occam;
    EXPECT_FALSE(static_cast<bool>(cancelled));
    ASSERT_EQ(sm.M.LayerCount, 19);
    EXPECT_TRUE(static_cast<bool>(sm.SyntheticsValid));
    EXPECT_TRUE(static_cast<bool>(sm.InversionValid));
    EXPECT_LT(sm.PercentMisfit, 5.0f) << occam;
    EXPECT_EQ(static_cast<bool>(sm.M.OccamFlag), occam);
    // Within a factor of two of the truth in the middle of the first two layers and at 200 m.
    const float depth[] = {5, 30, 200};
    const float truth[] = {100, 20, 200};
    for (int k = 0; k < 3; ++k) {
      const float rho = ResistivityAtDepth(sm, depth[k]);
      EXPECT_GT(rho, truth[k] / 2.0f) << occam << " at " << depth[k];
      EXPECT_LT(rho, truth[k] * 2.0f) << occam << " at " << depth[k];
    }
    // The depths stayed where StartSmooth put them.
    EXPECT_FLOAT_EQ(Depths(sm).front(), 0.25f);
    // The layered model of S is not touched.
    EXPECT_EQ(Model(s), (std::vector<float>{100, 20, 200, 10, 40}));
    EXPECT_TRUE(static_cast<bool>(ViewFlags.LSMOOTH));
    EXPECT_TRUE(static_cast<bool>(s.Saved));
    EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdViewSmooth, kKitItemChecked), 1);
    EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartSmoothLayers), " 19 Smooth Layers");
    EXPECT_EQ(log.scales, 1);
    EXPECT_EQ(log.layouts, 1);
    EXPECT_EQ(log.redraws, 1);
    EXPECT_EQ(log.menus, 1);
    EXPECT_EQ(log.traces, 0);
    EXPECT_EQ(KitCursorShape(), kKitCursorArrow);
  }
}

// A three-layer resistivity/IP sounding with the user's masks on some IP values.
void ResIpSounding(SoundingRecord& s, SoundingRecord& sm) {
  s = MakeSchlumberger(3, 2, 2);
  SetModel(s, {100, 20, 200, 5, 40, 10, 10, 40});
  MakeSyntheticData(s, CalcResIP);
  s.D.LMASK(3, 2) = true;
  s.D.LMASK(8, 2) = true;
  s.D.LMASK(5, 1) = true;
  sm = SoundingRecord{};
  CopyDataPartToSmooth(s, sm);
  AllocateSynthetics(sm, s.D.H);
}

std::vector<bool> Column(const SoundingRecord& r, int j) {
  std::vector<bool> v;
  for (int i = 1; i <= r.D.H.PointCount; ++i) v.push_back(static_cast<bool>(r.D.LMASK(i, j)));
  return v;
}

TEST_F(SmoothCommandTest, ResistivityIpRunsKeepTheUsersIpMasks) {
  ResIpSounding(s, sm);
  const std::vector<bool> ipMasks = Column(s, 2);
  const std::vector<bool> rhoMasks = Column(s, 1);
  // What each run sees: during the first run every IP value is masked and the
  // IP values are fixed; the redraw before the second run finds the user's
  // masks back and the resistivities fixed.
  std::vector<std::vector<bool>> masksDuringRun;
  std::vector<bool> ipFixedDuringRun;
  InversionHooks.DrawDataGraph = [&](SoundingRecord& r, SoundingRecord&, int&, bool, bool, bool) {
    if (log.redraws > 0) return;
    masksDuringRun.push_back(Column(r, 2));
    ipFixedDuringRun.push_back(static_cast<bool>(r.M.LFIX(r.M.LayerCount + 1)));
  };
  std::vector<std::vector<bool>> masksAtRedraw;
  std::vector<bool> rhoFixedAtRedraw;
  InversionHooks.RedrawGraphs = [&](SoundingRecord& a, SoundingRecord& b, int&) {
    ++log.redraws;
    masksAtRedraw.push_back(Column(a, 2));
    rhoFixedAtRedraw.push_back(static_cast<bool>(b.M.LFIX(1)));
  };
  // The third run (both kinds together) is kept to one iteration: its limits are the caller's.
  EstimateSmoothModelCommand(s, sm, InversionControl{0.98f, 1.0f, 1}, status, cancelled);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(masksDuringRun.empty());
  for (const auto& masks : masksDuringRun) EXPECT_EQ(masks, std::vector<bool>(19, true));
  for (bool fixed : ipFixedDuringRun) EXPECT_TRUE(fixed);
  // Before the second run, before the third, and the final redraw.
  ASSERT_EQ(masksAtRedraw.size(), 3u);
  for (const auto& masks : masksAtRedraw) EXPECT_EQ(masks, ipMasks);
  EXPECT_EQ(rhoFixedAtRedraw, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Column(s, 2), ipMasks);
  EXPECT_EQ(Column(s, 1), rhoMasks);
  for (int k = 1; k <= sm.M.ParameterCount; ++k) {
    EXPECT_EQ(static_cast<bool>(sm.M.LFIX(k)), k > 2 * 19) << k;
  }
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LSMOOTH));
  EXPECT_LT(sm.PercentMisfit, 10.0f);
}

TEST_F(SmoothCommandTest, CancelStopsTheResistivityIpSequenceWithTheMasksBack) {
  ResIpSounding(s, sm);
  const std::vector<bool> ipMasks = Column(s, 2);
  s.Saved = true;
  // A push button waiting when the first run polls cancels it.
  KitScriptPushButton(kDialogInversionProgress, kButtonCancel);
  EstimateSmoothModelCommand(s, sm, InversionControl{}, status, cancelled);
  EXPECT_TRUE(static_cast<bool>(cancelled));
  EXPECT_TRUE(static_cast<bool>(s.Saved));  // SM holds the model reached: the main loop sees the change
  EXPECT_EQ(log.redraws, 0);
  EXPECT_EQ(log.menus, 0);
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LSMOOTH));
  EXPECT_EQ(Column(s, 2), ipMasks);
  EXPECT_EQ(KitCursorShape(), kKitCursorArrow);
  EXPECT_FALSE(CancelRequested());
}

TEST_F(SmoothCommandTest, CancelOfASingleRunStillShowsTheModelReached) {
  ThreeLayers();
  s.Saved = true;
  KitScriptPushButton(kDialogInversionProgress, kButtonCancel);
  EstimateSmoothModelCommand(s, sm, InversionControl{}, status, cancelled);
  EXPECT_TRUE(static_cast<bool>(cancelled));
  EXPECT_TRUE(static_cast<bool>(s.Saved));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LSMOOTH));
  EXPECT_EQ(log.redraws, 1);
  EXPECT_TRUE(static_cast<bool>(sm.SyntheticsValid));
}

TEST_F(SmoothCommandTest, OccamToggleTwiceRestoresFlagAndCheckMark) {
  ThreeLayers();
  sm.M.OccamFlag = true;
  StartSmooth(sm, InversionControl{}, status);
  ForwardDc(sm);
  const std::vector<float> before = Model(sm);
  OccamsInversionCommand(s, sm, status);
  EXPECT_FALSE(static_cast<bool>(sm.M.OccamFlag));
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdOccamsInversion, kKitItemChecked), 0);
  EXPECT_FALSE(static_cast<bool>(sm.SyntheticsValid));
  EXPECT_EQ(log.redraws, 1);
  OccamsInversionCommand(s, sm, status);
  EXPECT_TRUE(static_cast<bool>(sm.M.OccamFlag));
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdOccamsInversion, kKitItemChecked), 1);
  EXPECT_EQ(log.redraws, 2);
  EXPECT_EQ(Model(sm), before);
  EXPECT_FALSE(static_cast<bool>(s.M.OccamFlag));
}

}  // namespace
