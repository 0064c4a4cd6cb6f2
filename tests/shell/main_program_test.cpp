// The whole program, driven through the kit's script facility: start-up with and
// without settings, title and status bar, commands from the menu, the view
// flags kept in the settings file, the save-changes prompt on close and before
// New, the reload of the last project, and the trace file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/settings_records.h"
#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "kit/kit_menu.h"
#include "projectfile/project_file_command.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/menus_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "resources/toolbars_shell_ids.h"
#include "shell/trace_file.h"
#include "shell/view_flags.h"
#include "shell_fixture.h"
#include "support/fifo_watchdog.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

const std::string kDefaultTitle = "Vostrane 1-D Sounding Inversion [Default Data            ]";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool HasItem(int item) {
  for (int id : KitScriptMenuItems(kKitMainWindow))
    if (id == item) return true;
  return false;
}

class MainProgramTest : public ShellTest {
 protected:
  // Lets the shut-down run when the loop has let it through; true when it did.
  bool FinishIfShutDown() {
    if (!Shell().ShutdownRequested) return false;
    MainShutDown();
    return true;
  }
  std::string Trace() const { return ReadFile(WorkDir() / "ZOLT.dbg"); }
};

TEST_F(MainProgramTest, FirstStartWithoutSettingsShowsTheDefaultSounding) {
  ASSERT_EQ(MainStartUp(), 0);
  // The opening title stands until the loop's first pass.
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), "Vostrane Limited 1-D Interpretation");
  EXPECT_TRUE(KitScriptMessageBoxes().empty());  // no settings file yet is a first start, not an error

  MainLoopHead();
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), kDefaultTitle);
  EXPECT_EQ(KitScriptStatusBarParts(kKitMainWindow), kStatusPartCount);
  EXPECT_EQ(Status(kStatusPartPoints), "  22 Points");
  EXPECT_EQ(Status(kStatusPartLayers), "  7 Layers");
  for (int part : {kStatusPartLayeredMisfit, kStatusPartSmoothLayers, kStatusPartSmoothMisfit})
    EXPECT_EQ(Status(part), "") << part;

  // Menus and toolbar of a Schlumberger sounding of apparent resistivity alone.
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kToolbarElectrodeArrays);
  EXPECT_TRUE(HasItem(kCmdShiftSegments));
  for (int item :
       {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly, kCmdMultipleIterationsResistivityOnly,
        kCmdMultipleIterationsIpOnly, kCmdViewBostick, kCmdViewNiblett, kCmdViewRedLine, kCmdViewVoltage,
        kCmdViewLinearTime, kCmdImportTemData, kCmdImportTemFile, kCmdNewTemSounding})
    EXPECT_FALSE(HasItem(item)) << item;
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  EXPECT_EQ(Enabled(kCmdExportSynthetics), 0);
  EXPECT_EQ(Enabled(kCmdExportSmoothSynthetics), 0);
  EXPECT_EQ(Checked(kCmdViewLayered), 1);
  EXPECT_EQ(Checked(kCmdViewEquivalence), 1);
  EXPECT_EQ(Checked(kCmdZoom), 0);
  EXPECT_EQ(KitScriptToolbarTooltip(kKitMainWindow, kCmdForward), "Forward Model Calculation");
  EXPECT_EQ(KitScriptMenuHint(kKitMainWindow, kCmdForward), "Generate Synthetic from Model");

  // Start-up geometry in proportion to the screen.
  EXPECT_EQ(WindowGeometry.WindowX, NearestInt(0.05 * KitInfoScreen(kKitScreenWidth)));
  EXPECT_EQ(WindowGeometry.DialogX, NearestInt(0.72 * KitInfoScreen(kKitScreenWidth)));
  EXPECT_EQ(WindowGeometry.WellLogW, NearestInt(0.60 * KitInfoScreen(kKitScreenWidth)));

  // Closing a saved document asks nothing.
  KitScriptCloseRequest(kKitMainWindow);
  EXPECT_FALSE(MainRunQueuedMessages());
  EXPECT_TRUE(FinishIfShutDown());
  EXPECT_TRUE(KitScriptModalDialogs().empty());
  EXPECT_TRUE(fs::exists(SettingsPath()));
}

// The main window opens wholly on the screen, title bar included, at the default place
// and at one remembered on a larger screen, and each restart opens it where it was
// closed.
TEST_F(MainProgramTest, MainWindowOpensOnTheScreenAndWhereItWasClosed) {
  struct Case {
    const char* what;
    const char* windows;  // the settings' window block; empty for a first start
  };
  const Case cases[] = {
      {"first start", ""},
      {"from a 1920 x 1200 screen",
       "[Windows]\nDialog X= 1382\nDialog Y=   -1\nWindow X= 1200\nWindow Y=  900\nWindow W= 1152\n"
       "Window H=  720\nWindow State=    1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(SettingsPath());
    if (*c.windows) WriteSettings(c.windows);
    std::vector<int> first;
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      KitScriptScreenArea(1024, 700);
      StartProgram();
      const KitScriptRect f = KitScriptWindowFrame(kKitMainWindow);
      EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= 1024 && f.y + f.height <= 700)
          << f.x << "," << f.y << " " << f.width << "x" << f.height;
      const std::vector<int> frame{f.x, f.y, f.width, f.height};
      if (start == 1 && !*c.windows) {
        EXPECT_EQ(f.x, WindowGeometry.WindowX);  // 5 % of the screen width from the left, at the top
        EXPECT_EQ(f.y, 0);
      }
      if (start == 1) first = frame;
      EXPECT_EQ(frame, first);
      KitScriptCloseRequest(kKitMainWindow);
      EXPECT_FALSE(MainRunQueuedMessages());
      ASSERT_TRUE(FinishIfShutDown());
      EXPECT_EQ(std::vector<int>({WindowGeometry.WindowX, WindowGeometry.WindowY}),
                std::vector<int>({f.x, f.y}));
    }
  }
}

TEST_F(MainProgramTest, ForwardFromTheMenuShowsTheFitInTheStatusBar) {
  StartProgram();
  KitScriptUserMenu(kKitMainWindow, kCmdForward);
  ASSERT_TRUE(MainRunQueuedMessages());
  const SoundingRecord& s = Shell().S;
  ASSERT_TRUE(static_cast<bool>(s.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(s.Saved));
  std::string expected = FortranFormat("(F8.2, '% RMS')", s.PercentMisfit);
  EXPECT_EQ(Status(kStatusPartLayeredMisfit), expected);
  EXPECT_EQ(expected.size(), 13u);
  EXPECT_EQ(expected.substr(8), "% RMS");
  EXPECT_EQ(Status(kStatusPartSmoothLayers), "");
  EXPECT_EQ(Enabled(kCmdExportSynthetics), 1);
  EXPECT_EQ(Enabled(kCmdExportSmoothSynthetics), 0);
}

TEST_F(MainProgramTest, ViewFlagsReachTheSettingsFileAndComeBack) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdZoom));  // Zoom: check mark only
  EXPECT_EQ(Checked(kCmdZoom), 1);
  ASSERT_TRUE(Command(kCmdGridMinorData));  // Minor on Data brings Major on Data
  EXPECT_EQ(Checked(kCmdGridMinorData), 1);
  EXPECT_EQ(Checked(kCmdGridMajorData), 1);
  EXPECT_FALSE(Command(kCmdExit));  // Exit: the sounding is saved, no prompt
  ASSERT_TRUE(FinishIfShutDown());
  const std::string settings = ReadFile(SettingsPath());
  EXPECT_TRUE(Contains(settings, "\nLZOOM=T\n"));
  EXPECT_TRUE(Contains(settings, "\nLGRIDJD=T\n"));
  EXPECT_TRUE(Contains(settings, "\nLGRIDND=T\n"));
  EXPECT_TRUE(Contains(settings, "\nLAYERED=T\n"));

  StartProgram();
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LZOOM));
  EXPECT_EQ(Checked(kCmdZoom), 1);
  EXPECT_EQ(Checked(kCmdGridMajorData), 1);
}

TEST_F(MainProgramTest, CloseRequestAnswersCancelNoAndYes) {
  struct Case {
    int button;
    bool endsProgram;
    bool fileWritten;
  };
  for (const Case& c :
       {Case{kButtonCancel, false, false}, Case{kButtonNo, true, false}, Case{kButtonYes, true, true}}) {
    SCOPED_TRACE(c.button);
    fs::remove(WorkDir() / "Default Data.ZTB");
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
    ASSERT_TRUE(Command(kCmdForward));  // the forward model makes the document unsaved
    KitScriptAnswerDialog(kDialogSaveChanges, c.button);
    KitScriptCloseRequest(kKitMainWindow);
    EXPECT_EQ(MainRunQueuedMessages(), !c.endsProgram);
    ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
    EXPECT_EQ(KitScriptModalDialogs()[0].dialog, kDialogSaveChanges);
    EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldSaveChangesText), "Save Changes To");
    EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldSaveChangesName), "Default Data");
    EXPECT_EQ(fs::exists(WorkDir() / "Default Data.ZTB"), c.fileWritten);
    if (c.endsProgram) {
      ASSERT_TRUE(FinishIfShutDown());
    } else {
      EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
      KitWindowClose();
    }
  }
  // Yes saved the project: "Last File=" names its full path and the next start reopens it.
  EXPECT_TRUE(
      Contains(ReadFile(SettingsPath()), "\nLast File=" + (WorkDir() / "Default Data.ZTB").string() + "\n"));
  KitScriptEnd();
  KitScriptBegin();
  StartProgram();
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_TRUE(static_cast<bool>(Shell().S.Saved));
  EXPECT_TRUE(static_cast<bool>(Shell().S.SyntheticsValid));  // the saved document, not the default
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), kDefaultTitle);
}

TEST_F(MainProgramTest, YesWithASaveThatDoesNotCompleteKeepsTheProgramRunning) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdForward));
  Shell().S.D.H.SoundingName = "New DC Data *";  // no file yet: Save asks for a name
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonYes);
  KitScriptCancelFileSelector();
  KitScriptCloseRequest(kKitMainWindow);
  EXPECT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_FALSE(static_cast<bool>(Shell().S.Saved));

  // Exit behaves the same way; Cancel leaves the program running too.
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonCancel);
  EXPECT_TRUE(Command(kCmdExit));
  EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
}

TEST_F(MainProgramTest, NewSoundingAsksFirstAndACancelChangesNothing) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdForward));
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());

  KitScriptAnswerDialog(kDialogSaveChanges, kButtonCancel);  // Cancel: the command ends before anything
  ASSERT_TRUE(Command(kCmdNewMtSounding));
  EXPECT_FALSE(Contains(Trace(), "EditMtData"));
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");

  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);  // No: the command goes on; its editor is cancelled
  KitScriptCommand(kCmdNewMtSounding);
  KitScriptPushButton(kDialogMtData, kButtonCancel);
  ASSERT_TRUE(MainRunQueuedMessages());
  // The whole document as it was, its name and title included.
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kToolbarElectrodeArrays);
  EXPECT_EQ(Status(kStatusPartLayeredMisfit).find("% RMS") != std::string::npos, true);
}

// A remembered project that cannot be read, or whose sounding could not be
// saved again, leaves the default sounding under its own name: a later Save
// writes "Default Data.ZTB", never over the project.
TEST_F(MainProgramTest, ARememberedProjectThatCannotBeReadLeavesTheDefaultSoundingUnderItsOwnName) {
  const fs::path projects = WorkDir() / "projects";
  fs::create_directories(projects / "Folder.ZTB");
  WriteFile(projects / "Cut.ZTB", std::string("ZOLT    DATAHEAD\x01\0\0\0", 20));
  // The default sounding saved, then its point count 22 damaged to 150.
  StartProgram();
  KitScriptAnswerFileSelector((projects / "Counts.ZTB").string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  KitWindowClose();
  std::string counts = ReadFile(projects / "Counts.ZTB");
  ASSERT_EQ(counts[8 + 20 + 68], 22);
  counts[8 + 20 + 68] = static_cast<char>(150);
  WriteFile(projects / "Counts.ZTB", counts);
  struct Case {
    std::string last;     // "Last File="
    std::string message;  // the start of the one message
  };
  for (const Case& c :
       {Case{"Gone", "CANNOT FIND FILE: " + (WorkDir() / "Gone.ZTB").string()},
        Case{(projects / "Cut.ZTB").string(), "READ ERROR OR END OF FILE AT BYTE "},
        Case{(projects / "Folder.ZTB").string(), "CANNOT OPEN FILE: " + (projects / "Folder.ZTB").string()},
        Case{(projects / "Counts.ZTB").string(),
             "FILE HOLDS AN INCONSISTENT SOUNDING (NSET(1) IS 22, NOT THE POINT COUNT 150): \r\n" +
                 (projects / "Counts.ZTB").string()}}) {
    KitScriptEnd();
    KitScriptBegin();
    fs::current_path(WorkDir());
    WriteSettings("[Files]\nLast File=" + c.last + "\n");
    KitScriptAnswerMessageBox(kKitAnswerOk);
    StartProgram();
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u) << c.last;
    EXPECT_EQ(KitScriptMessageBoxes()[0].message.rfind(c.message, 0), 0u)
        << KitScriptMessageBoxes()[0].message;
    EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Default Data");
    EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), kDefaultTitle);
    EXPECT_TRUE(static_cast<bool>(Shell().S.Saved));
    EXPECT_EQ(Shell().Files.DocumentPath, "");
    EXPECT_EQ(Shell().Files.LastFileName, c.last);  // kept for the next start
    EXPECT_EQ(Shell().S.D.H.PointCount, 22);
    ASSERT_TRUE(Command(kCmdSave));  // File > Save
    EXPECT_TRUE(fs::exists(WorkDir() / "Default Data.ZTB"));
    EXPECT_EQ(ReadFile(projects / "Cut.ZTB").size(), 20u);
    EXPECT_EQ(ReadFile(projects / "Counts.ZTB"), counts);
    fs::remove(WorkDir() / "Default Data.ZTB");
    KitWindowClose();
  }
}

// "Last File=" holds the whole path however long; the document saves back there
// whatever the current folder is, and the path survives the next start.
TEST_F(MainProgramTest, ALongRememberedPathIsReloadedAndSavedBackToItsOwnFile) {
  fs::path deep = WorkDir();
  for (int k = 0; k < 4; ++k) deep /= std::string(30, static_cast<char>('p' + k));
  fs::create_directories(deep);
  fs::current_path(deep);
  StartProgram();
  KitScriptAnswerFileSelector((deep / "Line 2.5.ZTB").string());
  ASSERT_TRUE(Command(kCmdSaveAs));  // File > Save As
  fs::current_path(WorkDir());
  MainShutDown();
  ASSERT_GT((deep / "Line 2.5.ZTB").string().size(), 130u);
  EXPECT_TRUE(Contains(ReadFile(SettingsPath()), "\nLast File=" + (deep / "Line 2.5.ZTB").string() + "\n"));

  KitScriptEnd();
  KitScriptBegin();
  fs::current_path(WorkDir());
  StartProgram();
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Line 2");
  EXPECT_EQ(Shell().Files.DocumentPath, (deep / "Line 2.5.ZTB").string());
  fs::current_path(WorkDir());
  Shell().S.D.H.Easting = 321.0f;
  ASSERT_TRUE(Command(kCmdSave));  // File > Save
  EXPECT_FALSE(fs::exists(WorkDir() / "Line 2.ZTB"));
  EXPECT_FALSE(fs::exists(WorkDir() / "Line 2.5.ZTB"));
  const std::string file = ReadFile(deep / "Line 2.5.ZTB");
  float easting = 0;
  std::memcpy(&easting, file.data() + 28 + 100, 4);  // DATAHEAD payload from byte 28, Easting at 100
  EXPECT_EQ(easting, 321.0f);
}

// A last row of 150000 (and a start row stored negative) reach the settings
// file whole: the next start reopens the project and keeps every later setting.
TEST_F(MainProgramTest, WideImportRowsDoNotCostTheSettingsAfterThem) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdSave));
  ImportColumnDefaults.LastRow = 150000;
  ImportColumnDefaults.FirstRow = -10000;
  ASSERT_TRUE(Command(kCmdZoom));
  PreparedForName = "Acme Surveys";
  MainShutDown();
  EXPECT_TRUE(Contains(ReadFile(SettingsPath()), "\nLast Row=150000\n"));

  KitScriptEnd();
  KitScriptBegin();
  SetStartupDefaults(1000, 800);
  StartProgram();
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(ImportColumnDefaults.LastRow, 150000);
  EXPECT_EQ(ImportColumnDefaults.FirstRow, -10000);
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LZOOM));
  EXPECT_EQ(PreparedForName.trimmed(), "Acme Surveys");
  EXPECT_EQ(Shell().Files.DocumentPath, (WorkDir() / "Default Data.ZTB").string());
}

TEST_F(MainProgramTest, ABlankRememberedNameOpensNothing) {
  WriteSettings("[Files]\nLast File=\t \x01\n");
  StartProgram();
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Default Data");
}

TEST_F(MainProgramTest, AMaximisedWindowKeepsItsNormalGeometryAndReopensMaximised) {
  StartProgram();
  const WindowGeometryRecord before = WindowGeometry;
  KitWindowSelect(kKitMainWindow);
  KitWindowPlacement(-1, -1, -1, -1, kKitWinMaximised);
  EXPECT_FALSE(Command(kCmdExit));
  ASSERT_TRUE(FinishIfShutDown());
  const std::string settings = ReadFile(SettingsPath());
  EXPECT_TRUE(Contains(settings, "\nWindow State=    2\n"));
  EXPECT_TRUE(Contains(settings, "\nWindow W=" + FormatI(before.WindowW, 5) + "\n"));
  StartProgram();
  KitWindowSelect(kKitMainWindow);
  EXPECT_EQ(KitInfoWindow(kKitWindowState), kKitWinMaximised);
}

TEST_F(MainProgramTest, TheTraceFileKeepsAnOldRunUntilTheFirstLineOfThisOne) {
  WriteFile(WorkDir() / "ZOLT.dbg", "an earlier run\n");
  StartProgram();
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_EQ(Trace(), "an earlier run\n");  // a successful calculation writes nothing
  TraceModelStatus(-3);                    // the first line of this run
  EXPECT_EQ(Trace(), " ERROR:          -3\n");
  EXPECT_EQ(TraceFilePath(), (WorkDir() / "ZOLT.dbg").string());
}

TEST_F(MainProgramTest, DragAndZoomBoxMessagesAreTracedAndRewritten) {
  StartProgram();
  Shell().Pick.ModelDragActive = true;
  KitScriptMouse(kKitMouseMove, kKitLeftButton, 1234, 5678, 4321);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_TRUE(Contains(Trace(),
                       " Rubber Model:           6           0           1           0           0"
                       "           0        1234        5678"));
  // A second press during a drag is handled as the release.
  KitScriptMouse(kKitMouseButDown, kKitLeftButton, 10, 10, 5000);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_FALSE(static_cast<bool>(Shell().Pick.ModelDragActive));
  EXPECT_NE(Shell().Pick.PressTime, 5000);  // no press was recorded
  EXPECT_EQ(Shell().Pick.HeldButton, 0);

  // A repaint while a zoom box stands removes the box first.
  Shell().Pick.ModelDragActive = false;
  Shell().Pick.ZoomBoxActive = true;
  KitScriptExpose(kKitMainWindow);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_FALSE(static_cast<bool>(Shell().Pick.ZoomBoxActive));
  EXPECT_TRUE(Contains(Trace(), " Rubber Box:           7"));
}

TEST_F(MainProgramTest, AMessageFromAnotherWindowLeavesTitleAndStatusAlone) {
  StartProgram();
  KitScriptExpose(7);  // not the main window
  ASSERT_TRUE(MainRunQueuedMessages());
  Shell().S.D.H.SoundingName = "Renamed";
  MainLoopHead();
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), kDefaultTitle);
  KitScriptExpose(kKitMainWindow);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow),
            "Vostrane 1-D Sounding Inversion [Renamed                 ]");
}

TEST_F(MainProgramTest, InversionEnablesEquivalenceAndOccamTogglesItsMark) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdSingleIteration));  // one inversion iteration
  EXPECT_TRUE(static_cast<bool>(Shell().S.InversionValid));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  EXPECT_EQ(Checked(kCmdViewLayered), 1);
  EXPECT_NE(Status(kStatusPartLayeredMisfit), "");

  const bool occam = static_cast<bool>(Shell().SM.M.OccamFlag);
  ASSERT_TRUE(Command(kCmdOccamsInversion));
  EXPECT_EQ(static_cast<bool>(Shell().SM.M.OccamFlag), !occam);
  EXPECT_EQ(Checked(kCmdOccamsInversion), occam ? 0 : 1);
  ASSERT_TRUE(Command(kCmdOccamsInversion));
  EXPECT_EQ(Checked(kCmdOccamsInversion), occam ? 1 : 0);
}

// Commands that only show a message when their precondition is not met.
TEST_F(MainProgramTest, RefusedCommandsSayWhy) {
  struct Case {
    int command;
    const char* message;
  };
  StartProgram();
  for (const Case& c : {Case{kCmdTransferSynthetic, "Sythetic data not valid. Please do forward model"},
                        Case{kCmdExportSmoothModel, "Smooth model not available"},
                        Case{kCmdExportEquivalentModels, "Equivalent models not available"}}) {
    SCOPED_TRACE(c.command);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(c.command));
    ASSERT_FALSE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(KitScriptMessageBoxes().back().message, c.message);
  }
  shelltest::SetDataType(Shell(), "Wenner Array");
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdShiftSegments));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Segment shifting only available for Schlumberger array");

  const std::size_t boxes = KitScriptMessageBoxes().size();
  ASSERT_TRUE(Command(kCmdEditTimeDate));  // Time and Date: nothing at all
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
}

TEST_F(MainProgramTest, FontDialogPresetsAndStoresTheChoice) {
  StartProgram();
  PrintFontSettings.IFont = 99;  // neither 102 nor 103: Courier
  PrintFontSettings.IStyle = 7;  // none of 1, 2, 3: Regular
  KitScriptAnswerDialog(kDialogFontParameters, kButtonOk);
  ASSERT_TRUE(Command(kCmdFontType));
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldFontCourier), "1");
  EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldFontRegular), "1");
  EXPECT_EQ(PrintFontSettings.IFont, 101);
  EXPECT_EQ(PrintFontSettings.IStyle, 0);

  KitScriptAnswerDialog(kDialogFontParameters, kButtonOk,
                        {{kFieldFontHelvetica, "1"},
                         {kFieldFontBoldItalic, "1"},
                         {kFieldFontWidth, "0.03"},
                         {kFieldFontHeight, "0.05"}});
  ASSERT_TRUE(Command(kCmdFontType));
  EXPECT_EQ(PrintFontSettings.IFont, 102);
  EXPECT_EQ(PrintFontSettings.IStyle, 3);
  EXPECT_FLOAT_EQ(PrintFontSettings.FWidth, 0.03f);
  EXPECT_FLOAT_EQ(PrintFontSettings.FHeight, 0.05f);
  EXPECT_FALSE(static_cast<bool>(Shell().CommandCancelled));

  KitScriptAnswerDialog(kDialogFontParameters, kButtonCancel, {{kFieldFontTimes, "1"}});
  ASSERT_TRUE(Command(kCmdFontType));
  EXPECT_EQ(PrintFontSettings.IFont, 102);
  EXPECT_TRUE(static_cast<bool>(Shell().CommandCancelled));
}

// The dialog opens with the keyboard in Width (the first field that takes typing, not
// the Courier button), its number selected: "0.25" typed and Return store 0.25.
TEST_F(MainProgramTest, FontDialogOpensWithWidthSelected) {
  StartProgram();
  PrintFontSettings.FWidth = 0.1f;
  PrintFontSettings.FHeight = 0.2f;
  KitScriptTypeIntoDialog(kDialogFontParameters, "0.25");
  ASSERT_TRUE(Command(kCmdFontType));
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  EXPECT_EQ(KitScriptModalDialogs()[0].exitButton, kButtonOk);
  EXPECT_FLOAT_EQ(PrintFontSettings.FWidth, 0.25f);
  EXPECT_FLOAT_EQ(PrintFontSettings.FHeight, 0.2f);
  EXPECT_FALSE(static_cast<bool>(Shell().CommandCancelled));
}

TEST_F(MainProgramTest, HelpOpensTheFileBesideTheProgramOrSaysItIsMissing) {
  StartProgram();
  const fs::path help = fs::path(KitCommandLineArg(0)).replace_extension(".HLP");
  fs::remove(help);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdHelpContents));
  ASSERT_FALSE(KitScriptMessageBoxes().empty());
  std::string field = help.string();
  field.resize(255, ' ');
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "HELP FILE NOT FOUND:\r\n" + field);

  WriteFile(help, "<html><body><h1>Help</h1></body></html>");
  ASSERT_TRUE(Command(kCmdHelpContents));
  ASSERT_EQ(KitScriptHelpFiles().size(), 1u);
  EXPECT_EQ(KitScriptHelpFiles()[0], help.string());

  // A page that names a FIFO as its images (directly and through a link) and as its
  // style sheet: Help > Contents comes back and shows the page, with no message.
  const fs::path figure = WorkDir() / "figure.png";
  const fs::path sheet = WorkDir() / "help.css";
  for (const fs::path& fifo : {figure, sheet}) ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  fs::create_symlink(figure, WorkDir() / "linked.png");
  {
    FifoWatchdog figureWatch(figure), sheetWatch(sheet);
    WriteFile(help, "<html><head><title>Pipes</title><link rel=\"stylesheet\" href=\"" + sheet.string() +
                        "\"></head><body><h1>Help</h1><img src=\"" + figure.string() + "\"><img src=\"" +
                        (WorkDir() / "linked.png").string() + "\"></body></html>");
    const std::size_t boxes = KitScriptMessageBoxes().size();
    ASSERT_TRUE(Command(kCmdHelpContents));
    KitScriptProcessEvents();
    EXPECT_EQ(KitScriptHelpViewerTitle(), "Pipes");
    EXPECT_EQ(KitScriptHelpFiles().size(), 2u);
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    EXPECT_FALSE(figureWatch.released() || sheetWatch.released()) << "Help > Contents waited on a FIFO";
  }
  fs::remove(help);

  KitScriptAnswerDialog(kDialogAbout, kButtonOk);
  ASSERT_TRUE(Command(kCmdHelpAbout));
  EXPECT_EQ(KitScriptModalDialogs().back().dialog, kDialogAbout);
}

TEST_F(MainProgramTest, ToolbarPopupsOfferNewSoundingsAndImports) {
  StartProgram();
  KitScriptAnswerFloatingMenu(0);
  ASSERT_TRUE(Command(kCmdNewSoundingPopup));
  ASSERT_EQ(KitScriptFloatingMenus().size(), 1u);
  EXPECT_EQ(KitScriptFloatingMenus()[0].menu, kMenuNewSounding);

  KitScriptAnswerFloatingMenu(kCmdImportEmConductivityData);  // the chosen item runs as its own command
  KitScriptCancelFileSelector();
  ASSERT_TRUE(Command(kCmdImportPopup));
  EXPECT_EQ(KitScriptFloatingMenus()[1].menu, kMenuImport);
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].title, "Flat ASCII EM Conductivity Data File");
  EXPECT_EQ(Shell().S.D.H.DataType, "Schlumberger Array");
}

}  // namespace

namespace {

TEST_F(MainProgramTest, WindowGeometrySurvivesRestartsUnchanged) {
  StartProgram();
  const int height = NearestInt(0.60 * KitInfoScreen(kKitScreenHeight));
  const int width = NearestInt(0.60 * KitInfoScreen(kKitScreenWidth));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_FALSE(Command(kCmdExit));
    ASSERT_TRUE(FinishIfShutDown());
    EXPECT_EQ(WindowGeometry.WindowH, height);
    EXPECT_EQ(WindowGeometry.WindowW, width);
    StartProgram();
  }
}

}  // namespace

namespace {

TEST_F(MainProgramTest, TheWholeRunEndsWithExitStatusZeroAndItsSettingsWritten) {
  const int status = MainProgram([] {
    KitScriptCommand(kCmdForward);
    KitScriptCommand(kCmdViewLayered);                     // Layered off
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);  // No: the forward model's changes are given up
    KitScriptCloseRequest(kKitMainWindow);
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(KitWindowIsOpen(kKitMainWindow));
  EXPECT_TRUE(Contains(ReadFile(SettingsPath()), "\nLAYERED=F\n"));
}

TEST_F(MainProgramTest, ATraceFileThatCannotBeOpenedDoesNotStopTheProgram) {
  fs::create_directories(WorkDir() / "ZOLT.dbg");  // a folder in its place
  StartProgram();
  EXPECT_EQ(TraceFilePath(), "");
  TraceModelStatus(-3);  // the line goes nowhere
  EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
}

}  // namespace

namespace {

TEST_F(MainProgramTest, SmoothModelPartsAppearTogetherAndGoWithTheOccamToggle) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdEstimateSmoothModel));  // Estimate Smooth Model
  ASSERT_TRUE(static_cast<bool>(Shell().SM.SyntheticsValid));
  EXPECT_EQ(Status(kStatusPartSmoothLayers),
            FortranFormat("(I3, ' Smooth Layers')", Shell().SM.M.LayerCount));
  EXPECT_EQ(Status(kStatusPartSmoothMisfit), FortranFormat("(F8.2, '% RMS')", Shell().SM.PercentMisfit));
  EXPECT_EQ(Checked(kCmdViewSmooth), 1);
  EXPECT_EQ(Enabled(kCmdExportSmoothSynthetics), 1);
  ASSERT_TRUE(Command(kCmdOccamsInversion));  // Occam's Inversion: the smooth response is no longer current
  EXPECT_EQ(Status(kStatusPartSmoothLayers), "");
  EXPECT_EQ(Status(kStatusPartSmoothMisfit), "");
  EXPECT_EQ(Enabled(kCmdExportSmoothSynthetics), 0);
}

}  // namespace

// File > Open and File > Save As, cancelled or failing: the document, its frames,
// name, paths, Saved and the title stay exactly as they were, and so does the
// current folder.
TEST_F(MainProgramTest, OpenAndSaveAsThatDoNotCompleteLeaveTheDocumentAsItWas) {
  StartProgram();
  ASSERT_TRUE(Command(kCmdSave));  // the document gets a file of its own
  ASSERT_EQ(Shell().Files.DocumentPath, (WorkDir() / "Default Data.ZTB").string());
  WriteFile(WorkDir() / "Notes.ZTB", "plain text");
  // A newer program's file (its sounding header of version 2, an MT sounding's
  // type) and a file of nothing but a record this program does not know.
  std::string newer = ReadFile(WorkDir() / "Default Data.ZTB");
  newer[16] = 2;
  newer.replace(8 + 20 + 24, 20, "Magnetotelluric Data");
  WriteFile(WorkDir() / "Newer.ZTB", newer);
  auto word = [](char low) { return std::string(1, low) + std::string(3, '\0'); };
  WriteFile(WorkDir() / "Nothing.ZTB", "ZOLT    " + ("FUTURE  " + word(1) + word(0) + word(4) + "xxxx") +
                                           ("ENDFILE " + word(1) + word(0) + word(0)));
  struct Case {
    int command;
    bool saved;           // S.Saved before: an unsaved document makes Open ask first
    std::string chosen;   // the file dialog's answer; empty: Cancel
    std::string message;  // the start of the one message; empty: none
  };
  for (const Case& c :
       {Case{kCmdOpen, true, "", ""},
        Case{kCmdOpen, true, (WorkDir() / "Notes.ZTB").string(), "File is not Vostrane Resistivity file: "},
        Case{kCmdOpen, true, (WorkDir() / "Newer.ZTB").string(),
             "FILE WAS WRITTEN BY A NEWER VERSION (NEW DATAHEAD): "},
        Case{kCmdOpen, true, (WorkDir() / "Nothing.ZTB").string(),
             "FILE HOLDS NO SOUNDING HEADER (DATAHEAD): "},
        Case{kCmdSaveAs, false, "", ""},
        Case{kCmdSaveAs, false, (WorkDir() / "no such folder" / "Other.ZTB").string(),
             "CANNOT OPEN FILE: "}}) {
    SCOPED_TRACE(c.chosen);
    KitScriptEnd();
    KitScriptBegin();
    Shell().S.Saved = c.saved;
    MainLoopHead();
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
    if (c.chosen.empty()) {
      KitScriptCancelFileSelector();
    } else {
      KitScriptAnswerFileSelector(c.chosen);
      KitScriptAnswerMessageBox(kKitAnswerOk);
    }
    ASSERT_TRUE(Command(c.command));
    EXPECT_EQ(KitScriptFileSelectors().size(), 1u);
    ASSERT_EQ(KitScriptMessageBoxes().size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(KitScriptMessageBoxes()[0].message.rfind(c.message, 0), 0u);
    }
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
    EXPECT_EQ(fs::current_path(), WorkDir());
  }
}
