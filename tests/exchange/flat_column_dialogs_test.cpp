// The eight "Flat File Columns" dialogs: fields, labels, presets, visibility,
// the row limits, what OK and Cancel write back, and the file messages.

#include "exchange/flat_column_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/resource_types.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory holding a small three-line data file, a zeroed
// column-defaults record and an open script session; the dialogs read the file for their preview
// and write their answers back into c_.
class FlatColumnDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the directory name keeps test processes running at the same time from
    // sharing or deleting each other's files.
    dir_ = fs::temp_directory_path() / ("vs-cols-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "site12.dat").string();
    std::ofstream(path_, std::ios::binary) << kText;
    // The ofstream temporary is destroyed at the end of the statement above, so the text is
    // flushed and closed before the permissions are narrowed.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read);  // a read-only file imports
    // Resetting c_ here means each test starts from zero columns and zero row limits, whatever an
    // earlier test left.
    c_ = ImportColumnDefaultsRecord{};
    KitScriptBegin();
  }
  void TearDown() override {
    // Every dialog or box answer queued by a test must have been consumed; a leftover answer means
    // a dialog or message the test expected never appeared.
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    KitScriptEnd();
    fs::remove_all(dir_);
  }
  // What field `field` showed when the last dialog was shown.
  static std::string Shown(int field) {
    // Reads the last recorded modal dialog, so it must only be called after at least one dialog
    // has been shown.
    const auto& d = KitScriptModalDialogs().back().shown;
    const auto it = d.find(field);
    return it == d.end() ? "<none>" : it->second;
  }

  // The second line begins "1 0.5 100", the text the preview check searches for.
  static constexpr const char* kText = "AB/2 MN RHO\n1 0.5 100\n2 0.5 90\n";
  fs::path dir_;
  std::string path_;
  ImportColumnDefaultsRecord c_;
};

TEST_F(FlatColumnDialogTest, EveryDialogHasTheTitlePreviewRowsAndDisabledRowButtons) {
  struct Case {
    int dialog;
    bool rowButtons;
    std::function<int()> run;
  };
  // These outputs only give the calls somewhere to write; this test does not check them.
  float dipole = 0;
  std::int32_t hmd = 0, ip = 0;
  Logical period, depths;
  const Case cases[] = {
      {kDialogFlatColumnsResistivity, false,
       [&] { return GTCOLSRES(c_, path_, "Wenner Array", false, dipole); }},
      {kDialogFlatColumnsResistivityIp, false,
       [&] { return GTCOLSRESIP(c_, path_, "Wenner Array", false, dipole); }},
      {kDialogFlatColumnsMaxMin, true, [&] { return GTCOLSMM(c_, path_, 1); }},
      {kDialogFlatColumnsEmConductivity, true, [&] { return GTCOLSEMS(c_, hmd, path_); }},
      {kDialogFlatColumnsMt, true, [&] { return GTCOLSMT(c_, period, path_); }},
      {kDialogFlatColumnsTem, true, [&] { return GTCOLSTEM(c_, path_); }},
      {kDialogFlatColumnsModel, false, [&] { return GTCOLSMOD(c_, ip, depths, false, false, path_); }},
      {kDialogFlatColumnsWellLog, false, [&] { return GTCOLSLOG(c_, path_); }},
  };
  // The sign of a row limit carries its check box: -5 is a cleared start box at row 5, 7 a ticked
  // stop box at row 7.
  c_.FirstRow = -5;
  c_.LastRow = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // OK with the start box ticked at row 2 and the stop box cleared.
    KitScriptAnswerDialog(
        c.dialog, kButtonOk,
        {{kFieldFlatStartRowBox, "1"}, {kFieldFlatStartRow, "2"}, {kFieldFlatStopRowBox, "0"}});
    // Each dialog function returns 0 for OK and -1 for Cancel.
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(KitScriptDialogTitle(c.dialog), "Flat File Columns");
    EXPECT_EQ(KitScriptFieldState(c.dialog, kFieldFlatPreview), 1);
    EXPECT_NE(Shown(kFieldFlatPreview).find("1 0.5 100"), std::string::npos);
    EXPECT_EQ(KitScriptFieldState(c.dialog, kFieldFlatSetStartRow), c.rowButtons ? 0 : -1);
    EXPECT_EQ(KitScriptFieldState(c.dialog, kFieldFlatSetStopRow), c.rowButtons ? 0 : -1);
    // Start box ticked at row 2 gives +2; the stop box cleared while its row stays 7 gives -7.
    EXPECT_EQ(c_.FirstRow, 2);
    EXPECT_EQ(c_.LastRow, -7);
    // The next dialog shows the magnitudes, with the boxes as the signs say.
    const ImportColumnDefaultsRecord before = c_;
    KitScriptAnswerDialog(c.dialog, kButtonCancel);
    EXPECT_EQ(c.run(), -1);
    EXPECT_EQ(Shown(kFieldFlatStartRowBox), "1");
    EXPECT_EQ(Shown(kFieldFlatStartRow), "2");
    EXPECT_EQ(Shown(kFieldFlatStopRowBox), "0");
    // Shown again, the fields hold magnitudes only: LastRow -7 shows as row "7" with its box "0".
    EXPECT_EQ(Shown(kFieldFlatStopRow), "7");
    EXPECT_EQ(std::memcmp(&before, &c_, sizeof c_), 0) << "Cancel writes nothing back";
    // Restores the starting limits so every dialog in the loop meets the same signs.
    c_.FirstRow = -5;
    c_.LastRow = 7;
  }
}

TEST_F(FlatColumnDialogTest, ResistivityLabelsVisibilityAndHiddenColumnsSetToZero) {
  float dipole = 12.5f;
  // Wenner without voltage and current: no MN, no current, no dipole length.
  KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk, {{kFieldFlatSpacingColumn, "4"}});
  ASSERT_EQ(GTCOLSRES(c_, path_, "Wenner Array", false, dipole), 0);
  const int d = kDialogFlatColumnsResistivity;
  EXPECT_EQ(KitScriptFieldText(d, kFieldFlatSpacingLabel), "Column for Spacing:");
  EXPECT_EQ(KitScriptFieldText(d, kFieldFlatValueLabel), "Column for Resistivity:");
  // Each of these fields reports state 3 when the array has no voltage and current.
  for (int f : {kFieldFlatMnColumn, kFieldFlatMnLabel, kFieldFlatCurrentColumn, kFieldFlatCurrentLabel,
                kFieldFlatDipoleLength, kFieldFlatDipoleLabel})
    EXPECT_EQ(KitScriptFieldState(d, f), 3) << f;
  EXPECT_EQ(c_.SpacingColumn, 4);
  EXPECT_EQ(c_.MNColumn, 0);
  EXPECT_EQ(c_.CurrentColumn, 0);
  // The dipole length field is hidden here, so the value passed in comes back untouched.
  EXPECT_EQ(dipole, 12.5f);

  // Schlumberger with voltage and current: the zeroed MN column shows 0.
  c_.CurrentColumn = 6;
  KitScriptAnswerDialog(d, kButtonOk, {{kFieldFlatMnColumn, "2"}});
  ASSERT_EQ(GTCOLSRES(c_, path_, "Schlumberger Array", true, dipole), 0);
  // MN was written back as 0 by the Wenner run above, and 0 shows as 0 in this dialog.
  EXPECT_EQ(Shown(kFieldFlatMnColumn), "0");
  EXPECT_EQ(Shown(kFieldFlatCurrentColumn), "6");
  EXPECT_EQ(KitScriptFieldText(d, kFieldFlatSpacingLabel), "Column for AB/2:");
  EXPECT_EQ(KitScriptFieldText(d, kFieldFlatValueLabel), "Column for Voltage:");
  EXPECT_EQ(KitScriptFieldState(d, kFieldFlatMnColumn), 1);
  EXPECT_EQ(c_.MNColumn, 2);

  // Dipole-dipole with IP: the dipole length and the IP column are read back.
  KitScriptAnswerDialog(kDialogFlatColumnsResistivityIp, kButtonOk,
                        {{kFieldFlatDipoleLength, "30"}, {kFieldFlatIpColumn, "5"}});
  ASSERT_EQ(GTCOLSRESIP(c_, path_, "Dipole-Dipole Array", false, dipole), 0);
  EXPECT_EQ(KitScriptFieldState(kDialogFlatColumnsResistivityIp, kFieldFlatDipoleLength), 1);
  // IPDataColumn is still 0 at this point, yet the field shows 4: a zero column shows the dialog's
  // own preset instead.
  EXPECT_EQ(Shown(kFieldFlatIpColumn), "4");
  EXPECT_EQ(dipole, 30.0f);
  EXPECT_EQ(c_.IPDataColumn, 5);
}

TEST_F(FlatColumnDialogTest, MaxMinEmAndMtPresetOnlyColumnsAboveZero) {
  for (int mode : {1, 2, 3}) {
    KitScriptAnswerDialog(kDialogFlatColumnsMaxMin, kButtonOk);
    // Zeroed before each mode, so every pass shows the preset 1 and writes it back.
    c_.FrequencyColumn = 0;  // shows the template value 1
    ASSERT_EQ(GTCOLSMM(c_, path_, mode), 0);
    const char* labels[] = {"Column for Freq:", "Column for Space:", "Column for Height:"};
    EXPECT_EQ(KitScriptFieldText(kDialogFlatColumnsMaxMin, kFieldMaxMinAbscissaLabel), labels[mode - 1]);
    EXPECT_EQ(Shown(kFieldMaxMinAbscissaColumn), "1");
    EXPECT_EQ(c_.FrequencyColumn, 1);
  }
  std::int32_t hmd = 0;
  KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk, {{kFieldEmVmdColumn, "0"}});
  ASSERT_EQ(GTCOLSEMS(c_, hmd, path_), 0);
  EXPECT_EQ(Shown(kFieldEmHmdColumn), "4");
  EXPECT_EQ(Shown(kFieldEmSpacingColumn), "3");
  // The HMD field was left as shown, so its preset 4 becomes the returned value.
  EXPECT_EQ(hmd, 4);
  // The VMD column answered 0 is stored in VoltageColumn.
  EXPECT_EQ(c_.VoltageColumn, 0);  // the TEM voltage column's setting too

  Logical period;
  // The frequency column is at least 1 (a 0 typed there is refused by name, and the
  // dialog shown again); the error columns may be 0.
  KitScriptAnswerDialog(
      kDialogFlatColumnsMt, kButtonOk,
      {{kFieldMtPeriod, "1"}, {kFieldMtRhoErrorColumn, "0"}, {kFieldMtFrequencyColumn, "0"}});
  // Two dialog answers and one box are queued: the first OK with frequency column 0 is refused by
  // a box, then the dialog returns and is answered with 1.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonOk, {{kFieldMtFrequencyColumn, "1"}});
  const std::size_t boxes = KitScriptMessageBoxes().size();
  ASSERT_EQ(GTCOLSMT(c_, period, path_), 0);
  // Exactly one box came from this call, the refusal.
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Column for Freq or Period: the value must lie from 1 to 2147483647");
  EXPECT_EQ(KitScriptFieldText(kDialogFlatColumnsMt, kFieldMtFrequencyLabel), "Column for Freq or Period:");
  EXPECT_EQ(Shown(kFieldMtResistivityColumn), "2");  // "Model Resist Column="
  EXPECT_EQ(Shown(kFieldMtPhaseColumn), "3");        // "Resistivity Column="
  EXPECT_EQ(Shown(kFieldMtPhaseErrorColumn), "6");
  // The period box answered "1" comes back as a true period flag.
  EXPECT_TRUE(static_cast<bool>(period));
  EXPECT_EQ(c_.RhoErrorColumn, 0);
  EXPECT_EQ(c_.FrequencyColumn, 1);
}

TEST_F(FlatColumnDialogTest, ModelAndWellLogFields) {
  std::int32_t ip = 9;
  Logical depths;
  // Answering "x" to the depth field selects depths, as the flag after the call shows; the
  // thickness answer below selects the opposite.
  KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonOk, {{kFieldModelDepth, "x"}});
  ASSERT_EQ(GTCOLSMOD(c_, ip, depths, false, true, path_), 0);
  EXPECT_EQ(KitScriptFieldText(kDialogFlatColumnsModel, kFieldFlatValueLabel), "Column for Conductivity:");
  EXPECT_EQ(KitScriptFieldState(kDialogFlatColumnsModel, kFieldModelIpColumn), 3);
  // With the first flag false the IP field is hidden and ip comes back 0, although it held 9
  // before the call.
  EXPECT_EQ(ip, 0);
  EXPECT_TRUE(static_cast<bool>(depths));

  KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonOk, {{kFieldModelThickness, "x"}});
  ASSERT_EQ(GTCOLSMOD(c_, ip, depths, true, false, path_), 0);
  EXPECT_EQ(Shown(kFieldModelDepth), "1");
  EXPECT_EQ(Shown(kFieldModelIpColumn), "3");
  // With the first flag true the IP field is visible, shows 3, and that value is returned.
  EXPECT_EQ(ip, 3);
  EXPECT_FALSE(static_cast<bool>(depths));

  KitScriptAnswerDialog(kDialogFlatColumnsWellLog, kButtonOk,
                        {{kFieldWellTimes1000, "1"}, {kFieldWellDepthColumn, "2"}});
  ASSERT_EQ(GTCOLSLOG(c_, path_), 0);
  EXPECT_EQ(KitScriptFieldState(kDialogFlatColumnsWellLog, kFieldWellIpColumn), 3);
  EXPECT_EQ(KitScriptFieldText(kDialogFlatColumnsWellLog, kFieldWellDepthLabel), "Column for Depth:");
  // The "times 1000" box answered "1" sets LX1000.
  EXPECT_TRUE(static_cast<bool>(c_.LX1000));
  EXPECT_EQ(c_.WellDepthColumn, 2);

  // NUL bytes show as blanks in the model dialog's preview.
  const std::string withNul = std::string("1 5\0 7\n", 7);
  std::ofstream((dir_ / "nul.mdl").string(), std::ios::binary) << withNul;
  KitScriptAnswerDialog(kDialogFlatColumnsModel, kButtonCancel);
  EXPECT_EQ(GTCOLSMOD(c_, ip, depths, false, false, (dir_ / "nul.mdl").string()), -1);
  // "1 5\0 7" becomes "1 5  7": the NUL shows as a blank and keeps its place.
  EXPECT_EQ(Shown(kFieldFlatPreview).substr(0, 6), "1 5  7");
}

// The dialogs open with the keyboard in their first column, its number selected (not in
// the preview above it): a digit typed and Return replace it.
TEST_F(FlatColumnDialogTest, TheFirstColumnTakesTheFirstDigitTyped) {
  struct Case {
    int dialog;
    std::int32_t* first;
    std::function<int()> run;
  };
  float dipole = 0;
  const Case cases[] = {
      {kDialogFlatColumnsResistivity, &c_.SpacingColumn,
       [&] { return GTCOLSRES(c_, path_, "Wenner Array", false, dipole); }},
      {kDialogFlatColumnsTem, &c_.TimeColumn, [&] { return GTCOLSTEM(c_, path_); }},
      {kDialogFlatColumnsWellLog, &c_.WellDepthColumn, [&] { return GTCOLSLOG(c_, path_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    *c.first = 7;
    KitScriptTypeIntoDialog(c.dialog, "3");
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(*c.first, 3);
  }
}

TEST_F(FlatColumnDialogTest, ThePreviewHoldsTheFirstFourMegabytes) {
  const std::string big = (dir_ / "big.dat").string();
  std::string text;
  while (text.size() <= (std::size_t{4} << 20)) text += "12345 0.125 6.5\n";
  std::ofstream(big, std::ios::binary) << text;
  KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonCancel);
  EXPECT_EQ(GTCOLSTEM(c_, big), -1);
  const std::string shown = Shown(kFieldFlatPreview);
  // The preview is cut at exactly 4194304 bytes, partway through the text, and matches the file's
  // first bytes.
  EXPECT_EQ(shown.size(), std::size_t{4} << 20);
  EXPECT_EQ(shown, text.substr(0, shown.size()));
}

TEST_F(FlatColumnDialogTest, EmptyAndUnopenableFilesAreRefusedWithoutADialog) {
  const std::string empty = (dir_ / "empty.dat").string();
  // Opening and closing the stream creates the file with zero length.
  std::ofstream(empty).close();
  const std::string missing = (dir_ / "missing.mdl").string();
  Logical depths;
  std::int32_t ip = 0;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  EXPECT_EQ(GTCOLSTEM(c_, empty), -1);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  EXPECT_EQ(GTCOLSMOD(c_, ip, depths, false, false, missing), -1);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 2u);
  // The two messages differ in spacing: the empty-file text has no blank after its colon, the open
  // failure has one.
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "FILE HAS NO LENGTH:" + empty);
  EXPECT_EQ(KitScriptMessageBoxes()[1].message, "CANNOT OPEN FILE: " + missing);
  // Both refusals come before any dialog is shown.
  EXPECT_TRUE(KitScriptModalDialogs().empty());
}

}  // namespace
