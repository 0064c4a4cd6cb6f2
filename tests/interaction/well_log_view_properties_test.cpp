// View Properties of the well-log window on the real dialog (kDialogWellLogViewProperties), driven by
// scripted user steps: the first opening in centimetres, the divisions with the
// kept axis lengths, what leaving a field stores at once and what waits for OK,
// the unit switch shared with the main graphs' dialog, and the redraw of the
// window a resize comes from.

#include "interaction/well_log_view_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graphs_state.h"
#include "interaction/interaction_state.h"
#include "interaction/view_properties_dialog.h"
#include "interaction/view_properties_form.h"
#include "interaction/well_log_plot.h"
#include "interaction_fixture.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "well_log_fixture.h"

namespace {

// Fixture that opens an 800 by 600 main window and a child well-log window, then loads the
// five-sample log and computes its frames; Run queues the user steps and runs the dialog on that
// log.
class WellLogViewPropertiesTest : public interactiontest::DefaultSoundingTest {
 protected:
  // The graphs and interaction state are reset before the base fixture's SetUp, and the log ranges
  // are computed last, so every test starts from frames derived from the five-sample log.
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    KitWindowSpec layout;
    layout.width = 800;
    layout.height = 600;
    // The first window must get the main window's id, because later tests compare the draw records
    // of kKitMainWindow against those of wellWindow.
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    wellWindow = WindowOpenChild(layout);
    ASSERT_GT(wellWindow, 0);
    ResetGraphsState();
    ResetInteractionState();
    DefaultSoundingTest::SetUp();
    log = welllogtest::FiveSampleLog();
    ComputeWellLogRanges(frames, log);
  }
  void TearDown() override {
    // Draw recording is switched off first, since a test may have switched it on; the rest undoes
    // SetUp in reverse order.
    KitDrawRecordEnable(false);
    DefaultSoundingTest::TearDown();
    ResetGraphsState();
    ResetInteractionState();
    KitScriptEnd();
    KitWindowClose();
  }
  // The dialog call runs the queued steps before it returns, so a step that never ran leaves
  // KitScriptPendingSteps above 0 and fails the test; the result is the cancelled flag the dialog
  // set.
  bool Run(const std::function<void()>& user) {
    KitScriptAddStep(user);
    MouseDocument main{s, sm, data, model, status};
    Logical cancelled = false;
    WellLogViewPropertiesDialog(log, frames, wellWindow, main, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    return static_cast<bool>(cancelled);
  }
  // Stays 0 until SetUp opens the child window, which the ASSERT_GT there checks.
  int wellWindow = 0;
  int status = 0;
  WellLogRecord log;
  // Value-initialized here and filled by ComputeWellLogRanges in SetUp.
  WellLogGraphFrames frames{};
};

TEST_F(WellLogViewPropertiesTest, TheFirstOpeningShowsCentimetresAndCancelHidesTheDialog) {
  const WellLogGraphFrames before = frames;
  const bool cancelled = Run([] {
    EXPECT_EQ(KitScriptDialogTitle(kDialogWellLogViewProperties), "View Properties");
    EXPECT_EQ(KitScriptDialogTitle(kPageWellLogDepth), "Depth");
    EXPECT_EQ(KitScriptDialogTitle(kPageModelResistivity), "Resistivity");
    EXPECT_EQ(KitScriptDialogTitle(kPageCumulativeConductance), "Cum Conductance");
    // The centimetre fields show the stored inch heights times 2.54: 0.18 in gives 0.4572 cm, and
    // the name's 0.27 in gives 0.6858 cm.
    EXPECT_EQ(KitScriptFieldText(kPageWellLogDepth, kFieldWellDepthSizeCm), "0.4572");
    EXPECT_EQ(KitScriptFieldText(kDialogWellLogViewProperties, kFieldNameSizeCm), "0.6858");
    EXPECT_EQ(KitScriptFieldText(kPageWellLogDepth, kFieldDepthCaption), "Depth (m)");
    EXPECT_EQ(KitScriptFieldText(kPageModelResistivity, kFieldResistivityCaption), "Resistivity (ohm-m)");
    EXPECT_EQ(KitScriptFieldText(kPageCumulativeConductance, kFieldConductanceCaption),
              "Cumulative Conductance (Siemens)");
    EXPECT_EQ(KitScriptFieldText(kDialogWellLogViewProperties, kFieldUnitsCm), "1");
    // With Units cm chosen, the centimetre field has state 1 and its inch twin state 0.
    EXPECT_EQ(KitScriptFieldState(kPageWellLogDepth, kFieldWellDepthSizeCm), 1);
    EXPECT_EQ(KitScriptFieldState(kPageWellLogDepth, kFieldWellDepthSizeInch), 0);
    EXPECT_EQ(KitScriptFieldState(kPageCumulativeConductance, kFieldConductanceOffsetInch), 0);
    // Apply starts at state 0 because nothing has been edited yet.
    EXPECT_EQ(KitScriptFieldState(kDialogWellLogViewProperties, kButtonApply), 0);
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonCancel);
  });
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(KitDialogIsLoaded(kDialogWellLogViewProperties));  // hidden, not unloaded
  EXPECT_FALSE(KitDialogIsVisible(kDialogWellLogViewProperties));
  // Cancel without edits leaves the frames as they were.
  EXPECT_EQ(frames[kLogPanel].IntervalsY, before[kLogPanel].IntervalsY);
  EXPECT_FALSE(KitScriptFieldChanged(kDialogWellLogViewProperties, kFieldNameSizeCm, kFieldNameSizeInch));
}

TEST_F(WellLogViewPropertiesTest, DoublingTheDepthDivisionsHalvesBothPanelsLengthsAndKeepsSixInches) {
  // Both panels get 4 divisions of -1.5, a depth axis 6 inches long, so the expected halving is
  // known.
  for (GraphFrame* f : {&frames[kLogPanel], &frames[kConductancePanel]}) {
    f->IntervalsY = 4;
    f->LengthY = -1.5f;
  }
  // The conductance panel's total width is taken before the edit, so that the check after OK shows
  // the width kept when its division count changes.
  const float width =
      frames[kConductancePanel].LengthX * static_cast<float>(frames[kConductancePanel].IntervalsX);
  // The record is cleared just before OK, so only the drawing OK causes is seen.
  KitDrawRecordEnable(true);
  const bool cancelled = Run([&] {
    // 8 divisions over the kept 6 inches give -0.75 per division on both panels; the minor count 2
    // ends up in FirstDecadeY.
    KitScriptUserEnter(kPageWellLogDepth, kFieldWellDepthMajor, "8");
    KitScriptUserEnter(kPageWellLogDepth, kFieldWellDepthMinor, "2");
    KitScriptUserEnter(kPageCumulativeConductance, kFieldConductanceMajor, "5");
    KitScriptAddStep([] {
      // Counts that OK would take enable Apply as soon as they are left.
      EXPECT_EQ(KitScriptFieldState(kDialogWellLogViewProperties, kButtonApply), 1);
      KitDrawRecordClear();
      KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
    });
  });
  EXPECT_FALSE(cancelled);
  // Both panels share one depth axis, so start and step must match the log panel's.
  for (const GraphFrame& f : {frames[kLogPanel], frames[kConductancePanel]}) {
    EXPECT_EQ(f.IntervalsY, 8);
    EXPECT_EQ(f.FirstDecadeY, 2);
    EXPECT_FLOAT_EQ(f.LengthY, -0.75f);
    EXPECT_FLOAT_EQ(std::fabs(f.LengthY * static_cast<float>(f.IntervalsY)), 6.0f);
    EXPECT_FLOAT_EQ(f.StartY, frames[kLogPanel].StartY);
    EXPECT_FLOAT_EQ(f.StepY, frames[kLogPanel].StepY);
  }
  EXPECT_EQ(frames[kConductancePanel].IntervalsX, 5);
  EXPECT_FLOAT_EQ(frames[kConductancePanel].LengthX * 5.0f, width);
  EXPECT_FALSE(KitDrawRecord(wellWindow).empty());  // OK redrew the well log
  // OK redraws the well-log window only, not the main window.
  EXPECT_TRUE(KitDrawRecord(kKitMainWindow).empty());
}

// A spin's arrow enables Apply at once: the next click on Apply takes the new count.
TEST_F(WellLogViewPropertiesTest, ASpinArrowEnablesApplyForTheNextClick) {
  const std::int32_t count = frames[kConductancePanel].IntervalsX;
  const bool cancelled = Run([&] {
    // Each action is followed by a nested step, so the dialog handles the arrow before Apply is
    // clicked, and handles Apply before the count is read.
    KitScriptUserSpinArrow(kPageCumulativeConductance, kFieldConductanceMajor, true);
    KitScriptAddStep([&] {
      KitScriptUserClick(kDialogWellLogViewProperties, kButtonApply);
      KitScriptAddStep([&] {
        EXPECT_EQ(frames[kConductancePanel].IntervalsX, count + 1);
        KitScriptUserClick(kDialogWellLogViewProperties, kButtonCancel);
      });
    });
  });
  EXPECT_TRUE(cancelled);
  // Cancel does not undo what Apply already stored.
  EXPECT_EQ(frames[kConductancePanel].IntervalsX, count + 1);  // applied before Cancel
}

TEST_F(WellLogViewPropertiesTest, CaptionsAndSharedSizesAreStoredWhenLeftTheWellLogSizesOnlyByOk) {
  const bool cancelled = Run([&] {
    // 0.762 cm shows as 0.3000 in its twin and 2.54 cm as 1.0000, but neither is stored before OK.
    KitScriptUserEnter(kPageWellLogDepth, kFieldWellDepthSizeCm, "0.762");
    KitScriptUserEnter(kPageWellLogDepth, kFieldDepthCaption, "Depth (ft)");
    // 0.508 cm is 0.2 in, stored at once in the main model graph's HIMODH.
    KitScriptUserEnter(kPageModelResistivity, kFieldResistivitySizeCm, "0.508");
    KitScriptUserEnter(kPageCumulativeConductance, kFieldConductanceCaption, "Sigma");
    KitScriptUserEnter(kPageCumulativeConductance, kFieldConductanceOffsetCm, "2.54");
    // Enters the caption field without new text, leaving the offset field before the checks.
    KitScriptUserEnter(kPageModelResistivity, kFieldResistivityCaption);
    KitScriptAddStep([&] {
      EXPECT_EQ(KitScriptFieldText(kPageWellLogDepth, kFieldWellDepthSizeInch), "0.3000");
      EXPECT_EQ(KitScriptFieldText(kPageCumulativeConductance, kFieldConductanceOffsetInch), "1.0000");
      EXPECT_FLOAT_EQ(AxisTitleTable.WellLogTitleHeightV, 0.18f);  // nothing stored yet
      EXPECT_FLOAT_EQ(ViewPropertiesRun.ConductanceTitleOffset, 0.0f);
      EXPECT_NEAR(AxisTitleTable.HIMODH, 0.2f, 1e-6f);  // the main model graph's, at once
      EXPECT_EQ(AxisTitleTable.CLDEPT.trimmed(), "Depth (ft)");
      EXPECT_EQ(AxisTitleTable.CumulativeConductanceCaption.trimmed(), "Sigma");
      EXPECT_EQ(KitScriptFieldState(kDialogWellLogViewProperties, kButtonApply), 1);
      KitScriptUserClick(kDialogWellLogViewProperties, kButtonCancel);
    });
  });
  EXPECT_TRUE(cancelled);
  // Captions stored on leaving a field survive Cancel, while the unstored label height keeps 0.18.
  EXPECT_EQ(AxisTitleTable.CLDEPT.trimmed(), "Depth (ft)");  // kept after Cancel
  EXPECT_FLOAT_EQ(AxisTitleTable.WellLogTitleHeightV, 0.18f);

  // The next opening loads the dialog afresh; OK takes the well-log sizes.
  EXPECT_FALSE(Run([] {
    // The dialog loads afresh, so the 0.762 entered before Cancel is gone.
    EXPECT_EQ(KitScriptFieldText(kPageWellLogDepth, kFieldWellDepthSizeCm), "0.4572");
    KitScriptUserEnter(kPageWellLogDepth, kFieldWellDepthSizeCm, "0.762");
    KitScriptUserEnter(kPageCumulativeConductance, kFieldConductanceOffsetCm, "2.54");
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
  }));
  // OK stores 0.762 cm as 0.3 in, and 2.54 cm as a 1.0 in offset.
  EXPECT_NEAR(AxisTitleTable.WellLogTitleHeightV, 0.3f, 1e-6f);
  EXPECT_NEAR(ViewPropertiesRun.ConductanceTitleOffset, 1.0f, 1e-6f);
}

TEST_F(WellLogViewPropertiesTest, InchesChosenHereOpenTheMainGraphsDialogInInches) {
  EXPECT_FALSE(Run([] {
    KitScriptUserEnter(kDialogWellLogViewProperties, kFieldUnitsInches);
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
  }));
  // The unit choice is stored in the ViewFlags flag that the main graphs' dialog reads.
  EXPECT_TRUE(static_cast<bool>(ViewFlags.PropertiesInInches));
  // Queued before ViewPropertiesDialog is called, because that call runs the queued steps.
  KitScriptAddStep([] {
    EXPECT_EQ(KitScriptFieldText(kDialogViewProperties, kFieldUnitsInches), "1");
    EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kFieldNameSizeInch), 1);
    EXPECT_EQ(KitScriptFieldState(kPageModelResistivity, kFieldResistivitySizeCm), 0);
    KitScriptUserClick(kDialogViewProperties, kButtonCancel);
  });
  Logical cancelled = false;
  MainFrameDivisions set{};
  ViewPropertiesDialog(s, sm, data, model, set, cancelled);
  EXPECT_TRUE(static_cast<bool>(cancelled));
  // The flag is global, so it is set back at the end.
  ViewFlags.PropertiesInInches = false;
}

TEST_F(WellLogViewPropertiesTest, AResizeRedrawsTheWindowItComesFrom) {
  KitDrawRecordEnable(true);
  EXPECT_TRUE(Run([&] {
    KitDrawRecordClear();
    // Nested steps let each resize be handled before its draw records are checked.
    KitScriptResize(kKitMainWindow);
    KitScriptAddStep([&] {
      EXPECT_FALSE(KitDrawRecord(kKitMainWindow).empty());
      EXPECT_TRUE(KitDrawRecord(wellWindow).empty());
      KitDrawRecordClear();
      KitScriptResize(wellWindow);
      KitScriptAddStep([&] {
        EXPECT_TRUE(KitDrawRecord(kKitMainWindow).empty());
        EXPECT_FALSE(KitDrawRecord(wellWindow).empty());
        KitScriptUserClick(kDialogWellLogViewProperties, kButtonCancel);
      });
    });
  }));
}

// The depth caption's height, which the well-log plot draws, and the data-set name's,
// which both windows draw: 0 cm is refused by the field's name at OK, leaving the
// field stored nothing and the twin shows the height kept; a height up to the largest
// the plots draw whole is taken.
TEST_F(WellLogViewPropertiesTest, ALabelSizeThePlotCannotDrawIsRefusedByTheFieldsName) {
  // The starting heights, which look checks are still stored each time OK is refused.
  const float height = AxisTitleTable.WellLogTitleHeightV;
  const float name = AxisTitleTable.HICNAME;
  std::vector<std::string> messages;
  std::vector<std::string> twins;
  std::vector<int> focus;
  // Records the last message box, the twin's text and the focused field, and checks that the
  // dialog stayed open with nothing stored.
  const auto look = [&](int page, int twin) {
    messages.push_back(KitScriptMessageBoxes().empty() ? "" : KitScriptMessageBoxes().back().message);
    twins.push_back(KitScriptFieldText(page, twin));
    focus.push_back(KitScriptFocusField(kDialogWellLogViewProperties));
    EXPECT_TRUE(KitDialogIsVisible(kDialogWellLogViewProperties));
    EXPECT_EQ(AxisTitleTable.WellLogTitleHeightV, height);
    EXPECT_EQ(AxisTitleTable.HICNAME, name);
  };
  // One OK answer for each of the two refusal messages.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  // These two steps are queued before Run adds its own, so Run's step runs third.
  KitScriptAddStep([] {
    KitScriptUserEnter(kPageWellLogDepth, kFieldWellDepthSizeCm, "0");
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
  });
  KitScriptAddStep([&] {
    look(kPageWellLogDepth, kFieldWellDepthSizeInch);
    KitScriptUserEnter(kPageWellLogDepth, kFieldWellDepthSizeCm, "0.762");
    // The depth height is now valid, but the refused name height means OK stores neither of them,
    // as the next look confirms.
    KitScriptUserEnter(kDialogWellLogViewProperties, kFieldNameSizeCm, "-0.5");
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
  });
  EXPECT_FALSE(Run([&] {
    look(kDialogWellLogViewProperties, kFieldNameSizeInch);
    KitScriptUserEnter(kDialogWellLogViewProperties, kFieldNameSizeCm, "1.016");
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
  }));
  const std::vector<std::string> said = {
      "Label size (cm): the value must be above 0 and at most 1.016",
      "Data set name size (cm): the value must be above 0 and at most 1.016"};
  EXPECT_EQ(messages, said);
  EXPECT_EQ(focus, (std::vector<int>{kFieldWellDepthSizeCm, kFieldNameSizeCm}));
  // The twins keep the stored 0.18 and 0.27 in, not the refused entries.
  EXPECT_EQ(twins, (std::vector<std::string>{"0.1800", "0.2700"}));
  // After the last OK, 0.762 cm is stored as 0.3 in, and the name's 1.016 cm, the largest allowed,
  // as 0.4 in.
  EXPECT_FLOAT_EQ(AxisTitleTable.WellLogTitleHeightV, 0.3f);
  EXPECT_FLOAT_EQ(AxisTitleTable.HICNAME, 0.4f);
}

}  // namespace
