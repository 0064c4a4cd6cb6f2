// A model of more layers than the model grid's rows, made by the commands that
// can make one (File > Import > ASCII Model File, Split Layer of the layer
// menu), is kept whole: Edit > Model refuses it with a message before the
// editor opens, where an OK would store only the rows the grid shows. A model
// that fills the grid exactly still goes through the editor and comes back
// unchanged.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "inversion/estimate_curve.h"
#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
using shelltest::WriteFile;

constexpr const char* kRefusal =
    "The model has more layers than the model grid can show; it cannot be edited here";

class ModelBeyondGridTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt before the import
  }

  // File > Import > ASCII Model File of `layers` - 1 layers of 10 ohm-m and
  // 1 m, then a 99 ohm-m half-space (a row of the value alone).
  void ImportModel(int layers) {
    std::string text;
    for (int i = 1; i < layers; ++i) text += "10 1\n";
    text += "99\n";
    ImportModelText(text, "many.txt");
    if (HasFatalFailure()) return;
    ASSERT_EQ(Shell().S.M.LayerCount, layers);
  }

  // Split Layer on the half-space at 0.5 m below its top: one layer more.
  void SplitHalfSpace() {
    ShellStateRecord& sh = Shell();
    const int layers = sh.S.M.LayerCount;
    sh.Pick.PopupHandle = layers;
    sh.Pick.PopupDepth = static_cast<float>(layers - 1) + 0.5f;
    ASSERT_TRUE(Command(kCmdSplitLayer));
    ASSERT_EQ(sh.S.M.LayerCount, layers + 1);
    EXPECT_EQ(sh.S.M.PAR(layers + 1), 99.0f);  // the half-space keeps its value
  }
};

// Edit > Model with an OK queued for the editor: a model the grid cannot show
// is refused and the OK never reached; one that fills the grid comes back whole.
TEST_F(ModelBeyondGridTest, EditModelKeepsTheWholeModelOrRefusesIt) {
  struct Case {
    const char* how;
    int imported;  // layers of the import
    bool split;    // then Split Layer on the half-space
    bool refused;
  };
  const Case cases[] = {
      {"an import of one layer more than the grid", kModelGridRows + 1, false, true},
      {"Split Layer of a model that fills the grid", kModelGridRows, true, true},
      {"an import that fills the grid", kModelGridRows, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ImportModel(c.imported);
    if (c.split) SplitHalfSpace();
    ShellStateRecord& sh = Shell();
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    if (c.refused) KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
    EXPECT_TRUE(Command(kCmdEditModel));
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
    EXPECT_FALSE(KitDialogIsLoaded(kDialogResistivityModel));
    if (c.refused) {
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      if (KitScriptMessageBoxes().size() > boxes) {
        EXPECT_EQ(KitScriptMessageBoxes().back().message, kRefusal);
      }
      EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(KitScriptPendingSteps(), 1);  // the editor never opened
    } else {
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
    }
    KitScriptEnd();
    KitScriptBegin();
    sh.S.Saved = true;
  }
}

// A Wenner sounding of one point more than the data grid's rows and the
// estimate's work curve hold: Edit > Data and Estimate Layered Model each say
// so and change nothing.
TEST_F(ModelBeyondGridTest, ASoundingOfOnePointMoreThanTheTablesIsRefusedWhole) {
  std::string text;
  for (int i = 1; i <= kModelGridRows + 1; ++i) text += std::to_string(i) + " 100\n";
  const std::string path = (WorkDir() / "points.txt").string();
  WriteFile(path, text);
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
  KitScriptAnswerFileSelector(path);
  KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                        {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
  ASSERT_TRUE(Command(kCmdImportDcData));
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.D.H.PointCount, kModelGridRows + 1);
  sh.S.Saved = true;
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const std::pair<int, std::string> cases[] = {
      {kCmdEditData, "The sounding has more points than the data grid can show; it cannot be edited here"},
      {kCmdEstimateLayeredModel, kTooManyPointsMessage},
  };
  for (const auto& [command, message] : cases) {
    SCOPED_TRACE(message);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    EXPECT_TRUE(Command(command));
    ASSERT_FALSE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(KitScriptMessageBoxes().back().message, message);
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }
}

}  // namespace
