// Where the keyboard is in the data editors, as a person finds it typing with no click
// first: every editor opens with it in the grid's current cell (row 1's first cell for a
// new sounding), and after a button of the editor it is back in that cell. A padded
// name shows without its blanks, so a click in it and a letter typed add the letter
// after the text. Every key is a step of its own: the editor's loop runs between them.

#include <functional>
#include <string>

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

struct Editor {
  const char* name;
  std::function<void(SoundingData&, Logical&)> edit;
  int dialog, grid;
  std::function<SoundingData()> points;  // four points
};

const Editor kEditors[] = {
    {"apparent resistivity, Wenner", EditApparentResistivityData, kDialogApparentResistivity,
     kGridApparentResistivity, [] { return EditorPointsAs("Wenner Array", 1, 1, 1); }},
    {"apparent resistivity with IP, Schlumberger", EditApparentResistivityData,
     kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger,
     [] { return EditorPointsAs("Schlumberger Array", 2, 2, 2); }},
    {"voltage and current, Wenner", EditVoltageCurrentData, kDialogVoltageCurrent, kGridVoltageCurrent,
     [] { return EditorPointsAs("Wenner Array", 1, 1, 3, 0, true); }},
    {"voltage and current with IP, Schlumberger", EditVoltageCurrentData, kDialogVoltageCurrentIpSchlumberger,
     kGridVoltageCurrentIpSchlumberger,
     [] { return EditorPointsAs("Schlumberger Array", 2, 2, 4, 0, true); }},
    {"MaxMin", EditMaxMinData, kDialogMaxMinData, kGridMaxMin,
     [] { return EditorPointsAs("Horizontal Coplanar", 2, 3, 2, 1); }},
    {"EM conductivity", EditEmConductivityData, kDialogEmConductivityData, kGridEmConductivity,
     [] { return EditorPointsAs("EM Conductivity Data", 2, 3, 2, 1); }},
    {"MT", EditMtData, kDialogMtData, kGridMt,
     [] { return EditorPointsAs("Magnetotelluric Data", 2, 1, 2); }},
    {"TEM", EditTemData, kDialogTemData, kGridTemTimes, EditorTemPoints},
};

std::string Cell(const Editor& e, int column, int row) {
  return KitScriptGridCellText(e.dialog, e.grid, column, row);
}

class EditorKeyboardFocusTest : public EveryEditorTest {};

// The first key typed after the editor opened, with no click: it lands in row 1's first
// cell (column 2), of a sounding with points and of a new one alike.
TEST_F(EditorKeyboardFocusTest, EveryEditorOpensWithTheKeyboardInTheGrid) {
  for (const Editor& e : kEditors) {
    for (const bool fresh : {false, true}) {
      SCOPED_TRACE(std::string(e.name) + (fresh ? ", new sounding" : ""));
      KitScriptEnd();
      KitScriptBegin();
      int focus = 0;
      std::string typed, below;
      KitScriptAddStep([&] {
        focus = KitScriptFocusField(e.dialog);
        KitScriptUserTyping(e.dialog, "7");
      });
      KitScriptAddStep([&] { KitScriptUserKey(e.dialog, "Return"); });
      KitScriptAddStep([&] {
        typed = Cell(e, 2, 1);
        below = Cell(e, 2, 2);
        KitScriptUserClick(e.dialog, kButtonCancel);
      });
      SoundingData d = e.points();
      if (fresh) d.H.PointCount = 0;
      Logical cancelled = false;
      e.edit(d, cancelled);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      EXPECT_EQ(focus, e.grid);
      EXPECT_EQ(std::stof(typed.empty() ? "0" : typed), 7.0f) << typed;
      EXPECT_EQ(below.empty(), fresh) << below;  // row 2 as it was
      EXPECT_TRUE(cancelled);
    }
  }
}

// A button of the editor leaves the keyboard in the grid's current cell: the digit typed
// next, with no click, replaces that cell. Insert Row and Insert Cell put an empty cell
// at row 2 (the 7 fills it); Delete Row and Delete Cell bring row 3 up (the 7 replaces it).
TEST_F(EditorKeyboardFocusTest, AfterARowOrCellButtonTheDigitTypedLandsInTheCurrentCell) {
  const Editor& e = kEditors[0];
  struct Case {
    int button;
    const char* row3;  // the spacing of row 3 afterwards
  };
  const Case cases[] = {
      {kButtonInsertRow, "21.00"},
      {kButtonInsertCell, "21.00"},
      {kButtonDeleteRow, "41.00"},
      {kButtonDeleteCell, "41.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    KitScriptEnd();
    KitScriptBegin();
    int focus = 0;
    std::string row2, row3;
    KitScriptAddStep([&] { KitScriptUserGridCell(e.dialog, e.grid, 2, 2); });
    KitScriptAddStep([&] { KitScriptUserClick(e.dialog, c.button); });
    KitScriptAddStep([&] {
      focus = KitScriptFocusField(e.dialog);
      KitScriptUserTyping(e.dialog, "7");
    });
    KitScriptAddStep([&] { KitScriptUserKey(e.dialog, "Return"); });
    KitScriptAddStep([&] {
      row2 = Cell(e, 2, 2);
      row3 = Cell(e, 2, 3);
      KitScriptUserClick(e.dialog, kButtonCancel);
    });
    SoundingData d = e.points();
    Logical cancelled = false;
    e.edit(d, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(focus, e.grid);
    EXPECT_EQ(row2, "7.00");
    EXPECT_EQ(row3, c.row3);
  }
}

// Hide of the instrument table: the keyboard comes back to the editor's current cell.
TEST_F(EditorKeyboardFocusTest, AfterHidingTheInstrumentTableTheDigitTypedLandsInTheCurrentCell) {
  const Editor& e = kEditors[5];
  int focus = 0;
  std::string typed;
  bool tableShown = false;
  KitScriptAddStep([&] { KitScriptUserGridCell(e.dialog, e.grid, 3, 2); });
  KitScriptAddStep([&] { KitScriptUserClick(e.dialog, kButtonSpecs); });
  KitScriptAddStep([&] {
    tableShown = KitDialogIsVisible(kDialogEmSpecs);
    KitScriptUserClick(kDialogEmSpecs, kButtonSpecsHide);
  });
  KitScriptAddStep([&] {
    focus = KitScriptFocusField(e.dialog);
    KitScriptUserTyping(e.dialog, "7");
  });
  KitScriptAddStep([&] { KitScriptUserKey(e.dialog, "Return"); });
  KitScriptAddStep([&] {
    typed = Cell(e, 3, 2);
    KitScriptUserClick(e.dialog, kButtonCancel);
  });
  SoundingData d = e.points();
  Logical cancelled = false;
  e.edit(d, cancelled);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_TRUE(tableShown);
  EXPECT_FALSE(KitDialogIsVisible(kDialogEmSpecs));
  EXPECT_EQ(focus, e.grid);
  EXPECT_EQ(std::stof(typed.empty() ? "0" : typed), 7.0f) << typed;
}

// Names padded to their record's length (MaxMin's and MT's Data Set Name, MT's
// Reference) show without the blanks: a click in the field and a letter typed add the
// letter after the text, and OK stores the name padded again. OK with no change leaves
// every name byte for byte as it was.
TEST_F(EditorKeyboardFocusTest, AClickInAPaddedNameAndALetterTypedAddTheLetterAfterTheText) {
  struct Case {
    const Editor* editor;
    int field;
    std::function<std::string(const SoundingData&)> stored;
  };
  const auto name = [](const SoundingData& d) { return std::string(d.H.SoundingName.view()); };
  const auto reference = [](const SoundingData& d) { return std::string(d.H.ReferenceLabel.view()); };
  const Case cases[] = {
      {&kEditors[4], kFieldDataSetName, name},
      {&kEditors[6], kFieldDataSetName, name},
      {&kEditors[6], kFieldReference, reference},
  };
  for (const Case& c : cases) {
    const Editor& e = *c.editor;
    SCOPED_TRACE(std::string(e.name) + ", field " + std::to_string(c.field));
    for (const bool change : {true, false}) {
      KitScriptEnd();
      KitScriptBegin();
      SoundingData d = e.points();
      d.H.SoundingName = "Line 4";
      d.H.ReferenceLabel = "Remote B";
      const SoundingData before = d;
      std::string shown;
      if (change) {
        KitScriptAddStep([&] {
          shown = KitScriptFieldText(e.dialog, c.field);
          KitScriptUserFieldClick(e.dialog, c.field);
        });
        KitScriptAddStep([&] { KitScriptUserTyping(e.dialog, "X"); });
      }
      KitScriptAddStep([&] { KitScriptUserClick(e.dialog, kButtonOk); });
      Logical cancelled = true;
      e.edit(d, cancelled);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes().front().message;
      EXPECT_FALSE(cancelled);
      const std::string was = c.stored(before);
      const std::string text = was.substr(0, was.find_last_not_of(' ') + 1);  // "Line 4", "Remote B"
      if (change) {
        EXPECT_EQ(shown, text);
        std::string padded = text + "X";
        padded.resize(was.size(), ' ');
        EXPECT_EQ(c.stored(d), padded);
      } else {
        EXPECT_EQ(name(d), name(before));
        EXPECT_EQ(reference(d), reference(before));
        EXPECT_EQ(std::string(d.H.RotationLabel.view()), std::string(before.H.RotationLabel.view()));
      }
    }
  }
}

}  // namespace
