// The data editors as a person uses them with the keyboard: the Add To and Multiply
// By prompts take the number typed in place of the one they show, and after a
// prompt, the geometry file chooser or a message box the next keys typed land in
// the grid's current cell. Every key is its own step: the editor's loop (or the
// prompt's) runs between them.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor_fixture.h"
#include "editors/data_editor_apparent_resistivity.h"
#include "editors/data_editor_voltage_current.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_prompts_ids.h"

namespace {

class EditorPromptFocusTest : public EditorTest {};

// Three points at spacing (AB/2) 20, 30, 40 (MN 1), apparent resistivity 100; with
// their voltage 50 mV and current 10 mA for the voltage and current editor.
SoundingData ThreePoints(const char* type, bool voltageCurrent) {
  SoundingData d;
  d.H.DataType = type;
  d.H.ValueCount = 1;
  d.H.VoltageCurrentData = voltageCurrent;
  d.H.PointCount = 3;
  d.H.SweepCount = 1;
  d.H.AbscissaRows = 2;
  d.TIME.allocate(3, 2);
  d.VOLTS.allocate(3, 3);
  d.UVOLTS.allocate(3, 1);
  d.LMASK.allocate(3, 1);
  d.LOGDAT.allocate(1);
  d.NSET.allocate(1);
  d.NSET(1) = 3;
  for (int i = 1; i <= 3; ++i) {
    d.TIME(i, 1) = 10.0f + 10.0f * static_cast<float>(i);
    d.TIME(i, 2) = 1.0f;
    d.VOLTS(i, 1) = 100.0f;
    d.VOLTS(i, 2) = 50.0f;
    d.VOLTS(i, 3) = 10.0f;
  }
  return d;
}

struct Editor {
  const char* name;
  void (*edit)(SoundingData&, Logical&);
  const char* type;
  bool voltageCurrent;
  int dialog, grid;
};
const Editor kEditors[] = {
    {"voltage and current, Schlumberger", EditVoltageCurrentData, "Schlumberger Array", true,
     kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger},
    {"apparent resistivity, Wenner", EditApparentResistivityData, "Wenner Array", false,
     kDialogApparentResistivity, kGridApparentResistivity},
};

// Multiply By 2, then 3, Add To 2, then 1, on the spacing column from row 2, each
// typed into the real prompt (which shows the number last entered); then "7" and
// Enter typed with no click: row 2 takes 7. Spacings 20, 30, 40 become 20, 7, 243.
TEST_F(EditorPromptFocusTest, ColumnArithmeticTakesTheNumbersTypedAndTheKeysGoBackToTheGrid) {
  for (const Editor& e : kEditors) {
    SCOPED_TRACE(e.name);
    KitScriptEnd();
    KitScriptBegin();
    SoundingData d = ThreePoints(e.type, e.voltageCurrent);
    const int dlg = e.dialog, g = e.grid;
    KitScriptTypeIntoDialog(kDialogGetReal, "2");
    KitScriptTypeIntoDialog(kDialogGetReal, "3");
    KitScriptTypeIntoDialog(kDialogGetReal, "2");
    KitScriptTypeIntoDialog(kDialogGetReal, "1");
    float afterMultiply[2] = {0, 0}, afterAdd[2] = {0, 0};
    const auto spacings = [&](float(&out)[2]) {
      WDialogSelect(dlg);
      WGridGetCellReal(g, 2, 2, out[0]);
      WGridGetCellReal(g, 2, 3, out[1]);
    };
    KitScriptAddStep([&] { KitScriptUserGridCell(dlg, g, 2, 2); });
    KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonMultiplyBy); });
    KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonMultiplyBy); });
    KitScriptAddStep([&] {
      spacings(afterMultiply);
      KitScriptUserClick(dlg, kButtonAddTo);
    });
    KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonAddTo); });
    KitScriptAddStep([&] {
      spacings(afterAdd);
      KitScriptUserTyping(dlg, "7");
    });
    KitScriptAddStep([&] { KitScriptUserKey(dlg, "Return"); });
    KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonOk); });
    Logical cancelled = true;
    e.edit(d, cancelled);
    EXPECT_EQ(afterMultiply[0], 180.0f);
    EXPECT_EQ(afterMultiply[1], 240.0f);
    EXPECT_EQ(afterAdd[0], 183.0f);
    EXPECT_EQ(afterAdd[1], 243.0f);
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(d.H.PointCount, 3);
    EXPECT_EQ(d.TIME(1, 1), 20.0f);
    EXPECT_EQ(d.TIME(2, 1), 7.0f);
    EXPECT_EQ(d.TIME(3, 1), 243.0f);
    ASSERT_EQ(KitScriptModalDialogs().size(), 4u);
    EXPECT_EQ(KitScriptModalDialogs()[1].shown.at(kFieldPromptReal), "2.0");
    EXPECT_EQ(KitScriptModalDialogs()[3].shown.at(kFieldPromptReal), "2.0");
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }
}

// Open Geometry through the real file chooser, and the message box of a folder chosen:
// afterwards the keys typed land in the cell that was current.
TEST_F(EditorPromptFocusTest, AfterTheGeometryChooserAndAMessageTheKeysGoToTheCurrentCell) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vostrane-prompt-focus-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "three.GEO";
  std::ofstream(file) << "     15.00      1.00\n     25.00      1.00\n     35.00      1.00\n";
  const std::filesystem::path folder = dir / "folder.GEO";
  std::filesystem::create_directories(folder);
  const Editor& e = kEditors[1];
  SoundingData d = ThreePoints(e.type, e.voltageCurrent);
  const int dlg = e.dialog, g = e.grid;
  KitScriptTypeIntoFileSelector(file.string());
  KitScriptAnswerFileSelector(folder.string());
  KitScriptAnswerMessageBox(kKitAnswerOk);
  std::string spacings;
  KitScriptAddStep([&] { KitScriptUserGridCell(dlg, g, 3, 2); });
  KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonOpenGeometry); });
  KitScriptAddStep([&] {
    spacings = KitScriptGridCellText(dlg, g, 2, 1) + "," + KitScriptGridCellText(dlg, g, 2, 3);
    KitScriptUserTyping(dlg, "5");
  });
  KitScriptAddStep([&] { KitScriptUserKey(dlg, "Return"); });
  // A folder chosen is no geometry file: the editor says so.
  KitScriptAddStep([&] { KitScriptUserGridCell(dlg, g, 3, 3); });
  KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonOpenGeometry); });
  KitScriptAddStep([&] { KitScriptUserTyping(dlg, "8"); });
  KitScriptAddStep([&] { KitScriptUserKey(dlg, "Return"); });
  KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonOk); });
  Logical cancelled = true;
  e.edit(d, cancelled);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(spacings, "15.00,35.00");
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(d.H.PointCount, 3);
  EXPECT_EQ(d.TIME(2, 1), 25.0f);
  EXPECT_EQ(d.VOLTS(2, 1), 5.0f);
  EXPECT_EQ(d.VOLTS(3, 1), 8.0f);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message.rfind("CANNOT OPEN FILE: ", 0), 0u);
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

}  // namespace
