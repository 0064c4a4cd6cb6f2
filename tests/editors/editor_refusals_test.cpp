// What the editors refuse: a sounding larger than their grid, cell operations
// outside the columns that allow them, and column arithmetic whose results a
// REAL cannot hold.

#include <functional>
#include <string>

#include "editor_fixture.h"
#include "editors/data_editor_apparent_resistivity.h"
#include "editors/data_editor_em_conductivity.h"
#include "editors/data_editor_maxmin.h"
#include "editors/data_editor_mt.h"
#include "editors/data_editor_tem.h"
#include "editors/data_editor_voltage_current.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_prompts_ids.h"

namespace {

class EditorRefusalsTest : public EditorTest {};

// The five editors share one signature, so one loop checks them all; each gets a Wenner header
// claiming 1001 points with no data arrays allocated, and the point count must still read 1001
// afterwards.
TEST_F(EditorRefusalsTest, MorePointsThanTheGridIsRefusedBeforeAnythingChanges) {
  using Editor = void (*)(SoundingData&, Logical&);
  const Editor editors[] = {EditApparentResistivityData, EditVoltageCurrentData, EditMaxMinData,
                            EditEmConductivityData, EditMtData};
  for (Editor e : editors) {
    SoundingData d;
    d.H.DataType = "Wenner Array";
    d.H.PointCount = 1001;
    d.H.ValueCount = 1;
    // One OK is queued per editor for its refusal message; the answers and message boxes pile up
    // across the loop because the script is not reset.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Logical cancelled = false;
    e(d, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(d.H.PointCount, 1001);
  }
  // TEM: 200 points per sweep.
  SoundingData t;
  // For TEM the limit is per sweep: sweep 1 holds 10 points and is within it, while sweep 2 claims
  // 211, more than the 200 allowed.
  t.H.DataType = "Central Loop TEM";
  t.H.SweepCount = 2;
  t.H.PointCount = 211;
  t.NSET.allocate(2);
  t.NSET(1) = 10;
  t.NSET(2) = 211;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Logical cancelled = false;
  EditTemData(t, cancelled);
  EXPECT_TRUE(cancelled);
  // Five refusals from the loop plus one from TEM make six boxes, and no modal dialog means every
  // refusal came before an editor window opened.
  EXPECT_EQ(KitScriptMessageBoxes().size(), 6u);
  EXPECT_TRUE(KitScriptModalDialogs().empty());
}

TEST_F(EditorRefusalsTest, CellOperationsOutsideTheirColumnsSaySo) {
  struct Case {
    // Held as std::function so that each editor's plain function fits the same field; column is a
    // column where Insert Cell and Delete Cell are not allowed.
    std::function<void(SoundingData&, Logical&)> editor;
    const char* type;
    int valueCount, sweeps, dialog, grid, column;
  };
  const Case cases[] = {
      {EditVoltageCurrentData, "Wenner Array", 2, 1, kDialogVoltageCurrentIp, kGridVoltageCurrentIp,
       8},  // IP
      {EditVoltageCurrentData, "Schlumberger Array", 2, 1, kDialogVoltageCurrentIpSchlumberger,
       kGridVoltageCurrentIpSchlumberger, 9},
      {EditApparentResistivityData, "Wenner Array", 2, 1, kDialogApparentResistivityIp,
       kGridApparentResistivityIp, 5},
      {EditTemData, "Central Loop TEM", 1, 1, kDialogTemData, kGridTemTimes, 1},  // row numbers
  };
  for (const Case& c : cases) {
    SoundingData d;
    d.H.DataType = c.type;
    d.H.ValueCount = c.valueCount;
    d.H.SweepCount = c.sweeps;
    d.NSET.allocate(1);
    // Ending and restarting the script per case clears the recorded boxes, so the count of two
    // below belongs to this case alone.
    KitScriptEnd();
    KitScriptBegin();
    // One answer is for the Insert Cell refusal and one for the Delete Cell refusal; both carry
    // the same insert wording.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    // The step runs inside the editor's own loop: make row 3 of the refused column current, press
    // both cell buttons, then Cancel.
    KitScriptAddStep([&] {
      KitScriptUserGridCell(c.dialog, c.grid, c.column, 3);
      KitScriptUserClick(c.dialog, kButtonInsertCell);
      KitScriptUserClick(c.dialog, kButtonDeleteCell);
      KitScriptUserClick(c.dialog, kButtonCancel);
    });
    Logical cancelled = false;
    c.editor(d, cancelled);
    SCOPED_TRACE(c.dialog);
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(KitScriptMessageBoxes().size(), 2u);
    EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Must be inside data grid to insert cell");
    EXPECT_EQ(KitScriptMessageBoxes()[1].message, "Must be inside data grid to insert cell");
    // Cancel must also unload the dialog, not just hide it.
    EXPECT_FALSE(KitDialogIsLoaded(c.dialog));
  }
}

// Multiply By whose product leaves single precision in any row: the whole
// column keeps its values, the first such row is named and current; a factor
// inside it then multiplies the column and OK stores what the grid shows.
TEST_F(EditorRefusalsTest, ColumnArithmeticBeyondSinglePrecisionKeepsTheColumn) {
  SoundingData d;
  d.H.DataType = "Wenner Array";
  d.H.ValueCount = 1;
  d.H.PointCount = 3;
  d.H.SweepCount = 1;
  d.H.AbscissaRows = 1;
  d.TIME.allocate(3, 1);
  d.VOLTS.allocate(3, 1);
  d.UVOLTS.allocate(3, 1);
  d.LMASK.allocate(3, 1);
  d.LOGDAT.allocate(1);
  d.NSET.allocate(1);
  // Row 2's 1e9 times the first factor 1e30 gives 1e39, above the float maximum of about 3.4e38.
  // Rows 1 and 3 (1e32, 5e31) would fit, yet none of them may change.
  const float rho[] = {100.0f, 1e9f, 50.0f};
  for (int i = 1; i <= 3; ++i) {
    d.TIME(i, 1) = 10.0f * static_cast<float>(i);
    d.VOLTS(i, 1) = rho[i - 1];
  }
  const int dlg = kDialogApparentResistivity, g = kGridApparentResistivity;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  // The prompts are answered in order: 1e30 for the first Multiply By, 2 for the second.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "1e30"}});
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "2"}});
  std::string kept;
  int current = 0;
  KitScriptAddStep([&] {
    KitScriptUserGridCell(dlg, g, 3, 1);
    KitScriptUserClick(dlg, kButtonMultiplyBy);
  });
  // This runs after the refusal has been answered. It records the column as shown and the current
  // cell, then multiplies by 2.
  KitScriptAddStep([&] {
    kept = KitScriptGridCellText(dlg, g, 3, 1) + "," + KitScriptGridCellText(dlg, g, 3, 2) + "," +
           KitScriptGridCellText(dlg, g, 3, 3);
    // Packing column and row into one int lets one comparison check both; row 2 is expected
    // because it is the first row that would overflow.
    current = KitGridCellPack(KitInfoGrid(g, kKitGridCurrentColumn), KitInfoGrid(g, kKitGridCurrentRow));
    KitScriptUserGridCell(dlg, g, 3, 1);
    KitScriptUserClick(dlg, kButtonMultiplyBy);
  });
  KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonOk); });
  // Starting true makes the false after OK show that the editor itself cleared it.
  Logical cancelled = true;
  EditApparentResistivityData(d, cancelled);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message,
            "Row 2: the result is beyond single precision; the column keeps its values");
  EXPECT_EQ(current, KitGridCellPack(3, 2));
  EXPECT_EQ(kept, "100.00,1.0E+09,50.00");
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(d.H.PointCount, 3);
  // Doubling is exact in binary floating point, so 200, 2e9 and 100 can be compared with plain
  // equality.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(d.VOLTS(i, 1), 2.0f * rho[i - 1]) << i;
}

}  // namespace
