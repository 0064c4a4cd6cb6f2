// Every command that makes a new sounding (each import, File > New of each
// type, Edit > Data emptied), run over every kind of sounding the user may
// have open (the start-up voltage and current sounding, IP, MT with errors,
// TEM of three sweeps, MaxMin, each after Forward and Multiple Iterations):
// the document afterwards is consistent, holds no header word of the sounding
// before, saves to a file that opens to the same document, computes finite
// misfits without a stale one, and is drawn in the frames of its own type.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "core/new_sounding_header.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;
using shelltest::WriteFile;

// A marker no file or dialog of these tests holds: a word still holding it
// after a command came from the sounding before.
constexpr float kStale = 777.0f;

// Runs every Step of Commands() over every Step of Befores(). SetUp writes the input files once.
// Run drives one command and its scripted answers. The Expect methods check the document the
// command leaves.
class SoundingAfterCommandTest : public ShellTest {
 protected:
  // The files go into the per-test work folder, which stays in place when the test body restarts
  // the program, so every step can answer its file selector with Path(name).
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    const auto file = [&](const char* name, const std::string& text) { WriteFile(WorkDir() / name, text); };
    // The columns are read as AB/2, MN and apparent resistivity (the flat DC answers name columns
    // 1 to 3); MN is 0.5 for the first three rows and 2 for the last two.
    file("dc.dat", "1.5 0.5 40\n3 0.5 35\n6 0.5 22\n10 2 18\n20 2 21\n");
    file("dcip.dat", "1.5 0.5 40 5\n3 0.5 35 6\n6 0.5 22 7\n10 2 18 8\n20 2 21 9\n");
    file("maxmin.dat", "100 -5 3\n400 -8 6\n1600 -12 10\n6400 -20 15\n");
    file("em.dat", "9800 10 1 30 40\n9800 20 1 32 44\n9800 40 1 35 47\n");
    file("mt.dat", "100 120 45 5 1\n10 150 50 6 1\n1 200 55 5 2\n0.1 260 52 4 2\n");
    // The times fall back to 0.1 at the fourth and sixth rows, giving groups of three, two and
    // three rows: the three sweeps that the TEM steps name.
    file("tem.dat", "0.1 500\n0.2 200\n0.4 80\n0.1 400\n0.2 150\n0.1 300\n0.2 100\n0.4 40\n");
    file("SITE7.EDI", importtest::kSite7Edi);
    file("SITE12.LSG", importtest::kSite12Emi);
    file("SITEA.TBL", importtest::kSiteATbl);
    file("STN101.TEM", importtest::kStn101Tem);
    // Column 1 is not read: the model answers take the value from column 2 and the thickness from
    // column 3. The last row, with no thickness, is the half-space.
    file("three.mdl", "1 100 10\n2 10 20\n3 1000\n");
    // Three depth and resistivity samples with no header line; the well-log answers name columns 1
    // and 2.
    file("well.log", "10 50\n20 100\n40 30\n");
  }

  std::string Path(const char* name) const { return (WorkDir() / name).string(); }

  // The command with its scripted answers; the MT rotation dialog (its own
  // loop) gets OK when mtChoice.
  void Run(int command, bool mtChoice = false) {
    // The command is queued first. The button push for the MT rotation dialog must be waiting
    // before the queue runs, since that dialog runs its own loop inside MainRunQueuedMessages.
    KitScriptCommand(command);
    if (mtChoice) KitScriptPushButton(kDialogChooseMtRotation, kButtonOk);
    try {
      // Whether the queue ran is not checked here; the checks below judge the outcome instead.
      MainRunQueuedMessages();
    } catch (const KitScriptError& e) {
      // A script error becomes a non-fatal failure, so the pending-answer and consistency checks
      // still run for this command.
      ADD_FAILURE() << e.what();
    }
    // Every queued answer and step must have been used. A leftover one means a dialog the step
    // expected was never shown.
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    ExpectConsistentDocument();
  }

  // The new TEM sounding dialog (central loop, ms), tem.dat and its columns.
  void AnswerFlatTemDialogs() {
    // Queued in the order the flat TEM import asks: the new-sounding dialog, the file selector,
    // then the column dialog.
    KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kRadioMilliseconds, "x"}});
    KitScriptAnswerFileSelector(Path("tem.dat"));
    KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                          {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
  }

  // replacesData is false for steps whose outcome need not be a new sounding: the cancelled or
  // emptied TEM editor, Edit > Data emptied, and the model and well-log imports. Those skip the
  // stale-word and form checks.
  struct Step {
    const char* name;
    std::function<void(SoundingAfterCommandTest&)> run;
    bool replacesData = true;
  };
  static std::vector<Step> Commands();
  static std::vector<Step> Befores();

  // The words of the sounding open before marked, so that any of them left on
  // the new sounding shows.
  static void MarkMeasurementWords() {
    // Done after the before-step's Forward and Multiple Iterations, so the marks sit on a computed
    // sounding.
    SoundingRecord& s = Shell().S;
    SoundingDataHeader& h = s.D.H;
    h.Easting = h.Northing = h.Elevation = h.Azimuth = kStale;
    h.LoopSize = {kStale, kStale};
    h.CoilLocation = {kStale, kStale};
    h.DipoleLength = kStale;
    h.StaticShift = kStale;
    // SurveyDate is an integer, so it takes 777 truncated, and ExpectNoMarkedWord compares it the
    // same way.
    h.SurveyDate = static_cast<int>(kStale);
    h.RotationLabel = "STALE";
    h.SystemName = "STALE";
    // The sweep arrays are indexed from 1 to SweepCount; entries past the sweep count are left as
    // they are.
    for (int j = 1; j <= h.SweepCount; ++j) s.D.AMPS(j) = s.D.RAMP(j) = kStale;
    // SM gets the marked header too, so the document still passes SmoothDataPartDifferences before
    // the command runs.
    CopyDataPartToSmooth(s, Shell().SM);
  }

  static void ExpectNoMarkedWord(const char* where) {
    SCOPED_TRACE(where);
    const SoundingData& d = Shell().S.D;
    const SoundingDataHeader& h = d.H;
    // Each of the ten float words stamped by MarkMeasurementWords, in one loop.
    for (float v : {h.Easting, h.Northing, h.Elevation, h.Azimuth, h.LoopSize[0], h.LoopSize[1],
                    h.CoilLocation[0], h.CoilLocation[1], h.DipoleLength, h.StaticShift})
      EXPECT_NE(v, kStale);
    EXPECT_NE(h.SurveyDate, static_cast<int>(kStale));
    EXPECT_NE(h.RotationLabel.trimmed(), "STALE");
    EXPECT_NE(h.SystemName.trimmed(), "STALE");
    for (int j = 1; j <= h.SweepCount; ++j) {
      EXPECT_NE(d.AMPS(j), kStale);
      EXPECT_NE(d.RAMP(j), kStale);
    }
  }

  // The form words and the frames of the sounding's own type.
  static void ExpectFormOfItsType(const char* where) {
    SCOPED_TRACE(where);
    const ShellStateRecord& sh = Shell();
    const SoundingDataHeader& h = sh.S.D.H;
    // MT expects two frames and a DC type one per value column. Flat DC/IP has ValueCount 2 and so
    // expects two frames, with the first frame's OriginY at 3.25; any other type expects one frame
    // at 1.25.
    const int frames = IsMtType(h.DataType) ? 2 : IsDcType(h.DataType) ? h.ValueCount : 1;
    EXPECT_EQ(h.FrameCount, frames);
    EXPECT_FLOAT_EQ(sh.DataFrames[0].OriginY, frames == 2 ? 3.25f : 1.25f);
    if (!IsDcType(h.DataType)) {
      EXPECT_FALSE(static_cast<bool>(h.VoltageCurrentData));
    }
    if (IsMtType(h.DataType) || IsTemType(h.DataType)) {
      EXPECT_EQ(h.SoundingMode, 1);
    }
    // SM is judged by S's data: its data part must equal S's.
    EXPECT_EQ(static_cast<bool>(sh.S.UseSecondMisfit), ErrorsWeighTheData(sh.S.D));
    EXPECT_EQ(static_cast<bool>(sh.SM.UseSecondMisfit), ErrorsWeighTheData(sh.S.D));
  }

  // Save As, then Open of that file: the same two records come back.
  void ExpectSavesAndOpens(const char* where, int k) {
    SCOPED_TRACE(where);
    // k differs for every pair, so Open never reads a file left by an earlier pair.
    const std::string path = (WorkDir() / ("saved" + std::to_string(k) + ".ZTB")).string();
    // Any message box shown by Save As or Open fails the check, with the last box's text shown.
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptAnswerFileSelector(path);
    Run(kCmdSaveAs);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes) << KitScriptMessageBoxes().back().message;
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));
    // The pictures are taken after Save As, so whatever Save As itself changes is in both
    // pictures, and only Open can make them differ.
    const recordsnap::Snapshot saved = recordsnap::Of(Shell().S, "S.");
    const recordsnap::Snapshot smooth = recordsnap::Of(Shell().SM, "SM.");
    KitScriptAnswerFileSelector(path);
    Run(kCmdOpen);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes) << KitScriptMessageBoxes().back().message;
    // ReopenedDifferences compares only the first 4 × sweeps bytes of the per-sweep arrays, so the
    // count comes from the reopened record.
    const int sweeps = Shell().S.D.H.SweepCount;
    EXPECT_EQ(shelltest::ReopenedDifferences(saved, recordsnap::Of(Shell().S, "S."), sweeps), "");
    EXPECT_EQ(shelltest::ReopenedDifferences(smooth, recordsnap::Of(Shell().SM, "SM."), sweeps), "");
  }

  // Forward, then Multiple Iterations: finite misfits; the compared misfit is
  // one the model computes. TEM data have no forward model: each command says
  // so, their synthetics stay marked invalid, and no misfit is shown.
  void ExpectFiniteResults(const char* where) {
    SCOPED_TRACE(where);
    const SoundingRecord& s = Shell().S;
    for (int command : {kCmdForward, kCmdMultipleIterations}) {
      // The refusal box comes while the command runs, so its OK answer must be queued before Run.
      // An empty TEM sounding gets no answer.
      const bool tem = IsTemType(s.D.H.DataType) && s.D.H.PointCount >= 1;
      if (tem) KitScriptAnswerMessageBox(kKitAnswerOk);
      Run(command);
      // An emptied sounding has no points, so there is no result to judge.
      if (s.D.H.PointCount < 1) continue;
      if (tem) {
        // The newest message box holds the refusal for this command.
        EXPECT_EQ(KitScriptMessageBoxes().back().message,
                  "CANNOT COMPUTE SYNTHETICS FOR " + s.D.H.DataType.str());
        EXPECT_FALSE(static_cast<bool>(s.SyntheticsValid)) << command;
        continue;
      }
      EXPECT_TRUE(static_cast<bool>(s.SyntheticsValid)) << command;
      EXPECT_TRUE(std::isfinite(s.LogMisfit) && std::isfinite(s.PercentMisfit)) << command;
      // SVOLT is read through its flat storage, so every element it holds is checked, including
      // columns past the data.
      for (int i = 1; i <= s.SVOLT.size(); ++i) EXPECT_TRUE(std::isfinite(s.SVOLT.data()[i - 1])) << i;
      // Of the soundings these steps build, only MT ones may weigh the misfit by errors.
      if (static_cast<bool>(s.UseSecondMisfit)) {
        EXPECT_TRUE(IsMtType(s.D.H.DataType));
      }
    }
  }
};

// Types into a cell of a shown editor, then leaves it.
void Type(int dialog, int grid, int column, int row, const std::string& text) {
  // The text is given as the cell's new content.
  KitScriptUserGridCell(dialog, grid, column, row, text.c_str());
}

// The loop size and the values of `sweeps` sweeps in the open TEM editor: 25 Hz,
// a coil of 100 m2, 5 A, one turn.
void TypeLoopAndSweeps(int sweeps) {
  KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
  KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
  // Row k of the sweep grid is sweep k. Columns 2, 4, 5 and 6 take the frequency, coil area,
  // current and turns, in the order the fixture's TEM step types them.
  for (int k = 1; k <= sweeps; ++k) {
    Type(kDialogTemData, kGridTemSweeps, 2, k, "25");
    Type(kDialogTemData, kGridTemSweeps, 4, k, "100");
    Type(kDialogTemData, kGridTemSweeps, 5, k, "5");
    Type(kDialogTemData, kGridTemSweeps, 6, k, "1");
  }
}

// Deletes every row of the open data editor of S's type, then OK.
void EmptyTheEditor() {
  const SoundingData& d = Shell().S.D;
  const DataTypeName& type = d.H.DataType;
  // ip holds for two value columns; only that and the Schlumberger name choose among the four DC
  // editors.
  const bool schlumberger = type == "Schlumberger Array", ip = d.H.ValueCount == 2;
  int dialog = 0, grid = 0;
  std::vector<std::pair<int, int>> deletions;  // column, rows to delete there
  if (IsMtType(type)) {
    dialog = kDialogMtData;
    grid = kGridMt;
  } else if (IsMaxMinType(type)) {
    dialog = kDialogMaxMinData;
    grid = kGridMaxMin;
  } else if (IsTemType(type)) {
    dialog = kDialogTemData;
    grid = kGridTemTimes;
    // Sweep k fills three columns of the times grid starting at column 2 + 3(k − 1). NSET(k) is
    // treated as the last row of sweep k counted over all sweeps. With NSET of 3, 5 and 8 the
    // pairs are (2, 3), (5, 2) and (8, 3).
    for (int k = 1, first = 1; k <= d.H.SweepCount; first = d.NSET(k) + 1, ++k)
      deletions.push_back({2 + 3 * (k - 1), d.NSET(k) - first + 1});
  } else if (static_cast<bool>(d.H.VoltageCurrentData)) {
    dialog = schlumberger ? (ip ? kDialogVoltageCurrentIpSchlumberger : kDialogVoltageCurrentSchlumberger)
                          : (ip ? kDialogVoltageCurrentIp : kDialogVoltageCurrent);
    grid = schlumberger ? (ip ? kGridVoltageCurrentIpSchlumberger : kGridVoltageCurrentSchlumberger)
                        : (ip ? kGridVoltageCurrentIp : kGridVoltageCurrent);
  } else {
    dialog = schlumberger
                 ? (ip ? kDialogApparentResistivityIpSchlumberger : kDialogApparentResistivitySchlumberger)
                 : (ip ? kDialogApparentResistivityIp : kDialogApparentResistivity);
    grid = schlumberger ? (ip ? kGridApparentResistivityIpSchlumberger : kGridApparentResistivitySchlumberger)
                        : (ip ? kGridApparentResistivityIp : kGridApparentResistivity);
  }
  // Every other editor keeps its points in one list, deleted from column 2.
  if (deletions.empty()) deletions.push_back({2, d.H.PointCount});
  for (const auto& [column, rows] : deletions) {
    for (int r = 0; r < rows; ++r) {
      // Row 1 is selected and deleted each time; the rows below move up, so deleting it `rows`
      // times empties the column.
      KitScriptUserGridCell(dialog, grid, column, 1);
      KitScriptUserClick(dialog, kButtonDeleteRow);
    }
  }
  KitScriptUserClick(dialog, kButtonOk);
}

// A column dialog answered with OK and its columns.
void FlatColumns(int dialog, std::vector<KitScriptField> fields) {
  KitScriptAnswerDialog(dialog, kButtonOk, std::move(fields));
}

// Each step queues its answers and steps before calling t.Run, since Run runs the queue that takes
// them.
std::vector<SoundingAfterCommandTest::Step> SoundingAfterCommandTest::Commands() {
  using T = SoundingAfterCommandTest;
  return {
      {"flat DC",
       [](T& t) {
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAnswerFileSelector(t.Path("dc.dat"));
         FlatColumns(
             kDialogFlatColumnsResistivity,
             {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatMnColumn, "2"}, {kFieldFlatValueColumn, "3"}});
         t.Run(kCmdImportDcData);
       }},
      {"flat DC/IP",
       [](T& t) {
         KitScriptAnswerDialog(
             kDialogNewDcIp, kButtonOk,
             {{kRadioSchlumberger, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
         KitScriptAnswerFileSelector(t.Path("dcip.dat"));
         FlatColumns(kDialogFlatColumnsResistivityIp, {{kFieldFlatSpacingColumn, "1"},
                                                       {kFieldFlatMnColumn, "2"},
                                                       {kFieldFlatValueColumn, "3"},
                                                       {kFieldFlatIpColumn, "4"}});
         t.Run(kCmdImportDcIpData);
       }},
      {"flat MaxMin",
       [](T& t) {
         // The MaxMin dialog's fields are preset, and its OK comes from a scripted step rather
         // than a queued answer.
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
         KitScriptAnswerFileSelector(t.Path("maxmin.dat"));
         FlatColumns(kDialogFlatColumnsMaxMin, {{kFieldMaxMinAbscissaColumn, "1"},
                                                {kFieldMaxMinInPhaseColumn, "2"},
                                                {kFieldMaxMinQuadratureColumn, "3"}});
         t.Run(kCmdImportMaxMinData);
       }},
      {"flat EM conductivity",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("em.dat"));
         FlatColumns(kDialogFlatColumnsEmConductivity, {{kFieldEmFrequencyColumn, "1"},
                                                        {kFieldEmSpacingColumn, "2"},
                                                        {kFieldEmHeightColumn, "3"},
                                                        {kFieldEmHmdColumn, "4"},
                                                        {kFieldEmVmdColumn, "5"}});
         t.Run(kCmdImportEmConductivityData);
       }},
      {"flat MT with errors",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("mt.dat"));
         FlatColumns(kDialogFlatColumnsMt, {{kFieldMtFrequencyColumn, "1"},
                                            {kFieldMtResistivityColumn, "2"},
                                            {kFieldMtPhaseColumn, "3"},
                                            {kFieldMtRhoErrorColumn, "4"},
                                            {kFieldMtPhaseErrorColumn, "5"}});
         t.Run(kCmdImportMtData);
       }},
      {"flat TEM of three sweeps, its editor cancelled",
       [](T& t) {
         t.AnswerFlatTemDialogs();
         KitScriptAddStep([] { KitScriptUserClick(kDialogTemData, kButtonCancel); });
         t.Run(kCmdImportTemData);
       },
       false},
      {"flat TEM of three sweeps, their values typed",
       [](T& t) {
         t.AnswerFlatTemDialogs();
         KitScriptAddStep([] {
           TypeLoopAndSweeps(3);
           KitScriptUserClick(kDialogTemData, kButtonOk);
         });
         t.Run(kCmdImportTemData);
       }},
      {"flat TEM, its editor emptied",
       [](T& t) {
         t.AnswerFlatTemDialogs();
         KitScriptAddStep([] {
           TypeLoopAndSweeps(3);
           EmptyTheEditor();
         });
         t.Run(kCmdImportTemData);
       },
       false},
      {"EDI",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("SITE7.EDI"));
         // The EDI import asks for an integer, answered 1, and then shows the MT rotation dialog;
         // so does each of the EMI and TBL imports after it.
         KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
         t.Run(kCmdImportEdiFile, true);
       }},
      {"EMI",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("SITE12.LSG"));
         t.Run(kCmdImportEmiFile, true);
       }},
      {"TBL",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("SITEA.TBL"));
         t.Run(kCmdImportTblFile, true);
       }},
      {"VARNO TEM",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("STN101.TEM"));
         t.Run(kCmdImportTemFile);
       }},
      {"USF TEM",
       [](T& t) {
         // Read from the source tree's golden folder rather than the work folder. Like EDI, it
         // asks for an integer, answered 1.
         KitScriptAnswerFileSelector(std::string(VOSTRANE_SOURCE_DIR) +
                                     "/tests/exchange/golden/tem_sweeps.usf");
         KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
         t.Run(kCmdImportUsfFile);
       }},
      {"New DC",
       [](T& t) {
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAddStep([] {
           // Grid columns 2 to 4 take the three entries of each row, in the file's order of
           // spacing, MN and value.
           const char* rows[3][3] = {{"1.5", "1", "40"}, {"3", "1", "35"}, {"6", "1", "20"}};
           for (int r = 1; r <= 3; ++r)
             for (int c = 2; c <= 4; ++c)
               Type(kDialogApparentResistivitySchlumberger, kGridApparentResistivitySchlumberger, c, r,
                    rows[r - 1][c - 2]);
           KitScriptUserClick(kDialogApparentResistivitySchlumberger, kButtonOk);
         });
         t.Run(kCmdNewDcSounding);
       }},
      {"New MaxMin",
       [](T& t) {
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
         KitScriptAddStep([] {
           const char* f[3] = {"100", "400", "1600"};
           for (int r = 1; r <= 3; ++r) {
             Type(kDialogMaxMinData, kGridMaxMin, 2, r, f[r - 1]);
             Type(kDialogMaxMinData, kGridMaxMin, 3, r, "-5");
             Type(kDialogMaxMinData, kGridMaxMin, 5, r, "3");
           }
           KitScriptUserClick(kDialogMaxMinData, kButtonOk);
         });
         t.Run(kCmdNewMaxMinSounding);
       }},
      {"New EM conductivity",
       [](T& t) {
         // No new-sounding dialog comes first here; the data editor opens at once.
         KitScriptAddStep([] {
           for (int r = 1; r <= 2; ++r) {
             Type(kDialogEmConductivityData, kGridEmConductivity, 2, r, "9800");
             Type(kDialogEmConductivityData, kGridEmConductivity, 3, r, r == 1 ? "3.67" : "10");
             Type(kDialogEmConductivityData, kGridEmConductivity, 4, r, "1");
             Type(kDialogEmConductivityData, kGridEmConductivity, 5, r, "25");
             Type(kDialogEmConductivityData, kGridEmConductivity, 7, r, "30");
           }
           KitScriptUserClick(kDialogEmConductivityData, kButtonOk);
         });
         t.Run(kCmdNewEmConductivitySounding);
       }},
      {"New MT",
       [](T& t) {
         KitScriptAddStep([] {
           const char* rows[2][5] = {{"100", "50", "5", "45", "2"}, {"10", "80", "5", "50", "2"}};
           const int cols[5] = {2, 3, 4, 6, 7};
           for (int r = 1; r <= 2; ++r)
             for (int k = 0; k < 5; ++k) Type(kDialogMtData, kGridMt, cols[k], r, rows[r - 1][k]);
           KitScriptUserClick(kDialogMtData, kButtonOk);
         });
         t.Run(kCmdNewMtSounding);
       }},
      {"New TEM",
       [](T& t) {
         // Two sweeps. Their times and values go into columns 2 and 3 for the first sweep and 5
         // and 6 for the second, the three-column layout EmptyTheEditor uses.
         KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kFieldSweeps, "2"}});
         KitScriptAddStep([] {
           TypeLoopAndSweeps(2);
           for (int r = 1; r <= 4; ++r) {
             Type(kDialogTemData, kGridTemTimes, 2, r, std::to_string(r));
             Type(kDialogTemData, kGridTemTimes, 3, r, std::to_string(1000 - 100 * r));
             // std::to_string writes six decimals, so the typed times read "0.100000" and up.
             Type(kDialogTemData, kGridTemTimes, 5, r, std::to_string(r * 0.1));
             Type(kDialogTemData, kGridTemTimes, 6, r, "50");
           }
           KitScriptUserClick(kDialogTemData, kButtonOk);
         });
         t.Run(kCmdNewTemSounding);
       }},
      {"Edit > Data emptied",
       [](T& t) {
         // The editor is chosen when the step runs, from the sounding the before-step left open.
         KitScriptAddStep([] { EmptyTheEditor(); });
         t.Run(kCmdEditData);
       },
       false},
      {"model",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("three.mdl"));
         FlatColumns(
             kDialogFlatColumnsModel,
             {{kFieldFlatValueColumn, "2"}, {kFieldModelDistanceColumn, "3"}, {kFieldModelThickness, "x"}});
         t.Run(kCmdImportModel);
       },
       false},
      {"well log",
       [](T& t) {
         KitScriptAnswerFileSelector(t.Path("well.log"));
         FlatColumns(kDialogFlatColumnsWellLog, {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "2"}});
         t.Run(kCmdImportWellLog);
       },
       false},
  };
}

std::vector<SoundingAfterCommandTest::Step> SoundingAfterCommandTest::Befores() {
  // The before-steps are picked by name. If one of these names changes in Commands, that kind of
  // sounding drops out of the test without a failure.
  std::vector<Step> all = Commands();
  // Does nothing: the sounding StartProgram leaves is the first kind tested.
  std::vector<Step> out = {{"start-up voltage and current", [](SoundingAfterCommandTest&) {}}};
  for (const Step& s : all) {
    const std::string name = s.name;
    if (name == "flat DC/IP" || name == "flat MT with errors" ||
        name == "flat TEM of three sweeps, their values typed" || name == "flat MaxMin")
      out.push_back(s);
  }
  return out;
}

TEST_F(SoundingAfterCommandTest, EveryCommandOverEveryKindOfSounding) {
  // Counts the pairs to name each pair's saved file.
  int k = 0;
  for (const Step& before : Befores()) {
    for (const Step& command : Commands()) {
      const std::string where = std::string(command.name) + " over " + before.name;
      SCOPED_TRACE(where);
      // A fresh program each time: the kind of sounding before, computed and inverted.
      if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
      KitScriptEnd();
      KitScriptBegin();
      StartProgram();
      before.run(*this);
      ASSERT_EQ(KitScriptMessageBoxes().size(), 0u) << KitScriptMessageBoxes().front().message;
      // The sounding before is computed and inverted, and its own results are checked first.
      ExpectFiniteResults(("before: " + where).c_str());
      MarkMeasurementWords();
      // Set after the marks, so the command replaces the document without a save-changes prompt.
      Shell().S.Saved = true;  // no save-changes prompt

      const std::size_t boxes = KitScriptMessageBoxes().size();
      command.run(*this);
      // The command must show no message box of its own.
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes) << KitScriptMessageBoxes().back().message;
      if (command.replacesData) {
        ExpectNoMarkedWord(where.c_str());
        ExpectFormOfItsType(where.c_str());
      }
      ExpectSavesAndOpens(where.c_str(), ++k);
      ExpectFiniteResults(where.c_str());
      // A fatal failure stops the whole loop, so later pairs do not start from a broken program.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
