// The MT and TEM file imports from the running program: File > Import with the
// file selector, the sequence-number prompt, the dialog "Choose MT Rotation"
// with its own message loop, and what the sounding holds afterwards. A cancel
// or a failure leaves the whole document as it was, and no document reset runs.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "core/ui/messages.h"
#include "graphs/graph_frame_image.h"
#include "kit/kit_draw.h"
#include "resources/command_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

// Replaces only the first occurrence of from, so "1.000E+01" in a file that holds it twice changes
// just the earlier one; when from is absent the text comes back unchanged, and the import then
// reads the unaltered fixture.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A VARNO file up to its first sweep separator: one sweep.
std::string FirstSweepOnly(const std::string& text) { return text.substr(0, text.find("\n\n") + 1); }

// Each test starts the program in SetUp, so every test body runs against a live shell whose
// document begins fresh.
class MtTemImportTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  // Files go under WorkDir()/data, with the directory made on first use; the full path is returned
  // so it can be handed straight to the scripted file selector.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = WorkDir() / "data" / name;
    fs::create_directories(p.parent_path());
    shelltest::WriteFile(p, text);
    return p.string();
  }
  // Sends the command, then the given messages, and runs the loop over them.
  void Run(int command, const std::vector<int>& buttonsOf132 = {}) {
    // The command and any rotation-dialog buttons are only queued here; nothing runs until
    // MainRunQueuedMessages, so every answer the import will ask for must be scripted before Run
    // is called.
    KitScriptCommand(command);
    for (int b : buttonsOf132) KitScriptPushButton(kDialogChooseMtRotation, b);
    // A script error, such as a dialog nobody answered, becomes a test failure instead of an
    // exception, so the checks below still run for that case.
    try {
      MainRunQueuedMessages();
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    // Every scripted answer must have been used, the rotation dialog must be gone and the document
    // consistent, on success and on every cancel or failure path alike.
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_FALSE(KitDialogIsLoaded(kDialogChooseMtRotation));
    ExpectConsistentDocument();
  }
  // The message-box record keeps growing across imports within a test, so callers compare against
  // a count taken beforehand rather than against the whole list.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const KitScriptMessageBox& b : KitScriptMessageBoxes()) out.push_back(b.message);
    return out;
  }
  static const SoundingData& D() { return Shell().S.D; }
};

// The answers are scripted in the order the import asks for them: file selector, the
// sequence-number prompt answered 1, then Ok on the rotation dialog, which keeps the xy choice.
TEST_F(MtTemImportTest, EdiWithXy) {
  const std::string path = Write("SITE7.EDI", importtest::kSite7Edi);
  KitScriptAnswerFileSelector(path);
  KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
  Run(kCmdImportEdiFile, {kButtonOk});
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].filter, "SEG Standard format MT data file|*.EDI|");
  EXPECT_EQ(KitScriptFileSelectors()[0].title, "SEG Standard format MT data file");
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 42);
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldPromptText), "sequence number of data to read:");
  EXPECT_EQ(D().H.DataType, "Magnetotelluric Data");
  EXPECT_EQ(D().H.SoundingName, "SITE7XY");
  ASSERT_EQ(D().H.PointCount, 4);
  EXPECT_EQ(D().H.ValueCount, 2);
  // Expected xy values per point, in file order: apparent resistivity in column 1, phase in column
  // 2, and the error held in UVOLTS.
  const float rho[] = {100, 120, 150, 180}, phase[] = {45, 47, 50, 52}, err[] = {5, 5, 4.666667f, 5};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FLOAT_EQ(D().VOLTS(i, 1), rho[i - 1]);
    EXPECT_FLOAT_EQ(D().VOLTS(i, 2), phase[i - 1]);
    EXPECT_NEAR(D().UVOLTS(i, 1), err[i - 1], 1e-4f);
  }
  // The document reset ran: SM shares the new data.
  EXPECT_TRUE(Shell().SM.D.TIME.sharesStorageWith(D().TIME));
  // A successful import leaves the new sounding marked as not saved, which is why later imports in
  // other tests first meet the save-changes dialog.
  EXPECT_FALSE(static_cast<bool>(Shell().S.Saved));
  EXPECT_TRUE(Boxes().empty());
}

// One snapshot is taken before all ways run; each way, cancelled or failed, must leave the
// document identical to it, so a partial write by any earlier way would also show up in every
// later one.
TEST_F(MtTemImportTest, EveryWayOutBeforeOkLeavesTheDocument) {
  const std::string edi = Write("SITE7.EDI", importtest::kSite7Edi);
  const std::string emi = Write("SITE12.LSG", importtest::kSite12Emi);
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
  struct Way {
    const char* what;
    int command;
    std::string path;  // "" cancels the selector
    int promptButton;  // 0: no prompt expected
    std::vector<int> buttons;
    std::vector<std::string> boxes;
  };
  const std::vector<Way> ways = {
      {"selector cancelled", kCmdImportEdiFile, "", 0, {}, {}},
      {"prompt cancelled", kCmdImportEdiFile, edi, kButtonCancel, {}, {}},
      {"dialog cancelled", kCmdImportEdiFile, edi, kButtonOk, {kButtonCancel}, {}},
      {"EMI dialog cancelled", kCmdImportEmiFile, emi, 0, {kButtonCancel}, {}},
      {"no such file", kCmdImportTblFile, (WorkDir() / "none.TBL").string(), 0, {}, {"FILE NOT FOUND: "}},
      {"a damaged TBL file",
       kCmdImportTblFile,
       Write("BAD.TBL", "N= 3\n1 2 3 4 5\n"),
       0,
       {},
       {"PREMATURE END OF FILE AT LINE    3"}},
      {"an empty EMI file",
       kCmdImportEmiFile,
       Write("EMPTY.LSG", ""),
       0,
       {},
       {"NO MODE SECTION (ZXY MODE, ZYX MODE OR ZINV. MODE) FOUND IN THIS FILE"}},
      {"an EMI file of garbage",
       kCmdImportEmiFile,
       Write("JUNK.LSI", "\x01\x7f garbage \xff\n\n12 34 56\n"),
       0,
       {},
       {"NO MODE SECTION (ZXY MODE, ZYX MODE OR ZINV. MODE) FOUND IN THIS FILE"}},
      {"an EDI file of impedances only",
       kCmdImportEdiFile,
       Write("Z.EDI",
             ">HEAD\n>FREQ //2\n 10.0 1.0\n>ZXYR ROT=ZROT //2\n 1.5 2.5\n>ZXYI //2\n 0.5 0.7\n>END\n"),
       kButtonOk,
       {},
       {"IMPEDANCE BLOCKS ONLY: NO APPARENT-RESISTIVITY BLOCKS (>RHOXY ...) IN THIS FILE"}},
      {"a TBL error beyond single precision in percent",
       kCmdImportTblFile,
       Write("HUGE.TBL",
             "N= 2\n100.0 120.0 80.0 45.0 -135.0\n10.0 150.0 90.0 50.0 -130.0\nN= 2\n"
             "100.0 0.05 0.05 1.2 1.3\n10.0 0.04 5e36 1.0 1.1\n"),
       0,
       {},
       {"ILLEGAL DATA VALUE 5E36                ;AT LINE    6"}},
      {"a TBL error line that does not read",
       kCmdImportTblFile,
       Write("BADERR.TBL",
             "N= 2\n100.0 120.0 80.0 45.0 -135.0\n10.0 150.0 90.0 50.0 -130.0\nN= 2\n"
             "100.0 0.05 0.05 1.2 1.3\n10.0 0.04 0.05 1.0 l.1\n"),
       0,
       {},
       {"ILLEGAL DATA VALUE L.1                 ;AT LINE    6"}},
      {"an EDI file without a frequency above 0",
       kCmdImportEdiFile,
       Write("NOFREQ.EDI", Replace(importtest::kSite7Edi, "  1.000E+02  1.000E+01  1.000E+00  1.000E-01\n",
                                   "  0.0  -5.0  -999.0  -0.0\n")),
       kButtonOk,
       {},
       {"4 points skipped: Frequency must be positive"}},
      {"a TBL file without a frequency above 0",
       kCmdImportTblFile,
       Write("NOFREQ.TBL",
             "N= 2\n0.0 120.0 80.0 45.0 -135.0\n-10.0 150.0 90.0 50.0 -130.0\nN= 2\n"
             "0.0 0.05 0.05 1.2 1.3\n-10.0 0.04 0.05 1.0 1.1\n"),
       0,
       {},
       {"2 points skipped: Frequency must be positive"}},
      {"an EDI file of frequencies no sounding holds",
       kCmdImportEdiFile,
       Write("NONE.EDI", Replace(importtest::kSite7Edi, "  1.000E+02  1.000E+01  1.000E+00  1.000E-01\n",
                                 "  nan  inf  1e39  1e-45\n")),
       kButtonOk,
       {},
       {"4 points skipped: Frequency must be positive, Frequency beyond single precision, Frequency below "
        "single precision"}},
      {"a TBL file of frequencies no sounding holds",
       kCmdImportTblFile,
       Write("NONE.TBL",
             "N= 2\nNaN 120.0 80.0 45.0 -135.0\n1E-45 150.0 90.0 50.0 -130.0\nN= 2\n"
             "NaN 0.05 0.05 1.2 1.3\n1E-45 0.04 0.05 1.0 1.1\n"),
       0,
       {},
       {"2 points skipped: Frequency must be positive, Frequency below single precision"}},
      {"an EMI file of frequencies no sounding holds",
       kCmdImportEmiFile,
       Write("NONE.LSG", "ZXY MODE\n nan 100 0 0.05 45 0 1 0 0\n 1e39 100 0 0.05 45 0 1 0 0\n"),
       0,
       {},
       {"2 points skipped: Frequency must be positive, Frequency beyond single precision",
        "NO DATA POINTS FOUND IN THE MODE SECTIONS OF THIS FILE"}},
      {"a VARNO file of gate times no sounding holds",
       kCmdImportTemFile,
       Write("NONE.TEM", FirstSweepOnly(Replace(
                             Replace(Replace(importtest::kStn101Tem, "0.0870", "   nan"), "0.1100", "  1e39"),
                             "0.1400", " 1e-45"))),
       0,
       {},
       {"3 points skipped: Time must be positive, Time beyond single precision, Time below single precision",
        "PREMATURE END OF FILE AT LINE;   11"}},
      {"a VARNO file without a gate time above 0",
       kCmdImportTemFile,
       Write("NOTIME.TEM", FirstSweepOnly(Replace(Replace(Replace(importtest::kStn101Tem, "0.0870", "0.0000"),
                                                          "0.1100", "-.1100"),
                                                  "0.1400", "-999.0"))),
       0,
       {},
       {"3 points skipped: Time must be positive", "PREMATURE END OF FILE AT LINE;   11"}},
      {"a damaged VARNO file",
       kCmdImportTemFile,
       Write("BAD.TEM", "  1  x    CLHZ   12x\n"),
       0,
       {},
       {"READ ERROR AT LINE    1"}},
  };
  // Counts the boxes shown by earlier ways, so each way checks only the boxes it added itself.
  std::size_t shownBoxes = 0;
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    if (w.path.empty()) {
      KitScriptCancelFileSelector();
    } else {
      KitScriptAnswerFileSelector(w.path);
    }
    // A promptButton of zero means the command never shows the sequence-number prompt, so none is
    // scripted.
    if (w.promptButton)
      KitScriptAnswerDialog(kDialogGetInteger, w.promptButton, {{kFieldPromptInteger, "1"}});
    // One Ok is queued per expected box; Run fails if any answer is left over, so this count must
    // match the boxes the import really shows.
    for (std::size_t k = 0; k < w.boxes.size(); ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    Run(w.command, w.buttons);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), shownBoxes + w.boxes.size());
    for (std::size_t k = 0; k < w.boxes.size(); ++k)
      EXPECT_EQ(boxes[shownBoxes + k].rfind(w.boxes[k], 0), 0u);
    shownBoxes = boxes.size();
    // An empty string from Changed means no field of the document differs from the snapshot.
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
  }
}

// A frequency or gate time of 0 or below, NaN, infinite, beyond single
// precision or below its normal range is no point: the MT and TEM file readers
// skip it and say so once, in an information box (EMI refuses 0 and below as
// an illegal value and ends its section there); the sounding holds the other
// points, its sweeps kept.
TEST_F(MtTemImportTest, AbscissaeASoundingCannotHaveAreSkippedWithOneMessage) {
  // taken lists the abscissae expected to remain, in order, after skipping; nset lists the
  // expected point count of each sweep, one entry per sweep.
  struct Case {
    const char* what;
    int command;
    std::string path;
    bool prompt;
    std::vector<std::string> boxes;
    std::vector<float> taken;  // Hz or ms
    std::vector<int> nset;
  };
  // The fixed cases put 0 or a negative number in place of one or more abscissae; the loop below
  // adds one case per file type for each number in words.
  std::vector<Case> cases = {
      {"EDI",
       kCmdImportEdiFile,
       Write("SITE7.EDI", Replace(importtest::kSite7Edi, "  1.000E+02  1.000E+01  1.000E+00  1.000E-01\n",
                                  "  1.000E+02  0.0  -5.0  1.000E-01\n")),
       true,
       {"2 points skipped: Frequency must be positive"},
       {100.0f, 0.1f},
       {2}},
      {"TBL",
       kCmdImportTblFile,
       Write("SITEA.TBL", Replace(importtest::kSiteATbl, "10.0   150.0", "-999.0 150.0")),
       false,
       {"1 point skipped: Frequency must be positive"},
       {100.0f, 1.0f},
       {2}},
      {"EMI",
       kCmdImportEmiFile,
       Write("SITE12.LSG", Replace(importtest::kSite12Emi, " 10.0   150.0", " 0.0    150.0")),
       false,
       {"ILLEGAL DATA VALUE " + std::string("0.0").append(17, ' ') + ";AT LINE    7",
        "ALL DATA SETS, XY, YX, INV., MUST HAVE SAME;NUMBER OF POINTS AND SAME FREQUENCIES"},
       {100.0f},
       {1}},
      {"VARNO",
       kCmdImportTemFile,
       Write("STN101.TEM",
             Replace(Replace(importtest::kStn101Tem, "0.1100", "0.0000"), " 2.0000", "-2.0000")),
       false,
       {"2 points skipped: Time must be positive"},
       {0.087f, 0.14f, 1.0f, 0.1234f},
       {2, 4}},
  };
  // The second point of each file (both modes' in EMI) given a number no
  // sounding holds, as the file writes it (VARNO: in its fixed field).
  struct Word {
    // text is written as the number itself for EDI, TBL and EMI; varnoField is the same number
    // padded to the fixed field width the VARNO reader expects.
    const char* text;
    const char* varnoField;  // six columns
    const char* rule;
  };
  const Word words[] = {
      {"nan", "   nan", "must be positive"},         {"-Inf", "  -Inf", "must be positive"},
      {"inf", "   inf", "beyond single precision"},  {"1e39", "  1e39", "beyond single precision"},
      {"1e-45", " 1e-45", "below single precision"}, {"1e-50", " 1e-50", "below single precision"}};
  // Each word gets its own file names, W1 to W6, because all cases are written first and run
  // later; reusing a name would leave every case reading the last file written.
  int file = 0;  // each case its own file: every one is written before the first runs
  for (const Word& w : words) {
    const std::string word = w.text, n = std::to_string(++file);
    const std::string frequency = std::string("1 point skipped: Frequency ") + w.rule;
    // Replacing the first "1.000E+01" hits the second frequency of the EDI fixture, so three of
    // its four points remain: 100, 1 and 0.1 Hz.
    cases.push_back({"EDI",
                     kCmdImportEdiFile,
                     Write("W" + n + ".EDI", Replace(importtest::kSite7Edi, "1.000E+01", word)),
                     true,
                     {frequency},
                     {100.0f, 1.0f, 0.1f},
                     {3}});
    // EMI cases are added only for words not starting with '-', because EMI reports a negative
    // frequency as an illegal value rather than a skipped point.
    cases.push_back({"TBL",
                     kCmdImportTblFile,
                     Write("W" + n + ".TBL", Replace(importtest::kSiteATbl, "10.0   150.0", word + " 150.0")),
                     false,
                     {frequency},
                     {100.0f, 1.0f},
                     {2}});
    // EMI: a frequency below 0 ("-Inf") is an illegal value, as 0 and -5 are.
    if (word[0] != '-')
      cases.push_back({"EMI",
                       kCmdImportEmiFile,
                       Write("W" + n + ".LSG",
                             Replace(Replace(importtest::kSite12Emi, " 10.0   150.0", " " + word + " 150.0"),
                                     " 10.0   90.0", " " + word + " 90.0")),
                       false,
                       {std::string("2 points skipped: Frequency ") + w.rule},
                       {100.0f, 1.0f},
                       {2}});
    // Only the second gate time changes, so five of the six points remain; the expected sweep
    // counts are two and five.
    cases.push_back({"VARNO",
                     kCmdImportTemFile,
                     Write("W" + n + ".TEM", Replace(importtest::kStn101Tem, "0.1100", w.varnoField)),
                     false,
                     {std::string("1 point skipped: Time ") + w.rule},
                     {0.087f, 0.14f, 1.0f, 2.0f, 0.1234f},
                     {2, 5}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // After the first import in this loop the document is unsaved, so each later import first asks
    // whether to save; answering No lets it go on.
    if (!static_cast<bool>(Shell().S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerFileSelector(c.path);
    if (c.prompt) KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
    for (std::size_t k = 0; k < c.boxes.size(); ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    // Counts the boxes already shown, so only this case's boxes are compared below.
    const std::size_t shown = Boxes().size();
    // The VARNO import shows no rotation dialog, so it gets no buttons; every other import is
    // given Ok, which keeps the current rotation choice.
    Run(c.command, c.command == kCmdImportTemFile ? std::vector<int>{} : std::vector<int>{kButtonOk});
    const std::vector<std::string> boxes = Boxes();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<std::ptrdiff_t>(shown), boxes.end()),
              c.boxes);
    // Each box this case added must carry the library message title.
    for (std::size_t k = shown; k < KitScriptMessageBoxes().size(); ++k)
      EXPECT_EQ(KitScriptMessageBoxes()[k].title, kLibraryMessageTitle);
    ASSERT_EQ(D().H.PointCount, static_cast<int>(c.taken.size()));
    // TIME(i, 1) holds the abscissa of point i, in Hz for MT files and in ms for TEM files.
    for (int i = 1; i <= D().H.PointCount; ++i) EXPECT_FLOAT_EQ(D().TIME(i, 1), c.taken[i - 1]) << i;
    ASSERT_EQ(D().H.SweepCount, static_cast<int>(c.nset.size()));
    for (int k = 1; k <= D().H.SweepCount; ++k) EXPECT_EQ(D().NSET(k), c.nset[k - 1]) << k;
  }
}

TEST_F(MtTemImportTest, DialogLoopRedrawsAndSwallows) {
  const std::string path = Write("SITEA.TBL", importtest::kSiteATbl);
  KitScriptAnswerFileSelector(path);
  // The command is queued without Run, so the messages scripted next arrive while the rotation
  // dialog runs its own loop, not after the import has finished.
  KitScriptCommand(kCmdImportTblFile);
  // While the dialog is open: a repaint redraws the preview, a menu command, a
  // mouse click and a close request are swallowed, a field change reads the choice.
  KitScriptExpose(kKitMainWindow);
  KitScriptCommand(kCmdHelpAbout);  // About: would need an answer if it ran
  // A click at 5000, 5000 in the main window; the dialog loop must swallow it.
  KitScriptMouse(kKitMouseButDown, kKitLeftButton, 5000, 5000, 10);
  KitScriptCloseRequest(kKitMainWindow);
  // A field change in the dialog while it waits; the import then finishes with Ok, and the
  // sounding name expected below still ends in XY.
  KitScriptFieldChanged(kDialogChooseMtRotation, kFieldMtRotationXy, kFieldMtRotationYx);
  KitScriptResize(kKitMainWindow);
  KitScriptPushButton(kDialogChooseMtRotation, kButtonOk);
  // Recording starts after the messages are queued but before they run, so only what the dialog
  // loop and the finished import draw gets recorded.
  KitDrawRecordEnable(true);
  KitDrawRecordClear();
  try {
    MainRunQueuedMessages();
  } catch (const KitScriptError& e) {
    ADD_FAILURE() << e.what();
  }
  // Counts the phase axis titles drawn in the main window, one for each phase graph drawn.
  int phaseTitles = 0;
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
    if (p.kind == KitPrimitiveKind::kText && p.text == "Phase (deg)") ++phaseTitles;
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  // The preview, its repaint and its resize, then the new sounding's own graphs.
  EXPECT_GE(phaseTitles, 4);
  // The close request sent during the dialog was swallowed, so no shutdown is pending afterwards.
  EXPECT_FALSE(Shell().ShutdownRequested);
  EXPECT_TRUE(KitScriptModalDialogs().empty());
  EXPECT_EQ(D().H.SoundingName, "SITEAXY");
  EXPECT_EQ(D().H.PointCount, 3);
  EXPECT_FLOAT_EQ(D().UVOLTS(2, 1), 4.0f);
}

// This file has a flagged second point: the test expects the mask set at point 2 for both values,
// and clear at points 1 and 3.
TEST_F(MtTemImportTest, EmiXyMasksFlaggedPointsAndTakesRotation) {
  const std::string path = Write("SITE12.LSG", importtest::kSite12Emi);
  KitScriptAnswerFileSelector(path);
  Run(kCmdImportEmiFile, {kButtonOk});
  EXPECT_EQ(KitScriptFileSelectors().at(0).filter, "EMI format MT data file|*.LSG;*.LSI|");
  EXPECT_EQ(D().H.SoundingName, "SITE12XY");
  ASSERT_EQ(D().H.PointCount, 3);
  EXPECT_FALSE(static_cast<bool>(D().LMASK(1, 1)));
  EXPECT_TRUE(static_cast<bool>(D().LMASK(2, 1)));
  EXPECT_TRUE(static_cast<bool>(D().LMASK(2, 2)));
  EXPECT_FALSE(static_cast<bool>(D().LMASK(3, 1)));
  EXPECT_EQ(D().H.RotationLabel, "30");
  // An exact comparison, because 1.5 is exactly representable as a float.
  EXPECT_EQ(D().H.StaticShift, 1.5f);
  EXPECT_FLOAT_EQ(D().UVOLTS(2, 1), 6.0f);
}

// A section of a mode already read, begun again after another mode, is
// refused with its message: the sounding keeps the points of the first one.
TEST_F(MtTemImportTest, EmiRepeatedSectionIsRefused) {
  // Inserts a second, lower-case xy section with one point before the TIPPER section; its
  // resistivity of 999 must not reach the sounding.
  std::string text = importtest::kSite12Emi;
  text.insert(text.find("TIPPER"), "zxy mode\n 1.0  999.0  0  0.05  45.0  0  1.0  0  0\n");
  KitScriptAnswerFileSelector(Write("SITE12.LSG", text));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdImportEmiFile, {kButtonOk});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"DUPLICATE XY DATA FOUND"});
  ASSERT_EQ(D().H.PointCount, 3);
  EXPECT_FLOAT_EQ(D().VOLTS(1, 1), 120.0f);
  EXPECT_FLOAT_EQ(D().VOLTS(3, 1), 200.0f);
}

TEST_F(MtTemImportTest, VarnoTemImport) {
  // An MT import takes the VARNO command out of the menu; a TEM import puts it back.
  KitScriptAnswerFileSelector(Write("SITE12.LSG", importtest::kSite12Emi));
  Run(kCmdImportEmiFile, {kButtonOk});
  // The menu state the test expects after an MT import is -1, and 1 after the TEM import below.
  EXPECT_EQ(Enabled(kCmdImportTemFile), -1);
  const std::string path = Write("STN101.TEM", importtest::kStn101Tem);
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);  // save changes: No
  KitScriptAnswerFileSelector(path);
  Run(kCmdImportTemFile);
  EXPECT_EQ(KitScriptFileSelectors().back().filter, "VARNO ASCII TEM Data File|*.TEM|");
  EXPECT_EQ(KitScriptFileSelectors().back().title, "VARNO ASCII TEM Data File");
  EXPECT_EQ(D().H.SoundingName, "STN101");
  EXPECT_EQ(D().H.DataType, "Central Loop TEM");
  EXPECT_EQ(D().H.PointCount, 6);
  EXPECT_EQ(D().H.SweepCount, 2);
  EXPECT_EQ(Shell().S.M.ValuesPerLayer, 1);
  EXPECT_TRUE(Shell().SM.D.TIME.sharesStorageWith(D().TIME));
  EXPECT_EQ(Enabled(kCmdImportTemFile), 1);

  // From the menu itself now: a file whose sweep line cannot be read changes nothing.
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
  std::string damaged = importtest::kStn101Tem;
  // The 16 replaced characters turn 50.000 into 5x.000, so the sweep line can no longer be read as
  // numbers.
  damaged.replace(damaged.find("10.000    50.000"), 16, "10.000    5x.000");
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerFileSelector(Write("BAD.TEM", damaged));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  // Sent through the user menu rather than as a scripted command, and run without Run's try/catch,
  // so a script error here ends the test.
  KitScriptUserMenu(kKitMainWindow, kCmdImportTemFile);
  MainRunQueuedMessages();
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "READ ERROR AT LINE    5");
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
}

// Each choice of kDialogChooseMtRotation, and the choice each import remembers for its next dialog.
TEST_F(MtTemImportTest, ChoicesAndTheRememberedOne) {
  const std::string edi = Write("SITE7.EDI", importtest::kSite7Edi);
  // The save-changes dialog is answered only while the document is unsaved; then the file selector
  // and the sequence-number prompt get the given answer.
  auto importEdi = [&](const std::string& answer) {
    if (!static_cast<bool>(Shell().S.Saved))
      KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);  // save changes: No
    KitScriptAnswerFileSelector(edi);
    KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, answer}});
  };
  // yx, preset when the dialog shows: a missing value of the file stays missing.
  importEdi("1");
  // Presetting the yx field makes the dialog open with yx selected; Ok then accepts it.
  KitScriptPresetDialog(kDialogChooseMtRotation, {{kFieldMtRotationYx, "1"}});
  Run(kCmdImportEdiFile, {kButtonOk});
  EXPECT_EQ(D().H.SoundingName, "SITE7YX");
  EXPECT_FLOAT_EQ(D().VOLTS(1, 1), 80.0f);
  EXPECT_FLOAT_EQ(D().VOLTS(1, 2), 45.0f);
  // EXPECT_EQ rather than a float tolerance, because the missing-value mark 1e20 is expected bit
  // for bit.
  EXPECT_EQ(D().VOLTS(4, 1), 1e20f);
  EXPECT_FLOAT_EQ(D().UVOLTS(1, 1), 6.25f);

  // The invariant, chosen by the user while the dialog waits; the dialog opened on yx.
  importEdi("1");
  // Each step runs while the dialog waits: this one checks that yx, chosen last time, is
  // preselected, then selects the invariant.
  KitScriptAddStep([] {
    EXPECT_EQ(KitScriptFieldText(kDialogChooseMtRotation, kFieldMtRotationYx), "1");
    KitScriptUserEnter(kDialogChooseMtRotation, kFieldMtRotationInvariant);
  });
  KitScriptAddStep([] { KitScriptUserClick(kDialogChooseMtRotation, kButtonOk); });
  Run(kCmdImportEdiFile);
  EXPECT_EQ(D().H.SoundingName, "SITE7Inv");
  // With xy 100 and yx 80 at point 1, the invariant expected is (100 + 80 + 2 * sqrt(100 * 80)) /
  // 4, about 89.72, which is the square of the mean of the two square roots.
  EXPECT_NEAR(D().VOLTS(1, 1), (180.0f + 2.0f * std::sqrt(8000.0f)) / 4.0f, 1e-3f);
  EXPECT_NEAR(D().VOLTS(1, 2), 45.1206f, 1e-3f);
  EXPECT_EQ(D().VOLTS(4, 1), 1e20f);  // no yx value there: no invariant either
  // The prompt showed 1, the answer given in the previous import.
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptInteger), "1");

  // A cancelled dialog keeps the last button selected for the next one, and the
  // sounding as it was; the prompt shows the last answer.
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
  importEdi("1");
  // The invariant is preselected from the last import; xy is then chosen and the dialog cancelled,
  // and that xy choice is the one expected next time.
  KitScriptAddStep([] {
    EXPECT_EQ(KitScriptFieldText(kDialogChooseMtRotation, kFieldMtRotationInvariant), "1");
    KitScriptUserEnter(kDialogChooseMtRotation, kFieldMtRotationXy);
    KitScriptUserClick(kDialogChooseMtRotation, kButtonCancel);
  });
  Run(kCmdImportEdiFile);
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
  // Asking for a data set the file lacks fails with an error box and no rotation dialog, so no
  // buttons are scripted.
  importEdi("7");  // no data set 7
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdImportEdiFile);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "PREMATURE END OF FILE AT LINE   25");
  importEdi("1");
  KitScriptAddStep([] {
    // xy is preselected even though it was chosen only in a cancelled dialog.
    EXPECT_EQ(KitScriptFieldText(kDialogChooseMtRotation, kFieldMtRotationXy), "1");
    KitScriptUserClick(kDialogChooseMtRotation, kButtonOk);
  });
  Run(kCmdImportEdiFile);
  // The prompt showed 7, the answer of the failed import before, so a failed read still updates
  // the remembered answer.
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptInteger), "7");
  EXPECT_EQ(D().H.SoundingName, "SITE7XY");

  // The EMI import keeps a choice of its own; a mode the file lacks is greyed.
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  // An EMI file with only an xy section: the yx and invariant choices are expected with state 0.
  KitScriptAnswerFileSelector(Write("XYONLY.LSG", "ZXY MODE\n 10 100 0 0.05 45 0 1 0 0\n"));
  KitScriptAddStep([] {
    EXPECT_EQ(KitScriptFieldText(kDialogChooseMtRotation, kFieldMtRotationXy), "1");
    EXPECT_EQ(KitScriptFieldState(kDialogChooseMtRotation, kFieldMtRotationYx), 0);
    EXPECT_EQ(KitScriptFieldState(kDialogChooseMtRotation, kFieldMtRotationInvariant), 0);
    KitScriptUserClick(kDialogChooseMtRotation, kButtonCancel);
  });
  Run(kCmdImportEmiFile);
  // Cancelling the EMI dialog leaves the EDI sounding in place.
  EXPECT_EQ(D().H.SoundingName, "SITE7XY");
}

}  // namespace
