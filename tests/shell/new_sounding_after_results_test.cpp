// A sounding that a command makes after the results of another one: each kind
// of sounding with each result its menus offer (a layered model estimated; an
// inversion with its equivalence analysis; a smooth model), then every File >
// New, every File > Import and Edit > Data, their dialogs answered as a user
// would. What the command leaves is a document that File > Save writes with no
// message and File > Open gives back as it was; a cancelled command leaves the
// document as it was before.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"

namespace {

namespace fs = std::filesystem;
using savedprojects::kKinds;
using savedprojects::SoundingKind;

enum class Results { kEstimated, kInverted, kSmoothed };

// Gives the middle word of each parameterized test name built by CaseName; for example kind DC,
// kInverted and maker NewMt become "DC_Inverted_NewMt".
const char* ResultsName(Results r) {
  return r == Results::kEstimated ? "Estimated" : r == Results::kInverted ? "Inverted" : "Smoothed";
}

// Types text into one grid cell of a dialog; every caller here counts rows from 1, and columns are
// the grid's own numbers.
void Type(int dialog, int grid, int column, int row, const std::string& text) {
  KitScriptUserGridCell(dialog, grid, column, row, text.c_str());
}

// The rows of a Schlumberger apparent-resistivity editor, with an IP column when ip.
void TypeSchlumberger(bool ip) {
  // The IP and plain editors differ only in dialog and grid ids, so one table of four rows serves
  // both.
  const int dialog = ip ? kDialogApparentResistivityIpSchlumberger : kDialogApparentResistivitySchlumberger;
  const int grid = ip ? kGridApparentResistivityIpSchlumberger : kGridApparentResistivitySchlumberger;
  const char* rows[4][4] = {
      {"1.5", "1", "40", "5"}, {"3", "1", "35", "6"}, {"6", "1", "20", "7"}, {"12", "1", "15", "8"}};
  // Columns 2 to 4 take the first three strings of a row, and column 5 is never typed; with ip,
  // column 6 takes the fourth. For example, row 2 with ip gets "3", "1", "35" in columns 2 to 4
  // and "6" in column 6. Without ip, the fourth string goes unused.
  for (int r = 1; r <= 4; ++r) {
    for (int c = 2; c <= 4; ++c) Type(dialog, grid, c, r, rows[r - 1][c - 2]);
    if (ip) Type(dialog, grid, 6, r, rows[r - 1][3]);
  }
  KitScriptUserClick(dialog, kButtonOk);
}

// One sweep of a TEM editor: the loop, the sweep's values and, when gates, five gates.
void TypeTem(bool gates) {
  // The loop is 100 by 100, and sweep row 1 gets "25" in column 2 and "5" in columns 4, 5 and 6.
  KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
  KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
  for (int column : {2, 4, 5, 6}) Type(kDialogTemData, kGridTemSweeps, column, 1, column == 2 ? "25" : "5");
  // When gates is false the loop test fails at once and no times are typed. Otherwise gate r gets
  // r in column 2 and 1000 - 100r in column 3: row 1 gets 900, and row 5 gets 500.
  for (int r = 1; gates && r <= 5; ++r) {
    Type(kDialogTemData, kGridTemTimes, 2, r, std::to_string(r));
    Type(kDialogTemData, kGridTemTimes, 3, r, std::to_string(1000 - 100 * r));
  }
  KitScriptUserClick(kDialogTemData, kButtonOk);
}

// Edit > Data on the sounding in the window: one observed value of its first
// point typed anew, then OK.
void ChangeOneValue() {
  // Picks the editor that Edit > Data opens for the sounding in the window, from its header. The
  // data type name is tried first, then the voltage-current flag, then whether the sounding has IP
  // values. The test later requires VOLTS(1, 1) to differ from its value before this edit.
  const SoundingData& d = Shell().S.D;
  const DataTypeName& t = d.H.DataType;
  struct Editor {
    int dialog, grid, column;
    const char* value;
  };
  // A point with two or more values is taken here to hold resistivity and IP.
  const bool ip = d.H.ValueCount >= 2;
  const Editor e =
      t == "Magnetotelluric Data"   ? Editor{kDialogMtData, kGridMt, 3, "55"}
      : t == "EM Conductivity Data" ? Editor{kDialogEmConductivityData, kGridEmConductivity, 5, "12"}
      : t == "Horizontal Coplanar"  ? Editor{kDialogMaxMinData, kGridMaxMin, 3, "-4"}
      : t == "Central Loop TEM"     ? Editor{kDialogTemData, kGridTemTimes, 3, "90"}
      : static_cast<bool>(d.H.VoltageCurrentData)
          ? Editor{kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, 4, "70"}
      : ip ? Editor{kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger, 4, "55"}
           : Editor{kDialogApparentResistivitySchlumberger, kGridApparentResistivitySchlumberger, 4, "55"};
  Type(e.dialog, e.grid, e.column, 1, e.value);
  KitScriptUserClick(e.dialog, kButtonOk);
}

// A command that makes a sounding, with what the user answers to it: the
// answers and steps queued before the command (given the folder of the data
// files), the buttons pushed in the MT rotation dialog, and the data type made
// (nullptr: the type stays).
struct Maker {
  // Appears in test names and is the key SmoothModelAfterNewSounding looks makers up by.
  const char* name;
  int command;
  // Make calls this before it issues the command, with WorkDir() as the folder; dialog answers and
  // steps are queued here, and data files are written here.
  std::function<void(const fs::path&)> answers;
  // Pushed in the rotation dialog after the command is issued and before the queued messages run;
  // only the EDI, EMI and TBL imports push anything (OK once).
  std::vector<int> rotation;
  // After the command, this is compared with the trimmed data type; it is nullptr only for
  // EditData, which keeps the sounding's type.
  const char* type;
};

// Writes text to folder/name and returns that full path as a string, the form the file selector
// answers take.
std::string Write(const fs::path& folder, const std::string& name, const std::string& text) {
  shelltest::WriteFile(folder / name, text);
  return (folder / name).string();
}

// A USF file of the exchange tests, copied into `folder`: Save writes the
// imported sounding beside the file it came from.
std::string Usf(const fs::path& folder, const char* name) {
  // Reads the golden file from the source tree and writes it into folder, so the import and the
  // later Save both work in the test's own folder.
  return Write(folder, name,
               shelltest::ReadFile(std::string(VOSTRANE_SOURCE_DIR) + "/tests/exchange/golden/" + name));
}

// Answers a flat-file column dialog with OK and the given fields.
void Columns(int dialog, std::vector<KitScriptField> fields) {
  KitScriptAnswerDialog(dialog, kButtonOk, std::move(fields));
}

// Built once on first call. A Case stores only an index into this vector, so AllCases, CaseName
// and the test body must see the same vector in the same order. Adding a maker adds one case for
// each kind and result.
const std::vector<Maker>& Makers() {
  static const std::vector<Maker> makers = {
      {"NewDc",
       kCmdNewDcSounding,
       [](const fs::path&) {
         // The modal parameter dialog is answered before the command runs, while the editor, which
         // waits in a loop of its own, is filled by a step that runs once it is open.
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAddStep([] { TypeSchlumberger(false); });
       },
       {},
       "Schlumberger Array"},
      {"NewDcIp",
       kCmdNewDcIpSounding,
       [](const fs::path&) {
         KitScriptAnswerDialog(
             kDialogNewDcIp, kButtonOk,
             {{kRadioSchlumberger, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
         KitScriptAddStep([] { TypeSchlumberger(true); });
       },
       {},
       "Schlumberger Array"},
      {"NewDcIpWithoutIp",
       kCmdNewDcIpSounding,
       [](const fs::path&) {
         // The same command as NewDcIp but with plain apparent resistivity, so the sounding has no
         // IP values. The smooth-model pairs below use it to show that a DCIP smooth model is
         // dropped.
         KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                               {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAddStep([] { TypeSchlumberger(false); });
       },
       {},
       "Schlumberger Array"},
      {"NewMaxMin",
       kCmdNewMaxMinSounding,
       [](const fs::path&) {
         // Unlike the DC dialogs, the MaxMin parameter dialog is preset and then clicked OK by a
         // step, since it waits in its own loop. The data editor is filled by a second step queued
         // after that one.
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
         KitScriptAddStep([] {
           const char* frequencies[4] = {"100", "400", "1600", "6400"};
           for (int r = 1; r <= 4; ++r) {
             Type(kDialogMaxMinData, kGridMaxMin, 2, r, frequencies[r - 1]);
             Type(kDialogMaxMinData, kGridMaxMin, 3, r, "-5");
             Type(kDialogMaxMinData, kGridMaxMin, 5, r, "3");
           }
           KitScriptUserClick(kDialogMaxMinData, kButtonOk);
         });
       },
       {},
       "Horizontal Coplanar"},
      {"NewEmConductivity",
       kCmdNewEmConductivitySounding,
       [](const fs::path&) {
         // No parameter dialog is answered, so the command goes straight to the editor; spacing
         // column 3 gets 10, 20, 30 and 40.
         KitScriptAddStep([] {
           for (int r = 1; r <= 4; ++r) {
             Type(kDialogEmConductivityData, kGridEmConductivity, 2, r, "9800");
             Type(kDialogEmConductivityData, kGridEmConductivity, 3, r, std::to_string(10 * r));
             Type(kDialogEmConductivityData, kGridEmConductivity, 4, r, "1");
             Type(kDialogEmConductivityData, kGridEmConductivity, 5, r, "25");
             Type(kDialogEmConductivityData, kGridEmConductivity, 7, r, "30");
           }
           KitScriptUserClick(kDialogEmConductivityData, kButtonOk);
         });
       },
       {},
       "EM Conductivity Data"},
      {"NewMt",
       kCmdNewMtSounding,
       [](const fs::path&) {
         KitScriptAddStep([] {
           // Frequencies fall from 100 to 0.1; each row fills columns 2, 3, 4, 6 and 7 and leaves
           // column 5 empty.
           const char* frequencies[4] = {"100", "10", "1", "0.1"};
           for (int r = 1; r <= 4; ++r) {
             const char* cells[5] = {frequencies[r - 1], "50", "5", "45", "2"};
             const int columns[5] = {2, 3, 4, 6, 7};
             for (int k = 0; k < 5; ++k) Type(kDialogMtData, kGridMt, columns[k], r, cells[k]);
           }
           KitScriptUserClick(kDialogMtData, kButtonOk);
         });
       },
       {},
       "Magnetotelluric Data"},
      {"NewTem",
       kCmdNewTemSounding,
       [](const fs::path&) {
         // A central-loop sounding with one sweep, matching the single sweep row TypeTem fills.
         KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kFieldSweeps, "1"}});
         KitScriptAddStep([] { TypeTem(true); });
       },
       {},
       "Central Loop TEM"},
      {"EditData", kCmdEditData, [](const fs::path&) { KitScriptAddStep(ChangeOneValue); }, {}, nullptr},
      {"ImportFlatDc",
       kCmdImportDcData,
       [](const fs::path& f) {
         // The order of answers follows the import: parameter dialog, file selector, then the
         // column dialog for the file's two columns.
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAnswerFileSelector(Write(f, "dc.dat", "1 100\n2 90\n4 80\n8 70\n"));
         Columns(kDialogFlatColumnsResistivity,
                 {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
       },
       {},
       "Wenner Array"},
      {"ImportFlatDcIp",
       kCmdImportDcIpData,
       [](const fs::path& f) {
         KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
         // Each line holds spacing, resistivity and IP, mapped to columns 1, 2 and 3.
         KitScriptAnswerFileSelector(Write(f, "dcip.dat", "1 100 5\n2 90 6\n4 80 7\n8 70 8\n"));
         Columns(kDialogFlatColumnsResistivityIp,
                 {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}, {kFieldFlatIpColumn, "3"}});
       },
       {},
       "Wenner Array"},
      {"ImportFlatMaxMin",
       kCmdImportMaxMinData,
       [](const fs::path& f) {
         // The same preset-and-click sequence as NewMaxMin, followed by the file and its three
         // columns.
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
         KitScriptAnswerFileSelector(
             Write(f, "maxmin.dat", "100 -3 4\n400 -1 2\n1600 -0.5 1\n6400 -0.2 0.5\n"));
         Columns(kDialogFlatColumnsMaxMin, {{kFieldMaxMinAbscissaColumn, "1"},
                                            {kFieldMaxMinInPhaseColumn, "2"},
                                            {kFieldMaxMinQuadratureColumn, "3"}});
       },
       {},
       "Horizontal Coplanar"},
      {"ImportFlatEmConductivity",
       kCmdImportEmConductivityData,
       [](const fs::path& f) {
         KitScriptAnswerFileSelector(
             Write(f, "em.dat", "9800 10 1 30 40\n9800 20 1 32 44\n9800 40 1 34 46\n9800 80 1 36 48\n"));
         Columns(kDialogFlatColumnsEmConductivity, {{kFieldEmFrequencyColumn, "1"},
                                                    {kFieldEmSpacingColumn, "2"},
                                                    {kFieldEmHeightColumn, "3"},
                                                    {kFieldEmHmdColumn, "4"},
                                                    {kFieldEmVmdColumn, "5"}});
       },
       {},
       "EM Conductivity Data"},
      {"ImportFlatMt",
       kCmdImportMtData,
       [](const fs::path& f) {
         // The file has only frequency, resistivity and phase, so the two error columns are
         // answered "0".
         KitScriptAnswerFileSelector(Write(f, "mt.dat", "100 50 45\n10 60 40\n1 70 42\n0.1 80 44\n"));
         Columns(kDialogFlatColumnsMt, {{kFieldMtFrequencyColumn, "1"},
                                        {kFieldMtResistivityColumn, "2"},
                                        {kFieldMtPhaseColumn, "3"},
                                        {kFieldMtRhoErrorColumn, "0"},
                                        {kFieldMtPhaseErrorColumn, "0"}});
       },
       {},
       "Magnetotelluric Data"},
      {"ImportFlatTem",
       kCmdImportTemData,
       [](const fs::path& f) {
         // After the file and its columns, a step types the loop and sweep row into the TEM editor
         // with no gates.
         KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                               {{kRadioCentralLoop, "x"}, {kRadioMilliseconds, "x"}});
         KitScriptAnswerFileSelector(Write(f, "tem.dat", "0.1 250\n0.2 110\n0.4 50\n0.8 20\n"));
         Columns(kDialogFlatColumnsTem, {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
         KitScriptAddStep([] { TypeTem(false); });
       },
       {},
       "Central Loop TEM"},
      {"ImportEdi",
       kCmdImportEdiFile,
       [](const fs::path& f) {
         KitScriptAnswerFileSelector(Write(f, "SITE7.EDI", importtest::kSite7Edi));
         // The integer prompt that follows the EDI file is answered 1.
         KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
       },
       {kButtonOk},
       "Magnetotelluric Data"},
      {"ImportEmi",
       kCmdImportEmiFile,
       [](const fs::path& f) { KitScriptAnswerFileSelector(Write(f, "SITE12.LSG", importtest::kSite12Emi)); },
       {kButtonOk},
       "Magnetotelluric Data"},
      {"ImportTbl",
       kCmdImportTblFile,
       [](const fs::path& f) { KitScriptAnswerFileSelector(Write(f, "SITEA.TBL", importtest::kSiteATbl)); },
       {kButtonOk},
       "Magnetotelluric Data"},
      {"ImportVarnoTem",
       kCmdImportTemFile,
       [](const fs::path& f) { KitScriptAnswerFileSelector(Write(f, "STN101.TEM", importtest::kStn101Tem)); },
       {},
       "Central Loop TEM"},
      {"ImportUsfEmConductivity",
       kCmdImportUsfFile,
       [](const fs::path& f) {
         KitScriptAnswerFileSelector(Usf(f, "em_conductivity_mode1.usf"));
         // The integer prompt gets OK with no field set, so whatever it shows is taken.
         KitScriptAnswerDialog(kDialogGetInteger, kButtonOk);
       },
       {},
       "EM Conductivity Data"},
      {"ImportUsfTem",
       kCmdImportUsfFile,
       [](const fs::path& f) {
         KitScriptAnswerFileSelector(Usf(f, "tem_sweeps.usf"));
         KitScriptAnswerDialog(kDialogGetInteger, kButtonOk);
       },
       {},
       "Central Loop TEM"},
  };
  return makers;
}

// The results each kind's menus offer: Estimate Layered Model only for the
// electrode arrays and EM conductivity data; no inversion of TEM data.
bool Offers(const SoundingKind& kind, Results r) {
  // Estimated is offered only to the kinds named DC and DCIP, and Inverted only to kinds with a
  // model. Smoothed is offered to every kind, so a kind without a model gets only Smoothed.
  const std::string k = kind.name;
  if (r == Results::kEstimated) return k == "DC" || k == "DCIP";
  return kind.model || r == Results::kSmoothed;
}

using Case = std::tuple<int, Results, int>;  // kind, results, maker

// Builds one case per kind, offered result and maker, in that nesting order. Their count is the
// number of offered kind-result pairs times Makers().size().
std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k)
    for (Results r : {Results::kEstimated, Results::kInverted, Results::kSmoothed})
      if (Offers(kKinds[k], r))
        for (int m = 0; m < static_cast<int>(Makers().size()); ++m) out.emplace_back(k, r, m);
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [k, r, m] = info.param;
  return std::string(kKinds[k].name) + "_" + ResultsName(r) + "_" +
         Makers()[static_cast<std::size_t>(m)].name;
}

// The texts of every message box the kit script has recorded so far, in the order shown.
std::vector<std::string> Boxes() {
  std::vector<std::string> out;
  for (const KitScriptMessageBox& b : KitScriptMessageBoxes()) out.push_back(b.message);
  return out;
}

// Fixture that first puts a sounding into a results state and then runs one sounding-making
// command against it. It keeps count of the message boxes already seen, so only later ones are
// judged.
class ResultsThenNewSounding : public savedprojects::SavedProjectTest {
 protected:
  // The sounding of `kind` with the results `r`, made by the Calculate commands.
  void MakeResults(const SoundingKind& kind, Results r) {
    // The data type is read before FillData replaces it, because DocumentReset receives it as the
    // previous type.
    ShellStateRecord& sh = Shell();
    const DataTypeName previous = sh.S.D.H.DataType;
    savedprojects::FillData(sh, kind.name);
    // Every kind but DC gets a four-layer, one-value model set to 1.0, and then the document is
    // reset with the kind's New command. The last argument tells DocumentReset whether the kind is
    // DCIP.
    if (std::string(kind.name) != "DC") {
      sh.S.M.LayerCount = 4;
      sh.S.M.ValuesPerLayer = 1;
      ASSERT_EQ(AllocateModelArrays(sh.S.M), 0);
      savedprojects::SetModel(sh.S, 1.0f);
      DocumentReset(kind.newCommand, previous, std::string(kind.name) == "DCIP");
    }
    if (kind.model) {
      // Data from the model's own response, a little off, so that they hold a
      // structure to estimate or invert; then another model.
      savedprojects::SetModel(sh.S, 1.0f);
      // The forward run fills SVOLT, and the data are then rebuilt from it. Logged values are
      // scaled by 1 + wobble and others are shifted by 20 * wobble, with the wobble within ±0.03.
      // For point 1, value 1, the wobble is 0.03 * sin(4), about -0.0227, so a logged value drops
      // about 2.3% and an unlogged one drops about 0.45.
      ASSERT_TRUE(Command(kCmdForward));
      SoundingData& d = sh.S.D;
      for (int i = 1; i <= d.H.PointCount; ++i)
        for (int j = 1; j <= d.H.ValueCount; ++j) {
          const float wobble = 0.03f * std::sin(static_cast<float>(3 * i + j));
          d.VOLTS(i, j) = static_cast<bool>(d.LOGDAT(j)) ? sh.S.SVOLT(i, j) * (1.0f + wobble)
                                                         : sh.S.SVOLT(i, j) + 20.0f * wobble;
        }
      // The model is set again with 1.4 instead of 1.0, so the calculation starts from a model
      // other than the one the data came from.
      savedprojects::SetModel(sh.S, 1.4f);
      sh.S.SyntheticsValid = false;  // as a change of the data or the model leaves it
    }
    // Each result is checked by the flag or count its command must leave; an ASSERT failure
    // returns only from this method, so callers check HasFatalFailure.
    if (r == Results::kEstimated) {
      ASSERT_TRUE(Command(kCmdEstimateLayeredModel));
      ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    } else if (r == Results::kInverted) {
      ASSERT_TRUE(Command(kCmdMultipleIterations));
      ASSERT_TRUE(static_cast<bool>(sh.S.InversionValid));
      ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
      ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
    } else if (kind.model) {
      ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
      ASSERT_GT(sh.SM.M.ParameterCount, 0);
    } else {
      // TEM data have no forward model: Estimate Smooth Model says so, and
      // what it leaves is the document the next command starts from.
      KitScriptAnswerMessageBox(kKitAnswerOk);
      // Only the first 29 characters are compared, which is the message text before the part that
      // names the data.
      ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].substr(0, 29), "CANNOT COMPUTE SYNTHETICS FOR");
    }
    // For kinds with a model, no message box may have appeared at all while the results were made.
    if (kind.model) {
      ASSERT_EQ(Boxes(), std::vector<std::string>{});
    }
    // Later checks use NewBoxes, which counts from this point, so the expected box of the TEM case
    // is not held against the command under test.
    shown_ = KitScriptMessageBoxes().size();
  }

  // The messages shown since the results were made.
  std::vector<std::string> NewBoxes() const {
    // Slices the list from shown_ onward; this relies on the recorded boxes only ever being
    // appended to.
    std::vector<std::string> all = Boxes();
    return {all.begin() + static_cast<std::ptrdiff_t>(shown_), all.end()};
  }

  std::size_t shown_ = 0;

  // The maker's command with its answers, after a No to the save-changes prompt
  // where the results left the sounding unsaved.
  void Make(const Maker& m) {
    // The save-changes prompt is answered No only when the document is unsaved and the command is
    // not Edit > Data. A queued answer that no dialog consumes would fail the pending-answers
    // check below.
    if (m.command != kCmdEditData && !static_cast<bool>(Shell().S.Saved))
      KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    m.answers(WorkDir());
    // The command and the rotation pushes are only queued here; MainRunQueuedMessages runs them,
    // and the answers and steps are consumed while it does. A count of zero afterwards means every
    // queued answer and step was used.
    KitScriptCommand(m.command);
    for (int b : m.rotation) KitScriptPushButton(kDialogChooseMtRotation, b);
    MainRunQueuedMessages();
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    ExpectConsistentDocument();
  }
};

// The document as a project file holds it: the MaxMin fixed quantities are the
// parameter dialog's, which Open takes from the data it reads.
recordsnap::Snapshot Document() {
  // The MaxMinFixed fields are removed, because Open rebuilds them from the data it reads, and a
  // comparison that kept them would report those fields rather than what the file holds.
  recordsnap::Snapshot out = shelltest::DocumentSnapshot(Shell());
  std::erase_if(out.fields, [](const recordsnap::Field& f) { return f.name == "MaxMinFixed"; });
  return out;
}

class EveryNewSoundingSaves : public ResultsThenNewSounding, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryNewSoundingSaves, SaveWritesItAndOpenGivesItBack) {
  const auto& [k, r, mk] = GetParam();
  const Maker& maker = Makers()[static_cast<std::size_t>(mk)];
  ShellStateRecord& sh = Shell();
  MakeResults(kKinds[k], r);
  if (HasFatalFailure()) return;

  // Recorded before the command, so that for Edit > Data the test can tell that the typed value
  // was taken.
  const float firstValue = sh.S.D.VOLTS(1, 1);
  Make(maker);
  ASSERT_EQ(NewBoxes(), std::vector<std::string>{});
  ASSERT_FALSE(static_cast<bool>(sh.CommandCancelled));
  if (maker.type) {
    ASSERT_EQ(sh.S.D.H.DataType.trimmed(), maker.type);
  }
  ASSERT_FALSE(static_cast<bool>(sh.S.Saved));
  if (maker.command == kCmdEditData) {
    ASSERT_NE(sh.S.D.VOLTS(1, 1), firstValue) << "the edit was taken";
  }
  ExpectConsistentDocument();

  // File > Save: a new sounding's name asks for the file.
  if (sh.S.D.H.SoundingName.trimmed().find('*') != std::string::npos)
    KitScriptAnswerFileSelector((WorkDir() / "made.ZTB").string());
  ASSERT_TRUE(Command(kCmdSave));
  ASSERT_EQ(NewBoxes(), std::vector<std::string>{});
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
  const std::string path = sh.Files.DocumentPath;
  ASSERT_TRUE(fs::is_regular_file(path)) << path;

  // The snapshot is taken after Save, so Open is compared with the document as it was saved.
  // ReopenedDifferences takes the sweep count as well, and an empty string means no difference.
  const recordsnap::Snapshot saved = Document();
  KitScriptAnswerFileSelector(path);
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{});
  EXPECT_EQ(shelltest::ReopenedDifferences(saved, Document(), sh.S.D.H.SweepCount), "");
}

INSTANTIATE_TEST_SUITE_P(KindsResultsCommands, EveryNewSoundingSaves, ::testing::ValuesIn(AllCases()),
                         CaseName);

// The smooth model stays with the new sounding while it fits it: as many
// values per layer as the new layered model, and parameters for its layers.
struct SmoothAfter {
  const char* kind;
  const char* maker;
  bool kept;
};

class SmoothModelAfterNewSounding : public ResultsThenNewSounding,
                                    public ::testing::WithParamInterface<SmoothAfter> {};

// The kind and maker are looked up by name from the parameter; if either name is missing the test
// stops.
TEST_P(SmoothModelAfterNewSounding, StaysWhereItFits) {
  const SmoothAfter& c = GetParam();
  ShellStateRecord& sh = Shell();
  const SoundingKind* kind = nullptr;
  for (const SoundingKind& k : kKinds)
    if (std::string(k.name) == c.kind) kind = &k;
  const Maker* maker = nullptr;
  for (const Maker& m : Makers())
    if (std::string(m.name) == c.maker) maker = &m;
  ASSERT_TRUE(kind && maker);
  MakeResults(*kind, Results::kSmoothed);
  // Copied before the command, so the parameters can be compared one by one afterwards.
  const LayerModel smooth = sh.SM.M;
  Make(*maker);
  ASSERT_FALSE(static_cast<bool>(sh.CommandCancelled));
  // A kept smooth model must keep its layer count, parameter count and every parameter. A dropped
  // one must have zero layers and zero parameters. In both cases its synthetics and inversion
  // flags must be cleared.
  if (c.kept) {
    EXPECT_EQ(sh.SM.M.LayerCount, smooth.LayerCount);
    ASSERT_EQ(sh.SM.M.ParameterCount, smooth.ParameterCount);
    for (int k = 1; k <= smooth.ParameterCount; ++k) EXPECT_EQ(sh.SM.M.PAR(k), smooth.PAR(k)) << k;
  } else {
    EXPECT_EQ(sh.SM.M.LayerCount, 0);
    EXPECT_EQ(sh.SM.M.ParameterCount, 0);
  }
  EXPECT_FALSE(static_cast<bool>(sh.SM.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(sh.SM.InversionValid));
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SmoothModelAfterNewSounding,
    ::testing::Values(SmoothAfter{"DC", "NewDc", true}, SmoothAfter{"DC", "NewMt", true},
                      SmoothAfter{"DC", "NewDcIp", false}, SmoothAfter{"DC", "ImportFlatDcIp", false},
                      SmoothAfter{"DCIP", "NewDcIp", true}, SmoothAfter{"DCIP", "ImportFlatDcIp", true},
                      SmoothAfter{"DCIP", "NewDc", false}, SmoothAfter{"DCIP", "NewDcIpWithoutIp", false},
                      SmoothAfter{"DCIP", "ImportFlatMt", false}, SmoothAfter{"DCIP", "ImportUsfTem", false}),
    [](const ::testing::TestParamInfo<SmoothAfter>& p) {
      return std::string(p.param.kind) + "_" + p.param.maker;
    });

// Every way out of a New or an import before its data are taken, after each
// kind's results, leaves the whole document as it was.
TEST_F(ResultsThenNewSounding, ACancelAfterResultsLeavesTheDocument) {
  // One way of cancelling: a label for the trace, the command, and the answers queued before it.
  struct Way {
    const char* what;
    int command;
    std::function<void()> answers;
  };
  // Cancels a modal dialog by a queued answer.
  const auto cancelDialog = [](int dialog) {
    return [dialog] { KitScriptAnswerDialog(dialog, kButtonCancel); };
  };
  const auto cancelSelector = [] { KitScriptCancelFileSelector(); };
  // The dialogs with a loop of their own: the user clicks Cancel while they wait.
  const auto click = [](int dialog) {
    return [dialog] { KitScriptAddStep([dialog] { KitScriptUserClick(dialog, kButtonCancel); }); };
  };
  const std::vector<Way> ways = {
      {"New DC, parameter dialog", kCmdNewDcSounding, cancelDialog(kDialogNewDc)},
      {"New DC/IP, editor", kCmdNewDcIpSounding,
       [] {
         // Gets past the parameter dialog so that the cancel happens in the IP editor itself.
         KitScriptAnswerDialog(
             kDialogNewDcIp, kButtonOk,
             {{kRadioSchlumberger, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
         KitScriptAddStep(
             [] { KitScriptUserClick(kDialogApparentResistivityIpSchlumberger, kButtonCancel); });
       }},
      {"New MaxMin, parameter dialog", kCmdNewMaxMinSounding, click(kDialogNewMaxMin)},
      {"New EM conductivity, editor", kCmdNewEmConductivitySounding, click(kDialogEmConductivityData)},
      {"New MT, editor", kCmdNewMtSounding, click(kDialogMtData)},
      {"New TEM, parameter dialog", kCmdNewTemSounding, cancelDialog(kDialogNewTem)},
      {"flat DC/IP, file selector", kCmdImportDcIpData,
       [] {
         // The parameter dialog is accepted and then the file selector is cancelled, so no file is
         // ever read.
         KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}});
         KitScriptCancelFileSelector();
       }},
      {"flat DC, parameter dialog", kCmdImportDcData, cancelDialog(kDialogNewDc)},
      {"flat MaxMin, parameter dialog", kCmdImportMaxMinData, click(kDialogNewMaxMin)},
      {"flat EM conductivity, file selector", kCmdImportEmConductivityData, cancelSelector},
      {"flat MT, file selector", kCmdImportMtData, cancelSelector},
      {"flat TEM, parameter dialog", kCmdImportTemData, cancelDialog(kDialogNewTem)},
      {"EDI, file selector", kCmdImportEdiFile, cancelSelector},
      {"EMI, file selector", kCmdImportEmiFile, cancelSelector},
      {"TBL, file selector", kCmdImportTblFile, cancelSelector},
      {"VARNO TEM, file selector", kCmdImportTemFile, cancelSelector},
      {"USF, file selector", kCmdImportUsfFile, cancelSelector},
  };
  ShellStateRecord& sh = Shell();
  // Only kinds with a model take part, because the document under test must hold an inversion, its
  // equivalence analysis and a smooth model together.
  for (const SoundingKind& kind : kKinds) {
    if (!kind.model) continue;
    SCOPED_TRACE(kind.name);
    MakeResults(kind, Results::kInverted);
    // The smooth model is estimated on top of the inversion, and the equivalence analysis must
    // still be valid afterwards.
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
    // Taken once per kind, so each of the 17 ways is compared with the same state, and any change
    // left by one way would also show in the ways after it.
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    for (const Way& w : ways) {
      SCOPED_TRACE(w.what);
      // Every way expects the save-changes prompt, and the pending-answers check fails if it is
      // not shown.
      KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
      w.answers();
      ASSERT_TRUE(Command(w.command));
      EXPECT_EQ(KitScriptPendingAnswers(), 0);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
    }
    // Boxes counts every message of the whole test, so a single message box under any kind or any
    // way fails here.
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
  }
}

}  // namespace
