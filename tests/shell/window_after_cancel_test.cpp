// What the main window shows after a command that was cancelled, or failed,
// once a dialog had drawn or shown a preview: the MT mode choice of the EDI,
// EMI and TBL imports draws the three modes over the data graph, the flat
// imports' column dialog shows the file, the model editor draws its rubber
// band. The window (picture, title, status bar with the cursor readout, menus
// and toolbar) is the one before the command and the one a fresh redraw of
// the kept document draws; the document is as it was; and the next command
// through the same dialogs runs as usual. The View Properties dialogs keep
// what was typed into some fields on leaving them, also after Cancel: both
// windows then show it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/graphs_state.h"
#include "graphs/redraw_graphs.h"
#include "interaction/well_log_plot.h"
#include "interaction/well_log_window.h"
#include "kit/kit_draw.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "resources/toolbars_shell_ids.h"
#include "shell/document_check_after_command.h"
#include "shell/document_reset.h"
#include "shell/whole_or_nothing.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
namespace fs = std::filesystem;

// Everything of the main window a user sees, apart from the drawing.
struct WindowWords {
  std::string title;
  std::vector<std::string> status;  // parts 1..7, the cursor readout in 6 and 7
  std::vector<std::string> menus;   // item: text, enabled, checked
  std::vector<std::string> toolbar;
  bool operator==(const WindowWords&) const = default;
};

WindowWords Words() {
  WindowWords w;
  w.title = KitScriptWindowTitle(kKitMainWindow);
  for (int part = 1; part <= kStatusPartCount; ++part)
    w.status.push_back(KitScriptStatusBarText(kKitMainWindow, part));
  for (int item : KitScriptMenuItems(kKitMainWindow))
    w.menus.push_back(std::to_string(item) + " " + KitScriptMenuText(kKitMainWindow, item) + " " +
                      std::to_string(KitScriptMenuState(kKitMainWindow, item, kKitItemEnabled)) + " " +
                      std::to_string(KitScriptMenuState(kKitMainWindow, item, kKitItemChecked)));
  for (int item : KitScriptToolbarButtons(kKitMainWindow))
    w.toolbar.push_back(std::to_string(item) + " " +
                        std::to_string(KitScriptToolbarButtonShown(kKitMainWindow, item)));
  return w;
}

std::string Differences(const WindowWords& a, const WindowWords& b) {
  std::string out;
  if (a.title != b.title) out += "title \"" + a.title + "\" now \"" + b.title + "\"\n";
  for (std::size_t k = 0; k < a.status.size() && k < b.status.size(); ++k)
    if (a.status[k] != b.status[k])
      out +=
          "status part " + std::to_string(k + 1) + " \"" + a.status[k] + "\" now \"" + b.status[k] + "\"\n";
  if (a.menus != b.menus) out += "menus\n";
  if (a.toolbar != b.toolbar) out += "toolbar\n";
  return out;
}

int DifferingPixels(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t k = 0; k < a.size(); ++k) n += a[k] != b[k] ? 1 : 0;
  return n;
}

// The same axes on the page (what drawing computes left aside).
bool SameFrame(const GraphFrame& a, const GraphFrame& b) {
  const auto axes = [](const GraphFrame& f) {
    return std::tuple{f.OriginX,
                      f.OriginY,
                      f.LengthX,
                      f.LengthY,
                      f.StartX,
                      f.StartY,
                      f.StepX,
                      f.StepY,
                      f.IntervalsX,
                      f.IntervalsY,
                      f.FirstDecadeX,
                      f.FirstDecadeY,
                      static_cast<bool>(f.LogX),
                      static_cast<bool>(f.LogY)};
  };
  return axes(a) == axes(b);
}

class WindowAfterCancelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    edi_ = Write("SITE7.EDI", importtest::kSite7Edi);
    emi_ = Write("SITE12.LSG", importtest::kSite12Emi);
    tbl_ = Write("SITEA.TBL", importtest::kSiteATbl);
    flat_ = Write("rows.dat", "100 50 45\n10 60 40\n1 80 35\n");
    words_ = Write("words.dat", "FREQ RHO PHASE\nnone at all\n");
    // The header and parameter lines of a VARNO file, and no gate.
    const std::string stn101 = importtest::kStn101Tem;
    std::size_t headed = 0;
    for (int line = 0; line < 7; ++line) headed = stn101.find('\n', headed) + 1;
    varno_ = Write("STN9.TEM", stn101.substr(0, headed));
    gates_ = Write("gates.dat", "0.1 250\n0.2 110\n0.4 40\n");
  }
  void TearDown() override {
    ResetGraphsState();  // the captions and sizes a test typed
    ShellTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = WorkDir() / name;
    shelltest::WriteFile(p, text);
    return p.string();
  }
  // Runs the command; `modeButton` (when not 0) answers the MT mode choice.
  static void Run(int command, int modeButton = 0) {
    KitScriptCommand(command);
    if (modeButton != 0) KitScriptPushButton(kDialogChooseMtRotation, modeButton);
    try {
      MainRunQueuedMessages();
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_FALSE(KitDialogIsLoaded(kDialogChooseMtRotation));
    ExpectConsistentDocument();
  }
  static void AnswerSaveChanges() {
    if (!static_cast<bool>(Shell().S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  }
  // The answers of one MT import up to its mode choice (file, sequence number).
  void AnswerMtFile(int command) {
    AnswerSaveChanges();
    KitScriptAnswerFileSelector(command == kCmdImportEdiFile   ? edi_
                                : command == kCmdImportEmiFile ? emi_
                                                               : tbl_);
    if (command == kCmdImportEdiFile)
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
  }
  // The MT import run to its mode choice, which answers `button`.
  void MtImport(int command, int button) {
    AnswerMtFile(command);
    Run(command, button);
  }
  // The answers of an MT import whose mode choice is cancelled, once the
  // preview stands over the graphs.
  void CancelModeChoice(int command) {
    AnswerMtFile(command);
    KitScriptAddStep([this] {
      EXPECT_GT(DifferingPixels(picture_, KitImagePixels(kKitMainWindow)), 0) << "no preview on show";
      KitScriptUserClick(kDialogChooseMtRotation, kButtonCancel);
    });
  }
  // An MT sounding with its synthetics drawn.
  void MtSounding() {
    MtImport(kCmdImportEdiFile, kButtonOk);
    ASSERT_EQ(Shell().S.D.H.DataType, "Magnetotelluric Data");
    ASSERT_TRUE(Command(kCmdForward));
  }
  // The mouse over the third data point: the readout stands in parts 6 and 7.
  static void HoverDataPoint() {
    const ShellStateRecord& sh = Shell();
    const GraphFrame& f = sh.DataFrames[0];
    const float px = f.OriginX + DataToPageX(sh.S.D.TIME(3, 1), f);
    const float py = f.OriginY + DataToPageY(sh.S.D.VOLTS(3, 1), f);
    KitScriptMouse(kKitMouseMove, 0, static_cast<int>(std::lround(1000.0f * px)),
                   static_cast<int>(std::lround(10000.0f - 1250.0f * py)), 1000);
    ASSERT_TRUE(MainRunQueuedMessages());
    ASSERT_NE(Status(kStatusPartCursorX).find_first_not_of(' '), std::string::npos);
  }
  // The window drawn afresh from the document (which replaces what it showed).
  static std::vector<int> FreshPicture() {
    ShellStateRecord& sh = Shell();
    KitWindowSelect(kKitMainWindow);
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
    return KitImagePixels(kKitMainWindow);
  }
  // Runs `command` with `answers` and checks that the window and the document
  // are those before it.
  // hover: with the mouse over a data point, before and after (else the
  // window as it stands).
  void ExpectWindowKept(int command, const std::function<void()>& answers, bool hover = true) {
    if (hover) HoverDataPoint();
    picture_ = KitImagePixels(kKitMainWindow);
    const std::vector<int>& picture = picture_;
    ASSERT_EQ(DifferingPixels(picture, FreshPicture()), 0) << "the window before the command";
    const WindowWords words = Words();
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    answers();
    Run(command);
    const std::vector<int> shown = KitImagePixels(kKitMainWindow);
    EXPECT_EQ(DifferingPixels(picture, shown), 0) << "the picture before the command";
    EXPECT_EQ(DifferingPixels(shown, FreshPicture()), 0) << "a fresh redraw";
    EXPECT_EQ(Differences(words, Words()), "");
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
    // The readout of a move reads the picture on show.
    if (!hover) return;
    HoverDataPoint();
    EXPECT_EQ(Differences(words, Words()), "");
  }

  std::string edi_, emi_, tbl_, flat_, words_, varno_, gates_;
  std::vector<int> picture_;  // the window before the command under test
};

// Each way out after a preview, over a DC sounding and over an MT sounding:
// the MT mode choice cancelled (a sounding of the other type, or of the same
// type, drawn over the graphs), a flat import's column dialog cancelled, and
// a flat import whose chosen columns read nothing.
TEST_F(WindowAfterCancelTest, APreviewCancelledOrFailedLeavesTheWindowAsItWas) {
  struct Way {
    const char* what;
    int command;
    std::function<void()> answers;
    std::size_t boxes = 0;  // message boxes shown
  };
  const auto modeChoiceCancelled = [this](int command) {
    return [this, command] { CancelModeChoice(command); };
  };
  const std::vector<Way> ways = {
      {"EDI, mode choice cancelled", kCmdImportEdiFile, modeChoiceCancelled(kCmdImportEdiFile)},
      {"EMI, mode choice cancelled", kCmdImportEmiFile, modeChoiceCancelled(kCmdImportEmiFile)},
      {"TBL, mode choice cancelled", kCmdImportTblFile, modeChoiceCancelled(kCmdImportTblFile)},
      {"flat MT, column dialog cancelled", kCmdImportMtData,
       [this] {
         AnswerSaveChanges();
         KitScriptAnswerFileSelector(flat_);
         KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonCancel);
       }},
      {"flat MT, no row read", kCmdImportMtData,
       [this] {
         AnswerSaveChanges();
         KitScriptAnswerFileSelector(words_);
         KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonOk,
                               {{kFieldMtFrequencyColumn, "1"},
                                {kFieldMtResistivityColumn, "2"},
                                {kFieldMtPhaseColumn, "3"},
                                {kFieldMtRhoErrorColumn, "0"},
                                {kFieldMtPhaseErrorColumn, "0"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       1},
      {"VARNO TEM, a file of no point", kCmdImportTemFile,
       [this] {
         AnswerSaveChanges();
         KitScriptAnswerFileSelector(varno_);
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       1},
      {"USF, sounding number cancelled", kCmdImportUsfFile,
       [] {
         AnswerSaveChanges();
         KitScriptAnswerFileSelector(std::string(VOSTRANE_SOURCE_DIR) +
                                     "/tests/exchange/golden/tem_sweeps.usf");
         KitScriptAnswerDialog(kDialogGetInteger, kButtonCancel);
       }},
      {"flat DC, column dialog cancelled", kCmdImportDcData,
       [this] {
         AnswerSaveChanges();
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAnswerFileSelector(flat_);
         KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonCancel);
       }},
  };
  for (const bool overMt : {false, true}) {
    if (overMt) {
      MtSounding();
    } else {
      ASSERT_TRUE(Command(kCmdForward));
    }
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(overMt ? "over an MT sounding: " : "over a DC sounding: ") + w.what);
      const std::size_t boxes = KitScriptMessageBoxes().size();
      ExpectWindowKept(w.command, w.answers);
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + w.boxes);
    }
  }
}

// A cancelled mode choice, then the same import with OK: the new sounding and
// its own graphs; then, over it, a cancel keeps it on show.
TEST_F(WindowAfterCancelTest, AnImportAfterACancelledOneShowsItsSounding) {
  ShellStateRecord& sh = Shell();
  for (const int command : {kCmdImportEmiFile, kCmdImportTblFile, kCmdImportEdiFile}) {
    SCOPED_TRACE(command);
    MtImport(command, kButtonCancel);
    const WindowWords cancelled = Words();
    MtImport(command, kButtonOk);
    EXPECT_EQ(sh.S.D.H.DataType, "Magnetotelluric Data");
    EXPECT_EQ(sh.S.D.H.SoundingName.trimmed().substr(0, 4), "SITE");
    EXPECT_TRUE(sh.SM.D.TIME.sharesStorageWith(sh.S.D.TIME));
    EXPECT_NE(Words().title, cancelled.title);
    const std::vector<int> shown = KitImagePixels(kKitMainWindow);
    EXPECT_EQ(DifferingPixels(shown, FreshPicture()), 0);
    ExpectWindowKept(command, [this, command] { CancelModeChoice(command); });
  }
}

// A flat TEM import ends in the TEM editor, where the sweeps get their values.
// Cancel there, or an OK on a grid emptied there, imports nothing: over a DC
// sounding and over a TEM sounding, each saved, the document (its name, its
// file and Saved among it, so a plain Save still asks nothing and writes the
// same file) and the window stay as they were. The import after a cancelled
// one runs as usual: DC to TEM, then TEM back to DC.
TEST_F(WindowAfterCancelTest, ATemImportCancelledInItsEditorLeavesTheDocumentAsItWas) {
  ShellStateRecord& sh = Shell();
  const auto temImport = [this](std::function<void()> inEditor) {
    return [this, inEditor] {
      AnswerSaveChanges();
      KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kRadioMilliseconds, "x"}});
      KitScriptAnswerFileSelector(gates_);
      KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                            {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
      KitScriptAddStep(inEditor);
    };
  };
  const auto typeLoopAndSweep = [] {
    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
    for (int column : {2, 4, 5, 6})
      KitScriptUserGridCell(kDialogTemData, kGridTemSweeps, column, 1, column == 2 ? "25" : "5");
  };
  const std::function<void()> cancel = [] { KitScriptUserClick(kDialogTemData, kButtonCancel); };
  const std::function<void()> emptied = [typeLoopAndSweep] {
    typeLoopAndSweep();
    for (int row = 1; row <= 3; ++row) {
      KitScriptUserGridCell(kDialogTemData, kGridTemTimes, 2, 1);
      KitScriptUserClick(kDialogTemData, kButtonDeleteRow);
    }
    KitScriptUserClick(kDialogTemData, kButtonOk);
  };
  const auto saveAs = [&](const char* name) {
    KitScriptAnswerFileSelector((WorkDir() / name).string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
  };
  const auto expectsFreshPicture = [] {
    const std::vector<int> shown = KitImagePixels(kKitMainWindow);
    EXPECT_EQ(DifferingPixels(shown, FreshPicture()), 0);
  };

  ASSERT_TRUE(Command(kCmdForward));
  saveAs("dc.ZTB");
  for (const auto& [what, inEditor] : {std::pair{"over DC, Cancel", cancel}, {"over DC, emptied", emptied}}) {
    SCOPED_TRACE(what);
    ExpectWindowKept(kCmdImportTemData, temImport(inEditor));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
  }

  // The same import with OK: the TEM sounding and its own window.
  const WindowWords overDc = Words();
  temImport([typeLoopAndSweep] {
    typeLoopAndSweep();
    KitScriptUserClick(kDialogTemData, kButtonOk);
  })();
  Run(kCmdImportTemData);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  ASSERT_EQ(sh.S.D.H.DataType, "Central Loop TEM");
  EXPECT_EQ(sh.S.D.H.PointCount, 3);
  EXPECT_EQ(sh.S.D.H.SoundingName.trimmed(), "gates");
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_NE(Words().title, overDc.title);
  expectsFreshPicture();

  saveAs("tem.ZTB");
  for (const auto& [what, inEditor] :
       {std::pair{"over TEM, Cancel", cancel}, {"over TEM, emptied", emptied}}) {
    SCOPED_TRACE(what);
    ExpectWindowKept(kCmdImportTemData, temImport(inEditor), false);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
  }

  // A DC import next: back to DC.
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
  KitScriptAnswerFileSelector(flat_);
  KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                        {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
  Run(kCmdImportDcData);
  EXPECT_EQ(sh.S.D.H.DataType, "Wenner Array");
  EXPECT_EQ(sh.S.D.H.PointCount, 3);
  expectsFreshPicture();
}

}  // namespace

namespace {

// The View Properties dialogs keep a caption and a caption size from the
// moment the field is left (a repaint while the dialog is open draws them),
// also after Cancel, and the main graphs and the well log share the name
// size and the model captions: after Cancel or OK both windows show what is
// kept, as fresh redraws do.
TEST_F(WindowAfterCancelTest, ViewPropertiesLeaveBothWindowsShowingWhatTheyKept) {
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;  // no save-changes prompt
  const fs::path log = WorkDir() / "five.log";
  shelltest::WriteFile(log, "DEPTH RES\n10 1\n20 10\n30 10\n40 100\n50 100\n");
  KitScriptAnswerFileSelector(log.string());
  KitScriptAnswerDialog(
      kDialogFlatColumnsWellLog, kButtonOk,
      {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "2"}, {kFieldWellTimes1000, "0"}});
  ASSERT_TRUE(Command(kCmdImportWellLog));
  const int wellLog = sh.WellLogWindowHandle;
  ASSERT_GT(wellLog, 0);
  const auto freshWellLog = [&] {
    WellLogRedraw(wellLog, sh.WellLog, sh.WellLogFrames);
    return KitImagePixels(wellLog);
  };
  // A right click in the conductance panel, away from the inner boundaries.
  const auto wellLogRightClick = [&] {
    const GraphFrame f = WellLogPanelAsDrawn(sh.WellLogFrames, kConductancePanel);
    const int x = static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(2.0f, f))));
    const int y = static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(30.0f, f))));
    KitScriptMouse(kKitMouseButDown, kKitRightButton, x, y, 20000, wellLog);
    KitScriptMouse(kKitMouseButUp, kKitRightButton, x, y, 20050, wellLog);
    ASSERT_TRUE(MainRunQueuedMessages());
  };
  struct Way {
    const char* what;
    bool ofWellLog;
    bool repaint;  // the main window repainted while the dialog is open
    int button;
  };
  const Way ways[] = {
      {"main, Cancel", false, false, kButtonCancel},
      {"main, repaint, Cancel", false, true, kButtonCancel},
      {"well log, Cancel", true, false, kButtonCancel},
      {"well log, repaint, Cancel", true, true, kButtonCancel},
      {"well log, OK", true, false, kButtonOk},
  };
  int k = 0;
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    const std::string caption = "Resistivity " + std::to_string(++k);
    const std::string size = std::to_string(0.3 + 0.05 * k);
    const int dialog = w.ofWellLog ? kDialogWellLogViewProperties : kDialogViewProperties;
    KitScriptAddStep([=] {
      KitScriptUserEnter(kPageModelResistivity, kFieldResistivityCaption, caption);
      KitScriptUserEnter(kPageModelResistivity, kFieldResistivitySizeCm, size);
      KitScriptUserEnter(kPageModelResistivity, kFieldResistivityCaption);
      if (w.repaint) KitScriptExpose(kKitMainWindow);
      KitScriptAddStep([=] { KitScriptUserClick(dialog, w.button); });
    });
    if (w.ofWellLog) {
      wellLogRightClick();
    } else {
      ASSERT_TRUE(Command(kCmdViewProperties));
    }
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_FALSE(KitDialogIsVisible(dialog));
    ASSERT_EQ(AxisTitleTable.CLRESM.trimmed(), caption);
    const std::vector<int> main = KitImagePixels(kKitMainWindow), shownLog = KitImagePixels(wellLog);
    EXPECT_EQ(DifferingPixels(main, FreshPicture()), 0);
    EXPECT_EQ(DifferingPixels(shownLog, freshWellLog()), 0);
  }
}

}  // namespace

namespace {

// The model editor draws its rubber band over the graphs: Cancel with the
// model as it was leaves a zoomed model graph zoomed and draws the graphs
// again; a model tried with Forward and then given up is laid out afresh.
TEST_F(WindowAfterCancelTest, TheModelEditorCancelledKeepsAZoom) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdForward));
  ASSERT_TRUE(Command(kCmdZoom));
  const GraphFrame& f = sh.ModelFrames[0];
  const auto inside = [&](float u, float v) {
    return std::pair{static_cast<int>(1000.0f * (f.OriginX + u * f.IntervalsX * f.LengthX)),
                     static_cast<int>(10000.0f - 1250.0f * (f.OriginY + v * f.IntervalsY * f.LengthY))};
  };
  const GraphFrame unzoomed = f;
  const auto [ax, ay] = inside(0.3f, 0.2f);
  const auto [bx, by] = inside(0.7f, 0.6f);
  KitScriptMouse(kKitMouseMove, 0, ax, ay, 1000);
  KitScriptMouse(kKitMouseButDown, kKitLeftButton, ax, ay, 1100);
  KitScriptMouse(kKitMouseMove, kKitLeftButton, bx, by, 1600);
  KitScriptMouse(kKitMouseButUp, kKitLeftButton, bx, by, 1700);
  ASSERT_TRUE(MainRunQueuedMessages());
  ASSERT_TRUE(Command(kCmdZoom));
  ASSERT_FALSE(SameFrame(f, unzoomed)) << "the model graph is zoomed";

  ExpectWindowKept(kCmdEditModel, [] {
    KitScriptAddStep([] {
      // The rubber band follows the mouse over the main window.
      KitScriptMouse(kKitMouseMove, 0, 2000, 3000, 5000);
      KitScriptMouse(kKitMouseMove, 0, 2500, 3500, 5100);
      KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonCancel); });
    });
  });

  // A layer changed and tried with Forward, then Cancel: the model stays as
  // computed, and the page is laid out for it.
  KitScriptAddStep([] {
    KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 1, "500");
    KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 2);
    KitScriptUserClick(kDialogResistivityModel, kModelButtonForward);
    KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonCancel); });
  });
  ASSERT_TRUE(Command(kCmdEditModel));
  EXPECT_FLOAT_EQ(sh.S.M.PAR(1), 500.0f);
  DataGraphFrames dataFrames = sh.DataFrames;
  ModelGraphFrames laidOut = sh.ModelFrames;
  LayoutGraphFrames(sh.S, sh.SM, dataFrames, laidOut);
  EXPECT_TRUE(SameFrame(f, laidOut[0]));
  EXPECT_EQ(DifferingPixels(KitImagePixels(kKitMainWindow), FreshPicture()), 0);
}

}  // namespace

namespace {

// A command given back after its document reset made a sounding of another
// type: the window shows the document it had (menus and toolbar of its type,
// marks, title and status bar, graphs) whichever way it was given back. The
// imports of DC and MT data over an EM conductivity sounding whose first layer
// is 1e-37 mS/m make the model infinite and are refused; an MT import run whole
// or not at all is cancelled after its reset, runs out of memory there, or
// leaves a broken document the check catches.
TEST_F(WindowAfterCancelTest, AGiveBackAfterAResetToAnotherTypeShowsTheTypeBefore) {
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;  // no save-changes prompt
  ImportSmallSounding("MT");
  const SoundingData mtData = sh.S.D;
  sh.S.Saved = true;
  ImportSmallSounding("EM conductivity");
  ASSERT_EQ(sh.S.D.H.DataType, "EM Conductivity Data");
  sh.S.M.PAR(1) = 1e-37f;
  sh.S.SyntheticsValid = false;
  DropInversionResults(sh.S);
  ASSERT_TRUE(Command(kCmdViewSmooth));  // a mark of the view flags set
  const WindowWords emWindow = Words();

  const std::size_t boxes = KitScriptMessageBoxes().size();
  ExpectWindowKept(
      kCmdImportDcData,
      [this] {
        AnswerSaveChanges();
        KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                              {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
        KitScriptAnswerFileSelector(flat_);
        KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                              {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
        KitScriptAnswerMessageBox(kKitAnswerOk);
      },
      false);
  ExpectWindowKept(
      kCmdImportMtData,
      [this] {
        AnswerSaveChanges();
        KitScriptAnswerFileSelector(flat_);
        KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonOk,
                              {{kFieldMtFrequencyColumn, "1"},
                               {kFieldMtResistivityColumn, "2"},
                               {kFieldMtPhaseColumn, "3"},
                               {kFieldMtRhoErrorColumn, "0"},
                               {kFieldMtPhaseErrorColumn, "0"}});
        KitScriptAnswerMessageBox(kKitAnswerOk);
      },
      false);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 2);
  EXPECT_NE(KitScriptMessageBoxes().back().message.find("nothing is stored, a value would not be finite"),
            std::string::npos);

  // The other ways back, after the MT data were reset into the document, its
  // first layer finite in ohm-m.
  sh.S.M.PAR(1) = 10.0f;
  FreshPicture();
  const BrokenDocumentResponse response = BrokenDocumentResponseInForce();
  SetBrokenDocumentResponse(BrokenDocumentResponse::kReport);
  struct Way {
    const char* what;
    std::function<void()> after;  // what the command does after the reset
    const char* told;             // the start of the message it shows, or nullptr
  };
  const Way ways[] = {
      {"cancelled", [&sh] { sh.CommandCancelled = true; }, nullptr},
      {"memory ran out", [] { throw std::bad_alloc(); }, "Cannot allocate data arrays"},
      {"left broken", [&sh] { sh.S.D.LOGDAT.allocate(sh.S.D.H.ValueCount + 1); },
       "PROGRAM FAULT: THE LAST COMMAND LEFT AN INCONSISTENT SOUNDING: LOGDAT"},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    const std::vector<int> picture = KitImagePixels(kKitMainWindow);
    const std::size_t shownBoxes = KitScriptMessageBoxes().size();
    if (w.told) KitScriptAnswerMessageBox(kKitAnswerOk);
    const bool stands = RunWholeOrNothing({"Import", false, true}, [&](const DocumentSnapshotRecord&) {
      sh.S.D = mtData;
      DocumentReset(kCmdImportMtData, "EM Conductivity Data", false);
      ASSERT_EQ(KitMenuToolbar(kKitMainWindow), kToolbarMt);
      w.after();
    });
    EXPECT_FALSE(stands);
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    ASSERT_EQ(KitScriptMessageBoxes().size(), shownBoxes + (w.told ? 1 : 0));
    if (w.told) {
      EXPECT_EQ(KitScriptMessageBoxes().back().message.rfind(w.told, 0), 0u);
    }
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
    EXPECT_EQ(Differences(emWindow, Words()), "");
    const std::vector<int> shown = KitImagePixels(kKitMainWindow);
    EXPECT_EQ(DifferingPixels(picture, shown), 0);
    EXPECT_EQ(DifferingPixels(shown, FreshPicture()), 0);
  }
  EXPECT_NE(KitScriptMessageBoxes().back().message.find("THE COMMAND WAS UNDONE."), std::string::npos);
  SetBrokenDocumentResponse(response);
}

}  // namespace
