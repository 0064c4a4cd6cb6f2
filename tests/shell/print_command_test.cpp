// File > Print through the whole program: the print selection dialog, the
// printer dialog, the printed document (a PDF file), the return to the screen,
// and the cancel and failure paths.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/settings_records.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"
#include "tests/exchange/import_fixtures.h"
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
  // File > Print into `pdf` through the kept printer: from the main window with
  // the six boxes as given ("" leaves them as they are), or from the well-log window.
  void Print(const std::string& pdf, const char* boxes, bool wellLog = false) {
    KitHardcopySetPdfFile(pdf);
    if (!wellLog) {
      if (*boxes != '\0') {
        KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk, Boxes(boxes));
      } else {
        KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk);
      }
    }
    KitScriptHardcopyOptions(1);
    ASSERT_TRUE(Command(kCmdPrint, wellLog ? Shell().WellLogWindowHandle : kKitMainWindow));
  }
  // Share (percent) of dark pixels down a frame's left edge on a rendered
  // graph page: the 10 x 8 inch page centred on landscape letter paper.
  static int LeftEdgeDarkPercent(const reporttest::PdfPageImage& page, const GraphFrame& f) {
    const float end = f.OriginY + f.LengthY * static_cast<float>(f.IntervalsY);  // a depth axis runs down
    const float bottom = std::min(f.OriginY, end), top = std::max(f.OriginY, end);
    const int column = static_cast<int>(std::lround((f.OriginX + 0.5f) * kDpi));
    int best = 0;
    for (int x = column - 1; x <= column + 1; ++x) {
      int dark = 0, rows = 0;
      for (int y = static_cast<int>((8.25f - top) * kDpi) + 2;
           y < static_cast<int>((8.25f - bottom) * kDpi) - 2; ++y, ++rows) {
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                                    static_cast<std::size_t>(x));
        dark += static_cast<unsigned char>(page.rgb[at + 1]) < 160;
      }
      best = std::max(best, rows > 0 ? 100 * dark / rows : 0);
    }
    return best;
  }
  // True when every pixel of the page is grey (black text, no colour).
  static bool OnlyGrey(const reporttest::PdfPageImage& page) {
    for (std::size_t i = 0; i + 2 < page.rgb.size(); i += 3) {
      if (page.rgb[i] != page.rgb[i + 1] || page.rgb[i] != page.rgb[i + 2]) return false;
    }
    return true;
  }
  static constexpr int kDpi = 50;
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

// File > Print of an imported TEM sounding's data listing: the gate times and
// the voltages are headed as what they are, in their units, never as spacings
// and resistivities.
TEST_F(PrintCommandTest, TemDataListingHeadsTimesAndVoltages) {
  WriteFile(WorkDir() / "STN101.TEM", importtest::kStn101Tem);
  KitScriptAnswerFileSelector((WorkDir() / "STN101.TEM").string());
  ASSERT_TRUE(Command(kCmdImportTemFile));
  ASSERT_EQ(Shell().S.D.H.DataType, "Central Loop TEM");
  std::string volts = Shell().S.D.H.VoltageUnits.trimmed();
  if (volts.front() != '(') volts = "(" + volts + ")";
  KitDrawRecordClear();
  Print(pdf_, "010000");
  const std::vector<reporttest::DrawnText> t = reporttest::HardcopyTexts();
  const reporttest::DrawnText* no = reporttest::FindText(t, "No.");
  ASSERT_NE(no, nullptr);
  std::vector<std::string> line3, line4;
  for (const reporttest::DrawnText& d : reporttest::TextsAt(t, no->y)) line3.push_back(d.text);
  const reporttest::DrawnText* ms = reporttest::FindText(t, "(ms)");
  ASSERT_NE(ms, nullptr);
  for (const reporttest::DrawnText& d : reporttest::TextsAt(t, ms->y)) line4.push_back(d.text);
  EXPECT_EQ(line3, (std::vector<std::string>{"No.", "Time", "Voltage", "Voltage", "DIFFERENCE", "Voltage",
                                             "DIFFERENCE"}));
  EXPECT_EQ(line4, (std::vector<std::string>{"(ms)", volts, volts, "(percent)", volts, "(percent)"}));
  EXPECT_EQ(reporttest::FindText(t, "Spacing"), nullptr);
  EXPECT_EQ(reporttest::FindText(t, "Resistivity"), nullptr);
}

// A TEM sounding in V/A read by the flat TEM import: the data listing prints
// each late-time voltage with its leading digits, never as 0.0 or -0.0, and
// the text reads back as the value; a voltage of some size keeps its decimals.
TEST_F(PrintCommandTest, TemVoltagesInVoltsPerAmpPrintTheirDigits) {
  const float volts[] = {0.5f, 8.394e-4f, -2.509e-6f};
  WriteFile(WorkDir() / "tem.dat", "0.1 0.5\n0.2 8.394e-4\n0.4 -2.509e-6\n");
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                        {{kRadioCentralLoop, "x"}, {kRadioMilliseconds, "x"}, {kRadioVoltsPerAmp, "x"}});
  KitScriptAnswerFileSelector((WorkDir() / "tem.dat").string());
  KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                        {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
  shelltest::AddTemLoopAndSweepStep();
  ASSERT_TRUE(Command(kCmdImportTemData));
  ASSERT_EQ(KitScriptPendingSteps(), 0);
  ASSERT_EQ(Shell().S.D.H.VoltageUnits.trimmed(), "V/Amp");
  ASSERT_EQ(Shell().S.D.H.PointCount, 3);
  KitDrawRecordClear();
  Print(pdf_, "010000");
  const std::vector<reporttest::DrawnText> t = reporttest::HardcopyTexts();
  const char* shown[] = {"0.500", "8.394E-04", "-2.509E-06"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // The point's line: number, time, observed voltage, in order of x.
    std::map<float, std::string> row;
    for (const reporttest::DrawnText& d : t) {
      if (d.text != FormatI(i, 3) || std::fabs(d.x - 0.3f) > 1e-5f) continue;
      for (const reporttest::DrawnText& e : reporttest::TextsAt(t, d.y)) row[e.x] = e.text;
    }
    ASSERT_GE(row.size(), 3u);
    std::string text = std::next(row.begin(), 2)->second;
    text.erase(0, text.find_first_not_of(' '));
    EXPECT_EQ(text, shown[i - 1]);
    const float v = volts[i - 1];
    EXPECT_NEAR(std::stod(text), v, 1e-3 * std::fabs(v)) << text;
  }
}

TEST_F(PrintCommandTest, GraphPageFrameLinesAtTheirInchPositions) {
  if (!reporttest::HaveProgram("/usr/bin/pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk, Boxes("100000"));
  KitScriptHardcopyOptions(1);
  Command(kCmdPrint);
  EXPECT_FALSE(static_cast<bool>(Shell().TextPagesWanted));
  ASSERT_EQ(reporttest::PdfPageSizes(pdf_).size(), 1u);
  const std::vector<reporttest::PdfPageImage> pages = reporttest::PdfPageImages(pdf_, kDpi);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].width, 11 * kDpi);
  const ShellStateRecord& sh = Shell();
  for (const GraphFrame* f : {&sh.DataFrames[0], &sh.ModelFrames[0]})
    EXPECT_GE(LeftEdgeDarkPercent(pages[0], *f), 90) << "frame at x " << f->OriginX;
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
    ResetCoreState();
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

// A 16 KB file system of the test's own (tests run as root); unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : path_(where) {
    fs::create_directories(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path path_;
  bool mounted_ = false;
};

// A print whose file cannot be written whole: one message naming the file and
// the reason once the screen is back, an earlier file of that name kept whole,
// no part file left, the document unchanged; the next print is as good as one
// printed before the failure.
TEST_F(PrintCommandTest, AFileThatCannotBeWrittenIsReportedAndReplacesNothing) {
  if (!reporttest::HavePdfTools() || !reporttest::HaveProgram("/usr/bin/pdftoppm"))
    GTEST_SKIP() << "poppler-utils are not installed";
  ImportFiveSampleWellLog();
  const std::string fresh = (WorkDir() / "fresh.pdf").string();
  Print(fresh, "");
  const std::vector<reporttest::PdfPageImage> freshReport = reporttest::PdfPageImages(fresh, kDpi);
  ASSERT_GE(freshReport.size(), 2u);
  Print(fresh, "", true);
  const std::vector<reporttest::PdfPageImage> freshWellLog = reporttest::PdfPageImages(fresh, kDpi);
  ASSERT_EQ(freshWellLog.size(), 1u);

  SmallDisk disk(WorkDir() / "small");
  struct Case {
    const char* what;
    std::string file;
    const char* reason;
    bool old;  // an earlier file of that name to keep whole
    bool wellLog;
  };
  std::vector<Case> cases = {
      {"no such folder", (WorkDir() / "no-such-folder" / "report.pdf").string(), "No such file or directory",
       false, false},
      // A device is no file to print into: refused, and left as it is.
      {"a full device", "/dev/full", "/dev/full IS NOT A FILE", false, false},
      {"a full device, the well log", "/dev/full", "/dev/full IS NOT A FILE", false, true},
  };
  if (disk.mounted()) {
    const std::string small = (WorkDir() / "small" / "report.pdf").string();
    cases.push_back({"a small disk", small, "THE DISK IS FULL", true, false});
    cases.push_back({"a small disk, the well log", small, "THE DISK IS FULL", true, true});
    WriteFile(WorkDir() / "small" / "filler", std::string(8192, 'x'));  // less room than a well-log page
  } else {
    ADD_FAILURE() << "a 16 KB tmpfs could not be mounted (tests run as root)";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.old) WriteFile(c.file, "old report");
    const fs::path folder = fs::path(c.file).parent_path();
    const auto entries = [&folder] {
      std::error_code ec;
      return fs::is_directory(folder, ec)
                 ? std::distance(fs::directory_iterator(folder), fs::directory_iterator())
                 : 0;
    };
    const auto entriesBefore = entries();
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitDrawRecordClear();
    long entriesSeen = -1;  // while the message shows
    KitScriptAnswerMessageBox(kKitAnswerOk, [&](std::string_view) { entriesSeen = entries(); });
    Print(c.file, "", c.wellLog);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    const std::string message = KitScriptMessageBoxes().back().message;
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_FALSE(KitDrawRecord(c.wellLog ? Shell().WellLogWindowHandle : kKitMainWindow).empty())
        << "the window is drawn again";
    EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
    if (c.old) {
      EXPECT_EQ(ReadFile(c.file), "old report");
    }
    if (c.file != "/dev/full") {
      EXPECT_EQ(entries(), entriesBefore) << "no part file left";
      EXPECT_EQ(entriesSeen, entriesBefore) << "no part file while the message shows";
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    const std::string after = (WorkDir() / "after.pdf").string();
    Print(after, "", c.wellLog);
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1) << "the next print goes well";
    EXPECT_TRUE(reporttest::PdfPageImages(after, kDpi) == (c.wellLog ? freshWellLog : freshReport));
  }
}

// File > Print into a PDF file past the user's file-size limit (ulimit -f): said in
// the words every save uses, the old file whole, and the folder as it was while the
// message shows.
TEST_F(PrintCommandTest, APrintPastTheFileSizeLimitIsSaidInTheProgramsWords) {
  const fs::path file = WorkDir() / "limited.pdf";
  Print(file.string(), "");
  ASSERT_GT(fs::file_size(file), 4000u);
  WriteFile(file, "old report");
  const auto names = [this] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(WorkDir()))
      if (e.path().filename() != "ZOLT.dbg") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before = names();
  std::vector<std::string> seen;
  const std::size_t boxes = KitScriptMessageBoxes().size();
  KitScriptAnswerMessageBox(kKitAnswerOk, [&](std::string_view) { seen = names(); });
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = 4000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  Print(file.string(), "");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Unable to write the print file " + file.string() +
                "\r\nTHE FILE IS TOO LARGE FOR THE USER'S FILE SIZE LIMIT");
  EXPECT_EQ(ReadFile(file), "old report");
  EXPECT_EQ(seen, before);
  EXPECT_EQ(names(), before);
}

// File > Print into a PDF file marked read-only: refused in Save's words, the file
// as it was, nothing left beside it, the document unchanged.
TEST_F(PrintCommandTest, AReadOnlyFileIsRefusedAsSaveRefusesIt) {
  const fs::path file = WorkDir() / "kept.pdf";
  WriteFile(file, "old report");
  fs::permissions(file, fs::perms(0444));
  const auto entries = std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator());
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
  const std::size_t boxes = KitScriptMessageBoxes().size();
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Print(file.string(), "");
  ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Unable to write the print file " + file.string() + "\r\nFILE IS READ-ONLY!");
  EXPECT_EQ(ReadFile(file), "old report");
  EXPECT_EQ(std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator()), entries);
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
}

// One run, one kept printer: every job prints what the same job prints first,
// whatever printed before it (the graph's last colour and text transform, the
// well log's, a report's footer).
TEST_F(PrintCommandTest, EveryJobStartsFromTheSameDrawingState) {
  if (!reporttest::HavePdfTools() || !reporttest::HaveProgram("/usr/bin/pdftoppm"))
    GTEST_SKIP() << "poppler-utils are not installed";
  PreparedForName = "Acme Surveys";
  ImportFiveSampleWellLog();
  ASSERT_TRUE(Command(kCmdMultipleIterations));  // an inverted sounding: synthetics, resolution
  ASSERT_TRUE(static_cast<bool>(Shell().S.InversionValid));
  struct Job {
    const char* name;
    const char* boxes;
    bool wellLog;
  };
  const Job jobs[] = {{"well", "", true},
                      {"report", "111111", false},
                      {"report-again", "111111", false},
                      {"graph", "100000", false},
                      {"text", "011111", false},
                      {"well-again", "", true},
                      {"report-last", "111111", false}};
  std::map<std::string, std::vector<reporttest::PdfPageImage>> images;
  std::map<std::string, std::vector<std::vector<std::string>>> texts;
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    const std::string pdf = (WorkDir() / (std::string(job.name) + ".pdf")).string();
    Print(pdf, job.boxes, job.wellLog);
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
    images[job.name] = reporttest::PdfPageImages(pdf, kDpi);
    for (std::size_t page = 1; page <= images[job.name].size(); ++page)
      texts[job.name].push_back(reporttest::PdfPageLines(pdf, static_cast<int>(page)));
  }
  const auto& report = images["report"];
  ASSERT_GE(report.size(), 2u);
  const ShellStateRecord& sh = Shell();
  for (const GraphFrame* f : {&sh.DataFrames[0], &sh.ModelFrames[0]})
    EXPECT_GE(LeftEdgeDarkPercent(report[0], *f), 90) << "frame at x " << f->OriginX;
  for (std::size_t page = 1; page < report.size(); ++page) EXPECT_TRUE(OnlyGrey(report[page])) << page;
  ASSERT_EQ(images["well"].size(), 1u);

  for (const char* again : {"report-again", "report-last"}) {
    EXPECT_TRUE(images[again] == report) << again;
    EXPECT_EQ(texts[again], texts["report"]) << again;
  }
  ASSERT_EQ(images["graph"].size(), 1u);
  EXPECT_TRUE(images["graph"][0] == report[0]);
  ASSERT_EQ(images["text"].size(), report.size() - 1);
  for (std::size_t page = 1; page < report.size(); ++page) {
    EXPECT_TRUE(images["text"][page - 1] == report[page]) << "text page " << page;
    EXPECT_EQ(texts["text"][page - 1], texts["report"][page]);
  }
  EXPECT_TRUE(images["well-again"] == images["well"]);
}

// A DC file with IP read as Schlumberger apparent resistivity with IP, then
// File > Print of the data listing before any Forward, after Forward, and
// after Transfer Synthetic to Data (which leaves no synthetics): each time
// both readings of every point print, each under its own heading of the data
// block. Before Forward the apparent resistivity printed under IP DATA and
// the IP readings nowhere.
TEST_F(PrintCommandTest, DcIpReadingsPrintUnderTheirHeadingsInEveryState) {
  WriteFile(WorkDir() / "ip.dat", "1.5 0.5 120 5.5\n2 0.5 110 6.25\n3 0.5 95 7\n5 0.5 80 8.5\n");
  AnswerSchlumbergerIpImport(WorkDir() / "ip.dat");
  ASSERT_TRUE(Command(kCmdImportDcIpData));
  ASSERT_EQ(Shell().S.D.H.PointCount, 4);
  ASSERT_EQ(Shell().S.D.H.ValueCount, 2);
  const auto printed = [&](const char* state) {
    SCOPED_TRACE(state);
    KitDrawRecordClear();
    Print(pdf_, "010000");
    EXPECT_EQ(
        reporttest::ObservedValuesUnderHeadings(pdf_, reporttest::HardcopyTexts(), Shell().S, {1.95f, 2.45f}),
        "");
  };
  ASSERT_FALSE(static_cast<bool>(Shell().S.SyntheticsValid));
  printed("imported");
  ASSERT_TRUE(Command(kCmdForward));
  ASSERT_TRUE(static_cast<bool>(Shell().S.SyntheticsValid));
  printed("after Forward");
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
  ASSERT_TRUE(Command(kCmdTransferSynthetic));
  ASSERT_FALSE(static_cast<bool>(Shell().S.SyntheticsValid));
  printed("after Transfer Synthetic to Data");
}
