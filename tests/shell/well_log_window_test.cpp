// The well-log window of the real program, driven through the kit's script:
// the import that opens it, clicks that cut the log into segments, Set Layered
// Model, the right click that opens its View Properties dialog, zoom and its
// rubber box, repaint, the menu marks, re-import, and closing with the
// window's geometry.

#include "interaction/well_log_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "graphs/axis_title_table.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_frame_image.h"
#include "graphs/graphs_state.h"
#include "interaction/well_log_plot.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;

struct Pos {
  int x, y;
};

// Page x where the log panel ends and the conductance panel begins.
constexpr float kConductanceLeft = 5.25f;

// True when the page point (inches) lies in the conductance panel's frame.
bool InConductancePanel(float x, float y) {
  return x >= kConductanceLeft - 1e-3f && x <= kConductanceLeft + 4.0f + 1e-3f && y >= 1.25f - 1e-3f &&
         y <= 7.25f + 1e-3f;
}

// Window position of (value, depth) on a panel as the last drawing placed it.
Pos At(float value, float depth, int panel) {
  const GraphFrame f = WellLogPanelAsDrawn(Shell().WellLogFrames, panel);
  return {static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(value, f)))),
          static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(depth, f))))};
}

std::vector<int> Boundaries() {
  const WellLogRecord& w = Shell().WellLog;
  std::vector<int> b;
  for (int k = 1; k <= w.SegmentCount; ++k) b.push_back(w.SegmentBoundaries(k));
  return b;
}

bool SameFrames(const WellLogGraphFrames& a, const WellLogGraphFrames& b) {
  for (std::size_t k = 0; k < a.size(); ++k) {
    std::uint8_t x[kGraphFrameBytes], y[kGraphFrameBytes];
    PackGraphFrame(a[k], x);
    PackGraphFrame(b[k], y);
    if (!std::equal(x, x + kGraphFrameBytes, y)) return false;
  }
  return true;
}

class WellLogWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
    WriteFile(WorkDir() / "five.log", "DEPTH RES\n10 1\n20 10\n30 10\n40 100\n50 100\n");
  }
  void Import(const char* file = "five.log") {
    KitScriptAnswerFileSelector((WorkDir() / file).string());
    KitScriptAnswerDialog(
        kDialogFlatColumnsWellLog, kButtonOk,
        {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "2"}, {kFieldWellTimes1000, "0"}});
    ASSERT_TRUE(Command(kCmdImportWellLog));
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
  }
  static int Window() { return Shell().WellLogWindowHandle; }
  static void Mouse(int type, int button, Pos p, int time) {
    KitScriptMouse(type, button, p.x, p.y, time, Window());
    ASSERT_TRUE(MainRunQueuedMessages());
    if (type == kKitMouseButUp) ExpectCurrentSynthetics();
  }
  static void Click(int button, Pos p) {
    static int time = 10000;
    time += 1000;
    Mouse(kKitMouseButDown, button, p, time);
    Mouse(kKitMouseButUp, button, p, time + 50);
  }
  static std::vector<int> Pixels() { return KitImagePixels(Window()); }
  // The window as a fresh redraw leaves it.
  static std::vector<int> FreshRedraw() {
    ShellStateRecord& sh = Shell();
    WellLogRedraw(sh.WellLogWindowHandle, sh.WellLog, sh.WellLogFrames);
    KitWindowSelect(kKitMainWindow);
    return Pixels();
  }
  static int CheckedThere(int item) { return KitScriptMenuState(Window(), item, kKitItemChecked); }
  // What the window draws on a repaint, from the kit's record.
  static std::vector<KitPrimitive> DrawnOnRepaint() {
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    EXPECT_TRUE(KitScriptExpose(Window()));
    EXPECT_TRUE(MainRunQueuedMessages());
    std::vector<KitPrimitive> drawn = KitDrawRecord(Window());
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    return drawn;
  }
  // A log cut at 20 m and then at 15 m: its boundary depths turn back.
  void ImportDepthsThatTurnBack() {
    WriteFile(WorkDir() / "turns.log", "DEPTH RES\n0 10\n10 20\n20 30\n15 40\n30 50\n");
    Import("turns.log");
    WellLogRecord& w = Shell().WellLog;
    w.SegmentBoundaries(2) = 3;
    w.SegmentBoundaries(3) = 4;
    w.SegmentBoundaries(4) = 5;
    w.SegmentCount = 4;
  }
  // Elevations from 0 to -150 m cut by clicks at -20, -60 and -120 m.
  void ImportElevationsCut() {
    WriteFile(WorkDir() / "elevation.log",
              "DEPTH RES\n0 10\n-20 10\n-40 20\n-60 20\n-90 50\n-120 50\n-150 100\n");
    Import("elevation.log");
    for (float elevation : {-20.0f, -60.0f, -120.0f}) Click(kKitLeftButton, At(30.0f, elevation, kLogPanel));
    ASSERT_EQ(Boundaries(), (std::vector<int>{1, 2, 4, 6, 7}));
  }
};

// The end-to-end path: import, a click at depth 30, Set Layered Model, a right
// click on the inner boundary, a right click away.
TEST_F(WellLogWindowTest, ImportClickSetLayeredModelAndRightClicks) {
  Import();
  ShellStateRecord& sh = Shell();
  ASSERT_GT(Window(), 0);
  EXPECT_EQ(KitScriptWindowTitle(Window()), "Vostrane Limited Well Log Processing");
  const WellLogRecord& w = sh.WellLog;
  ASSERT_EQ(w.SampleCount, 5);
  const float expected[] = {0.0f, 1.0f, 2.0f, 2.1f, 2.2f};
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(w.CumulativeConductance(i), expected[i - 1], 1e-6f) << i;
  EXPECT_FLOAT_EQ(sh.WellLogFrames[kLogPanel].OriginX, 1.25f);
  EXPECT_NE(Pixels(), std::vector<int>(Pixels().size(), Pixels().front()));  // something is drawn

  Click(kKitLeftButton, At(100.0f, 30.0f, kLogPanel));
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 3, 5}));

  const SoundingRecord sm = sh.SM;
  ASSERT_TRUE(Command(kCmdWellLogSetModel, Window()));
  const LayerModel& m = sh.S.M;
  ASSERT_EQ(m.LayerCount, 2);
  ASSERT_EQ(m.ParameterCount, 3);
  EXPECT_NEAR(m.PAR(1), 10.0f, 1e-4f);
  EXPECT_NEAR(m.PAR(2), 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(m.PAR(3), 30.0f);
  // The main window's status bar follows at once, though the command came from the log.
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartLayers), "  2 Layers");
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_EQ(sh.SM.M.LayerCount, sm.M.LayerCount);  // the smooth model stays
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 3, 5}));

  Click(kKitRightButton, At(2.0f, 30.0f, kConductancePanel));
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 5}));
  EXPECT_FALSE(KitDialogIsLoaded(kDialogWellLogViewProperties));

  // Away from every inner boundary: the window's View Properties dialog.
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  bool shown = false;
  KitScriptAddStep([&] {
    shown = KitDialogIsVisible(kDialogWellLogViewProperties);
    KitScriptUserClick(kDialogWellLogViewProperties, kButtonCancel);
  });
  Click(kKitRightButton, At(2.0f, 30.0f, kConductancePanel));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 5}));
}

// The grid flags as the settings file gives them.
class WellLogSettingsTest : public WellLogWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("LGRIDJL=T\nLGRIDNL=T\n");
    WellLogWindowTest::SetUp();
  }
};

TEST_F(WellLogSettingsTest, MenuMarksShowTheFlagsAndZoomFollowsInBothWindows) {
  ViewFlags.WellLogShowSegments = false;
  Import();
  EXPECT_EQ(CheckedThere(kCmdWellLogViewLog), 1);
  EXPECT_EQ(CheckedThere(kCmdWellLogViewConductanceSegments), 0);
  EXPECT_EQ(CheckedThere(kCmdWellLogGridMajorLog), 1);
  EXPECT_EQ(CheckedThere(kCmdWellLogGridMinorLog), 1);
  EXPECT_EQ(CheckedThere(kCmdWellLogGridMajorConductance), 0);
  EXPECT_EQ(CheckedThere(kCmdZoom), 0);
  EXPECT_EQ(KitScriptMenuHint(Window(), kCmdWellLogViewConductance),
            "Display  Cumulative Longitudinal Conductance");
  ASSERT_TRUE(Command(kCmdZoom, Window()));
  EXPECT_EQ(CheckedThere(kCmdZoom), 1);
  EXPECT_EQ(Checked(kCmdZoom), 1);
  // Turning Major on Log off also turns the minor grid off.
  ASSERT_TRUE(Command(kCmdWellLogGridMajorLog, Window()));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LGRIDNL));
  EXPECT_EQ(CheckedThere(kCmdWellLogGridMinorLog), 0);
}

// A main-window command run after the well-log window drew last sets its menu
// mark in the main window (the well log's Unzoom leaves its window selected).
TEST_F(WellLogWindowTest, AMainWindowCommandMarksTheMainWindowsMenuAfterTheWellLogDrew) {
  Import();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Command(kCmdUnzoom, Window()));
    ASSERT_TRUE(Command(kCmdOccamsInversion));
    EXPECT_EQ(Checked(kCmdOccamsInversion), static_cast<bool>(Shell().SM.M.OccamFlag) ? 1 : 0) << round;
  }
}

// A zoom box is erased exactly; after the zoom and after repaint the window
// equals a fresh redraw; repaint keeps the zoomed axes; Unzoom lays out afresh.
TEST_F(WellLogWindowTest, ZoomBoxRepaintAndUnzoom) {
  Import();
  ShellStateRecord& sh = Shell();
  ViewFlags.LZOOM = true;
  const std::vector<int> before = Pixels();
  const Pos a = At(1.2f, 20.0f, kConductancePanel), b = At(2.1f, 40.0f, kConductancePanel);
  Mouse(kKitMouseButDown, kKitLeftButton, a, 20000);
  Mouse(kKitMouseMove, kKitLeftButton, b, 20400);
  ASSERT_TRUE(static_cast<bool>(sh.Pick.ZoomBoxActive));
  EXPECT_NE(Pixels(), before);
  // A second press takes the box away, pixel for pixel.
  Mouse(kKitMouseButDown, kKitLeftButton, b, 21000);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.ZoomBoxActive));
  EXPECT_EQ(Pixels(), before);
  Mouse(kKitMouseButUp, kKitLeftButton, b, 21050);  // a click: inserts the sample at 40 m
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 4, 5}));

  const WellLogGraphFrames ranged = sh.WellLogFrames;
  Mouse(kKitMouseButDown, kKitLeftButton, a, 30000);
  Mouse(kKitMouseMove, kKitLeftButton, b, 30400);
  Mouse(kKitMouseButUp, kKitLeftButton, b, 30500);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.ZoomBoxActive));
  EXPECT_FALSE(SameFrames(sh.WellLogFrames, ranged));
  EXPECT_EQ(sh.WellLogFrames[kLogPanel].StartY, sh.WellLogFrames[kConductancePanel].StartY);
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 4, 5}));  // a box is no click
  const std::vector<int> zoomed = Pixels();
  EXPECT_EQ(FreshRedraw(), zoomed);

  const WellLogGraphFrames zoomedFrames = sh.WellLogFrames;
  KitScriptExpose(Window());
  KitScriptResize(Window());
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_TRUE(SameFrames(sh.WellLogFrames, zoomedFrames));
  EXPECT_EQ(Pixels(), zoomed);

  ASSERT_TRUE(Command(kCmdUnzoom, Window()));
  EXPECT_TRUE(SameFrames(sh.WellLogFrames, ranged));
  ASSERT_TRUE(Command(kCmdWellLogClearSegments, Window()));
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 5}));
  EXPECT_EQ(Pixels(), before);
}

TEST_F(WellLogWindowTest, ReImportIntoTheOpenWindowAndACancelledOne) {
  Import();
  ShellStateRecord& sh = Shell();
  const int handle = Window();
  Click(kKitLeftButton, At(100.0f, 30.0f, kLogPanel));
  ViewFlags.WellLogShowLayered = false;
  sh.WellLogFrames[kLogPanel].StartY = -999.0f;  // as a zoom would leave it
  WriteFile(WorkDir() / "deep.log", "DEPTH RES\n100 5\n200 50\n300 500\n");
  Import("deep.log");
  EXPECT_EQ(Window(), handle);
  EXPECT_EQ(sh.WellLog.SampleCount, 3);
  EXPECT_EQ(sh.WellLog.WellName.trimmed(), "deep");
  EXPECT_EQ(Boundaries(), (std::vector<int>{1, 3}));
  EXPECT_GE(sh.WellLogFrames[kLogPanel].StartY, 0.0f);  // laid out afresh
  EXPECT_FALSE(static_cast<bool>(ViewFlags.WellLogShowLayered));

  // A cancelled or failed import leaves the whole document, the log, the frames and the window.
  WriteFile(WorkDir() / "one.log", "DEPTH RES\n100 5\n");
  struct Path {
    const char* name;
    std::function<void()> answer;
  };
  const std::vector<Path> paths = {
      {"file selector cancelled", [] { KitScriptCancelFileSelector(); }},
      {"column dialog cancelled",
       [this] {
         KitScriptAnswerFileSelector((WorkDir() / "five.log").string());
         KitScriptAnswerDialog(kDialogFlatColumnsWellLog, kButtonCancel);
       }},
      {"one sample refused",
       [this] {
         KitScriptAnswerFileSelector((WorkDir() / "one.log").string());
         KitScriptAnswerDialog(kDialogFlatColumnsWellLog, kButtonOk,
                               {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "2"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    const std::vector<int> pixels = Pixels();
    p.answer();
    ASSERT_TRUE(Command(kCmdImportWellLog, Window()));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(Window(), handle);
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
    EXPECT_EQ(Pixels(), pixels);
  }
}

// A place remembered on a larger screen: the window opens wholly on this one, frame
// included, is recorded there on close and opens there again.
TEST_F(WellLogWindowTest, ARememberedPlaceOffASmallerScreenIsMovedOnAndKept) {
  KitScriptScreenArea(1024, 700);
  WindowGeometryRecord& g = WindowGeometry;
  g.WellLogX = 1700;
  g.WellLogY = 1100;
  g.WellLogW = 900;
  g.WellLogH = 600;
  Import();
  const KitScriptRect f = KitScriptWindowFrame(Window());
  EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= 1024 && f.y + f.height <= 700)
      << f.x << "," << f.y << " " << f.width << "x" << f.height;
  ASSERT_TRUE(Command(kCmdWellLogClose, Window()));
  EXPECT_EQ(std::vector<int>({g.WellLogX, g.WellLogY}), std::vector<int>({f.x, f.y}));
  EXPECT_EQ(g.WellLogW, 900);
  Import();
  const KitScriptRect again = KitScriptWindowFrame(Window());
  EXPECT_EQ(std::vector<int>({again.x, again.y, again.width, again.height}),
            std::vector<int>({f.x, f.y, f.width, f.height}));
}

TEST_F(WellLogWindowTest, ClosingKeepsTheLastNormalPlace) {
  Import();
  WindowGeometryRecord& g = WindowGeometry;
  KitWindowSelect(Window());
  KitWindowPlacement(500, 400, 30, 40, kKitWinNormal);
  ASSERT_TRUE(Command(kCmdWellLogClose, Window()));
  EXPECT_EQ(Window(), 0);
  EXPECT_EQ(g.WellLogState, kKitWinNormal);
  const int w = g.WellLogW, h = g.WellLogH, x = g.WellLogX, y = g.WellLogY;
  EXPECT_GT(w, 0);

  // Maximised, then closed by its close box: only the state is recorded.
  Import();
  ASSERT_GT(Window(), 0);
  EXPECT_EQ(Shell().WellLog.SampleCount, 5);
  KitWindowSelect(Window());
  KitWindowPlacement(w, h, x, y, kKitWinMaximised);
  KitScriptCloseRequest(Window());
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(Window(), 0);
  EXPECT_EQ(g.WellLogState, kKitWinMaximised);
  EXPECT_EQ(std::vector<int>({g.WellLogW, g.WellLogH, g.WellLogX, g.WellLogY}),
            std::vector<int>({w, h, x, y}));
  EXPECT_EQ(Shell().WellLog.SampleCount, 5);  // the record outlives the window

  // Shut-down closes an open window and writes its place into the settings.
  Import();
  ASSERT_GT(Window(), 0);
  MainShutDown();
  EXPECT_EQ(Window(), 0);
  EXPECT_NE(ReadFile(SettingsPath()).find("WellLog State="), std::string::npos);
}

// Print from the well-log window draws the plot on a printer page, then the
// window again; a cancelled printer dialog prints nothing and changes nothing.
TEST_F(WellLogWindowTest, PrintDrawsThePlotOnThePrinterPage) {
  Import();
  ShellStateRecord& sh = Shell();
  KitHardcopySetPdfFile((WorkDir() / "well.pdf").string());
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  const std::vector<int> pixels = Pixels();
  const auto printedName = [] {
    int n = 0;
    for (const KitPrimitive& p : KitDrawRecord(kKitHardcopyTarget))
      n += p.kind == KitPrimitiveKind::kText && p.text == "five";
    return n;
  };
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  KitScriptHardcopyOptions(0);
  ASSERT_TRUE(Command(kCmdPrint, Window()));
  EXPECT_EQ(printedName(), 0);
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_FALSE(std::filesystem::exists(WorkDir() / "well.pdf"));
  KitScriptHardcopyOptions(1);
  ASSERT_TRUE(Command(kCmdPrint, Window()));
  EXPECT_EQ(printedName(), 1);
  EXPECT_TRUE(std::filesystem::exists(WorkDir() / "well.pdf"));
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_EQ(Pixels(), pixels);
  EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  KitHardcopySetPdfFile("");
}

// Equal and reversed depths from the file: no crash, finite axes, and no
// infinity or NaN reaches the model.
TEST_F(WellLogWindowTest, EqualAndReversedDepthsReachNoModelValueThatIsNotFinite) {
  WriteFile(WorkDir() / "odd.log", "DEPTH RES\n50 10\n40 20\n40 30\n40 40\n20 50\n10 60\n");
  Import("odd.log");
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.WellLog.SampleCount, 6);
  for (const GraphFrame& f : sh.WellLogFrames)
    for (float v : {f.LengthX, f.LengthY, f.StartY, f.StepY}) EXPECT_TRUE(std::isfinite(v));
  for (float depth : {40.0f, 20.0f}) Click(kKitLeftButton, At(30.0f, depth, kLogPanel));
  EXPECT_GE(sh.WellLog.SegmentCount, 3);
  ASSERT_TRUE(Command(kCmdWellLogSetModel, Window()));
  const LayerModel& m = sh.S.M;
  EXPECT_EQ(m.LayerCount, sh.WellLog.SegmentCount - 1);
  for (int i = 1; i <= m.ParameterCount; ++i) EXPECT_TRUE(std::isfinite(m.PAR(i))) << i;
}

// Elevations (depths that fall down the log) cut at -20, -60 and -120 m give the
// layers' thicknesses below the top of the log; a log whose depths turn back is
// refused with one message and changes nothing, and the next log is taken.
TEST_F(WellLogWindowTest, ElevationsGivePositiveThicknessesAndDepthsThatTurnBackAreRefused) {
  ShellStateRecord& sh = Shell();
  ASSERT_NO_FATAL_FAILURE(ImportDepthsThatTurnBack());
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  const std::size_t boxes = KitScriptMessageBoxes().size();
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdWellLogSetModel, Window()));
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Well log depths must increase or decrease down the log: no layered model set");
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");

  ASSERT_NO_FATAL_FAILURE(ImportElevationsCut());
  for (const bool depthsGiven : {false, true}) {
    SCOPED_TRACE(depthsGiven);
    sh.S.M.DepthsGiven = depthsGiven;
    ASSERT_TRUE(Command(kCmdWellLogSetModel, Window()));
    const LayerModel& m = sh.S.M;
    ASSERT_EQ(m.LayerCount, 4);
    const std::vector<float> expected =
        depthsGiven ? std::vector<float>{20, 60, 120} : std::vector<float>{20, 40, 60};
    for (int b = 1; b <= 3; ++b) EXPECT_FLOAT_EQ(m.PAR(m.LayerCount * m.ValuesPerLayer + b), expected[b - 1]);
    for (int k = 1; k <= m.LayerCount; ++k) EXPECT_GT(m.PAR(k), 0.0f) << k;
  }
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
}

// File > Export > ASCII Model File from the window measures the same depths: a
// log whose depths turn back is refused with the one message before a file is
// asked for, so an earlier file stays whole; elevations cut at -20, -60 and
// -120 m go out as layers 20, 40 and 60 m thick that the model import reads
// back.
TEST_F(WellLogWindowTest, ModelExportRefusesDepthsThatTurnBackAndTakesElevationsFromTheTop) {
  const std::filesystem::path target = WorkDir() / "well.mdl";
  WriteFile(target, "earlier model\n");
  ShellStateRecord& sh = Shell();
  ASSERT_NO_FATAL_FAILURE(ImportDepthsThatTurnBack());
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  const std::size_t boxes = KitScriptMessageBoxes().size(), selectors = KitScriptFileSelectors().size();
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdExportModel, Window()));
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Well log depths must increase or decrease down the log: no layered model set");
  EXPECT_EQ(KitScriptFileSelectors().size(), selectors);
  EXPECT_EQ(ReadFile(target), "earlier model\n");
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");

  ASSERT_NO_FATAL_FAILURE(ImportElevationsCut());
  KitScriptAnswerFileSelector(target.string());
  ASSERT_TRUE(Command(kCmdExportModel, Window()));
  EXPECT_EQ(
      ReadFile(target),
      "        DATASET: elevation               \n"
      "        LAYER  RESISTIVITY    THICKNESS        DEPTH\n"
      "            1         10.0         20.0         20.0\n"
      "            2         20.0         40.0         60.0\n"
      "            3 5.000001E+01         60.0        120.0\n");  // 60 m over 1.2 S, in single precision

  // The last line read is the half-space.
  KitScriptAnswerFileSelector(target.string());
  KitScriptAnswerDialog(
      kDialogFlatColumnsModel, kButtonOk,
      {{kFieldFlatValueColumn, "2"}, {kFieldModelDistanceColumn, "3"}, {kFieldModelThickness, "x"}});
  ASSERT_TRUE(Command(kCmdImportModel));
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  const LayerModel& m = sh.S.M;
  ASSERT_EQ(m.LayerCount, 3);
  ASSERT_EQ(m.ValuesPerLayer, 1);
  const float expected[] = {10, 20, 50, 20, 40};
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(m.PAR(i), expected[i - 1]) << i;
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
}

// An elevation log and the depth log of the same layers (steps of 20, 40, 60
// and 30 m at 100, 10, 50 and 50 ohm-m), each cut at its three inner samples:
// equal running sums that rise from 0, the same picture in the window and on
// the printed page (only the depth labels change sign, and the well name), the
// top of the log at the top, the conductance curve and its segment fits inside
// the conductance panel, and the same layered model.
TEST_F(WellLogWindowTest, ElevationsSumDownTheHoleAndDrawAsTheDepthsOfTheSameLayers) {
  ShellStateRecord& sh = Shell();
  WriteFile(WorkDir() / "depth.log", "DEPTH RES\n0 100\n20 100\n60 10\n120 50\n150 50\n");
  WriteFile(WorkDir() / "height.log", "DEPTH RES\n0 100\n-20 100\n-60 10\n-120 50\n-150 50\n");
  KitHardcopySetPdfFile((WorkDir() / "well.pdf").string());
  struct Run {
    std::vector<float> conductance, resistance;
    std::vector<KitPrimitive> window, printed;
    std::vector<float> model;
  };
  const auto importCutAndDraw = [&](const char* file, float sign) {
    Run r;
    Import(file);
    for (const float z : {20.0f, 60.0f, 120.0f}) Click(kKitLeftButton, At(30.0f, sign * z, kLogPanel));
    EXPECT_EQ(Boundaries(), (std::vector<int>{1, 2, 3, 4, 5}));
    const WellLogRecord& w = sh.WellLog;
    for (int i = 1; i <= w.SampleCount; ++i) {
      r.conductance.push_back(w.CumulativeConductance(i));
      r.resistance.push_back(w.CumulativeResistance(i));
    }
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    EXPECT_TRUE(KitScriptExpose(Window()));
    EXPECT_TRUE(MainRunQueuedMessages());
    r.window = KitDrawRecord(Window());
    KitDrawRecordClear();
    KitScriptHardcopyOptions(1);
    EXPECT_TRUE(Command(kCmdPrint, Window()));
    r.printed = KitDrawRecord(kKitHardcopyTarget);
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    EXPECT_TRUE(Command(kCmdWellLogSetModel, Window()));
    for (int i = 1; i <= sh.S.M.ParameterCount; ++i) r.model.push_back(sh.S.M.PAR(i));
    return r;
  };
  const Run depth = importCutAndDraw("depth.log", 1.0f);
  const Run height = importCutAndDraw("height.log", -1.0f);
  KitHardcopySetPdfFile("");

  const std::vector<float> conductance{0.0f, 0.2f, 4.2f, 5.4f, 6.0f}, resistance{0, 2000, 2400, 5400, 6900};
  for (std::size_t i = 0; i < conductance.size(); ++i) {
    EXPECT_NEAR(height.conductance[i], conductance[i], 1e-5f) << i;
    EXPECT_NEAR(height.resistance[i], resistance[i], 1e-2f) << i;
  }
  EXPECT_EQ(height.conductance, depth.conductance);
  EXPECT_EQ(height.resistance, depth.resistance);
  const std::vector<float> model{100, 10, 50, 50, 20, 40, 60};
  ASSERT_EQ(height.model.size(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) EXPECT_NEAR(height.model[i], model[i], 1e-3f) << i;

  // The same picture: lines alike, texts alike but for the well name and the
  // depth labels, which are negated (the depth caption keeps clear of their
  // minus signs).
  const std::string depthCaption = AxisTitleTable.CLDEPT.trimmed();
  const auto samePicture = [&](const std::vector<KitPrimitive>& a, const std::vector<KitPrimitive>& b) {
    ASSERT_EQ(a.size(), b.size());
    int negatedLabels = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
      SCOPED_TRACE(std::to_string(k) + " \"" + a[k].text + "\"");
      EXPECT_EQ(a[k].kind, b[k].kind);
      EXPECT_EQ(a[k].colour, b[k].colour);
      if (a[k].text == depthCaption) {
        EXPECT_LT(b[k].x1, a[k].x1);
        EXPECT_NEAR(a[k].y1, b[k].y1, 1e-4f);
        continue;
      }
      for (const auto& [u, v] :
           {std::pair{a[k].x1, b[k].x1}, {a[k].y1, b[k].y1}, {a[k].x2, b[k].x2}, {a[k].y2, b[k].y2}})
        EXPECT_NEAR(u, v, 1e-4f);
      if (a[k].text == b[k].text || a[k].text == "depth") continue;
      EXPECT_EQ("-" + a[k].text, b[k].text);
      EXPECT_LT(b[k].x1, kConductanceLeft);  // on the depth axis of the log panel
      ++negatedLabels;
    }
    EXPECT_EQ(negatedLabels, 3);  // 50, 100 and 150 m; 0 stays as it is
  };
  samePicture(depth.window, height.window);
  samePicture(depth.printed, height.printed);

  // The conductance curve (the curve colour right of the log panel) and the
  // segment fits lie in the conductance panel's frame; the curve starts at its
  // top left corner, where the log begins at 0 S; each fit runs between the
  // curve's values at the depths of its segment's ends.
  const GraphFrame cp = WellLogPanelAsDrawn(sh.WellLogFrames, kConductancePanel);
  int curve = 0;
  std::vector<std::pair<float, float>> fitEnds;
  for (const KitPrimitive& p : height.window) {
    if (p.kind != KitPrimitiveKind::kLine || std::fmin(p.x1, p.x2) < kConductanceLeft - 1e-3f) continue;
    if (p.colour == GraphColour(10)) {
      ++curve;
      EXPECT_TRUE(InConductancePanel(p.x1, p.y1) && InConductancePanel(p.x2, p.y2)) << p.x1 << "," << p.y1;
    } else if (p.colour == GraphColour(3)) {
      EXPECT_TRUE(InConductancePanel(p.x1, p.y1) && InConductancePanel(p.x2, p.y2)) << p.x1 << "," << p.y1;
      fitEnds.push_back({p.x1, p.y1});
      fitEnds.push_back({p.x2, p.y2});
    }
  }
  EXPECT_GE(curve, 4);
  ASSERT_EQ(fitEnds.size(), 8u);
  const WellLogRecord& w = sh.WellLog;
  for (std::size_t k = 0; k < fitEnds.size(); ++k) {
    const int sample = static_cast<int>((k + 1) / 2) + 1;  // 1, 2, 2, 3, 3, 4, 4, 5
    EXPECT_NEAR(fitEnds[k].first, cp.OriginX + DataToPageX(w.CumulativeConductance(sample), cp), 2e-3f) << k;
    EXPECT_NEAR(fitEnds[k].second, cp.OriginY + DataToPageY(w.WellDepth(sample), cp), 2e-3f) << k;
  }
  EXPECT_NEAR(fitEnds.front().first, kConductanceLeft, 2e-3f);
  EXPECT_NEAR(fitEnds.front().second, 7.25f, 2e-3f);
  EXPECT_LT(fitEnds.back().second, fitEnds.front().second);
}

// Right after the import the whole log is one segment, whose least-squares
// line ends beyond the curve's last value (6.6 S against an axis that ends at
// 6 S here): it is cut at the conductance panel's frame and still drawn.
TEST_F(WellLogWindowTest, ASegmentFitThatOvershootsTheAxisStaysInItsPanel) {
  WriteFile(WorkDir() / "depth.log", "DEPTH RES\n0 100\n20 100\n60 10\n120 50\n150 50\n");
  Import("depth.log");
  ASSERT_EQ(Boundaries(), (std::vector<int>{1, 5}));
  const std::vector<KitPrimitive> drawn = DrawnOnRepaint();
  int fits = 0;
  for (const KitPrimitive& p : drawn) {
    if (p.kind != KitPrimitiveKind::kLine || p.colour != GraphColour(3) ||
        std::fmin(p.x1, p.x2) < kConductanceLeft - 1e-3f)
      continue;
    ++fits;
    EXPECT_TRUE(InConductancePanel(p.x1, p.y1) && InConductancePanel(p.x2, p.y2))
        << p.x1 << "," << p.y1 << " " << p.x2 << "," << p.y2;
  }
  EXPECT_EQ(fits, 1);
}

// Zoomed by a box over part of the log, the window keeps the staircase of the
// segments' resistivities inside the log panel's frame, as the main window's
// graphs keep theirs: above the box's depths it would run over the title, below
// over the axis labels, right of it over the conductance panel.
TEST_F(WellLogWindowTest, ZoomedStaircaseStaysInsideTheLogPanel) {
  Import();
  ASSERT_TRUE(static_cast<bool>(ViewFlags.WellLogShowLayered));
  Click(kKitLeftButton, At(10.0f, 30.0f, kLogPanel));  // segments of 10 and 100 ohm-m
  ASSERT_EQ(Boundaries(), (std::vector<int>{1, 3, 5}));
  ViewFlags.LZOOM = true;
  const Pos a = At(2.0f, 20.0f, kLogPanel), b = At(50.0f, 40.0f, kLogPanel);
  Mouse(kKitMouseButDown, kKitLeftButton, a, 30000);
  Mouse(kKitMouseMove, kKitLeftButton, b, 30400);
  Mouse(kKitMouseButUp, kKitLeftButton, b, 30500);
  ASSERT_EQ(Boundaries(), (std::vector<int>{1, 3, 5}));  // a box is no click

  const std::vector<KitPrimitive> drawn = DrawnOnRepaint();
  const GraphFrame f = WellLogPanelAsDrawn(Shell().WellLogFrames, kLogPanel);
  const float left = f.OriginX, right = f.OriginX + static_cast<float>(f.IntervalsX) * f.LengthX;
  const float top = f.OriginY, bottom = f.OriginY + static_cast<float>(f.IntervalsY) * f.LengthY;
  ASSERT_LT(bottom, top);
  // The zoom cut the log: the staircase's segments reach past the frame at both depth ends.
  ASSERT_GT(f.OriginY + DataToPageY(10.0f, f), top);
  ASSERT_LT(f.OriginY + DataToPageY(50.0f, f), bottom);
  const auto inside = [&](float x, float y) {
    return x >= left - 2e-3f && x <= right + 2e-3f && y >= bottom - 2e-3f && y <= top + 2e-3f;
  };
  int steps = 0;
  for (const KitPrimitive& p : drawn) {
    if (p.kind != KitPrimitiveKind::kLine || p.colour != GraphColour(3) || p.screenWidth != 3) continue;
    ++steps;
    EXPECT_TRUE(inside(p.x1, p.y1) && inside(p.x2, p.y2))
        << p.x1 << "," << p.y1 << " " << p.x2 << "," << p.y2 << " outside " << left << ".." << right << " x "
        << bottom << ".." << top;
  }
  EXPECT_GE(steps, 1);  // the part inside is still drawn
}

}  // namespace
