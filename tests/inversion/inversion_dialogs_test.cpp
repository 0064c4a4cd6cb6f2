// What the user sees of the inversion and the equivalence analysis: the
// running misfit in the status bar, the progress dialogs with their Cancel
// buttons, and the warning of Analyze Equivalence.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "core/cancel_flag.h"
#include "core/settings_records.h"
#include "forward/dc_forward.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_iteration.h"
#include "inversion/inversion_state.h"
#include "inversion/invert_iterations.h"
#include "inversion/progress_dialogs.h"
#include "inversion/test_models.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/dialogs_progress_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"

namespace {

// The start model of the toy sounding, which a cancelled iteration has to give back.
const std::vector<float>& kStartModel = kToyStartModel;

class InversionDialogsTest : public testing::Test {
 protected:
  // The script begins before the window opens. ToyRuns and AfterToyRun are shared by the toy
  // forward models and are cleared so each test counts its own runs and installs its own callback.
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    KitWindowSpec window;
    window.title = "Inversion";
    ASSERT_EQ(WindowOpen(window), 0);
    const std::array<int, 7> parts = {1200, 1200, 1500, 1200, 1500, 1800, 1800};
    KitStatusBarParts(parts);
    ResetCancelRequest();
    InversionHooks = InversionHooksRecord{};
    ToyRuns = 0;
    AfterToyRun = nullptr;
  }
  void TearDown() override {
    AfterToyRun = nullptr;
    ResetCancelRequest();
    KitScriptEnd();
    KitWindowClose();
  }
};

TEST_F(InversionDialogsTest, RunningMisfitGoesToTheStatusBarPartGiven) {
  SoundingRecord s = MakeSchlumberger(3);
  SetModel(s, {50, 5, 200, 3, 15});
  MakeSyntheticData(s, ForwardDc);
  SetModel(s, {80, 12, 120, 5, 10});
  SoundingRecord sm;
  int status = 0;
  Logical cancelled;
  // A three-layer inversion from a start model that is off in every parameter; its running misfit
  // lands in the layered-misfit part of the status bar.
  MultipleIterationsCommand(s, sm, InversionControl{}, status, cancelled);
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit),
            RunningMisfitText(s.PercentMisfit));
  EXPECT_NE(KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit).find("% RMS"),
            std::string::npos);

  SoundingRecord smooth = ToySounding();
  // Even with a MaximumIterations of 0, the smooth run leaves its final misfit in the
  // smooth-misfit part.
  InvertIterations(smooth, LayeredToy, InversionControl{0.98f, 1.0f, 0}, 0, status, 5, cancelled);
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartSmoothMisfit),
            RunningMisfitText(smooth.PercentMisfit));
}

TEST_F(InversionDialogsTest, SlowIterationShowsItsProgressDialogAndHidesIt) {
  SoundingRecord r = ToySounding();
  bool seenShown = false;
  // Called after each toy forward run: seenShown records whether the progress dialog was up during
  // any run.
  AfterToyRun = [&seenShown](SoundingRecord&) {
    seenShown = seenShown || KitDialogIsVisible(kDialogInversionProgress);
  };
  // Five free parameters and 100 s since the start: far above the 2 s estimate.
  InversionState.StartTime = WallClockSeconds() - 100.0f;
  // ShowProgress starts false, and the test expects the iteration to have turned it on.
  InversionState.ShowProgress = false;
  int status = 0;
  InversionIteration(r, CountingToy, 0, status);
  EXPECT_TRUE(seenShown);
  EXPECT_TRUE(static_cast<bool>(InversionState.ShowProgress));
  // After the iteration the dialog stays loaded but hidden, keeping its last text.
  EXPECT_TRUE(KitDialogIsLoaded(kDialogInversionProgress));
  EXPECT_FALSE(KitDialogIsVisible(kDialogInversionProgress));
  EXPECT_EQ(KitScriptFieldText(kDialogInversionProgress, kFieldInversionProgressText), "Solve and test...");
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
  EXPECT_NE(ProgressDialogX, -1);
}

TEST_F(InversionDialogsTest, CancelButtonOfTheProgressDialogStopsTheIteration) {
  SoundingRecord r = ToySounding();
  AfterToyRun = [](SoundingRecord&) {
    if (ToyRuns == 3 && KitDialogIsVisible(kDialogInversionProgress))
      KitScriptUserClick(kDialogInversionProgress, kButtonCancel);
  };
  InversionState.StartTime = WallClockSeconds() - 100.0f;
  int status = 0;
  InversionIteration(r, CountingToy, 0, status);
  EXPECT_LE(ToyRuns, 4);  // the derivative runs stopped; one run brings the response back
  EXPECT_FALSE(static_cast<bool>(r.InversionValid));
  // The cancelled step leaves InversionValid false and the model at its start values.
  EXPECT_EQ(Model(r), kStartModel);
  EXPECT_FALSE(KitDialogIsVisible(kDialogInversionProgress));
  // The cancel request is still set after the iteration; TearDown resets it.
  EXPECT_TRUE(CancelRequested());
}

TEST_F(InversionDialogsTest, SlowEquivalenceAnalysisShowsItsProgressDialog) {
  SoundingRecord r = ToySounding();
  int status = 0;
  Logical cancelled;
  // An inversion runs first, since the analysis needs InversionValid.
  InvertIterations(r, LayeredToy, InversionControl{}, 0, status, 3, cancelled);
  ASSERT_TRUE(static_cast<bool>(r.InversionValid));
  bool seenShown = false;
  // ToyRuns is reset so the first run of the analysis is number 1.
  ToyRuns = 0;
  AfterToyRun = [&seenShown](SoundingRecord&) {
    // The first search takes 0.15 s: times five free parameters, above 0.5 s.
    if (ToyRuns == 1) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    seenShown = seenShown || KitDialogIsVisible(kDialogEquivalenceProgress);
  };
  // A return of 0 comes with EquivalenceValid set.
  EXPECT_EQ(AnalyzeEquivalence(r, CountingToy), 0);
  EXPECT_TRUE(seenShown);
  EXPECT_FALSE(KitDialogIsVisible(kDialogEquivalenceProgress));
  EXPECT_EQ(KitScriptFieldText(kDialogEquivalenceProgress, kFieldProgressBar), "10");  // 2 x 5 searches
  EXPECT_TRUE(static_cast<bool>(r.EquivalenceValid));
}

TEST_F(InversionDialogsTest, AnalyzeEquivalenceNeedsAnInversionFirst) {
  SoundingRecord s = MakeSchlumberger(2);
  SetModel(s, {100, 20, 8});
  MakeSyntheticData(s, ForwardDc);
  SoundingRecord sm;
  int status = 0;
  int redraws = 0;
  InversionHooks.RedrawGraphs = [&redraws](SoundingRecord&, SoundingRecord&, int&) { ++redraws; };
  KitScriptAnswerMessageBox(kKitAnswerOk);
  // Without an inversion the command only warns: there is no redraw, and EquivalenceValid stays
  // false.
  AnalyzeEquivalenceCommand(s, sm, status);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Please do inversion before analyzing equivalence");
  EXPECT_EQ(KitScriptMessageBoxes()[0].icon, kKitExclamationIcon);
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(static_cast<bool>(s.EquivalenceValid));

  // After an inversion the analysis runs and the equivalent models are shown.
  for (int i = 1; i <= 19; ++i) s.D.VOLTS(i, 1) *= 1.0f + 0.02f * static_cast<float>((i * 3) % 5 - 2);
  SingleIterationCommand(s, sm, status);
  // LEQUIV is cleared so the command can be seen switching the equivalence view on.
  ViewFlags.LEQUIV = false;
  AnalyzeEquivalenceCommand(s, sm, status);
  EXPECT_TRUE(static_cast<bool>(s.EquivalenceValid));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LEQUIV));
  // One redraw comes from the single iteration and one from the analysis; the refused first call
  // made none.
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(KitCursorShape(), kKitCursorArrow);
}

}  // namespace
