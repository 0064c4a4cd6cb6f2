// Grid fields: cells that are empty or hold their full value, column templates,
// headings and states, colours, the current cell and the packed cell of the
// field-changed messages, and what a user types into a cell.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "kit_fixture.h"

namespace {

class GridTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenMain();
    ASSERT_EQ(WDialogLoad(kGridDialog), 0);
  }
  static std::string Cell(int column, int row) {
    return KitScriptGridCellText(kGridDialog, kTestGrid, column, row);
  }
};

TEST(GridCellPacking, ColumnInTheHighBitsRowInTheLow) {
  EXPECT_EQ(KitGridCellPack(3, 7), (3 << 18) | 7);
  int c = 0, r = 0;
  KitGridCellFromPacked(KitGridCellPack(19, 1000), c, r);
  EXPECT_EQ(c, 19);
  EXPECT_EQ(r, 1000);
  KitGridCellFromPacked(KitGridCellPack(2, 0x3FFFF), c, r);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(r, 0x3FFFF);
}

TEST_F(GridTest, ShapeFromTheTemplates) {
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridColumns), 4);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridRows), 20);
  EXPECT_EQ(KitScriptGridHeading(kGridDialog, kTestGrid, 1), "Rho");
  WGridRows(kTestGrid, 1000);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridRows), 1000);
  // Seven columns: the first template once, then templates 1, 2, 3 twice.
  const int map[] = {2, 1, 2, 3, 1, 2, 3};
  WGridColumns(kTestGrid, 7, map);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridColumns), 7);
  EXPECT_EQ(KitScriptGridHeading(kGridDialog, kTestGrid, 5), "Rho");
  EXPECT_EQ(KitScriptGridHeading(kGridDialog, kTestGrid, 7), "Fix");
  WGridLabelColumn(kTestGrid, 2, "T Sw 1");
  EXPECT_EQ(KitScriptGridHeading(kGridDialog, kTestGrid, 2), "T Sw 1");
}

TEST_F(GridTest, EmptyCellsAreNotZeroAndCellsKeepTheirFullValue) {
  EXPECT_EQ(WInfoGridCell(kTestGrid, 1, 1, kKitCellHasValue), 0);
  WGridPutCellReal(kTestGrid, 1, 1, 0.0f);
  EXPECT_EQ(WInfoGridCell(kTestGrid, 1, 1, kKitCellHasValue), 1);
  WGridPutCellReal(kTestGrid, 1, 2, 12.34567f);
  EXPECT_EQ(Cell(1, 2), "12.346");  // the column's format "(F8.3)"
  float x = 0;
  WGridGetCellReal(kTestGrid, 1, 2, x);
  EXPECT_EQ(x, 12.34567f);
  WGridPutCellReal(kTestGrid, 1, 3, 0.05f, "(1PE8.1)");
  EXPECT_EQ(Cell(1, 3), "5.0E-02");
  WGridClearCell(kTestGrid, 1, 2);
  EXPECT_EQ(WInfoGridCell(kTestGrid, 1, 2, kKitCellHasValue), 0);
  x = 7;
  WGridGetCellReal(kTestGrid, 1, 2, x);
  EXPECT_EQ(x, 7.0f);  // an empty cell leaves the variable
  EXPECT_EQ(WInfoGridCell(kTestGrid, 9, 1, kKitCellHasValue), -1);
}

TEST_F(GridTest, WholeColumnsTravelInOneCall) {
  const std::vector<float> rho = {10, 20, 30};
  WGridPutReal(kTestGrid, 1, rho);
  const std::vector<int> numbers = {1, 2, 3, 4};
  WGridPutInteger(kTestGrid, 2, numbers);
  const std::vector<int> ticks = {1, 0, 1};
  WGridPutCheckBox(kTestGrid, 3, ticks);
  std::vector<float> back(4, 0.0f);
  WGridGetReal(kTestGrid, 1, back);
  EXPECT_EQ(back, (std::vector<float>{10, 20, 30, 1e20f}));
  std::vector<int> ib(4, -1);
  WGridGetInteger(kTestGrid, 2, ib);
  EXPECT_EQ(ib, numbers);
  WGridGetCheckBox(kTestGrid, 3, ib);
  EXPECT_EQ(ib, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(WInfoGridCell(kTestGrid, 3, 3, kKitCellHasValue), 1);
  EXPECT_EQ(WInfoGridCell(kTestGrid, 3, 4, kKitCellHasValue), 0);
  EXPECT_EQ(Cell(3, 1), "1");
  std::vector<float> many(50, 1.0f);
  WGridPutReal(kTestGrid, 1, many);  // cut to the 20 rows of the grid
  EXPECT_EQ(WInfoGridCell(kTestGrid, 1, 20, kKitCellHasValue), 1);
}

TEST_F(GridTest, ColumnStatesAndColours) {
  WGridState(kTestGrid, 1, 2);
  EXPECT_EQ(KitScriptGridColumnState(kGridDialog, kTestGrid, 1), 2);
  WGridPutCellReal(kTestGrid, 1, 1, 5.0f);  // the program still writes a disabled column
  EXPECT_EQ(Cell(1, 1), "5.000");
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 1, "9");  // the user cannot
  EXPECT_EQ(Cell(1, 1), "5.000");
  WGridState(kTestGrid, 1, 1);
  WGridColourCell(kTestGrid, 2, 3, KitRGB(255, 255, 255), KitRGB(0, 0, 255));
  EXPECT_EQ(KitScriptGridCellForeground(kGridDialog, kTestGrid, 2, 3), 0xFFFFFF);
  EXPECT_EQ(KitScriptGridCellBackground(kGridDialog, kTestGrid, 2, 3), 0x0000FF);
  WGridColourCell(kTestGrid, 2, 3, -1, -1);
  EXPECT_EQ(KitScriptGridCellBackground(kGridDialog, kTestGrid, 2, 3), -1);
}

TEST_F(GridTest, WhatTheUserTypes) {
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, " 2.5 ");
  float x = 0;
  WGridGetCellReal(kTestGrid, 1, 4, x);
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(Cell(1, 4), "2.500");
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, "oops");  // refused: the cell stays
  WGridGetCellReal(kTestGrid, 1, 4, x);
  EXPECT_EQ(x, 2.5f);
  WGridPutCellReal(kTestGrid, 1, 5, 1.23456f);
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 5, "1.235");  // the shown text confirmed
  WGridGetCellReal(kTestGrid, 1, 5, x);
  EXPECT_EQ(x, 1.23456f);
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, "");  // emptied
  EXPECT_EQ(WInfoGridCell(kTestGrid, 1, 4, kKitCellHasValue), 0);
  KitScriptUserGridCell(kGridDialog, kTestGrid, 3, 2, "1");
  int tick = 0;
  WGridGetCellCheckBox(kTestGrid, 3, 2, tick);
  EXPECT_EQ(tick, 1);
  // A column with a value range takes only typed values within it.
  KitScriptUserGridCell(kGridDialog, kTestGrid, 2, 2, "100");
  KitScriptUserGridCell(kGridDialog, kTestGrid, 2, 2, "101");
  KitScriptUserGridCell(kGridDialog, kTestGrid, 2, 3, "0");
  int n = 0;
  WGridGetCellInteger(kTestGrid, 2, 2, n);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(WInfoGridCell(kTestGrid, 2, 3, kKitCellHasValue), 0);
  WGridPutCellInteger(kTestGrid, 2, 3, 0);  // the program's own puts are not limited
  EXPECT_EQ(WInfoGridCell(kTestGrid, 2, 3, kKitCellHasValue), 1);
  KitScriptUserGridCell(kGridDialog, kTestGrid, 4, 2, "3");  // a read-only column
  EXPECT_EQ(WInfoGridCell(kTestGrid, 4, 2, kKitCellHasValue), 0);
}

TEST_F(GridTest, ValuesTooWideForTheFormatShowInFull) {
  WGridPutCellReal(kTestGrid, 1, 1, 20000.0f);  // "(F8.3)" would need 9 characters
  EXPECT_EQ(Cell(1, 1), "20000.0");
  WGridPutCellReal(kTestGrid, 1, 2, 1.5e8f, "(F8.0)");
  EXPECT_EQ(Cell(1, 2), "1.5E+08");
  WGridPutCellReal(kTestGrid, 1, 3, -2.5e-5f);  // not shown as "-0.000"
  EXPECT_EQ(Cell(1, 3), "-2.5E-05");
  WGridPutCellReal(kTestGrid, 1, 5, 0.0f);
  EXPECT_EQ(Cell(1, 5), "0.000");
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, "123456789");
  EXPECT_EQ(Cell(1, 4), "1.2345679E+08");                                // every digit the REAL keeps
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, "1.2345679E+08");  // confirmed as shown
  float x = 0;
  WGridGetCellReal(kTestGrid, 1, 4, x);
  EXPECT_EQ(x, 123456789.0f);
}

// What the user typed and the cell did not take: kept for the dialog's loop, which a
// field-changed message naming the cell wakes.
TEST_F(GridTest, RefusedTextsAreReportedWithTheirCell) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  WGridPutCellReal(kTestGrid, 1, 4, 2.5f);
  WGridPutCellInteger(kTestGrid, 2, 2, 7);
  Drain();
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, "1,5");
  KitScriptUserGridCell(kGridDialog, kTestGrid, 2, 2, "101");
  std::vector<KitGridRefusal> refused = KitGridTakeRefusals();
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].dialog, kGridDialog);
  EXPECT_EQ(refused[0].grid, kTestGrid);
  EXPECT_EQ(refused[0].heading, "Rho");
  EXPECT_EQ(refused[0].column * 100 + refused[0].row, 104);
  EXPECT_FALSE(refused[0].outOfRange);
  EXPECT_FALSE(refused[0].beyondReal);
  EXPECT_EQ(refused[1].heading, "N");
  EXPECT_TRUE(refused[1].outOfRange);
  EXPECT_EQ(refused[1].minimum, 1.0);
  EXPECT_EQ(refused[1].maximum, 100.0);
  EXPECT_TRUE(KitGridTakeRefusals().empty());  // taken once
  // A number a REAL cannot hold: above its largest, or one a REAL would hold as 0.
  for (const char* typed : {"1e40", "-1e-50"}) {
    KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, typed);
    refused = KitGridTakeRefusals();
    ASSERT_EQ(refused.size(), 1u) << typed;
    EXPECT_TRUE(refused[0].beyondReal) << typed;
    EXPECT_FALSE(refused[0].outOfRange) << typed;
  }
  EXPECT_EQ(Cell(1, 4), "2.500");
  EXPECT_EQ(Cell(2, 2), "7");
  // Each refusal woke the loop with the cell as the one left and entered.
  bool sawRho = false;
  while (KitScriptQueuedMessages() > 0) {
    const KitMessage m = Next(kKitFieldChanged);
    if (m.value1 == kTestGrid && m.x == KitGridCellPack(1, 4) && m.y == m.x) sawRho = true;
  }
  EXPECT_TRUE(sawRho);
  // A refusal not taken goes with its dialog.
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 4, "x");
  WDialogUnload(kGridDialog);
  EXPECT_TRUE(KitGridTakeRefusals().empty());
}

TEST_F(GridTest, EnterCommitsTheCellAndMovesDownWithoutPressingTheDefaultButton) {
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  // Typed in the cell's own editor, then Enter: stored, and the next row is current.
  KitScriptUserGridTyping(kGridDialog, kTestGrid, 1, 2, "20");
  KitScriptUserKey(kGridDialog, "Return");
  float x = 0;
  WGridGetCellReal(kTestGrid, 1, 2, x);
  EXPECT_EQ(x, 20.0f);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), 3);
  // Enter on a cell that is not being edited moves on too.
  KitScriptUserKey(kGridDialog, "Return");
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), 4);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentColumn), 1);
  // Text that is no number, ended by Enter: refused, the cell as it was.
  KitScriptUserGridTyping(kGridDialog, kTestGrid, 1, 2, "abc");
  KitScriptUserKey(kGridDialog, "Return");
  WGridGetCellReal(kTestGrid, 1, 2, x);
  EXPECT_EQ(x, 20.0f);
  EXPECT_EQ(KitGridTakeRefusals().size(), 1u);
  // No push button reached the queue, and the dialog is still shown.
  while (KitScriptQueuedMessages() > 0) Next(kKitFieldChanged);
  EXPECT_TRUE(KitDialogIsVisible(kGridDialog));
  // Enter in the last row stays there.
  WGridSetCell(kTestGrid, 1, 20);
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 20);
  KitScriptUserKey(kGridDialog, "Return");
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), 20);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  // OK from the keyboard: Alt+O, also from inside the grid; as a click, it moves the
  // keyboard to OK first (the grid's field-changed message).
  KitScriptUserKey(kGridDialog, "Alt+O");
  EXPECT_EQ(Next(kKitFieldChanged).value2, kButtonOk);
  const KitMessage ok = Next(kKitPushButton);
  EXPECT_EQ(ok.value1, 1);
  EXPECT_EQ(ok.win, kGridDialog);
}

// A mouse click on a cell, then typing at once, through the grid's own mouse and key
// handling: every typed character is kept, whatever the click was and whichever key
// ends the typing.
TEST_F(GridTest, TypingRightAfterAClickKeepsEveryCharacter) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  struct Case {
    const char* how;
    int clicks;
    bool onCurrent;   // the clicked cell is the current, selected cell already
    const char* end;  // the key that ends the typing
  };
  for (const Case c : {Case{"a click on the current cell", 1, true, "Return"},
                       Case{"a click on the current cell, then Tab", 1, true, "Tab"},
                       Case{"a click on another cell", 1, false, "Return"},
                       Case{"a click on another cell, then Tab", 1, false, "Tab"},
                       Case{"a double click on the current cell", 2, true, "Return"},
                       Case{"a double click on another cell", 2, false, "Return"}}) {
    WGridPutCellReal(kTestGrid, 1, 3, 12.5f);
    WGridPutCellInteger(kTestGrid, 2, 3, 7);
    WGridSetCell(kTestGrid, c.onCurrent ? 1 : 2, c.onCurrent ? 3 : 5);
    KitScriptUserGridClick(kGridDialog, kTestGrid, 1, 3, c.clicks);
    KitScriptUserTyping(kGridDialog, "55.25");
    KitScriptUserKey(kGridDialog, c.end);
    float x = 0;
    WGridGetCellReal(kTestGrid, 1, 3, x);
    EXPECT_EQ(x, 55.25f) << c.how;
    EXPECT_EQ(Cell(1, 3), "55.250") << c.how;
    // Enter goes down a row, Tab to the next column.
    EXPECT_EQ(KitGridCellPack(KitInfoGrid(kTestGrid, kKitGridCurrentColumn),
                              KitInfoGrid(kTestGrid, kKitGridCurrentRow)),
              c.end == std::string("Tab") ? KitGridCellPack(2, 3) : KitGridCellPack(1, 4))
        << c.how;
    EXPECT_TRUE(KitGridTakeRefusals().empty()) << c.how;
    Drain();
  }
  // A click on the current cell with no key after it still opens the cell's editor, once
  // the double-click time has passed.
  WGridSetCell(kTestGrid, 1, 3);
  KitScriptUserGridClick(kGridDialog, kTestGrid, 1, 3);
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1000)) {
    KitScriptProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  KitScriptUserTyping(kGridDialog, "8");
  KitScriptUserKey(kGridDialog, "Return");
  float x = 0;
  WGridGetCellReal(kTestGrid, 1, 3, x);
  EXPECT_EQ(x, 8.0f);
}

// Tab and Shift+Tab go from cell to cell as in a spreadsheet, whether or not a cell is
// being edited: over the cells a user types into (a check box, a read-only, disabled or
// hidden column is passed over), from a row's last such cell to the next row's first
// and back. Only the grid's very last such cell (first, going back) lets the keyboard
// out of the grid. Space toggles the check box of the current cell.
TEST_F(GridTest, TabAndShiftTabGoFromCellToCellAndOnToTheNextRow) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  WGridPutCellReal(kTestGrid, 1, 2, 12.5f);
  // Columns: 1 Rho, 2 N, 3 Fix (a check box), 4 Depth (read only).
  struct Case {
    const char* how;
    int column, row;  // the cell current first
    bool editing;     // its editor open, with a value typed
    int state2;       // the state of column 2 meanwhile
    const char* key;
    int toColumn, toRow;  // 0, 0: out of the grid, to field `toField`
    int toField;
  };
  const Case cases[] = {
      {"Tab", 1, 2, false, 1, "Tab", 2, 2, 0},
      {"Tab past the check box and the read-only column to the next row", 2, 2, false, 1, "Tab", 1, 3, 0},
      {"Tab from a check box made current by a click", 3, 2, false, 1, "Tab", 1, 3, 0},
      {"Shift+Tab", 2, 2, false, 1, "Shift+Tab", 1, 2, 0},
      {"Shift+Tab past the check box to the previous row's last cell", 1, 3, false, 1, "Shift+Tab", 2, 2, 0},
      {"Shift+Tab from a check box", 3, 3, false, 1, "Shift+Tab", 2, 3, 0},
      {"Tab past a hidden column and the check box", 1, 2, false, 3, "Tab", 1, 3, 0},
      {"Shift+Tab past a disabled column", 3, 2, false, 2, "Shift+Tab", 1, 2, 0},
      {"Tab from a cell being edited, past the check box", 2, 5, true, 1, "Tab", 1, 6, 0},
      {"Shift+Tab from a cell being edited, to the previous row", 1, 5, true, 1, "Shift+Tab", 2, 4, 0},
      {"Tab from the grid's last cell", 2, 20, false, 1, "Tab", 0, 0, kButtonOk},
      {"Tab from the grid's last cell being edited", 2, 20, true, 1, "Tab", 0, 0, kButtonOk},
      {"Tab from the check box after the grid's last cell", 3, 20, false, 1, "Tab", 0, 0, kButtonOk},
      {"Shift+Tab from the grid's first cell", 1, 1, false, 1, "Shift+Tab", 0, 0, kGridEdit},
      {"Shift+Tab from the grid's first cell being edited", 1, 1, true, 1, "Shift+Tab", 0, 0, kGridEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WGridState(kTestGrid, 2, c.state2);
    if (c.editing) {
      KitScriptUserGridTyping(kGridDialog, kTestGrid, c.column, c.row, "3");
    } else {
      KitScriptUserGridCell(kGridDialog, kTestGrid, c.column, c.row);
    }
    KitScriptUserKey(kGridDialog, c.key);
    KitScriptProcessEvents();
    if (c.toField == 0) {
      EXPECT_EQ(KitScriptFocusField(kGridDialog), kTestGrid);
      EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentColumn), c.toColumn);
      EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), c.toRow);
    } else {
      EXPECT_EQ(KitScriptFocusField(kGridDialog), c.toField);
    }
    if (c.editing) {
      int n = 0;
      float x = 0;
      WGridGetCellInteger(kTestGrid, 2, c.row, n);
      WGridGetCellReal(kTestGrid, 1, c.row, x);
      EXPECT_EQ(c.column == 2 ? n : static_cast<int>(x), 3);  // the typed value was committed
    }
    WGridState(kTestGrid, 2, 1);
    Drain();
  }
  // The check box of the current cell: Space ticks it and clears it again.
  KitScriptUserGridCell(kGridDialog, kTestGrid, 3, 6);
  int tick = -1;
  for (const int expected : {1, 0}) {
    KitScriptUserKey(kGridDialog, "Space");
    WGridGetCellCheckBox(kTestGrid, 3, 6, tick);
    EXPECT_EQ(tick, expected);
  }
}

// Home and End go to the row's first and last cell a user types into, with Ctrl those of
// the first row and of the last row holding a value in such a cell (the read-only
// column's values below it do not count); the arrows reach a read-only value to be
// read. A key typed on a cell that takes no typing (the read-only column, a check box)
// neither moves the current cell (to a row whose text there starts with the key) nor
// changes a value.
TEST_F(GridTest, HomeEndAndKeysTypedOnCellsThatTakeNoTyping) {
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  // Columns: 1 Rho, 2 N, 3 Fix (a check box), 4 Depth (read only).
  for (int row = 1; row <= 20; ++row) WGridPutCellReal(kTestGrid, 4, row, 10.0f * static_cast<float>(row));
  for (int row = 1; row <= 6; ++row) WGridPutCellReal(kTestGrid, 1, row, 1.0f);
  WGridPutCellInteger(kTestGrid, 2, 9, 4);
  struct Case {
    const char* how;
    int column, row;  // the cell current first
    const char* key;  // a key, or a digit typed
    int toColumn, toRow;
  };
  const Case cases[] = {
      {"Home", 2, 5, "Home", 1, 5},
      {"End, before the check box and the read-only column", 1, 5, "End", 2, 5},
      {"End from the read-only column", 4, 5, "End", 2, 5},
      {"Ctrl+Home", 2, 5, "Ctrl+Home", 1, 1},
      {"Ctrl+End", 1, 5, "Ctrl+End", 2, 9},
      {"Right onto the check box", 2, 5, "Right", 3, 5},
      {"Right onto the read-only column", 3, 5, "Right", 4, 5},
      {"a digit on the read-only column", 4, 5, "3", 4, 5},
      {"a digit on a check box", 3, 5, "1", 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    KitScriptUserGridCell(kGridDialog, kTestGrid, c.column, c.row);
    if (std::isdigit(static_cast<unsigned char>(c.key[0]))) {
      KitScriptUserTyping(kGridDialog, c.key);
    } else {
      KitScriptUserKey(kGridDialog, c.key);
    }
    KitScriptProcessEvents();
    EXPECT_EQ(KitScriptFocusField(kGridDialog), kTestGrid);
    EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentColumn), c.toColumn);
    EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), c.toRow);
    int tick = -1;
    WGridGetCellCheckBox(kTestGrid, 3, c.row, tick);
    EXPECT_EQ(tick, 0);
    Drain();
  }
}

// Every click on a cell makes its row the current one, so that the key typed next lands
// in the row clicked: a click on a check box's square ticks it (the view's delegate takes
// that press) and a click beside the square does not; a click on a disabled cell makes
// the nearest cell of its row current that is not disabled (the left one of two as near).
TEST_F(GridTest, EveryClickMakesItsRowTheCurrentOne) {
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  // Columns: 1 Rho, 2 N, 3 Fix (a check box), 4 Depth (read only).
  struct Case {
    const char* how;
    int column, row;
    bool square;         // on the check box's square, else the cell's centre
    int state1, state2;  // of columns 1 and 2 meanwhile
    int toColumn, toRow;
    int tick;  // the box of the row clicked afterwards
  };
  const Case cases[] = {
      {"the square of a check box", 3, 7, true, 1, 1, 3, 7, 1},
      {"a check box beside its square", 3, 8, false, 1, 1, 3, 8, 0},
      {"a disabled cell, between two that are not", 2, 11, false, 1, 2, 1, 11, 0},
      {"a disabled cell, the nearest current-able cell to its right", 1, 12, false, 2, 2, 3, 12, 0},
      {"a read-only cell", 4, 13, false, 1, 1, 4, 13, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WGridState(kTestGrid, 1, c.state1);
    WGridState(kTestGrid, 2, c.state2);
    KitScriptUserGridCell(kGridDialog, kTestGrid, 2, 2);
    if (c.square) {
      KitScriptUserGridCheckClick(kGridDialog, kTestGrid, c.column, c.row);
    } else {
      KitScriptUserGridClick(kGridDialog, kTestGrid, c.column, c.row);
    }
    KitScriptProcessEvents();
    EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentColumn), c.toColumn);
    EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), c.toRow);
    int tick = -1;
    WGridGetCellCheckBox(kTestGrid, 3, c.row, tick);
    EXPECT_EQ(tick, c.tick);
    // A digit: into the cell made current where it takes typing, never into row 2.
    KitScriptUserTyping(kGridDialog, "5");
    KitScriptUserKey(kGridDialog, "Return");
    KitScriptProcessEvents();
    EXPECT_EQ(Cell(2, 2), "");
    if (c.toColumn <= 2) {
      EXPECT_EQ(WInfoGridCell(kTestGrid, c.toColumn, c.toRow, kKitCellHasValue), 1);
    }
    WGridState(kTestGrid, 1, 1);
    WGridState(kTestGrid, 2, 1);
    Drain();
  }
}

// A key acts on the current cell, and brings it into view first wherever the wheel or
// the scroll bar took it: a digit typed on a cell clicked (the digit goes in), more digits
// or Delete in a cell's open editor, Space on a check box, and a push button of the
// dialog, before its loop hears of it (the row commands act on the current row). The
// cell is on the screen right after the key, and it holds what was typed.
TEST_F(GridTest, AKeyBringsTheCurrentCellIntoViewFirst) {
  KitMessageEnable(kKitPushButton, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  WGridRows(kTestGrid, 100);
  KitScriptProcessEvents();  // the dialog laid out at its size
  enum class Start { kClick, kEditing, kDoubleClick };
  struct Case {
    const char* how;
    int column;
    Start start;        // kEditing: "4" typed into the cell's editor, which stays open
    bool wheel;         // else the scroll bar
    const char* key;    // typed text, "Delete", "Space", or nullptr for the Fill button
    const char* shown;  // what the cell shows at the end
  };
  const Case cases[] = {
      {"a digit on a cell clicked, the wheel", 1, Start::kClick, true, "6", "6.000"},
      {"a digit on a cell clicked, the scroll bar", 1, Start::kClick, false, "6", "6.000"},
      {"a digit in a cell being edited, the wheel", 1, Start::kEditing, true, "2", "42.000"},
      {"Delete in the editor a double click opened, the scroll bar", 1, Start::kDoubleClick, false, "Delete",
       ""},
      {"Space on a check box clicked, the wheel", 3, Start::kClick, true, "Space", "1"},
      {"a push button, the scroll bar", 1, Start::kClick, false, nullptr, "5.000"},
  };
  const int row = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WGridPutCellReal(kTestGrid, 1, row, 5.0f);
    WGridPutCellCheckBox(kTestGrid, 3, row, 0);
    WGridSetCell(kTestGrid, 2, 1);
    Drain();
    if (c.start == Start::kEditing) {
      KitScriptUserGridTyping(kGridDialog, kTestGrid, c.column, row, "4");
    } else {
      KitScriptUserGridClick(kGridDialog, kTestGrid, c.column, row, c.start == Start::kDoubleClick ? 2 : 1);
    }
    if (c.wheel) {
      KitScriptUserGridWheel(kGridDialog, kTestGrid, 4);
    } else {
      KitScriptUserGridScrollBar(kGridDialog, kTestGrid, 2);
    }
    ASSERT_FALSE(KitScriptGridCellShown(kGridDialog, kTestGrid, c.column, row));
    if (!c.key) {
      KitScriptUserClick(kGridDialog, kGridButtonFill);
    } else if (std::string(c.key) == "Delete" || std::string(c.key) == "Space") {
      KitScriptUserKey(kGridDialog, c.key);
    } else {
      KitScriptUserTyping(kGridDialog, c.key);
    }
    EXPECT_TRUE(KitScriptGridCellShown(kGridDialog, kTestGrid, c.column, row));
    if (c.key) KitScriptUserKey(kGridDialog, "Return");
    EXPECT_EQ(Cell(c.column, row), c.shown);
    EXPECT_TRUE(KitGridTakeRefusals().empty());
    Drain();
  }
}

// The program's loop runs between the keys of a person: after Tab it colours the cell
// entered and writes the row's cells again (derived values, reformatted ones). The cell
// reached by Tab keeps its editor's text selected, so the key typed next replaces it;
// what the user has typed into it stays whatever the program puts into the cell.
TEST_F(GridTest, ACellReachedByTabTakesWhatIsTypedWhateverTheRowUpdatePutsIntoIt) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  struct Case {
    const char* how;
    const char* key;
    int from, to;      // columns of row 3
    bool newValue;     // the update puts another value into the cell entered
    bool afterTyping;  // the update comes after the user typed into it
    float expected;    // what the cell entered holds after Enter
  };
  const Case cases[] = {
      {"Tab, the cell coloured and rewritten", "Tab", 1, 2, false, false, 8},
      {"Shift+Tab, the cell coloured and rewritten", "Shift+Tab", 2, 1, false, false, 8},
      {"Tab, another value put into the cell", "Tab", 1, 2, true, false, 8},
      {"Tab, the cell rewritten after the typing", "Tab", 1, 2, true, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WGridPutCellReal(kTestGrid, 1, 3, 28.0f);
    WGridPutCellInteger(kTestGrid, 2, 3, 12);
    auto update = [&] {
      WGridColourCell(kTestGrid, c.to, 3, KitRGB(255, 255, 255), KitRGB(0, 0, 255));
      if (c.to == 1) {
        WGridPutCellReal(kTestGrid, 1, 3, c.newValue ? 40.0f : 28.0f);
      } else {
        WGridPutCellInteger(kTestGrid, 2, 3, c.newValue ? 40 : 12);
      }
    };
    KitScriptUserGridTyping(kGridDialog, kTestGrid, c.from, 3, "9");
    KitScriptUserKey(kGridDialog, c.key);
    if (!c.afterTyping) update();
    KitScriptUserTyping(kGridDialog, "8");
    if (c.afterTyping) update();
    KitScriptUserKey(kGridDialog, "Return");
    float x = 0;
    int n = 0;
    WGridGetCellReal(kTestGrid, 1, 3, x);
    WGridGetCellInteger(kTestGrid, 2, 3, n);
    EXPECT_EQ(c.to == 1 ? x : static_cast<float>(n), c.expected);
    EXPECT_EQ(c.to == 1 ? static_cast<float>(n) : x, 9.0f);  // the cell left holds what was typed
    EXPECT_TRUE(KitGridTakeRefusals().empty());
    WGridColourCell(kTestGrid, c.to, 3, -1, -1);
    Drain();
  }
  // A Tab from the cell reached by Tab, nothing typed into it: it keeps the value the
  // program put into it, and the next cell takes what is typed.
  WGridPutCellReal(kTestGrid, 1, 4, 28.0f);
  WGridPutCellInteger(kTestGrid, 2, 4, 12);
  WGridSetCell(kTestGrid, 3, 3);
  KitScriptUserGridTyping(kGridDialog, kTestGrid, 1, 4, "9");
  KitScriptUserKey(kGridDialog, "Tab");
  WGridPutCellInteger(kTestGrid, 2, 4, 40);
  KitScriptUserKey(kGridDialog, "Shift+Tab");
  KitScriptUserTyping(kGridDialog, "7");
  KitScriptUserKey(kGridDialog, "Return");
  int n = 0;
  float x = 0;
  WGridGetCellInteger(kTestGrid, 2, 4, n);
  WGridGetCellReal(kTestGrid, 1, 4, x);
  EXPECT_EQ(n, 40);
  EXPECT_EQ(x, 7.0f);
}

// Alt+O presses OK, and Alt with the letter a button's text marks presses that button,
// wherever the keyboard is, the keys coming as the platform gives them (a shortcut
// override to the cell's editor or the edit field first): a cell being edited gives up
// its typed text before the button acts, taken or refused naming the cell, as a click
// on the button takes it; an edit field keeps what was typed, with no letter added.
TEST_F(GridTest, AltKeysPressTheirButtonsAfterTheTypedTextIsTaken) {
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  struct Case {
    const char* how;
    bool inCell;  // typed into cell (1, 3) and still being edited; else into the edit field
    const char* typed;
    const char* key;
    int button;
    bool refused;
  };
  const Case cases[] = {
      {"Alt+O in a cell being edited", true, "20", "Alt+O", kButtonOk, false},
      {"Alt+O in a cell being edited, no number", true, "2x", "Alt+O", kButtonOk, true},
      {"Alt+O in the edit field", false, "45", "Alt+O", kButtonOk, false},
      {"the button's Alt+F in a cell being edited", true, "30", "Alt+F", kGridButtonFill, false},
      {"the button's Alt+F in the edit field", false, "50", "Alt+F", kGridButtonFill, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WGridPutCellReal(kTestGrid, 1, 3, 5.0f);
    Drain();
    if (c.inCell) {
      KitScriptUserGridTyping(kGridDialog, kTestGrid, 1, 3, c.typed);
    } else {
      KitScriptUserEnter(kGridDialog, kGridEdit, c.typed);
    }
    Drain();
    KitScriptUserKey(kGridDialog, c.key);
    // The cell's refusal wakes the loop before the button does.
    bool pressed = false, refusalFirst = false;
    int type = 0;
    KitMessage m;
    for (KitPeekMessage(type, m); type != kKitNoMessage; KitPeekMessage(type, m)) {
      if (type == kKitPushButton && m.win == kGridDialog && m.value1 == c.button) pressed = true;
      if (type == kKitFieldChanged && !pressed && m.value1 == kTestGrid && m.x == KitGridCellPack(1, 3) &&
          m.y == m.x)
        refusalFirst = true;
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(KitDialogIsVisible(kGridDialog));  // the loop decides what the button does
    const std::vector<KitGridRefusal> refused = KitGridTakeRefusals();
    float x = 0;
    WGridGetCellReal(kTestGrid, 1, 3, x);
    if (c.inCell) {
      EXPECT_EQ(refused.size(), c.refused ? 1u : 0u);
      EXPECT_EQ(refusalFirst, c.refused);
      EXPECT_EQ(x, c.refused ? 5.0f : std::stof(c.typed));
    } else {
      EXPECT_EQ(KitScriptFieldText(kGridDialog, kGridEdit), c.typed);
      EXPECT_EQ(x, 5.0f);
    }
  }
}

// The keypad's decimal key types the point whatever the layout gives it (a German one
// gives "," with Qt's keypad modifier), in a cell and in a number field; a "," typed on
// the main keyboard stays a comma, and the cell refuses it as before.
TEST_F(GridTest, TheKeypadsDecimalKeyTypesThePoint) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  for (const char* key : {"Keypad ,", "Keypad ."}) {
    SCOPED_TRACE(key);
    KitScriptUserGridTyping(kGridDialog, kTestGrid, 1, 4, "2");
    KitScriptUserKey(kGridDialog, key);
    KitScriptUserTyping(kGridDialog, "5");
    KitScriptUserKey(kGridDialog, "Return");
    float x = 0;
    WGridGetCellReal(kTestGrid, 1, 4, x);
    EXPECT_EQ(x, 2.5f);
    KitScriptUserEnter(kGridDialog, kGridEdit, "7");
    KitScriptUserKey(kGridDialog, key);
    KitScriptUserTyping(kGridDialog, "25");
    EXPECT_EQ(KitScriptFieldText(kGridDialog, kGridEdit), "7.25");
  }
  EXPECT_TRUE(KitGridTakeRefusals().empty());
  KitScriptUserGridTyping(kGridDialog, kTestGrid, 1, 4, "3,5");
  KitScriptUserKey(kGridDialog, "Return");
  float x = 0;
  WGridGetCellReal(kTestGrid, 1, 4, x);
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(KitGridTakeRefusals().size(), 1u);
}

TEST_F(GridTest, CurrentCellAndItsFieldChangedMessages) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, kGridEdit, kKitSemiModeless);
  WGridSetCell(kTestGrid, 2, 3);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentColumn), 2);
  EXPECT_EQ(KitInfoGrid(kTestGrid, kKitGridCurrentRow), 3);
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);  // set by the program: no message
  // Into the grid from the edit field: the cell entered is the grid's current cell.
  KitScriptUserEnter(kGridDialog, kTestGrid);
  KitMessage m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kGridEdit);
  EXPECT_EQ(m.value2, kTestGrid);
  EXPECT_EQ(m.y, KitGridCellPack(2, 3));
  // From cell to cell: left in x, entered in y.
  KitScriptUserGridCell(kGridDialog, kTestGrid, 1, 7);
  m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kTestGrid);
  EXPECT_EQ(m.value2, kTestGrid);
  EXPECT_EQ(m.x, KitGridCellPack(2, 3));
  EXPECT_EQ(m.y, KitGridCellPack(1, 7));
  // Out of the grid: the cell left in x.
  KitScriptUserEnter(kGridDialog, kGridEdit);
  m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kTestGrid);
  EXPECT_EQ(m.value2, kGridEdit);
  EXPECT_EQ(m.x, KitGridCellPack(1, 7));
  EXPECT_EQ(m.y, 0);
}

}  // namespace
