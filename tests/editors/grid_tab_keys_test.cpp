// Tab and Shift+Tab in the grids of every data editor, with the editor's own message
// loop running between the keys as it does for a person (each key is a step of its
// own): a value typed into a cell, or a cell only made current, then Tab, Shift+Tab
// or two of them, a value typed into the cell reached and Enter. The keys pass over
// the Mask? boxes (V/I stays a stop); the cell reached takes exactly what was typed
// (never the old text with the keys after it), the cell left keeps its value, the
// row's derived V/I follows, the keyboard stays in the grid, and OK stores both
// values. Rows typed with Tab alone store every value in its column, and Alt+O in a
// cell being edited or a header field stores what was typed there and closes as OK.
// Home, Left, Right and a click on a row number never take what is typed after them to
// another row, in every grid, the model's included; nor do a click on a check box's square
// or on a disabled cell, or Ctrl+End, and Delete Row after such a click deletes the row
// clicked.

#include <algorithm>
#include <cctype>
#include <cstdlib>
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
#include "editors/model_editor.h"
#include "forward/forward_state.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "model_records.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "support/grid_key_steps.h"

namespace {

struct Editor {
  const char* name;
  std::function<void(SoundingData&, Logical&)> edit;
  int dialog, grid;
  std::function<SoundingData()> points;
  int voltage = 0, current = 0, ratio = 0;  // the V, I and V/I columns, 0 for none
};

const Editor kApparent{"apparent resistivity", EditApparentResistivityData, kDialogApparentResistivity,
                       kGridApparentResistivity, [] { return EditorPointsAs("Wenner Array", 1, 1, 1); }};
const Editor kApparentIp{"apparent resistivity with IP, Schlumberger", EditApparentResistivityData,
                         kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger,
                         [] { return EditorPointsAs("Schlumberger Array", 2, 2, 2); }};
const Editor kVi{"voltage and current",
                 EditVoltageCurrentData,
                 kDialogVoltageCurrent,
                 kGridVoltageCurrent,
                 [] { return EditorPointsAs("Wenner Array", 1, 1, 3, 0, true); },
                 3,
                 4,
                 5};
const Editor kViIp{"voltage and current with IP, Schlumberger",
                   EditVoltageCurrentData,
                   kDialogVoltageCurrentIpSchlumberger,
                   kGridVoltageCurrentIpSchlumberger,
                   [] { return EditorPointsAs("Schlumberger Array", 2, 2, 4, 0, true); },
                   4,
                   5,
                   6};
// The other DC layouts, for their last Mask? box.
const Editor kApparentSchlumberger{
    "apparent resistivity, Schlumberger", EditApparentResistivityData, kDialogApparentResistivitySchlumberger,
    kGridApparentResistivitySchlumberger, [] { return EditorPointsAs("Schlumberger Array", 1, 2, 1); }};
const Editor kApparentIpWenner{"apparent resistivity with IP, Wenner", EditApparentResistivityData,
                               kDialogApparentResistivityIp, kGridApparentResistivityIp,
                               [] { return EditorPointsAs("Wenner Array", 2, 1, 2); }};
const Editor kViSchlumberger{"voltage and current, Schlumberger",
                             EditVoltageCurrentData,
                             kDialogVoltageCurrentSchlumberger,
                             kGridVoltageCurrentSchlumberger,
                             [] { return EditorPointsAs("Schlumberger Array", 1, 2, 3, 0, true); },
                             4,
                             5,
                             6};
const Editor kViIpWenner{"voltage and current with IP, Wenner",
                         EditVoltageCurrentData,
                         kDialogVoltageCurrentIp,
                         kGridVoltageCurrentIp,
                         [] { return EditorPointsAs("Wenner Array", 2, 1, 4, 0, true); },
                         3,
                         4,
                         5};
const Editor kMaxMin{"MaxMin", EditMaxMinData, kDialogMaxMinData, kGridMaxMin,
                     [] { return EditorPointsAs("Horizontal Coplanar", 2, 3, 2, 1); }};
const Editor kEm{"EM conductivity", EditEmConductivityData, kDialogEmConductivityData, kGridEmConductivity,
                 [] { return EditorPointsAs("EM Conductivity Data", 2, 3, 2, 1); }};
// HMD only: the VMD columns are disabled.
const Editor kEmHmd{"EM conductivity, HMD only", EditEmConductivityData, kDialogEmConductivityData,
                    kGridEmConductivity, [] { return EditorPointsAs("EM Conductivity Data", 2, 3, 2, 2); }};
const Editor kMt{"MT", EditMtData, kDialogMtData, kGridMt,
                 [] { return EditorPointsAs("Magnetotelluric Data", 2, 1, 2); }};
const Editor kTem{"TEM", EditTemData, kDialogTemData, kGridTemTimes, EditorTemPoints};
const Editor kTemSweeps{"TEM sweeps", EditTemData, kDialogTemData, kGridTemSweeps, EditorTemPoints};

struct Case {
  const Editor* editor;
  int column, row;
  const char* typed;  // nullptr: the cell is only made current
  std::vector<const char*> keys;
  int toColumn, toRow;
  const char* typedThere;
};

float CellValue(int dialog, int grid, int column, int row) {
  float x = -1;
  WDialogSelect(dialog);
  WGridGetCellReal(grid, column, row, x);
  return x;
}

class GridTabKeysTest : public EveryEditorTest {};

TEST_F(GridTabKeysTest, EveryEditorGridTakesWhatIsTypedAfterTabAndShiftTab) {
  const std::vector<Case> cases = {
      {&kApparent, 2, 2, "25", {"Tab"}, 3, 2, "8"},
      {&kApparent, 3, 2, "250", {"Shift+Tab"}, 2, 2, "25"},
      {&kApparent, 3, 2, "250", {"Tab"}, 2, 3, "35"},  // past the mask to the next row
      {&kApparent, 2, 3, "35", {"Shift+Tab"}, 3, 2, "250"},
      {&kApparent, 2, 2, nullptr, {"Tab"}, 3, 2, "8"},
      {&kApparentIp, 3, 2, "4", {"Tab"}, 4, 2, "8"},
      {&kApparentIp, 6, 2, "5", {"Shift+Tab"}, 4, 2, "8"},
      {&kApparentIp, 4, 2, nullptr, {"Tab"}, 6, 2, "8"},
      {&kApparentIp, 6, 2, "5", {"Tab"}, 2, 3, "35"},
      {&kVi, 3, 2, "10", {"Tab"}, 4, 2, "8"},
      {&kVi, 4, 2, "8", {"Shift+Tab"}, 3, 2, "10"},
      {&kVi, 2, 2, "25", {"Tab", "Tab"}, 4, 2, "8"},
      {&kVi, 3, 2, nullptr, {"Tab"}, 4, 2, "8"},
      {&kVi, 4, 2, "8", {"Tab"}, 5, 2, "2"},         // V/I takes a ratio, V following
      {&kVi, 2, 3, "35", {"Shift+Tab"}, 5, 2, "2"},  // from a row's first cell to the V/I above
      {&kVi, 5, 2, nullptr, {"Tab"}, 2, 3, "35"},
      {&kViIp, 4, 2, "10", {"Tab"}, 5, 2, "8"},
      {&kViIp, 9, 2, "5", {"Shift+Tab"}, 6, 2, "2"},  // past the mask and the read-only Rho-A
      {&kViIp, 3, 2, nullptr, {"Tab"}, 4, 2, "10"},
      {&kMaxMin, 3, 2, "5", {"Tab"}, 5, 2, "6"},
      {&kMaxMin, 5, 2, "7", {"Shift+Tab"}, 3, 2, "6"},
      {&kMaxMin, 5, 2, "7", {"Tab"}, 2, 3, "35"},
      {&kMaxMin, 2, 2, nullptr, {"Tab"}, 3, 2, "6"},
      {&kEm, 4, 2, "2", {"Tab"}, 5, 2, "8"},
      {&kEm, 7, 2, "9", {"Shift+Tab"}, 5, 2, "8"},
      {&kEm, 5, 2, nullptr, {"Tab"}, 7, 2, "8"},
      {&kEm, 2, 3, "35", {"Shift+Tab"}, 7, 2, "9"},
      {&kEmHmd, 5, 2, "8", {"Tab"}, 2, 3, "35"},  // past the mask and the disabled VMD columns
      {&kMt, 2, 2, "25", {"Tab"}, 3, 2, "8"},
      {&kMt, 6, 2, "45", {"Shift+Tab"}, 4, 2, "8"},
      {&kMt, 4, 2, nullptr, {"Tab"}, 6, 2, "45"},
      {&kMt, 7, 2, "3", {"Tab"}, 2, 3, "35"},
      {&kTem, 2, 2, "25", {"Tab"}, 3, 2, "8"},
      {&kTem, 3, 2, "9", {"Shift+Tab"}, 2, 2, "25"},
      {&kTem, 3, 2, "9", {"Tab"}, 2, 3, "35"},
      {&kTem, 2, 3, "35", {"Shift+Tab"}, 3, 2, "9"},
      {&kTem, 2, 2, nullptr, {"Tab"}, 3, 2, "8"},
      {&kTemSweeps, 3, 1, "25", {"Tab"}, 4, 1, "8"},
      {&kTemSweeps, 6, 1, nullptr, {"Shift+Tab"}, 5, 1, "8"},
  };
  for (const Case& c : cases) {
    const Editor& e = *c.editor;
    std::string keys;
    for (const char* k : c.keys) keys += std::string(" ") + k;
    SCOPED_TRACE(std::string(e.name) + ": column " + std::to_string(c.column) + (c.typed ? " typed" : "") +
                 keys);
    KitScriptEnd();
    KitScriptBegin();
    const int dialog = e.dialog, grid = e.grid;
    float there = 0, here = 0, voltage = 0, current = 0, ratio = 0;
    int focus = 0;
    QueueGridKeySteps(dialog, grid, c.column, c.row, c.typed, c.keys, c.typedThere);
    KitScriptAddStep([&] {
      focus = KitScriptFocusField(dialog);
      there = CellValue(dialog, grid, c.toColumn, c.toRow);
      here = CellValue(dialog, grid, c.column, c.row);
      if (e.ratio != 0) {
        voltage = CellValue(dialog, grid, e.voltage, c.toRow);
        current = CellValue(dialog, grid, e.current, c.toRow);
        ratio = CellValue(dialog, grid, e.ratio, c.toRow);
      }
      KitScriptUserClick(dialog, kButtonOk);
    });
    SoundingData d = e.points();
    Logical cancelled = true;
    e.edit(d, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes().front().message;
    EXPECT_EQ(focus, grid);
    EXPECT_EQ(there, std::stof(c.typedThere));
    if (c.typed) {
      EXPECT_EQ(here, std::stof(c.typed));
    }
    if (e.ratio != 0) {
      EXPECT_FLOAT_EQ(ratio, voltage / current);
    }
    EXPECT_FALSE(cancelled);

    // Stored: the editor opened again shows both values.
    float storedThere = 0, storedHere = 0;
    KitScriptAddStep([&] {
      storedThere = CellValue(dialog, grid, c.toColumn, c.toRow);
      storedHere = CellValue(dialog, grid, c.column, c.row);
      KitScriptUserClick(dialog, kButtonCancel);
    });
    e.edit(d, cancelled);
    EXPECT_EQ(storedThere, std::stof(c.typedThere));
    if (c.typed) {
      EXPECT_EQ(storedHere, std::stof(c.typed));
    }
  }
}

// Rows typed with Tab alone, as a person types a table: each value, Tab, the next
// value. Every value lands in the column it was typed for (the Mask? boxes between and
// after the value columns are passed over; V/I takes its ratio), the last Tab reaches
// the next row's first cell, and OK stores every value.
TEST_F(GridTabKeysTest, RowsTypedWithTabAloneStoreEveryValueInItsColumn) {
  struct Typed {
    int column, row;
    const char* text;
  };
  struct Rows {
    const Editor* editor;
    std::vector<Typed> typed;  // in turn, a Tab after each
    int endColumn, endRow;     // where the last Tab goes
  };
  const std::vector<Rows> cases = {
      {&kApparent, {{2, 4, "50"}, {3, 4, "150"}, {2, 5, "60"}, {3, 5, "250"}}, 2, 6},
      {&kApparentSchlumberger, {{2, 4, "50"}, {3, 4, "5"}, {4, 4, "150"}}, 2, 5},
      {&kApparentIpWenner, {{2, 4, "50"}, {3, 4, "150"}, {5, 4, "7"}}, 2, 5},
      {&kApparentIp, {{2, 4, "50"}, {3, 4, "5"}, {4, 4, "150"}, {6, 4, "7"}}, 2, 5},
      {&kVi, {{3, 2, "10"}, {4, 2, "5"}, {5, 2, "2"}}, 2, 3},
      {&kViSchlumberger, {{4, 2, "10"}, {5, 2, "5"}, {6, 2, "2"}}, 2, 3},
      {&kViIpWenner, {{3, 2, "10"}, {4, 2, "5"}, {5, 2, "2"}, {8, 2, "7"}}, 2, 3},
      {&kViIp, {{4, 2, "10"}, {5, 2, "5"}, {6, 2, "2"}, {9, 2, "7"}}, 2, 3},
      {&kMaxMin, {{2, 4, "880"}, {3, 4, "5"}, {5, 4, "-3"}}, 2, 5},
      {&kEm, {{4, 2, "3"}, {5, 2, "8"}, {7, 2, "9"}}, 2, 3},
      {&kMt, {{3, 2, "25"}, {4, 2, "2"}, {6, 2, "45"}, {7, 2, "3"}}, 2, 3},
      {&kTem, {{3, 3, "8"}, {2, 4, "45"}, {3, 4, "9"}}, 2, 5},
  };
  for (const Rows& c : cases) {
    const Editor& e = *c.editor;
    SCOPED_TRACE(e.name);
    KitScriptEnd();
    KitScriptBegin();
    const int dialog = e.dialog, grid = e.grid;
    const Typed& first = c.typed.front();
    KitScriptAddStep([=] { KitScriptUserGridTyping(dialog, grid, first.column, first.row, first.text); });
    for (std::size_t i = 1; i < c.typed.size(); ++i) {
      const char* text = c.typed[i].text;
      KitScriptAddStep([=] { KitScriptUserKey(dialog, "Tab"); });
      KitScriptAddStep([=] { KitScriptUserTyping(dialog, text); });
    }
    KitScriptAddStep([=] { KitScriptUserKey(dialog, "Tab"); });
    int endColumn = 0, endRow = 0;
    KitScriptAddStep([&] {
      endColumn = KitInfoGrid(grid, kKitGridCurrentColumn);
      endRow = KitInfoGrid(grid, kKitGridCurrentRow);
      KitScriptUserClick(dialog, kButtonOk);
    });
    SoundingData d = e.points();
    Logical cancelled = true;
    e.edit(d, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes().front().message;
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(endColumn, c.endColumn);
    EXPECT_EQ(endRow, c.endRow);

    // Stored: the editor opened again shows each value in its cell.
    std::vector<float> stored;
    KitScriptAddStep([&] {
      for (const Typed& t : c.typed) stored.push_back(CellValue(dialog, grid, t.column, t.row));
      KitScriptUserClick(dialog, kButtonCancel);
    });
    e.edit(d, cancelled);
    ASSERT_EQ(stored.size(), c.typed.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
      EXPECT_EQ(stored[i], std::stof(c.typed[i].text))
          << "column " << c.typed[i].column << ", row " << c.typed[i].row;
  }
}

// Alt+O, the key for OK, with a cell still being edited or a header field holding the
// keyboard: what was typed there is taken first, as a click on OK takes it, and the
// editor closes as OK. The key comes as the platform gives it (a shortcut override to
// the cell's editor or the field first), never as an "o" typed into the text.
TEST_F(GridTabKeysTest, AltOStoresWhatIsTypedInACellOrAFieldAndClosesAsOk) {
  struct Key {
    const Editor* editor;
    int column, row;  // a cell being edited; 0: the header field `field`
    int field;
    const char* typed;
  };
  const std::vector<Key> cases = {
      {&kApparent, 3, 2, 0, "12"},
      {&kMaxMin, 5, 2, 0, "-3"},
      {&kTem, 3, 2, 0, "9"},
      {&kTem, 0, 0, kFieldLoopSizeX, "45"},
      {&kApparent, 0, 0, kFieldEasting, "100"},
      {&kVi, 0, 0, kFieldNorthing, "45"},
  };
  for (const Key& c : cases) {
    const Editor& e = *c.editor;
    SCOPED_TRACE(std::string(e.name) + (c.field ? ", a header field" : ", a cell"));
    KitScriptEnd();
    KitScriptBegin();
    const int dialog = e.dialog, grid = e.grid;
    KitScriptAddStep([=] {
      if (c.field) {
        KitScriptUserEnter(dialog, c.field, c.typed);
      } else {
        KitScriptUserGridTyping(dialog, grid, c.column, c.row, c.typed);
      }
    });
    KitScriptAddStep([=] { KitScriptUserKey(dialog, "Alt+O"); });
    SoundingData d = e.points();
    Logical cancelled = true;
    e.edit(d, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes().front().message;
    EXPECT_FALSE(cancelled);

    std::string stored;
    float storedCell = 0;
    KitScriptAddStep([&] {
      if (c.field) {
        stored = KitScriptFieldText(dialog, c.field);
      } else {
        storedCell = CellValue(dialog, grid, c.column, c.row);
      }
      KitScriptUserClick(dialog, kButtonCancel);
    });
    e.edit(d, cancelled);
    if (c.field) {
      EXPECT_EQ(std::strtof(stored.c_str(), nullptr), std::stof(c.typed)) << stored;
    } else {
      EXPECT_EQ(storedCell, std::stof(c.typed));
    }
  }

  // A text that is no number: Alt+O says and does what a click on OK says and does.
  struct Outcome {
    std::vector<std::string> messages;
    bool cancelled = false;
    float stored = 0;
  };
  const auto press = [](bool alt) {
    KitScriptEnd();
    KitScriptBegin();
    const int dialog = kApparent.dialog, grid = kApparent.grid;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([=] { KitScriptUserGridTyping(dialog, grid, 3, 2, "12x"); });
    KitScriptAddStep([=] {
      if (alt) {
        KitScriptUserKey(dialog, "Alt+O");
      } else {
        KitScriptUserClick(dialog, kButtonOk);
      }
    });
    KitScriptAddStep([=] {
      if (KitDialogIsVisible(dialog)) KitScriptUserClick(dialog, kButtonCancel);
    });
    SoundingData d = kApparent.points();
    Logical cancelled = false;
    kApparent.edit(d, cancelled);
    Outcome o;
    for (const KitScriptMessageBox& box : KitScriptMessageBoxes()) o.messages.push_back(box.message);
    o.cancelled = static_cast<bool>(cancelled);
    o.stored = d.VOLTS(2, 1);
    return o;
  };
  const Outcome clicked = press(false), keyed = press(true);
  EXPECT_FALSE(clicked.messages.empty());
  EXPECT_EQ(keyed.messages, clicked.messages);
  EXPECT_EQ(keyed.cancelled, clicked.cancelled);
  EXPECT_EQ(keyed.stored, clicked.stored);
}

// A sweep grid of two rows, so that a key taken for a sweep number has a row to go to.
const Editor kTemTwoSweeps{"TEM sweeps, two sweeps", EditTemData, kDialogTemData, kGridTemSweeps, [] {
                             SoundingData d = EditorTemPoints();
                             d.H.SweepCount = 2;
                             d.NSET.allocate(2);
                             d.NSET(1) = 2;
                             d.NSET(2) = 4;
                             for (FArray<float>* a : {&d.FREQ, &d.RAMP, &d.AREA, &d.AMPS}) {
                               a->allocate(2);
                               a->fill(30.0f);
                             }
                             d.FREQ.fill(1.0f);
                             d.NTURNS.allocate(2);
                             d.NTURNS.fill(1);
                             return d;
                           }};

// Keys with the editor's loop running between them, each from row 1 (a digit typed names
// row 2 or, on a computed value, starts row 3's): Home, then a digit, Tab and a digit;
// Left from the row's first cell that takes text, the same; Right from V/I onto the
// computed apparent resistivity, a digit, Left and a digit; a click on the row number, a
// digit, Tab and a digit; each time Return and OK. Row 1 holds what was typed into its
// cells and every other row is as it was.
TEST_F(GridTabKeysTest, KeysNeverTakeTypingToAnotherRow) {
  struct Layout {
    const Editor* editor;  // V/I (ratio), where there is one, has the computed value right of it
    int first, second;     // the row's first two cells that take text
  };
  // The model editor (#, Rho, Fix?, Thick, Depth, Elev, Fix?) runs on a model of its own.
  const Editor kModel{"model", nullptr, kDialogResistivityModel, kFieldModelGrid, nullptr};
  const std::vector<Layout> layouts = {
      {&kApparent, 2, 3},
      {&kApparentSchlumberger, 2, 3},
      {&kApparentIpWenner, 2, 3},
      {&kApparentIp, 2, 3},
      {&kVi, 2, 3},
      {&kViSchlumberger, 2, 3},
      {&kViIpWenner, 2, 3},
      {&kViIp, 2, 3},
      {&kMaxMin, 2, 3},
      {&kEm, 2, 3},
      {&kEmHmd, 2, 3},
      {&kMt, 2, 3},
      {&kTem, 2, 3},
      {&kTemTwoSweeps, 2, 3},
      {&kModel, 2, 4},
  };
  struct Typed {
    int column;
    float value;
  };
  struct Keys {
    const char* how;
    bool clickRowNumber;            // else the start cell made current
    int start;                      // 1 the first cell, 2 the second, 3 V/I
    std::vector<const char*> keys;  // "#": the first digit of row 3's computed value
    std::vector<Typed> row1;        // 1, 2, 3: the first cell, the second, V/I
  };
  const std::vector<Keys> sequences = {
      {"Home", false, 2, {"Home", "2", "Tab", "3", "Return"}, {{1, 2}, {2, 3}}},
      {"Left", false, 1, {"Left", "2", "Tab", "3", "Return"}, {{1, 2}, {2, 3}}},
      {"Right onto the computed value", false, 3, {"Right", "#", "Left", "7", "Return"}, {{3, 7}}},
      {"a click on the row number", true, 0, {"2", "Tab", "7", "Return"}, {{1, 7}}},
  };
  for (const Layout& l : layouts) {
    const Editor& e = *l.editor;
    const bool model = l.editor == &kModel;
    const int dialog = e.dialog, grid = e.grid;
    const auto column = [&](int which) { return which == 1 ? l.first : which == 2 ? l.second : e.ratio; };
    for (const Keys& k : sequences) {
      if (k.start == 3 && e.ratio == 0) continue;
      SCOPED_TRACE(std::string(e.name) + ": " + k.how);
      KitScriptEnd();
      KitScriptBegin();
      // One document for both runs: the keys and OK, then a look and Cancel.
      SoundingData d = model ? SoundingData() : e.points();
      // MN of 1 m: an AB/2 of one digit is then more than half of it.
      if (d.H.DataType == "Schlumberger Array")
        for (int i = 1; i <= d.H.PointCount; ++i) d.TIME(i, 2) = 1.0f;
      SoundingRecord s, sm;
      modeltest::SetModel(s, {100, 10, 1000, 30}, {5, 20, 10});
      DataGraphFrames dataFrames;
      ModelGraphFrames modelFrames;
      InversionControl control;
      Logical cancelled = true;
      const auto open = [&] {
        if (model) {
          EditModelDialog(s, sm, dataFrames, modelFrames, control, false, cancelled);
        } else {
          e.edit(d, cancelled);
        }
      };
      // Every cell of rows 2 to 6 as shown, in the columns a user can reach, but for those
      // that follow from the cells compared: the apparent resistivity computed from V/I
      // (OK computes it in every row), and the model's depths and elevations (columns 5
      // and 6), which follow the thickness of row 1.
      const auto rows = [&] {
        std::vector<std::string> out;
        for (int row = 2; row <= std::min(6, KitInfoGrid(grid, kKitGridRows)); ++row)
          for (int c = 1; c <= KitInfoGrid(grid, kKitGridColumns); ++c)
            if (KitScriptGridColumnState(dialog, grid, c) == 1 && !(model && (c == 5 || c == 6)) &&
                !(e.ratio != 0 && c == e.ratio + 1))
              out.push_back(KitScriptGridCellText(dialog, grid, c, row));
        return out;
      };
      std::vector<std::string> before, after;
      KitScriptAddStep([&] {
        before = rows();
        if (k.clickRowNumber) {
          KitScriptUserGridClick(dialog, grid, 1, 1);
        } else {
          KitScriptUserGridCell(dialog, grid, column(k.start), 1);
        }
      });
      for (const char* key : k.keys) {
        KitScriptAddStep([&, key] {
          if (std::string(key) == "#") {
            const std::string computed = KitScriptGridCellText(dialog, grid, e.ratio + 1, 3);
            KitScriptUserTyping(dialog, computed.substr(computed.find_first_not_of(' '), 1));
          } else if (std::isdigit(static_cast<unsigned char>(key[0]))) {
            KitScriptUserTyping(dialog, key);
          } else {
            KitScriptUserKey(dialog, key);
          }
        });
      }
      KitScriptAddStep([&] { KitScriptUserClick(dialog, kButtonOk); });
      open();
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes().front().message;
      EXPECT_FALSE(cancelled);

      std::vector<float> row1;
      float voltage = 0, current = 0, ratio = 0;
      KitScriptAddStep([&] {
        after = rows();
        for (const Typed& t : k.row1) row1.push_back(CellValue(dialog, grid, column(t.column), 1));
        if (e.ratio != 0) {
          voltage = CellValue(dialog, grid, e.voltage, 1);
          current = CellValue(dialog, grid, e.current, 1);
          ratio = CellValue(dialog, grid, e.ratio, 1);
        }
        KitScriptUserClick(dialog, kButtonCancel);
      });
      open();
      EXPECT_EQ(after, before);
      ASSERT_EQ(row1.size(), k.row1.size());
      for (std::size_t i = 0; i < row1.size(); ++i)
        EXPECT_EQ(row1[i], k.row1[i].value) << "column " << column(k.row1[i].column);
      if (e.ratio != 0) {
        EXPECT_FLOAT_EQ(ratio, voltage / current);
      }
    }
  }
}

// EM conductivity points of VMD ONLY: the HMD columns are disabled.
const Editor kEmVmd{"EM conductivity, VMD only", EditEmConductivityData, kDialogEmConductivityData,
                    kGridEmConductivity, [] { return EditorPointsAs("EM Conductivity Data", 2, 3, 2, 3); }};
// 65 points of both dipoles: a click on row 55 scrolls the grid far from row 1.
const Editor kEm65{"EM conductivity, 65 points", EditEmConductivityData, kDialogEmConductivityData,
                   kGridEmConductivity, [] {
                     SoundingData d = EditorPointsAs("EM Conductivity Data", 2, 3, 2, 1);
                     const int n = 65;
                     d.H.PointCount = n;
                     d.NSET(1) = n;
                     d.TIME.allocate(n, 3);
                     d.VOLTS.allocate(n, 2);
                     d.UVOLTS.allocate(n, 2);
                     d.UVOLTS.fill(5.0f);
                     d.LMASK.allocate(n, 2);
                     for (int i = 1; i <= n; ++i) {
                       for (int j = 1; j <= 3; ++j)
                         d.TIME(i, j) = 10.0f * static_cast<float>(i) + static_cast<float>(j);
                       for (int j = 1; j <= 2; ++j)
                         d.VOLTS(i, j) = 100.0f * static_cast<float>(i) + static_cast<float>(j);
                     }
                     return d;
                   }};

// The sweeps of a coincident loop: its Coil Area column is disabled.
const Editor kTemCoincident{"TEM sweeps, coincident loop", EditTemData, kDialogTemData, kGridTemSweeps, [] {
                              SoundingData d = kTemTwoSweeps.points();
                              d.H.DataType = "Coincident Loop TEM";
                              return d;
                            }};

// Clicks with the editor's loop running between them and the keys, from row 1's first
// cell: a click on the square of another row's Mask? (Fix?) box, then Left and a digit;
// the same click, then Delete Row; a click on a disabled cell of another row (the other
// dipole's reading, EM conductivity of one dipole; a coincident loop's Coil Area), then a
// digit, or Delete Row; Ctrl+End and a digit. Each time OK: no row but the one clicked (reached) has changed,
// and the point (layer) deleted is the one clicked. The model's "Elev" typed on its half-space row makes a
// thickness of the half-space there, which OK refuses naming that row.
// The same with the row clicked scrolled out of view, by real wheel events or clicks on
// the scroll bar, before a digit, Delete Row or Space: the cell clicked comes back into
// view as the key or the button acts (Delete Row: before the editor's loop hears of the
// button), it is on the screen at OK, and OK stores what it shows.
TEST_F(GridTabKeysTest, ClicksTakeTheKeysAndRowCommandsToTheRowClicked) {
  const Editor kModel{"model", nullptr, kDialogResistivityModel, kFieldModelGrid, nullptr};
  struct Layout {
    const Editor* editor;
    int mask;        // a check-box column, 0 for none
    bool leftTakes;  // the cell left of it takes typing
    int disabled;    // a disabled column, 0 for none
    int disabledTo;  // the cell a click there makes current
    int row;         // the row clicked
    int points;      // rows of data: Ctrl+End goes to the last
  };
  const std::vector<Layout> layouts = {
      {&kApparent, 4, true, 0, 0, 3, 4},
      {&kApparentSchlumberger, 5, true, 0, 0, 3, 4},
      {&kApparentIpWenner, 6, true, 0, 0, 3, 4},
      {&kApparentIp, 5, true, 0, 0, 3, 4},
      {&kVi, 7, false, 0, 0, 3, 4},  // left of Mask? the computed apparent resistivity
      {&kViSchlumberger, 8, false, 0, 0, 3, 4},
      {&kViIpWenner, 9, true, 0, 0, 3, 4},
      {&kViIp, 8, false, 0, 0, 3, 4},
      {&kMaxMin, 4, true, 0, 0, 3, 4},
      {&kEm, 8, true, 0, 0, 3, 4},
      {&kEmHmd, 6, true, 7, 6, 3, 4},  // VMD disabled: its Mask? left of it
      {&kEmVmd, 8, true, 5, 4, 3, 4},  // HMD disabled: Height left of it
      {&kEm65, 6, true, 0, 0, 55, 65},
      {&kMt, 8, true, 0, 0, 3, 4},
      {&kTem, 4, true, 0, 0, 3, 4},
      {&kTemCoincident, 0, false, 4, 3, 2, 2},  // Coil Area disabled: Ramp left of it
      {&kModel, 3, true, 0, 0, 3, 4},
  };
  // kValue: a click on the value left of the Mask? (Fix?) box, V where that is computed;
  // kBox: a click on a check box beside its square, which leaves the box as it is.
  enum class Click { kSquare, kDisabled, kCtrlEnd, kValue, kBox };
  enum class Scroll { kNone, kWheel, kBar };
  struct Sequence {
    const char* how;
    Click click;
    bool deleteRow;  // else a digit typed (Space on a box)
    Scroll scroll = Scroll::kNone;
  };
  const std::vector<Sequence> sequences = {
      {"the square of a check box, Left and a digit", Click::kSquare, false},
      {"the square of a check box and Delete Row", Click::kSquare, true},
      {"a disabled cell and a digit", Click::kDisabled, false},
      {"a disabled cell and Delete Row", Click::kDisabled, true},
      {"Ctrl+End and a digit", Click::kCtrlEnd, false},
      {"a value, the wheel and a digit", Click::kValue, false, Scroll::kWheel},
      {"a value, the scroll bar and a digit", Click::kValue, false, Scroll::kBar},
      {"a value, the wheel and Delete Row", Click::kValue, true, Scroll::kWheel},
      {"the square of a check box, the scroll bar and Delete Row", Click::kSquare, true, Scroll::kBar},
      {"a check box, the wheel and Space", Click::kBox, false, Scroll::kWheel},
      {"a check box, the scroll bar and Space", Click::kBox, false, Scroll::kBar},
  };
  for (const Layout& l : layouts) {
    const Editor& e = *l.editor;
    const bool model = l.editor == &kModel;
    const int dialog = e.dialog, grid = e.grid;
    for (const Sequence& q : sequences) {
      if ((q.click == Click::kDisabled && l.disabled == 0) ||
          ((q.click == Click::kSquare || q.click == Click::kBox) && l.mask == 0))
        continue;
      // The row commands act on the grid of times, not on the sweeps, whose grid has a
      // row a sweep (Ctrl+End went to the last sweep before too) and never scrolls.
      if ((q.deleteRow || q.click == Click::kCtrlEnd || q.scroll != Scroll::kNone) && grid == kGridTemSweeps)
        continue;
      const bool space = q.click == Click::kBox;
      const int valueColumn = l.leftTakes ? l.mask - 1 : e.voltage;
      SCOPED_TRACE(std::string(e.name) + ": " + q.how);
      KitScriptEnd();
      KitScriptBegin();
      SoundingData d = model ? SoundingData() : e.points();
      SoundingRecord s, sm;
      modeltest::SetModel(s, {100, 10, 1000, 30}, {5, 20, 10});
      DataGraphFrames dataFrames;
      ModelGraphFrames modelFrames;
      InversionControl control;
      Logical cancelled = true;
      const auto open = [&] {
        if (model) {
          EditModelDialog(s, sm, dataFrames, modelFrames, control, false, cancelled);
        } else {
          e.edit(d, cancelled);
        }
      };
      // The cells of every row of data and two more, as shown, in the columns a user can
      // reach, but for the row numbers and the values that follow from others: the
      // computed apparent resistivity, the model's depths and elevations.
      const auto rows = [&] {
        std::vector<std::vector<std::string>> out;
        for (int row = 1; row <= l.points + 2; ++row) {
          out.emplace_back();
          for (int c = 2; c <= KitInfoGrid(grid, kKitGridColumns); ++c)
            out.back().push_back(KitScriptGridColumnState(dialog, grid, c) == 1 &&
                                         !(model && (c == 5 || c == 6)) && !(e.ratio != 0 && c == e.ratio + 1)
                                     ? KitScriptGridCellText(dialog, grid, c, row)
                                     : std::string());
        }
        return out;
      };
      std::vector<std::vector<std::string>> before, after;
      int reached = 0;  // the row current after the click or key
      // The current cell on the screen: scrolled away, as the key or button acted, at OK.
      const auto shown = [&] {
        return KitScriptGridCellShown(dialog, grid, KitInfoGrid(grid, kKitGridCurrentColumn),
                                      KitInfoGrid(grid, kKitGridCurrentRow));
      };
      bool shownAway = false, shownActing = false, shownAtOk = false;
      KitScriptAddStep([&] {
        before = rows();
        KitScriptUserGridCell(dialog, grid, 2, 1);
      });
      KitScriptAddStep([&] {
        if (q.click == Click::kSquare) {
          KitScriptUserGridCheckClick(dialog, grid, l.mask, l.row);
        } else if (q.click == Click::kDisabled) {
          KitScriptUserGridClick(dialog, grid, l.disabled, l.row);
        } else if (q.click == Click::kValue || q.click == Click::kBox) {
          KitScriptUserGridClick(dialog, grid, space ? l.mask : valueColumn, l.row);
        } else {
          KitScriptUserKey(dialog, "Ctrl+End");
        }
      });
      if (q.scroll != Scroll::kNone) {
        KitScriptAddStep([&] {
          if (q.scroll == Scroll::kWheel) {
            KitScriptUserGridWheel(dialog, grid, 4);
          } else {
            KitScriptUserGridScrollBar(dialog, grid, 2);
          }
          shownAway = shown();
        });
      }
      KitScriptAddStep([&] {
        reached = KitInfoGrid(grid, kKitGridCurrentRow);
        if (q.deleteRow) {
          KitScriptUserClick(dialog, model ? kModelButtonDeleteRow : kButtonDeleteRow);
        } else if (space) {
          KitScriptUserKey(dialog, "Space");
        } else if (q.click == Click::kSquare) {
          KitScriptUserKey(dialog, "Left");
        }
        shownActing = shown();
      });
      if (!q.deleteRow && !space) {
        KitScriptAddStep([&] {
          KitScriptUserTyping(dialog, "7");
          shownActing = shown();
        });
      }
      KitScriptAddStep([&] {
        shownAtOk = shown();
        KitScriptUserClick(dialog, kButtonOk);
      });
      // Refused: the message is answered, and Cancel.
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([&] {
        if (KitDialogIsVisible(dialog)) KitScriptUserClick(dialog, kButtonCancel);
      });
      open();
      const int row = q.click == Click::kCtrlEnd ? l.points : l.row;
      EXPECT_EQ(reached, row);
      if (q.scroll != Scroll::kNone) {
        EXPECT_FALSE(shownAway);
        EXPECT_TRUE(shownActing);
        EXPECT_TRUE(shownAtOk);
      }
      std::vector<std::string> messages;
      for (const KitScriptMessageBox& box : KitScriptMessageBoxes()) messages.push_back(box.message);
      if (model && q.click == Click::kCtrlEnd) {
        EXPECT_EQ(messages, std::vector<std::string>{"Not all cells contain valid values (Thick, row 4: the "
                                                     "last layer has no thickness)"});
      } else {
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_FALSE(cancelled);
      }

      float typed = 0;
      KitScriptEnd();
      KitScriptBegin();
      KitScriptAddStep([&] {
        after = rows();
        const int column = q.click == Click::kSquare     ? l.mask - 1
                           : q.click == Click::kDisabled ? l.disabledTo
                           : q.click == Click::kValue    ? valueColumn
                                                         : 0;
        if (column != 0) typed = CellValue(dialog, grid, column, row);
        KitScriptUserClick(dialog, kButtonCancel);
      });
      open();
      std::vector<std::vector<std::string>> expected = before;
      const auto r = static_cast<std::size_t>(row - 1);
      if (q.deleteRow) {
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(r));
        expected.push_back(before.back());
      } else if (!(model && q.click == Click::kCtrlEnd)) {
        // The row reached may have changed (the box clicked, the value typed), no other.
        ASSERT_LT(r, after.size());
        expected[r] = after[r];
        if (q.click == Click::kSquare || space) {
          const std::size_t box = static_cast<std::size_t>(l.mask - 2);
          EXPECT_EQ(after[r][box], before[r][box] == "1" ? "0" : "1");
          if (q.click == Click::kSquare && l.leftTakes) {
            EXPECT_EQ(typed, 7.0f);
          }
        }
        if ((q.click == Click::kDisabled && l.disabledTo != l.mask) || q.click == Click::kValue) {
          EXPECT_EQ(typed, 7.0f);
        }
      }
      EXPECT_EQ(after, expected);
    }
  }
}

}  // namespace
