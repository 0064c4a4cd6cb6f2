// The voltage view (View > Voltage, View > Linear Time Scale) on the running
// program: it is the TEM sounding's view; a DC sounding made after it by File > New
// or by an import is drawn under its own caption on a log spacing axis, its View
// menu has no Voltage item, and the next TEM sounding starts in its own view.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graphs_state.h"
#include "kit/kit_draw.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell/shell_state.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;

class VoltageViewTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    KitDrawRecordEnable(true);
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    ShellTest::TearDown();
  }

  static void Type(int dialog, int grid, int column, int row, const char* text) {
    KitScriptUserGridCell(dialog, grid, column, row, text);
  }

  // The save-changes prompt of an unsaved sounding answered No.
  static void DiscardChanges() {
    if (!static_cast<bool>(Shell().S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  }

  // File > New > TEM Sounding: a central loop, one sweep of five gates.
  void NewTem() {
    DiscardChanges();
    KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kFieldSweeps, "1"}});
    KitScriptAddStep([] {
      KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
      KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
      for (int column : {2, 4, 5, 6})
        Type(kDialogTemData, kGridTemSweeps, column, 1, column == 2 ? "25" : "5");
      for (int r = 1; r <= 5; ++r) {
        Type(kDialogTemData, kGridTemTimes, 2, r, std::to_string(r).c_str());
        Type(kDialogTemData, kGridTemTimes, 3, r, std::to_string(1000 - 100 * r).c_str());
      }
      KitScriptUserClick(kDialogTemData, kButtonOk);
    });
    Drawn(kCmdNewTemSounding);
    ASSERT_EQ(Shell().S.D.H.DataType, "Central Loop TEM");
  }

  // File > New > DC Sounding: Schlumberger apparent resistivities, three spacings.
  void NewDc() {
    DiscardChanges();
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                          {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAddStep([] {
      const int d = kDialogApparentResistivitySchlumberger, g = kGridApparentResistivitySchlumberger;
      const char* rows[3][3] = {{"1.5", "1", "40"}, {"3", "1", "35"}, {"6", "1", "20"}};
      for (int r = 1; r <= 3; ++r)
        for (int c = 2; c <= 4; ++c) Type(d, g, c, r, rows[r - 1][c - 2]);
      KitScriptUserClick(d, kButtonOk);
    });
    Drawn(kCmdNewDcSounding);
    ASSERT_EQ(Shell().S.D.H.DataType, "Schlumberger Array");
  }

  // File > Import > flat DC file: Wenner apparent resistivities.
  void ImportDc() {
    const fs::path file = WorkDir() / "dc.dat";
    shelltest::WriteFile(file, "1 100\n2 90\n4 80\n8 70\n");
    DiscardChanges();
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector(file.string());
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
    Drawn(kCmdImportDcData);
    ASSERT_EQ(Shell().S.D.H.DataType, "Wenner Array");
  }

  // Runs a command with an empty drawing record, so that the record holds what it drew.
  void Drawn(int command) {
    KitDrawRecordClear();
    EXPECT_TRUE(Command(command));
  }

  // The upright texts drawn in the main window (the ordinate captions).
  static std::vector<std::string> UprightTexts() {
    std::vector<std::string> texts;
    for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
      if (p.kind == KitPrimitiveKind::kText && p.angle == 90.0f) texts.push_back(p.text);
    return texts;
  }
  static std::string Voltage() { return AxisTitleTable.CLVOLT.trimmed(); }
  static std::string Resistivity() { return AxisTitleTable.CLRES.trimmed(); }

  // The data graph's ordinate as drawn: its caption, and no voltage caption elsewhere.
  static void ExpectCaption(const std::string& caption) {
    const std::vector<std::string> texts = UprightTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), caption);
    if (caption != Voltage()) {
      for (const std::string& t : texts) EXPECT_NE(t, Voltage());
    }
  }

  static bool OffersVoltage() {
    for (int item : KitScriptMenuItems(kKitMainWindow))
      if (item == kCmdViewVoltage || item == kCmdViewLinearTime) return true;
    return false;
  }

  // A DC sounding: its own caption on a log spacing axis, no Voltage item and no
  // voltage view kept for a later sounding.
  static void ExpectDcView() {
    ExpectCaption(Resistivity());
    EXPECT_FALSE(OffersVoltage());
    EXPECT_FALSE(static_cast<bool>(ViewFlags.ShowVoltage));
    EXPECT_FALSE(static_cast<bool>(ViewFlags.LinearTimeScale));
    EXPECT_TRUE(static_cast<bool>(Shell().DataFrames[0].LogX));
  }
};

TEST_F(VoltageViewTest, ADcSoundingAfterTheVoltageViewDrawsItsOwnCaptionByNewAndByImport) {
  NewTem();
  ExpectCaption(Resistivity());
  EXPECT_TRUE(OffersVoltage());
  Drawn(kCmdViewVoltage);
  ExpectCaption(Voltage());
  Drawn(kCmdViewLinearTime);
  ExpectCaption(Voltage());
  EXPECT_FALSE(static_cast<bool>(Shell().DataFrames[0].LogX));

  {
    SCOPED_TRACE("File > New DC sounding");
    NewDc();
    ExpectDcView();
  }
  {
    SCOPED_TRACE("back to a TEM sounding: its own view, Voltage unchecked");
    NewTem();
    ExpectCaption(Resistivity());
    EXPECT_TRUE(OffersVoltage());
    EXPECT_EQ(Checked(kCmdViewVoltage), 0);
    EXPECT_EQ(Checked(kCmdViewLinearTime), 0);
    EXPECT_TRUE(static_cast<bool>(Shell().DataFrames[0].LogX));
    Drawn(kCmdViewVoltage);
    ExpectCaption(Voltage());
    EXPECT_EQ(Checked(kCmdViewVoltage), 1);
  }
  {
    SCOPED_TRACE("File > Import > flat DC file");
    ImportDc();
    ExpectDcView();
    Drawn(kCmdUnzoom);  // laid out and drawn again
    ExpectDcView();
  }
}

}  // namespace
