// From the command table: every command that changes the data or a model,
// followed by every command that computes or shows a result, on a document
// whose two models both hold results with shifted synthetics (the start-up
// sounding after Calculate > Forward, File > Transfer Synthetic to Data with 5 %
// noise, Calculate > Estimate Smooth Model and Forward again). After each command of each pair
// every result on show is what a forward run of its model gives on the data as
// they now stand, or is dropped (the fixture's check). One test entry per
// command of the table: a command that leaves the data and both models as they
// were is skipped. The document after the first command is put back before
// each second one, so the pairs do not build on each other. Beside the sweep,
// its rows for changes no calculation reads: the results stay.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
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
#include "saved_projects.h"
#include "shell/command_table.h"
#include "shell_fixture.h"

namespace {

using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
using shelltest::StaleSynthetics;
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

// Rows of the sweep for changes no calculation reads: a sounding whose layered
// model is inverted and analysed for equivalence and whose smooth model is
// computed, then one editor run (File > New > Model with the same model typed
// again among them). Both curves and misfits stay exactly as they
// were (and the fixture checks after the command that they are still the
// models' response), and so do the inversion and equivalence results, except
// where the layer boundaries are now given the other way: those results were
// found for the parameters as stored (thicknesses), and go. A depth typed with
// the box ticked is a change the forward model reads: S's results all go.
class UnreadChangesTest : public ShellTest {
 protected:
  void ResultsDocument(const std::string& kind) {
    StartProgram();
    ShellStateRecord& sh = Shell();
    if (kind == "MT") {
      const DataTypeName previous = sh.S.D.H.DataType;
      savedprojects::FillData(sh, kind);
      sh.S.M.LayerCount = 4;
      sh.S.M.ValuesPerLayer = 1;
      ASSERT_EQ(AllocateModelArrays(sh.S.M), 0);
      savedprojects::SetModel(sh.S, 1.0f);
      DocumentReset(kCmdNewMtSounding, previous, false);
      savedprojects::SetModel(sh.S, 1.0f);
    } else if (kind == "DC free") {
      // The start-up model as it is: the inversion moves every boundary.
    } else {
      // The boundaries fixed: the inversion keeps the start-up model's
      // thicknesses (1, 3.5, 5, 10, 75, 200 m), whose depths the model grid
      // shows to the bit, so that ticking the box stores the same layers.
      // "DC by depths" gives the same layers by their depths.
      LayerModel& m = sh.S.M;
      const int base = m.ValuesPerLayer * m.LayerCount;
      for (int k = base + 1; k <= m.ParameterCount; ++k) m.LFIX(k) = true;
      if (kind == "DC by depths") {
        for (int k = base + 2; k <= m.ParameterCount; ++k) m.PAR(k) += m.PAR(k - 1);
        m.DepthsGiven = true;
      }
    }
    ASSERT_TRUE(Command(kCmdMultipleIterations));
    ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    for (const Logical flag :
         {sh.S.SyntheticsValid, sh.S.InversionValid, sh.S.EquivalenceValid, sh.SM.SyntheticsValid})
      ASSERT_TRUE(static_cast<bool>(flag)) << kind;
  }
};

TEST_F(UnreadChangesTest, ResultsStayUnlessACalculationReadsTheChange) {
  const auto enter = [](int dialog, int field, const char* text) {
    return [=] {
      KitScriptUserEnter(dialog, field, text);
      KitScriptUserClick(dialog, kButtonOk);
    };
  };
  constexpr int kModelDlg = kDialogResistivityModel;
  // The layered model as the command finds it, for a row that types it again.
  LayerModel model;
  struct Row {
    const char* name;
    const char* kind;
    int command;
    std::function<void()> step;
    std::function<bool(const ShellStateRecord&)> took;  // the change was made
    bool curves;                                        // S's curve and misfit stay
    bool inversion;                                     // S's inversion and equivalence results stay
  };
  const Row rows[] = {
      {"the sounding's name", "DC", kCmdEditData,
       enter(kDialogVoltageCurrentSchlumberger, kFieldDataSetName, "Renamed"),
       [](const ShellStateRecord& sh) { return sh.S.D.H.SoundingName == "Renamed"; }, true, true},
      {"MT Statics", "MT", kCmdEditData, enter(kDialogMtData, kFieldStatics, "3"),
       [](const ShellStateRecord& sh) { return sh.S.D.H.StaticShift == 3.0f; }, true, true},
      {"Use Depth Instead of Thickness", "DC", kCmdEditModel, enter(kModelDlg, kFieldModelUseDepths, ""),
       [](const ShellStateRecord& sh) { return static_cast<bool>(sh.S.M.DepthsGiven); }, true, false},
      {"Use Depth Instead of Thickness cleared", "DC by depths", kCmdEditModel,
       enter(kModelDlg, kFieldModelUseDepths, ""),
       [](const ShellStateRecord& sh) { return !static_cast<bool>(sh.S.M.DepthsGiven); }, true, false},
      // Depths summed from such thicknesses give other layers in the last
      // digit (UseDepthOverLayersAnInversionFound... below): a change the
      // forward model reads.
      {"Use Depth Instead of Thickness over layers an inversion found", "DC free", kCmdEditModel,
       enter(kModelDlg, kFieldModelUseDepths, ""),
       [](const ShellStateRecord& sh) { return static_cast<bool>(sh.S.M.DepthsGiven); }, false, false},
      {"Use Depth Instead of Thickness and a depth typed", "DC", kCmdEditModel,
       [] {
         KitScriptUserEnter(kModelDlg, kFieldModelUseDepths);
         KitScriptUserGridCell(kModelDlg, kFieldModelGrid, 5, 2, "5");
         KitScriptUserGridCell(kModelDlg, kFieldModelGrid, 2, 1);
         KitScriptUserClick(kModelDlg, kButtonOk);
       },
       [](const ShellStateRecord& sh) {
         return static_cast<bool>(sh.S.M.DepthsGiven) && sh.S.M.PAR(7 + 2) == 5.0f;
       },
       false, false},
      {"New Model with the same model", "DC", kCmdNewModel,
       [&model] {
         // Each value to the bit (nine digits), the boundaries' fix flags ticked.
         const int layers = model.LayerCount;
         for (int i = 1; i <= layers; ++i) {
           char text[32];
           std::snprintf(text, sizeof text, "%.9g", static_cast<double>(model.PAR(i)));
           KitScriptUserGridCell(kModelDlg, kFieldModelGrid, 2, i, text);
           if (i == layers) continue;
           std::snprintf(text, sizeof text, "%.9g", static_cast<double>(model.PAR(layers + i)));
           KitScriptUserGridCell(kModelDlg, kFieldModelGrid, 4, i, text);
           KitScriptUserGridCheckClick(kModelDlg, kFieldModelGrid, 7, i);
         }
         KitScriptUserClick(kModelDlg, kButtonOk);
       },
       [](const ShellStateRecord& sh) { return sh.S.M.LayerCount == 7; }, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResultsDocument(row.kind);
    ASSERT_FALSE(HasFatalFailure());
    ShellStateRecord& sh = Shell();
    const SoundingRecord s = sh.S, sm = sh.SM;
    model = sh.S.M;
    KitScriptAddStep(row.step);
    ASSERT_TRUE(Command(row.command));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_TRUE(row.took(sh));
    EXPECT_EQ(static_cast<bool>(sh.S.SyntheticsValid), row.curves);
    EXPECT_EQ(static_cast<bool>(sh.S.InversionValid), row.inversion);
    EXPECT_EQ(static_cast<bool>(sh.S.EquivalenceValid), row.inversion);
    if (row.curves) {
      EXPECT_EQ(sh.S.PercentMisfit, s.PercentMisfit);
    }
    // The smooth model and what it reads of the data are as they were.
    EXPECT_TRUE(static_cast<bool>(sh.SM.SyntheticsValid));
    EXPECT_EQ(sh.SM.PercentMisfit, sm.PercentMisfit);
    EXPECT_EQ(StaleSynthetics(sh.S), "");
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
  }
}

// Use Depth Instead of Thickness over the layers Multiple Iterations found on
// the start-up sounding: the depths the grid sums from those thicknesses give
// back other thicknesses in the last digit, so the layers the forward models
// read are not the ones the curve was computed for, and the curve and misfit
// go (as the README says). A Forward gives the same misfit to the figure shown.
TEST_F(UnreadChangesTest, UseDepthOverLayersAnInversionFoundChangesTheLayersTheForwardModelReads) {
  ResultsDocument("DC free");
  ASSERT_FALSE(HasFatalFailure());
  ShellStateRecord& sh = Shell();
  const SoundingRecord s = sh.S;
  KitScriptAddStep([] {
    KitScriptUserEnter(kDialogResistivityModel, kFieldModelUseDepths);
    KitScriptUserClick(kDialogResistivityModel, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdEditModel));
  ASSERT_TRUE(static_cast<bool>(sh.S.M.DepthsGiven));
  const int base = s.M.ValuesPerLayer * s.M.LayerCount;
  bool otherLayer = false;
  for (int k = 2; k <= s.M.LayerCount - 1; ++k) {
    const double read = static_cast<double>(sh.S.M.PAR(base + k)) - sh.S.M.PAR(base + k - 1);
    otherLayer = otherLayer || read != static_cast<double>(s.M.PAR(base + k));
  }
  ASSERT_TRUE(otherLayer) << "every depth gives back its thickness";
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_NEAR(sh.S.PercentMisfit, s.PercentMisfit, 0.005f);
}

// Rows of the sweep for a second command that changes nothing a calculation
// reads, each beside its control, the same command making a real change. The
// document holds results (a forward run, an inversion with its equivalence
// analysis, a smooth model, as each row says) and was saved; then the command.
// What stays and whether the document stays saved are the row's.
TEST_F(UnreadChangesTest, ACommandThatLeavesWhatACalculationReadsKeepsTheResults) {
  const auto shift = [this] {
    KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                          {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
    ASSERT_TRUE(Command(kCmdShiftSegments));
  };
  const auto transfer = [this] {
    KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
    ASSERT_TRUE(Command(kCmdTransferSynthetic));
  };
  const auto run = [this](std::initializer_list<int> commands) {
    for (int c : commands) ASSERT_TRUE(Command(c));
  };
  const auto editData = [this](int dialog, std::function<void()> step) {
    KitScriptAddStep([dialog, step] {
      step();
      KitScriptUserClick(dialog, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdEditData));
  };
  constexpr int kInverted[] = {kCmdMultipleIterations, kCmdAnalyzeEquivalence, kCmdEstimateSmoothModel};
  struct Row {
    const char* name;
    std::function<void()> document;  // from a fresh start: the results
    std::function<void()> second;
    bool curves, inversion, smooth;  // S's curve, S's inversion results, SM's curve stay
    bool saved;
  };
  const Row rows[] = {
      {"Shift Data Segments again, nothing left to shift",
       [&] {
         StartProgram();
         shift();
         run({kCmdForward});
         for (int c : kInverted) ASSERT_TRUE(Command(c));
       },
       shift, true, true, true, true},
      {"control: Shift Data Segments, the data shifted",
       [&] {
         StartProgram();
         run({kCmdForward});
         for (int c : kInverted) ASSERT_TRUE(Command(c));
       },
       shift, false, false, false, false},
      // The name takes another "*": the document changes, no result does.
      {"Transfer Synthetic to Data at 0 % again",
       [&] {
         StartProgram();
         run({kCmdForward});
         transfer();
         run({kCmdForward, kCmdEstimateSmoothModel});
       },
       transfer, true, false, true, false},
      {"control: Transfer Synthetic to Data at 0 %, the first time",
       [&] {
         StartProgram();
         run({kCmdForward, kCmdEstimateSmoothModel});
       },
       transfer, false, false, false, false},
      // A file holding the start-up model's layers.
      {"Import ASCII Model File of the model on show",
       [&] {
         StartProgram();
         run({kCmdForward, kCmdEstimateSmoothModel});
       },
       [&] { ImportModelText("15 1\n15 3.5\n15 5\n15 10\n15 75\n15 200\n15\n"); }, true, false, true, true},
      {"control: Import ASCII Model File of other layers",
       [&] {
         StartProgram();
         run({kCmdForward, kCmdEstimateSmoothModel});
       },
       [&] { ImportModelText("15 1\n15 3.5\n15 5\n15 10\n15 75\n15 250\n15\n"); }, false, false, true, false},
      // Only the inversion reads the MT sounding's UseMasks.
      {"MT, Use masked points ticked",
       [&] {
         ResultsDocument("MT");
         ASSERT_TRUE(static_cast<bool>(Shell().S.D.H.UseMasks));
       },
       [&] { editData(kDialogMtData, [] { KitScriptUserEnter(kDialogMtData, kFieldUseMaskedPoints, ""); }); },
       true, false, true, false},
      {"control: MT, an apparent resistivity typed", [&] { ResultsDocument("MT"); },
       [&] {
         editData(kDialogMtData, [] {
           KitScriptUserGridCell(kDialogMtData, kGridMt, 3, 4, "55");
           KitScriptUserGridCell(kDialogMtData, kGridMt, 2, 1);
         });
       },
       false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.document();
    ASSERT_FALSE(HasFatalFailure());
    ShellStateRecord& sh = Shell();
    KitScriptAnswerFileSelector((WorkDir() / "results.ZTB").string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid) && static_cast<bool>(sh.SM.SyntheticsValid));
    const SoundingRecord s = sh.S, sm = sh.SM;
    row.second();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(static_cast<bool>(sh.S.SyntheticsValid), row.curves);
    EXPECT_EQ(static_cast<bool>(sh.S.InversionValid), row.inversion && static_cast<bool>(s.InversionValid));
    EXPECT_EQ(static_cast<bool>(sh.S.EquivalenceValid),
              row.inversion && static_cast<bool>(s.EquivalenceValid));
    EXPECT_EQ(static_cast<bool>(sh.SM.SyntheticsValid), row.smooth);
    if (row.curves) {
      EXPECT_EQ(sh.S.PercentMisfit, s.PercentMisfit);
    }
    if (row.smooth) {
      EXPECT_EQ(sh.SM.PercentMisfit, sm.PercentMisfit);
    }
    EXPECT_EQ(static_cast<bool>(sh.S.Saved), row.saved);
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
  }
}

// A command that changes the point count after each calculation, on the
// start-up sounding (every calculation computes) and on the same sounding with
// every spacing 0 (every calculation fails: no response, or too few data for a
// smooth model). Whatever the calculation left, the command does its own work:
// both models' synthetics follow the count and the document stays whole (the
// fixture checks it after every command, and Save As writes it).
TEST_F(UnreadChangesTest, ThePointCountChangedAfterACalculationOrItsFailureLeavesTheDocumentWhole) {
  constexpr int kDataDlg = kDialogVoltageCurrentSchlumberger;
  const int calculations[] = {kCmdForward,
                              kCmdSingleIteration,
                              kCmdMultipleIterations,
                              kCmdAnalyzeEquivalence,
                              kCmdEstimateLayeredModel,
                              kCmdEstimateSmoothModel};
  struct Change {
    const char* name;
    int command;
    std::function<void()> answer;
    bool spacingsOf0;  // the editor stores no spacing of 0: only the shift runs on them
  };
  const Change changes[] = {
      {"Shift Data Segments, the data shifted", kCmdShiftSegments,
       [] {
         KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                               {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
       },
       true},
      {"Edit > Data, row 2 deleted", kCmdEditData,
       [] {
         KitScriptAddStep([] {
           KitScriptUserGridClick(kDataDlg, kGridVoltageCurrentSchlumberger, 2, 2);
           KitScriptUserClick(kDataDlg, kButtonDeleteRow);
           KitScriptUserClick(kDataDlg, kButtonOk);
         });
       },
       false},
  };
  for (const bool spoiled : {false, true}) {
    for (const int calculation : calculations) {
      for (const Change& change : changes) {
        if (spoiled && !change.spacingsOf0) continue;
        SCOPED_TRACE(std::string(spoiled ? "every spacing 0" : "the start-up sounding") + ", command " +
                     std::to_string(calculation) + ", then " + change.name);
        StartProgram();
        ShellStateRecord& sh = Shell();
        if (spoiled) {
          for (int i = 1; i <= sh.S.D.H.PointCount; ++i) sh.S.D.TIME(i, 1) = 0.0f;
          ASSERT_GT(sh.S.D.H.ShiftCount, 0);
        }
        KitScriptEscapeUnasked(true);  // the failures' messages
        ASSERT_TRUE(Command(calculation));
        if (spoiled) {
          EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid) || static_cast<bool>(sh.SM.SyntheticsValid));
        }
        const int points = sh.S.D.H.PointCount;
        change.answer();
        ASSERT_TRUE(Command(change.command));
        ASSERT_EQ(KitScriptPendingSteps(), 0);
        ASSERT_EQ(KitScriptPendingAnswers(), 0);
        EXPECT_LT(sh.S.D.H.PointCount, points);
        EXPECT_EQ(DocumentInconsistency(sh.S, sh.SM), "");
        KitScriptAnswerFileSelector((WorkDir() / "whole.ZTB").string());
        ASSERT_TRUE(Command(kCmdSaveAs));
        EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
        if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
        KitScriptEnd();
        KitScriptBegin();
      }
    }
  }
}

}  // namespace
