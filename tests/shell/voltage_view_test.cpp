// The voltage view (View > Voltage, View > Linear Time Scale) on the running
// program: it is the TEM sounding's view; a DC sounding made after it by File > New
// or by an import is drawn under its own caption on a log spacing axis, its View
// menu has no Voltage item, and the next TEM sounding starts in its own view. It
// names the sounding's voltage unit on the screen, in the cursor readout, in the
// point box and on the printed graph page.

#include "graphs/voltage_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell/shell_state.h"
#include "shell_fixture.h"
#include "tests/reports/report_fixture.h"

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
    AxisTitleTable.CLVOLT = AxisTitleTableRecord{}.CLVOLT;  // a test's own caption goes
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

  // File > New > TEM Sounding: a central loop, one sweep of five gates, the
  // voltages in the unit of radio button `units`.
  void NewTem(int units = kRadioNanoVoltsPerM2) {
    DiscardChanges();
    KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                          {{kRadioCentralLoop, "x"}, {units, "x"}, {kFieldSweeps, "1"}});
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

  // File > Import > USF Data File: a central-loop sounding of three gates whose
  // voltages the file gives in `units` (its VOLTAGE_UNITS word).
  void ImportUsfTem(const std::string& units) {
    const fs::path file = WorkDir() / "tem.usf";
    shelltest::WriteFile(file,
                         "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n"
                         "/ARRAY: Central Loop TEM\n/POINTS: 3\n/SWEEPS: 1\n/VOLTAGE_UNITS: " +
                             units +
                             "\n/END\nINDEX TIME VOLTAGE MASK\n1 1.0E-04 2.5E-06 1\n"
                             "2 2.0E-04 1.1E-06 1\n3 4.0E-04 4.0E-07 1\n/END\n");
    DiscardChanges();
    KitScriptAnswerFileSelector(file.string());
    KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
    Drawn(kCmdImportUsfFile);
    ASSERT_EQ(Shell().S.D.H.DataType, "Central Loop TEM");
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
  static std::string Voltage() { return VoltageCaption(Shell().S.D.H).trimmed(); }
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

// A TEM sounding in each voltage unit File > New offers and in the two a USF file
// gives, View > Voltage: the ordinate caption on the screen and on the printed
// graph page, the cursor readout over a point and the point box a click on it
// shows all name the sounding's unit, the caption with the default text. A
// caption set in the settings file is drawn as it stands.
TEST_F(VoltageViewTest, TheVoltageViewNamesTheSoundingsVoltageUnitWherever) {
  struct Case {
    const char* made;
    int radio;         // File > New's units button, 0: imported
    const char* usf;   // the USF file's VOLTAGE_UNITS
    const char* unit;  // as named
  };
  const Case cases[] = {
      {"New, V/A", kRadioVoltsPerAmp, nullptr, "V/Amp"},
      {"New, uV/A", kRadioMicroVoltsPerAmp, nullptr, "uV/Amp"},
      {"New, nV/A-m2", kRadioNanoVoltsPerAm2, nullptr, "nV/Am**2"},
      {"New, nV/m2", kRadioNanoVoltsPerM2, nullptr, "nV/m**2"},
      {"USF, V/AMP", 0, "V/AMP", "Uv/aMP"},
      {"USF, V/AM2", 0, "V/AM2", "nV/A-m^2"},
  };
  const std::string pdf = (WorkDir() / "graph.pdf").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    if (c.radio != 0) {
      NewTem(c.radio);
    } else {
      ImportUsfTem(c.usf);
    }
    Drawn(static_cast<bool>(ViewFlags.ShowVoltage) ? kCmdUnzoom : kCmdViewVoltage);
    ASSERT_TRUE(static_cast<bool>(ViewFlags.ShowVoltage));
    const std::string caption = std::string("Received Voltage (") + c.unit + ")";
    ExpectCaption(caption);

    // Over the first point: the readout, then a click on it.
    const SoundingRecord& s = Shell().S;
    const GraphFrame& f = Shell().DataFrames[0];
    const int x = static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(s.D.TIME(1, 1), f))));
    const int y =
        static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(s.D.VOLTS(1, 1), f))));
    KitScriptMouse(kKitMouseMove, 0, x, y, 1000);
    ASSERT_TRUE(MainRunQueuedMessages());
    std::string readout = KitScriptStatusBarText(kKitMainWindow, kStatusPartCursorY);
    readout.erase(readout.find_last_not_of(' ') + 1);
    const std::string suffix = std::string(" ") + c.unit;
    EXPECT_TRUE(readout.ends_with(suffix)) << readout;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptMouse(kKitMouseButDown, kKitLeftButton, x, y, 2000);
    ASSERT_TRUE(MainRunQueuedMessages());
    KitScriptMouse(kKitMouseButUp, kKitLeftButton, x, y, 2050);
    ASSERT_TRUE(MainRunQueuedMessages());
    ASSERT_FALSE(KitScriptMessageBoxes().empty());
    const std::string box = KitScriptMessageBoxes().back().message;
    EXPECT_NE(box.find(suffix + ": "), std::string::npos) << box;
    EXPECT_EQ(box.find("nV/A-m**2"), std::string::npos) << box;

    // File > Print, the graph page alone.
    KitHardcopySetPdfFile(pdf);
    KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk,
                          {{kFieldPrintGraphic, "1"},
                           {kFieldPrintData, "0"},
                           {kFieldPrintLayeredModel, "0"},
                           {kFieldPrintLayeredBounds, "0"},
                           {kFieldPrintLayeredResolution, "0"},
                           {kFieldPrintSmoothModel, "0"}});
    KitScriptHardcopyOptions(1);
    KitDrawRecordClear();
    ASSERT_TRUE(Command(kCmdPrint));
    const std::vector<reporttest::DrawnText> printed = reporttest::HardcopyTexts();
    EXPECT_NE(reporttest::FindText(printed, caption), nullptr);
    EXPECT_EQ(reporttest::FindText(printed, "Received Voltage (nv/A-m**2)"), nullptr);
    KitHardcopySetPdfFile("");
  }

  // A caption of the user's own (the settings file's "CLVOLT=") stays as it is.
  AxisTitleTable.CLVOLT = "Voltage (mV/A)";
  Drawn(kCmdUnzoom);
  ExpectCaption("Voltage (mV/A)");
}

}  // namespace
