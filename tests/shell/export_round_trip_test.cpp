// What the program exports, its own imports read back, through the menus and
// dialogs as a user runs them: every data type's flat file with the columns
// its headings name, a layered model, a USF TEM sounding with a ramp and a
// delay and one in every voltage unit, a Schlumberger sounding without MN, a
// geometry file with a value too wide for its field; every value
// back to seven significant digits, and a flat data or model file imported and
// exported again is the same file byte for byte. A model value that cannot be
// written refuses the file. Exports that a full or read-only file system
// refuses say why and leave the old file whole.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/usf_fixtures.h"
#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

// The values every column of the round trip takes in turn: the widest and
// smallest a field meets, those the fixed forms cut, and their negatives.
constexpr float kValues[] = {1e-9f,     2.509e-6f, 7.949126e-4f, 0.1234567f, 1.0f,
                             999999.9f, 250000.0f, 2e6f,         3.5e7f};
constexpr int kValueCount = 9;

// The values a TEM sounding that went through the TEM editor can hold as gate
// times: the editor's OK, which keeps a flat TEM import, takes no repetition
// frequency below 0.001 Hz, and that allows a last gate of 250000 ms at most.
std::vector<float> WithinTemGates(std::vector<float> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](float v) { return v > 250000.0f; }),
               values.end());
  return values;
}

// Within 1e-6 of `want`, relative.
void ExpectNear(float got, float want, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), 1e-6f * std::fabs(want)) << what << ": " << got << " for " << want;
}

void ExpectArraysNear(const FArray<float>& got, const FArray<float>& want, const char* what) {
  ASSERT_EQ(got.extent1(), want.extent1()) << what;
  ASSERT_EQ(got.extent2(), want.extent2()) << what;
  for (int i = 1; i <= want.size(); ++i)
    ExpectNear(got(i), want(i), std::string(what) + " element " + std::to_string(i));
}

struct FlatCase;

class ExportRoundTripTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  std::string Path(const std::string& name) const { return (WorkDir() / name).string(); }
  // The command with the user's steps while its dialogs wait; every answer taken.
  void Run(int command, std::vector<std::function<void()>> steps = {}) {
    for (auto& s : steps) KitScriptAddStep(std::move(s));
    try {
      Command(command);
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    Shell().S.Saved = true;
  }
  // The case's import of `file` from the menu, its column dialog answered with
  // `columns` in the order of the case's fields.
  void ImportFlat(const FlatCase& c, const std::string& file, const std::vector<int>& columns);
  // File > Import > ASCII Model File of `file`, the value and thickness read
  // from the columns given.
  // distance: the column of the thicknesses, or of the depths when byDepth.
  void ImportModel(const std::string& file, const char* value, const char* distance, bool byDepth = false) {
    KitScriptAnswerFileSelector(Path(file));
    KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonOk,
                          {{kFieldFlatValueColumn, value},
                           {kFieldModelDistanceColumn, distance},
                           {byDepth ? kFieldModelDepth : kFieldModelThickness, "x"}});
    Run(kCmdImportModel);
  }
};

// What a column of the hand-made file holds, row by row.
enum class Column {
  kPositive,        // the values in turn (each twice over the rows)
  kSigned,          // the values and their negatives in turn
  kAscending,       // the values in increasing order, twice: two TEM sweeps
  kQuarterOfFirst,  // a quarter of the first column's value: a Schlumberger MN below twice AB/2
};

// The value of a column of that kind in a row, from `values` (2 x their count rows).
float ValueOf(Column kind, int column, int row, const std::vector<float>& values) {
  const int count = static_cast<int>(values.size());
  const int turn = (row + 3 * column) % (2 * count);
  switch (kind) {
    case Column::kPositive:
      return values[static_cast<std::size_t>(turn % count)];
    case Column::kSigned:
      return turn < count ? values[static_cast<std::size_t>(turn)]
                          : -values[static_cast<std::size_t>(turn - count)];
    case Column::kAscending:
    case Column::kQuarterOfFirst:  // HandMadeFile forms it from the first column
      break;
  }
  std::vector<float> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(row % count)];
}

std::string HandMadeFile(const std::vector<Column>& columns,
                         const std::vector<float>& values = {std::begin(kValues), std::end(kValues)}) {
  std::string text;
  char word[32];
  for (int row = 0; row < 2 * static_cast<int>(values.size()); ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const float value = columns[c] == Column::kQuarterOfFirst
                              ? 0.25f * ValueOf(columns[0], 0, row, values)
                              : ValueOf(columns[c], static_cast<int>(c), row, values);
      std::snprintf(word, sizeof word, "%s%.9g", c == 0 ? "" : " ", value);
      text += word;
    }
    text += '\n';
  }
  return text;
}

// One data type: how its import is answered before the column dialog, the
// columns of the hand-made file, and the column dialog's fields for that file
// and for the export (the columns its headings name).
struct FlatCase {
  const char* what;
  int command;
  std::function<void()> kind;  // answers the parameter dialog; none for EM and MT
  int columnsDialog;
  std::vector<Column> columns;
  std::vector<int> fields;         // the dialog's column fields, in the order of `columns`
  std::vector<int> exportColumns;  // the export's columns for the same fields
  bool temEditor = false;          // the TEM editor follows: its sweeps' values typed, OK
};

void ExportRoundTripTest::ImportFlat(const FlatCase& c, const std::string& file,
                                     const std::vector<int>& columns) {
  if (c.kind) c.kind();
  KitScriptAnswerFileSelector(Path(file));
  std::vector<KitScriptField> fields;
  for (std::size_t k = 0; k < columns.size(); ++k)
    fields.push_back({c.fields[k], std::to_string(columns[k])});
  KitScriptAnswerDialog(c.columnsDialog, kButtonOk, fields);
  std::vector<std::function<void()>> steps;
  // The lowest repetition frequency, which the last gate (WithinTemGates) allows.
  if (c.temEditor)
    steps.push_back([] {
      KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
      KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
      for (int k = 1; k <= Shell().S.D.H.SweepCount; ++k)
        for (int column : {2, 4, 5, 6})
          KitScriptUserGridCell(kDialogTemData, kGridTemSweeps, column, k, column == 2 ? "0.001" : "5");
      KitScriptUserClick(kDialogTemData, kButtonOk);
    });
  Run(c.command, steps);
}

std::function<void()> Answer(int dialog, std::vector<KitScriptField> fields) {
  return [=] { KitScriptAnswerDialog(dialog, kButtonOk, fields); };
}

std::function<void()> NewTem(int loop) {
  return Answer(kDialogNewTem, {{loop, "x"}, {kRadioMilliseconds, "x"}});
}

std::vector<FlatCase> FlatCases() {
  using C = Column;
  const std::vector<int> tem = {kFieldTemTimeColumn, kFieldTemVoltageColumn};
  return {
      {"Schlumberger with MN",
       kCmdImportDcData,
       Answer(kDialogNewDc, {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}}),
       kDialogFlatColumnsResistivity,
       {C::kPositive, C::kQuarterOfFirst, C::kPositive},
       {kFieldFlatSpacingColumn, kFieldFlatMnColumn, kFieldFlatValueColumn},
       {2, 3, 4}},
      {"Wenner with IP",
       kCmdImportDcIpData,
       Answer(kDialogNewDcIp, {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}}),
       kDialogFlatColumnsResistivityIp,
       {C::kPositive, C::kPositive, C::kSigned},
       {kFieldFlatSpacingColumn, kFieldFlatValueColumn, kFieldFlatIpColumn},
       {2, 3, 4}},
      {"Wenner voltage and current",
       kCmdImportDcData,
       Answer(kDialogNewDc, {{kRadioWenner, "x"}, {kRadioVoltageCurrent, "x"}}),
       kDialogFlatColumnsResistivity,
       {C::kPositive, C::kPositive, C::kPositive},
       {kFieldFlatSpacingColumn, kFieldFlatValueColumn, kFieldFlatCurrentColumn},
       {2, 4, 5}},
      {"Wenner voltage and current with IP",
       kCmdImportDcIpData,
       Answer(kDialogNewDcIp,
              {{kRadioWenner, "x"}, {kRadioVoltageCurrentIp, "x"}, {kRadioChargeability, "x"}}),
       kDialogFlatColumnsResistivityIp,
       {C::kPositive, C::kPositive, C::kPositive, C::kSigned},
       {kFieldFlatSpacingColumn, kFieldFlatValueColumn, kFieldFlatCurrentColumn, kFieldFlatIpColumn},
       {2, 4, 5, 6}},
      {"MaxMin frequency sounding",
       kCmdImportMaxMinData,
       [] {
         KitScriptPresetDialog(kDialogNewMaxMin,
                               {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
         KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
       },
       kDialogFlatColumnsMaxMin,
       {C::kPositive, C::kSigned, C::kSigned},
       {kFieldMaxMinAbscissaColumn, kFieldMaxMinInPhaseColumn, kFieldMaxMinQuadratureColumn},
       {3, 5, 6}},
      {"EM conductivity",
       kCmdImportEmConductivityData,
       nullptr,
       kDialogFlatColumnsEmConductivity,
       {C::kPositive, C::kPositive, C::kPositive, C::kSigned, C::kSigned},
       {kFieldEmFrequencyColumn, kFieldEmSpacingColumn, kFieldEmHeightColumn, kFieldEmHmdColumn,
        kFieldEmVmdColumn},
       {2, 3, 4, 5, 6}},
      {"MT with errors",
       kCmdImportMtData,
       nullptr,
       kDialogFlatColumnsMt,
       {C::kPositive, C::kPositive, C::kSigned, C::kPositive, C::kPositive},
       {kFieldMtFrequencyColumn, kFieldMtResistivityColumn, kFieldMtPhaseColumn, kFieldMtRhoErrorColumn,
        kFieldMtPhaseErrorColumn},
       {2, 3, 4, 5, 6}},
      {"central loop TEM",
       kCmdImportTemData,
       NewTem(kRadioCentralLoop),
       kDialogFlatColumnsTem,
       {C::kAscending, C::kSigned},
       tem,
       {2, 3},
       true},
      {"coincident loop TEM",
       kCmdImportTemData,
       NewTem(kRadioCoincidentLoop),
       kDialogFlatColumnsTem,
       {C::kAscending, C::kSigned},
       tem,
       {2, 3},
       true},
      {"fixed loop TEM",
       kCmdImportTemData,
       NewTem(kRadioFixedLoop),
       kDialogFlatColumnsTem,
       {C::kAscending, C::kSigned},
       tem,
       {2, 3},
       true},
  };
}

// Each data type in turn, so the kind changes both ways between them: a
// hand-made file imported, File > Export > ASCII Data File, and the export
// imported again with the columns its headings name. The two headings rows
// are the only rows skipped, and every value comes back.
TEST_F(ExportRoundTripTest, EveryDataTypesFlatExportReadsBackToSevenDigits) {
  const ShellStateRecord& sh = Shell();
  for (const FlatCase& c : FlatCases()) {
    SCOPED_TRACE(c.what);
    const auto import = [&](const std::string& file, const std::vector<int>& columns) {
      ImportFlat(c, file, columns);
    };
    const std::vector<float> all = {std::begin(kValues), std::end(kValues)};
    const std::vector<float> values = c.temEditor ? WithinTemGates(all) : all;
    const int rows = 2 * static_cast<int>(values.size());
    WriteFile(WorkDir() / "made.dat", HandMadeFile(c.columns, values));
    std::vector<int> madeColumns;
    for (std::size_t k = 1; k <= c.columns.size(); ++k) madeColumns.push_back(static_cast<int>(k));
    const std::size_t boxes = KitScriptMessageBoxes().size();
    import("made.dat", madeColumns);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes);
    ASSERT_EQ(sh.S.D.H.PointCount, rows);
    const SoundingData made = sh.S.D;

    KitScriptAnswerFileSelector(Path("export.dat"));
    Run(kCmdExportData);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    import("export.dat", c.exportColumns);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitScriptMessageBoxes().back().message,
              "2 rows skipped:\r\nNo number in a chosen column (rows 1-2)");
    ASSERT_EQ(sh.S.D.H.PointCount, rows);
    EXPECT_EQ(sh.S.D.H.DataType, made.H.DataType);
    EXPECT_EQ(sh.S.D.H.SweepCount, made.H.SweepCount);
    ExpectArraysNear(sh.S.D.TIME, made.TIME, "TIME");
    ExpectArraysNear(sh.S.D.VOLTS, made.VOLTS, "VOLTS");
    ExpectArraysNear(sh.S.D.UVOLTS, made.UVOLTS, "UVOLTS");
  }
}

// File > Export > ASCII Model File, then File > Import > ASCII Model File with
// the value and thickness columns its headings name: every resistivity and
// thickness back, the widest and smallest included.
TEST_F(ExportRoundTripTest, TheLayeredModelReadsBack) {
  std::string made;
  for (int layer = 1; layer <= kValueCount; ++layer) {
    char line[64];
    std::snprintf(line, sizeof line, "%.9g %.9g\n", kValues[(layer + 4) % kValueCount], kValues[layer - 1]);
    made += line;
  }
  const auto import = [&](const std::string& file, const char* value, const char* thickness) {
    ImportModel(file, value, thickness);
  };
  WriteFile(WorkDir() / "made.mdl", made);
  import("made.mdl", "1", "2");
  const SoundingRecord& s = Shell().S;
  ASSERT_EQ(s.M.LayerCount, kValueCount);
  const FArray<float> par = s.M.PAR;

  KitScriptAnswerFileSelector(Path("export.mdl"));
  Run(kCmdExportModel);
  import("export.mdl", "2", "3");  // the data set line and the headings are no layers
  ASSERT_EQ(s.M.LayerCount, kValueCount);
  ExpectArraysNear(s.M.PAR, par, "PAR");
}

// The values of the byte-equal round trips: those of the issue (43.0812149
// was written 4.308121E+01 although 43.081215 keeps its digits; 13.341065
// was written 1.334107E+01 and then 13.341070), values whose eighth digit is
// a 5 over the magnitudes the fields meet, both sides of the seven-digit
// rounding, and the extremes.
std::vector<float> EighthDigitFiveValues() {
  std::vector<float> values = {43.0812149f, 13.341065f, 1e-30f, 1e30f, 1.0000004e28f, 3.5e7f};
  char text[32];
  for (int e = -8; e <= 8; e += 2) {
    for (const char* digits : {"12345675", "50000005", "99999995", "43081215"}) {
      std::snprintf(text, sizeof text, "%c.%se%d", digits[0], digits + 1, e);
      const float v = std::strtof(text, nullptr);
      values.push_back(v);
      values.push_back(std::nextafter(v, 0.0f));
    }
  }
  return values;
}

// Every data type: a hand-made file of those values imported, File > Export >
// ASCII Data File, the export imported with the columns its headings name and
// exported again: the second file is the first, byte for byte.
TEST_F(ExportRoundTripTest, EveryDataTypesFlatExportImportedAndExportedAgainIsByteEqual) {
  const ShellStateRecord& sh = Shell();
  const std::vector<float> all = EighthDigitFiveValues();
  const std::vector<float> gates = WithinTemGates(all);
  std::vector<float> moderate = all;  // voltage x spacing / current within single precision
  moderate.erase(
      std::remove_if(moderate.begin(), moderate.end(), [](float v) { return v < 1e-8f || v > 1e8f; }),
      moderate.end());
  for (const FlatCase& c : FlatCases()) {
    SCOPED_TRACE(c.what);
    const bool vi = std::string(c.what).find("voltage and current") != std::string::npos;
    const std::vector<float>& values = vi ? moderate : c.temEditor ? gates : all;
    const auto import = [&](const std::string& file, const std::vector<int>& columns) {
      ImportFlat(c, file, columns);
    };
    const auto exportTo = [&](const std::string& file) {
      KitScriptAnswerFileSelector(Path(file));
      Run(kCmdExportData);
      return ReadFile(WorkDir() / file);
    };
    // One file name in three folders: the imports name the sounding after it.
    for (const char* folder : {"made", "first", "second"}) fs::create_directories(WorkDir() / folder);
    WriteFile(WorkDir() / "made/site.dat", HandMadeFile(c.columns, values));
    std::vector<int> madeColumns;
    for (std::size_t k = 1; k <= c.columns.size(); ++k) madeColumns.push_back(static_cast<int>(k));
    const std::size_t boxes = KitScriptMessageBoxes().size();
    import("made/site.dat", madeColumns);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes);
    const int points = sh.S.D.H.PointCount;
    ASSERT_EQ(points, 2 * static_cast<int>(values.size()));
    const std::string first = exportTo("first/site.dat");
    KitScriptAnswerMessageBox(kKitAnswerOk);
    import("first/site.dat", c.exportColumns);
    EXPECT_EQ(KitScriptMessageBoxes().back().message,
              "2 rows skipped:\r\nNo number in a chosen column (rows 1-2)");
    ASSERT_EQ(sh.S.D.H.PointCount, points);
    EXPECT_EQ(exportTo("second/site.dat"), first);
    EXPECT_EQ(first.find('*'), std::string::npos);
  }
}

// The numbers of the lines of an exported text that follow its line `columns`
// (a heading, or a USF column line) up to the first line that holds no number
// first: one row per point, its words split at blanks and commas.
std::vector<std::vector<double>> PointRows(const std::string& text, const std::string& columns) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line) && line != columns) {
  }
  while (std::getline(in, line)) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream words(line);
    std::vector<double> row;
    for (std::string w; words >> w;) {
      char* end = nullptr;
      const double v = std::strtod(w.c_str(), &end);
      if (*end != '\0') break;
      row.push_back(v);
    }
    if (row.empty()) break;
    rows.push_back(row);
  }
  return rows;
}

// Row j's field k is the value held, to the seven digits written.
void ExpectWritten(const std::vector<std::vector<double>>& rows, int j, std::size_t k, float held,
                   const std::string& what) {
  ASSERT_LT(static_cast<std::size_t>(j - 1), rows.size()) << what;
  ASSERT_LT(k, rows[static_cast<std::size_t>(j - 1)].size()) << what;
  ExpectNear(static_cast<float>(rows[static_cast<std::size_t>(j - 1)][k]), held,
             what + " of point " + std::to_string(j));
}

// A voltage-and-current Schlumberger sounding holds an apparent resistivity
// beside its voltage and current, and the one it holds is the one every export
// writes, whatever its readings would give: the start-up sounding (points
// 20-22 hold 1.5 times what their readings give, every other point its value
// as the table rounds it) and one imported from its readings alone, after
// Edit > Shift Data Segments (short spacings the reference, the data shifted,
// which scales resistivity and voltage), after File > Transfer Synthetic to
// Data (which writes the resistivities alone), and after both in either order.
// ASCII Data File writes AB/2, MN, resistivity, voltage and current as held,
// ASCII Synthetics File the synthetics and USF Data File spacing, resistivity
// and MN; the data file imported as voltage-and-current data with the columns
// its headings name (AB/2 2, MN 3, voltage 5, current 6) holds the same values
// and is written as the same file again below its data set line (the USF
// import reads no DC sounding).
TEST_F(ExportRoundTripTest, AVoltageCurrentSoundingsExportsWriteWhatItHoldsAfterShiftsAndTransfers) {
  ShellStateRecord& sh = Shell();
  const auto saveAs = [&](const std::string& file) {
    KitScriptAnswerFileSelector(Path(file));
    Run(kCmdSaveAs);
  };
  const auto importData = [&](const std::string& file, const char* spacing, const char* mn,
                              const char* voltage, const char* current) {
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioSchlumberger, "x"}, {kRadioVoltageCurrent, "x"}});
    KitScriptAnswerFileSelector(Path(file));
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, spacing},
                           {kFieldFlatMnColumn, mn},
                           {kFieldFlatValueColumn, voltage},
                           {kFieldFlatCurrentColumn, current}});
    Run(kCmdImportDcData);
  };
  const auto exportTo = [&](const std::string& file, int command) {
    if (command == kCmdExportSynthetics) KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
    KitScriptAnswerFileSelector(Path(file));
    Run(command);
    return ReadFile(WorkDir() / file);
  };
  const auto shift = [&] {
    KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                          {{kFieldShiftToShort, "x"}, {kFieldShiftData, "x"}});
    Run(kCmdShiftSegments);
  };
  const auto transfer = [&] {
    Run(kCmdForward);
    KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
    Run(kCmdTransferSynthetic);
  };

  saveAs("startup.ZTB");
  // AB/2, MN, voltage (mV), current (mA) of three segments that overlap.
  WriteFile(WorkDir() / "readings.dat",
            "1 0.2 120 50\n1.5 0.2 61 50\n2 0.2 33.3 50\n2 1 151 50\n3 1 71.5 50\n5 1 28.25 50\n"
            "5 4 91.5 60\n8 4 40.25 60\n12 4 20.5 60\n");
  importData("readings.dat", "1", "2", "3", "4");
  ASSERT_EQ(sh.S.D.H.PointCount, 9);
  ASSERT_EQ(sh.S.D.H.ShiftCount, 2);
  saveAs("readings.ZTB");

  const struct {
    const char* what;
    const char* project;
    std::vector<std::function<void()>> steps;
  } rows[] = {
      {"start-up, shifted", "startup.ZTB", {shift}},
      {"start-up, transferred", "startup.ZTB", {transfer}},
      {"start-up, shifted and transferred", "startup.ZTB", {shift, transfer}},
      {"start-up, transferred and shifted", "startup.ZTB", {transfer, shift}},
      {"readings, shifted", "readings.ZTB", {shift}},
      {"readings, transferred", "readings.ZTB", {transfer}},
      {"readings, shifted and transferred", "readings.ZTB", {shift, transfer}},
      {"readings, transferred and shifted", "readings.ZTB", {transfer, shift}},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string k = std::to_string(++n);  // each row its own files
    KitScriptAnswerFileSelector(Path(row.project));
    Run(kCmdOpen);
    ASSERT_TRUE(static_cast<bool>(sh.S.D.H.VoltageCurrentData));
    for (const auto& step : row.steps) step();
    Run(kCmdForward);
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    const SoundingData held = sh.S.D;
    const FArray<float> synthetics = sh.S.SVOLT;
    const int points = held.H.PointCount;
    ASSERT_EQ(held.VOLTS.extent2(), 3);

    const std::string data = exportTo("data" + k + ".dat", kCmdExportData);
    const auto dataRows =
        PointRows(data, "       NUMBER         AB/2           MN  RESISTIVITY      VOLTAGE      CURRENT");
    const auto synRows = PointRows(exportTo("syn" + k + ".dat", kCmdExportSynthetics),
                                   "       NUMBER         AB/2           MN  RESISTIVITY");
    const auto usfRows =
        PointRows(exportTo("data" + k + ".usf", kCmdExportUsfFile), "INDEX, SPACING, RESISTIVITY, MN");
    ASSERT_EQ(dataRows.size(), static_cast<std::size_t>(points));
    ASSERT_EQ(synRows.size(), static_cast<std::size_t>(points));
    ASSERT_EQ(usfRows.size(), static_cast<std::size_t>(points));
    for (int j = 1; j <= points; ++j) {
      ExpectWritten(dataRows, j, 1, held.TIME(j, 1), "data file AB/2");
      ExpectWritten(dataRows, j, 2, held.TIME(j, 2), "data file MN");
      ExpectWritten(dataRows, j, 3, held.VOLTS(j, 1), "data file resistivity");
      ExpectWritten(dataRows, j, 4, held.VOLTS(j, 2), "data file voltage");
      ExpectWritten(dataRows, j, 5, held.VOLTS(j, 3), "data file current");
      ExpectWritten(synRows, j, 3, synthetics(j, 1), "synthetics file resistivity");
      ExpectWritten(usfRows, j, 1, held.TIME(j, 1), "USF spacing");
      ExpectWritten(usfRows, j, 2, held.VOLTS(j, 1), "USF resistivity");
      ExpectWritten(usfRows, j, 3, held.TIME(j, 2), "USF MN");
    }

    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);  // the heading rows skipped
    importData("data" + k + ".dat", "2", "3", "5", "6");
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    ASSERT_EQ(sh.S.D.H.PointCount, points);
    ExpectArraysNear(sh.S.D.TIME, held.TIME, "TIME");
    ExpectArraysNear(sh.S.D.VOLTS, held.VOLTS, "VOLTS");
    // The data set line names the sounding after the file imported.
    const auto pointLines = [](const std::string& text) { return text.substr(text.find('\n') + 1); };
    EXPECT_EQ(pointLines(exportTo("again" + k + ".dat", kCmdExportData)), pointLines(data));
  }
}

// A Schlumberger sounding imported without MN (its MN column 0): File >
// Export > ASCII Data File writes MN as the data editor shows it and the
// forward model takes it, a tenth of AB/2, and ASCII Synthetics File writes
// the same; the data file imported with the columns the README gives (AB/2 2,
// MN 3, resistivity 4) holds those MN and every resistivity, and exported
// again is the same file.
TEST_F(ExportRoundTripTest, ASchlumbergerSoundingWithoutMnExportsTheMnItUsesAndReadsBack) {
  const ShellStateRecord& sh = Shell();
  const auto import = [&](const std::string& file, const char* spacing, const char* mn, const char* value) {
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                          {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector(Path(file));
    KitScriptAnswerDialog(
        kDialogFlatColumnsResistivity, kButtonOk,
        {{kFieldFlatSpacingColumn, spacing}, {kFieldFlatMnColumn, mn}, {kFieldFlatValueColumn, value}});
    Run(kCmdImportDcData);
  };
  const auto exportTo = [&](const std::string& file, int command) {
    if (command == kCmdExportSynthetics) KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
    KitScriptAnswerFileSelector(Path(file));
    Run(command);
    return ReadFile(WorkDir() / file);
  };
  // The point lines' number, AB/2 and MN fields.
  const auto geometry = [](const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    std::string line;
    for (int row = 1; std::getline(in, line); ++row)
      if (row >= 3) fields.push_back(line.substr(0, 40));
    return fields;
  };
  for (const char* folder : {"made", "first", "second"}) fs::create_directories(WorkDir() / folder);
  WriteFile(WorkDir() / "made/ves.dat",
            "1.5 120\n2.5 98.5\n4 77.25\n6.5 60\n10 52.5\n15 61.75\n25 80\n44.74 104.5\n");
  const std::size_t boxes = KitScriptMessageBoxes().size();
  import("made/ves.dat", "1", "0", "2");
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes);
  ASSERT_EQ(sh.S.D.H.PointCount, 8);
  ASSERT_EQ(sh.S.D.H.AbscissaRows, 1);  // no MN stored
  const SoundingData made = sh.S.D;

  const std::string first = exportTo("first/ves.dat", kCmdExportData);
  EXPECT_NE(first.find("\n            1     1.500000      0.150000 "), std::string::npos) << first;
  EXPECT_EQ(geometry(exportTo("synthetics.dat", kCmdExportSynthetics)), geometry(first));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  import("first/ves.dat", "2", "3", "4");
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "2 rows skipped:\r\nNo number in a chosen column (rows 1-2)");
  ASSERT_EQ(sh.S.D.H.PointCount, 8);
  ASSERT_EQ(sh.S.D.H.AbscissaRows, 2);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(sh.S.D.TIME(i, 1), made.TIME(i, 1)) << i;
    ExpectNear(sh.S.D.TIME(i, 2), 0.1f * made.TIME(i, 1), "MN");
    EXPECT_EQ(sh.S.D.VOLTS(i, 1), made.VOLTS(i, 1)) << i;
  }
  EXPECT_EQ(exportTo("second/ves.dat", kCmdExportData), first);
}

// The same for File > Export > ASCII Model File and File > Import > ASCII
// Model File: the depth, elevation, conductance and resistance columns are
// formed from the values and thicknesses as written, so they too come back.
TEST_F(ExportRoundTripTest, TheLayeredModelImportedAndExportedAgainIsByteEqual) {
  std::vector<float> values = EighthDigitFiveValues();
  values.erase(std::remove_if(values.begin(), values.end(), [](float v) { return v < 1e-6f || v > 1e8f; }),
               values.end());  // a conductance or resistance beyond single precision does not read back
  std::string made;
  const std::size_t n = values.size();
  for (std::size_t layer = 0; layer < n; ++layer) {
    char line[64];
    std::snprintf(line, sizeof line, "%.9g %.9g\n", values[(layer + 5) % n], values[layer]);
    made += line;
  }
  const auto import = [&](const std::string& file, const char* value, const char* thickness) {
    ImportModel(file, value, thickness);
  };
  const auto exportTo = [&](const std::string& file) {
    KitScriptAnswerFileSelector(Path(file));
    Run(kCmdExportModel);
    return ReadFile(WorkDir() / file);
  };
  WriteFile(WorkDir() / "made.mdl", made);
  import("made.mdl", "1", "2");
  ASSERT_EQ(Shell().S.M.LayerCount, static_cast<int>(n));
  const std::string first = exportTo("first.mdl");
  import("first.mdl", "2", "3");
  ASSERT_EQ(Shell().S.M.LayerCount, static_cast<int>(n));
  EXPECT_EQ(exportTo("second.mdl"), first);
  EXPECT_EQ(first.find('*'), std::string::npos);
}

// File > Export > Smooth Model File of the start-up sounding's smooth model
// (its layers given by depths), File > Import > ASCII Model File of its value
// and thickness columns and File > Export > ASCII Model File: the thickness,
// conductance and resistance columns are formed from the values as written,
// so the second file is the first.
TEST_F(ExportRoundTripTest, TheSmoothModelFileImportedAndExportedAgainIsByteEqual) {
  Run(kCmdEstimateSmoothModel);
  ASSERT_TRUE(static_cast<bool>(Shell().SM.SyntheticsValid));
  ASSERT_TRUE(static_cast<bool>(Shell().SM.M.DepthsGiven));
  const int layers = Shell().SM.M.LayerCount;
  ASSERT_GT(layers, 10);
  KitScriptAnswerFileSelector(Path("smooth.mdl"));
  Run(kCmdExportSmoothModel);
  const std::string first = ReadFile(WorkDir() / "smooth.mdl");
  ImportModel("smooth.mdl", "2", "3");
  ASSERT_EQ(Shell().S.M.LayerCount, layers);
  KitScriptAnswerFileSelector(Path("again.mdl"));
  Run(kCmdExportModel);
  EXPECT_EQ(ReadFile(WorkDir() / "again.mdl"), first);
}

// A model given by the depths of its bases (a smooth model's, read by depth),
// written as ASCII Model File, then read back by its thickness column and by
// its depth column: each file written is the first. Its DEPTH column is the
// running sum of its thicknesses as written, which are chosen so that the sum
// gives the model's own depth (8.282985, not 8.282986, in the first case), and
// the base at the surface elevation lies at 0.0 (not 9.536743E-07, in the
// second).
TEST_F(ExportRoundTripTest, AModelGivenByDepthsReadBackByEitherColumnIsByteEqual) {
  const struct {
    float surface;
    const char* depths;  // value and depth of each layer; the half-space's value
  } cases[] = {
      {100.0f, "10 0.2839924\n100 0.7380497\n10 1.683113\n100 4.537297\n10 8.282985\n100 11.23\n10\n"},
      {10.93603f, "10 0.7625308\n100 1.140995\n10 2.281702\n100 4.147409\n10 10.93603\n100 13.5\n10\n"},
  };
  const auto exportTo = [&](const std::string& file) {
    KitScriptAnswerFileSelector(Path(file));
    Run(kCmdExportModel);
    return ReadFile(WorkDir() / file);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depths);
    Shell().S.D.H.Elevation = c.surface;
    WriteFile(WorkDir() / "depths.mdl", c.depths);
    ImportModel("depths.mdl", "1", "2", true);
    ASSERT_EQ(Shell().S.M.LayerCount, 7);
    ASSERT_TRUE(static_cast<bool>(Shell().S.M.DepthsGiven));
    const std::string first = exportTo("first.mdl");
    ImportModel("first.mdl", "2", "3");
    ASSERT_FALSE(static_cast<bool>(Shell().S.M.DepthsGiven));
    EXPECT_EQ(exportTo("by_thickness.mdl"), first);
    ImportModel("first.mdl", "2", "4", true);
    ASSERT_TRUE(static_cast<bool>(Shell().S.M.DepthsGiven));
    EXPECT_EQ(exportTo("by_depth.mdl"), first);
  }
}

// A model whose first layer's conductance overflows single precision (1e10 m
// of 1e-30 ohm-m) is written with it in exponent form; a zero resistivity
// (an infinite conductance) refuses the file with one message after the file
// is chosen, leaving an old file and the document as they were; a cancelled
// file selector says nothing.
TEST_F(ExportRoundTripTest, AnOverflowingConductanceIsWrittenAndAnInfiniteValueRefusesTheModelFile) {
  ShellStateRecord& sh = Shell();
  sh.S.M.LayerCount = 2;
  sh.S.M.ValuesPerLayer = 1;
  sh.S.M.ParameterCount = 3;
  sh.S.M.DepthsGiven = false;
  sh.S.M.PAR.allocate(3);
  sh.S.M.PAR(1) = 1e-30f;
  sh.S.M.PAR(2) = 100.0f;
  sh.S.M.PAR(3) = 1e10f;
  KitScriptAnswerFileSelector(Path("overflow.mdl"));
  const std::size_t boxes = KitScriptMessageBoxes().size();
  Run(kCmdExportModel);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes);
  const std::string text = ReadFile(WorkDir() / "overflow.mdl");
  EXPECT_EQ(text.find('*'), std::string::npos);
  EXPECT_NE(text.find(" 1.000000E+40 1.000000E-20\n"), std::string::npos) << text;

  sh.S.M.PAR(1) = 0.0f;  // a conductance of 1e10 m over 0 ohm-m
  WriteFile(WorkDir() / "old.mdl", "old\n");
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  KitScriptAnswerFileSelector(Path("old.mdl"));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdExportModel);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "NOTHING WRITTEN: LAYER 1 HOLDS A VALUE THAT IS NOT FINITE");
  EXPECT_EQ(ReadFile(WorkDir() / "old.mdl"), "old\n");
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  KitScriptCancelFileSelector();  // cancelled before: no message
  Run(kCmdExportModel);
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
}

// File > Export > USF Data File of a central-loop TEM sounding whose ramp
// (21.15 us) and time delay (1.2345e-5 s) the fixed form of seven decimals
// cut, then File > Import > USF Data File: the header reals, the gate times
// (which the delay shifts) and the voltages come back.
TEST_F(ExportRoundTripTest, AUsfTemSoundingWithARampAndADelayReadsBack) {
  ShellStateRecord& sh = Shell();
  sh.S.D = usftest::TemSweeps();
  SoundingData& d = sh.S.D;
  d.RAMP(1) = 21.15f;
  d.TSHIFT(1) = 1.2345e-5f;
  d.AMPS(1) = 0.1234567f;
  d.FREQ(1) = 7.949126e-4f;
  d.AREA(2) = 2.509e-6f;
  d.H.LoopSize = {0.1234567f, 3.5e7f};
  d.H.CoilLocation = {-2.509e-6f, 999999.9f};
  d.H.Easting = 7.949126e-4f;
  d.H.Northing = -99999.9f;
  d.H.Elevation = -1234.567f;
  for (int i = 1; i <= 3; ++i) d.TIME(i, 1) = 0.02f * static_cast<float>(i * i);  // ms
  AllocateSynthetics(sh.S, d.H);
  AllocateSynthetics(sh.SM, d.H);
  CopyDataPartToSmooth(sh.S, sh.SM);
  const SoundingData written = d;

  KitScriptAnswerFileSelector(Path("tem.usf"));
  Run(kCmdExportUsfFile);
  KitScriptAnswerFileSelector(Path("tem.usf"));
  KitScriptAnswerDialog(kDialogGetInteger, kButtonOk);
  Run(kCmdImportUsfFile);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 0u);
  const SoundingData& back = sh.S.D;
  ASSERT_EQ(back.H.SweepCount, 3);
  for (int k = 1; k <= 3; ++k) {
    ExpectNear(back.RAMP(k), written.RAMP(k), "RAMP");
    ExpectNear(back.TSHIFT(k), written.TSHIFT(k), "TSHIFT");
    ExpectNear(back.AMPS(k), written.AMPS(k), "AMPS");
    ExpectNear(back.FREQ(k), written.FREQ(k), "FREQ");
    ExpectNear(back.AREA(k), written.AREA(k), "AREA");
  }
  for (int x = 0; x < 2; ++x) {
    ExpectNear(back.H.LoopSize[x], written.H.LoopSize[x], "LoopSize");
    ExpectNear(back.H.CoilLocation[x], written.H.CoilLocation[x], "CoilLocation");
  }
  ExpectNear(back.H.Easting, written.H.Easting, "Easting");
  ExpectNear(back.H.Northing, written.H.Northing, "Northing");
  ExpectNear(back.H.Elevation, written.H.Elevation, "Elevation");
  for (int i = 1; i <= 3; ++i) {
    ExpectNear(back.TIME(i, 1), written.TIME(i, 1), "TIME");
    ExpectNear(back.VOLTS(i, 1), written.VOLTS(i, 1), "VOLTS");
  }
}

// The time and voltage fields of a USF TEM file's data lines ("1 0.1E-03,
// 2.5E-09, 1"), in order; other lines are passed over.
struct UsfTemFields {
  std::vector<std::string> times, volts;
};
UsfTemFields TemFieldsOf(std::string text) {
  std::replace(text.begin(), text.end(), ',', ' ');
  UsfTemFields f;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    if (words.size() != 4 || words[0].find_first_not_of("0123456789") != std::string::npos) continue;
    f.times.push_back(words[1]);
    f.volts.push_back(words[2]);
  }
  return f;
}

// Both texts' numbers within 1e-6 of each other, relative.
void ExpectTextsNear(const std::vector<std::string>& got, const std::vector<std::string>& want,
                     const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const double g = std::strtod(got[i].c_str(), nullptr), w = std::strtod(want[i].c_str(), nullptr);
    EXPECT_LE(std::fabs(g - w), 1e-6 * std::fabs(w))
        << what << " " << i + 1 << ": " << got[i] << " for " << want[i];
  }
}

// A USF file of a TEM sounding (a public kind, made here with random values
// from a fixed seed) in each voltage unit the import takes: voltages of
// either sign over the whole range the unit allows (seven digits from 1e-37
// up to what single precision holds once read into the record's unit), gate
// times in s from 1e-7 s, a second sweep after a time delay and a ramp, and
// the issue's readings (6.3973942E-06 V/A at 2.1605E-03 s, which the export
// refused; 7.08e-6 s and 6.6244 ms, which drifted in the seventh digit).
// File > Import > USF Data File, File > Export > USF Data File: every value
// within 1e-6 of the file's, the issue's gate times as the same text; the
// export imported and exported again is the same file, byte for byte.
TEST_F(ExportRoundTripTest, UsfTemSoundingsInEveryVoltageUnitComeBackAndAreWrittenTheSameAgain) {
  struct Unit {
    const char* array;
    const char* word;
    int top;  // the largest decimal exponent whose seven digits the record's unit holds;
              // 0: every voltage 2.5E-09, for the gate times alone
  };
  const Unit units[] = {{"Central Loop TEM", "V/AM2", 0},
                        {"Coincident Loop TEM", "V/AMP", 31},
                        {"Central Loop TEM", "V/AM2", 28},
                        {"Fixed Loop TEM", "V/M2", 31},
                        {"Central Loop TEM", "T/SEC", 28}};
  const std::vector<std::string> issueTimes = {"0.7080000E-05", "0.6624400E-02", "0.2160500E-02"};
  std::mt19937 random(71);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  char word[32];
  const auto text = [&](double v) {
    std::snprintf(word, sizeof word, "%.6E", v);
    return std::string(word);
  };
  // n sorted gate times of seven digits between 10^from and 10^to s.
  const auto times = [&](int n, double from, double to) {
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
      t.push_back(std::strtod(text(std::pow(10.0, from + (to - from) * unit(random))).c_str(), nullptr));
    std::sort(t.begin(), t.end());
    std::vector<std::string> words;
    for (double v : t) words.push_back(text(v));
    return words;
  };
  const ShellStateRecord& sh = Shell();
  int row = 0;
  for (const Unit& u : units) {
    SCOPED_TRACE(u.word);
    const std::string n = std::to_string(++row);  // each row its own files
    std::vector<std::string> first = issueTimes;
    const std::vector<std::string> more = times(80, -7.0, -1.0);
    first.insert(first.end(), more.begin(), more.end());
    std::vector<std::string> second = times(80, -3.0, -1.0);  // from 50 times the delay on
    std::vector<std::string> volts = {u.top == 0 ? "2.5E-09" : "6.3973942E-06"};
    for (std::size_t i = 1; i < first.size() + second.size(); ++i) {
      if (u.top == 0) {
        volts.push_back(volts[0]);
        continue;
      }
      const double mantissa = 1.0 + 9.0 * unit(random);
      const int exponent = -37 + static_cast<int>(unit(random) * (u.top + 38));
      volts.push_back((unit(random) < 0.5 ? "-" : "") + text(mantissa).substr(0, 8) + "E" +
                      std::to_string(exponent));
    }
    std::string made =
        "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n \n/ARRAY: " + std::string(u.array) +
        "\n/POINTS: " + std::to_string(volts.size()) + "\n/SWEEPS: 2\n/VOLTAGE_UNITS: " + u.word +
        "\n/END\nINDEX, TIME, VOLTAGE, MASK\n";
    std::size_t j = 0;
    for (const auto* sweep : {&first, &second}) {
      if (sweep == &second)
        made += " \n/SWEEP_NUMBER: 2\n/TIME_DELAY: 2.0E-05\n/RAMP_TIME: 2.115E-05\n/END\n";
      for (const std::string& t : *sweep) {
        made += std::to_string(j + 1) + ", " + t + ", " + volts[j] + ", 1\n";
        ++j;
      }
    }
    made += "/END\n \n";
    WriteFile(WorkDir() / ("made" + n + ".usf"), made);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    const auto import = [&](const std::string& file) {
      KitScriptAnswerFileSelector(Path(file));
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk);
      Run(kCmdImportUsfFile);
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes);
      ASSERT_EQ(sh.S.D.H.PointCount, static_cast<int>(volts.size()));
    };
    const auto exportTo = [&](const std::string& file) {
      KitScriptAnswerFileSelector(Path(file));
      Run(kCmdExportUsfFile);
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
      return ReadFile(WorkDir() / file);
    };
    import("made" + n + ".usf");
    const SoundingData read = sh.S.D;
    const std::string once = exportTo("once" + n + ".usf");
    const UsfTemFields written = TemFieldsOf(once);
    std::vector<std::string> allTimes = first;
    allTimes.insert(allTimes.end(), second.begin(), second.end());
    ExpectTextsNear(written.times, allTimes, "gate time");
    ExpectTextsNear(written.volts, volts, "voltage");
    ASSERT_GE(written.times.size(), issueTimes.size());
    for (std::size_t i = 0; i < issueTimes.size(); ++i) EXPECT_EQ(written.times[i], issueTimes[i]);

    import("once" + n + ".usf");
    ExpectArraysNear(sh.S.D.TIME, read.TIME, "TIME");
    ExpectArraysNear(sh.S.D.VOLTS, read.VOLTS, "VOLTS");
    EXPECT_EQ(exportTo("twice" + n + ".usf"), once);
  }
}

// Save Geometry As from the Schlumberger editor with an AB/2 too wide for its
// F10.2 field and an MN that keeps no digit in it; other values typed over
// them; Open Geometry puts the saved ones back, and OK stores them.
TEST_F(ExportRoundTripTest, AGeometryFileWithAValueTooWideForItsFieldReadsBack) {
  const float ab2[3] = {123456789.0f, 2.509e-6f, 3.5e7f}, mn[3] = {0.1234567f, 1e-9f, 999999.9f};
  const int dialog = kDialogApparentResistivitySchlumberger, grid = kGridApparentResistivitySchlumberger;
  const auto type = [&](int column, int row, float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    KitScriptUserGridCell(dialog, grid, column, row, text);
  };
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                        {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
  KitScriptAnswerFileSelector(Path("wide.GEO"));
  KitScriptAnswerFileSelector(Path("wide.GEO"));
  Run(kCmdNewDcSounding, {[&] {
                            for (int r = 1; r <= 3; ++r) {
                              type(2, r, ab2[r - 1]);
                              type(3, r, mn[r - 1]);
                              type(4, r, 100.0f);
                            }
                            KitScriptUserClick(dialog, kButtonSaveGeometryAs);
                          },
                          [&] {
                            for (int r = 1; r <= 3; ++r) {
                              type(2, r, 10.0f * static_cast<float>(r));
                              type(3, r, 1.0f);
                            }
                            KitScriptUserClick(dialog, kButtonOpenGeometry);
                          },
                          [&] { KitScriptUserClick(dialog, kButtonOk); }});
  const SoundingData& d = Shell().S.D;
  ASSERT_EQ(d.H.PointCount, 3);
  for (int r = 1; r <= 3; ++r) {
    ExpectNear(d.TIME(r, 1), ab2[r - 1], "AB/2");
    ExpectNear(d.TIME(r, 2), mn[r - 1], "MN");
  }
}

// A 64 KB file system in the work folder, filled or made read-only by the test.
class ExportDeviceTest : public ExportRoundTripTest {
 protected:
  void SetUp() override {
    ExportRoundTripTest::SetUp();
    device_ = WorkDir() / "device";
    fs::create_directories(device_);
    if (::mount("tmpfs", device_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(device_.c_str(), MNT_DETACH);
    ExportRoundTripTest::TearDown();
  }
  std::vector<std::string> FilesOnDevice() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(device_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path device_;
  bool mounted_ = false;
};

// Every export to a full disk, then to a read-only file system: one message
// naming the file and the reason, the old file whole, no file left behind,
// the document as it was.
TEST_F(ExportDeviceTest, AFullOrReadOnlyFileSystemIsSaidInWordsAndTheOldFileStays) {
  struct Export {
    const char* what;
    const char* file;
    std::function<void(const std::string&)> run;  // the export to the path given
    const char* prefix;                           // before the message: the USF box's line
    const char* head = "CANNOT WRITE FILE: ";     // before the path
  };
  const std::vector<Export> exports = {
      {"data", "old.dat",
       [&](const std::string& path) {
         KitScriptAnswerFileSelector(path);
         Run(kCmdExportData);
       },
       ""},
      {"synthetics", "old.dat",
       [&](const std::string& path) {
         KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
         KitScriptAnswerFileSelector(path);
         Run(kCmdExportSynthetics);
       },
       ""},
      {"model", "old.mdl",
       [&](const std::string& path) {
         KitScriptAnswerFileSelector(path);
         Run(kCmdExportModel);
       },
       ""},
      {"USF", "old.usf",
       [&](const std::string& path) {
         KitScriptAnswerFileSelector(path);
         Run(kCmdExportUsfFile);
       },
       "Error at line      0\r\n"},
      {"geometry", "old.GEO",
       [&](const std::string& path) {
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAnswerFileSelector(path);
         Run(kCmdNewDcSounding, {[] {
               KitScriptUserGridCell(kDialogApparentResistivity, kGridApparentResistivity, 2, 1, "1.5");
               KitScriptUserClick(kDialogApparentResistivity, kButtonSaveGeometryAs);
               KitScriptUserClick(kDialogApparentResistivity, kButtonCancel);
             }});
       },
       ""},
      {"WMF graphics", "old.WMF",
       [&](const std::string& path) {
         KitScriptAnswerFileSelector(path);
         Run(kCmdExportWmf);
       },
       "", "Unable to write the graphics file "},
  };
  for (const Export& e : exports)
    WriteFile(device_ / e.file, std::string("old contents of ") + e.file + "\n");
  {
    std::FILE* filler = std::fopen((device_ / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fclose(filler);
  }
  const std::vector<std::string> files = FilesOnDevice();
  const auto expectRefused = [&](const char* reason) {
    for (const Export& e : exports) {
      SCOPED_TRACE(std::string(e.what) + ", " + reason);
      const std::string path = (device_ / e.file).string();
      const recordsnap::Snapshot before = DocumentSnapshot(Shell());
      const std::size_t boxes = KitScriptMessageBoxes().size();
      const std::vector<std::string> held = FilesOnDevice();
      std::vector<std::string> seen;
      KitScriptAnswerMessageBox(kKitAnswerOk, [&](std::string_view) { seen = FilesOnDevice(); });
      e.run(path);
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      EXPECT_EQ(seen, held) << "the folder while the message shows";
      EXPECT_EQ(KitScriptMessageBoxes().back().message,
                std::string(e.prefix) + e.head + path + "\r\n" + reason);
      EXPECT_EQ(ReadFile(path), std::string("old contents of ") + e.file + "\n");
      EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
    }
  };
  expectRefused("THE DISK IS FULL");
  EXPECT_EQ(FilesOnDevice(), files);

  fs::remove(device_ / "filler");
  ASSERT_EQ(::mount("tmpfs", device_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  expectRefused("THE FOLDER CANNOT BE WRITTEN (THE FILE SYSTEM IS READ-ONLY)");
}

}  // namespace
