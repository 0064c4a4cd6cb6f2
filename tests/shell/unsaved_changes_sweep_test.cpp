// The document is marked changed exactly when what its project file would hold
// differs from what the file held when the document was last saved or opened.
// The sweep runs every command of the command table twice in a row on a fresh
// saved document of each data type (reopened from its file), with the dialogs
// the command shows answered as Escape would, the editors closed with OK, and
// the file selectors of the exports given a file: after each run S is Saved
// exactly when the file written now (its document records: not the view's
// model-on-data choice and graph frames, not the Saved words) equals the saved
// one. Calculate > Forward marks the document whenever it computes; a change a
// second run undoes may leave it marked. The cases the issue found by hand
// follow: Shift Data Segments applied again on a new segment, a refused Estimate
// Layered Model, and Edit > Data or Model OK with nothing changed.

#include <gtest/gtest.h>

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

using shelltest::ShellTest;
using shelltest::WriteFile;

constexpr int kModelDlg = kDialogResistivityModel;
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
    EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    EXPECT_FALSE(Command(kCmdExit));
    const std::vector<KitScriptModalDialog>& asked = KitScriptModalDialogs();
    EXPECT_TRUE(!asked.empty() && asked.back().dialog == kDialogSaveChanges) << "Exit did not ask";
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
