// View Properties in the running program: opened by a right click away from the
// points and handles and by View > Properties (main window only), a count applied,
// a caption kept after Cancel, the graphs redrawn on a resize while it is open; the
// largest label size taken drawn whole, one above it refused (and the well log's).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../graphs/label_boxes.h"
#include "graphs/graphs_state.h"
#include "interaction/well_log_plot.h"
#include "kit/kit_draw.h"
#include "resources/command_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

// One label size field, the text it sizes and where that text is drawn.
struct SizeField {
  int page;
  int inch, cm;
  float* inches;     // the size the field edits
  std::string text;  // the text drawn with it
  bool inWellLog;    // drawn in the well-log window (else the main window)
};

// A unit of the dialogs: the largest size taken and one just above it, as typed.
struct Unit {
  const char* name;
  bool inches;
  const char* largest;
  const char* above;
  const char* limit;  // as the refusal says it
};
const Unit kUnits[] = {{"cm", false, "1.016", "1.02", "1.016"}, {"inch", true, "0.4", "0.41", "0.4"}};

// The texts of the window's record that read `text` and stand at `height` (inches,
// the kit's cell being 1.28 heights): whether one was drawn, and whether each lies
// whole on the 10 x 8 inch page (its box: the advance along the baseline, the
// ascenders and descenders across it).
struct Drawn {
  bool found = false;
  bool whole = true;
};
Drawn Look(int window, const std::string& text, float height) {
  Drawn d;
  for (const KitPrimitive& p : KitDrawRecord(window)) {
    if (p.kind != KitPrimitiveKind::kText || p.text != text) continue;
    if (std::fabs(p.charHeight - 0.16f * 8.0f * height) > 1e-4f) continue;
    const graphs_test::Box b = graphs_test::TextBox(p);
    d.found = true;
    d.whole = d.whole && b.x0 >= 0.0f && b.x1 <= 10.0f && b.y0 >= 0.0f && b.y1 <= 8.0f;
  }
  return d;
}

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

// Each label size of the main graphs, in cm and in inches: one just above the
// largest is refused at OK naming the field, the dialog open, the size, the frames
// and the document as they were; the largest is taken and the graphs redrawn with
// its text whole on the page.
TEST_F(ViewPropertiesSessionTest, TheLargestLabelSizeTakenIsDrawnWholeAndOneAboveIsRefused) {
  ShellStateRecord& sh = Shell();
  AxisTitleTableRecord& t = AxisTitleTable;
  const std::vector<SizeField> fields = {
      {kDialogViewProperties, kFieldNameSizeInch, kFieldNameSizeCm, &t.HICNAME,
       sh.S.D.H.SoundingName.trimmed(), false},
      {kPageApparentResistivity, kFieldRhoASizeInch, kFieldRhoASizeCm, &t.HIDATV, t.CLRES.trimmed(), false},
      {kPageSpacing, kFieldSpacingSizeInch, kFieldSpacingSizeCm, &t.HIDATH, t.CLSPACE.trimmed(), false},
      {kPageModelDepth, kFieldDepthSizeInch, kFieldDepthSizeCm, &t.HIMODV, t.CLDEPT.trimmed(), false},
      {kPageModelResistivity, kFieldResistivitySizeInch, kFieldResistivitySizeCm, &t.HIMODH,
       t.CLRESM.trimmed(), false},
  };
  KitDrawRecordEnable(true);
  for (const Unit& u : kUnits) {
    for (const SizeField& f : fields) {
      const int field = u.inches ? f.inch : f.cm;
      SCOPED_TRACE(std::string(u.name) + " field " + std::to_string(field));
      const float size = *f.inches;
      const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
      std::string said, changed;
      int focus = 0;
      bool open = false;
      float kept = 0.0f;
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([&] {
        // The unit radio first: its field-changed message enables the unit's fields.
        KitScriptUserEnter(kDialogViewProperties, u.inches ? kFieldUnitsInches : kFieldUnitsCm);
      });
      KitScriptAddStep([&] {
        KitScriptUserEnter(f.page, field, u.above);
        KitScriptUserClick(kDialogViewProperties, kButtonOk);
        KitScriptAddStep([&] {
          said = KitScriptMessageBoxes().empty() ? "" : KitScriptMessageBoxes().back().message;
          focus = KitScriptFocusField(kDialogViewProperties);
          open = KitDialogIsVisible(kDialogViewProperties);
          kept = *f.inches;
          changed = recordsnap::Changed(before, shelltest::DocumentSnapshot(sh));
          KitScriptUserEnter(f.page, field, u.largest);
          KitDrawRecordClear();
          KitScriptUserClick(kDialogViewProperties, kButtonOk);
        });
      });
      ASSERT_TRUE(Command(kCmdViewProperties));
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      const std::string name = f.page == kDialogViewProperties ? "Data set name size" : "Label size";
      EXPECT_EQ(said, name + " (" + u.name + "): the value must be above 0 and at most " + u.limit);
      EXPECT_EQ(focus, field);
      EXPECT_TRUE(open);
      EXPECT_EQ(kept, size);
      EXPECT_EQ(changed, "");
      EXPECT_FALSE(KitDialogIsLoaded(kDialogViewProperties));
      EXPECT_NEAR(*f.inches, 0.4f, 1e-6f);
      const Drawn d = Look(kKitMainWindow, f.text, *f.inches);
      EXPECT_TRUE(d.found) << f.text;
      EXPECT_TRUE(d.whole) << f.text;
      *f.inches = size;
    }
  }
  ViewFlags.PropertiesInInches = false;
}

// The well-log window's View Properties (a right click away from the boundaries):
// the well name's size, the depth caption's and the resistivity caption's (the main
// model graph's) likewise.
TEST_F(ViewPropertiesSessionTest, TheWellLogsLargestLabelSizeIsDrawnWholeAndOneAboveIsRefused) {
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;  // no save-changes prompt
  ImportFiveSampleWellLog();
  const int window = sh.WellLogWindowHandle;
  ASSERT_GT(window, 0);
  AxisTitleTableRecord& t = AxisTitleTable;
  const std::vector<SizeField> fields = {
      {kDialogWellLogViewProperties, kFieldNameSizeInch, kFieldNameSizeCm, &t.HICNAME,
       sh.WellLog.WellName.trimmed(), true},
      {kPageWellLogDepth, kFieldWellDepthSizeInch, kFieldWellDepthSizeCm, &t.WellLogTitleHeightV,
       t.CLDEPT.trimmed(), true},
      {kPageModelResistivity, kFieldResistivitySizeInch, kFieldResistivitySizeCm, &t.HIMODH,
       t.CLRESM.trimmed(), false},
  };
  // A right click in the middle of the log panel, on no inner boundary.
  const GraphFrame panel = WellLogPanelAsDrawn(sh.WellLogFrames, kLogPanel);
  const int x = static_cast<int>(std::lround(1000.0f * (panel.OriginX + 2.0f)));
  const int y = static_cast<int>(std::lround(10000.0f - 1250.0f * (panel.OriginY - 3.0f)));
  static int time = 10000;
  KitDrawRecordEnable(true);
  for (const Unit& u : kUnits) {
    for (const SizeField& f : fields) {
      const int field = u.inches ? f.inch : f.cm;
      SCOPED_TRACE(std::string(u.name) + " field " + std::to_string(field));
      const float size = *f.inches;
      const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
      const WellLogGraphFrames frames = sh.WellLogFrames;
      std::string said, changed;
      int focus = 0;
      bool open = false, sameFrames = false;
      float kept = 0.0f;
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([&] {
        // The unit radio first: its field-changed message enables the unit's fields.
        KitScriptUserEnter(kDialogWellLogViewProperties, u.inches ? kFieldUnitsInches : kFieldUnitsCm);
      });
      KitScriptAddStep([&] {
        KitScriptUserEnter(f.page, field, u.above);
        KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
        KitScriptAddStep([&] {
          said = KitScriptMessageBoxes().empty() ? "" : KitScriptMessageBoxes().back().message;
          focus = KitScriptFocusField(kDialogWellLogViewProperties);
          open = KitDialogIsVisible(kDialogWellLogViewProperties);
          kept = *f.inches;
          changed = recordsnap::Changed(before, shelltest::DocumentSnapshot(sh));
          sameFrames = std::memcmp(&frames, &sh.WellLogFrames, sizeof frames) == 0;
          KitScriptUserEnter(f.page, field, u.largest);
          KitDrawRecordClear();
          KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk);
        });
      });
      time += 1000;
      KitScriptMouse(kKitMouseButDown, kKitRightButton, x, y, time, window);
      KitScriptMouse(kKitMouseButUp, kKitRightButton, x, y, time + 50, window);
      ASSERT_TRUE(MainRunQueuedMessages());
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      const std::string name = f.page == kDialogWellLogViewProperties ? "Data set name size" : "Label size";
      EXPECT_EQ(said, name + " (" + u.name + "): the value must be above 0 and at most " + u.limit);
      EXPECT_EQ(focus, field);
      EXPECT_TRUE(open);
      EXPECT_EQ(kept, size);
      EXPECT_EQ(changed, "");
      EXPECT_TRUE(sameFrames);
      EXPECT_FALSE(KitDialogIsVisible(kDialogWellLogViewProperties));
      EXPECT_NEAR(*f.inches, 0.4f, 1e-6f);
      const Drawn d = Look(f.inWellLog ? window : kKitMainWindow, f.text, *f.inches);
      EXPECT_TRUE(d.found) << f.text;
      EXPECT_TRUE(d.whole) << f.text;
      *f.inches = size;
    }
  }
  ViewFlags.PropertiesInInches = false;
}

}  // namespace
