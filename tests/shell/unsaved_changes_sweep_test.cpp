// The document is marked changed by whatever changes what the user set and the
// project file holds: S's data part (header and arrays), S's layered model
// (counts, flags and every model array), the smooth model's Occam choice and
// the inversion settings. One table sweeps the menu commands and the fields
// of the model and data editors on a saved document with a layered and a
// smooth model: for each, the document snapshot before and after, and where
// any of those parts differs S must no longer be Saved. The view (zoom, graph
// frames, view flags) changes without marking the document.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/grid_cells.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using recordsnap::Only;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
using shelltest::WriteFile;

constexpr int kModelDlg = kDialogResistivityModel;
constexpr int kModelGrid = kFieldModelGrid;
constexpr int kDataDlg = kDialogVoltageCurrentSchlumberger;  // the start-up sounding's editor
constexpr int kDataGrid = kGridVoltageCurrentSchlumberger;

// What the user set that the project file holds, out of the document snapshot.
recordsnap::Snapshot UserSet(const ShellStateRecord& sh) {
  const recordsnap::Snapshot all = DocumentSnapshot(sh);
  recordsnap::Snapshot out = Only(all, "S.D.");
  out.Append(Only(all, "S.M"));  // "S.M header" and the arrays "S.M.PAR" ...
  out.Append(Only(all, "Control"));
  out.AddText("SM.M.OccamFlag", recordsnap::Value(sh.SM.M.OccamFlag));
  return out;
}

// Steps of an editor: each user action in turn, then `last` (OK, Cancel, the close box).
void EditorSteps(std::vector<std::function<void()>> actions, std::function<void()> last) {
  for (auto& a : actions) KitScriptAddStep(std::move(a));
  KitScriptAddStep(std::move(last));
}
std::function<void()> Click(int dialog, int button) {
  return [dialog, button] { KitScriptUserClick(dialog, button); };
}
std::function<void()> Enter(int dialog, int field, const char* text = "") {
  return [dialog, field, text] { KitScriptUserEnter(dialog, field, text); };
}
// Types a cell ("1" ticks a check-box cell) and leaves it for column 2 of row 1.
std::function<void()> Cell(int dialog, int grid, int column, int row, const char* text) {
  return [dialog, grid, column, row, text] {
    KitScriptUserGridCell(dialog, grid, column, row, text);
    KitScriptUserGridCell(dialog, grid, 2, 1);
  };
}

struct SweepCase {
  const char* name;
  int command;
  bool changes;                             // what the user set changes (else only the view does)
  std::function<void()> script;             // answers and editor steps made ready before the command
  std::function<void()> prepare = nullptr;  // run before the document is taken as saved
  bool fromWellLog = false;                 // the command comes from the well-log window
};

class UnsavedChangesSweepTest : public ShellTest {
 protected:
  // A fresh run with a computed layered model and a smooth model, just saved.
  void StartSavedDocument() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
    ASSERT_TRUE(Command(kCmdForward));
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    ASSERT_TRUE(static_cast<bool>(Shell().SM.SyntheticsValid));
  }
};

TEST_F(UnsavedChangesSweepTest, EveryChangeOfWhatTheUserSetMarksTheDocumentAndTheViewDoesNot) {
  ShellStateRecord& sh = Shell();
  const auto model = [](std::vector<std::function<void()>> actions, int button = kButtonOk) {
    return [actions, button] { EditorSteps(actions, Click(kModelDlg, button)); };
  };
  const auto data = [](std::vector<std::function<void()>> actions) {
    return [actions] { EditorSteps(actions, Click(kDataDlg, kButtonOk)); };
  };
  const auto modal = [](int dialog, int button, std::vector<KitScriptField> fields = {}) {
    return [dialog, button, fields] { KitScriptAnswerDialog(dialog, button, fields); };
  };
  const auto none = [] {};
  const auto shift = [](int reference) {
    return [reference] {
      KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk, {{reference, "x"}, {kFieldShiftData, "x"}});
    };
  };
  const auto pick = [&sh](int handle) { return [&sh, handle] { sh.Pick.PopupHandle = handle; }; };

  // clang-format off
  const std::vector<SweepCase> cases = {
      // Edit > Model: every field, with OK, Cancel and the close box.
      {"model: Surface Elevation, OK", kCmdEditModel, true, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")})},
      {"model: Surface Elevation, Cancel", kCmdEditModel, true, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, kButtonCancel)},
      {"model: Surface Elevation, close box", kCmdEditModel, true,
       [] { EditorSteps({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, [] { KitScriptUserCloseDialog(kModelDlg); }); }},
      {"model: Rho, OK", kCmdEditModel, true, model({Cell(kModelDlg, kModelGrid, 2, 3, "40")})},
      {"model: Rho fix box, OK", kCmdEditModel, true, model({Cell(kModelDlg, kModelGrid, 3, 3, "1")})},
      {"model: Thick, OK", kCmdEditModel, true, model({Cell(kModelDlg, kModelGrid, 4, 2, "6")})},
      {"model: Depth, OK", kCmdEditModel, true, model({Cell(kModelDlg, kModelGrid, 5, 2, "9")})},
      {"model: Elev, OK", kCmdEditModel, true, model({Cell(kModelDlg, kModelGrid, 6, 2, "-9")})},
      {"model: boundary fix box, OK", kCmdEditModel, true, model({Cell(kModelDlg, kModelGrid, 7, 2, "1")})},
      {"model: Use Depth Instead of Thickness, OK", kCmdEditModel, true, model({Enter(kModelDlg, kFieldModelUseDepths)})},
      {"model: Delete Row, OK", kCmdEditModel, true, model({Click(kModelDlg, kModelButtonDeleteRow)})},
      {"model: Multiply By, OK", kCmdEditModel, true,
       [model] { KitScriptTypeIntoDialog(kDialogGetReal, "2"); model({Click(kModelDlg, kModelButtonMultiplyBy)})(); }},
      {"model: Rho, Cancel", kCmdEditModel, false, model({Cell(kModelDlg, kModelGrid, 2, 3, "40")}, kButtonCancel)},
      {"new model: Surface Elevation, Cancel", kCmdNewModel, true, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, kButtonCancel)},
      {"new model: typed, OK", kCmdNewModel, true, model({Cell(kModelDlg, kModelGrid, 2, 1, "30")})},
      // Edit > Data: the header fields and the grid, with OK.
      {"data: Data Set Name", kCmdEditData, true, data({Enter(kDataDlg, kFieldDataSetName, "Renamed")})},
      {"data: Easting", kCmdEditData, true, data({Enter(kDataDlg, kFieldEasting, "5")})},
      {"data: Northing", kCmdEditData, true, data({Enter(kDataDlg, kFieldNorthing, "6")})},
      {"data: Elevation", kCmdEditData, true, data({Enter(kDataDlg, kFieldElevation, "7")})},
      {"data: Azimuth (read by no editor)", kCmdEditData, false, data({Enter(kDataDlg, kFieldAzimuth, "45")})},
      {"data: Use Masked Points", kCmdEditData, true, data({Enter(kDataDlg, kFieldUseMaskedPoints)})},
      {"data: AB/2", kCmdEditData, true, data({Cell(kDataDlg, kDataGrid, 2, 22, "950")})},
      {"data: MN", kCmdEditData, true, data({Cell(kDataDlg, kDataGrid, 3, 22, "95")})},
      {"data: V", kCmdEditData, true, data({Cell(kDataDlg, kDataGrid, 4, 3, "11")})},
      {"data: I", kCmdEditData, true, data({Cell(kDataDlg, kDataGrid, 5, 3, "29")})},
      {"data: mask box", kCmdEditData, true, data({Cell(kDataDlg, kDataGrid, 8, 3, "1")})},
      {"data: Delete Row", kCmdEditData, true, data({Click(kDataDlg, kButtonDeleteRow)})},
      // File.
      {"Transfer Synthetic to Data", kCmdTransferSynthetic, true, modal(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}})},
      {"Import ASCII Model File", kCmdImportModel, true,
       [this] {
         const std::string path = (WorkDir() / "two.txt").string();
         WriteFile(path, "10 1\n99\n");
         KitScriptAnswerFileSelector(path);
         KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonOk,
                               {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
       }},
      {"Export Model File", kCmdExportModel, false, [this] { KitScriptAnswerFileSelector((WorkDir() / "m.MDL").string()); }},
      // Edit > Shift Data Segments, and the same choice again once the data are shifted.
      {"Shift Data Segments to the long spacings", kCmdShiftSegments, true, shift(kFieldShiftToLong)},
      {"Shift Data Segments to the short spacings", kCmdShiftSegments, true, shift(kFieldShiftToShort)},
      {"Shift Data Segments to the short spacings again", kCmdShiftSegments, false, shift(kFieldShiftToShort),
       [this, shift] { shift(kFieldShiftToShort)(); ASSERT_TRUE(Command(kCmdShiftSegments)); }},
      // Calculate.
      {"Occam's Inversion", kCmdOccamsInversion, true, none},
      {"Single Iteration", kCmdSingleIteration, true, none},
      {"Estimate Layered Model", kCmdEstimateLayeredModel, true, none},
      // The graphs' floating menus.
      {"Fix Layer Resistivity", kCmdFixLayerResistivity, true, pick(4)},
      {"Split Layer", kCmdSplitLayer, true, [&sh] { sh.Pick.PopupHandle = 2; sh.Pick.PopupDepth = 2.0f; }},
      {"Delete Layer", kCmdDeleteLayer, true, pick(1)},
      {"Mask Point", kCmdMaskPoint, true, [&sh] { sh.Pick.PickedPoint = 7; sh.Pick.PickedColumn = 1; }},
      {"Well Log: Set Model", kCmdWellLogSetModel, true, none, [this] { ImportFiveSampleWellLog(); }, true},
      // The view.
      {"Zoom", kCmdZoom, false, none},
      {"Unzoom", kCmdUnzoom, false, none},
      {"View Layered", kCmdViewLayered, false, none},
      {"View Smooth", kCmdViewSmooth, false, none},
      {"View Equivalence", kCmdViewEquivalence, false, none},
      {"View Bostick", kCmdViewBostick, false, none},
      {"View Niblett", kCmdViewNiblett, false, none},
      {"View Red Line", kCmdViewRedLine, false, none},
      {"View Model on Data", kCmdViewModelOnData, false, none},
      {"View Voltage", kCmdViewVoltage, false, none},
      {"View Linear Time", kCmdViewLinearTime, false, none},
      {"Grid Major Data", kCmdGridMajorData, false, none},
      {"Grid Minor Data", kCmdGridMinorData, false, none},
      {"Grid Major Model", kCmdGridMajorModel, false, none},
      {"Grid Minor Model", kCmdGridMinorModel, false, none},
  };
  // clang-format on
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartSavedDocument();
    if (HasFatalFailure()) return;
    if (c.prepare) c.prepare();
    sh.S.Saved = true;
    const recordsnap::Snapshot before = UserSet(sh);
    c.script();
    EXPECT_TRUE(Command(c.command, c.fromWellLog ? sh.WellLogWindowHandle : kKitMainWindow));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    const std::string changed = Changed(before, UserSet(sh));
    EXPECT_EQ(!changed.empty(), c.changes) << changed;
    EXPECT_EQ(static_cast<bool>(sh.S.Saved), changed.empty()) << changed;
  }
}

// Save As, one change, then File > Exit: the program asks, Yes saves the change,
// and the next start (which reopens the file) holds it.
TEST_F(UnsavedChangesSweepTest, ExitAfterTheElevationOrTheOccamToggleAsksAndYesKeepsIt) {
  struct ExitCase {
    const char* name;
    int command;
    std::function<void()> script;
    float elevation;  // S's surface elevation after reopening
    bool occam;       // SM's Occam choice after reopening
  };
  const auto elevation = [](int button) {
    return [button] {
      KitScriptAddStep([] { KitScriptUserEnter(kModelDlg, kFieldModelSurfaceElevation, "250"); });
      KitScriptAddStep([button] { KitScriptUserClick(kModelDlg, button); });
    };
  };
  const std::vector<ExitCase> cases = {
      {"Edit > Model, Surface Elevation, OK", kCmdEditModel, elevation(kButtonOk), 250.0f, true},
      {"Edit > Model, Surface Elevation, Cancel", kCmdEditModel, elevation(kButtonCancel), 250.0f, true},
      {"Occam's Inversion", kCmdOccamsInversion, [] {}, 0.0f, false},  // on at start-up
  };
  const std::string path = (WorkDir() / "p.ZTB").string();
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    std::filesystem::remove(path);
    std::filesystem::remove(SettingsPath());  // no project to reopen: the default sounding
    StartProgram();
    ASSERT_EQ(Shell().S.D.H.Elevation, 0.0f);
    ASSERT_TRUE(static_cast<bool>(Shell().SM.M.OccamFlag));
    KitScriptAnswerFileSelector(path);
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));

    c.script();
    ASSERT_TRUE(Command(c.command));
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonYes);
    EXPECT_FALSE(Command(kCmdExit));
    const std::vector<KitScriptModalDialog>& asked = KitScriptModalDialogs();
    EXPECT_TRUE(asked.size() == 1 && asked[0].dialog == kDialogSaveChanges) << "Exit did not ask";
    ASSERT_TRUE(Shell().ShutdownRequested);
    MainShutDown();

    KitScriptEnd();
    KitScriptBegin();
    StartProgram();  // reopens p.ZTB
    EXPECT_EQ(Shell().Files.DocumentPath, path);
    EXPECT_EQ(Shell().S.D.H.Elevation, c.elevation);
    EXPECT_EQ(static_cast<bool>(Shell().SM.M.OccamFlag), c.occam);
  }
}

}  // namespace
