// A point that File > Open emptied (its voltage, current and apparent
// resistivity the empty value 1e20, the point masked) through the running
// program: File > Export > ASCII Data File and File > Import > ASCII Data File
// give it back empty and masked, never a reading formed from 1e20, and the fit
// is the fit without it; a hand-made file with 1.000000E+20 in the voltage and
// current columns reads so too; File > Print lists it with no difference and
// no V/I formed from the empty value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/format_print_number.h"
#include "core/fortran_format.h"
#include "core/settings_records.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_print_ids.h"
#include "tests/reports/report_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class EmptyPointExchangeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  std::string Path(const std::string& name) const { return (WorkDir() / name).string(); }

  // The start-up sounding (22 Schlumberger points of voltage and current)
  // saved, the current of its point 2 made infinite in the file, and File >
  // Open of that file: the repair empties and masks point 2.
  void OpenWithPoint2Emptied() {
    KitScriptAnswerFileSelector(Path("Site.ZTB"));
    ASSERT_TRUE(Command(kCmdSaveAs));
    std::string image = ReadFile(Path("Site.ZTB"));
    const std::size_t record = image.find("CURRENT ");
    ASSERT_NE(record, std::string::npos);
    const float inf = std::numeric_limits<float>::infinity();
    std::string word(4, '\0');
    std::memcpy(word.data(), &inf, 4);
    image.replace(record + 20 + 4, 4, word);  // the record's header, then point 2's word
    WriteFile(WorkDir() / "Damaged.ZTB", image);
    KitScriptAnswerFileSelector(Path("Damaged.ZTB"));
    KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(kCmdOpen));
    ASSERT_FALSE(KitScriptMessageBoxes().empty());
    ASSERT_NE(
        KitScriptMessageBoxes().back().message.find("SET EMPTY, THEIR POINTS MASKED:\r\nCURRENT POINT 2"),
        std::string::npos)
        << KitScriptMessageBoxes().back().message;
    const SoundingData& d = Shell().S.D;
    ASSERT_EQ(d.VOLTS(2, 1), kEmptyValue);
    ASSERT_TRUE(static_cast<bool>(d.LMASK(2, 1)));
    Shell().S.Saved = true;
  }

  // File > Import > ASCII Data File > DC Resistivity Data of `file` as a
  // Schlumberger sounding of voltage and current, the columns (AB/2, MN, V, I)
  // given; `boxes` messages answered.
  void ImportSchlumbergerVoltageCurrent(const std::string& file, const std::vector<int>& columns, int boxes) {
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioSchlumberger, "x"}, {kRadioVoltageCurrent, "x"}});
    KitScriptAnswerFileSelector(Path(file));
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, std::to_string(columns[0])},
                           {kFieldFlatMnColumn, std::to_string(columns[1])},
                           {kFieldFlatValueColumn, std::to_string(columns[2])},
                           {kFieldFlatCurrentColumn, std::to_string(columns[3])}});
    for (int k = 0; k < boxes; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(kCmdImportDcData));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    Shell().S.Saved = true;
  }

  float Fit() {
    EXPECT_TRUE(Command(kCmdForward));
    Shell().S.Saved = true;
    EXPECT_TRUE(static_cast<bool>(Shell().S.SyntheticsValid));
    return Shell().S.PercentMisfit;
  }
};

// The fit of the round trip is that of the same file without point 2's row:
// the point counts for nothing (it was an unmasked 11.78 ohm-m, K x 1e20 /
// 1e20, that moved the RMS from 61.74 % to 92.67 %).
TEST_F(EmptyPointExchangeTest, AnEmptiedPointExportedAndImportedComesBackEmptyAndMaskedAndTheFitIsUnchanged) {
  OpenWithPoint2Emptied();
  const SoundingData opened = Shell().S.D;

  KitScriptAnswerFileSelector(Path("export.dat"));
  ASSERT_TRUE(Command(kCmdExportData));
  std::istringstream lines(ReadFile(WorkDir() / "export.dat"));
  std::vector<std::string> row2;
  std::string without2;  // the file without point 2's row
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> w = Words(line);
    if (!w.empty() && w[0] == "2") {
      row2 = w;
    } else {
      without2 += line + "\n";
    }
  }
  ASSERT_EQ(row2.size(), 6u);  // number, AB/2, MN, resistivity, voltage, current
  EXPECT_EQ(std::vector<std::string>(row2.begin() + 3, row2.end()),
            (std::vector<std::string>{"1.000000E+20", "1.000000E+20", "1.000000E+20"}));
  WriteFile(WorkDir() / "without2.dat", without2);
  ImportSchlumbergerVoltageCurrent("without2.dat", {2, 3, 5, 6}, 1);
  ASSERT_EQ(Shell().S.D.H.PointCount, opened.H.PointCount - 1);
  const float fitWithout = Fit();

  const std::size_t boxes = KitScriptMessageBoxes().size();
  ImportSchlumbergerVoltageCurrent("export.dat", {2, 3, 5, 6}, 1);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "2 rows skipped:\r\nNo number in a chosen column (rows 1-2)");  // the headings only
  const SoundingData& d = Shell().S.D;
  ASSERT_EQ(d.H.PointCount, opened.H.PointCount);
  EXPECT_EQ(d.TIME(2, 1), opened.TIME(2, 1));
  EXPECT_EQ(d.TIME(2, 2), opened.TIME(2, 2));
  EXPECT_EQ(d.VOLTS(2, 1), kEmptyValue);  // not K x 1e20 / 1e20
  EXPECT_EQ(d.VOLTS(2, 2), kEmptyValue);
  EXPECT_EQ(d.VOLTS(2, 3), kEmptyValue);
  EXPECT_TRUE(static_cast<bool>(d.LMASK(2, 1)));
  for (int i = 1; i <= d.H.PointCount; ++i) {
    if (i != 2) {
      EXPECT_FALSE(static_cast<bool>(d.LMASK(i, 1))) << i;
    }
  }
  EXPECT_NEAR(Fit(), fitWithout, 1e-3f);
}

TEST_F(EmptyPointExchangeTest, AFileWithTheEmptyValueInTheVoltageAndCurrentColumnsImportsThatPointEmpty) {
  WriteFile(WorkDir() / "made.dat",
            "4 0.8 72 28\n"
            "6 0.8 1.000000E+20 1.000000E+20\n"
            "8 0.8 30 28\n");
  ImportSchlumbergerVoltageCurrent("made.dat", {1, 2, 3, 4}, 0);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());  // no row skipped
  const SoundingData& d = Shell().S.D;
  ASSERT_EQ(d.H.PointCount, 3);
  EXPECT_EQ(d.TIME(2, 1), 6.0f);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(d.VOLTS(2, j), kEmptyValue) << j;
  EXPECT_TRUE(static_cast<bool>(d.LMASK(2, 1)));
  EXPECT_FALSE(static_cast<bool>(d.LMASK(1, 1)));
  EXPECT_FALSE(static_cast<bool>(d.LMASK(3, 1)));
  EXPECT_GT(d.VOLTS(1, 1), 0.0f);
  EXPECT_LT(d.VOLTS(1, 1), kEmptyValue);
}

// File > Print of the data listing and the field sheet after Forward: the
// emptied point's row carries its number, the mask mark, its spacings and the
// synthetic; its observed value and the difference stay blank (no reading, not
// a number too wide for its field); the field sheet prints no voltage,
// current, V/I, 2 pi V/I or apparent resistivity for it.
TEST_F(EmptyPointExchangeTest, TheListingsPrintNoDifferenceOrQuotientFromAnEmptiedPoint) {
  OpenWithPoint2Emptied();
  Fit();
  const SoundingRecord& s = Shell().S;
  KitHardcopySetPdfFile(Path("report.pdf"));
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  PrintSelectionFlags.LPWORK = true;  // the field sheet
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk,
                        {{kFieldPrintGraphic, "0"},
                         {kFieldPrintData, "1"},
                         {kFieldPrintLayeredModel, "0"},
                         {kFieldPrintLayeredBounds, "0"},
                         {kFieldPrintLayeredResolution, "0"},
                         {kFieldPrintSmoothModel, "0"}});
  KitScriptHardcopyOptions(1);
  ASSERT_TRUE(Command(kCmdPrint));
  const std::vector<reporttest::DrawnText> texts = reporttest::HardcopyTexts();
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  KitHardcopySetPdfFile("");

  // Each printed line of point 2 (the field sheet's first, then the listing's),
  // its texts in order of x, joined by one blank.
  std::vector<std::string> printed;
  for (const reporttest::DrawnText& t : texts) {
    if (t.text != FormatI(2, 3) || std::fabs(t.x - 0.3f) > 1e-5f) continue;
    std::map<float, std::string> row;
    for (const reporttest::DrawnText& e : reporttest::TextsAt(texts, t.y)) row[e.x] = e.text;
    std::string line;
    for (const auto& [x, text] : row) line += (line.empty() ? "" : " ") + Words(text).front();
    printed.push_back(line);
  }
  const auto free = [](float v) { return Words(PrintNumberText(v)).front(); };
  const std::string spacings = free(s.D.TIME(2, 1)) + " " + free(s.D.TIME(2, 2));
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], "2 " + spacings);
  EXPECT_EQ(printed[1], "2 * " + spacings + " " + free(s.SVOLT(2, 1)));
}

}  // namespace
