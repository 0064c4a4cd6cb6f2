// What the editors refuse: a sounding larger than their grid, and cell
// operations outside the columns that allow them.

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
#include "resources/dialogs_editors_ids.h"

namespace {

class EditorRefusalsTest : public EditorTest {};

TEST_F(EditorRefusalsTest, MorePointsThanTheGridIsRefusedBeforeAnythingChanges) {
  using Editor = void (*)(SoundingData&, Logical&);
  const Editor editors[] = {EditApparentResistivityData, EditVoltageCurrentData, EditMaxMinData,
                            EditEmConductivityData, EditMtData};
  for (Editor e : editors) {
    SoundingData d;
    d.H.DataType = "Wenner Array";
    d.H.PointCount = 1001;
    d.H.ValueCount = 1;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Logical cancelled = false;
    e(d, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(d.H.PointCount, 1001);
  }
  // TEM: 200 points per sweep.
  SoundingData t;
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
  EXPECT_EQ(KitScriptMessageBoxes().size(), 6u);
  EXPECT_TRUE(KitScriptModalDialogs().empty());
}

TEST_F(EditorRefusalsTest, CellOperationsOutsideTheirColumnsSaySo) {
  struct Case {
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
    KitScriptEnd();
    KitScriptBegin();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAnswerMessageBox(kKitAnswerOk);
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
    EXPECT_FALSE(KitDialogIsLoaded(c.dialog));
  }
}

}  // namespace
