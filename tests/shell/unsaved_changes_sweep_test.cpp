// The document is marked changed exactly when what its project file would hold
// differs from what the file held when the document was last saved or opened.
// The sweep runs every command of the command table twice in a row on a fresh
// saved document of each data type (reopened from its file), with the dialogs
// the command shows answered as Escape would, the editors closed with OK, and
// the file selectors of the exports given a file: after each run S is Saved
// exactly when the file written now (its document records: not the view's
// model-on-data choice and graph frames, not the Saved words) equals the saved
// one. Calculate > Forward marks the document whenever it computes; a change a
// second run undoes may leave it marked. A table beside it types into every
// field of the model editor and of each data type's editor: what the user set
// that the file holds marks the document, the view and fields kept by nothing
// do not. The divisions View Properties sets on any of the four frames mark it
// (a zoom does not), and so does a write over the document's own file by
// anything but Save, also by another program between two commands. The
// divisions compared are the document's own, taken with it at Open, New and an
// import: those set on the document before count for nothing. The cases found by hand follow: a zoom, then
// the phase divisions, of an MT sounding; Exit after an export over the project file; Shift Data Segments
// applied again on a new segment, a refused Estimate Layered Model, and Edit > Data or Model OK with nothing
// changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/byte_image.h"
#include "interaction/view_properties_dialog.h"
#include "projectfile/binary_file.h"
#include "projectfile/project_file_writer.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"
#include "shell/command_table.h"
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

// The data editor of a document kind.
int EditorOf(const std::string& kind) {
  if (kind == "DC") return kDataDlg;
  if (kind == "Dipole") return kDialogVoltageCurrent;
  if (kind == "DCIP") return kDialogApparentResistivityIpSchlumberger;
  if (kind == "MT") return kDialogMtData;
  if (kind == "MaxMin") return kDialogMaxMinData;
  if (kind == "EMConductivity") return kDialogEmConductivityData;
  return kDialogTemData;
}

// What the project file holds of the document now: the file the writer makes
// of it (into the current folder), without the view's records and with the
// Saved words FALSE. S's Saved is left as it was.
std::string FileContent(ShellStateRecord& sh) {
  const std::string name = (std::filesystem::current_path() / "content.bin").string();
  const int handle = CreateBinaryFile(name);
  EXPECT_GE(handle, 0);
  const Logical saved = sh.S.Saved;
  SoundingNameText last;
  EXPECT_EQ(WriteProjectFile(handle, sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control,
                             ViewFlags.LMODONDAT, last),
            0);
  CloseBinary(handle);
  sh.S.Saved = saved;
  std::string bytes = shelltest::ReadFile(name);
  std::string out = bytes.substr(0, 8);
  for (std::size_t at = 8; at + 20 <= bytes.size();) {
    const std::string tag = bytes.substr(at, 8);
    const auto length =
        static_cast<std::size_t>(GetInt32(reinterpret_cast<const std::uint8_t*>(bytes.data() + at + 16)));
    std::string record = bytes.substr(at, 20 + length);
    at += 20 + length;
    if (tag == "MODONDAT" || tag.starts_with("DATAAXS") || tag.starts_with("MODLAXS")) continue;
    if ((tag == "LAYRHEAD" || tag == "SMOOHEAD") && record.size() >= 20 + 32)
      PutLogical(reinterpret_cast<std::uint8_t*>(record.data() + 20 + 28), false);
    out += record;
  }
  return out;
}

// "" when two FileContent results are equal; else the tag of the first record
// where they differ.
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t at = 8;
  while (at + 20 <= a.size() && at + 20 <= b.size()) {
    const auto length =
        static_cast<std::size_t>(GetInt32(reinterpret_cast<const std::uint8_t*>(a.data() + at + 16)));
    if (a.compare(at, 20 + length, b, at, 20 + length) != 0) return a.substr(at, 8);
    at += 20 + length;
  }
  return "the records after byte " + std::to_string(at);
}

bool FromWellLogWindow(int command) {
  return command >= kCmdWellLogClose && command <= kCmdWellLogViewLayered;
}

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

class UnsavedChangesSweepTest : public ShellTest {
 protected:
  // A fresh run on the document of `kind`: the start-up sounding with a layered
  // and a smooth model ("DC"), it as a dipole-dipole sounding ("Dipole"), or one
  // of savedprojects' soundings once through its editor.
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
      const int dialog = EditorOf(kind);
      KitScriptAddStep([dialog] { KitScriptUserClick(dialog, kButtonOk); });
      ASSERT_TRUE(Command(kCmdEditData));
      ASSERT_FALSE(static_cast<bool>(sh.CommandCancelled));
    }
    ASSERT_EQ(KitScriptMessageBoxes().size(), 0u);
  }

  // The document of `kind` saved as <kind>.ZTB, and the program shut down so
  // that its next start reopens that file.
  void SaveDocument(const std::string& kind) {
    StartDocument(kind);
    if (HasFatalFailure()) return;
    KitScriptAnswerFileSelector((WorkDir() / (kind + ".ZTB")).string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));
    MainShutDown();
  }

  // A start that reopens the saved document: fresh and Saved.
  void ReopenDocument() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved)) << "the saved document did not reopen whole";
  }

  // What a run of `command` needs made ready: the editors closed with OK, the
  // exports' files and noise, the segment choice, the floating menus' picks.
  void PrepareRun(int command, const std::string& kind) {
    ShellStateRecord& sh = Shell();
    sh.Pick.PopupHandle = 2;
    sh.Pick.PopupDepth = 2.0f;
    sh.Pick.PickedPoint = 3;
    sh.Pick.PickedColumn = 1;
    const int modelDialog = sh.S.M.ValuesPerLayer >= 2 ? kDialogResistivityIpModel : kModelDlg;
    const std::string file = (WorkDir() / "export.out").string();
    switch (command) {
      case kCmdEditData:
        KitScriptAddStep([d = EditorOf(kind)] { KitScriptUserClick(d, kButtonOk); });
        break;
      case kCmdEditModel:
        KitScriptAddStep([modelDialog] { KitScriptUserClick(modelDialog, kButtonOk); });
        break;
      case kCmdNewModel:  // one layer of 30 ohm-m typed into the empty grid
        KitScriptAddStep([modelDialog] {
          const int grid = modelDialog == kDialogResistivityIpModel ? kFieldModelIpGrid : kFieldModelGrid;
          KitScriptUserGridCell(modelDialog, grid, 2, 1, "30");
          if (grid == kFieldModelIpGrid) KitScriptUserGridCell(modelDialog, grid, 4, 1, "10");
          KitScriptUserGridCell(modelDialog, grid, 2, 2);
        });
        KitScriptAddStep([modelDialog] { KitScriptUserClick(modelDialog, kButtonOk); });
        break;
      case kCmdNewEmConductivitySounding:
        KitScriptAddStep([] { KitScriptUserClick(kDialogEmConductivityData, kButtonCancel); });
        break;
      case kCmdNewMaxMinSounding:
      case kCmdImportMaxMinData:
        KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonCancel); });
        break;
      case kCmdNewMtSounding:
        KitScriptAddStep([] { KitScriptUserClick(kDialogMtData, kButtonCancel); });
        break;
      case kCmdViewProperties:
        KitScriptAddStep([d = ViewPropertiesDialogFor(sh.S)] { KitScriptUserClick(d, kButtonOk); });
        break;
      case kCmdSaveAs:
        KitScriptAnswerFileSelector((WorkDir() / "again.ZTB").string());
        break;
      case kCmdTransferSynthetic:
        if (static_cast<bool>(sh.S.SyntheticsValid))
          KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "5"}});
        break;
      case kCmdExportSynthetics:
      case kCmdExportSmoothSynthetics:
        KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
        KitScriptAnswerFileSelector(file);
        break;
      case kCmdExportData:
      case kCmdExportModel:
      case kCmdExportUsfFile:
      case kCmdExportDxf:
      case kCmdExportCgm:
      case kCmdExportWmf:
        KitScriptAnswerFileSelector(file);
        break;
      case kCmdExportSmoothModel:
        if (static_cast<bool>(sh.SM.SyntheticsValid)) KitScriptAnswerFileSelector(file);
        break;
      case kCmdExportEquivalentModels:
        if (static_cast<bool>(sh.S.EquivalenceValid)) KitScriptAnswerFileSelector(file);
        break;
      case kCmdShiftSegments:
        if (sh.S.D.H.DataType == "Schlumberger Array")
          KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                                {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
        break;
      default:
        break;
    }
  }

  // A fresh run on the start-up sounding, with no file at `path` and no project to reopen.
  void StartAfresh(const std::string& path) {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    std::filesystem::remove(path);
    std::filesystem::remove(SettingsPath());
    StartProgram();
  }

  // File > Exit of a document marked changed: the save question, answered No.
  void ExpectExitAsks() {
    EXPECT_FALSE(static_cast<bool>(Shell().S.Saved));
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    EXPECT_FALSE(Command(kCmdExit));
    const std::vector<KitScriptModalDialog>& asked = KitScriptModalDialogs();
    EXPECT_TRUE(!asked.empty() && asked.back().dialog == kDialogSaveChanges) << "Exit did not ask";
  }

  // Every command of the table, twice, on the saved document of `kind`.
  void SweepCommands(const std::string& kind) {
    SaveDocument(kind);
    if (HasFatalFailure()) return;
    for (const CommandEntry& entry : CommandTable()) {
      const int command = entry.id;
      SCOPED_TRACE(kind + ", command " + std::to_string(command));
      ReopenDocument();
      if (HasFatalFailure()) return;
      ShellStateRecord& sh = Shell();
      if (FromWellLogWindow(command)) ImportFiveSampleWellLog();
      if (HasFatalFailure()) return;
      KitScriptEscapeUnasked(true);
      std::string saved = FileContent(sh);
      bool markedBefore = false;
      for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PrepareRun(command, kind);
        KitScriptCommand(command, FromWellLogWindow(command) ? sh.WellLogWindowHandle : kKitMainWindow);
        try {
          MainRunQueuedMessages();
        } catch (const std::exception& e) {
          FAIL() << e.what();
        }
        ExpectConsistentDocument();
        ASSERT_EQ(KitScriptPendingSteps(), 0) << "an editor the run was to close did not open";
        sh.ShutdownRequested = false;  // Exit of a saved document: the next run goes on
        const std::string now = FileContent(sh);
        const bool isSaved = static_cast<bool>(sh.S.Saved);
        const bool computed = command == kCmdForward && static_cast<bool>(sh.S.SyntheticsValid);
        // A save that took place: the file now holds the document as it stands.
        if ((command == kCmdSave || command == kCmdSaveAs) && isSaved) saved = now;
        if (now != saved) {
          EXPECT_FALSE(isSaved) << "what the file would hold changed (" << Difference(saved, now)
                                << "), still marked saved";
        } else if (!markedBefore && !computed) {
          EXPECT_TRUE(isSaved) << "marked changed, though the file would hold what it holds";
        }
        markedBefore = !isSaved;
      }
    }
  }
};

class CommandSweep : public UnsavedChangesSweepTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandSweep, EveryCommandTwiceMarksTheDocumentExactlyWhenTheFileWouldChange) {
  SweepCommands(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CommandSweep,
                         ::testing::Values("DC", "Dipole", "DCIP", "MT", "MaxMin", "EMConductivity", "TEM"));

// Field by field and command by command, on a document of its type taken as
// just saved: where what the user set (S's data part and layered model, the
// Occam choice, the inversion settings) differs afterwards, S is no longer
// Saved; the view, the exports and fields kept by nothing leave it Saved.
TEST_F(UnsavedChangesSweepTest, EveryChangeOfWhatTheUserSetMarksTheDocumentAndTheViewDoesNot) {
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
  // The document saved as project.ZTB, and that file named as it is, through a
  // link, and through a folder and "..": a write over any of them is one over it.
  const std::string project = (WorkDir() / "project.ZTB").string();
  const std::string link = (WorkDir() / "link.ZTB").string();
  const std::string roundabout = (WorkDir() / "sub" / ".." / "project.ZTB").string();
  const auto saveAsProject = [this, project, link] {
    std::filesystem::create_directories(WorkDir() / "sub");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(project, link);
    KitScriptAnswerFileSelector(project);
    ASSERT_TRUE(Command(kCmdSaveAs));
  };
  const auto file = [](const std::string& path) { return [path] { KitScriptAnswerFileSelector(path); }; };
  const auto properties = [](int dialog, int page, int field, const char* text) {
    return [=] { EditorSteps({[=] { KitScriptUserEnter(page, field, text); }}, Click(dialog, kButtonOk)); };
  };
  // View Properties of a DC sounding: the decades of apparent resistivity set to
  // `n`, OK; or set to 5 and applied, then set back to what the field showed, OK.
  const auto decades = [](const char* n) {
    return [n] {
      EditorSteps({[n] { KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, n); }},
                  Click(kDialogViewProperties, kButtonOk));
    };
  };
  const auto decadesAndBack = [] {
    KitScriptAddStep([] {
      const std::string shown = KitScriptFieldText(kPageApparentResistivity, kFieldRhoADecades);
      EXPECT_NE(shown, "5");
      KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "5");
      KitScriptInject(kKitPushButton, KitMessage{.win = kDialogViewProperties, .value1 = kButtonApply});
      KitScriptAddStep([shown] {
        EXPECT_EQ(Shell().DataFrames[0].IntervalsY, 5) << "not applied";
        KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, shown.c_str());
        KitScriptUserClick(kDialogViewProperties, kButtonOk);
      });
    });
  };
  // Documents taken with divisions of their own after View Properties set the
  // decades to 4 on the document before: a.ZTB saved, set, then saved as b.ZTB
  // (or not: the save question answered No) and a.ZTB opened; a new sounding of
  // three points typed into its editor, or a flat file imported, then saved.
  const auto setDecadesFour = [this, decades] {
    ASSERT_NE(Shell().DataFrames[0].IntervalsY, 4);
    decades("4")();
    ASSERT_TRUE(Command(kCmdViewProperties));
    ASSERT_EQ(Shell().DataFrames[0].IntervalsY, 4);
  };
  const auto openedAfterDecades = [this, setDecadesFour](bool savedAsSecond) {
    return [this, setDecadesFour, savedAsSecond] {
      const std::string first = (WorkDir() / "a.ZTB").string();
      KitScriptAnswerFileSelector(first);
      ASSERT_TRUE(Command(kCmdSaveAs));
      setDecadesFour();
      if (savedAsSecond) {
        KitScriptAnswerFileSelector((WorkDir() / "b.ZTB").string());
        ASSERT_TRUE(Command(kCmdSaveAs));
      } else {
        KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
      }
      KitScriptAnswerFileSelector(first);
      ASSERT_TRUE(Command(kCmdOpen));
      ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));
      ASSERT_NE(Shell().DataFrames[0].IntervalsY, 4);
    };
  };
  const auto savedAs = [this](const char* name) {
    KitScriptAnswerFileSelector((WorkDir() / name).string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));
  };
  const auto newAfterDecades = [this, setDecadesFour, savedAs] {
    setDecadesFour();
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                          {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAddStep([] {
      constexpr int dialog = kDialogApparentResistivitySchlumberger,
                    grid = kGridApparentResistivitySchlumberger;
      const char* rows[3][3] = {{"2", "1", "40"}, {"8", "1", "25"}, {"30", "4", "60"}};
      for (int r = 1; r <= 3; ++r)
        for (int c = 2; c <= 4; ++c) KitScriptUserGridCell(dialog, grid, c, r, rows[r - 1][c - 2]);
      KitScriptUserGridCell(dialog, grid, 2, 1);
      KitScriptUserClick(dialog, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdNewDcSounding));
    ASSERT_EQ(Shell().S.D.H.PointCount, 3);
    savedAs("n.ZTB");
  };
  const auto importAfterDecades = [this, setDecadesFour, savedAs] {
    setDecadesFour();
    WriteFile(WorkDir() / "ves.dat", "1.5 40\n3 35\n6 22\n10 18\n20 21\n40 30\n");
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                          {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector((WorkDir() / "ves.dat").string());
    KitScriptAnswerDialog(
        kDialogFlatColumnsResistivity, kButtonOk,
        {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatMnColumn, "0"}, {kFieldFlatValueColumn, "2"}});
    ASSERT_TRUE(Command(kCmdImportDcData));
    ASSERT_EQ(Shell().S.D.H.PointCount, 6);
    savedAs("i.ZTB");
  };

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
      // File > New > Model makes nothing on Cancel: the elevation typed goes with the rest.
      {"DC", "new model: Surface Elevation, Cancel", kCmdNewModel, kNothing, model({Enter(kModelDlg, kFieldModelSurfaceElevation, "250")}, kButtonCancel)},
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
      // The divisions of every frame the file keeps: the second data frame (phase, IP) and the second model frame (IP).
      {"MT", "View Properties: the phase divisions", kCmdViewProperties, kMarks, properties(kDialogViewPropertiesMt, kPagePhase, kFieldPhaseMajor, "3")},
      {"MT", "View Properties: the phase start", kCmdViewProperties, kMarks, properties(kDialogViewPropertiesMt, kPagePhase, kFieldPhaseStart, "10")},
      {"DCIP", "View Properties: the IP data step", kCmdViewProperties, kMarks, properties(kDialogViewPropertiesIp, kPagePhase, kFieldPhaseStep, "7")},
      {"DCIP", "View Properties: the IP model axis divisions", kCmdViewProperties, kMarks, properties(kDialogViewPropertiesIp, kPageModelIp, kFieldModelIpMajor, "6")},
      {"DCIP", "View Properties: the IP model axis minor divisions", kCmdViewProperties, kMarks, properties(kDialogViewPropertiesIp, kPageModelIp, kFieldLinearMinor, "3")},
      {"MT", "View Properties: OK with nothing typed", kCmdViewProperties, kNothing, [] { EditorSteps({}, Click(kDialogViewPropertiesMt, kButtonOk)); }},
      // A write over the document's own file: the file no longer holds the document. Save
      // writes it as the document stands.
      {"DC", "Save over the project file", kCmdSave, kNothing, none, saveAsProject},
      {"DC", "Export Data File over the project file", kCmdExportData, kMarks, file(project), saveAsProject},
      {"DC", "Export Model File over the project file", kCmdExportModel, kMarks, file(project), saveAsProject},
      {"DC", "Export Smooth Model File over the project file", kCmdExportSmoothModel, kMarks, file(project), saveAsProject},
      {"DC", "Export Synthetics over the project file", kCmdExportSynthetics, kMarks,
       [project] { KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}}); KitScriptAnswerFileSelector(project); }, saveAsProject},
      {"DC", "Export USF File over the project file through a link", kCmdExportUsfFile, kMarks, file(link), saveAsProject},
      {"DC", "Export DXF over the project file through a folder and ..", kCmdExportDxf, kMarks, file(roundabout), saveAsProject},
      {"DC", "Export CGM over the project file", kCmdExportCgm, kMarks, file(project), saveAsProject},
      {"DC", "Export WMF over the project file", kCmdExportWmf, kMarks, file(project), saveAsProject},
      {"DC", "data: Save Geometry As over the project file, Cancel", kCmdEditData, kMarks,
       [project] { KitScriptAnswerFileSelector(project); EditorSteps({Click(kDataDlg, kButtonSaveGeometryAs)}, Click(kDataDlg, kButtonCancel)); }, saveAsProject},
      {"DC", "Export Data File beside the project file", kCmdExportData, kNothing, file((WorkDir() / "sub" / "project.ZTB").string()), saveAsProject},
      // Between two commands another program replaced or removed the project file: the next command finds it.
      {"DC", "the project file replaced by another program", kCmdGridMajorModel, kMarks,
       [project] { std::filesystem::remove(project); WriteFile(project, "written by another program"); }, saveAsProject},
      {"DC", "the project file removed by another program", kCmdGridMajorModel, kMarks, [project] { std::filesystem::remove(project); }, saveAsProject},
      // The divisions a document holds are taken with it: those View Properties set on the document before
      // neither hide a change of its own nor make one when its own are set back.
      {"DC", "after Open: the decades the document before was given", kCmdViewProperties, kMarks, decades("4"), openedAfterDecades(true)},
      {"DC", "after Open answered No: the decades the document before was given", kCmdViewProperties, kMarks, decades("4"), openedAfterDecades(false)},
      {"DC", "after Open: the decades set and set back", kCmdViewProperties, kNothing, decadesAndBack, openedAfterDecades(true)},
      {"DC", "after New: the decades the document before was given", kCmdViewProperties, kMarks, decades("4"), newAfterDecades},
      {"DC", "after New: the decades set and set back", kCmdViewProperties, kNothing, decadesAndBack, newAfterDecades},
      {"DC", "after an import: the decades the document before was given", kCmdViewProperties, kMarks, decades("4"), importAfterDecades},
      {"DC", "after an import: the decades set and set back", kCmdViewProperties, kNothing, decadesAndBack, importAfterDecades},
  };
  // clang-format on
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartDocument(c.kind);
    if (HasFatalFailure()) return;
    if (c.prepare) c.prepare();
    if (HasFatalFailure()) return;
    sh.S.Saved = true;  // by hand where the preparation left it unsaved: the fixture takes it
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

// An MT document saved: a zoom box over each graph, and View Properties closed
// with OK and nothing typed, leave it saved, though they change the words the
// divisions are kept in; the phase graph's major divisions set from 2 to 3 mark
// it, and Exit asks.
TEST_F(UnsavedChangesSweepTest, AZoomLeavesTheDocumentSavedAndThePhaseDivisionsMarkIt) {
  StartDocument("MT");
  ASSERT_FALSE(HasFatalFailure());
  ShellStateRecord& sh = Shell();
  KitScriptAnswerFileSelector((WorkDir() / "mt.ZTB").string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
  ViewFlags.LZOOM = true;
  // A box over the middle half of a frame, in mouse units.
  const auto zoom = [](const GraphFrame& f, int time) {
    const auto at = [&f](float t) {
      const float x = f.OriginX + t * static_cast<float>(f.IntervalsX) * f.LengthX;
      const float y = f.OriginY + t * static_cast<float>(f.IntervalsY) * f.LengthY;
      return std::pair<int, int>{static_cast<int>(1000.0f * x), static_cast<int>(10000.0f - 1250.0f * y)};
    };
    const auto [x1, y1] = at(0.25f);
    const auto [x2, y2] = at(0.75f);
    KitScriptMouse(kKitMouseMove, 0, x1, y1, time);
    KitScriptMouse(kKitMouseButDown, kKitLeftButton, x1, y1, time + 1000);
    KitScriptMouse(kKitMouseMove, kKitLeftButton, x2, y2, time + 1500);
    KitScriptMouse(kKitMouseButUp, kKitLeftButton, x2, y2, time + 1600);
    ASSERT_TRUE(MainRunQueuedMessages());
  };
  const DataGraphFrames dataBefore = sh.DataFrames;
  const ModelGraphFrames modelBefore = sh.ModelFrames;
  zoom(sh.DataFrames[0], 1000);
  zoom(sh.ModelFrames[0], 5000);
  ASSERT_NE(DivisionsOf(sh.DataFrames, sh.ModelFrames), DivisionsOf(dataBefore, modelBefore));
  KitScriptAddStep([] { KitScriptUserClick(kDialogViewPropertiesMt, kButtonOk); });
  ASSERT_TRUE(Command(kCmdViewProperties));
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved)) << "a zoom, or OK with nothing typed, marked the document";

  KitScriptAddStep([] {
    EXPECT_EQ(KitScriptFieldText(kPagePhase, kFieldPhaseMajor), "2");
    KitScriptUserEnter(kPagePhase, kFieldPhaseMajor, "3");
    KitScriptUserClick(kDialogViewPropertiesMt, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdViewProperties));
  ASSERT_EQ(sh.DataFrames[1].IntervalsY, 3);
  ExpectExitAsks();
}

// The document saved, then its file written over by an export named another way
// (through a link to it): Exit asks, and Yes saves the document back into it,
// which the next start reopens. An export beside it leaves Exit silent.
TEST_F(UnsavedChangesSweepTest, ExitAfterAnExportOverTheProjectFileAsksAndYesPutsTheDocumentBack) {
  const std::string path = (WorkDir() / "p.ZTB").string(), link = (WorkDir() / "alias.ZTB").string();
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "over the project file" : "beside it");
    StartAfresh(path);
    ShellStateRecord& sh = Shell();
    KitScriptAnswerFileSelector(path);
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
    const std::string saved = shelltest::ReadFile(path);
    std::filesystem::remove(link);
    if (over) std::filesystem::create_symlink(path, link);
    KitScriptAnswerFileSelector(link);
    ASSERT_TRUE(Command(kCmdExportUsfFile));
    ASSERT_EQ(shelltest::ReadFile(path) != saved, over);
    EXPECT_EQ(static_cast<bool>(sh.S.Saved), !over);

    if (over) KitScriptAnswerDialog(kDialogSaveChanges, kButtonYes);
    EXPECT_FALSE(Command(kCmdExit));
    const auto questions =
        std::count_if(KitScriptModalDialogs().begin(), KitScriptModalDialogs().end(),
                      [](const KitScriptModalDialog& d) { return d.dialog == kDialogSaveChanges; });
    EXPECT_EQ(questions, over ? 1 : 0) << "Exit asked, or did not, wrongly";
    ASSERT_TRUE(sh.ShutdownRequested);
    MainShutDown();

    KitScriptEnd();
    KitScriptBegin();
    StartProgram();  // reopens p.ZTB, a project file again
    EXPECT_EQ(KitScriptMessageBoxes().size(), 0u);
    EXPECT_EQ(sh.Files.DocumentPath, path);
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  }
}

// Shift Data Segments once, a point measured again with twice the MN (a new
// segment), Save As, then Shift Data Segments with the same choice: the new
// segment is shifted and its overlapping points removed, a change the save
// question must not let Exit drop.
TEST_F(UnsavedChangesSweepTest, ShiftingAgainAfterANewSegmentMarksTheDocument) {
  for (const char* spacing : {"", "1.5"}) {
    SCOPED_TRACE(*spacing ? "the added point at AB/2 1.5" : "the last AB/2 again");
    StartDocument("DC");
    ASSERT_FALSE(HasFatalFailure());
    ShellStateRecord& sh = Shell();
    const auto shift = [] {
      KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                            {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
    };
    shift();
    ASSERT_TRUE(Command(kCmdShiftSegments));
    const int points = sh.S.D.H.PointCount;
    ASSERT_LT(points, 22);
    const std::string ab2 = *spacing ? spacing : std::to_string(sh.S.D.TIME(points, 1));
    const std::string mn = std::to_string(2.0f * sh.S.D.TIME(*spacing ? 1 : points, 2));
    const int row = points + 1;
    for (const auto& [column, text] :
         std::vector<std::pair<int, std::string>>{{2, ab2}, {3, mn}, {4, "20"}, {5, "100"}})
      KitScriptAddStep([column, text, row] {
        KitScriptUserGridCell(kDataDlg, kDataGrid, column, row, text.c_str());
        KitScriptUserGridCell(kDataDlg, kDataGrid, 2, 1);  // the cell left, as a user clicks elsewhere
      });
    KitScriptAddStep([] { KitScriptUserClick(kDataDlg, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditData));
    ASSERT_EQ(sh.S.D.H.PointCount, points + 1);
    KitScriptAnswerFileSelector((WorkDir() / "p.ZTB").string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
    const std::string saved = FileContent(sh);

    shift();
    ASSERT_TRUE(Command(kCmdShiftSegments));
    EXPECT_LT(sh.S.D.H.PointCount, points + 1);
    EXPECT_NE(Difference(FileContent(sh), saved), "");
    ExpectExitAsks();
  }
}

// Data with only two usable apparent resistivities (the others negative, as
// noisy synthetics turned into data give them) and shift factors that the
// segments' search would not give (as a damaged file holds them): Estimate
// Layered Model refuses, and the document (the shift factors and the segment
// count too) stays as it was, and saved.
TEST_F(UnsavedChangesSweepTest, ARefusedEstimateLeavesTheDocumentAsItWas) {
  StartDocument("DC");
  ASSERT_FALSE(HasFatalFailure());
  ShellStateRecord& sh = Shell();
  for (int i = 3; i <= sh.S.D.H.PointCount; ++i) sh.S.D.VOLTS(i, 1) = -5.0f;
  ASSERT_GT(sh.S.D.H.ShiftCount, 1);
  sh.S.D.H.ShiftCount = 1;
  ASSERT_EQ(FitDataArraysToCounts(sh.S.D), 0);
  sh.S.D.ShiftFactors(1) = 1.5f;
  CopyDataPartToSmooth(sh.S, sh.SM);
  // Data changed by hand: no response stands for them, as after a real change.
  for (SoundingRecord* r : {&sh.S, &sh.SM}) r->SyntheticsValid = false;
  KitScriptAnswerFileSelector((WorkDir() / "noisy.ZTB").string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
  const std::string saved = FileContent(sh);
  const recordsnap::Snapshot before = recordsnap::Of(sh.S.D);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdEstimateLayeredModel));
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_NE(KitScriptMessageBoxes()[0].message.find("NEED AT LEAST 3 POINTS"), std::string::npos)
      << KitScriptMessageBoxes()[0].message;
  EXPECT_EQ(recordsnap::Changed(before, recordsnap::Of(sh.S.D)), "");
  EXPECT_EQ(Difference(saved, FileContent(sh)), "");
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
}

// Edit > Data and Edit > Model closed with OK and nothing changed, on a
// document just opened from its file: still saved, and every result kept.
TEST_F(UnsavedChangesSweepTest, AnEditorOkWithNothingChangedKeepsTheDocumentSavedAndItsResults) {
  SaveDocument("DC");
  ASSERT_FALSE(HasFatalFailure());
  struct EditorCase {
    const char* name;
    int command;
    int dialog;
  };
  for (const EditorCase& c : {EditorCase{"Edit > Data", kCmdEditData, kDataDlg},
                              EditorCase{"Edit > Model", kCmdEditModel, kModelDlg}}) {
    SCOPED_TRACE(c.name);
    ReopenDocument();
    ASSERT_FALSE(HasFatalFailure());
    ShellStateRecord& sh = Shell();
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid) && static_cast<bool>(sh.SM.SyntheticsValid));
    const std::string saved = FileContent(sh);
    for (int run = 1; run <= 2; ++run) {
      KitScriptAddStep([d = c.dialog] { KitScriptUserClick(d, kButtonOk); });
      ASSERT_TRUE(Command(c.command));
      EXPECT_TRUE(static_cast<bool>(sh.S.Saved)) << "run " << run;
      EXPECT_EQ(Difference(saved, FileContent(sh)), "") << "run " << run;
    }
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
    StartAfresh(path);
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
