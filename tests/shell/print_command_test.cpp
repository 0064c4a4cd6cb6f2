// File > Print through the whole program: the print selection dialog, the
// printer dialog, the printed document (a PDF file), the return to the screen,
// and the cancel and failure paths.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/settings_records.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "resources/command_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"
#include "tests/reports/report_fixture.h"
#include "tests/shell/shell_fixture.h"

using namespace shelltest;

namespace {

class PrintCommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    pdf_ = (WorkDir() / "report.pdf").string();
    KitHardcopySetPdfFile(pdf_);
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitHardcopySetPdfFile("");
    ShellTest::TearDown();
  }
  static std::vector<KitScriptField> Boxes(const char* states) {  // six "0"/"1", top to bottom
    const int ids[] = {kFieldPrintGraphic,           kFieldPrintData,
                       kFieldPrintLayeredModel,      kFieldPrintLayeredBounds,
                       kFieldPrintLayeredResolution, kFieldPrintSmoothModel};
    std::vector<KitScriptField> f;
    for (int i = 0; i < 6; ++i) f.push_back({ids[i], std::string(1, states[i])});
    return f;
  }
  bool MainWindowDrawn() const { return !KitDrawRecord(kKitMainWindow).empty(); }
  std::string pdf_;
};

}  // namespace

TEST_F(PrintCommandTest, DialogPresetFromTheFlagsInItsOrder) {
  const DialogResource* d = FindDialogResource(kDialogPrintSelection);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->title, "Print Selection");
  std::vector<int> ids;
  for (const DialogField& f : d->fields) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<int>{0, kFieldPrintGraphic, kFieldPrintData, kFieldPrintLayeredModel,
                                   kFieldPrintLayeredBounds, kFieldPrintLayeredResolution,
                                   kFieldPrintSmoothModel, kButtonOk, kButtonCancel}));
  EXPECT_STREQ(d->fields[0].text, "Select items to Print:");
  EXPECT_STREQ(d->fields[4].text, "Print Layered Equivalence Information");

  PrintSelectionFlags.LPDATA = false;
  PrintSelectionFlags.LPRESOLV = false;
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonCancel);
  Command(kCmdPrint);
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  const auto& shown = KitScriptModalDialogs()[0].shown;
  EXPECT_EQ(shown.at(kFieldPrintGraphic), "1");
  EXPECT_EQ(shown.at(kFieldPrintData), "0");
  EXPECT_EQ(shown.at(kFieldPrintLayeredResolution), "0");
  EXPECT_EQ(shown.at(kFieldPrintSmoothModel), "1");
}

TEST_F(PrintCommandTest, WholeReportIntoAPdfFileThenTheScreenAgain) {
  if (!reporttest::HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
  PreparedForName = "Acme Surveys [draft]";
  PrintSelectionFlags.LPWORK = true;  // the field sheet: the default sounding holds voltage and current
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk);
  KitScriptHardcopyOptions(1);
  Command(kCmdPrint);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
  EXPECT_TRUE(static_cast<bool>(Shell().TextPagesWanted));
  EXPECT_TRUE(MainWindowDrawn());
  EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);

  const auto sizes = reporttest::PdfPageSizes(pdf_);
  ASSERT_GE(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], std::make_pair(792, 612));  // the graph page, landscape
  for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], std::make_pair(612, 792)) << i;

  const std::vector<std::string> page2 = reporttest::PdfPageLines(pdf_, 2);
  ASSERT_GE(page2.size(), 6u);
  EXPECT_EQ(page2[0], "Default Data");
  EXPECT_EQ(page2[1], "Schlumberger Array");
  EXPECT_EQ(page2[2], "Northing: 0.0 Easting: 0.0 Elevation: 0.0");
  EXPECT_EQ(page2.back(), "Prepared for Acme Surveys");
  // The data listing of the default sounding (no synthetics): observed values at 2.32.
  int firstPoint = 0, fieldSheet = 0;
  for (const std::string& l : page2) {
    firstPoint += l == "1 4.00 0.800 159.9";
    fieldSheet += l == "1 4.00 0.800 72.00 28.00 2.57 16.15 159.9";
  }
  EXPECT_EQ(firstPoint, 1);
  EXPECT_EQ(fieldSheet, 1);
  for (std::size_t page = 3; page <= sizes.size(); ++page) {  // text page 2 on: the header
    const std::vector<std::string> lines = reporttest::PdfPageLines(pdf_, static_cast<int>(page));
    EXPECT_EQ(lines.front(), "Default Data Page " + std::to_string(page - 1));
    EXPECT_EQ(lines.back(), "Prepared for Acme Surveys");
  }
}

TEST_F(PrintCommandTest, GraphPageFrameLinesAtTheirInchPositions) {
  if (!reporttest::HaveProgram("/usr/bin/pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk, Boxes("100000"));
  KitScriptHardcopyOptions(1);
  Command(kCmdPrint);
  EXPECT_FALSE(static_cast<bool>(Shell().TextPagesWanted));
  ASSERT_EQ(reporttest::PdfPageSizes(pdf_).size(), 1u);
  constexpr int kDpi = 50;
  std::string pgm;
  ASSERT_EQ(reporttest::RunCommand("/usr/bin/pdftoppm -r 50 -gray '" + pdf_ + "' | cat", pgm), 0);
  int w = 0, h = 0, maxv = 0, consumed = 0;
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &w, &h, &maxv, &consumed), 3);
  const auto* px = reinterpret_cast<const unsigned char*>(pgm.data()) + consumed + 1;
  ASSERT_EQ(w, 11 * kDpi);
  // Each frame's left edge: a dark column at x + 0.5 in, over the frame's height
  // from 8.25 - top to 8.25 - bottom inches from the top of the sheet.
  const ShellStateRecord& sh = Shell();
  for (const GraphFrame* f : {&sh.DataFrames[0], &sh.ModelFrames[0]}) {
    const float end =
        f->OriginY + f->LengthY * static_cast<float>(f->IntervalsY);  // the model's depth runs down
    const float bottom = std::min(f->OriginY, end), top = std::max(f->OriginY, end);
    const int column = static_cast<int>(std::lround((f->OriginX + 0.5f) * kDpi));
    int best = 0;
    for (int x = column - 1; x <= column + 1; ++x) {
      int dark = 0, rows = 0;
      for (int y = static_cast<int>((8.25f - top) * kDpi) + 2;
           y < static_cast<int>((8.25f - bottom) * kDpi) - 2; ++y, ++rows)
        dark += px[y * w + x] < 160;
      best = std::max(best, rows > 0 ? 100 * dark / rows : 0);
    }
    EXPECT_GE(best, 90) << "frame at x " << f->OriginX;
  }
}

TEST_F(PrintCommandTest, CancelledPrintsChangeNothing) {
  struct Case {
    const char* what;
    int exit;
    const char* boxes;
    int printer;  // -1: not reached
    bool flagsKept;
  };
  const Case cases[] = {
      {"Cancel in the selection, boxes changed", 2, "000111", -1, true},
      {"nothing ticked", 1, "000000", -1, false},
      {"Cancel in the printer dialog", 1, "010000", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintSelectionFlags = PrintSelectionFlagsRecord{};
    PrintSelectionFlags.LPBOUNDS = true;
    Shell().TextPagesWanted = true;
    WriteFile(pdf_, "old report");
    const auto stamp = fs::last_write_time(pdf_);
    const PrintSelectionFlagsRecord flags = PrintSelectionFlags;
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
    KitDrawRecordClear();
    KitScriptAnswerDialog(kDialogPrintSelection, c.exit, Boxes(c.boxes));
    if (c.printer >= 0) KitScriptHardcopyOptions(c.printer);
    Command(kCmdPrint);
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(ReadFile(pdf_), "old report");
    EXPECT_EQ(fs::last_write_time(pdf_), stamp);
    EXPECT_EQ(std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator()), 2);  // + ZOLT.dbg
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
    EXPECT_FALSE(MainWindowDrawn());
    EXPECT_TRUE(KitDrawRecord(kKitHardcopyTarget).empty());
    const PrintSelectionFlagsRecord& now = PrintSelectionFlags;
    if (c.flagsKept) {
      EXPECT_TRUE(static_cast<bool>(Shell().TextPagesWanted));
      EXPECT_EQ(static_cast<bool>(now.LPMODELS), static_cast<bool>(flags.LPMODELS));
      EXPECT_EQ(static_cast<bool>(now.LPGRAPH), static_cast<bool>(flags.LPGRAPH));
    } else {
      EXPECT_EQ(static_cast<bool>(Shell().TextPagesWanted), c.boxes[1] == '1');
      EXPECT_FALSE(static_cast<bool>(now.LPGRAPH));
    }
    EXPECT_TRUE(static_cast<bool>(now.LPBOUNDS));  // no box: never changed by the dialog
  }
}

TEST_F(PrintCommandTest, AFailedPrintRunIsReportedOnceAfterTheScreenIsBack) {
  const std::string missing = (WorkDir() / "no-such-folder" / "report.pdf").string();
  KitHardcopySetPdfFile(missing);
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk);
  KitScriptHardcopyOptions(1);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Command(kCmdPrint);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_NE(KitScriptMessageBoxes()[0].message.find("no-such-folder"), std::string::npos)
      << KitScriptMessageBoxes()[0].message;
  EXPECT_TRUE(MainWindowDrawn());
  EXPECT_FALSE(fs::exists(missing));
}
