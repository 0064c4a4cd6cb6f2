// The model commands on the running program: New Model and Edit > Model with the
// editor's own loop driven by scripted user steps, Transfer Synthetic to Data with the
// run's noise level, Shift Data Segments, and Delete / Split Layer of the layer menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/ui/grid_cells.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;

constexpr int kDlg = kDialogResistivityModel;
constexpr int kGrid = kFieldModelGrid;

std::vector<float> Par(const SoundingRecord& r) {
  std::vector<float> v;
  for (int i = 1; i <= r.M.PAR.size(); ++i) v.push_back(r.M.PAR(i));
  return v;
}

// A grid cell of the editor as a number (1e20 when empty), read while the editor runs.
float Cell(int column, int row) {
  WDialogSelect(kDlg);
  float x = 0;
  GetGridReal(kGrid, column, row, x);
  return x;
}

// Steps that type a cell each, then leave it for column 2 of row 1.
void TypeCells(const std::vector<std::tuple<int, int, const char*>>& cells) {
  for (const auto& [column, row, text] : cells) {
    KitScriptAddStep(
        [column = column, row = row, text = text] { KitScriptUserGridCell(kDlg, kGrid, column, row, text); });
  }
  KitScriptAddStep([] { KitScriptUserGridCell(kDlg, kGrid, 2, 1); });
}

class ModelCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
};

TEST_F(ModelCommandsTest, NewModelTypedTriedWithForwardAndStored) {
  ShellStateRecord& sh = Shell();
  const std::vector<int> before = KitImagePixels(kKitMainWindow);
  TypeCells({{2, 1, "100"}, {2, 2, "10"}, {2, 3, "1000"}, {4, 1, "5"}, {4, 2, "20"}});
  std::vector<float> depths;
  std::string caption;
  KitScriptAddStep([&] {
    depths = {Cell(5, 1), Cell(5, 2)};
    caption = KitScriptDialogTitle(kDlg);
    KitScriptUserClick(kDlg, kModelButtonForward);
  });
  std::string part2, part3, misfit;
  int cancelState = 0;
  KitScriptAddStep([&] {
    part2 = KitScriptStatusBarText(kKitMainWindow, kStatusPartLayers);
    part3 = KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit);
    misfit = KitScriptFieldText(kDlg, kFieldModelFittingError);
    cancelState = KitScriptFieldState(kDlg, kButtonCancel);
    KitScriptUserKey(kDlg, "Escape");  // Cancel is gone: Escape does nothing
    KitScriptUserClick(kDlg, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdNewModel));
  EXPECT_EQ(depths, (std::vector<float>{5, 25}));
  EXPECT_EQ(caption, "Resistivity Model");
  EXPECT_EQ(part2, "  3 Layers");
  EXPECT_EQ(part3, FormatF(sh.S.PercentMisfit, 8, 2) + "% RMS");
  EXPECT_FALSE(misfit.empty());
  EXPECT_EQ(cancelState, 3);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_FALSE(KitDialogIsLoaded(kDlg));
  EXPECT_GE(WindowGeometry.DialogY, 0);  // the position recorded on closing
  EXPECT_EQ(Par(sh.S), (std::vector<float>{100, 10, 1000, 5, 20}));
  EXPECT_EQ(sh.S.M.LayerCount, 3);
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_NE(KitImagePixels(kKitMainWindow), before);  // the graphs show the new model
}

TEST_F(ModelCommandsTest, NewModelCancelledGivesBackTheLayersAndTheFlags) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(shelltest::ComputeSynthetics(sh.S));
  sh.S.InversionValid = false;
  sh.S.EquivalenceValid = true;
  sh.SM.SyntheticsValid = false;
  sh.SM.InversionValid = true;
  sh.SM.EquivalenceValid = true;
  shelltest::GiveResultArrays(sh.S);
  shelltest::GiveResultArrays(sh.SM);
  sh.S.Saved = true;
  TakeSavedDocument();  // the results set by hand are the file's
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  int layersShown = -1;
  KitScriptAddStep([&] {
    layersShown = KitScriptGridCellText(kDlg, kGrid, 2, 1).empty() ? 0 : 1;
    KitScriptUserClick(kDlg, kButtonOk);  // an empty grid: stays open
  });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonCancel); });
  EXPECT_TRUE(Command(kCmdNewModel));
  EXPECT_EQ(layersShown, 0);
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.M.LayerCount, 7);
  // The layers, the flags of S and SM, Saved and the title, all as they were.
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
}

TEST_F(ModelCommandsTest, EditModelCancelAfterAnEmptyOkKeepsTheModel) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const float elevation = sh.S.D.H.Elevation;
  KitScriptAddStep([] {
    KitScriptUserClick(kDlg, kModelButtonDeleteRow);  // the current cell is row 1: 7 rows to delete
    for (int i = 0; i < 6; ++i) KitScriptUserClick(kDlg, kModelButtonDeleteRow);
  });
  KitScriptAddStep([] {
    KitScriptUserEnter(kDlg, kFieldModelUseDepths);  // ticks the box
    KitScriptUserClick(kDlg, kButtonOk);             // LayerCount 0, DepthsGiven TRUE; stays open
  });
  KitScriptAddStep([&] {
    EXPECT_EQ(sh.S.M.LayerCount, 0);
    EXPECT_TRUE(static_cast<bool>(sh.S.M.DepthsGiven));
    KitScriptUserEnter(kDlg, kFieldModelSurfaceElevation, "321");
    KitScriptUserClick(kDlg, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.H.Elevation, 321.0f);        // the surface elevation field writes at once
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));  // and the document holds a change
  sh.S.D.H.Elevation = elevation;               // put back, in SM's copy too: the rest is as it was
  CopyDataPartToSmooth(sh.S, sh.SM);
  sh.S.Saved = true;
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

// Multiply By and Add To typed into their real prompts, each twice: the second
// prompt shows the number last entered, selected, and the number typed replaces it;
// after each prompt the next keys typed land in the grid's current cell.
TEST_F(ModelCommandsTest, ColumnArithmeticTakesTheNumbersTypedAndTheKeysGoBackToTheGrid) {
  ShellStateRecord& sh = Shell();
  const float first = sh.S.M.PAR(1), third = sh.S.M.PAR(3);  // the start-up model's
  for (const char* typed : {"2", "3", "2", "1"}) KitScriptTypeIntoDialog(kDialogGetReal, typed);
  KitScriptAddStep([] { KitScriptUserGridCell(kDlg, kGrid, 2, 2); });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kModelButtonMultiplyBy); });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kModelButtonMultiplyBy); });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kModelButtonAddTo); });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kModelButtonAddTo); });
  float shown = 0.0f;
  KitScriptAddStep([&] {
    shown = Cell(2, 3);
    KitScriptUserTyping(kDlg, "7");
  });
  KitScriptAddStep([] { KitScriptUserKey(kDlg, "Return"); });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonOk); });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_NEAR(shown, third * 6.0f + 3.0f, 0.01f * third);  // x 2, x 3, + 2, + 1
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  ASSERT_GE(sh.S.M.LayerCount, 3);
  EXPECT_EQ(sh.S.M.PAR(1), first);
  EXPECT_EQ(sh.S.M.PAR(2), 7.0f);
  EXPECT_EQ(sh.S.M.PAR(3), shown);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

TEST_F(ModelCommandsTest, AfterForwardTheCloseBoxStoresLikeOk) {
  ShellStateRecord& sh = Shell();
  TypeCells({{2, 1, "50"}});
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kModelButtonForward); });
  KitScriptAddStep([] { KitScriptUserCloseDialog(kDlg); });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.M.PAR(1), 50.0f);
  EXPECT_FALSE(KitDialogIsLoaded(kDlg));
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

// Forward hides Cancel; every other button of the row stays where the user saw
// it, so a click aimed at OK never lands on More Iterations.
TEST_F(ModelCommandsTest, AfterForwardTheOtherButtonsStayWhereTheyWere) {
  const int buttons[] = {kModelButtonForward, kModelButtonOneIteration, kModelButtonMoreIterations,
                         kButtonOk};
  const auto places = [&] {
    std::vector<int> v;
    for (int b : buttons) {
      const KitScriptRect r = KitScriptFieldRect(kDlg, b);
      v.insert(v.end(), {r.x, r.y, r.width, r.height});
    }
    return v;
  };
  std::vector<int> before, after;
  KitScriptRect cancelBefore, cancelAfter;
  KitScriptAddStep([&] {
    before = places();
    cancelBefore = KitScriptFieldRect(kDlg, kButtonCancel);
    KitScriptUserClick(kDlg, kModelButtonForward);
  });
  KitScriptAddStep([&] {
    after = places();
    cancelAfter = KitScriptFieldRect(kDlg, kButtonCancel);
    KitScriptUserClick(kDlg, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_GT(cancelBefore.width, 0);
  EXPECT_EQ(cancelAfter.width, 0);  // hidden
  ASSERT_EQ(before.size(), 16u);
  for (std::size_t k = 0; k < std::size(buttons); ++k) EXPECT_GT(before[4 * k + 2], 0) << buttons[k];
  EXPECT_EQ(after, before);
  EXPECT_GT(cancelBefore.x, before[4 * 3]);  // Cancel right of OK
  EXPECT_FALSE(static_cast<bool>(Shell().CommandCancelled));
}

TEST_F(ModelCommandsTest, EditorConsumesMenuCommandsAndShowsTheMisfitOnlyForValidSynthetics) {
  ShellStateRecord& sh = Shell();
  sh.S.SyntheticsValid = false;
  shelltest::SetDataType(sh, "EM Conductivity Data");
  std::string part3 = "x", caption, heading;
  KitScriptAddStep([&] {
    part3 = KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit);
    caption = KitScriptDialogTitle(kDlg);
    heading = KitScriptGridHeading(kDlg, kGrid, 2);
    KitScriptCommand(kCmdExit);  // Exit from the menu: swallowed by the editor
  });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonCancel); });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(part3, "");
  EXPECT_EQ(caption, "Conductivity Model");
  EXPECT_EQ(heading, "Sigma");
  EXPECT_FALSE(sh.ShutdownRequested);
}

TEST_F(ModelCommandsTest, TransferWithNoNoiseThenForwardFitsExactly) {
  ShellStateRecord& sh = Shell();
  EXPECT_TRUE(Command(kCmdForward));
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
  EXPECT_TRUE(Command(kCmdTransferSynthetic));
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_TRUE(Command(kCmdForward));
  EXPECT_EQ(Status(kStatusPartLayeredMisfit), "    0.00% RMS");
  EXPECT_NE(KitScriptWindowTitle(kKitMainWindow).find("[Default Data*           ]"), std::string::npos);
  // One noise level for the run: Transfer and the synthetics exports show the last one.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "2.5"}});
  EXPECT_TRUE(Command(kCmdTransferSynthetic));
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptReal), "0.0");
  EXPECT_EQ(sh.NoisePercent, 2.5f);
  KitScriptAnswerDialog(kDialogGetReal, kButtonCancel);
  EXPECT_TRUE(Command(kCmdExportSynthetics));
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptReal), "2.5");
  EXPECT_EQ(sh.NoisePercent, 2.5f);
}

TEST_F(ModelCommandsTest, TransferRefusesInvalidSyntheticsAndACancelChangesNothing) {
  ShellStateRecord& sh = Shell();
  sh.S.SyntheticsValid = false;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  EXPECT_TRUE(Command(kCmdTransferSynthetic));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Sythetic data not valid. Please do forward model");
  EXPECT_TRUE(Command(kCmdForward));
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  KitScriptAnswerDialog(kDialogGetReal, kButtonCancel);
  EXPECT_TRUE(Command(kCmdTransferSynthetic));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_EQ(sh.NoisePercent, 0.0f);
}

TEST_F(ModelCommandsTest, ShiftDataSegmentsCases) {
  ShellStateRecord& sh = Shell();
  SoundingDataHeader& h = sh.S.D.H;
  ASSERT_GT(h.ShiftCount, 0);
  // Stored choices out of range open as 1 and 2 and stay so after Cancel.
  h.ShiftReference = 0;
  h.ShiftTarget = 7;
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonCancel);
  EXPECT_TRUE(Command(kCmdShiftSegments));
  const auto& shown = KitScriptModalDialogs().back().shown;
  EXPECT_EQ(shown.at(kFieldShiftToLong), "1");
  EXPECT_EQ(shown.at(kFieldShiftSynthetics), "1");
  EXPECT_EQ(h.ShiftReference, 1);
  EXPECT_EQ(h.ShiftTarget, 2);
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  // Cancel on choices in range: the document as it was.
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonCancel,
                        {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
  EXPECT_TRUE(Command(kCmdShiftSegments));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  // OK with "Do not shift data" unchanged: nothing redrawn, the flags kept.
  h.ShiftReference = 3;
  ASSERT_TRUE(shelltest::ComputeSynthetics(sh.S));
  sh.S.Saved = true;
  TakeSavedDocument();  // the choice and synthetics set by hand are the file's
  KitDrawRecordEnable(true);
  KitDrawRecordClear();
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk);
  EXPECT_TRUE(Command(kCmdShiftSegments));
  EXPECT_TRUE(KitDrawRecord(kKitMainWindow).empty());
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  // Long-spacing reference, data shifted: four flags of S, SM's validity, fewer points.
  const int points = h.PointCount;
  sh.SM.M = sh.S.M;
  ASSERT_TRUE(shelltest::ComputeSynthetics(sh.SM));
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                        {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
  EXPECT_TRUE(Command(kCmdShiftSegments));
  EXPECT_EQ(h.ShiftReference, 1);
  EXPECT_EQ(h.ShiftTarget, 1);
  EXPECT_LT(h.PointCount, points);
  EXPECT_EQ(h.ShiftCount, 0);
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid) || static_cast<bool>(sh.S.Saved) ||
               static_cast<bool>(sh.SM.SyntheticsValid));
  EXPECT_EQ(sh.SM.D.H.PointCount, h.PointCount);
  EXPECT_TRUE(sh.SM.D.VOLTS.sharesStorageWith(sh.S.D.VOLTS));
  EXPECT_FALSE(KitDrawRecord(kKitMainWindow).empty());
  // The same choice again: Saved is not cleared by the command.
  sh.S.Saved = true;
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk);
  EXPECT_TRUE(Command(kCmdShiftSegments));
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  KitDrawRecordEnable(false);
  // Other data types: the message, no dialog.
  shelltest::SetDataType(sh, "Wenner Array");
  KitScriptAnswerMessageBox(kKitAnswerOk);
  EXPECT_TRUE(Command(kCmdShiftSegments));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Segment shifting only available for Schlumberger array");
}

TEST_F(ModelCommandsTest, SplitAndDeleteLayerFromTheLayerMenu) {
  ShellStateRecord& sh = Shell();
  const int layers = sh.S.M.LayerCount;
  sh.Pick.PopupHandle = 2;
  sh.Pick.PopupDepth = sh.S.M.PAR(sh.S.M.LayerCount + 1) + 0.5f * sh.S.M.PAR(sh.S.M.LayerCount + 2);
  EXPECT_TRUE(Command(kCmdSplitLayer));
  EXPECT_EQ(sh.S.M.LayerCount, layers + 1);
  EXPECT_EQ(sh.Pick.PopupHandle, 0);
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));  // computed again
  sh.Pick.PopupHandle = 1;
  EXPECT_TRUE(Command(kCmdDeleteLayer));
  EXPECT_EQ(sh.S.M.LayerCount, layers);
  EXPECT_EQ(sh.S.M.ParameterCount, 2 * layers - 1);
  // An IP handle or none: nothing.
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  for (int handle : {0, layers + 1, -1}) {
    sh.Pick.PopupHandle = handle;
    EXPECT_TRUE(Command(kCmdDeleteLayer));
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "") << handle;
    EXPECT_EQ(sh.Pick.PopupHandle, 0);
  }
}

TEST_F(ModelCommandsTest, OneIterationRefillsTheGridAndKeepsItsFixColumns) {
  ShellStateRecord& sh = Shell();
  int background = 0;
  KitScriptAddStep([&] {
    background = KitScriptGridCellBackground(kDlg, kGrid, 2, 1);  // the current cell
    KitScriptUserGridCell(kDlg, kGrid, 3, 1, "1");                // fix layer 1's resistivity
    KitScriptUserClick(kDlg, kModelButtonOneIteration);
  });
  std::vector<float> rho;
  std::string fixed;
  int cursor = -1;
  KitScriptAddStep([&] {
    rho = {Cell(2, 1), Cell(2, 2)};
    fixed = KitScriptGridCellText(kDlg, kGrid, 3, 1);
    cursor = KitCursorShape();
    KitScriptUserClick(kDlg, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(background, KitRGB(0, 0, 255));
  EXPECT_EQ(rho, (std::vector<float>{sh.S.M.PAR(1), sh.S.M.PAR(2)}));
  EXPECT_EQ(sh.S.M.PAR(1), 15.0f);  // fixed
  EXPECT_NE(sh.S.M.PAR(2), 15.0f);
  EXPECT_EQ(fixed, "1");
  EXPECT_EQ(cursor, kKitCursorArrow);
  EXPECT_TRUE(static_cast<bool>(sh.S.InversionValid));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LAYERED));
}

TEST_F(ModelCommandsTest, APushButtonStopsMoreIterations) {
  ShellStateRecord& sh = Shell();
  bool cancelledDuringRun = false;
  KitScriptAddStep([] {
    KitScriptUserClick(kDlg, kModelButtonMoreIterations);
    KitScriptPushButton(kDlg, kModelButtonInsertCell);  // taken by the inversion's poll
  });
  KitScriptAddStep([&] {
    cancelledDuringRun = static_cast<bool>(sh.CommandCancelled);
    KitScriptUserClick(kDlg, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_TRUE(cancelledDuringRun);
  EXPECT_EQ(KitScriptGridCellText(kDlg, kGrid, 2, 8), "");  // no Insert Cell ran
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
}

// The editor opens with the keyboard in the grid's current cell, and every button of it
// (the calculations, Insert Row) leaves the keyboard there: a digit typed next, with no
// click, and Return replace row 1's resistivity (else the button clicked takes them, and
// Return presses it or OK).
TEST_F(ModelCommandsTest, TheDigitTypedAfterAButtonLandsInTheGrid) {
  const int buttons[] = {0, kModelButtonForward, kModelButtonOneIteration, kModelButtonMoreIterations,
                         kModelButtonInsertRow};
  for (const int button : buttons) {
    SCOPED_TRACE(button);
    int focus = 0;
    float typed = 0;
    if (button != 0) KitScriptAddStep([button] { KitScriptUserClick(kDlg, button); });
    KitScriptAddStep([&] {
      focus = KitScriptFocusField(kDlg);
      KitScriptUserTyping(kDlg, "7");
    });
    KitScriptAddStep([] { KitScriptUserKey(kDlg, "Return"); });
    KitScriptAddStep([&] {
      typed = Cell(2, 1);
      // Cancel is gone once a calculation has stored the model.
      KitScriptUserClick(kDlg, KitScriptFieldState(kDlg, kButtonCancel) == 3 ? kButtonOk : kButtonCancel);
    });
    EXPECT_TRUE(Command(kCmdEditModel));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(focus, kGrid);
    EXPECT_EQ(typed, 7.0f);
    EXPECT_FALSE(KitDialogIsLoaded(kDlg));
  }
}

TEST_F(ModelCommandsTest, MouseMovesDrawTheRubberBandInExclusiveOr) {
  std::vector<KitPrimitive> lines;
  KitScriptAddStep([] {
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    KitScriptMouse(kKitMouseMove, 0, 4000, 5000, 10);
    KitScriptMouse(kKitMouseButDown, kKitLeftButton, 4000, 5000, 20);  // anchors the band
    KitScriptMouse(kKitMouseMove, 0, 6000, 3000, 30);
    KitScriptMouse(kKitMouseMove, 0, 7000, 2000, 40);
  });
  KitScriptAddStep([&] {
    for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
      if (p.kind == KitPrimitiveKind::kLine) lines.push_back(p);
    KitDrawRecordEnable(false);
    KitScriptUserClick(kDlg, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  // The band from the left edge; the press anchors it where it ends (drawing nothing, so
  // the degenerate erase leaves the first band standing); each move then erases the band
  // and draws it up or down from the anchor and across to the pointer.
  const float page[][4] = {{0, 4, 2, 4},    {2, 4, 4, 4},       {4, 4, 4, 5.6f}, {4, 5.6f, 6, 5.6f},
                           {4, 4, 4, 5.6f}, {4, 5.6f, 6, 5.6f}, {4, 4, 4, 6.4f}, {4, 6.4f, 7, 6.4f}};
  ASSERT_EQ(lines.size(), std::size(page));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(lines[i].xorMode);
    EXPECT_NEAR(lines[i].x1, page[i][0], 1e-4);
    EXPECT_NEAR(lines[i].y1, page[i][1], 1e-4);
    EXPECT_NEAR(lines[i].x2, page[i][2], 1e-4);
    EXPECT_NEAR(lines[i].y2, page[i][3], 1e-4);
  }
}

}  // namespace
