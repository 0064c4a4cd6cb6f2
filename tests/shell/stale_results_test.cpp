// Results that no longer hold never stay on show, from the running program: a
// Forward, an inversion or a smooth estimate that gives no synthetic leaves the
// status bar's misfit blank (never 0.00 % nor the figure of the sounding
// before), the equivalence depth goes with the equivalence results, and Analyze
// Equivalence is enabled only while the inversion is valid.

#include <gtest/gtest.h>

#include <string>

#include "../exchange/import_fixtures.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

class StaleResultsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  static bool Blank(int part) { return Status(part).find_first_not_of(' ') == std::string::npos; }
  static bool ShowsMisfit(int part) { return Status(part).find("% RMS") != std::string::npos; }
  void ImportTem() {
    const fs::path p = WorkDir() / "STN101.TEM";
    shelltest::WriteFile(p, importtest::kStn101Tem);
    if (!static_cast<bool>(Shell().S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerFileSelector(p.string());
    ASSERT_TRUE(Command(kCmdImportTemFile));
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    ASSERT_EQ(Shell().S.D.H.DataType, "Central Loop TEM");
  }
  // File > New > DC Sounding, three Wenner points typed in.
  void NewWenner() {
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAddStep([] {
      const char* rows[3][2] = {{"2", "40"}, {"6", "30"}, {"20", "20"}};
      for (int r = 1; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c)
          KitScriptUserGridCell(kDialogApparentResistivity, kGridApparentResistivity, c, r,
                                rows[r - 1][c - 2]);
      KitScriptUserClick(kDialogApparentResistivity, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdNewDcSounding));
    ASSERT_EQ(Shell().S.D.H.DataType, "Wenner Array");
  }
};

// An inverted and analysed DC sounding, then a TEM sounding (no model of its
// own), then a DC sounding again.
TEST_F(StaleResultsTest, CalculationsWithoutASyntheticLeaveNoMisfitOnShow) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdMultipleIterations));
  ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
  ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
  EXPECT_GT(sh.S.EquivalenceMaxDepth, 0.0f);
  ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
  ASSERT_TRUE(ShowsMisfit(kStatusPartSmoothMisfit));

  ImportTem();
  EXPECT_EQ(sh.S.EquivalenceMaxDepth, 0.0f);  // the analysis was of another sounding
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(Command(kCmdForward));
    EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
    EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_EQ(Enabled(kCmdExportSynthetics), 0);
  }
  ASSERT_TRUE(Command(kCmdMultipleIterations));
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
  EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  ASSERT_TRUE(Command(kCmdSingleIteration));
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
  EXPECT_TRUE(Blank(kStatusPartSmoothLayers)) << Status(kStatusPartSmoothLayers);
  EXPECT_TRUE(Blank(kStatusPartSmoothMisfit)) << Status(kStatusPartSmoothMisfit);
  // The model editor's Forward: no figure in its fitting-error field either.
  std::string fit = "unread";
  KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kModelButtonForward); });
  KitScriptAddStep([&] {
    fit = KitScriptFieldText(kDialogResistivityModel, kFieldModelFittingError);
    KitScriptUserClick(kDialogResistivityModel, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(fit, "");
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit));

  // Back to a DC sounding: its own figure, and the inversion's items come back.
  NewWenner();
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  ASSERT_TRUE(Command(kCmdSingleIteration));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
  EXPECT_GT(sh.S.EquivalenceMaxDepth, 0.0f);
  ASSERT_TRUE(Command(kCmdForward));  // the analysis no longer holds
  EXPECT_EQ(sh.S.EquivalenceMaxDepth, 0.0f);
  EXPECT_FALSE(static_cast<bool>(sh.S.EquivalenceValid));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
}

// Time and Date does nothing, so it is never offered; nor are the
// resistivity-only and IP-only inversions for a model without IP values.
TEST_F(StaleResultsTest, CommandsThatCannotWorkAreShownDisabled) {
  EXPECT_EQ(Enabled(kCmdEditTimeDate), 0);
  ImportTem();
  EXPECT_EQ(Enabled(kCmdEditTimeDate), 0);  // after a rebuild of the menu too
  ShellStateRecord& sh = Shell();
  // A Schlumberger sounding with IP data but a model of resistivities alone.
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                        {{kRadioWenner + 1, "x"}, {kRadioApparentResistivityIp, "x"}});
  KitScriptAddStep([] {
    const int g = kGridApparentResistivityIpSchlumberger;
    const char* rows[3][4] = {{"1.5", "1", "40", "5"}, {"3", "1", "35", "6"}, {"6", "1", "20", "7"}};
    for (int r = 1; r <= 3; ++r) {
      for (int c = 0; c < 3; ++c)
        KitScriptUserGridCell(kDialogApparentResistivityIpSchlumberger, g, c + 2, r, rows[r - 1][c]);
      KitScriptUserGridCell(kDialogApparentResistivityIpSchlumberger, g, 6, r, rows[r - 1][3]);
    }
    KitScriptUserClick(kDialogApparentResistivityIpSchlumberger, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdNewDcIpSounding));
  ASSERT_EQ(sh.S.D.H.ValueCount, 2);
  ASSERT_EQ(sh.S.M.ValuesPerLayer, 2);
  for (int item : {kCmdSingleIterationResistivityOnly, kCmdMultipleIterationsIpOnly})
    EXPECT_EQ(Enabled(item), 1) << item;
  sh.S.M.ValuesPerLayer = 1;  // as a model file of resistivities alone leaves it
  MainLoopHead();
  for (int item : {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
                   kCmdMultipleIterationsResistivityOnly, kCmdMultipleIterationsIpOnly})
    EXPECT_EQ(Enabled(item), 0) << item;
}

}  // namespace
