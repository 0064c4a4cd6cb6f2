// File > Import > USF Data File and File > Export > USF Data File from the
// running program: the file selector, the sounding prompt and its proposed
// number, the document reset after an import, and every cancel and failure
// leaving the document as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "exchange/exchange_state.h"
#include "exchange/usf_fixtures.h"
#include "exchange/usf_test_support.h"
#include "resources/command_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;

std::string EmSounding(const std::string& name, float azimuthLine, int points) {
  std::string s = "/ARRAY: EM Conductivity Data\n/SOUNDING_NAME: " + name +
                  "\n/POINTS: " + std::to_string(points) + "\n" +
                  (azimuthLine != 0 ? "/AZIMUTH: " + std::to_string(azimuthLine) + "\n" : "") +
                  "/END\nINDEX FREQUENCY SPACING HEIGHT HMD ERROR_BAR MASK\n";
  for (int j = 1; j <= points; ++j)
    s += std::to_string(j) + " 9800 " + std::to_string(10 * j) + " 1 25.5 5 1\n";
  return s + "/END\n \n";
}

const std::string kThree = "//USF: Universal Sounding Format\n//SOUNDINGS: 3\n//END\n \n" +
                           EmSounding("one", 33, 2) + EmSounding("two", 0, 3) + EmSounding("three", 0, 4);

class UsfCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetExchangeState();
  }
  std::string Path(const std::string& name) const { return (WorkDir() / name).string(); }
  // One import: the file chosen and the prompt answered with OK (the proposed
  // number) or with `number`; a save-changes prompt answered No when S is not saved.
  void Import(const std::string& path, const char* number = nullptr) {
    if (!static_cast<bool>(Shell().S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerFileSelector(path);
    if (number) {
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, number}});
    } else {
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk);
    }
    ASSERT_TRUE(Command(kCmdImportUsfFile));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }
  static std::string LastPromptNumber() {
    const auto& d = KitScriptModalDialogs();
    return d.empty() ? "" : d.back().shown.at(kFieldPromptInteger);
  }
};

TEST_F(UsfCommandsTest, ImportOffersTheSoundingsInTurnAndResetsTheDocument) {
  WriteFile(Path("three.usf"), kThree);
  WriteFile(Path("other.usf"), kThree);
  StartProgram();
  Shell().S.Saved = true;
  Import(Path("three.usf"));
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  const KitScriptFileSelector& f = KitScriptFileSelectors()[0];
  EXPECT_EQ(f.flags, 42);
  EXPECT_EQ(f.filter, "Universal Sounding Format File|*.USF|");
  EXPECT_EQ(f.title, "Universal Sounding Format File");
  EXPECT_EQ(f.initialName, "");
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptText),
            "Enter sounding number to read (1 to     3):");
  EXPECT_EQ(LastPromptNumber(), "1");

  const ShellStateRecord& sh = Shell();
  EXPECT_EQ(sh.S.D.H.SoundingName, "one");
  EXPECT_EQ(sh.S.D.H.DataType, "EM Conductivity Data");
  EXPECT_EQ(sh.S.D.H.PointCount, 2);
  for (int j = 1; j <= sh.S.D.H.ValueCount; ++j) EXPECT_TRUE(sh.S.D.LOGDAT(j) == true);
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_TRUE(sh.SM.D.TIME.sharesStorageWith(sh.S.D.TIME));
  EXPECT_EQ(sh.S.SVOLT.extent1(), 2);

  Import(Path("three.usf"));
  EXPECT_EQ(KitScriptFileSelectors().back().initialName, Path("three.usf"));  // the remembered name
  EXPECT_EQ(LastPromptNumber(), "2");
  EXPECT_EQ(sh.S.D.H.SoundingName, "two");
  EXPECT_EQ(sh.S.D.H.Azimuth, 0.0f);  // sounding 1 gave one, sounding 2 none

  // Cancel at the prompt still moves the proposed number on.
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  ASSERT_EQ(before.Get("SM shares S's data"), "yes");
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerFileSelector(Path("three.usf"));
  KitScriptAnswerDialog(kDialogGetInteger, kButtonCancel);
  ASSERT_TRUE(Command(kCmdImportUsfFile));
  EXPECT_EQ(LastPromptNumber(), "3");
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  Import(Path("three.usf"));
  EXPECT_EQ(LastPromptNumber(), "1");  // after the last sounding: back to 1, name forgotten
  EXPECT_EQ(KitScriptFileSelectors().back().initialName, "");

  Import(Path("three.usf"));
  EXPECT_EQ(LastPromptNumber(), "2");
  Import(Path("other.usf"));  // another file starts again at 1
  EXPECT_EQ(LastPromptNumber(), "1");
  EXPECT_EQ(sh.S.D.H.SoundingName, "one");

  Import(Path("other.usf"), "3");
  EXPECT_EQ(sh.S.D.H.SoundingName, "three");
  EXPECT_EQ(sh.S.D.H.PointCount, 4);
}

// A file that begins with a UTF-8 byte-order mark reads as the same file
// without one.
TEST_F(UsfCommandsTest, AByteOrderMarkIsNotPartOfTheFile) {
  WriteFile(Path("plain.usf"), kThree);
  WriteFile(Path("marked.usf"), "\xEF\xBB\xBF" + kThree);
  StartProgram();
  Shell().S.Saved = true;
  Import(Path("plain.usf"), "3");
  const recordsnap::Snapshot plain = recordsnap::Only(recordsnap::Of(Shell().S), "D.");
  Import(Path("marked.usf"), "3");
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(Shell().S.D.H.SoundingName, "three");
  EXPECT_EQ(Changed(plain, recordsnap::Only(recordsnap::Of(Shell().S), "D.")), "");
}

TEST_F(UsfCommandsTest, CancelsAndFailuresLeaveTheDocumentAsItWas) {
  WriteFile(Path("three.usf"), kThree);
  WriteFile(Path("bad.usf"), "//USF: Universal Sounding Format\n//SOUNDINGS: 2\n//END\n" +
                                 EmSounding("one", 0, 2) +
                                 "/ARRAY: Central Loop TEM\n/POINTS: 3\n/SWEEPS: 2\n/VOLTAGE_UNITS: "
                                 "V/M2\n/END\nTIME VOLTAGE\n1e-4 1\n");
  WriteFile(Path("res.usf"),
            "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n/ARRAY: Wenner Array\n"
            "/POINTS: 1\n/END\nINDEX, SPACING, RESISTIVITY\n1 1.0, 2.0\n/END\n");
  WriteFile(Path("not.usf"), "USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n");
  // Transient-EM soundings whose blocks do not read whole: line 9 is the column line.
  const std::string tem =
      "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n/ARRAY: Central Loop TEM\n";
  std::string gates = "INDEX TIME VOLTAGE MASK\n";
  for (int j = 1; j <= 60; ++j) gates += std::to_string(j) + " " + std::to_string(j) + "E-05 2.5E-09 1\n";
  std::string junk = gates;
  junk.insert(junk.find("\n54 ") + 1, "+++ junk +++\n");  // line 63
  WriteFile(Path("junk.usf"),
            tem + "/POINTS: 60\n/SWEEPS: 1\n/VOLTAGE_UNITS: V/AM2\n/END\n" + junk + "/END\n");
  WriteFile(Path("points.usf"),
            tem + "/POINTS: 61\n/SWEEPS: 1\n/VOLTAGE_UNITS: V/AM2\n/END\n" + gates + "/END\n");
  WriteFile(Path("sweeps.usf"),
            tem + "/POINTS: 60\n/SWEEPS: 2000000000\n/VOLTAGE_UNITS: V/AM2\n/END\n" + gates + "/END\n");
  std::string huge = gates;
  // Line 39: a voltage beyond single precision in nV/A-m^2 (a gate time so is a gate skipped).
  huge.replace(huge.find("30 30E-05 2.5E-09"), 17, "30 30E-05 2.5E30");
  WriteFile(Path("huge.usf"),
            tem + "/POINTS: 60\n/SWEEPS: 1\n/VOLTAGE_UNITS: V/AM2\n/END\n" + huge + "/END\n");
  // No VOLTAGE_UNITS line: the block keeps S's label, which has no factor.
  WriteFile(Path("label.usf"), tem + "/POINTS: 60\n/SWEEPS: 1\n/END\n" + junk + "/END\n");
  StartProgram();
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;
  sh.S.D.H.VoltageUnits = "V/Amp";  // as File > New stores it for a TEM sounding
  CopyDataPartToSmooth(sh.S, sh.SM);
  TakeSavedDocument();  // set by hand: no save-changes prompt
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  ASSERT_EQ(before.Get("SM shares S's data"), "yes");

  struct Case {
    const char* what;
    std::string file;     // "" cancels the selector
    const char* prompt;   // answer typed at the prompt; nullptr: no prompt; "cancel"
    std::string message;  // the one box shown, "" none
  };
  const Case cases[] = {
      {"selector cancelled", "", nullptr, ""},
      {"missing file", Path("missing.usf"), nullptr, "CANNOT OPEN FILE " + Path("missing.usf")},
      {"not a USF file", Path("not.usf"), nullptr, "Error at line      1\r\nFile is not USF format"},
      {"prompt cancelled", Path("three.usf"), "cancel", ""},
      {"number above the count", Path("three.usf"), "4", "Sounding out of range."},
      {"number below 1", Path("three.usf"), "0", "Sounding out of range."},
      {"chosen block ends early", Path("bad.usf"), "2",
       "Error at line     19\r\nend of file while trying to read line"},
      {"chosen type has no reader", Path("res.usf"), "1",
       "USF data of this type cannot be imported: Wenner Array"},
      {"a junk line among the gates", Path("junk.usf"), "1",
       "Error at line     63\r\nError reading floating point value: JUNK."},
      {"fewer gates than POINTS", Path("points.usf"), "1",
       "Error at line     70\r\nPOINTS gives 61 but the data block holds 60"},
      {"fewer sweeps than SWEEPS", Path("sweeps.usf"), "1",
       "Error at line     70\r\nSWEEPS gives 2000000000 but the data block holds 1"},
      {"a voltage beyond single precision", Path("huge.usf"), "1",
       "Error at line     39\r\nError reading floating point value: 2.5E30"},
      {"a junk line under a voltage label without a factor", Path("label.usf"), "1",
       "Error at line     62\r\nError reading floating point value: JUNK."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetExchangeState();
    KitScriptBegin();
    if (c.file.empty()) {
      KitScriptCancelFileSelector();
    } else {
      KitScriptAnswerFileSelector(c.file);
    }
    if (c.prompt && std::string(c.prompt) == "cancel") {
      KitScriptAnswerDialog(kDialogGetInteger, kButtonCancel);
    } else if (c.prompt) {
      KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, c.prompt}});
    }
    if (!c.message.empty()) KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(kCmdImportUsfFile));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    const auto& boxes = KitScriptMessageBoxes();
    EXPECT_EQ(boxes.size(), c.message.empty() ? 0u : 1u);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].message, c.message);
    }
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  }
}

// Transient-EM gates whose time is 0 or below, NaN, infinite, or beyond or
// below single precision (in ms, after the time delay) are read but not taken,
// and named once at the first of them, in an information box; the header's
// counts are met by the lines read. A block left without a gate is refused and
// changes nothing.
TEST_F(UsfCommandsTest, TemGatesAtOrBelowTimeZeroAreSkippedWithOneMessage) {
  const std::string head =
      "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n"
      "/ARRAY: Central Loop TEM\n/POINTS: 5\n/SWEEPS: 2\n/VOLTAGE_UNITS: V/AM2\n/END\n"
      "INDEX TIME VOLTAGE MASK\n";
  const std::string sweep2 = "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/END\n";
  WriteFile(Path("gates.usf"), head + "1 1.0E-04 2.5E-09 1\n2 0.0 2.0E-09 1\n3 2.0E-04 1.1E-09 1\n" + sweep2 +
                                   "4 -5.0E-04 1.0E-09 1\n5 1.0E-03 4.0E-10 1\n/END\n");
  WriteFile(Path("none.usf"), head + "1 0.0 2.5E-09 1\n2 -1.0E-04 2.0E-09 1\n3 -999 1.1E-09 1\n" + sweep2 +
                                  "4 -5.0E-04 1.0E-09 1\n5 -0.0 4.0E-10 1\n/END\n");
  std::string wide = head + "1 1.0E-04 2.5E-09 1\n2 nan 2.0E-09 1\n3 2.0E-04 1.1E-09 1\n" + sweep2 +
                     "4 INF 1.0E-09 1\n5 1e39 1.0E-09 1\n6 1E36 1.0E-09 1\n7 1e-45 1.0E-09 1\n"
                     "8 1.0E-03 4.0E-10 1\n/END\n";
  wide.replace(wide.find("/POINTS: 5"), 10, "/POINTS: 8");
  WriteFile(Path("wide.usf"), wide);
  StartProgram();
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Import(Path("gates.usf"), "1");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message,
            "Error at line     11\r\n2 points skipped: Time must be positive");
  EXPECT_EQ(KitScriptMessageBoxes()[0].title, "Vostrane Library Message");  // no error
  const SoundingData& d = sh.S.D;
  ASSERT_EQ(d.H.PointCount, 3);
  const float times[] = {0.1f, 0.2f, 1.0f};
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(d.TIME(i, 1), times[i - 1]) << i;
  ASSERT_EQ(d.H.SweepCount, 2);
  EXPECT_EQ(d.NSET(1), 2);
  EXPECT_EQ(d.NSET(2), 3);

  sh.S.Saved = true;
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Import(Path("none.usf"), "1");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 3u);
  EXPECT_EQ(KitScriptMessageBoxes()[1].message,
            "Error at line     10\r\n5 points skipped: Time must be positive");
  EXPECT_EQ(KitScriptMessageBoxes()[2].message,
            "Error at line     18\r\nCannot read data unles there is a positive number of values");
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  // Numbers no gate time can be: skipped under their rule, not a line that does not read.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Import(Path("wide.usf"), "1");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 4u);
  EXPECT_EQ(KitScriptMessageBoxes()[3].message,
            "Error at line     11\r\n5 points skipped: Time must be positive, Time beyond single precision, "
            "Time below single precision");
  ASSERT_EQ(d.H.PointCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(d.TIME(i, 1), times[i - 1]) << i;
  EXPECT_EQ(d.NSET(1), 2);
  EXPECT_EQ(d.NSET(2), 3);
}

// Transient-EM voltages at the ends of single precision: exported and imported
// again, every value comes back; one the import would refuse (1e34 V/A read
// back in uV/A) or read as 0 (a voltage below single precision once in the
// file's unit) refuses the export, naming the point, and nothing is written.
TEST_F(UsfCommandsTest, ExtremeTemVoltagesReadBackOrTheExportIsRefused) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  struct Case {
    const char* type;
    const char* units;
    std::array<float, 3> volts;
    const char* refusal;  // "" when the file is written
  };
  const Case cases[] = {
      {"Central Loop TEM", "(nV/A-m^2)", {3.0e38f, 1.0e-25f, 2.5f}, ""},
      {"Central Loop TEM", "(Uv/aMP)", {1.5e-30f, 3.0e38f, 7.0f}, ""},
      {"Coincident Loop TEM",
       "V/Amp",
       {2.5f, 1.0e34f, 1.0f},
       "NOTHING WRITTEN: POINT 2 HOLDS A VOLTAGE THAT THE USF IMPORT CANNOT READ BACK"},
      {"Central Loop TEM",
       "V/Amp",
       {1.2e-38f, 2.5f, 1.0f},
       "NOTHING WRITTEN: POINT 1 HOLDS A VOLTAGE THAT THE USF IMPORT CANNOT READ BACK"},
      {"Central Loop TEM",
       "(nV/A-m^2)",
       {2.5f, 1.0f, 1.0e-37f},
       "NOTHING WRITTEN: POINT 3 HOLDS A VOLTAGE THAT THE USF IMPORT CANNOT READ BACK"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " " + std::to_string(++n));
    sh.S.D = usftest::TemSweeps(c.units);
    sh.S.D.H.DataType = c.type;
    for (int i = 1; i <= 3; ++i) sh.S.D.VOLTS(i, 1) = c.volts[static_cast<std::size_t>(i - 1)];
    AllocateSynthetics(sh.S, sh.S.D.H);
    AllocateSynthetics(sh.SM, sh.S.D.H);
    CopyDataPartToSmooth(sh.S, sh.SM);
    sh.S.Saved = true;
    TakeSavedDocument();  // the sounding set by hand is the file's
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    const std::string path = Path("extreme" + std::to_string(n) + ".usf");
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptAnswerFileSelector(path);
    if (*c.refusal) KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(kCmdExportUsfFile));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    if (*c.refusal) {
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      EXPECT_EQ(KitScriptMessageBoxes().back().message, c.refusal);
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
      continue;
    }
    Import(path, "1");
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    ASSERT_EQ(sh.S.D.H.PointCount, 3);
    for (int i = 1; i <= 3; ++i)
      EXPECT_FLOAT_EQ(sh.S.D.VOLTS(i, 1), c.volts[static_cast<std::size_t>(i - 1)]) << i;
  }
}

// Imports that change the sounding type in both directions, each followed by
// a failed one: the failure leaves the document the last import made.
TEST_F(UsfCommandsTest, AFailedImportAfterATypeChangeLeavesTheNewDocument) {
  const std::string head = "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n";
  const std::string tem =
      head +
      "/ARRAY: Central Loop TEM\n/POINTS: 3\n/SWEEPS: 1\n/VOLTAGE_UNITS: V/AM2\n/END\n"
      "INDEX TIME VOLTAGE MASK\n1 1.0E-04 2.5E-09 1\n2 2.0E-04 1.1E-09 1\n3 4.0E-04 4.0E-10 1\n"
      "/END\n";
  std::string shortTem = tem;
  shortTem.replace(shortTem.find("/POINTS: 3"), 10, "/POINTS: 4");
  std::string shortEm = head + EmSounding("em", 0, 2);
  shortEm.replace(shortEm.find("/POINTS: 2"), 10, "/POINTS: 5");
  WriteFile(Path("tem.usf"), tem);
  WriteFile(Path("em.usf"), head + EmSounding("em", 0, 2));
  WriteFile(Path("short-tem.usf"), shortTem);
  WriteFile(Path("short-em.usf"), shortEm);
  StartProgram();
  ShellStateRecord& sh = Shell();
  struct Step {
    const char* file;
    const char* type;     // the data type afterwards
    std::string message;  // "" for an import that succeeds
  };
  const Step steps[] = {
      {"tem.usf", "Central Loop TEM", ""},
      {"short-em.usf", "Central Loop TEM",
       "Error at line     11\r\nPOINTS gives 5 but the data block holds 2"},
      {"em.usf", "EM Conductivity Data", ""},
      {"short-tem.usf", "EM Conductivity Data",
       "Error at line     13\r\nPOINTS gives 4 but the data block holds 3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.file);
    ResetExchangeState();
    KitScriptBegin();
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    if (!step.message.empty()) KitScriptAnswerMessageBox(kKitAnswerOk);
    Import(Path(step.file));
    EXPECT_EQ(sh.S.D.H.DataType, step.type);
    if (step.message.empty()) {
      EXPECT_TRUE(KitScriptMessageBoxes().empty());
      EXPECT_TRUE(sh.SM.D.TIME.sharesStorageWith(sh.S.D.TIME));
      continue;
    }
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
    EXPECT_EQ(KitScriptMessageBoxes()[0].message, step.message);
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  }
}

// Sounding 2 of a file whose sounding 1 sets every word the reader takes: the
// document is the one sounding 2 gives alone, consistent (Command checks it
// after every command), and it saves to a file that opens to the same
// document.
TEST_F(UsfCommandsTest, ALaterSoundingKeepsNothingOfAnEarlierOneAndSaves) {
  const std::string gates = "INDEX TIME VOLTAGE MASK\n1 1.0E-04 2.5E-09 1\n2 2.0E-04 1.1E-09 1\n";
  const std::string first =
      "/ARRAY: Central Loop TEM\n/SOUNDING_NAME: one\n/POINTS: 3\n/LOCATION: 1000 2000 55\n/AZIMUTH: 45\n"
      "/DATE: 20240115\n/DAYTIME: 10.5\n/LOOP_SIZE: 100 50\n/COIL_LOCATION: 5 6\n/LENGTH_UNITS: FEET\n"
      "/SWEEPS: 2\n/VOLTAGE_UNITS: V/AMP\n/CURRENT: 10\n/RAMP_TIME: 0.00002\n/LOOP_TURNS: 3\n/END\n" +
      gates + "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/END\n3 4.0E-04 4.0E-10 1\n/END\n";
  const std::string second =
      "/ARRAY: Central Loop TEM\n/SOUNDING_NAME: two\n/POINTS: 2\n/VOLTAGE_UNITS: V/AM2\n/END\n" + gates +
      "/END\n";
  const std::string head = "//USF: Universal Sounding Format\n//SOUNDINGS: ";
  WriteFile(Path("alone.usf"), head + "1\n//END\n" + second);
  WriteFile(Path("two.usf"), head + "2\n//END\n" + first + second);
  StartProgram();
  const ShellStateRecord& sh = Shell();
  const auto document = [&sh] {
    recordsnap::Snapshot out = recordsnap::Of(sh.S, "S.");
    out.Append(recordsnap::Of(sh.SM, "SM."));
    return out;
  };
  Import(Path("alone.usf"));
  const recordsnap::Snapshot alone = document();
  Import(Path("two.usf"), "2");
  EXPECT_EQ(sh.S.D.H.SoundingName, "two");
  EXPECT_EQ(sh.S.D.H.Easting, 0.0f);
  EXPECT_EQ(sh.S.D.H.SweepCount, 1);
  EXPECT_EQ(Changed(alone, document()), "");

  KitScriptAnswerFileSelector(Path("two.ztb"));
  ASSERT_TRUE(Command(kCmdSaveAs));
  ASSERT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes().front().message;
  ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
  const recordsnap::Snapshot saved = document();
  KitScriptAnswerFileSelector(Path("two.ztb"));
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(shelltest::ReopenedDifferences(saved, document(), sh.S.D.H.SweepCount), "");
}

TEST_F(UsfCommandsTest, ExportWritesTheSoundingAndRefusesWhatItCannotWrite) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  sh.S.D = usftest::EmConductivity(1);
  AllocateSynthetics(sh.S, sh.S.D.H);
  AllocateSynthetics(sh.SM, sh.S.D.H);
  CopyDataPartToSmooth(sh.S, sh.SM);
  TakeSavedDocument();  // the sounding set by hand is the file's
  MainLoopHead();       // the title of this sounding
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  ASSERT_EQ(before.Get("SM shares S's data"), "yes");

  KitScriptAnswerFileSelector(Path("out.usf"));
  ASSERT_TRUE(Command(kCmdExportUsfFile));
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 47);
  EXPECT_EQ(KitScriptFileSelectors()[0].filter, "Universal Sounding Format File|*.USF|");
  EXPECT_EQ(KitScriptFileSelectors()[0].initialName, "");
  const std::string written = ReadFile(Path("out.usf"));
  EXPECT_EQ(written,
            ReadFile(std::string(VOSTRANE_SOURCE_DIR) + "/tests/exchange/golden/em_conductivity_mode1.usf"));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  // Cancel writes nothing; a read-only file is refused and left whole.
  KitScriptCancelFileSelector();
  ASSERT_TRUE(Command(kCmdExportUsfFile));
  EXPECT_FALSE(std::filesystem::exists(Path("cancelled.usf")));
  WriteFile(Path("locked.usf"), "old contents\n");
  ::chmod(Path("locked.usf").c_str(), 0444);
  KitScriptAnswerFileSelector(Path("locked.usf"));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdExportUsfFile));
  ASSERT_FALSE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Error at line      0\r\nCANNOT WRITE FILE: " + Path("locked.usf") + "\r\nFILE IS READ-ONLY!");
  EXPECT_EQ(KitScriptMessageBoxes().back().title, "USF File Error");
  EXPECT_EQ(ReadFile(Path("locked.usf")), "old contents\n");
  // A folder that does not exist: the write fails, nothing is left behind.
  KitScriptAnswerFileSelector(Path("nowhere/out.usf"));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdExportUsfFile));
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Error at line      0\r\nCANNOT WRITE FILE: " + Path("nowhere/out.usf") +
                "\r\nTHE FOLDER DOES NOT EXIST");

  // MT is refused before any file is asked for.
  shelltest::SetDataType(sh, "Magnetotelluric Data");
  KitScriptAnswerMessageBox(kKitAnswerOk);
  const std::size_t selectors = KitScriptFileSelectors().size();
  ASSERT_TRUE(Command(kCmdExportUsfFile));
  EXPECT_EQ(KitScriptFileSelectors().size(), selectors);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "USF export of MT data is not available");
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

}  // namespace
