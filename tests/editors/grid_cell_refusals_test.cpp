// Values typed key by key into a grid cell of every data editor, and the
// keyboard after a refusal. A value a REAL cannot hold (beyond single
// precision, or one other than 0 that would be held as 0) or no number is
// refused with a message naming the cell's column and row; the cell keeps its
// value, and the editor is the active window again with that cell current, so
// the next value typed lands in it. A subnormal REAL and the largest ones are
// taken as typed.

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editor_points.h"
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

SoundingData WithMode(SoundingData d, int mode) {
  d.H.SoundingMode = mode;
  return d;
}

SoundingData VoltageCurrent(SoundingData d) {
  d.H.VoltageCurrentData = true;
  return d;
}

struct Editor {
  const char* name;
  std::function<void(SoundingData&, Logical&)> edit;
  int dialog, grid;
  int column;  // a column the user types into
  std::function<SoundingData()> points;
};

const std::vector<Editor>& Editors() {
  static const std::vector<Editor> editors = {
      {"apparent resistivity", EditApparentResistivityData, kDialogApparentResistivity,
       kGridApparentResistivity, 3, [] { return EditorPoints("Wenner Array", 1, 1, 1); }},
      {"apparent resistivity with IP, Schlumberger", EditApparentResistivityData,
       kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger, 4,
       [] { return EditorPoints("Schlumberger Array", 2, 2, 2); }},
      {"voltage and current", EditVoltageCurrentData, kDialogVoltageCurrent, kGridVoltageCurrent, 4,
       [] { return VoltageCurrent(EditorPoints("Wenner Array", 1, 1, 3)); }},
      {"voltage and current with IP, Schlumberger", EditVoltageCurrentData,
       kDialogVoltageCurrentIpSchlumberger, kGridVoltageCurrentIpSchlumberger, 5,
       [] { return VoltageCurrent(EditorPoints("Schlumberger Array", 2, 2, 4)); }},
      {"MaxMin", EditMaxMinData, kDialogMaxMinData, kGridMaxMin, 3,
       [] { return WithMode(EditorPoints("Horizontal Coplanar", 2, 3, 2), 1); }},
      {"EM conductivity", EditEmConductivityData, kDialogEmConductivityData, kGridEmConductivity, 5,
       [] { return WithMode(EditorPoints("EM Conductivity Data", 2, 3, 2), 1); }},
      {"MT", EditMtData, kDialogMtData, kGridMt, 2,
       [] { return EditorPoints("Magnetotelluric Data", 2, 1, 2); }},
      {"TEM", EditTemData, kDialogTemData, kGridTemTimes, 3,
       [] { return EditorPoints("Central Loop TEM", 1, 1, 1); }},
  };
  return editors;
}

struct Typed {
  const char* text;
  const char* says;  // after "<heading>, row 2: "; nullptr when the cell takes it
  float value;       // what a cell that takes it holds
};
const Typed kTyped[] = {
    {"1e-50", "beyond single precision", 0},
    {"-1e-50", "beyond single precision", 0},
    {"1e40", "beyond single precision", 0},
    {"-3.5e38", "beyond single precision", 0},
    {"abc", "not a number", 0},
    {"3.4e38", nullptr, 3.4e38f},
    {"1e-45", nullptr, 1e-45f},  // subnormal: 1.4E-45 held
};

class GridCellRefusalsTest : public EveryEditorTest {
 protected:
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
  static float CellValue(int dialog, int grid, int column, int row) {
    float x = -1;
    WDialogSelect(dialog);
    WGridGetCellReal(grid, column, row, x);
    return x;
  }
};

// What one editor showed after a text was typed into row 2 and Enter pressed.
struct Seen {
  std::string message;
  float before = 0, after = 0;
  int current = 0;
  float next = 0;  // cell (column, 2) after "7" typed with the keyboard as it stood
};

TEST_F(GridCellRefusalsTest, EveryEditorRefusesWhatARealCannotHoldAndTakesTheNextKeys) {
  for (const Editor& e : Editors()) {
    for (const Typed& t : kTyped) {
      SCOPED_TRACE(std::string(e.name) + ", typed \"" + t.text + "\"");
      KitScriptEnd();
      KitScriptBegin();
      Seen seen;
      std::string heading;
      const int dialog = e.dialog, grid = e.grid, column = e.column;
      // The voltage and current editors take a subnormal current, but its V/I
      // lies beyond single precision: the cell keeps it and the row is refused.
      const bool vi = dialog == kDialogVoltageCurrent || dialog == kDialogVoltageCurrentIpSchlumberger;
      const char* computed =
          vi && std::string(t.text) == "1e-45" ? "the computed V/I is beyond single precision" : nullptr;
      if (t.says || computed) KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([&] {
        heading = KitScriptGridHeading(dialog, grid, column);
        seen.before = CellValue(dialog, grid, column, 2);
        KitScriptUserGridTyping(dialog, grid, column, 2, t.text);
        KitScriptUserKey(dialog, "Return");  // commits, moves to row 3
      });
      KitScriptAddStep([&] {
        seen.message = LastMessage();
        seen.after = CellValue(dialog, grid, column, 2);
        seen.current =
            KitGridCellPack(KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow));
        // Keys go wherever the keyboard is (no click first): after a refusal, into
        // the refused cell. Tab ends the cell's editor.
        KitScriptUserTyping(dialog, "7");
      });
      KitScriptAddStep([&] {
        KitScriptUserKey(dialog, "Tab");
        seen.next = CellValue(dialog, grid, column, 2);
        KitScriptUserClick(dialog, kButtonCancel);
      });
      SoundingData d = e.points();
      Logical cancelled = false;
      e.edit(d, cancelled);
      EXPECT_TRUE(cancelled);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      if (t.says) {
        EXPECT_EQ(seen.message, heading + ", row 2: " + t.says + "; the cell keeps its value");
        EXPECT_EQ(seen.after, seen.before);
        EXPECT_EQ(seen.current, KitGridCellPack(column, 2));
        EXPECT_EQ(seen.next, 7.0f);
      } else if (computed) {
        EXPECT_EQ(seen.message, heading + ", row 2: " + computed);
        EXPECT_EQ(seen.after, t.value);
        EXPECT_EQ(seen.current, KitGridCellPack(column, 2));
        EXPECT_EQ(seen.next, 7.0f);
      } else {
        EXPECT_EQ(seen.message, "");
        EXPECT_EQ(seen.after, t.value);
        EXPECT_EQ(seen.current, KitGridCellPack(column, 3));
      }
    }
  }
}

// A point whose values hold the empty value 1e20 (as Open leaves values it
// repaired) shows empty cells in every editor, never the number, and OK
// refuses the row as it refuses any empty cell, storing nothing.
TEST_F(GridCellRefusalsTest, EveryEditorShowsTheEmptyValueAsAnEmptyCell) {
  for (const Editor& e : Editors()) {
    SCOPED_TRACE(e.name);
    KitScriptEnd();
    KitScriptBegin();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::vector<std::string> row2;
    std::string message;
    KitScriptAddStep([&] {
      for (int c = 2; c <= 10; ++c) row2.push_back(KitScriptGridCellText(e.dialog, e.grid, c, 2));
      KitScriptUserClick(e.dialog, kButtonOk);
    });
    KitScriptAddStep([&] {
      message = LastMessage();
      KitScriptUserClick(e.dialog, kButtonCancel);
    });
    SoundingData d = e.points();
    for (FArray<float>* a : {&d.TIME, &d.VOLTS, &d.UVOLTS})
      for (int j = 1; j <= a->extent2(); ++j) (*a)(2, j) = kEmptyValue;
    Logical cancelled = false;
    e.edit(d, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(row2.size(), 9u);
    for (std::size_t k = 0; k < row2.size(); ++k)
      EXPECT_EQ(row2[k].find("E+20"), std::string::npos) << "column " << k + 2 << ": " << row2[k];
    EXPECT_EQ(row2[static_cast<std::size_t>(e.column - 2)], "");
    EXPECT_EQ(message.rfind("Not all cells contain valid values", 0), 0u) << message;
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(d.VOLTS(2, 1), kEmptyValue);
  }
}

// The refused text never reaches the point: OK after it stores the value the
// cell kept, and the value typed next is the one stored.
TEST_F(GridCellRefusalsTest, OkAfterARefusedCellStoresWhatTheCellKept) {
  SoundingData d = EditorPoints("Wenner Array", 1, 1, 1);
  const float kept = d.VOLTS(2, 1);
  std::string heading;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([&] {
    heading = KitScriptGridHeading(kDialogApparentResistivity, kGridApparentResistivity, 3);
    KitScriptUserGridTyping(kDialogApparentResistivity, kGridApparentResistivity, 3, 2, "1e-50");
    KitScriptUserKey(kDialogApparentResistivity, "Return");
  });
  KitScriptAddStep([] { KitScriptUserClick(kDialogApparentResistivity, kButtonOk); });
  Logical cancelled = true;
  EditApparentResistivityData(d, cancelled);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message,
            heading + ", row 2: beyond single precision; the cell keeps its value");
  ASSERT_EQ(d.H.PointCount, 4);
  EXPECT_EQ(d.VOLTS(2, 1), kept);
}

// Refusals at OK name a row: the editor is the active window again with that cell
// current, so the value typed next lands in it and OK then takes the data.
TEST_F(GridCellRefusalsTest, AfterARowRuleAtOkTheNextKeysLandInTheNamedCell) {
  struct Case {
    const char* name;
    Editor editor;
    int column;
    const char* bad;
    const char* says;
    const char* good;
  };
  const Case cases[] = {
      {"MN rule", Editors()[1], 3, "100", "MN must be less than twice AB/2 (row 2)", "5"},
      {"apparent resistivity 0", Editors()[0], 3, "0", "Apparent resistivity must be positive (row 2)", "7"},
      {"MaxMin frequency 0", Editors()[4], 2, "0", "", "7"},
      {"MT frequency 0", Editors()[6], 2, "0", "", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScriptEnd();
    KitScriptBegin();
    const Editor& e = c.editor;
    std::string message;
    int current = 0;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([&] {
      KitScriptUserGridCell(e.dialog, e.grid, c.column, 2, c.bad);
      KitScriptUserGridCell(e.dialog, e.grid, 2, 4);  // the cursor elsewhere
      KitScriptUserClick(e.dialog, kButtonOk);
    });
    KitScriptAddStep([&] {
      message = LastMessage();
      current = KitGridCellPack(KitInfoGrid(e.grid, kKitGridCurrentColumn),
                                KitInfoGrid(e.grid, kKitGridCurrentRow));
      KitScriptUserTyping(e.dialog, c.good);
    });
    KitScriptAddStep([&] {
      KitScriptUserKey(e.dialog, "Tab");
      KitScriptUserClick(e.dialog, kButtonOk);
    });
    SoundingData d = e.points();
    Logical cancelled = true;
    e.edit(d, cancelled);
    if (*c.says) {
      EXPECT_EQ(message, c.says);
    }
    EXPECT_NE(message, "");
    EXPECT_EQ(current, KitGridCellPack(c.column, 2));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(d.H.PointCount, 4);
  }
}

// A cell emptied with the keyboard (its text selected and deleted, Enter)
// in each editor: OK refuses it with the editor's words and the cell's column
// and row, and the keyboard is in that cell, so the value typed next fills it.
TEST_F(GridCellRefusalsTest, OkNamesTheEmptiedCellAndTheNextKeysFillIt) {
  struct Case {
    const char* name;
    Editor editor;
    int column;
    const char* words;
  };
  const char* notAll = "Not all cells contain valid values";
  std::vector<Case> cases;
  for (const Editor& e : Editors()) cases.push_back({e.name, e, e.column, notAll});
  cases.push_back({"apparent resistivity with IP, Schlumberger: MN", Editors()[1], 3, notAll});
  cases.push_back({"EM conductivity: VMD", Editors()[5], 7, notAll});
  cases.push_back({"MT: phase", Editors()[6], 6, notAll});
  cases.push_back({"voltage and current with IP, Schlumberger: IP", Editors()[3], 9,
                   "Not all IP cells contain valid values"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScriptEnd();
    KitScriptBegin();
    const Editor& e = c.editor;
    std::string heading, before, message, retyped;
    int current = 0;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([&] {
      heading = KitScriptGridHeading(e.dialog, e.grid, c.column);
      before = KitScriptGridCellText(e.dialog, e.grid, c.column, 2);
      KitScriptUserGridTyping(e.dialog, e.grid, c.column, 2, "");
    });
    KitScriptAddStep([&] { KitScriptUserKey(e.dialog, "BackSpace"); });  // the selected text goes
    KitScriptAddStep([&] { KitScriptUserKey(e.dialog, "Return"); });     // commits, moves to row 3
    KitScriptAddStep([&] { KitScriptUserClick(e.dialog, kButtonOk); });
    KitScriptAddStep([&] {
      message = LastMessage();
      current = KitGridCellPack(KitInfoGrid(e.grid, kKitGridCurrentColumn),
                                KitInfoGrid(e.grid, kKitGridCurrentRow));
      KitScriptUserTyping(e.dialog, before);
    });
    KitScriptAddStep([&] {
      KitScriptUserKey(e.dialog, "Tab");
      retyped = KitScriptGridCellText(e.dialog, e.grid, c.column, 2);
      KitScriptUserClick(e.dialog, kButtonCancel);
    });
    SoundingData d = e.points();
    Logical cancelled = false;
    e.edit(d, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_FALSE(heading.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(message, std::string(c.words) + " (" + heading + ", row 2)");
    EXPECT_EQ(current, KitGridCellPack(c.column, 2));
    EXPECT_EQ(retyped, before);
    EXPECT_EQ(KitScriptMessageBoxes().size(), 1u) << LastMessage();
    EXPECT_TRUE(cancelled);
  }
}

// A voltage a REAL holds whose V/I comes out as 0 (below single precision) is
// named as such, not as a missing geometric factor; the keys typed next land in
// the voltage cell.
TEST_F(GridCellRefusalsTest, AVoltageWhoseResultIsBelowSinglePrecisionIsNamedAsSuch) {
  const Editor& e = Editors()[3];  // voltage and current with IP, Schlumberger
  std::string message;
  int current = 0;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([&] {
    KitScriptUserGridTyping(e.dialog, e.grid, 4, 2, "1e-45");
    KitScriptUserKey(e.dialog, "Return");
  });
  KitScriptAddStep([&] {
    message = LastMessage();
    current =
        KitGridCellPack(KitInfoGrid(e.grid, kKitGridCurrentColumn), KitInfoGrid(e.grid, kKitGridCurrentRow));
    KitScriptUserClick(e.dialog, kButtonCancel);
  });
  SoundingData d = e.points();
  Logical cancelled = false;
  e.edit(d, cancelled);
  EXPECT_EQ(message, "V (mV), row 2: the computed V/I is below single precision");
  EXPECT_EQ(current, KitGridCellPack(4, 2));
}

}  // namespace
