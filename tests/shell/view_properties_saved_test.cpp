// View Properties in the running program on saved projects of each data type: each
// dialog template refuses an undrawable value typed into its pages by name, with the
// document as it was, and takes the value typed next; on a resistivity/IP project the
// divisions taken are drawn as set, written by File > Save with nothing laid out
// again, and read back by File > Open as they were set.

#include <gtest/gtest.h>

#include <string>

#include "graphs/graph_frame_rules.h"
#include "graphs/unusable_frames.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"

namespace {

using savedprojects::kKinds;

class ViewPropertiesSavedTest : public savedprojects::SavedProjectTest {};

TEST_F(ViewPropertiesSavedTest, TakenDivisionsAreDrawnSavedAndReopenedAsSet) {
  BuildAndSave(kKinds[1]);  // resistivity with IP
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.D.H.FrameCount, 2);
  ASSERT_EQ(sh.S.M.ValuesPerLayer, 2);
  for (FrameUse use : FrameUses(sh.S, sh.SM)) ASSERT_NE(use, FrameUse::kKept);
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  const int dialog = kDialogViewPropertiesIp;
  std::string refused, changed;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([&] {
    KitScriptUserEnter(kPagePhase, kFieldPhaseStep, "0");
    KitScriptUserClick(dialog, kButtonOk);
    KitScriptAddStep([&] {
      refused = KitScriptMessageBoxes().empty() ? "" : KitScriptMessageBoxes().back().message;
      changed = recordsnap::Changed(before, shelltest::DocumentSnapshot(sh));
      KitScriptUserEnter(kPagePhase, kFieldPhaseStart, "0");
      KitScriptUserEnter(kPagePhase, kFieldPhaseStep, "4");
      KitScriptUserEnter(kPagePhase, kFieldPhaseMajor, "5");
      KitScriptUserEnter(kPageModelIp, kFieldModelIpStep, "8");
      KitScriptUserEnter(kPageApparentResistivity, kFieldRhoAFirstDecade, "-1");
      KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "4");
      KitScriptUserEnter(kPageModelDepth, kFieldDepthFirstDecade, "-1");
      KitScriptUserClick(dialog, kButtonOk);
    });
  });
  ASSERT_TRUE(Command(kCmdViewProperties));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(refused, "Incrementing in: the value must not be 0");
  EXPECT_EQ(changed, "");
  EXPECT_FALSE(KitDialogIsLoaded(dialog));

  // As set, and drawable: nothing for Save or a redraw to lay out again.
  const GraphFrame ip = sh.DataFrames[1];
  EXPECT_EQ(ip.StartY, 0.0f);
  EXPECT_EQ(ip.StepY, 4.0f);
  EXPECT_EQ(ip.IntervalsY, 5);
  EXPECT_EQ(sh.ModelFrames[1].StepX, 8.0f);
  EXPECT_EQ(sh.DataFrames[0].FirstDecadeY, -1);
  EXPECT_EQ(sh.DataFrames[0].IntervalsY, 4);
  EXPECT_EQ(sh.ModelFrames[0].FirstDecadeY, -1);
  EXPECT_EQ(UnusableFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames), 0u);
  // Every IP value of the data within 0 .. 20 lies on the linear axis as set: drawn
  // inside its frame.
  const float bottom = ip.OriginY, top = ip.OriginY + static_cast<float>(ip.IntervalsY) * ip.LengthY;
  int onAxis = 0;
  for (int i = 1; i <= sh.S.D.H.PointCount; ++i) {
    const float v = sh.S.D.VOLTS(i, 2);
    if (v < 0.0f || v > 20.0f) continue;
    const float y = ip.OriginY + DataToPageY(v, ip);
    EXPECT_NEAR(y, bottom + v / 20.0f * (top - bottom), 1e-3f) << i;
    ++onAxis;
  }
  EXPECT_GT(onAxis, 0);

  ASSERT_FALSE(static_cast<bool>(sh.S.Saved));
  const recordsnap::Snapshot set = shelltest::DocumentSnapshot(sh);
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_EQ(KitScriptMessageBoxes().size(), 1u);  // the refusal alone
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  const recordsnap::Snapshot saved = shelltest::DocumentSnapshot(sh);
  for (const char* frames : {"DataFrames", "ModelFrames"})
    EXPECT_EQ(recordsnap::Changed(recordsnap::Only(set, frames), recordsnap::Only(saved, frames)), "");
  KitScriptBegin();
  ASSERT_EQ(Open(SoundPath()), kProjectCommandDone);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  const recordsnap::Snapshot reopened = shelltest::DocumentSnapshot(sh);
  for (const char* frames : {"DataFrames", "ModelFrames"})
    EXPECT_EQ(recordsnap::Changed(recordsnap::Only(saved, frames), recordsnap::Only(reopened, frames)), "");
  EXPECT_EQ(sh.DataFrames[1].StepY, 4.0f);
  EXPECT_EQ(sh.DataFrames[0].FirstDecadeY, -1);
}

// Each dialog template on its own data type, in the running program: the undrawable
// value is refused by name with the document as it was, the value typed next is taken
// and leaves every frame drawable.
TEST_F(ViewPropertiesSavedTest, EachDialogOfItsDataTypeRefusesThenTakesTheNextValue) {
  struct Case {
    int kind, dialog, page, field;
    const char* text;
    const char* next;
  };
  const Case cases[] = {
      {0, kDialogViewProperties, kPageApparentResistivity, kFieldRhoAFirstDecade, "50", "-1"},
      {2, kDialogViewPropertiesMt, kPagePhase, kFieldPhaseStep, "0", "15"},
      {3, kDialogViewPropertiesMaxMin, kPageInPhaseQuadrature, kFieldInPhaseStep, "-0", "10"},
      {3, kDialogViewPropertiesMaxMin, kPageMaxMinDepth, kFieldDepthFirstDecade, "50", "0"},
      {5, kDialogViewProperties, kPageSpacing, kFieldSpacingFirstDecade, "-50", "-2"},
  };
  ShellStateRecord& sh = Shell();
  int built = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kKinds[c.kind].name) + " field " + std::to_string(c.field));
    KitScriptBegin();  // the message log of the case before
    if (built != c.kind) BuildAndSave(kKinds[c.kind]);
    built = c.kind;
    ASSERT_EQ(UnusableFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames), 0u);
    // What the field stands for, and the rule's bounds for it.
    const bool step = c.field == kFieldPhaseStep || c.field == kFieldInPhaseStep;
    const GraphFrame& f =
        c.page == kPageMaxMinDepth ? sh.ModelFrames[0] : sh.DataFrames[c.page == kPagePhase];
    const int decades = c.page == kPageSpacing ? f.IntervalsX : f.IntervalsY;
    const std::string says =
        step ? "Incrementing in: the value must not be 0"
             : "Starting with 10**: the value must lie from -45 to " + std::to_string(39 - decades);
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    std::string message, changed;
    bool open = false;
    int focus = 0;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([&] {
      KitScriptUserEnter(c.page, c.field, c.text);
      KitScriptUserClick(c.dialog, kButtonOk);
      KitScriptAddStep([&] {
        message = KitScriptMessageBoxes().empty() ? "" : KitScriptMessageBoxes().back().message;
        open = KitDialogIsVisible(c.dialog);
        focus = KitScriptFocusField(c.dialog);
        changed = recordsnap::Changed(before, shelltest::DocumentSnapshot(sh));
        KitScriptUserEnter(c.page, c.field, c.next);
        KitScriptUserClick(c.dialog, kButtonOk);
      });
    });
    ASSERT_TRUE(Command(kCmdViewProperties));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(message, says);
    EXPECT_TRUE(open);
    EXPECT_EQ(focus, c.field);
    EXPECT_EQ(changed, "");
    EXPECT_EQ(KitScriptMessageBoxes().size(), 1u);
    EXPECT_FALSE(KitDialogIsLoaded(c.dialog));
    const float taken = c.page == kPageSpacing ? static_cast<float>(f.FirstDecadeX)
                        : step                 ? f.StepY
                                               : static_cast<float>(f.FirstDecadeY);
    EXPECT_EQ(taken, std::stof(c.next));
    EXPECT_EQ(UnusableFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames), 0u);
  }
}

}  // namespace
