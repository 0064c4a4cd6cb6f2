// Field by field: whatever changes what the user set and the project file
// holds (S's data part, header and arrays; S's layered model, counts, flags
// and every model array; the smooth model's Occam choice; the inversion
// settings) marks the document changed. One table types into every field of
// the model editor and of each data type's editor, and runs the menu
// commands, each on a document of its type taken as just saved (the start-up
// sounding with a layered and a smooth model, or one of savedprojects'
// soundings once through its editor): the document snapshot before and after,
// and where any of those parts differs S must no longer be Saved. The view
// (zoom, the View switches, captions), the exports and fields kept by nothing
// leave S Saved. The command-table sweep beside it runs every command twice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"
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

// What a case does to the document.
enum Outcome {
  kChanges,  // changes what the user set: S is no longer Saved
  kNothing,  // changes none of it (the view at most): S stays Saved
  kMarks,    // changes none of it, yet S is no longer Saved: a computed result
             // replaced, or the divisions of the graphs' axes
};

struct SweepCase {
  const char* kind;  // the document: "DC" the start-up sounding, with its smooth model; else as savedprojects
  const char* name;
  int command;
  Outcome outcome;
  std::function<void()> script;             // answers and editor steps made ready before the command
  std::function<void()> prepare = nullptr;  // run before the document is taken as saved
  bool fromWellLog = false;                 // the command comes from the well-log window
};

// The data editor of a document kind other than "DC".
int EditorOf(const std::string& kind) {
  if (kind == "Dipole") return kDialogVoltageCurrent;
  if (kind == "DCIP") return kDialogApparentResistivityIpSchlumberger;
  if (kind == "MT") return kDialogMtData;
  if (kind == "MaxMin") return kDialogMaxMinData;
  if (kind == "EMConductivity") return kDialogEmConductivityData;
  return kDialogTemData;
}

class UnsavedFieldsSweepTest : public ShellTest {
 protected:
  // A fresh run on the document of `kind` (SweepCase::kind), taken as just saved
  // by the caller.
  void StartDocument(const std::string& kind) {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
    ShellStateRecord& sh = Shell();
    if (kind == "DC") {
      ASSERT_TRUE(Command(kCmdForward));
      ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
      ASSERT_TRUE(static_cast<bool>(sh.SM.SyntheticsValid));
    } else if (kind == "Dipole") {
      // The start-up points as a dipole-dipole sounding.
      shelltest::SetDataType(sh, "Dipole-Dipole Array");
      sh.S.D.H.DipoleLength = 2.0f;
    } else {
      const DataTypeName previous = sh.S.D.H.DataType;
      savedprojects::FillData(sh, kind);
      sh.S.M.LayerCount = 4;
      sh.S.M.ValuesPerLayer = 1;
      ASSERT_EQ(AllocateModelArrays(sh.S.M), 0);
      savedprojects::SetModel(sh.S, 1.0f);
      int command = 0;
      for (const savedprojects::SoundingKind& k : savedprojects::kKinds)
        if (kind == k.name) command = k.newCommand;
      DocumentReset(command, previous, kind == "DCIP");
    }
    if (kind != "DC") {
      // Once through its editor, so that the data stand as the editor stores them.
      const int dialog = EditorOf(kind);
      KitScriptAddStep([dialog] { KitScriptUserClick(dialog, kButtonOk); });
      ASSERT_TRUE(Command(kCmdEditData));
      ASSERT_FALSE(static_cast<bool>(sh.CommandCancelled));
    }
    ASSERT_EQ(KitScriptMessageBoxes().size(), 0u);
  }
};

TEST_F(UnsavedFieldsSweepTest, EveryChangeOfWhatTheUserSetMarksTheDocumentAndTheViewDoesNot) {
  ShellStateRecord& sh = Shell();
  const auto model = [](std::vector<std::function<void()>> actions, int button = kButtonOk) {
    return [actions, button] { EditorSteps(actions, Click(kModelDlg, button)); };
  };
  const auto data = [](std::vector<std::function<void()>> actions, int dialog = kDataDlg) {
    return [actions, dialog] { EditorSteps(actions, Click(dialog, kButtonOk)); };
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
      {"DC", "model: Surface Elevation, OK", kCmdEditModel, kChanges, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")})},
      {"DC", "model: Surface Elevation, Cancel", kCmdEditModel, kChanges, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, kButtonCancel)},
      {"DC", "model: Surface Elevation, close box", kCmdEditModel, kChanges,
       [] { EditorSteps({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, [] { KitScriptUserCloseDialog(kModelDlg); }); }},
      {"DC", "model: Rho, OK", kCmdEditModel, kChanges, model({Cell(kModelDlg, kModelGrid, 2, 3, "40")})},
      {"DC", "model: Rho fix box, OK", kCmdEditModel, kChanges, model({Cell(kModelDlg, kModelGrid, 3, 3, "1")})},
      {"DC", "model: Thick, OK", kCmdEditModel, kChanges, model({Cell(kModelDlg, kModelGrid, 4, 2, "6")})},
      {"DC", "model: Depth, OK", kCmdEditModel, kChanges, model({Cell(kModelDlg, kModelGrid, 5, 2, "9")})},
      {"DC", "model: Elev, OK", kCmdEditModel, kChanges, model({Cell(kModelDlg, kModelGrid, 6, 2, "-9")})},
      {"DC", "model: boundary fix box, OK", kCmdEditModel, kChanges, model({Cell(kModelDlg, kModelGrid, 7, 2, "1")})},
      {"DC", "model: Use Depth Instead of Thickness, OK", kCmdEditModel, kChanges, model({Enter(kModelDlg, kFieldModelUseDepths)})},
      {"DC", "model: Delete Row, OK", kCmdEditModel, kChanges, model({Click(kModelDlg, kModelButtonDeleteRow)})},
      {"DC", "model: Multiply By, OK", kCmdEditModel, kChanges,
       [model] { KitScriptTypeIntoDialog(kDialogGetReal, "2"); model({Click(kModelDlg, kModelButtonMultiplyBy)})(); }},
      {"DC", "model: Rho, Cancel", kCmdEditModel, kNothing, model({Cell(kModelDlg, kModelGrid, 2, 3, "40")}, kButtonCancel)},
      {"DC", "new model: Surface Elevation, Cancel", kCmdNewModel, kChanges, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, kButtonCancel)},
      {"DC", "new model: typed, OK", kCmdNewModel, kChanges, model({Cell(kModelDlg, kModelGrid, 2, 1, "30")})},
      // Edit > Data: the header fields and the grid, with OK.
      {"DC", "data: Data Set Name", kCmdEditData, kChanges, data({Enter(kDataDlg, kFieldDataSetName, "Renamed")})},
      {"DC", "data: Easting", kCmdEditData, kChanges, data({Enter(kDataDlg, kFieldEasting, "5")})},
      {"DC", "data: Northing", kCmdEditData, kChanges, data({Enter(kDataDlg, kFieldNorthing, "6")})},
      {"DC", "data: Elevation", kCmdEditData, kChanges, data({Enter(kDataDlg, kFieldElevation, "7")})},
      {"DC", "data: Azimuth", kCmdEditData, kChanges, data({Enter(kDataDlg, kFieldAzimuth, "45")})},
      {"DC", "data: Use Masked Points", kCmdEditData, kChanges, data({Enter(kDataDlg, kFieldUseMaskedPoints)})},
      {"DC", "data: AB/2", kCmdEditData, kChanges, data({Cell(kDataDlg, kDataGrid, 2, 22, "950")})},
      {"DC", "data: MN", kCmdEditData, kChanges, data({Cell(kDataDlg, kDataGrid, 3, 22, "95")})},
      {"DC", "data: V", kCmdEditData, kChanges, data({Cell(kDataDlg, kDataGrid, 4, 3, "11")})},
      {"DC", "data: I", kCmdEditData, kChanges, data({Cell(kDataDlg, kDataGrid, 5, 3, "29")})},
      {"DC", "data: mask box", kCmdEditData, kChanges, data({Cell(kDataDlg, kDataGrid, 8, 3, "1")})},
      {"DC", "data: Delete Row", kCmdEditData, kChanges, data({Click(kDataDlg, kButtonDeleteRow)})},
      // Edit > Data of the other data types: their own fields, and an OK with nothing typed.
      {"Dipole", "dipole data: Dipole Length", kCmdEditData, kChanges, data({Enter(kDialogVoltageCurrent, kFieldDipoleLength, "5")}, kDialogVoltageCurrent)},
      {"Dipole", "dipole data: OK", kCmdEditData, kNothing, data({}, kDialogVoltageCurrent)},
      {"DCIP", "IP data: pfe", kCmdEditData, kChanges, data({Cell(kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger, 6, 2, "12")}, kDialogApparentResistivityIpSchlumberger)},
      {"DCIP", "IP data: IP mask box", kCmdEditData, kChanges, data({Cell(kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger, 7, 3, "1")}, kDialogApparentResistivityIpSchlumberger)},
      {"DCIP", "IP data: OK", kCmdEditData, kNothing, data({}, kDialogApparentResistivityIpSchlumberger)},
      {"DCIP", "IP model: IP, OK", kCmdEditModel, kChanges,
       [] { EditorSteps({Cell(kDialogResistivityIpModel, kFieldModelIpGrid, 4, 2, "30")}, Click(kDialogResistivityIpModel, kButtonOk)); }},
      {"DCIP", "IP model: IP fix box, OK", kCmdEditModel, kChanges,
       [] { EditorSteps({Cell(kDialogResistivityIpModel, kFieldModelIpGrid, 5, 2, "1")}, Click(kDialogResistivityIpModel, kButtonOk)); }},
      {"DCIP", "IP model: Surface Elevation, Cancel", kCmdEditModel, kChanges,
       [] { EditorSteps({Enter(kDialogResistivityIpModel, kFieldModelSurfaceElevation, "12")}, Click(kDialogResistivityIpModel, kButtonCancel)); }},
      {"MT", "MT data: Reference", kCmdEditData, kChanges, data({Enter(kDialogMtData, kFieldReference, "Remote")}, kDialogMtData)},
      {"MT", "MT data: Rotation", kCmdEditData, kChanges, data({Enter(kDialogMtData, kFieldRotation, "YX")}, kDialogMtData)},
      {"MT", "MT data: Statics", kCmdEditData, kChanges, data({Enter(kDialogMtData, kFieldStatics, "3")}, kDialogMtData)},
      {"MT", "MT data: Mode (greyed, kept by nothing)", kCmdEditData, kNothing, data({Enter(kDialogMtData, kFieldMode, "yx TM")}, kDialogMtData)},
      {"MT", "MT data: Resist", kCmdEditData, kChanges, data({Cell(kDialogMtData, kGridMt, 3, 2, "50")}, kDialogMtData)},
      {"MT", "MT data: phase error", kCmdEditData, kChanges, data({Cell(kDialogMtData, kGridMt, 7, 2, "2")}, kDialogMtData)},
      {"MT", "MT data: OK", kCmdEditData, kNothing, data({}, kDialogMtData)},
      {"MaxMin", "MaxMin data: fixed Spacing", kCmdEditData, kChanges, data({Enter(kDialogMaxMinData, kFieldFixed1, "120")}, kDialogMaxMinData)},
      {"MaxMin", "MaxMin data: Quad", kCmdEditData, kChanges, data({Cell(kDialogMaxMinData, kGridMaxMin, 5, 2, "7")}, kDialogMaxMinData)},
      {"MaxMin", "MaxMin data: OK", kCmdEditData, kNothing, data({}, kDialogMaxMinData)},
      {"EMConductivity", "EM data: HMD ONLY", kCmdEditData, kChanges, data({Enter(kDialogEmConductivityData, kRadioHmdOnly)}, kDialogEmConductivityData)},
      {"EMConductivity", "EM data: Height", kCmdEditData, kChanges, data({Cell(kDialogEmConductivityData, kGridEmConductivity, 4, 2, "1.5")}, kDialogEmConductivityData)},
      {"EMConductivity", "EM data: OK", kCmdEditData, kNothing, data({}, kDialogEmConductivityData)},
      {"TEM", "TEM data: Loop Size", kCmdEditData, kChanges, data({Enter(kDialogTemData, kFieldLoopSizeX, "150")}, kDialogTemData)},
      {"TEM", "TEM data: sweep Current", kCmdEditData, kChanges, data({Cell(kDialogTemData, kGridTemSweeps, 5, 2, "12")}, kDialogTemData)},
      {"TEM", "TEM data: V", kCmdEditData, kChanges, data({Cell(kDialogTemData, kGridTemTimes, 3, 2, "50")}, kDialogTemData)},
      {"TEM", "TEM data: OK", kCmdEditData, kNothing, data({}, kDialogTemData)},
      // File.
      {"DC", "Transfer Synthetic to Data", kCmdTransferSynthetic, kChanges, modal(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}})},
      {"DC", "Import ASCII Model File", kCmdImportModel, kChanges,
       [this] {
         const std::string path = (WorkDir() / "two.txt").string();
         WriteFile(path, "10 1\n99\n");
         KitScriptAnswerFileSelector(path);
         KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonOk,
                               {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
       }},
      {"DC", "Export Model File", kCmdExportModel, kNothing, [this] { KitScriptAnswerFileSelector((WorkDir() / "m.MDL").string()); }},
      {"DC", "Export Smooth Model File", kCmdExportSmoothModel, kNothing, [this] { KitScriptAnswerFileSelector((WorkDir() / "s.MDL").string()); }},
      {"DC", "Export Data File", kCmdExportData, kNothing, [this] { KitScriptAnswerFileSelector((WorkDir() / "d.DAT").string()); }},
      {"DC", "Export USF File", kCmdExportUsfFile, kNothing, [this] { KitScriptAnswerFileSelector((WorkDir() / "u.USF").string()); }},
      {"DC", "Export DXF", kCmdExportDxf, kNothing, [this] { KitScriptAnswerFileSelector((WorkDir() / "g.DXF").string()); }},
      {"DC", "Edit > Font Type", kCmdFontType, kNothing, modal(kDialogFontParameters, kButtonOk, {{kFieldFontWidth, "0.03"}})},
      {"DC", "Edit > Time and Date", kCmdEditTimeDate, kNothing, none},
      {"DC", "Help > About", kCmdHelpAbout, kNothing, modal(kDialogAbout, kButtonOk)},
      // Edit > Shift Data Segments, and the same choice again once the data are shifted.
      {"DC", "Shift Data Segments to the long spacings", kCmdShiftSegments, kChanges, shift(kFieldShiftToLong)},
      {"DC", "Shift Data Segments to the short spacings", kCmdShiftSegments, kChanges, shift(kFieldShiftToShort)},
      {"DC", "Shift Data Segments to the short spacings again", kCmdShiftSegments, kNothing, shift(kFieldShiftToShort),
       [this, shift] { shift(kFieldShiftToShort)(); ASSERT_TRUE(Command(kCmdShiftSegments)); }},
      // Calculate.
      {"DC", "Forward", kCmdForward, kMarks, none},
      {"DC", "Occam's Inversion", kCmdOccamsInversion, kChanges, none},
      // The smooth model the document already holds, computed again: the same file.
      {"DC", "Estimate Smooth Model again", kCmdEstimateSmoothModel, kNothing, none},
      {"DC", "Multiple Iterations", kCmdMultipleIterations, kChanges, none},
      {"DCIP", "Single Iteration Resistivity Only", kCmdSingleIterationResistivityOnly, kChanges, none},
      {"DC", "Analyze Equivalence", kCmdAnalyzeEquivalence, kMarks, none, [this] { ASSERT_TRUE(Command(kCmdSingleIteration)); }},
      {"DCIP", "Single Iteration IP Only", kCmdSingleIterationIpOnly, kChanges, none},
      {"DC", "Single Iteration", kCmdSingleIteration, kChanges, none},
      {"DC", "Estimate Layered Model", kCmdEstimateLayeredModel, kChanges, none},
      // The graphs' floating menus.
      {"DC", "Fix Layer Resistivity", kCmdFixLayerResistivity, kChanges, pick(4)},
      {"DC", "Split Layer", kCmdSplitLayer, kChanges, [&sh] { sh.Pick.PopupHandle = 2; sh.Pick.PopupDepth = 2.0f; }},
      {"DC", "Delete Layer", kCmdDeleteLayer, kChanges, pick(1)},
      {"DC", "Mask Point", kCmdMaskPoint, kChanges, [&sh] { sh.Pick.PickedPoint = 7; sh.Pick.PickedColumn = 1; }},
      {"DC", "Unmask Point", kCmdUnmaskPoint, kChanges, [&sh] { sh.Pick.PickedPoint = 7; sh.Pick.PickedColumn = 1; },
       [&sh, this] { sh.Pick.PickedPoint = 7; sh.Pick.PickedColumn = 1; ASSERT_TRUE(Command(kCmdMaskPoint)); }},
      {"DC", "Free Layer Resistivity", kCmdFreeLayerResistivity, kChanges, pick(4),
       [&sh, this] { sh.Pick.PopupHandle = 4; ASSERT_TRUE(Command(kCmdFixLayerResistivity)); }},
      {"DC", "Fix Layer Thickness", kCmdFixLayerThickness, kChanges, pick(7 + 3)},
      {"DC", "Well Log: Set Model", kCmdWellLogSetModel, kChanges, none, [this] { ImportFiveSampleWellLog(); }, true},
      {"DC", "Well Log: Clear Segments", kCmdWellLogClearSegments, kNothing, none, [this] { ImportFiveSampleWellLog(); }, true},
      {"DC", "Well Log: View Conductance", kCmdWellLogViewConductance, kNothing, none, [this] { ImportFiveSampleWellLog(); }, true},
      // The view.
      {"DC", "Zoom", kCmdZoom, kNothing, none},
      {"DC", "Unzoom", kCmdUnzoom, kNothing, none},
      {"DC", "View Layered", kCmdViewLayered, kNothing, none},
      {"DC", "View Smooth", kCmdViewSmooth, kNothing, none},
      {"DC", "View Equivalence", kCmdViewEquivalence, kNothing, none},
      {"DC", "View Bostick", kCmdViewBostick, kNothing, none},
      {"DC", "View Niblett", kCmdViewNiblett, kNothing, none},
      {"DC", "View Red Line", kCmdViewRedLine, kNothing, none},
      {"DC", "View Model on Data", kCmdViewModelOnData, kNothing, none},
      {"DC", "View Voltage", kCmdViewVoltage, kNothing, none},
      {"DC", "View Linear Time", kCmdViewLinearTime, kNothing, none},
      {"DC", "Grid Major Data", kCmdGridMajorData, kNothing, none},
      {"DC", "Grid Minor Data", kCmdGridMinorData, kNothing, none},
      {"DC", "Grid Major Model", kCmdGridMajorModel, kNothing, none},
      {"DC", "Grid Minor Model", kCmdGridMinorModel, kNothing, none},
      {"DC", "View Properties: a caption", kCmdViewProperties, kNothing,
       [] { EditorSteps({[] { KitScriptUserEnter(kPageApparentResistivity, kFieldRhoACaption, "Rho"); }}, Click(kDialogViewProperties, kButtonOk)); }},
      {"DC", "View Properties: the decades of apparent resistivity", kCmdViewProperties, kMarks,
       [] { EditorSteps({[] { KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "5"); }}, Click(kDialogViewProperties, kButtonOk)); }},
  };
  // clang-format on
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartDocument(c.kind);
    if (HasFatalFailure()) return;
    if (c.prepare) c.prepare();
    sh.S.Saved = true;
    const recordsnap::Snapshot before = UserSet(sh);
    c.script();
    EXPECT_TRUE(Command(c.command, c.fromWellLog ? sh.WellLogWindowHandle : kKitMainWindow));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    const std::string changed = Changed(before, UserSet(sh));
    EXPECT_EQ(!changed.empty(), c.outcome == kChanges) << changed;
    EXPECT_TRUE(changed.empty() || !static_cast<bool>(sh.S.Saved)) << "changed, still saved: " << changed;
    EXPECT_EQ(static_cast<bool>(sh.S.Saved), c.outcome == kNothing);
  }
}

}  // namespace
