// Insert Row and Delete Row in every data editor, as a user clicks them: the
// whole point moves (geometry, values, IP value and both masks), the rows
// the user did not touch keep what they held, and OK stores the result.

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/apparent_resistivity_vi.h"
#include "editors/data_editor_apparent_resistivity.h"
#include "editors/data_editor_em_conductivity.h"
#include "editors/data_editor_maxmin.h"
#include "editors/data_editor_mt.h"
#include "editors/data_editor_tem.h"
#include "editors/data_editor_voltage_current.h"
#include "forward/forward_state.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"

namespace {

using Rows = std::vector<std::vector<float>>;

// Every stored quantity of each point, masks as 0 and 1, point by point.
Rows PointRows(const SoundingData& d) {
  Rows rows;
  for (int i = 1; i <= d.H.PointCount; ++i) {
    std::vector<float> row;
    for (int j = 1; j <= d.TIME.extent2(); ++j) row.push_back(d.TIME(i, j));
    for (int j = 1; j <= d.VOLTS.extent2(); ++j) row.push_back(d.VOLTS(i, j));
    for (int j = 1; j <= d.UVOLTS.extent2(); ++j) row.push_back(d.UVOLTS(i, j));
    for (int j = 1; j <= d.LMASK.extent2(); ++j)
      row.push_back(static_cast<bool>(d.LMASK(i, j)) ? 1.0f : 0.0f);
    rows.push_back(row);
  }
  return rows;
}

// Four points of distinct values; the first mask on points 2 and 4, the
// second on point 3, so that any mask left behind by its point shows.
SoundingData Points(const char* type, int valueCount, int timeRows, int voltsColumns, int uvoltsColumns) {
  SoundingData d;
  d.H.DataType = type;
  d.H.ValueCount = valueCount;
  d.H.PointCount = 4;
  d.H.SweepCount = 1;
  d.H.AbscissaRows = timeRows;
  d.TIME.allocate(4, timeRows);
  d.VOLTS.allocate(4, voltsColumns);
  d.UVOLTS.allocate(4, uvoltsColumns);
  d.LMASK.allocate(4, 2);
  d.LOGDAT.allocate(2);
  d.NSET.allocate(1);
  d.NSET(1) = 4;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= timeRows; ++j) d.TIME(i, j) = 10.0f * static_cast<float>(i) + static_cast<float>(j);
    for (int j = 1; j <= voltsColumns; ++j)
      d.VOLTS(i, j) = 100.0f * static_cast<float>(i) + static_cast<float>(j);
    for (int j = 1; j <= uvoltsColumns; ++j) d.UVOLTS(i, j) = 0.5f * static_cast<float>(i + j);
    d.LMASK(i, 1) = i % 2 == 0;
    d.LMASK(i, 2) = i == 3;
  }
  return d;
}

// Voltage and current data: spacing (and MN, short of AB/2), the IP value, and
// the apparent resistivity that the voltage and current give, as the editor
// computes it again for the rows below a row command.
SoundingData VoltageCurrentPoints(const char* type, int valueCount) {
  const bool schlumberger = std::string(type) == "Schlumberger Array";
  SoundingData d = Points(type, valueCount, schlumberger ? 2 : 1, valueCount + 2, 0);
  d.H.VoltageCurrentData = true;
  for (int i = 1; i <= 4; ++i) {
    if (schlumberger) d.TIME(i, 2) = static_cast<float>(i);
    float v = d.VOLTS(i, valueCount + 1), ratio = 0.0f;
    const float current = 0.25f * static_cast<float>(i), mn = schlumberger ? d.TIME(i, 2) : 0.0f;
    d.VOLTS(i, valueCount + 2) = current;
    Logical computed;
    ApparentResistivityFromVI(d, d.TIME(i, 1), mn, v, current, ratio, d.VOLTS(i, 1), 1, computed);
  }
  return d;
}

// Two TEM sweeps of four gates each; the row commands work on the sweep of the current cell.
SoundingData TemPoints() {
  SoundingData t;
  t.H.DataType = "Central Loop TEM";
  t.H.ValueCount = 1;
  t.H.AbscissaRows = 1;
  t.H.PointCount = 8;
  t.H.SweepCount = 2;
  t.H.LoopSize = {100.0f, 100.0f};
  t.TIME.allocate(8, 1);
  t.VOLTS.allocate(8, 1);
  t.LMASK.allocate(8, 1);
  t.LOGDAT.allocate(1);
  t.NSET.allocate(2);
  t.NSET(1) = 4;
  t.NSET(2) = 8;
  for (int i = 1; i <= 8; ++i) {
    t.TIME(i, 1) = 0.01f * static_cast<float>(i);
    t.VOLTS(i, 1) = 1000.0f - static_cast<float>(i);
    t.LMASK(i, 1) = i % 3 == 0;
  }
  for (FArray<float>* a : {&t.FREQ, &t.RAMP, &t.AREA, &t.AMPS}) {
    a->allocate(2);
    a->fill(30.0f);
  }
  t.NTURNS.allocate(2);
  t.NTURNS.fill(1);
  return t;
}

struct EditorCase {
  const char* name;
  std::function<void(SoundingData&, Logical&)> editor;
  int dialog, grid;
  int column;      // the column clicked before the row command
  int firstPoint;  // the point shown in row 1 of that column
  std::function<SoundingData()> points;
};

class DataEditorRowsTest : public EditorTest {
 protected:
  void TearDown() override {
    ResetForwardState();
    EditorTest::TearDown();
  }
  // Runs the editor on `d`: clicks row `row` of the case's column, then the
  // row command (none when 0), then OK; Cancel when OK left the editor open.
  static void Run(const EditorCase& c, SoundingData& d, int button, int row, Logical& cancelled) {
    KitScriptEnd();
    KitScriptBegin();
    KitScriptAddStep([&] {
      if (button != 0) {
        KitScriptUserGridCell(c.dialog, c.grid, c.column, row);
        KitScriptUserClick(c.dialog, button);
      }
      KitScriptUserClick(c.dialog, kButtonOk);
    });
    KitScriptAddStep([&] { KitScriptUserClick(c.dialog, kButtonCancel); });
    cancelled = false;
    c.editor(d, cancelled);
  }
};

TEST_F(DataEditorRowsTest, RowCommandsMoveWholePointsWithTheirIpValuesAndMasks) {
  MaxMinFixedParameters.Spacing = 100.0f;
  MaxMinFixedParameters.Height = 1.0f;
  MaxMinFixedParameters.Frequency = 1000.0f;
  const EditorCase editors[] = {
      {"apparent resistivity", EditApparentResistivityData, kDialogApparentResistivity,
       kGridApparentResistivity, 2, 1, [] { return Points("Wenner Array", 1, 1, 1, 0); }},
      {"apparent resistivity with IP", EditApparentResistivityData, kDialogApparentResistivityIpSchlumberger,
       kGridApparentResistivityIpSchlumberger, 3, 1,
       [] {
         SoundingData d = Points("Schlumberger Array", 2, 2, 2, 0);
         for (int i = 1; i <= 4; ++i) d.TIME(i, 2) = static_cast<float>(i);
         return d;
       }},
      {"voltage and current", EditVoltageCurrentData, kDialogVoltageCurrent, kGridVoltageCurrent, 2, 1,
       [] { return VoltageCurrentPoints("Wenner Array", 1); }},
      {"voltage and current with IP", EditVoltageCurrentData, kDialogVoltageCurrentIpSchlumberger,
       kGridVoltageCurrentIpSchlumberger, 2, 1, [] { return VoltageCurrentPoints("Schlumberger Array", 2); }},
      {"voltage and current with IP, Wenner", EditVoltageCurrentData, kDialogVoltageCurrentIp,
       kGridVoltageCurrentIp, 4, 1, [] { return VoltageCurrentPoints("Wenner Array", 2); }},
      {"MaxMin", EditMaxMinData, kDialogMaxMinData, kGridMaxMin, 3, 1,
       [] {
         SoundingData d = Points("Horizontal Coplanar", 2, 3, 2, 0);
         d.H.SoundingMode = 1;
         return d;
       }},
      {"EM conductivity", EditEmConductivityData, kDialogEmConductivityData, kGridEmConductivity, 5, 1,
       [] {
         SoundingData d = Points("EM Conductivity Data", 2, 3, 2, 0);
         d.H.SoundingMode = 1;
         return d;
       }},
      {"MT", EditMtData, kDialogMtData, kGridMt, 2, 1,
       [] { return Points("Magnetotelluric Data", 2, 1, 2, 2); }},
      {"TEM, second sweep", EditTemData, kDialogTemData, kGridTemTimes, 5, 5, TemPoints},
  };
  struct Command {
    const char* name;
    int button, row;
  };
  const Command commands[] = {{"Delete Row", kButtonDeleteRow, 2},
                              {"Insert Row", kButtonInsertRow, 2},
                              {"Delete Row, first", kButtonDeleteRow, 1},
                              {"Insert Row, last", kButtonInsertRow, 4}};
  for (const EditorCase& e : editors) {
    // The rows as the editor stores them after a change (an OK with nothing
    // changed gives the sounding back in the shape it came in): the last row
    // repeated by Insert Row, the repeat taken out again here.
    SoundingData stored = e.points();
    Logical cancelled;
    Run(e, stored, kButtonInsertRow, 4, cancelled);
    ASSERT_FALSE(static_cast<bool>(cancelled)) << e.name;
    Rows before = PointRows(stored);
    before.erase(before.begin() + static_cast<std::ptrdiff_t>(e.firstPoint + 2));
    for (const Command& c : commands) {
      SCOPED_TRACE(std::string(e.name) + ", " + c.name);
      Rows expected = before;
      const std::size_t at = static_cast<std::size_t>(e.firstPoint + c.row - 2);
      if (c.button == kButtonDeleteRow) {
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), expected[at]);
      }
      SoundingData d = e.points();
      Run(e, d, c.button, c.row, cancelled);
      EXPECT_FALSE(static_cast<bool>(cancelled));
      EXPECT_EQ(PointRows(d), expected);
      EXPECT_TRUE(KitScriptMessageBoxes().empty());
    }
  }
}

}  // namespace
