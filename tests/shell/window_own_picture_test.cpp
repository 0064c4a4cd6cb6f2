// Each window keeps its own picture: with the well-log window open and drawn
// last (so that the kit's selected window is the well log's), every main-window
// command draws the main graphs into the main window only, also those that
// redraw between inversion iterations. The table runs each command once with
// no well-log window, for the main window's picture, and once after each way of
// drawing the well log last: the well-log window is drawn into only with its
// own picture, shows afterwards what it showed before, and the main window ends
// with the picture drawn without the well-log window.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "core/core_state.h"
#include "graphs/graphs_state.h"
#include "interaction/well_log_plot.h"
#include "interaction/well_log_window.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_state.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/dialogs_progress_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;
using shelltest::WriteFile;

// The ways the well-log window is drawn last; kNoWellLog leaves it closed.
enum class LastDraw { kNoWellLog, kUnzoom, kViewPropertiesOk, kViewSwitch, kResize };

const char* Name(LastDraw w) {
  switch (w) {
    case LastDraw::kNoWellLog:
      return "no well-log window";
    case LastDraw::kUnzoom:
      return "its Unzoom";
    case LastDraw::kViewPropertiesOk:
      return "OK in its View Properties";
    case LastDraw::kViewSwitch:
      return "its View > Log off and on";
    case LastDraw::kResize:
      return "a resize";
  }
  return "";
}

// A main-window command on the default DC sounding, or on the MT sounding of an
// EDI file; `run` queues its answers and runs it from the main window. `before`,
// when not 0, is a command run before the well-log window opens (the inversion an
// equivalence analysis needs).
class WindowOwnPictureTest;
struct MainCommand {
  const char* name;
  bool mt;
  std::function<void(WindowOwnPictureTest&)> run;
  int before = 0;
};

std::ostream& operator<<(std::ostream& out, const MainCommand& c) { return out << c.name; }

class WindowOwnPictureTest : public ShellTest, public ::testing::WithParamInterface<MainCommand> {
 public:
  // Runs the command from the main window and lets the loop take what it queued.
  bool Run(int command) { return Command(command); }
  std::filesystem::path Dir() const { return WorkDir(); }

 protected:
  static int WellLogWindow() { return Shell().WellLogWindowHandle; }

  // A fresh program, on the command's sounding, with no changes to save.
  void Restart(bool mt, int before) {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    ResetCoreState();
    ResetGraphsState();
    ASSERT_EQ(MainStartUp(), 0);
    MainLoopHead();
    Shell().S.Saved = true;
    if (mt) {
      const auto edi = WorkDir() / "SITE7.EDI";
      WriteFile(edi, importtest::kSite7Edi);
      KitScriptAnswerFileSelector(edi.string());
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
      KitScriptCommand(kCmdImportEdiFile);
      KitScriptPushButton(kDialogChooseMtRotation, kButtonOk);
      ASSERT_TRUE(MainRunQueuedMessages());
      ASSERT_EQ(Shell().S.D.H.DataType, "Magnetotelluric Data");
      Shell().S.Saved = true;
    }
    if (before != 0) {
      ASSERT_TRUE(Command(before));
    }
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
  }

  void OpenAndDrawWellLogLast(LastDraw way) {
    ImportFiveSampleWellLog();
    KitWindowSelect(kKitMainWindow);  // as after a command of the main window
    switch (way) {
      case LastDraw::kNoWellLog:
        break;
      case LastDraw::kUnzoom:
        ASSERT_TRUE(Command(kCmdUnzoom, WellLogWindow()));
        break;
      case LastDraw::kViewPropertiesOk: {
        // A right click away from every inner boundary (the log has none yet).
        KitScriptAddStep([] { KitScriptUserClick(kDialogWellLogViewProperties, kButtonOk); });
        const GraphFrame f = WellLogPanelAsDrawn(Shell().WellLogFrames, kConductancePanel);
        const int x = static_cast<int>(1000.0f * (f.OriginX + 1.0f));
        const int y = static_cast<int>(10000.0f - 1250.0f * (f.OriginY - 1.0f));
        KitScriptMouse(kKitMouseButDown, kKitRightButton, x, y, 50000, WellLogWindow());
        KitScriptMouse(kKitMouseButUp, kKitRightButton, x, y, 50050, WellLogWindow());
        ASSERT_TRUE(MainRunQueuedMessages());
        ASSERT_EQ(KitScriptPendingSteps(), 0);
        break;
      }
      case LastDraw::kViewSwitch:
        ASSERT_TRUE(Command(kCmdWellLogViewLog, WellLogWindow()));
        ASSERT_TRUE(Command(kCmdWellLogViewLog, WellLogWindow()));
        break;
      case LastDraw::kResize:
        ASSERT_TRUE(KitScriptResize(WellLogWindow()));
        ASSERT_TRUE(MainRunQueuedMessages());
        break;
    }
    ASSERT_EQ(KitSelectedWindow(), WellLogWindow()) << "the well log was not drawn last";
  }
};

// Multiple Iterations with the progress dialog up from the second iteration on:
// each redraw between iterations puts the clock of the next one 100 s back,
// far above the 2 s at which the dialog shows.
void MultipleIterationsWithProgress(WindowOwnPictureTest& t) {
  InversionHooksRecord& h = InversionHooks;
  h.LayoutGraphFramesDefault = [layout = h.LayoutGraphFramesDefault](int frames) {
    layout(frames);
    InversionState.StartTime = WallClockSeconds() - 100.0f;
  };
  t.Run(kCmdMultipleIterations);
  EXPECT_TRUE(KitDialogIsLoaded(kDialogInversionProgress)) << "the progress dialog was never shown";
}

void MoreIterations(WindowOwnPictureTest& t) {
  KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kModelButtonMoreIterations); });
  KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
  t.Run(kCmdEditModel);
}

void ImportModel(WindowOwnPictureTest& t) {
  const auto path = t.Dir() / "two.mdl";
  WriteFile(path, "100 10\n1000\n");
  KitScriptAnswerFileSelector(path.string());
  KitScriptAnswerDialog(
      kDialogFlatColumnsModel, kButtonOk,
      {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
  t.Run(kCmdImportModel);
}

void Print(WindowOwnPictureTest& t) {
  KitHardcopySetPdfFile((t.Dir() / "report.pdf").string());
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk);
  KitScriptHardcopyOptions(1);
  t.Run(kCmdPrint);
  KitHardcopySetPdfFile("");
}

// clang-format off
const MainCommand kCommands[] = {
    // Those that redraw the main graphs between iterations.
    {"Multiple Iterations", false, [](WindowOwnPictureTest& t) { t.Run(kCmdMultipleIterations); }},
    {"Multiple Iterations, progress dialog shown", false, MultipleIterationsWithProgress},
    {"Estimate Smooth Model", false, [](WindowOwnPictureTest& t) { t.Run(kCmdEstimateSmoothModel); }},
    {"More Iterations of the model editor", false, MoreIterations},
    {"MT: Multiple Iterations", true, [](WindowOwnPictureTest& t) { t.Run(kCmdMultipleIterations); }},
    {"MT: Estimate Smooth Model", true, [](WindowOwnPictureTest& t) { t.Run(kCmdEstimateSmoothModel); }},
    {"MT: More Iterations of the model editor", true, MoreIterations},
    // The others.
    {"Forward", false, [](WindowOwnPictureTest& t) { t.Run(kCmdForward); }},
    {"Single Iteration", false, [](WindowOwnPictureTest& t) { t.Run(kCmdSingleIteration); }},
    {"Estimate Layered Model", false, [](WindowOwnPictureTest& t) { t.Run(kCmdEstimateLayeredModel); }},
    {"Analyze Equivalence", false, [](WindowOwnPictureTest& t) { t.Run(kCmdAnalyzeEquivalence); },
     kCmdSingleIteration},
    {"View > Major Grid on Data", false, [](WindowOwnPictureTest& t) { t.Run(kCmdGridMajorData); }},
    {"View > Unzoom", false, [](WindowOwnPictureTest& t) { t.Run(kCmdUnzoom); }},
    {"View Properties, OK", false,
     [](WindowOwnPictureTest& t) {
       KitScriptAddStep([] { KitScriptUserClick(kDialogViewProperties, kButtonOk); });
       t.Run(kCmdViewProperties);
     }},
    {"Edit > Data, a voltage changed, OK", false,
     [](WindowOwnPictureTest& t) {
       // A new voltage in row 1 (column 4), so that OK redraws.
       KitScriptAddStep([] {
         KitScriptUserGridCell(kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, 4, 1, "123");
       });
       KitScriptAddStep([] { KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonOk); });
       t.Run(kCmdEditData);
     }},
    {"Edit > Model, OK", false,
     [](WindowOwnPictureTest& t) {
       KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
       t.Run(kCmdEditModel);
     }},
    {"Import > Model", false, ImportModel},
    {"Print", false, Print},
};
// clang-format on

// What a primitive shows: its kind, place, colour and, as its kind has them, its
// line, points and text (a clear carries the line settings of the moment too,
// which it does not draw).
bool SamePrimitive(const KitPrimitive& a, const KitPrimitive& b) {
  if (a.kind != b.kind || a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2 || a.rgb != b.rgb ||
      a.xorMode != b.xorMode)
    return false;
  switch (a.kind) {
    case KitPrimitiveKind::kLine:
      return a.screenWidth == b.screenWidth && a.lineStyle == b.lineStyle;
    case KitPrimitiveKind::kText:
      return a.text == b.text && a.charHeight == b.charHeight && a.angle == b.angle;
    case KitPrimitiveKind::kPolygon:
      return a.px == b.px && a.py == b.py;
    case KitPrimitiveKind::kClear:
      return true;
  }
  return false;
}

// "" when `drawn` is the well log's own picture `own` drawn whole, any number
// of times; else what was drawn that is not.
std::string NotOwnPicture(const std::vector<KitPrimitive>& drawn, const std::vector<KitPrimitive>& own) {
  if (own.empty()) return "no picture of its own to compare with";
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    const KitPrimitive& p = drawn[k];
    if (SamePrimitive(p, own[k % own.size()])) continue;
    std::ostringstream out;
    const char* kinds[] = {"line", "text", "polygon", "clear"};
    out << "primitive " << k << " of " << drawn.size() << " is not the well log's: a "
        << kinds[static_cast<int>(p.kind)] << " at (" << p.x1 << ", " << p.y1 << ")";
    if (!p.text.empty()) out << " text \"" << p.text << "\"";
    return out.str();
  }
  if (drawn.size() % own.size() != 0) return "a part of the well log's picture";
  return "";
}

TEST_P(WindowOwnPictureTest, TheMainGraphsGoIntoTheMainWindowWhicheverWindowWasDrawnLast) {
  const MainCommand& c = GetParam();
  std::vector<int> mainPicture;
  for (const LastDraw way : {LastDraw::kNoWellLog, LastDraw::kUnzoom, LastDraw::kViewPropertiesOk,
                             LastDraw::kViewSwitch, LastDraw::kResize}) {
    SCOPED_TRACE(Name(way));
    ASSERT_NO_FATAL_FAILURE(Restart(c.mt, c.before));
    const bool wellLog = way != LastDraw::kNoWellLog;
    std::vector<KitPrimitive> own;
    std::vector<int> wellPixels;
    if (wellLog) {
      ASSERT_NO_FATAL_FAILURE(OpenAndDrawWellLogLast(way));
      // The well log's own picture, drawn as its redraws draw it (which leaves it drawn last).
      KitDrawRecordClear();
      KitDrawRecordEnable(true);
      ShellStateRecord& sh = Shell();
      WellLogRedraw(sh.WellLogWindowHandle, sh.WellLog, sh.WellLogFrames);
      own = KitDrawRecord(WellLogWindow());
      wellPixels = KitImagePixels(WellLogWindow());
    }
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
    c.run(*this);
    KitDrawRecordEnable(false);
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_FALSE(KitDrawRecord(kKitMainWindow).empty()) << "the command drew nothing into the main window";
    if (wellLog) {
      EXPECT_EQ(NotOwnPicture(KitDrawRecord(WellLogWindow()), own), "");
      EXPECT_TRUE(KitImagePixels(WellLogWindow()) == wellPixels) << "the well-log window's picture changed";
      EXPECT_TRUE(KitImagePixels(kKitMainWindow) == mainPicture)
          << "the main window's picture is not the one drawn without the well-log window";
    } else {
      mainPicture = KitImagePixels(kKitMainWindow);
    }
    KitDrawRecordClear();
  }
}

INSTANTIATE_TEST_SUITE_P(MainCommands, WindowOwnPictureTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<MainCommand>& param) {
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
