// An editor stores what the user typed and nothing else: Edit > Data closed
// with OK, at once or after the keyboard has passed through every cell of the
// rows that hold values (Tab to the end, then the arrows back), leaves what
// the project file would hold exactly as it was, the document unmarked and
// every result kept. One document of each kind the program reads: the
// start-up sounding, a saved project of each data type (inverted, with its
// equivalence and smooth models where the type has them), each USF file of a
// kind the import reads (EM conductivity, TEM), a flat VES file without an MN column, and the EDI, EMI, TBL
// and instrument TEM files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "kit/kit_hardcopy.h"
#include "projectfile/project_file_writer.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "saved_projects.h"

namespace {

using savedprojects::kKinds;
namespace fs = std::filesystem;

// Every data editor's dialog and the grids the keyboard walks, in turn.
struct EditorGrids {
  int dialog;
  std::vector<int> grids;
};
const EditorGrids kEditors[] = {
    {kDialogApparentResistivity, {kGridApparentResistivity}},
    {kDialogApparentResistivitySchlumberger, {kGridApparentResistivitySchlumberger}},
    {kDialogApparentResistivityIp, {kGridApparentResistivityIp}},
    {kDialogApparentResistivityIpSchlumberger, {kGridApparentResistivityIpSchlumberger}},
    {kDialogVoltageCurrent, {kGridVoltageCurrent}},
    {kDialogVoltageCurrentSchlumberger, {kGridVoltageCurrentSchlumberger}},
    {kDialogVoltageCurrentIp, {kGridVoltageCurrentIp}},
    {kDialogVoltageCurrentIpSchlumberger, {kGridVoltageCurrentIpSchlumberger}},
    {kDialogMaxMinData, {kGridMaxMin}},
    {kDialogEmConductivityData, {kGridEmConductivity}},
    {kDialogMtData, {kGridMt}},
    {kDialogTemData, {kGridTemSweeps, kGridTemTimes}},
    {kDialogResistivityModel, {kFieldModelGrid}},
    {kDialogResistivityIpModel, {kFieldModelIpGrid}},
};

// The results a document holds.
std::vector<bool> Results(const ShellStateRecord& sh) {
  return {static_cast<bool>(sh.S.SyntheticsValid), static_cast<bool>(sh.S.InversionValid),
          static_cast<bool>(sh.S.EquivalenceValid), static_cast<bool>(sh.SM.SyntheticsValid),
          static_cast<bool>(sh.SM.InversionValid)};
}

// One TEM sweep of five gates, each with its own gate width and error bar.
constexpr const char* kTemWithWidthsUsf =
    "//USF: Universal Sounding Format\n"
    "//SOUNDINGS:            1\n"
    "//END\n"
    " \n"
    "/ARRAY: Central Loop TEM    \n"
    "/LOOP_SIZE:     100.0000000,     100.0000000\n"
    "/COIL_SIZE:     100.0000000\n"
    "/CURRENT:      10.0000000\n"
    "/LOOP_TURNS:            1\n"
    "/RAMP_TIME:       0.0000200\n"
    "/FREQUENCY:      25.0000000\n"
    "/TIME_DELAY:       0.0000000\n"
    "/POINTS:            5\n"
    "/SOUNDING_NAME: \"Widths\"\n"
    "/LENGTH_UNITS: M\n"
    "/SWEEPS:            1\n"
    "/VOLTAGE_UNITS: V/AMP\n"
    "/END\n"
    " \n"
    "INDEX, TIME, WIDTH, VOLTAGE, ERROR_BAR\n"
    "           1  0.1000000E-03,   0.1100000E-04,   0.4000000E-05,   0.1000000E-06\n"
    "           2  0.2000000E-03,   0.2200000E-04,   0.2000000E-05,   0.2000000E-06\n"
    "           3  0.4000000E-03,   0.3300000E-04,   0.1000000E-05,   0.3000000E-06\n"
    "           4  0.8000000E-03,   0.4400000E-04,   0.5000000E-06,   0.4000000E-06\n"
    "           5  0.1600000E-02,   0.5500000E-04,   0.2500000E-06,   0.5000000E-06\n"
    "/END\n";

class EditorOkKeepsFileTest : public savedprojects::SavedProjectTest,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  std::string Path(const char* name) const { return (WorkDir() / name).string(); }

  // A file import with its answers; the MT rotation dialog, when it shows, gets OK.
  void Import(int command, bool mtChoice = false) {
    if (mtChoice) KitScriptAddStep([] { KitScriptUserClick(kDialogChooseMtRotation, kButtonOk); });
    ASSERT_TRUE(Command(command));
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    ASSERT_EQ(KitScriptPendingSteps(), 0);
  }

  // The document of `kind`, with the results its type can have.
  void MakeDocument(const std::string& kind) {
    ShellStateRecord& sh = Shell();
    sh.S.Saved = true;  // no save-changes prompt before an import
    const std::string golden = std::string(VOSTRANE_SOURCE_DIR) + "/tests/exchange/golden/";
    if (kind == "start-up sounding") {
      ASSERT_TRUE(Command(kCmdForward));
      ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
      return;
    }
    for (const savedprojects::SoundingKind& k : kKinds) {
      if (kind != std::string("project ") + k.name) continue;
      BuildAndSave(k);
      return;
    }
    if (kind.starts_with("USF ")) {
      KitScriptAnswerFileSelector(golden + kind.substr(4));
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
      Import(kCmdImportUsfFile);
    } else if (kind == "TEM USF with gate widths") {
      shelltest::WriteFile(WorkDir() / "widths.usf", kTemWithWidthsUsf);
      KitScriptAnswerFileSelector(Path("widths.usf"));
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
      Import(kCmdImportUsfFile);
    } else if (kind == "flat VES without MN") {
      shelltest::WriteFile(WorkDir() / "ves.dat", "1.5 40\n3 35\n6 22\n10 18\n20 21\n40 30\n");
      KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                            {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
      KitScriptAnswerFileSelector(Path("ves.dat"));
      KitScriptAnswerDialog(
          kDialogFlatColumnsResistivity, kButtonOk,
          {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatMnColumn, "0"}, {kFieldFlatValueColumn, "2"}});
      Import(kCmdImportDcData);
    } else if (kind == "EDI") {
      shelltest::WriteFile(WorkDir() / "SITE7.EDI", importtest::kSite7Edi);
      KitScriptAnswerFileSelector(Path("SITE7.EDI"));
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
      Import(kCmdImportEdiFile, true);
    } else if (kind == "EMI") {
      shelltest::WriteFile(WorkDir() / "SITE12.LSG", importtest::kSite12Emi);
      KitScriptAnswerFileSelector(Path("SITE12.LSG"));
      Import(kCmdImportEmiFile, true);
    } else if (kind == "TBL") {
      shelltest::WriteFile(WorkDir() / "SITEA.TBL", importtest::kSiteATbl);
      KitScriptAnswerFileSelector(Path("SITEA.TBL"));
      Import(kCmdImportTblFile, true);
    } else if (kind == "instrument TEM") {
      shelltest::WriteFile(WorkDir() / "STN101.TEM", importtest::kStn101Tem);
      KitScriptAnswerFileSelector(Path("STN101.TEM"));
      Import(kCmdImportTemFile);
    } else {
      FAIL() << "no document " << kind;
    }
    ASSERT_GT(sh.S.D.H.PointCount, 0) << kind;
    // The forward response where the type has one: a result an OK must keep.
    if (!sh.S.D.H.DataType.trimmed().ends_with("TEM")) {
      ASSERT_TRUE(Command(kCmdForward));
    }
  }

  // One step of the keyboard's walk, queued again until the walk is done: the
  // first value cell of each grid made current, Tab to the cell past the last
  // row holding values (or out of the grid), then Shift+Tab, Up to row 1 and
  // Left to the first column; then OK.
  void WalkStep() {
    const int grid = grids_[gridIndex_];
    WDialogSelect(dialog_);
    const int column = KitInfoGrid(grid, kKitGridCurrentColumn), row = KitInfoGrid(grid, kKitGridCurrentRow);
    const bool moved = column != lastColumn_ || row != lastRow_;
    lastColumn_ = column;
    lastRow_ = row;
    ++keys_;
    if (phase_ == 0) {
      // The last row holding a value; a column filled down to the end of a long
      // grid holds check boxes (the model's fix flags), not values.
      valueRows_ = 0;
      const int rows = KitInfoGrid(grid, kKitGridRows);
      for (int c = 2; c <= KitInfoGrid(grid, kKitGridColumns); ++c) {
        if (rows > 50 && !KitScriptGridCellText(dialog_, grid, c, rows).empty()) continue;
        for (int r = rows; r > valueRows_; --r)
          if (!KitScriptGridCellText(dialog_, grid, c, r).empty()) valueRows_ = r;
      }
      KitScriptUserGridCell(dialog_, grid, 2, 1);
      phase_ = 1;
    } else if (phase_ == 1 && row <= valueRows_ && (moved || keys_ < 3)) {
      KitScriptUserKey(dialog_, "Tab");
    } else if (phase_ == 1) {
      KitScriptUserGridCell(dialog_, grid, column, std::min(row, valueRows_));
      KitScriptUserKey(dialog_, "Shift+Tab");
      phase_ = 2;
    } else if (phase_ == 2 && row > 1 && moved) {
      KitScriptUserKey(dialog_, "Up");
    } else if (phase_ <= 3 && column > 2 && (moved || phase_ == 2)) {
      KitScriptUserKey(dialog_, "Left");
      phase_ = 3;
    } else if (gridIndex_ + 1 < grids_.size()) {
      ++gridIndex_;
      phase_ = 0;
      keys_ = 0;
    } else {
      KitScriptUserClick(dialog_, kButtonOk);
      return;
    }
    ASSERT_LT(keys_, 5000) << "the walk does not end";
    KitScriptAddStep([this] { WalkStep(); });
  }

  // Edit > Data (or `command`) with OK (after the keyboard's walk when `walk`):
  // what the file would hold, the Saved word and every result are as they were.
  void ExpectOkKeeps(bool walk, int command = kCmdEditData) {
    SCOPED_TRACE(walk ? "every cell passed, then OK" : "OK at once");
    ShellStateRecord& sh = Shell();
    sh.S.Saved = true;
    std::vector<std::uint8_t> before, after;
    ProjectContentImage(sh.S, sh.SM, sh.Control, before);
    const recordsnap::Snapshot was = shelltest::DocumentSnapshot(sh);
    const std::vector<bool> results = Results(sh);
    KitScriptAddStep([this, walk] {
      dialog_ = 0;
      for (const EditorGrids& e : kEditors) {
        if (!KitDialogIsVisible(e.dialog)) continue;
        dialog_ = e.dialog;
        grids_ = e.grids;
      }
      ASSERT_NE(dialog_, 0) << "no editor shown";
      if (!walk) {
        KitScriptUserClick(dialog_, kButtonOk);
        return;
      }
      gridIndex_ = 0;
      phase_ = 0;
      keys_ = 0;
      WalkStep();
    });
    ASSERT_TRUE(Command(command));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    ProjectContentImage(sh.S, sh.SM, sh.Control, after);
    EXPECT_TRUE(before == after) << "the file would hold other data: "
                                 << recordsnap::Changed(was, shelltest::DocumentSnapshot(sh)).substr(0, 600);
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
    EXPECT_EQ(Results(sh), results) << "results dropped";
  }

  int dialog_ = 0;
  std::vector<int> grids_;
  std::size_t gridIndex_ = 0;
  int phase_ = 0, keys_ = 0, valueRows_ = 0, lastColumn_ = 0, lastRow_ = 0;
};

TEST_P(EditorOkKeepsFileTest, OkWithNothingTypedStoresNothing) {
  MakeDocument(GetParam());
  if (HasFatalFailure()) return;
  KitScriptBegin();  // the messages of the making are not this test's
  ExpectOkKeeps(false);
  ExpectOkKeeps(true);
}

// A VES read without MN: the MN the editor shows is proposed from AB/2 and is
// stored only once AB/2 or MN changes; a typed AB/2 proposes its row's MN anew
// wherever the MN was not typed (an MN typed stays), and every MN shown is
// stored then. A row or cell command keeps each row's proposal with its row: a
// refused one, one in another column or far away, and a row command above or
// below leave every MN not typed a proposal.
TEST_F(EditorOkKeepsFileTest, AVesWithoutMnGetsMnOnlyWhereItsGeometryChanges) {
  constexpr int dialog = kDialogApparentResistivitySchlumberger, grid = kGridApparentResistivitySchlumberger;
  constexpr int kAb = 2, kMn = 3, kRho = 4;
  // One action: text typed into a cell (button 0), or the cell made current and the button clicked.
  struct Step {
    int column, row;
    const char* text;
    int button;
  };
  const auto type = [](int column, int row, const char* text) { return Step{column, row, text, 0}; };
  const auto command = [](int button, int column, int row) { return Step{column, row, nullptr, button}; };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // then OK
    int abscissaRows;
    std::vector<float> abHalf;                   // every point's AB/2 after OK
    std::vector<std::pair<int, float>> typedMn;  // (row, MN) typed; every other MN a tenth of its AB/2
  };
  const Case cases[] = {
      {"a resistivity typed", {type(kRho, 3, "50")}, 1, {1.5f, 3, 6, 10, 20, 40}, {}},
      {"AB/2 typed", {type(kAb, 3, "7")}, 2, {1.5f, 3, 7, 10, 20, 40}, {}},
      {"MN typed, then AB/2",
       {type(kMn, 3, "0.5"), type(kAb, 3, "8")},
       2,
       {1.5f, 3, 8, 10, 20, 40},
       {{3, 0.5f}}},
      {"Delete Cell below MN's last value, refused, then AB/2 typed",
       {command(kButtonDeleteCell, kMn, 8), type(kAb, 3, "7")},
       2,
       {1.5f, 3, 7, 10, 20, 40},
       {}},
      {"Delete Cell on a resistivity, then AB/2 typed",
       {command(kButtonDeleteCell, kRho, 5), type(kRho, 6, "30"), type(kAb, 3, "7")},
       2,
       {1.5f, 3, 7, 10, 20, 40},
       {}},
      {"Delete Cell on row 6's MN, then AB/2 typed in rows 6 and 3",
       {command(kButtonDeleteCell, kMn, 6), type(kAb, 6, "50"), type(kAb, 3, "7")},
       2,
       {1.5f, 3, 7, 10, 20, 50},
       {}},
      {"Delete Row below, then AB/2 typed",
       {command(kButtonDeleteRow, kAb, 5), type(kAb, 3, "7")},
       2,
       {1.5f, 3, 7, 10, 40},
       {}},
      {"Insert Row above, then AB/2 typed",
       {command(kButtonInsertRow, kAb, 1), type(kAb, 3, "7")},
       2,
       {1.5f, 1.5f, 7, 6, 10, 20, 40},
       {}},
      {"Delete Row above, then AB/2 typed",
       {command(kButtonDeleteRow, kAb, 1), type(kAb, 3, "7")},
       2,
       {3, 6, 7, 20, 40},
       {}},
      {"MN typed, Delete Row above it, then AB/2 typed beside it and below it",
       {type(kMn, 3, "0.5"), command(kButtonDeleteRow, kAb, 1), type(kAb, 2, "8"), type(kAb, 3, "7")},
       2,
       {3, 8, 7, 20, 40},
       {{2, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScriptBegin();
    MakeDocument("flat VES without MN");
    ShellStateRecord& sh = Shell();
    ASSERT_EQ(sh.S.D.H.AbscissaRows, 1);
    // One step an action: each command is carried out before the next cell is typed.
    for (const Step& s : c.steps) {
      KitScriptAddStep([s] {
        KitScriptUserGridCell(dialog, grid, s.column, s.row, s.text);
        if (s.button != 0) KitScriptUserClick(dialog, s.button);
      });
    }
    KitScriptAddStep([] {
      KitScriptUserGridCell(dialog, grid, kAb, 1);
      KitScriptUserClick(dialog, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    const SoundingData& d = sh.S.D;
    EXPECT_EQ(d.H.AbscissaRows, c.abscissaRows);
    ASSERT_EQ(d.H.PointCount, static_cast<int>(c.abHalf.size()));
    for (int i = 1; i <= d.H.PointCount; ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      const float abHalf = c.abHalf[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(d.TIME(i, 1), abHalf);
      if (c.abscissaRows != 2) continue;
      float mn = 0.1f * abHalf;
      for (const auto& [row, typed] : c.typedMn)
        if (row == i) mn = typed;
      EXPECT_EQ(d.TIME(i, 2), mn);
    }
  }
}

// Voltage and current: a V typed into row 1 works row 1 out again; the
// dipole length passed through unchanged works out no row, so every other
// row keeps its stored apparent resistivity.
TEST_F(EditorOkKeepsFileTest, OnlyTheRowTypedIntoIsWorkedOutAgain) {
  constexpr int dialog = kDialogVoltageCurrent, grid = kGridVoltageCurrent;
  ShellStateRecord& sh = Shell();
  shelltest::SetDataType(sh, "Dipole-Dipole Array");
  sh.S.D.H.DipoleLength = 2.0f;
  const SoundingData was = sh.S.D;
  KitScriptAddStep([] {
    KitScriptUserGridCell(dialog, grid, 3, 1, "80");
    KitScriptUserFieldClick(dialog, kFieldDipoleLength);
    KitScriptUserGridCell(dialog, grid, 2, 2);
    KitScriptUserClick(dialog, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdEditData));
  const SoundingData& d = sh.S.D;
  ASSERT_EQ(d.H.PointCount, was.H.PointCount);
  EXPECT_EQ(d.VOLTS(1, 2), 80.0f);
  EXPECT_NE(d.VOLTS(1, 1), was.VOLTS(1, 1));
  for (int i = 2; i <= d.H.PointCount; ++i) EXPECT_EQ(d.VOLTS(i, 1), was.VOLTS(i, 1)) << "point " << i;
  EXPECT_EQ(d.H.DipoleLength, 2.0f);
}

std::string ParamName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name;
  for (const char* p = info.param; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

// The point grid of each data editor and its value columns (the first that
// shows a value in row 2 is typed into).
struct PointGrid {
  int dialog, grid;
  std::vector<int> valueColumns;
};
const PointGrid kPointGrids[] = {
    {kDialogApparentResistivitySchlumberger, kGridApparentResistivitySchlumberger, {4}},
    {kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger, {4}},
    {kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, {4}},
    {kDialogMaxMinData, kGridMaxMin, {3}},
    {kDialogMtData, kGridMt, {3}},
    {kDialogEmConductivityData, kGridEmConductivity, {7, 5}},
    {kDialogTemData, kGridTemTimes, {3}},
};

// S and SM field by field, leaving out what a project file cannot tell apart:
// an array never allocated and one of no elements, and the two TEM file
// integers and the result arrays no validity flag claims, which the file
// does not keep.
recordsnap::Snapshot HeldAsFileKeepsIt(const ShellStateRecord& sh) {
  recordsnap::Snapshot all = recordsnap::Of(sh.S, "S.");
  all.Append(recordsnap::Of(sh.SM, "SM."));
  recordsnap::Snapshot out;
  for (recordsnap::Field f : all.fields) {
    if (f.name.ends_with("SweepIntegerA") || f.name.ends_with("SweepIntegerB")) continue;
    if (shelltest::UnclaimedResultArray(all, f.name)) continue;
    if (f.elementBytes > 0 && f.bytes.empty()) f.n1 = f.n2 = 0;
    out.fields.push_back(std::move(f));
  }
  return out;
}

// After an editor command and OK, the document in memory is the document that
// Save As writes and Open reads back, word for word, past the counts too: no
// word is held that the file does not keep. The printed data listing and the
// ASCII and USF data exports are the same from either.
class EditorStoreReopensTest : public EditorOkKeepsFileTest {
 protected:
  // The texts of the printed data listing, then the exported data files
  // (ASCII, and USF where the type has it).
  std::vector<std::string> Shown(const std::string& tag) {
    std::vector<std::string> out;
    KitHardcopySetPdfFile(Path(("listing" + tag + ".pdf").c_str()));
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
    KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk,
                          {{kFieldPrintGraphic, "0"},
                           {kFieldPrintData, "1"},
                           {kFieldPrintLayeredModel, "0"},
                           {kFieldPrintLayeredBounds, "0"},
                           {kFieldPrintLayeredResolution, "0"},
                           {kFieldPrintSmoothModel, "0"}});
    KitScriptHardcopyOptions(1);
    EXPECT_TRUE(Command(kCmdPrint));
    for (const KitPrimitive& p : KitDrawRecord(kKitHardcopyTarget))
      if (p.kind == KitPrimitiveKind::kText) out.push_back(p.text);
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitHardcopySetPdfFile("");
    for (const auto& [command, file] : {std::pair{kCmdExportData, "data" + tag + ".dat"},
                                        std::pair{kCmdExportUsfFile, "data" + tag + ".usf"}}) {
      if (command == kCmdExportUsfFile && IsMtType(Shell().S.D.H.DataType)) continue;  // none for MT
      KitScriptAnswerFileSelector(Path(file.c_str()));
      EXPECT_TRUE(Command(command));
      out.push_back(shelltest::ReadFile(WorkDir() / file));
    }
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    return out;
  }
};

TEST_P(EditorStoreReopensTest, TheDocumentAfterAnEditorCommandIsTheOneReadBack) {
  enum Act { kValue, kName, kInsertRow, kDeleteRow, kInsertCell, kDeleteCell };
  // A cell command moves one column's cells: the other cell command follows it
  // (below, or at the same place) so that every row keeps a value in the end.
  struct Case {
    const char* name;
    std::vector<std::pair<Act, int>> acts;  // with the row acted on (0: the empty row below the points)
  };
  const Case cases[] = {
      {"a value typed", {{kValue, 2}}},
      {"a name typed", {{kName, 0}}},
      {"a row inserted", {{kInsertRow, 2}, {kValue, 2}}},
      {"a row deleted", {{kDeleteRow, 2}, {kValue, 1}}},
      {"a cell inserted, the next deleted", {{kInsertCell, 2}, {kDeleteCell, 3}, {kValue, 2}}},
      {"a cell deleted, one inserted", {{kDeleteCell, 2}, {kInsertCell, 2}, {kValue, 2}}},
      {"a row inserted below the points", {{kInsertRow, 0}, {kValue, 2}}},
      {"a row deleted below the points", {{kDeleteRow, 0}, {kValue, 2}}},
      {"a cell inserted below the points", {{kInsertCell, 0}, {kValue, 2}}},
      {"a cell deleted below the points", {{kDeleteCell, 0}, {kValue, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScriptBegin();
    MakeDocument(GetParam());
    if (HasFatalFailure()) return;
    ShellStateRecord& sh = Shell();
    KitScriptBegin();
    // One act a step: the next waits until the editor has taken the last.
    const PointGrid* g = nullptr;
    int column = 0, below = 1;
    const auto text = [&g](int col, int row) { return KitScriptGridCellText(g->dialog, g->grid, col, row); };
    KitScriptAddStep([&] {
      for (const PointGrid& e : kPointGrids)
        if (KitDialogIsVisible(e.dialog)) g = &e;
      ASSERT_NE(g, nullptr) << "no editor of this test shown";
      for (int v : g->valueColumns)
        if (column == 0 && !text(v, 2).empty()) column = v;
      ASSERT_NE(column, 0);
      while (!text(2, below).empty()) ++below;
    });
    for (const auto& [act, at] : c.acts) {
      KitScriptAddStep([&, act = act, at = at] {
        const int row = at == 0 ? below : at;
        if (act == kName) {
          KitScriptUserEnter(g->dialog, kFieldDataSetName, "Renamed");
        } else if (act == kValue) {
          KitScriptUserGridCell(g->dialog, g->grid, column, row, "123.5");
        } else {
          KitScriptUserGridClick(g->dialog, g->grid, column, row);
          KitScriptUserClick(g->dialog, act == kInsertRow    ? kButtonInsertRow
                                        : act == kDeleteRow  ? kButtonDeleteRow
                                        : act == kInsertCell ? kButtonInsertCell
                                                             : kButtonDeleteCell);
        }
      });
      if (act == kInsertRow && at != 0) {
        // The new row takes the next row's cells: a point like its neighbour.
        KitScriptAddStep([&, at = at] {
          for (int k = 2; k <= KitInfoGrid(g->grid, kKitGridColumns); ++k)
            if (const std::string t = text(k, at + 1); !t.empty())
              KitScriptUserGridCell(g->dialog, g->grid, k, at, t.c_str());
        });
      }
    }
    KitScriptAddStep([&] {
      KitScriptUserGridCell(g->dialog, g->grid, 2, 1);
      KitScriptUserClick(g->dialog, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdEditData));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    for (const KitScriptMessageBox& m : KitScriptMessageBoxes()) ADD_FAILURE() << m.message;
    ASSERT_FALSE(static_cast<bool>(sh.CommandCancelled));

    KitScriptAnswerFileSelector(Path("edited.ZTB"));
    ASSERT_TRUE(Command(kCmdSaveAs));
    const recordsnap::Snapshot held = HeldAsFileKeepsIt(sh);
    const std::vector<std::string> shown = Shown("held");
    ASSERT_EQ(Open(Path("edited.ZTB")), kProjectCommandDone);
    for (const KitScriptMessageBox& m : KitScriptMessageBoxes()) ADD_FAILURE() << m.message;
    KitScriptBegin();  // the answers Open had ready and did not need
    EXPECT_EQ(recordsnap::Changed(held, HeldAsFileKeepsIt(sh)), "");
    const std::vector<std::string> reread = Shown("reread");
    ASSERT_EQ(shown.size(), reread.size());
    for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k], reread[k]) << "text " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDataType, EditorStoreReopensTest,
                         ::testing::Values("start-up sounding", "project DCIP", "project MT",
                                           "project MaxMin", "project EMConductivity", "project TEM",
                                           "flat VES without MN", "USF tem_sweeps.usf",
                                           "USF em_conductivity_mode1.usf", "EDI"),
                         ParamName);

// The sounding without point `p`: every point array loses its row, and each
// sweep that held it ends one point earlier.
SoundingData WithoutPoint(const SoundingData& d, int p) {
  SoundingData out = d;
  const auto drop = [p](auto& a) {
    auto kept = a;
    kept.allocate(a.extent1() - 1, a.extent2());
    for (int i = 1, k = 0; i <= a.extent1(); ++i) {
      if (i == p) continue;
      ++k;
      for (int c = 1; c <= a.extent2(); ++c) kept(k, c) = a(i, c);
    }
    a = kept;
  };
  drop(out.TIME);
  drop(out.VOLTS);
  drop(out.UVOLTS);
  drop(out.LMASK);
  out.H.PointCount -= 1;
  for (int k = 1; k <= out.NSET.size(); ++k)
    if (out.NSET(k) >= p) out.NSET(k) -= 1;
  return out;
}

// The value column of row 2 a case types into, and the column of VOLTS it fills.
struct ValueCell {
  int dialog, grid;
  std::vector<std::pair<int, int>> columns;  // (grid column, VOLTS column): the first showing a value
};
const ValueCell kValueCells[] = {
    {kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger, {{4, 1}}},
    {kDialogMaxMinData, kGridMaxMin, {{3, 1}}},
    {kDialogMtData, kGridMt, {{3, 1}}},
    {kDialogEmConductivityData, kGridEmConductivity, {{7, 2}, {5, 1}}},  // VMD: greyed by no document here
    {kDialogTemData, kGridTemTimes, {{3, 1}}},
};

// What the grid does not show stays with its point when the user changes
// something: a new name, one value of row 2, or row 2 deleted, then OK; the
// errors, the second abscissa row (TEM gate widths), the sweeps and their
// per-sweep words are those the sounding had, point by point.
class EditorOkKeepsUnshownTest : public EditorOkKeepsFileTest {};

TEST_P(EditorOkKeepsUnshownTest, AChangeKeepsWhatTheGridDoesNotShow) {
  enum Typed { kName, kValue, kDeleteRow };
  struct Case {
    const char* name;
    Typed typed;
  };
  const Case cases[] = {{"a new name", kName}, {"a value in row 2", kValue}, {"row 2 deleted", kDeleteRow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScriptBegin();
    MakeDocument(GetParam());
    if (HasFatalFailure()) return;
    ShellStateRecord& sh = Shell();
    const SoundingData was = sh.S.D;
    ASSERT_GE(was.H.PointCount, 2);
    const ValueCell* cell = nullptr;
    int voltsColumn = 0;
    const float typedValue = 123.5f;
    KitScriptAddStep([&] {
      for (const ValueCell& v : kValueCells)
        if (KitDialogIsVisible(v.dialog)) cell = &v;
      ASSERT_NE(cell, nullptr) << "no editor of this test shown";
      if (c.typed == kName) {
        KitScriptUserEnter(cell->dialog, kFieldDataSetName, "Renamed");
      } else if (c.typed == kValue) {
        for (const auto& [column, volts] : cell->columns) {
          if (KitScriptGridCellText(cell->dialog, cell->grid, column, 2).empty()) continue;
          KitScriptUserGridCell(cell->dialog, cell->grid, column, 2, "123.5");
          voltsColumn = volts;
          break;
        }
        ASSERT_NE(voltsColumn, 0);
        KitScriptUserGridCell(cell->dialog, cell->grid, 2, 1);
      } else {
        KitScriptUserGridClick(cell->dialog, cell->grid, 2, 2);
        KitScriptUserClick(cell->dialog, kButtonDeleteRow);
      }
      KitScriptUserClick(cell->dialog, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    SoundingData expected = was;
    if (c.typed == kName) expected.H.SoundingName = "Renamed";
    if (c.typed == kValue) expected.VOLTS(2, voltsColumn) = typedValue;
    if (c.typed == kDeleteRow) expected = WithoutPoint(was, 2);
    // What the file would hold: the data as expected, everything else as it is now.
    SoundingRecord expectedRecord = sh.S;
    expectedRecord.D = expected;
    std::vector<std::uint8_t> want, now;
    ProjectContentImage(expectedRecord, sh.SM, sh.Control, want);
    ProjectContentImage(sh.S, sh.SM, sh.Control, now);
    EXPECT_TRUE(want == now)
        << recordsnap::Changed(recordsnap::Of(expected), recordsnap::Of(sh.S.D)).substr(0, 800);
  }
}

INSTANTIATE_TEST_SUITE_P(DocumentsWithUnshownWords, EditorOkKeepsUnshownTest,
                         ::testing::Values("project DCIP", "project MT", "project MaxMin",
                                           "project EMConductivity", "project TEM",
                                           "USF em_conductivity_mode1.usf", "USF em_conductivity_mode3.usf",
                                           "USF tem_sweeps.usf", "EDI"),
                         ParamName);

// A cell command moves the cells of one column, a row command those of every
// column that has cells at or below its row: each word the grid does not show
// goes where the cell it belongs to goes (a TEM gate width with its gate time, an
// error with its reading, a greyed dipole's reading with its own column) and
// stays where that cell stays, also where the command moves nothing because the
// column's last value lies above its row, or because the current cell is on a
// dipole's greyed column, which no cell command changes.
TEST_F(EditorOkKeepsUnshownTest, EachUnshownWordFollowsTheCellItBelongsTo) {
  enum Act { kType, kCommand, kField };
  struct Step {
    Act act;
    int column, row;
    const char* text;  // kType: what is typed ("" empties the cell)
    int button;        // kCommand: the cell made current (column 0: none), then the button (0: none);
                       // kField: the field clicked
  };
  const auto type = [](int column, int row, const char* text) { return Step{kType, column, row, text, 0}; };
  const auto command = [](int button, int column, int row) {
    return Step{kCommand, column, row, "", button};
  };
  const auto field = [](int id) { return Step{kField, 0, 0, "", id}; };
  // The document an editor opens on.
  struct Document {
    const char* name;
    int dialog, grid;
  };
  const Document em1{"USF em_conductivity_mode1.usf", kDialogEmConductivityData, kGridEmConductivity};
  const Document em3{"USF em_conductivity_mode3.usf", kDialogEmConductivityData, kGridEmConductivity};
  const Document tem{"TEM USF with gate widths", kDialogTemData, kGridTemTimes};
  const Document ves{"project DCIP", kDialogApparentResistivityIpSchlumberger,
                     kGridApparentResistivityIpSchlumberger};
  const Document maxMin{"project MaxMin", kDialogMaxMinData, kGridMaxMin};
  struct Case {
    const char* name;
    const Document& document;
    std::vector<Step> steps;  // then OK
    // The VOLTS column whose cells the command moved (0: the abscissa), and the
    // held point each stored point's words come from (0: a new cell), in that
    // column and in the others.
    int movedValue;
    std::vector<int> moved, still;
  };
  const Case cases[] = {
      // The grid refuses to move cells at or below a column's last value.
      {"VMD emptied in the last row, Insert Cell there",
       em1,
       {type(7, 2, ""), command(kButtonInsertCell, 7, 2), type(7, 2, "0.5")},
       2,
       {1, 2},
       {1, 2}},
      {"VMD emptied in the last row, Delete Cell there",
       em1,
       {type(7, 2, ""), command(kButtonDeleteCell, 7, 2), type(7, 2, "0.5")},
       2,
       {1, 2},
       {1, 2}},
      {"V emptied in the last row, Insert Row there moves the times only",
       tem,
       {type(3, 5, ""), command(kButtonInsertRow, 3, 5), type(3, 5, "0.0000002"), type(3, 6, "0.0000001")},
       0,
       {1, 2, 3, 4, 0, 5},
       {1, 2, 3, 4, 5, 0}},
      // Cells moved.
      {"Delete Cell on row 1's VMD",
       em1,
       {command(kButtonDeleteCell, 7, 1), type(7, 2, "0.5")},
       2,
       {2, 0},
       {1, 2}},
      {"Insert Cell on row 1's HMD",
       em1,
       {command(kButtonInsertCell, 5, 1), type(2, 3, "9800"), type(3, 3, "40"), type(4, 3, "1"),
        type(7, 3, "30")},
       1,
       {0, 1, 2},
       {1, 2, 0}},
      // A cell command on a dipole's greyed column: the current cell was there
      // when the dipole was turned off.
      {"Delete Cell on HMD readings greyed since the editor opened",
       em3,
       {field(kRadioHmdVmd), command(0, 5, 1), field(kRadioVmdOnly), command(kButtonDeleteCell, 0, 0)},
       1,
       {1, 2},
       {1, 2}},
      {"Insert Cell on VMD turned off in the editor",
       em1,
       {command(0, 7, 1), field(kRadioHmdOnly), command(kButtonInsertCell, 0, 0)},
       2,
       {1, 2},
       {1, 2}},
      {"Delete Cell on row 1's VMD beside greyed HMD readings",
       em3,
       {command(kButtonDeleteCell, 7, 1), type(7, 2, "0.5")},
       2,
       {2, 0},
       {1, 2}},
      {"Delete Cell on row 3's V",
       tem,
       {command(kButtonDeleteCell, 3, 3), type(3, 5, "0.0000001")},
       1,
       {1, 2, 4, 5, 0},
       {1, 2, 3, 4, 5}},
      {"Delete Cell on row 2's gate time",
       tem,
       {command(kButtonDeleteCell, 2, 2), type(2, 5, "3.2")},
       0,
       {1, 3, 4, 5, 0},
       {1, 2, 3, 4, 5}},
      {"Insert Row at row 2",
       tem,
       {command(kButtonInsertRow, 2, 2)},
       1,
       {1, 0, 2, 3, 4, 5},
       {1, 0, 2, 3, 4, 5}},
      {"Delete Cell on row 2's Rho-A",
       ves,
       {command(kButtonDeleteCell, 4, 2), type(4, 14, "50")},
       1,
       {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"Delete Cell on row 7's quadrature",
       maxMin,
       {command(kButtonDeleteCell, 5, 7), type(5, 8, "4")},
       2,
       {1, 2, 3, 4, 5, 6, 8, 0},
       {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    const Document& e = c.document;
    SCOPED_TRACE(std::string(c.name) + " (" + e.name + ")");
    KitScriptBegin();
    MakeDocument(e.name);
    if (HasFatalFailure()) return;
    ShellStateRecord& sh = Shell();
    // Words of their own, point by point, where the document's are all alike:
    // the errors, and the readings of a dipole the grid greys.
    SoundingData& d = sh.S.D;
    for (int p = 1; p <= d.H.PointCount; ++p) {
      for (int j = 1; j <= d.UVOLTS.extent2(); ++j)
        if (std::string(e.name).starts_with("project"))
          d.UVOLTS(p, j) = static_cast<float>(p) + 0.25f * static_cast<float>(j);
      if (&e == &em3) d.VOLTS(p, 1) = 10.0f + static_cast<float>(p);
    }
    const SoundingData was = d;
    ASSERT_EQ(static_cast<int>(c.moved.size()), static_cast<int>(c.still.size()));
    // One step an action: each command is carried out before the next cell is typed.
    KitScriptAddStep([&e] { ASSERT_TRUE(KitDialogIsVisible(e.dialog)); });
    for (const Step& s : c.steps) {
      KitScriptAddStep([&e, s] {
        if (s.act == kType) {
          KitScriptUserGridCell(e.dialog, e.grid, s.column, s.row, s.text);
        } else if (s.act == kField) {
          KitScriptUserEnter(e.dialog, s.button);
        } else {
          if (s.column != 0) KitScriptUserGridCell(e.dialog, e.grid, s.column, s.row);
          if (s.button != 0) KitScriptUserClick(e.dialog, s.button);
        }
      });
    }
    KitScriptAddStep([&e] { KitScriptUserClick(e.dialog, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    ASSERT_EQ(d.H.PointCount, static_cast<int>(c.moved.size()));
    const auto source = [&c](int value, int p) {
      return (value == c.movedValue ? c.moved : c.still)[static_cast<std::size_t>(p - 1)];
    };
    const bool widths = &e == &tem, greyed = &e == &em3;
    if (widths) {
      ASSERT_EQ(was.H.AbscissaRows, 2) << "no gate widths read";
    }
    for (int p = 1; p <= d.H.PointCount; ++p) {
      SCOPED_TRACE("point " + std::to_string(p));
      for (int j = 1; j <= was.H.ValueCount; ++j) {
        const int from = source(j, p);
        EXPECT_EQ(d.UVOLTS(p, j), from > 0 ? was.UVOLTS(from, j) : 0.0f) << "error of value " << j;
      }
      if (widths) {
        ASSERT_GE(d.TIME.extent2(), 2);
        const int from = source(0, p);
        EXPECT_EQ(d.TIME(p, 2), from > 0 ? was.TIME(from, 2) : 0.0f) << "gate width";
      }
      if (greyed) {
        const int from = source(1, p);
        EXPECT_EQ(d.VOLTS(p, 1), from > 0 ? was.VOLTS(from, 1) : 0.0f) << "greyed HMD reading";
      }
    }
  }
}

// The model editor, on each kind of document that has a layered model.
class ModelEditorOkKeepsFileTest : public EditorOkKeepsFileTest {};

TEST_P(ModelEditorOkKeepsFileTest, OkWithNothingTypedStoresNothing) {
  MakeDocument(GetParam());
  if (HasFatalFailure()) return;
  KitScriptBegin();
  ExpectOkKeeps(false, kCmdEditModel);
  ExpectOkKeeps(true, kCmdEditModel);
}

INSTANTIATE_TEST_SUITE_P(EveryDocumentKind, EditorOkKeepsFileTest,
                         ::testing::Values("start-up sounding", "project DC", "project DCIP", "project MT",
                                           "project MaxMin", "project EMConductivity", "project TEM",
                                           "USF em_conductivity_mode1.usf", "USF em_conductivity_mode2.usf",
                                           "USF em_conductivity_mode3.usf", "USF tem_sweeps.usf",
                                           "flat VES without MN", "EDI", "EMI", "TBL", "instrument TEM"),
                         ParamName);

INSTANTIATE_TEST_SUITE_P(EveryModelKind, ModelEditorOkKeepsFileTest,
                         ::testing::Values("start-up sounding", "project DC", "project DCIP", "project MT",
                                           "project MaxMin", "project EMConductivity"),
                         ParamName);

}  // namespace
