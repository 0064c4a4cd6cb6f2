// Typing into the editors' grids on the running program: Enter never reaches the
// default OK button, text that is no number is refused with a message naming the
// cell, and OK refuses values that are not physical with the column and the rule.
// Every refusal leaves the whole document as it was.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"
#include "support/grid_key_steps.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;

constexpr int kModel = kDialogResistivityModel;
constexpr int kModelGrid = kFieldModelGrid;
constexpr int kRho = 2, kDepth = 5;
// The start-up sounding: Schlumberger, voltage and current (AB/2, MN, V, I, V/I, Rho-a).
constexpr int kVi = kDialogVoltageCurrentSchlumberger;
constexpr int kViGrid = kGridVoltageCurrentSchlumberger;
constexpr int kMn = 3, kCurrent = 5;

class GridEntryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
  static int CurrentCell(int grid) {
    return KitGridCellPack(KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow));
  }
  // A step that notes the last message and the grid's current cell, then cancels.
  static void NoteAndCancel(int dialog, int grid, std::string& message, int& cell) {
    KitScriptAddStep([dialog, grid, &message, &cell] {
      message = LastMessage();
      cell = CurrentCell(grid);
      KitScriptUserClick(dialog, kButtonCancel);
    });
  }
};

TEST_F(GridEntryTest, EnterInTheModelGridNeverPressesOk) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  bool open = false;
  int cell = 0;
  std::string shown;
  KitScriptAddStep([] {
    KitScriptUserGridTyping(kModel, kModelGrid, kRho, 2, "20");
    KitScriptUserKey(kModel, "Return");  // commits, goes to row 3
    KitScriptUserKey(kModel, "Return");  // a cell not being edited: row 4
  });
  KitScriptAddStep([&] {
    open = KitDialogIsVisible(kModel);
    cell = CurrentCell(kModelGrid);
    shown = KitScriptGridCellText(kModel, kModelGrid, kRho, 2);
    KitScriptUserClick(kModel, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_TRUE(open);
  EXPECT_EQ(cell, KitGridCellPack(kRho, 4));
  EXPECT_EQ(shown, "20.000");
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

// A click on the cell that is selected already, typing at once, Enter: the editors keep
// every typed character (the model editor's OK stores it), as after any other click.
TEST_F(GridEntryTest, TypingRightAfterAClickOnTheSelectedCellIsKept) {
  ShellStateRecord& sh = Shell();
  KitScriptAddStep([] {
    KitScriptUserGridCell(kModel, kModelGrid, kRho, 2);  // selected
    KitScriptUserGridClick(kModel, kModelGrid, kRho, 2);
    KitScriptUserTyping(kModel, "345");
    KitScriptUserKey(kModel, "Return");
    KitScriptUserGridClick(kModel, kModelGrid, kRho, 4);  // another cell
    KitScriptUserTyping(kModel, "6.5");
    KitScriptUserKey(kModel, "Tab");
    KitScriptUserClick(kModel, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.M.PAR(2), 345.0f);
  EXPECT_EQ(sh.S.M.PAR(4), 6.5f);

  // The data editor's grid: the same, then Cancel leaves the document as it was.
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  float current = 0;
  KitScriptAddStep([&] {
    KitScriptUserGridCell(kVi, kViGrid, kCurrent, 3);
    KitScriptUserGridClick(kVi, kViGrid, kCurrent, 3);
    KitScriptUserTyping(kVi, "250");
    KitScriptUserKey(kVi, "Return");
    WDialogSelect(kVi);
    WGridGetCellReal(kViGrid, kCurrent, 3, current);
    KitScriptUserClick(kVi, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdEditData));
  EXPECT_EQ(current, 250.0f);
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

TEST_F(GridEntryTest, ModelStoreRefusesAnEmptiedDepthThenTakesTheCorrectedModel) {
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.M.LayerCount, 7);
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::string message, shown;
  int cell = 0;
  // Depths stored, the depth of row 6 deleted (the column moves up and its last cell
  // empties), OK: refused on that cell.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([] {
    KitScriptUserEnter(kModel, kFieldModelUseDepths);
    KitScriptUserGridCell(kModel, kModelGrid, kDepth, 6);
    KitScriptUserClick(kModel, kModelButtonDeleteCell);
    KitScriptUserClick(kModel, kButtonOk);
  });
  NoteAndCancel(kModel, kModelGrid, message, cell);  // the editor is still open
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(message, "Not all cells contain valid values (Depth, row 6)");
  EXPECT_EQ(cell, KitGridCellPack(kDepth, 6));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  // The next Edit > Model: a zero resistivity refused, then corrected and stored.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([] {
    KitScriptUserGridCell(kModel, kModelGrid, kRho, 2, "0");
    KitScriptUserClick(kModel, kButtonOk);
  });
  KitScriptAddStep([&] {
    message = LastMessage();
    cell = CurrentCell(kModelGrid);
    KitScriptUserGridCell(kModel, kModelGrid, kRho, 2, "20000");
    shown = KitScriptGridCellText(kModel, kModelGrid, kRho, 2);
    KitScriptUserClick(kModel, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(message, "Rho must be positive (row 2)");
  EXPECT_EQ(cell, KitGridCellPack(kRho, 2));
  EXPECT_EQ(shown, "20000.0");  // in full in a cell filled with a narrower format
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.M.PAR(2), 20000.0f);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

TEST_F(GridEntryTest, DataEditorSaysWhatItRefusesAndCancelKeepsTheDocument) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(static_cast<bool>(sh.S.D.H.VoltageCurrentData));
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::string typed, okMessage;
  float mnBefore = 0, mnAfter = 0;
  auto mn = [](float& x) {
    WDialogSelect(kVi);
    WGridGetCellReal(kViGrid, kMn, 1, x);
  };
  bool open = false;
  int cell = 0;
  KitScriptAnswerMessageBox(kKitAnswerOk);  // "1,5"
  KitScriptAnswerMessageBox(kKitAnswerOk);  // OK with MN 0
  KitScriptAddStep([&] {
    mn(mnBefore);
    KitScriptUserGridCell(kVi, kViGrid, 2, 1);
    KitScriptUserKey(kVi, "Return");
    KitScriptUserKey(kVi, "Return");
    KitScriptUserGridCell(kVi, kViGrid, kMn, 1, "1,5");
  });
  KitScriptAddStep([&] {
    typed = LastMessage();
    open = KitDialogIsVisible(kVi);
    mn(mnAfter);
    KitScriptUserGridCell(kVi, kViGrid, kMn, 1, "0");
    KitScriptUserClick(kVi, kButtonOk);
  });
  NoteAndCancel(kVi, kViGrid, okMessage, cell);
  EXPECT_TRUE(Command(kCmdEditData));
  EXPECT_TRUE(open);
  EXPECT_EQ(typed, "MN, row 1: not a number; the cell keeps its value");
  EXPECT_EQ(mnAfter, mnBefore);
  EXPECT_GT(mnBefore, 0.0f);
  EXPECT_EQ(okMessage, "MN must be positive (row 1)");
  EXPECT_EQ(cell, KitGridCellPack(kMn, 1));
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  // Edit > Data again: a current of 0 keeps the apparent resistivity of the old
  // current in its row; OK names the current.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([] {
    KitScriptUserGridCell(kVi, kViGrid, kCurrent, 2, "0");
    KitScriptUserGridCell(kVi, kViGrid, 2, 1);
    KitScriptUserClick(kVi, kButtonOk);
  });
  NoteAndCancel(kVi, kViGrid, okMessage, cell);
  EXPECT_TRUE(Command(kCmdEditData));
  EXPECT_EQ(okMessage, "Current must be positive (row 2)");
  EXPECT_EQ(cell, KitGridCellPack(kCurrent, 2));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

// Thicknesses whose running depth leaves single precision: the depth is never
// shown as a value, the typed cell keeps its value and is named, current, with
// the cause, once.
TEST_F(GridEntryTest, ADepthBeyondSinglePrecisionIsNamedWhenTheThicknessIsTyped) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  constexpr int kThick = 4;
  std::string message, depth;
  int cell = 0;
  std::size_t boxes = 0;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([] {
    KitScriptUserGridCell(kModel, kModelGrid, kThick, 1, "3e38");
    KitScriptUserGridCell(kModel, kModelGrid, kThick, 2);
  });
  KitScriptAddStep([] {
    KitScriptUserGridTyping(kModel, kModelGrid, kThick, 2, "3e38");
    KitScriptUserKey(kModel, "Return");
  });
  KitScriptAddStep([&] {
    message = LastMessage();
    cell = CurrentCell(kModelGrid);
    depth = KitScriptGridCellText(kModel, kModelGrid, kDepth, 2);
    KitScriptUserGridCell(kModel, kModelGrid, kRho, 1);  // leaves the cell unchanged
  });
  KitScriptAddStep([&] {
    boxes = KitScriptMessageBoxes().size();
    KitScriptUserClick(kModel, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(message, "Thick, row 2: the computed depth is beyond single precision");
  EXPECT_EQ(cell, KitGridCellPack(kThick, 2));
  EXPECT_EQ(depth, "");
  EXPECT_EQ(boxes, 1u);
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

// The model grid on the running program: a value a REAL cannot hold is refused naming
// the cell, which keeps its value; after that refusal, and after one at OK, the keys
// typed next (no click first) land in the cell named, and OK stores them.
TEST_F(GridEntryTest, ModelGridRefusalsLeaveTheKeyboardInTheCellNamed) {
  ShellStateRecord& sh = Shell();
  const float rho2 = sh.S.M.PAR(2);
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  struct Case {
    const char* typed;
    const char* says;
  };
  const Case cases[] = {{"1e-50", "Rho, row 2: beyond single precision; the cell keeps its value"},
                        {"1e40", "Rho, row 2: beyond single precision; the cell keeps its value"},
                        {"abc", "Rho, row 2: not a number; the cell keeps its value"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string message;
    int cell = 0;
    float kept = 0, next = 0;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([&] {
      KitScriptUserGridTyping(kModel, kModelGrid, kRho, 2, c.typed);
      KitScriptUserKey(kModel, "Return");
    });
    KitScriptAddStep([&] {
      message = LastMessage();
      cell = CurrentCell(kModelGrid);
      WDialogSelect(kModel);
      WGridGetCellReal(kModelGrid, kRho, 2, kept);
      KitScriptUserTyping(kModel, "20");
    });
    KitScriptAddStep([&] {
      KitScriptUserKey(kModel, "Tab");
      WDialogSelect(kModel);
      WGridGetCellReal(kModelGrid, kRho, 2, next);
      KitScriptUserClick(kModel, kButtonCancel);
    });
    EXPECT_TRUE(Command(kCmdEditModel));
    EXPECT_EQ(message, c.says);
    EXPECT_EQ(cell, KitGridCellPack(kRho, 2));
    EXPECT_EQ(kept, rho2);
    EXPECT_EQ(next, 20.0f);
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  }

  std::string message;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([] {
    KitScriptUserGridCell(kModel, kModelGrid, kRho, 2, "0");
    KitScriptUserGridCell(kModel, kModelGrid, kRho, 4);
    KitScriptUserClick(kModel, kButtonOk);
  });
  KitScriptAddStep([&] {
    message = LastMessage();
    KitScriptUserTyping(kModel, "30");
  });
  KitScriptAddStep([] {
    KitScriptUserKey(kModel, "Tab");
    KitScriptUserClick(kModel, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(message, "Rho must be positive (row 2)");
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.M.PAR(2), 30.0f);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
}

// Tab and Shift+Tab in the model editor (Edit > Model) and the voltage and current
// editor of the start-up sounding (Edit > Data), each key a step of its own so that
// the editor's loop runs between them as it does for a person: a value typed into a
// cell (or the cell only made current), Tab, Shift+Tab or two of them, a value typed
// into the cell reached, Enter. The cell reached holds what was typed (the report: V
// 10, Tab, 8 gave I 28.0008), the row's derived cells follow it, the keyboard stays
// in the grid (Tab never reaches Surface Elevation or Open Geometry), and OK stores it.
TEST_F(GridEntryTest, TabAndShiftTabMoveInsideTheGridAndTheCellReachedTakesWhatIsTyped) {
  constexpr int kThick = 4, kElevFix = 3;
  constexpr int kVoltage = 4, kRatio = 6;
  struct Case {
    int command, dialog, grid;
    int column, row;
    const char* typed;  // nullptr: the cell is only made current
    std::vector<const char*> keys;
    int toColumn, toRow;
    const char* typedThere;
    const char* leftHolds = nullptr;  // the cell left at the end, when not what was typed
  };
  const Case cases[] = {
      {kCmdEditData, kVi, kViGrid, kVoltage, 3, "10", {"Tab"}, kCurrent, 3, "8"},
      {kCmdEditData, kVi, kViGrid, kCurrent, 4, "25", {"Shift+Tab"}, kVoltage, 4, "5"},
      {kCmdEditData, kVi, kViGrid, kMn, 3, nullptr, {"Tab"}, kVoltage, 3, "10"},
      // The depth typed gives the thickness of its row: 12 - 4.5.
      {kCmdEditModel, kModel, kModelGrid, kThick, 3, "6", {"Tab"}, kDepth, 3, "12", "7.5"},
      {kCmdEditModel, kModel, kModelGrid, kThick, 3, "6", {"Shift+Tab"}, kRho, 3, "20"},  // past Fix?
      {kCmdEditModel, kModel, kModelGrid, kRho, 2, "20", {"Tab"}, kThick, 2, "3"},
      {kCmdEditModel, kModel, kModelGrid, kElevFix, 2, nullptr, {"Tab"}, kThick, 2, "3"},
  };
  ShellStateRecord& sh = Shell();
  for (const Case& c : cases) {
    const char* left = c.leftHolds ? c.leftHolds : c.typed;
    std::string keys;
    for (const char* k : c.keys) keys += std::string(" ") + k;
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", column " + std::to_string(c.column) +
                 (c.typed ? " typed" : "") + keys);
    const int dialog = c.dialog, grid = c.grid;
    auto value = [dialog, grid](int column, int row) {
      float x = -1;
      WDialogSelect(dialog);
      WGridGetCellReal(grid, column, row, x);
      return x;
    };
    float there = 0, here = 0;
    std::vector<float> derived;  // pairs that must agree
    int focus = 0;
    QueueGridKeySteps(dialog, grid, c.column, c.row, c.typed, c.keys, c.typedThere);
    KitScriptAddStep([&] {
      focus = KitScriptFocusField(dialog);
      there = value(c.toColumn, c.toRow);
      here = value(c.column, c.row);
      if (dialog == kVi) {
        derived = {value(kRatio, c.toRow), value(kVoltage, c.toRow) / value(kCurrent, c.toRow)};
      } else {
        for (int r = c.toRow; r <= c.toRow + 1; ++r) {
          derived.push_back(value(kThick, r));
          derived.push_back(value(kDepth, r) - (r > 1 ? value(kDepth, r - 1) : 0.0f));
        }
      }
      KitScriptUserClick(dialog, kButtonOk);
    });
    EXPECT_TRUE(Command(c.command));
    EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(focus, grid);
    EXPECT_EQ(there, std::stof(c.typedThere));
    if (left) {
      EXPECT_EQ(here, std::stof(left));
    }
    for (std::size_t k = 0; k + 1 < derived.size(); k += 2) EXPECT_FLOAT_EQ(derived[k], derived[k + 1]) << k;

    // Stored: the editor opened again shows both values.
    float storedThere = 0, storedHere = 0;
    KitScriptAddStep([&] {
      storedThere = value(c.toColumn, c.toRow);
      storedHere = value(c.column, c.row);
      KitScriptUserClick(dialog, kButtonCancel);
    });
    EXPECT_TRUE(Command(c.command));
    EXPECT_EQ(storedThere, std::stof(c.typedThere));
    if (left) {
      EXPECT_EQ(storedHere, std::stof(left));
    }
  }
}

// Rows typed with Tab alone on the running program, each key a step of its own: the
// values land in the columns they were typed for, the Mask? and Fix? boxes passed over.
// Edit > Model, Rho of row 4: 30 Tab 7 Tab 40 Enter gives that layer Rho 30, then
// Thick 7, then Depth 40 (its thickness following the depth). File > New > Sounding >
// DC Resistivity, Wenner, Apparent Resistivity Only: 10 Tab 100 Tab 20 Tab 120 Tab 30
// Tab 140 Tab, OK stores the three points (10, 100), (20, 120), (30, 140).
TEST_F(GridEntryTest, RowsTypedWithTabAloneLandInTheirColumns) {
  ShellStateRecord& sh = Shell();
  constexpr int kThick = 4;
  const auto value = [](int dialog, int grid, int column, int row) {
    float x = -1;
    WDialogSelect(dialog);
    WGridGetCellReal(grid, column, row, x);
    return x;
  };
  float thickTyped = 0, rho = 0, thick = 0, depth = 0, depthAbove = 0;
  KitScriptAddStep([] { KitScriptUserGridTyping(kModel, kModelGrid, kRho, 4, "30"); });
  KitScriptAddStep([] { KitScriptUserKey(kModel, "Tab"); });
  KitScriptAddStep([] { KitScriptUserTyping(kModel, "7"); });
  KitScriptAddStep([] { KitScriptUserKey(kModel, "Tab"); });
  KitScriptAddStep([&] {
    thickTyped = value(kModel, kModelGrid, kThick, 4);
    KitScriptUserTyping(kModel, "40");
  });
  KitScriptAddStep([] { KitScriptUserKey(kModel, "Return"); });
  KitScriptAddStep([] { KitScriptUserClick(kModel, kButtonOk); });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  KitScriptAddStep([&] {
    rho = value(kModel, kModelGrid, kRho, 4);
    thick = value(kModel, kModelGrid, kThick, 4);
    depth = value(kModel, kModelGrid, kDepth, 4);
    depthAbove = value(kModel, kModelGrid, kDepth, 3);
    KitScriptUserClick(kModel, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdEditModel));
  EXPECT_TRUE(KitScriptMessageBoxes().empty()) << LastMessage();
  EXPECT_EQ(thickTyped, 7.0f);
  EXPECT_EQ(rho, 30.0f);
  EXPECT_EQ(depth, 40.0f);
  EXPECT_FLOAT_EQ(thick, 40.0f - depthAbove);

  const int ar = kDialogApparentResistivity, arGrid = kGridApparentResistivity;
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);  // the model just changed
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
  const char* const typed[] = {"10", "100", "20", "120", "30", "140"};
  KitScriptAddStep([&] { KitScriptUserGridTyping(ar, arGrid, 2, 1, typed[0]); });
  for (std::size_t i = 1; i < std::size(typed); ++i) {
    KitScriptAddStep([=] { KitScriptUserKey(ar, "Tab"); });
    KitScriptAddStep([=] { KitScriptUserTyping(ar, typed[i]); });
  }
  KitScriptAddStep([=] { KitScriptUserKey(ar, "Tab"); });
  KitScriptAddStep([=] { KitScriptUserClick(ar, kButtonOk); });
  EXPECT_TRUE(Command(kCmdNewDcSounding));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_TRUE(KitScriptMessageBoxes().empty()) << LastMessage();
  const SoundingData& d = sh.S.D;
  ASSERT_EQ(d.H.PointCount, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(d.TIME(i, 1), 10.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(d.VOLTS(i, 1), 80.0f + 20.0f * static_cast<float>(i)) << i;
  }
}

}  // namespace
