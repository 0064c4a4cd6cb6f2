// View Properties in the running program: opened by a right click away from the
// points and handles and by View > Properties (main window only), a count applied,
// a caption kept after Cancel, the graphs redrawn on a resize while it is open.

#include <gtest/gtest.h>

#include <string>

#include "graphs/graphs_state.h"
#include "kit/kit_draw.h"
#include "resources/command_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

class ViewPropertiesSessionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    ResetGraphsState();
    ShellTest::TearDown();
  }
  // A right click (released after 50 ms) at the page's lower right corner, away
  // from every point and handle.
  static void RightClickAway() {
    KitScriptMouse(kKitMouseMove, 0, 9950, 9950, 1000);
    KitScriptMouse(kKitMouseButDown, kKitRightButton, 9950, 9950, 2000);
    KitScriptMouse(kKitMouseButUp, kKitRightButton, 9950, 9950, 2050);
    ASSERT_TRUE(MainRunQueuedMessages());
  }
};

TEST_F(ViewPropertiesSessionTest, ARightClickAwayOpensItAndAnAppliedCountStaysAfterCancel) {
  ShellStateRecord& sh = Shell();
  GraphFrame& f = sh.DataFrames[0];
  const int count = f.IntervalsY;
  const float axis = f.LengthY * static_cast<float>(count);
  sh.S.Saved = true;
  KitScriptAddStep([&] {
    EXPECT_EQ(KitScriptFieldText(kPageApparentResistivity, kFieldRhoADecades), std::to_string(count));
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, std::to_string(count + 1));
    // A count alone leaves Apply off; a new caption size turns it on.
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoASizeCm, "0.508");
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoACaption);
    KitScriptAddStep([&] {
      EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kButtonApply), 1);
      KitScriptUserClick(kDialogViewProperties, kButtonApply);
    });
    KitScriptAddStep([&] {
      EXPECT_EQ(f.IntervalsY, count + 1);
      // A resize of the main window while the dialog is open redraws its graphs.
      KitDrawRecordEnable(true);
      KitDrawRecordClear();
      KitScriptResize(kKitMainWindow);
      KitScriptAddStep([&] {
        EXPECT_FALSE(KitDrawRecord(kKitMainWindow).empty());
        KitScriptUserClick(kDialogViewProperties, kButtonCancel);
      });
    });
  });
  RightClickAway();
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_FALSE(KitDialogIsLoaded(kDialogViewProperties));
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(f.IntervalsY, count + 1);
  EXPECT_FLOAT_EQ(f.LengthY * static_cast<float>(f.IntervalsY), axis);
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
}

TEST_F(ViewPropertiesSessionTest, ACaptionLeftStaysAfterCancelAndTheWellLogWindowCannotOpenIt) {
  ShellStateRecord& sh = Shell();
  const DataGraphFrames frames = sh.DataFrames;
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  KitScriptAddStep([] {
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoACaption, "Rho-a (ohm-m)");
    KitScriptUserClick(kDialogViewProperties, kButtonCancel);
  });
  ASSERT_TRUE(Command(kCmdViewProperties));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(AxisTitleTable.CLRES.trimmed(), "Rho-a (ohm-m)");
  EXPECT_EQ(sh.DataFrames[0].IntervalsY, frames[0].IntervalsY);
  // A caption is no part of the document: Cancel leaves S, SM, the frames and Saved as they were.
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  // From any other window the command does nothing (no dialog waits for a step).
  EXPECT_NO_THROW(Command(kCmdViewProperties, 7));
  EXPECT_FALSE(KitDialogIsLoaded(kDialogViewProperties));
}

}  // namespace
