// From the command table: every command that changes the data or a model,
// followed by every command that computes or shows a result, on a document
// whose two models both hold results with shifted synthetics (the start-up
// sounding after Calculate > Forward, File > Transfer Synthetic to Data with 5 %
// noise, Calculate > Estimate Smooth Model and Forward again). After each command of each pair
// every result on show is what a forward run of its model gives on the data as
// they now stand, or is dropped (the fixture's check). One test entry per
// command of the table: a command that leaves the data and both models as they
// were is skipped. The document after the first command is put back before
// each second one, so the pairs do not build on each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/view_properties_dialog.h"
#include "inversion/inversion_state.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell/command_table.h"
#include "shell_fixture.h"

namespace {

using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
using shelltest::WriteFile;

// What computes or shows a result: the Calculate menu, the point and layer
// menus' commands that compute the response again, the model editor (its
// Forward), the View switches that draw results and the synthetics exports.
const int kShowingOrComputing[] = {kCmdForward,
                                   kCmdSingleIteration,
                                   kCmdMultipleIterations,
                                   kCmdSingleIterationResistivityOnly,
                                   kCmdSingleIterationIpOnly,
                                   kCmdMultipleIterationsResistivityOnly,
                                   kCmdMultipleIterationsIpOnly,
                                   kCmdAnalyzeEquivalence,
                                   kCmdEstimateLayeredModel,
                                   kCmdEstimateSmoothModel,
                                   kCmdOccamsInversion,
                                   kCmdMaskPoint,
                                   kCmdDeleteLayer,
                                   kCmdSplitLayer,
                                   kCmdEditModel,
                                   kCmdViewLayered,
                                   kCmdViewSmooth,
                                   kCmdViewEquivalence,
                                   kCmdViewSmoothEquivalence,
                                   kCmdViewModelOnData,
                                   kCmdExportSynthetics,
                                   kCmdExportSmoothSynthetics};

bool FromWellLogWindow(int command) {
  return command >= kCmdWellLogClose && command <= kCmdWellLogViewLayered;
}

std::vector<int> TableIds() {
  std::vector<int> ids;
  for (const CommandEntry& e : CommandTable()) ids.push_back(e.id);
  return ids;
}

// The document as the loop leaves it after a command, to be put back.
struct HeldDocument {
  SoundingRecord S, SM;
  DataGraphFrames dataFrames{};
  ModelGraphFrames modelFrames{};
  InversionControl control;
  ViewFlagsRecord view;
  std::int32_t inversionMode = 0;

  explicit HeldDocument(const ShellStateRecord& sh)
      : S(sh.S),
        SM(sh.SM),
        dataFrames(sh.DataFrames),
        modelFrames(sh.ModelFrames),
        control(sh.Control),
        view(ViewFlags),
        inversionMode(InversionMode) {}
  void PutBack(ShellStateRecord& sh) const {
    sh.S = S;
    sh.SM = SM;
    CopyDataPartToSmooth(sh.S, sh.SM);
    sh.DataFrames = dataFrames;
    sh.ModelFrames = modelFrames;
    sh.Control = control;
    ViewFlags = view;
    InversionMode = inversionMode;
  }
};

class ResultPairsSweep : public ShellTest, public ::testing::WithParamInterface<int> {
 protected:
  void TransferredDocument() {
    StartProgram();
    ASSERT_TRUE(Command(kCmdForward));
    KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "5"}});
    ASSERT_TRUE(Command(kCmdTransferSynthetic));
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    ASSERT_TRUE(Command(kCmdForward));  // the transfer took the layered model's
    const ShellStateRecord& sh = Shell();
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid) && static_cast<bool>(sh.SM.SyntheticsValid));
    ASSERT_GT(sh.S.D.H.ShiftCount, 0);
  }

  // Answers and editor steps that make `command` change what it can: a value
  // typed into the data or model editor, noise for the transfer, a file for
  // the model import and the exports, the points and layers the floating
  // menus act on. Any other dialog is answered as Escape would.
  void Prepare(int command) {
    ShellStateRecord& sh = Shell();
    sh.Pick.PopupHandle = command == kCmdFixLayerResistivity || command == kCmdFreeLayerResistivity ? 4 : 2;
    sh.Pick.PopupDepth = 2.0f;
    sh.Pick.PickedPoint = 7;
    sh.Pick.PickedColumn = 1;
    const std::string file = (WorkDir() / "export.out").string();
    switch (command) {
      case kCmdEditData:
        KitScriptAddStep([] {
          KitScriptUserGridCell(kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, 4, 3,
                                "25");
          KitScriptUserGridCell(kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, 2, 1);
          KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonOk);
        });
        break;
      case kCmdEditModel:  // the first resistivity doubled, then the editor's Forward and OK
        KitScriptAddStep([] {
          KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 1, "40");
          KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 2);
          KitScriptUserClick(kDialogResistivityModel, kModelButtonForward);
        });
        KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
        break;
      case kCmdNewModel:
        KitScriptAddStep([] {
          KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 1, "30");
          KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 2);
        });
        KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
        break;
      case kCmdViewProperties:
        KitScriptAddStep([d = ViewPropertiesDialogFor(sh.S)] { KitScriptUserClick(d, kButtonOk); });
        break;
      case kCmdTransferSynthetic:
        if (static_cast<bool>(sh.S.SyntheticsValid))
          KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "5"}});
        break;
      case kCmdShiftSegments:
        KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                              {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
        break;
      case kCmdImportModel: {
        const std::string path = (WorkDir() / "two.txt").string();
        WriteFile(path, "10 1\n99\n");
        KitScriptAnswerFileSelector(path);
        KitScriptAnswerDialog(
            kDialogFlatColumnsModel, kButtonOk,
            {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
        break;
      }
      case kCmdExportSynthetics:
      case kCmdExportSmoothSynthetics:
        KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
        if (static_cast<bool>((command == kCmdExportSynthetics ? sh.S : sh.SM).SyntheticsValid))
          KitScriptAnswerFileSelector(file);
        break;
      default:
        break;
    }
  }

  // What a command changes that results are computed from: S's data part and
  // both models.
  static recordsnap::Snapshot DataAndModels(const ShellStateRecord& sh) {
    const recordsnap::Snapshot all = DocumentSnapshot(sh);
    recordsnap::Snapshot out = recordsnap::Only(all, "S.D.");
    out.Append(recordsnap::Only(all, "S.M"));
    out.Append(recordsnap::Only(all, "SM.M"));
    return out;
  }

  void Run(int command, int window) {
    Prepare(command);
    KitScriptEscapeUnasked(true);
    Command(command, window);
    Shell().ShutdownRequested = false;  // Exit: the sweep goes on
  }
};

TEST_P(ResultPairsSweep, ResultsOnShowAfterEachPairAreCurrentOrDropped) {
  const int first = GetParam();
  TransferredDocument();
  ASSERT_FALSE(HasFatalFailure());
  ShellStateRecord& sh = Shell();
  if (FromWellLogWindow(first)) ImportFiveSampleWellLog();
  ASSERT_FALSE(HasFatalFailure());
  const recordsnap::Snapshot before = DataAndModels(sh);
  {
    SCOPED_TRACE("first command " + std::to_string(first));
    Run(first, FromWellLogWindow(first) ? sh.WellLogWindowHandle : kKitMainWindow);
  }
  if (recordsnap::Changed(before, DataAndModels(sh)).empty()) GTEST_SKIP() << "changes no data and no model";
  const HeldDocument after(sh);
  for (const int second : kShowingOrComputing) {
    SCOPED_TRACE("command " + std::to_string(first) + ", then " + std::to_string(second));
    after.PutBack(sh);
    Run(second, kKitMainWindow);
    // Left over, a step or an answer would meet the next command's dialogs.
    ASSERT_EQ(KitScriptPendingSteps(), 0) << "an editor the run was to close did not open";
    ASSERT_EQ(KitScriptPendingAnswers(), 0) << "a dialog the run was to answer did not open";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ResultPairsSweep, ::testing::ValuesIn(TableIds()),
                         [](const ::testing::TestParamInfo<int>& entry) {
                           return std::to_string(entry.param);
                         });

}  // namespace
