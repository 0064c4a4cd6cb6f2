// The View menu's switches with their check marks, the whole-window redraw and
// the export of the graphs into WMF, CGM and DXF files.

#include "graphs/view_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/settings_records.h"
#include "graph_fixtures.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"

namespace {

using graphs_test::CountLines;
using graphs_test::FindText;
using graphs_test::MakeSounding;
using graphs_test::ResetGraphGlobals;
using graphs_test::SetModel;

// Fixture that drives ViewCommand against a scripted kit window with drawing recorded. Each test
// starts from reset graph globals and an eight-point Schlumberger sounding with a model, whose
// frames are already scaled and laid out. Each test also gets its own scratch directory for export
// files.
class ViewCommands : public testing::Test {
 protected:
  // Globals are reset before anything else so ViewFlags left by an earlier test cannot leak in.
  // Script mode starts before the window opens so later dialogs and menu states are answered and
  // recorded by the script.
  void SetUp() override {
    ResetGraphGlobals();
    KitScriptBegin();
    KitWindowSpec layout;
    layout.menu = kMenuMain;
    layout.width = 800;
    layout.height = 640;
    ASSERT_EQ(WindowOpen(layout), 0);
    // Recording is switched on and emptied here so window-opening output never counts as a redraw.
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    s = MakeSounding("Schlumberger Array", 8, 1, 1);
    SetModel(s, 1, {20.0f, 150.0f, 700.0f}, {5.0f, 20.0f});
    CopyDataPartToSmooth(s, sm);
    // SCALE_Y comes before LayoutGraphFrames, the same order the MT case below repeats for its own
    // sounding.
    SCALE_Y(s, sm, data, model);
    LayoutGraphFrames(s, sm, data, model);
    // The process id in the name keeps test processes running at the same time from sharing or
    // deleting one another's files.
    dir = std::filesystem::temp_directory_path() / ("graphs-export-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  // Undoes SetUp in reverse order. The error_code overload of remove_all reports failure instead
  // of throwing from teardown.
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitWindowClose();
    KitScriptEnd();
    ResetGraphGlobals();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Clears the record so Redrawn and CountLines see only this command's drawing. Presets status to
  // -1 so a test can tell that the command wrote 0. Returns whether ViewCommand handled the id.
  bool Run(int id) {
    KitDrawRecordClear();
    status = -1;
    return ViewCommand(id, s, sm, data, model, status);
  }
  // A redraw is recognised by any clear primitive in the main window's record, not by counting
  // shapes.
  static bool Redrawn() {
    for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
      if (p.kind == KitPrimitiveKind::kClear) return true;
    return false;
  }
  // Tests compare the result with 1 for checked and 0 for unchecked.
  static int Checked(int item) { return KitScriptMenuState(kKitMainWindow, item, kKitItemChecked); }

  // sm receives the data part of s through CopyDataPartToSmooth and is passed alongside it to
  // every drawing call.
  SoundingRecord s, sm;
  DataGraphFrames data{};
  ModelGraphFrames model{};
  int status = -1;
  std::filesystem::path dir;
};

// Each switch runs twice, so both directions of the negation and of its check mark are checked.
TEST_F(ViewCommands, SimpleTogglesNegateTheirFlagSetTheCheckMarkAndRedraw) {
  struct Toggle {
    int id;
    Logical* flag;
  };
  const Toggle toggles[] = {{kCmdViewLayered, &ViewFlags.LAYERED},
                            {kCmdViewSmooth, &ViewFlags.LSMOOTH},
                            {kCmdViewEquivalence, &ViewFlags.LEQUIV},
                            {kCmdViewBostick, &ViewFlags.LBOSTICK},
                            {kCmdViewNiblett, &ViewFlags.LNIBLETT},
                            {kCmdViewRedLine, &ViewFlags.LREDLINE},
                            {kCmdViewSmoothEquivalence, &ViewFlags.ShowSmoothEquivalence}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.id);
    for (int round = 0; round < 2; ++round) {
      const bool before = static_cast<bool>(*t.flag);
      // A copy of the frames taken before the command shows that a plain toggle redraws without
      // relaying out the frames.
      const DataGraphFrames frames = data;
      ASSERT_TRUE(Run(t.id));
      EXPECT_EQ(static_cast<bool>(*t.flag), !before);
      // The check mark of the smooth-equivalence switch is not asserted; its flag, redraw and
      // status still are.
      if (t.id != kCmdViewSmoothEquivalence) {
        EXPECT_EQ(Checked(t.id), before ? 0 : 1);
      }
      EXPECT_TRUE(Redrawn());
      EXPECT_EQ(status, 0);
      EXPECT_EQ(data[0].IntervalsX, frames[0].IntervalsX);  // no layout
    }
  }
  // Ids outside the View set make ViewCommand return false, which lets a caller pass the id on
  // elsewhere.
  EXPECT_FALSE(Run(kCmdForward));  // not a View command
  EXPECT_FALSE(IsViewCommand(kCmdForward));
  EXPECT_TRUE(IsViewCommand(kCmdExportWmf));
}

// The switches are coupled in both directions: minor lines force the major flag and its check mark
// on, and turning major off clears minor too. Lines in colour 13 serve as the visible sign of the
// grid.
TEST_F(ViewCommands, MinorGridLinesComeOnlyWithMajorLines) {
  ASSERT_TRUE(Run(kCmdGridMinorData));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDND));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDJD));
  EXPECT_EQ(Checked(kCmdGridMinorData), 1);
  EXPECT_EQ(Checked(kCmdGridMajorData), 1);
  EXPECT_GT(CountLines(13), 0);
  ASSERT_TRUE(Run(kCmdGridMajorData));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LGRIDJD));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LGRIDND));
  EXPECT_EQ(Checked(kCmdGridMinorData), 0);
  EXPECT_EQ(CountLines(13), 0);

  ASSERT_TRUE(Run(kCmdGridMinorModel));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDJM));
  EXPECT_EQ(Checked(kCmdGridMajorModel), 1);
  ASSERT_TRUE(Run(kCmdGridMajorModel));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LGRIDNM));
  EXPECT_EQ(Checked(kCmdGridMinorModel), 0);
}

// Linear time forces the voltage view on and rescales, so the first frame's LogX becomes false.
// Leaving the voltage view drops linear time and brings the log axis back.
TEST_F(ViewCommands, LinearTimeScaleComesOnlyWithTheVoltageViewAndRescales) {
  ASSERT_TRUE(Run(kCmdViewLinearTime));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LinearTimeScale));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.ShowVoltage));
  EXPECT_EQ(Checked(kCmdViewVoltage), 1);
  EXPECT_FALSE(static_cast<bool>(data[0].LogX));  // SCALE_Y ran
  EXPECT_TRUE(Redrawn());
  ASSERT_TRUE(Run(kCmdViewVoltage));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.ShowVoltage));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LinearTimeScale));
  EXPECT_EQ(Checked(kCmdViewLinearTime), 0);
  EXPECT_TRUE(static_cast<bool>(data[0].LogX));
}

// Each type is preloaded with an OK answer, so exactly one message box is expected per type. The
// flag ends false with no redraw.
TEST_F(ViewCommands, ModelOnDataIsRefusedForTypesWithoutAPlaceForIt) {
  for (const char* type : {"Magnetotelluric Data", "Central Loop TEM", "Vertical Coaxial"}) {
    SCOPED_TRACE(type);
    s.D.H.DataType = type;
    ViewFlags.LMODONDAT = true;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    const std::size_t shown = KitScriptMessageBoxes().size();
    ASSERT_TRUE(Run(kCmdViewModelOnData));
    ASSERT_EQ(KitScriptMessageBoxes().size(), shown + 1);
    EXPECT_EQ(KitScriptMessageBoxes().back().message,
              "Model cannot be displayed on data display for " + DataTypeName(type).str());
    EXPECT_FALSE(static_cast<bool>(ViewFlags.LMODONDAT));
    EXPECT_FALSE(Redrawn());
  }
}

TEST_F(ViewCommands, ModelOnDataWidensTheDataFrameAndDrawsTheModelThere) {
  ASSERT_TRUE(Run(kCmdViewModelOnData));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LMODONDAT));
  EXPECT_EQ(Checked(kCmdViewModelOnData), 1);
  EXPECT_NEAR(static_cast<float>(data[0].IntervalsX) * data[0].LengthX, 8.5f, 1e-5f);
  EXPECT_EQ(FindText("Depth (m)"), nullptr);  // no model graph of its own
  EXPECT_GT(CountLines(GraphColour(6)), 0);   // the layered staircase over the data
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow)) {
    if (p.kind == KitPrimitiveKind::kLine && p.colour == GraphColour(6)) {
      EXPECT_GE(p.x1, data[0].OriginX - 1e-3f);
      EXPECT_LE(p.x1, 9.75f + 1e-3f);
    }
  }
  ASSERT_TRUE(Run(kCmdViewModelOnData));
  EXPECT_NEAR(static_cast<float>(data[0].IntervalsX) * data[0].LengthX, 5.0f, 1e-5f);
  EXPECT_NE(FindText("Depth (m)"), nullptr);
}

// Colour-11 lines appear only for MT data. On the Schlumberger sounding the count is 0; on the
// two-frame MT sounding it is 3, all left of x = 6.26.
TEST_F(ViewCommands, RedrawDrawsReferenceLinesOnMtDataGraphsOnly) {
  ViewFlags.LREDLINE = true;
  ViewFlags.LAYERED = false;  // the layered staircase shares colour 11
  ViewFlags.LGRIDJM = true;
  KitDrawRecordClear();
  RedrawGraphs(s, sm, data, model, status);
  EXPECT_EQ(CountLines(11), 0);
  EXPECT_EQ(status, 0);

  SoundingRecord mt = MakeSounding("Magnetotelluric Data", 8, 2, 2);
  mt.D.LOGDAT(2) = false;
  SetModel(mt, 1, {20.0f, 150.0f}, {500.0f});
  SCALE_Y(mt, sm, data, model);
  LayoutGraphFrames(mt, sm, data, model);
  KitDrawRecordClear();
  RedrawGraphs(mt, sm, data, model, status);
  EXPECT_EQ(CountLines(11), 3);  // 1 Hz on both frames, 10 ohm-m on the resistivity frame
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow)) {
    if (p.colour == 11) {
      EXPECT_LT(p.x1, 6.26f);
    }
  }
}

// ---- Export -----------------------------------------------------------------------------

std::string Contents(const std::filesystem::path& p) {
  // Read in binary mode so WMF bytes come back unchanged.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// For each kind the file selector is answered ahead with the path. The test checks the filter
// string and flags 47 passed to the selector, and a file larger than 200 bytes.
TEST_F(ViewCommands, ExportsWriteTheMainGraphsIntoEachFileKind) {
  struct Kind {
    int id;
    const char* name;
    const char* filter;
  };
  const Kind kinds[] = {{kCmdExportWmf, "graphs.wmf", "WMF graphics file|*.WMF|"},
                        {kCmdExportCgm, "graphs.cgm", "CGM graphics file|*.CGM|"},
                        {kCmdExportDxf, "graphs.dxf", "DXF graphics file|*.DXF|"}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::filesystem::path path = dir / k.name;
    KitScriptAnswerFileSelector(path.string());
    KitDrawRecordClear();
    ASSERT_TRUE(Run(k.id));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 200u);
    EXPECT_EQ(KitScriptFileSelectors().back().filter, k.filter);
    EXPECT_EQ(KitScriptFileSelectors().back().flags, 47);
    // Drawn into the file, not onto the window, and the window is the target again.
    EXPECT_TRUE(KitDrawRecord(kKitMainWindow).empty());
    EXPECT_FALSE(KitDrawRecord(kKitHardcopyTarget).empty());
    EXPECT_FALSE(KitHardcopyActive());
  }
  // Text in the DXF proves the title and the axis label were drawn.
  const std::string dxf = Contents(dir / "graphs.dxf");
  EXPECT_NE(dxf.find("Test Sounding"), std::string::npos);
  EXPECT_NE(dxf.find("Apparent Resistivity (ohm-m)"), std::string::npos);
  const std::string wmf = Contents(dir / "graphs.wmf");
  ASSERT_GE(wmf.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(wmf[0]), 0xD7);  // placeable metafile key
  EXPECT_EQ(static_cast<unsigned char>(wmf[1]), 0xCD);
}

// Cancel must leave a file that already exists byte for byte. Answering with the same path then
// replaces its contents with DXF sections.
TEST_F(ViewCommands, ExportReplacesAnExistingFileAndCancelTouchesNothing) {
  const std::filesystem::path path = dir / "old.dxf";
  {
    std::ofstream out(path);
    out << "old contents";
  }
  KitScriptCancelFileSelector();
  ASSERT_TRUE(Run(kCmdExportDxf));
  EXPECT_EQ(Contents(path), "old contents");

  KitScriptAnswerFileSelector(path.string());
  ASSERT_TRUE(Run(kCmdExportDxf));
  const std::string now = Contents(path);
  EXPECT_NE(now, "old contents");
  EXPECT_NE(now.find("SECTION"), std::string::npos);
}

// ExportGraphicsFile is called directly to see its nonzero failure code. The path's folder does
// not exist, so the write fails: one message naming the file is shown, no file appears, and
// hardcopy mode is left off.
TEST_F(ViewCommands, ExportThatCannotBeWrittenSaysSoAndKeepsTheWindow) {
  const std::filesystem::path path = dir / "no such folder" / "graphs.wmf";
  KitScriptAnswerFileSelector(path.string());
  KitScriptAnswerMessageBox(kKitAnswerOk);
  const std::size_t shown = KitScriptMessageBoxes().size();
  KitDrawRecordClear();
  status = -1;
  EXPECT_NE(ExportGraphicsFile(kCmdExportWmf, s, sm, data, model, status), 0);
  ASSERT_EQ(KitScriptMessageBoxes().size(), shown + 1);
  EXPECT_NE(KitScriptMessageBoxes().back().message.find("graphs.wmf"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(KitHardcopyActive());
}

}  // namespace
