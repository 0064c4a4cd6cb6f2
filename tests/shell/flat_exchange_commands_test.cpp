// The flat imports and exports from the program's menus: what a successful
// import resets, that every cancel and failure leaves the document as it was,
// and the export files with their noise prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "exchange/exchange_state.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_progress_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"
#include "support/memory_limit.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;

// Every test starts from a freshly started program, then drives menu commands through the
// scripting layer. Scripted answers are queued before the command that consumes them, because the
// command asks its dialogs, file selectors and message boxes while it runs. Run then checks that
// every queued answer was used.
class FlatExchangeCommandsTest : public ShellTest {
 protected:
  // Saved is set only after StartProgram, so that it applies to the document the program has just
  // started with.
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  // Joins the name to the test's working directory and returns it as a string, the form the
  // file-selector answers take.
  std::string Path(const char* name) const { return (WorkDir() / name).string(); }
  // Runs the command in the given window, the main window by default. A KitScriptError thrown by
  // the scripting layer is turned into a test failure instead of ending the test, so the checks
  // after it still run. Any scripted answer left unused afterwards means the command never asked
  // something the test expected it to ask, and that fails too.
  void Run(int command, int window = kKitMainWindow) {
    try {
      Command(command, window);
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }
};

// The file's first row is a heading and the next two rows are points. The import replaces the
// document: the header takes the EM kind and the file's stem as its name, SM is tied to the new
// data, and the Saved flag is cleared.
TEST_F(FlatExchangeCommandsTest, EmImportResetsTheDocument) {
  WriteFile(WorkDir() / "em12.dat", "FREQ SPACE HEIGHT HMD VMD\n9800 10 1 30 40\n9800 20 1 32 44\n");
  KitScriptAnswerFileSelector(Path("em12.dat"));
  KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk,
                        {{kFieldEmFrequencyColumn, "1"},
                         {kFieldEmSpacingColumn, "2"},
                         {kFieldEmHeightColumn, "3"},
                         {kFieldEmHmdColumn, "4"},
                         {kFieldEmVmdColumn, "5"}});
  // The message box listing the skipped heading row appears during the command, so its OK must be
  // queued before Run.
  KitScriptAnswerMessageBox(kKitAnswerOk);  // the heading row
  Run(kCmdImportEmConductivityData);
  const ShellStateRecord& sh = Shell();
  // Row 1, the heading "FREQ SPACE ...", has no number in the frequency column, so it is counted
  // as the one skipped row.
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "1 row skipped:\r\nNo number in a chosen column (row 1)");
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].filter, "Flat ASCII EM Conductivity Data File|*.DAT|");
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 42);
  EXPECT_EQ(sh.S.D.H.DataType, "EM Conductivity Data");
  EXPECT_EQ(sh.S.D.H.SoundingName.trimmed(), "em12");
  EXPECT_EQ(sh.S.D.H.PointCount, 2);
  EXPECT_EQ(sh.S.D.H.SoundingMode, 1);
  // The second row's VMD column holds 44, and it lands in value column 2 of the second point.
  EXPECT_EQ(sh.S.D.VOLTS(2, 2), 44.0f);
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  // After the import SM reads the same VOLTS storage as the document's data. An import that
  // reallocated only one of them would fail this check.
  EXPECT_TRUE(sh.SM.D.VOLTS.sharesStorageWith(sh.S.D.VOLTS));
  EXPECT_EQ(sh.S.M.ValuesPerLayer, 1);
  // SVOLT's first extent follows the new point count of 2.
  EXPECT_EQ(sh.SM.SVOLT.extent1(), 2);
  EXPECT_NE(KitScriptWindowTitle(kKitMainWindow).find("em12"), std::string::npos);
}

// Each case queues its answers, runs one command and must leave the document snapshot unchanged.
// None of the cases may open the well-log window. The cursor must be the arrow again afterwards.
TEST_F(FlatExchangeCommandsTest, EveryCancelAndFailureLeavesTheDocumentAsItWas) {
  WriteFile(WorkDir() / "one.dat", "1 2 3 4 5 6\n");
  WriteFile(WorkDir() / "words.mdl", "LAYER RESISTIVITY\n");
  // The heading counts as row 1 in the messages, so the row "1 0 10" is reported as row 2, the
  // first row with a resistivity that is not positive.
  WriteFile(WorkDir() / "bad.mdl", "LAYER RHO THICK\n1 0 10\n2 -5 20\n3 1000\n");
  // A first row of a number and a word that is not one is no heading: a layer, refused.
  WriteFile(WorkDir() / "nanthick.mdl", "100 nan\n200 10\n300\n");
  // Like nanthick.mdl, the first row holds a number and a word, so it is read as a layer and not
  // as a heading. Here the resistivity is the value that fails.
  WriteFile(WorkDir() / "nanrho.mdl", "nan 10\n200 10\n300\n");
  // A heading and two rows of AB/2, voltage and current, with no MN column.
  WriteFile(WorkDir() / "vi.dat", "AB/2 V I\n10 100 5\n20 50 5\n");
  // answers queues everything the command will ask. message is the text the one expected box must
  // begin with.
  struct Case {
    const char* what;
    int command;
    std::function<void()> answers;
    const char* message;  // "" when none
  };
  // No test writes this file, so the import fails at the point where it opens it.
  const std::string missing = Path("missing.dat");
  const Case cases[] = {
      {"selector cancelled", kCmdImportEmConductivityData, [] { KitScriptCancelFileSelector(); }, ""},
      {"file not found", kCmdImportMtData,
       [&] {
         // The box for the file that was not found is answered OK, and the case expects exactly
         // that box.
         KitScriptAnswerFileSelector(missing);
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "FILE NOT FOUND: "},
      {"column dialog cancelled", kCmdImportEmConductivityData,
       [&] {
         KitScriptAnswerFileSelector(Path("one.dat"));
         KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonCancel);
       },
       ""},
      {"no dipole column", kCmdImportEmConductivityData,
       [&] {
         KitScriptAnswerFileSelector(Path("one.dat"));
         // With both dipole columns set to 0, the single row of one.dat gives no point. The
         // message names the file and the columns of the attempt.
         KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk,
                               {{kFieldEmHmdColumn, "0"}, {kFieldEmVmdColumn, "0"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "No data points read from one.dat with columns 1, 3, 4"},
      {"MT dialog cancelled", kCmdImportMtData,
       [&] {
         KitScriptAnswerFileSelector(Path("one.dat"));
         KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonCancel);
       },
       ""},
      // The parameter dialog's OK changes the data kind in the header before
      // the file is chosen; a later way out puts the whole header back.
      {"DC kind taken, selector cancelled", kCmdImportDcData,
       [] {
         // The OK in the parameter dialog has already changed the header's kind to Wenner when the
         // selector is cancelled. The snapshot comparison proves that the header is given back.
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptCancelFileSelector();
       },
       ""},
      {"MaxMin kind and fixed quantities taken, selector cancelled", kCmdImportMaxMinData,
       [] {
         // The values are preset in the dialog, and its OK comes from a step that runs while the
         // dialog is open, not from a queued answer.
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "77"}, {kFieldFixed2, "3"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
         KitScriptCancelFileSelector();
       },
       ""},
      {"TEM kind and time unit taken, file not found", kCmdImportTemData,
       [&] {
         // The TEM kind, the sweep count and the seconds unit are taken before the file fails to
         // open, and all of them must be undone.
         KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                               {{kRadioCentralLoop, "x"}, {kFieldSweeps, "2"}, {kRadioSeconds, "x"}});
         KitScriptAnswerFileSelector(missing);
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "FILE NOT FOUND: "},
      {"no layer", kCmdImportModel,
       [&] {
         // words.mdl holds only a heading row, so no layer is read.
         KitScriptAnswerFileSelector(Path("words.mdl"));
         KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonOk);
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "No layers read from words.mdl"},
      {"model with resistivities 0 and -5", kCmdImportModel,
       [&] {
         KitScriptAnswerFileSelector(Path("bad.mdl"));
         // Resistivity is read from column 2 and thickness from column 3. Row 2 of the file, after
         // the heading, has resistivity 0, and it refuses the whole model.
         KitScriptAnswerDialog(
             kDialogFlatColumnsModel, kButtonOk,
             {{kFieldFlatValueColumn, "2"}, {kFieldModelDistanceColumn, "3"}, {kFieldModelThickness, "x"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "No model read from bad.mdl: Resistivity must be positive (row 2)"},
      {"model whose first row is 100 nan", kCmdImportModel,
       [&] {
         KitScriptAnswerFileSelector(Path("nanthick.mdl"));
         KitScriptAnswerDialog(
             kDialogFlatColumnsModel, kButtonOk,
             {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "No model read from nanthick.mdl: Thickness is not a number (row 1)"},
      {"model whose first row is nan 10", kCmdImportModel,
       [&] {
         KitScriptAnswerFileSelector(Path("nanrho.mdl"));
         KitScriptAnswerDialog(
             kDialogFlatColumnsModel, kButtonOk,
             {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "No model read from nanrho.mdl: Resistivity is not a number (row 1)"},
      {"Schlumberger voltage and current, MN column none", kCmdImportDcData,
       [&] {
         // Voltage and current of a Schlumberger array are refused when the MN column is 0,
         // because that geometry needs an MN for each point.
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioSchlumberger, "x"}, {kRadioVoltageCurrent, "x"}});
         KitScriptAnswerFileSelector(Path("vi.dat"));
         KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                               {{kFieldFlatSpacingColumn, "1"},
                                {kFieldFlatValueColumn, "2"},
                                {kFieldFlatMnColumn, "0"},
                                {kFieldFlatCurrentColumn, "3"}});
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "No data points read from vi.dat: voltage and current of a Schlumberger array need the MN column"},
      {"one sample", kCmdImportWellLog,
       [&] {
         // one.dat has a single row, and a well log needs at least two samples. The message names
         // the file by its stem.
         KitScriptAnswerFileSelector(Path("one.dat"));
         KitScriptAnswerDialog(kDialogFlatColumnsWellLog, kButtonOk);
         KitScriptAnswerMessageBox(kKitAnswerOk);
       },
       "Fewer than two samples read from one"},
  };
  // The snapshot is taken before the answers are queued, so any change made by a dialog's OK shows
  // up in the comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellStateRecord& sh = Shell();
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    c.answers();
    Run(c.command);
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
    EXPECT_EQ(sh.WellLogWindowHandle, 0);
    EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);  // the well-log import's busy cursor is reset
    // An empty expected message means the command may show no box at all. A non-empty one means
    // exactly one new box, whose text starts with it.
    if (*c.message) {
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      // Requiring a match at position 0 compares only the prefix, because a file-not-found message
      // goes on with the path.
      EXPECT_EQ(KitScriptMessageBoxes().back().message.find(c.message), 0u);
    } else {
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    }
  }
}

// The model import must replace the three-layer model read from the file, clear the synthetics
// made by Forward and mark the document unsaved. It then checks the well-log import and the export
// of the well log's layers from the well-log window.
TEST_F(FlatExchangeCommandsTest, ModelAndWellLogImportsThenTheWellLogModelExport) {
  Run(kCmdForward);  // a curve of the model the import replaces
  ASSERT_TRUE(static_cast<bool>(Shell().S.SyntheticsValid));
  // No heading: each row is a layer number, a resistivity and a thickness, and the last layer has
  // no thickness.
  WriteFile(WorkDir() / "three.mdl", "1 100 10\n2 10 20\n3 1000\n");
  KitScriptAnswerFileSelector(Path("three.mdl"));
  KitScriptAnswerDialog(
      kDialogFlatColumnsModel, kButtonOk,
      {{kFieldFlatValueColumn, "2"}, {kFieldModelDistanceColumn, "3"}, {kFieldModelThickness, "x"}});
  Run(kCmdImportModel);
  const ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.M.LayerCount, 3);
  // With three layers, PAR(5) is the second row's thickness, 20. It follows the three
  // resistivities and the first thickness.
  EXPECT_EQ(sh.S.M.PAR(5), 20.0f);
  // The synthetics were computed from the model the import replaced, so they no longer stand.
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_EQ(KitScriptFileSelectors().back().title, "Flat ASCII Resistivity Model File");

  // The depth column is multiplied by 1000 (kFieldWellTimes1000 is 1), so the third depth, 0.030,
  // becomes 30. Column 3 holds the resistivity values.
  WriteFile(WorkDir() / "well7.log", "DEPTH GAMMA RES\n0.010 55 50\n0.020 60 100\n0.030 58 25\n");
  KitScriptAnswerFileSelector(Path("well7.log"));
  KitScriptAnswerDialog(
      kDialogFlatColumnsWellLog, kButtonOk,
      {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "3"}, {kFieldWellTimes1000, "1"}});
  Run(kCmdImportWellLog);
  // A successful well-log import opens the well-log window, and its handle is used below to send
  // the export there.
  ASSERT_GT(sh.WellLogWindowHandle, 0);
  EXPECT_EQ(sh.WellLog.SampleCount, 3);
  EXPECT_EQ(sh.WellLog.WellName.trimmed(), "well7");
  EXPECT_FLOAT_EQ(sh.WellLog.WellDepth(3), 30.0f);
  EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);

  // From the well-log window, ASCII Model File writes the well log's layers.
  Shell().WellLog.SegmentBoundaries(2) = 2;
  Shell().WellLog.SegmentBoundaries(3) = 3;
  Shell().WellLog.SegmentCount = 3;
  KitScriptAnswerFileSelector(Path("well.mdl"));
  // Sent to the well-log window's handle, the same export command writes the well log's layers and
  // not the document's model.
  Run(kCmdExportModel, sh.WellLogWindowHandle);
  EXPECT_EQ(ReadFile(WorkDir() / "well.mdl"),
            "        DATASET: well7                   \n"
            "        LAYER  RESISTIVITY    THICKNESS        DEPTH\n"
            "            1        100.0         20.0         20.0\n");
}

// Covers the data export, the noise prompt that comes before the synthetics exports, the smooth
// and equivalent model exports, and the refusal of a read-only target.
TEST_F(FlatExchangeCommandsTest, ExportsWithTheirNoisePromptAndAReadOnlyTarget) {
  KitScriptAnswerFileSelector(Path("data.dat"));
  Run(kCmdExportData);
  // The data export's selector is checked by its flags and its filter.
  EXPECT_EQ(KitScriptFileSelectors().back().flags, 47);
  EXPECT_EQ(KitScriptFileSelectors().back().filter, "Flat ASCII Resistivity Data File|*.DAT|");
  const std::string data = ReadFile(WorkDir() / "data.dat");
  // The exported file begins with the DATASET heading of the start-up sounding. Its columns are
  // voltage and current, because that is the start-up sounding's kind.
  EXPECT_EQ(data.find("        DATASET: Default Data"), 0u);
  EXPECT_NE(data.find("VOLTAGE      CURRENT"), std::string::npos);

  // The prompt shows the kept percent; Cancel writes nothing and keeps it.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "5"}});
  KitScriptAnswerFileSelector(Path("syn.dat"));
  Run(kCmdExportSynthetics);
  EXPECT_EQ(Shell().NoisePercent, 5.0f);
  EXPECT_TRUE(std::filesystem::exists(WorkDir() / "syn.dat"));
  const recordsnap::Snapshot beforeCancel = shelltest::DocumentSnapshot(Shell());
  // Cancel at the smooth-synthetics prompt ends the command before any file selector. That is why
  // only two selectors are recorded below.
  KitScriptAnswerDialog(kDialogGetReal, kButtonCancel);
  Run(kCmdExportSmoothSynthetics);
  EXPECT_EQ(recordsnap::Changed(beforeCancel, shelltest::DocumentSnapshot(Shell())), "");
  // The prompt's field is recorded as it was shown. It must begin with the kept 5, whatever the
  // format after that.
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptReal).find("5"), 0u);
  EXPECT_EQ(Shell().NoisePercent, 5.0f);
  EXPECT_EQ(KitScriptFileSelectors().size(), 2u);

  // Smooth and equivalent models, when there are any.
  ShellStateRecord& sh = Shell();
  // SM gets a copy of the model and its own synthetics, so the smooth-model export has a model to
  // write.
  sh.SM.M = sh.S.M;
  ASSERT_TRUE(shelltest::ComputeSynthetics(sh.SM));
  KitScriptAnswerFileSelector(Path("smooth.mdl"));
  Run(kCmdExportSmoothModel);
  EXPECT_NE(ReadFile(WorkDir() / "smooth.mdl").find("LAYER  RESISTIVITY"), std::string::npos);
  // The equivalence flag and the result arrays are set by hand. Each of the 2·p rows of EQUIVA is
  // filled with the current model.
  sh.S.EquivalenceValid = true;
  shelltest::GiveResultArrays(sh.S);
  const int p = sh.S.M.ParameterCount;
  for (int row = 1; row <= 2 * p; ++row) {  // each row a model, as the analysis starts them
    for (int i = 1; i <= p; ++i) sh.S.EQUIVA(row, i) = sh.S.M.PAR(i);
  }
  KitScriptAnswerFileSelector(Path("equiv.mdl"));
  Run(kCmdExportEquivalentModels);
  const std::string equiv = ReadFile(WorkDir() / "equiv.mdl");
  // The count of 2·p models is right-aligned after " SET:". With p = 3 the field is "    6 " (four
  // spaces); with p = 5 it is "   10 " (three spaces).
  EXPECT_NE(equiv.find(" SET:" + std::string(p < 5 ? 4 : 3, ' ') + std::to_string(2 * p) + " "),
            std::string::npos);

  // A read-only target is refused and left whole.
  const std::filesystem::path target = WorkDir() / "locked.mdl";
  WriteFile(target, "old contents\n");
  // Only owner read is left on the target, so opening it for writing fails.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read);
  const recordsnap::Snapshot beforeRefusal = shelltest::DocumentSnapshot(sh);
  KitScriptAnswerFileSelector(target.string());
  // The refusal box is answered OK. The document, the box text and the old file contents are then
  // all checked.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdExportModel);
  EXPECT_EQ(recordsnap::Changed(beforeRefusal, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "CANNOT WRITE FILE: " + target.string() + "\r\nFILE IS READ-ONLY!");
  EXPECT_EQ(ReadFile(target), "old contents\n");
}

// A file that gives no point says so once, naming the file and the columns,
// and leaves the document as it was; the next import of a good file then
// works, and a failure after a change of data kind (DC to TEM and back)
// leaves the kind as it was too.
TEST_F(FlatExchangeCommandsTest, AFileWithoutPointsSaysSoAndTheNextImportWorks) {
  // Both rows are headings, so no point is read. The message names the file and the two chosen
  // columns.
  WriteFile(WorkDir() / "heads.dat", "        DATASET: x\n       NUMBER      SPACING  RESISTIVITY\n");
  // There are two points between a heading and an "end" row. Both of those rows are reported as
  // skipped, the first at row 1.
  WriteFile(WorkDir() / "good.dat", "NUMBER SPACING RHO\n1 1.5 100\n2 3 90\nend\n");
  WriteFile(WorkDir() / "tem.dat", "0.1 250\n0.2 110\n");
  ShellStateRecord& sh = Shell();
  // Each call imports a Wenner apparent-resistivity file with the given columns, and queues the OK
  // for the one message box the import shows.
  const auto dc = [&](const char* file, const char* spacing, const char* rho) {
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector(Path(file));
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, spacing}, {kFieldFlatValueColumn, rho}});
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Run(kCmdImportDcData);
  };
  recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  std::size_t boxes = KitScriptMessageBoxes().size();
  dc("heads.dat", "2", "3");
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "No data points read from heads.dat with columns 2, 3");

  dc("good.dat", "2", "3");
  // The successful import after the failed one takes its kind, its points and its values.
  EXPECT_EQ(sh.S.D.H.DataType, "Wenner Array");
  ASSERT_EQ(sh.S.D.H.PointCount, 2);
  EXPECT_EQ(sh.S.D.VOLTS(2, 1), 90.0f);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "2 rows skipped:\r\nNo number in a chosen column (2 rows, first at row 1)");

  // To TEM with a column beyond every row: nothing changes, the kind stays DC.
  sh.S.Saved = true;
  before = shelltest::DocumentSnapshot(sh);
  boxes = KitScriptMessageBoxes().size();
  // The TEM kind chosen here is taken before the file is read. tem.dat has only two columns, so
  // voltage column 7 gives no point, and the kind must go back to DC.
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}});
  KitScriptAnswerFileSelector(Path("tem.dat"));
  KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                        {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "7"}});
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdImportTemData);
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "No data points read from tem.dat with columns 1, 7");
}

// Rows with a value a sounding cannot hold (an apparent resistivity of -999
// or 0) are skipped and named, with the heading, in the one message; the
// sounding holds the other rows.
TEST_F(FlatExchangeCommandsTest, RowsASoundingCannotHoldAreSkippedAndNamedInOneMessage) {
  // The rows are counted from the heading as row 1. The rows "2 -999" and "3 0" are rows 3 and 4.
  // The points kept are AB/2 1 and 4, so the second point has spacing 4 and value 80.
  WriteFile(WorkDir() / "site.dat", "AB/2 RHO\n1 100\n2 -999\n3 0\n4 80\n");
  const std::size_t boxes = KitScriptMessageBoxes().size();
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
  KitScriptAnswerFileSelector(Path("site.dat"));
  KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                        {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdImportDcData);
  const ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.D.H.PointCount, 2);
  EXPECT_EQ(sh.S.D.TIME(2, 1), 4.0f);
  EXPECT_EQ(sh.S.D.VOLTS(2, 1), 80.0f);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "3 rows skipped:\r\n"
            "No number in a chosen column (row 1)\r\n"
            "Apparent resistivity must be positive (rows 3-4)");

  // Voltage and current whose apparent resistivity comes out as 0 (V/I below
  // single precision): the row is named by that rule, not as an array without
  // a geometric factor. (A current of 1e20 would be no reading: the empty value.)
  WriteFile(WorkDir() / "vi.dat", "A V I\n10 100 5\n10 1e-30 1e30\n20 50 5\n");
  // The import of site.dat cleared Saved, and it is set again before the next import.
  Shell().S.Saved = true;  // no save-changes prompt
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioVoltageCurrent, "x"}});
  KitScriptAnswerFileSelector(Path("vi.dat"));
  KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                        {{kFieldFlatSpacingColumn, "1"},
                         {kFieldFlatValueColumn, "2"},
                         {kFieldFlatMnColumn, "0"},
                         {kFieldFlatCurrentColumn, "3"}});
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdImportDcData);
  // Row 3 (10, 1e-30, 1e30) gives V/I = 1e-60, which is 0 in single precision. The rows kept are
  // those with AB/2 10 and 20.
  ASSERT_EQ(sh.S.D.H.PointCount, 2);
  EXPECT_EQ(sh.S.D.TIME(2, 1), 20.0f);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "2 rows skipped:\r\n"
            "No number in a chosen column (row 1)\r\n"
            "The computed apparent resistivity is not positive (row 3)");
}

// A Schlumberger MN of twice AB/2 or more gives the point no geometric factor.
// The DC and DC/IP imports skip such a row under that rule in the one message
// and take the others; a file of only such rows is refused and changes
// nothing. Edit > Data of the imported sounding then refuses such an MN at
// OK, naming the row with the cursor on its cell and the document untouched,
// and takes the corrected value with the next OK.
TEST_F(FlatExchangeCommandsTest, ASchlumbergerMnOfTwiceAbHalfOrMoreIsRefused) {
  // Row 3, "3 10 33.7 6", has MN 10, which is not below 2·3 = 6, so it is skipped. The rows with
  // AB/2 1 and 6 are kept, and their MN is stored in column 2 of TIME.
  WriteFile(WorkDir() / "mn.dat", "AB/2 MN RHO IP\n1 0.5 40 5\n3 10 33.7 6\n6 1 30 7\n");
  // Both rows fail the rule: 10 is not below 6, and MN 4 equals 2·2, which is also refused. With
  // no point left, the file is refused as a whole.
  WriteFile(WorkDir() / "wide.dat", "3 10 33.7 6\n2 4 30 7\n");
  struct Case {
    const char* what;
    bool ip;
    int command, dialog, grid;
  };
  const Case cases[] = {
      {"DC", false, kCmdImportDcData, kDialogApparentResistivitySchlumberger,
       kGridApparentResistivitySchlumberger},
      {"DC/IP", true, kCmdImportDcIpData, kDialogApparentResistivityIpSchlumberger,
       kGridApparentResistivityIpSchlumberger},
  };
  // Each case imports through its own DC or DC/IP dialogs, then edits the imported sounding
  // through the editor dialog and grid of that kind.
  ShellStateRecord& sh = Shell();
  const auto lastMessage = [] { return KitScriptMessageBoxes().back().message; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto import = [&](const char* file) {
      if (c.ip) {
        KitScriptAnswerDialog(
            kDialogNewDcIp, kButtonOk,
            {{kRadioSchlumberger, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
      } else {
        KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                              {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
      }
      KitScriptAnswerFileSelector(Path(file));
      std::vector<KitScriptField> columns = {
          {kFieldFlatSpacingColumn, "1"}, {kFieldFlatMnColumn, "2"}, {kFieldFlatValueColumn, "3"}};
      if (c.ip) columns.push_back({kFieldFlatIpColumn, "4"});
      KitScriptAnswerDialog(c.ip ? kDialogFlatColumnsResistivityIp : kDialogFlatColumnsResistivity, kButtonOk,
                            columns);
      KitScriptAnswerMessageBox(kKitAnswerOk);
      Run(c.command);
    };

    // Saved is reset in each case, because the second case starts from the document the first one
    // imported.
    sh.S.Saved = true;  // no save-changes prompt
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    import("wide.dat");
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
    // The columns are listed as spacing, value, MN and then IP, which is not the order of the
    // file's columns.
    EXPECT_EQ(lastMessage(), std::string("No data points read from wide.dat with columns 1, 3, 2") +
                                 (c.ip ? ", 4" : "") + "\r\nMN must be less than twice AB/2 (rows 1-2)");

    import("mn.dat");
    EXPECT_EQ(lastMessage(),
              "2 rows skipped:\r\n"
              "No number in a chosen column (row 1)\r\n"
              "MN must be less than twice AB/2 (row 3)");
    ASSERT_EQ(sh.S.D.H.PointCount, 2);
    // With IP the sounding holds a second value column. Without it there is one.
    ASSERT_EQ(sh.S.D.H.ValueCount, c.ip ? 2 : 1);
    EXPECT_EQ(sh.S.D.TIME(2, 1), 6.0f);
    EXPECT_EQ(sh.S.D.TIME(2, 2), 1.0f);

    // Edit > Data: AB/2 3 and MN 10 in row 1, OK refused; MN 1, OK taken.
    const recordsnap::Snapshot imported = shelltest::DocumentSnapshot(sh);
    std::string refused, changed;
    int cell = 0;
    bool open = false;
    // The OK for the refusal box is queued first, since the box appears during the first step's
    // OK.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    // Grid column 2 of row 1 is AB/2 and column 3 is MN (the values stored afterwards show this).
    // AB/2 3 with MN 10 breaks the rule.
    KitScriptAddStep([&] {
      KitScriptUserGridCell(c.dialog, c.grid, 2, 1, "3");
      KitScriptUserGridCell(c.dialog, c.grid, 3, 1, "10");
      KitScriptUserClick(c.dialog, kButtonOk);
    });
    // Runs while the editor is still open after the refusal. It records the message, the current
    // cell, the dialog's visibility and any change to the document, then sets MN to 1, which is
    // below 6, and presses OK again.
    KitScriptAddStep([&] {
      refused = lastMessage();
      // Column and row are packed into one value, so both can be compared to cell (3, 1), the MN
      // cell of row 1.
      cell = KitGridCellPack(KitInfoGrid(c.grid, kKitGridCurrentColumn),
                             KitInfoGrid(c.grid, kKitGridCurrentRow));
      open = KitDialogIsVisible(c.dialog);
      changed = recordsnap::Changed(imported, shelltest::DocumentSnapshot(sh));
      KitScriptUserGridCell(c.dialog, c.grid, 3, 1, "1");
      KitScriptUserClick(c.dialog, kButtonOk);
    });
    Run(kCmdEditData);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(refused, "MN must be less than twice AB/2 (row 1)");
    EXPECT_EQ(cell, KitGridCellPack(3, 1));
    EXPECT_TRUE(open);
    EXPECT_EQ(changed, "");
    EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
    ASSERT_EQ(sh.S.D.H.PointCount, 2);
    // The second OK stores the edited row: AB/2 3 and MN 1, with the resistivity of 40 untouched.
    EXPECT_EQ(sh.S.D.TIME(1, 1), 3.0f);
    EXPECT_EQ(sh.S.D.TIME(1, 2), 1.0f);
    EXPECT_EQ(sh.S.D.VOLTS(1, 1), 40.0f);
  }
}

// Frequencies, periods and gate times a sounding cannot have are skipped and
// counted under their rule (0 and below, "nan"; "inf" and values beyond
// single precision; values below its normal range, as read or once
// converted), with the headings, in one message; the sounding holds the other
// rows in order, and one TEM sweep stays one sweep. A file of nothing else is
// refused and changes nothing.
TEST_F(FlatExchangeCommandsTest, AbscissaeASoundingCannotHaveAreSkippedUnderTheirRule) {
  // Rows are counted in each message from 1, headings included. A rule that covers several rows is
  // reported once with a count and its first row, or as a range when those rows are consecutive.
  ShellStateRecord& sh = Shell();
  // Returns the answers as a closure, so they are queued only when the case runs. The Period field
  // chooses whether column 1 holds frequencies ("0") or periods ("1").
  const auto mt = [](const char* period) {
    return [period] {
      KitScriptAnswerFileSelector("abscissa.dat");
      KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonOk,
                            {{kFieldMtFrequencyColumn, "1"},
                             {kFieldMtResistivityColumn, "2"},
                             {kFieldMtPhaseColumn, "3"},
                             {kFieldMtRhoErrorColumn, "0"},
                             {kFieldMtPhaseErrorColumn, "0"},
                             {kFieldMtPeriod, period}});
    };
  };
  // The TEM editor that follows a TEM import is closed with OK, as typed values stand.
  const auto tem = [](int unitRadio, bool editor) {
    // After a successful TEM import the TEM editor opens. This step gives it a 100 by 100 loop and
    // fills columns 2 to 6 of the first sweep row, then presses OK. A refused file opens no
    // editor, so no step is added.
    return [unitRadio, editor] {
      KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {unitRadio, "x"}});
      KitScriptAnswerFileSelector("abscissa.dat");
      KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                            {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
      if (editor) {
        KitScriptAddStep([] {
          KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
          KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
          for (int c = 2; c <= 6; ++c) KitScriptUserGridCell(kDialogTemData, kGridTemSweeps, c, 1, "1");
          KitScriptUserClick(kDialogTemData, kButtonOk);
        });
      }
    };
  };
  struct Case {
    const char* what;
    int command;
    std::function<void()> answers;
    const char* rows;
    // An empty list means the file is refused. The values are compared in file order.
    std::vector<float> taken;  // the abscissae stored (Hz or ms); none: the file is refused
    const char* message;
  };
  const Case cases[] = {
      {"MT frequencies",
       kCmdImportMtData,
       mt("0"),
       "FREQ RHO PHASE\n100 50 45\n0 60 40\n10 55 42\n-5 60 40\n-999 60 40\nnan 60 40\ninf 60 40\n"
       "1e39 60 40\n1e-45 60 40\nabc 60 40\n1 70 50\n",
       {100.0f, 10.0f, 1.0f},
       "9 rows skipped:\r\n"
       "No number in a chosen column (2 rows, first at row 1)\r\n"
       "Frequency must be positive (4 rows, first at row 3)\r\n"
       "Frequency beyond single precision (rows 8-9)\r\n"
       "Frequency below single precision (row 10)"},
      {"MT periods",
       kCmdImportMtData,
       mt("1"),
       "PERIOD RHO PHASE\n0.01 50 45\n0 60 40\n-5 60 40\n0.1 55 42\n1e-39 60 40\n1e38 60 40\n1e39 60 40\n"
       "1 70 50\n",
       {100.0f, 10.0f, 1.0f},
       "6 rows skipped:\r\n"
       "No number in a chosen column (row 1)\r\n"
       "Period must be positive (rows 3-4)\r\n"
       "Period below single precision (row 6)\r\n"
       "Frequency below single precision (row 7)\r\n"
       "Period beyond single precision (row 8)"},
      {"TEM times in ms",
       kCmdImportTemData,
       tem(kRadioMilliseconds, true),
       "TIME V\n0.1 250\n0 240\n0.2 110\n-5 100\n-999 90\n0.4 40\ninf 30\nNaN 20\n1e39 10\n1e-45 5\n",
       {0.1f, 0.2f, 0.4f},
       "8 rows skipped:\r\n"
       "No number in a chosen column (row 1)\r\n"
       "Time must be positive (4 rows, first at row 3)\r\n"
       "Time beyond single precision (2 rows, first at row 8)\r\n"
       "Time below single precision (row 11)"},
      {"TEM times in s and us beyond single precision in ms",
       kCmdImportTemData,
       tem(kRadioSeconds, true),
       "0.0001 250\n1e38 240\n0.0002 110\n",
       {0.1f, 0.2f},
       "1 row skipped:\r\nTime beyond single precision (row 2)"},
      {"TEM times in us below single precision as read and in ms",
       kCmdImportTemData,
       tem(kRadioMicroseconds, true),
       "100 250\n1e-44 240\n200 110\n1e-37 100\n",
       {0.1f, 0.2f},
       "2 rows skipped:\r\nTime below single precision (2 rows, first at row 2)"},
      {"MT, no frequency above 0",
       kCmdImportMtData,
       mt("0"),
       "0 60 40\n-5 60 40\n",
       {},
       "No data points read from abscissa.dat with columns 1, 2, 3\r\nFrequency must be positive (rows 1-2)"},
      {"TEM, no time above 0",
       kCmdImportTemData,
       tem(kRadioMilliseconds, false),
       "0 250\n-5 110\n-999 40\n",
       {},
       "No data points read from abscissa.dat with columns 1, 2\r\nTime must be positive (rows 1-3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(WorkDir() / "abscissa.dat", c.rows);
    // Saved is reset in each case, because a case that imports leaves the document unsaved.
    sh.S.Saved = true;
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    c.answers();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Run(c.command);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitScriptMessageBoxes().back().message, c.message);
    if (c.taken.empty()) {
      EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
      continue;
    }
    const SoundingData& d = sh.S.D;
    ASSERT_EQ(d.H.PointCount, static_cast<int>(c.taken.size()));
    // A float comparison is used because values converted from seconds or microseconds, or from
    // period to frequency, need not be exact.
    for (int i = 1; i <= d.H.PointCount; ++i) EXPECT_FLOAT_EQ(d.TIME(i, 1), c.taken[i - 1]) << i;
    // The skipped rows must not split the TEM sweep. One sweep holds every point that was kept.
    EXPECT_EQ(d.H.SweepCount, 1);
    EXPECT_EQ(d.NSET(1), d.H.PointCount);
  }
}

// A file that begins with a UTF-8 byte-order mark (a spreadsheet's "CSV
// UTF-8") reads its first row like any other, in every flat import, and the
// column dialog's preview does not show the mark.
TEST_F(FlatExchangeCommandsTest, AByteOrderMarkIsNotData) {
  // Each case writes the mark before its rows, imports with the answers shown, and checks the
  // first stored value and the preview in the column dialog.
  ShellStateRecord& sh = Shell();
  struct Case {
    const char* what;
    int command;
    int columnDialog;
    const char* rows;  // the file after the mark: the first row is read
    std::function<void()> answers;
    // These read the first stored value. The model and well-log readers return 0 unless the count
    // is 2, so a wrong import fails the comparison instead of indexing past the data.
    std::function<float()> firstValue;
    float expected;
  };
  const Case cases[] = {
      {"DC", kCmdImportDcData, kDialogFlatColumnsResistivity, "1 100\n2 90\n",
       [] {
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                               {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
       },
       [&] { return sh.S.D.VOLTS(1, 1); }, 100.0f},
      {"DC with IP", kCmdImportDcIpData, kDialogFlatColumnsResistivityIp, "1 100 5\n2 90 6\n",
       [] {
         KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(
             kDialogFlatColumnsResistivityIp, kButtonOk,
             {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}, {kFieldFlatIpColumn, "3"}});
       },
       [&] { return sh.S.D.VOLTS(1, 2); }, 5.0f},
      {"MaxMin", kCmdImportMaxMinData, kDialogFlatColumnsMaxMin, "100 -3 4\n400 -1 2\n",
       [] {
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(kDialogFlatColumnsMaxMin, kButtonOk,
                               {{kFieldMaxMinAbscissaColumn, "1"},
                                {kFieldMaxMinInPhaseColumn, "2"},
                                {kFieldMaxMinQuadratureColumn, "3"}});
       },
       [&] { return sh.S.D.TIME(1, 1); }, 100.0f},
      {"EM conductivity", kCmdImportEmConductivityData, kDialogFlatColumnsEmConductivity,
       "9800 10 1 30 40\n9800 20 1 32 44\n",
       [] {
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk,
                               {{kFieldEmFrequencyColumn, "1"},
                                {kFieldEmSpacingColumn, "2"},
                                {kFieldEmHeightColumn, "3"},
                                {kFieldEmHmdColumn, "4"},
                                {kFieldEmVmdColumn, "5"}});
       },
       [&] { return sh.S.D.TIME(1, 1); }, 9800.0f},
      {"MT", kCmdImportMtData, kDialogFlatColumnsMt, "100 50 45\n10 60 40\n",
       [] {
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonOk,
                               {{kFieldMtFrequencyColumn, "1"},
                                {kFieldMtResistivityColumn, "2"},
                                {kFieldMtPhaseColumn, "3"},
                                {kFieldMtRhoErrorColumn, "0"},
                                {kFieldMtPhaseErrorColumn, "0"}});
       },
       [&] { return sh.S.D.TIME(1, 1); }, 100.0f},
      {"TEM, its sweep typed in the editor", kCmdImportTemData, kDialogFlatColumnsTem, "0.1 250\n0.2 110\n",
       [] {
         KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                               {{kRadioCentralLoop, "x"}, {kRadioMilliseconds, "x"}});
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                               {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
         shelltest::AddTemLoopAndSweepStep();
       },
       [&] { return sh.S.D.VOLTS(1, 1); }, 250.0f},
      {"model", kCmdImportModel, kDialogFlatColumnsModel, "100 10\n1000\n",
       [] {
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(
             kDialogFlatColumnsModel, kButtonOk,
             {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
       },
       [&] { return sh.S.M.LayerCount == 2 ? sh.S.M.PAR(1) : 0.0f; }, 100.0f},
      {"well log", kCmdImportWellLog, kDialogFlatColumnsWellLog, "10 50\n20 100\n",
       [] {
         KitScriptAnswerFileSelector("marked.dat");
         KitScriptAnswerDialog(
             kDialogFlatColumnsWellLog, kButtonOk,
             {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "2"}, {kFieldWellTimes1000, "0"}});
       },
       [&] { return sh.WellLog.SampleCount == 2 ? sh.WellLog.WellDepth(1) : 0.0f; }, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(WorkDir() / "marked.dat", "\xEF\xBB\xBF" + std::string(c.rows));
    sh.S.Saved = true;
    const std::size_t boxes = KitScriptMessageBoxes().size();
    c.answers();
    Run(c.command);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    // No box means no row was skipped, so the first row, with the mark in front of it, was read as
    // data.
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes) << "no row skipped";
    EXPECT_EQ(c.firstValue(), c.expected);
    // The first row of the case's text, up to its newline.
    const std::string firstRow(c.rows, std::string_view(c.rows).find('\n'));
    const auto& dialogs = KitScriptModalDialogs();
    // Searches from the newest dialog backwards, because an import shows several modal dialogs and
    // only the column dialog has the preview.
    const auto shown = std::find_if(dialogs.rbegin(), dialogs.rend(),
                                    [&](const auto& d) { return d.dialog == c.columnDialog; });
    ASSERT_NE(shown, dialogs.rend());
    // The preview must begin with the first row itself, with no mark bytes before it.
    EXPECT_EQ(shown->shown.at(kFieldFlatPreview).substr(0, firstRow.size()), firstRow);
  }
}

// Column spins take 1 and up where the import needs the column: a remembered
// negative column is never kept, a typed one is refused by name and the dialog
// shown again with it.
TEST_F(FlatExchangeCommandsTest, ColumnFieldsTakeNoColumnBelowOne) {
  WriteFile(WorkDir() / "tem.dat", "0.1 250\n0.2 110\n");
  // A remembered time column of -3 must be replaced by 1 when the dialog is shown.
  ImportColumnDefaults.TimeColumn = -3;  // as a settings file may hold it
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}});
  KitScriptAnswerFileSelector(Path("tem.dat"));
  // The typed voltage column of -3 is refused, and the dialog is shown again. The second answer
  // gives 3, a column the two-column file lacks, which leads to the no-point message.
  KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk, {{kFieldTemVoltageColumn, "-3"}});
  KitScriptAnswerMessageBox(kKitAnswerOk);  // the typed -3
  KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk, {{kFieldTemVoltageColumn, "3"}});
  KitScriptAnswerMessageBox(kKitAnswerOk);  // no third column in the file
  // Counted after the answers are queued, so the box at this index is the first one the command
  // shows: the refusal of the typed -3.
  const std::size_t boxes = KitScriptMessageBoxes().size();
  Run(kCmdImportTemData);
  ASSERT_GT(KitScriptMessageBoxes().size(), boxes);
  EXPECT_EQ(KitScriptMessageBoxes()[boxes].message,
            "Column for Voltage: the value must lie from 1 to 2147483647");
  EXPECT_EQ(ImportColumnDefaults.TimeColumn, 1);
  // The column of 3 is remembered even though that import read no point.
  EXPECT_EQ(ImportColumnDefaults.VoltageColumn, 3);
  const auto& shown = KitScriptModalDialogs();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.back().dialog, kDialogFlatColumnsTem);
  EXPECT_EQ(shown.back().shown.at(kFieldTemTimeColumn), "1");
  // The last column dialog shown is the second showing. It displays the refused -3 again, with the
  // focus on the voltage field.
  EXPECT_EQ(shown.back().shown.at(kFieldTemVoltageColumn), "-3");
  EXPECT_EQ(shown.back().focus, kFieldTemVoltageColumn);
}

// A long import shows its progress; Cancel there changes nothing and says
// nothing, and the dialog goes away. (The delay before the dialog is set to 0
// so that the first row shows it.)
TEST_F(FlatExchangeCommandsTest, ProgressAndCancelOfALongImport) {
  // Three points, and a progress delay of 0, so the progress dialog appears at the first row.
  WriteFile(WorkDir() / "site.dat", "1 100\n2 90\n3 80\n");
  ImportProgressDelaySeconds = 0.0;
  ShellStateRecord& sh = Shell();
  const auto answers = [&] {
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector(Path("site.dat"));
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
  };
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  const std::size_t boxes = KitScriptMessageBoxes().size();
  answers();
  // The command is only posted here. The Cancel is queued for the progress dialog, and running the
  // queued messages performs the import, whose poll finds the Cancel.
  KitScriptCommand(kCmdImportDcData);
  KitScriptPushButton(kDialogImportProgress, kButtonCancel);  // taken by the import's poll
  MainRunQueuedMessages();
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
  // The progress text stays as last set, naming the file, after the dialog has been hidden.
  EXPECT_EQ(KitScriptFieldText(kDialogImportProgress, kFieldImportProgressText), "Reading site.dat...");
  EXPECT_FALSE(KitDialogIsVisible(kDialogImportProgress));

  // Without a Cancel the same import runs to its end with the dialog shown.
  answers();
  Run(kCmdImportDcData);
  EXPECT_EQ(sh.S.D.H.PointCount, 3);
  EXPECT_FALSE(KitDialogIsVisible(kDialogImportProgress));
  // Sets the delay back to 0.5, since it is global state.
  ImportProgressDelaySeconds = 0.5;
}

// Under a memory limit, a flat import and an EDI import of a file with one
// huge line each say "Cannot allocate data arrays" and leave the document as
// it was, and the program goes on. In a child process; the sanitizer build,
// which reserves address space in bulk, skips it.
TEST_F(FlatExchangeCommandsTest, RunningOutOfMemoryInAnImportChangesNothing) {
#if !MEMORY_LIMIT_TESTS
  GTEST_SKIP() << "address-space limit under the address sanitizer";
#else
  // A single row of 40 MiB of digits followed by " 1". Its size exceeds the 24 MiB of address
  // space allowed above the current use, so reading it fails allocation.
  const std::string line = std::string(40u << 20, '7') + " 1\n";
  WriteFile(WorkDir() / "huge.dat", line);
  // The same row after an EDI ">HEAD" marker, for the EDI import.
  WriteFile(WorkDir() / "huge.edi", ">HEAD\n" + line);
  const auto underLimit = [&] {
    // The forked child has none of Qt's helper threads: a progress dialog
    // painted there (a slow run on a busy machine) would wait for them forever.
    ImportProgressDelaySeconds = 1e9;
    // The limit is set inside the child process that EXPECT_EXIT runs, so the test process keeps
    // its own address space.
    LimitAddressSpaceToCurrentPlus(24u << 20);
    ShellStateRecord& sh = Shell();
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector(Path("huge.dat"));
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Run(kCmdImportDcData);
    KitScriptAnswerFileSelector(Path("huge.edi"));
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Run(kCmdImportEdiFile);
    const auto& boxes = KitScriptMessageBoxes();
    // The child succeeds only if the document is unchanged and exactly two boxes were recorded,
    // both saying "Cannot allocate data arrays".
    const bool ok = recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)).empty() &&
                    boxes.size() == 2 && boxes[0].message == "Cannot allocate data arrays" &&
                    boxes[1].message == "Cannot allocate data arrays";
    // std::_Exit ends the child at once, without destructors or exit handlers. The exit code
    // carries the result to EXPECT_EXIT.
    std::_Exit(ok ? 0 : 1);
  };
  // The fast style forks the current process, so the child starts with the program as it was when
  // the test set it up.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
