// Printed documents through the printer path into PDF files: pages, orientation,
// return to the screen, the printer dialog's answer and failures.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "support/name_racer.h"
#include "tests/kit_draw/draw_fixture.h"
#include "tests/kit_draw/file_helpers.h"

namespace {

void PrinterStart() {
  KitGrInit("HP");
  ASSERT_EQ(KitHardcopyOutput(" "), 0) << KitHardcopyError();
}

void GraphPage() {
  PrinterStart();
  IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
  KitLineSettings(2, 10);
  IGrColourN(0);
  KitMoveTo(1.0f, 4.0f);
  KitLineTo(9.0f, 4.0f);
  KitTextJustify(1, 0.0f);
  KitTextOut(5.0f, 7.0f, "Apparent Resistivity");
  EXPECT_EQ(IGrHardCopy("S"), 0);
}

void TextPage(const char* line) {
  IGrUnits(0.0f, 0.0f, 7.5f, 12.0f);
  WGrTextFont(103, 1, 0.022f * 0.55f, 0.04f * 0.55f, 2);
  IGrColour("BLACK");
  KitTextJustify(0, 0.0f);
  KitTextOut(0.0f, 11.5f, line);
}

// "Page    1 size: 792 x 612 pts (letter)" lines of pdfinfo.
std::vector<std::pair<int, int>> PageSizes(const std::string& pdf) {
  std::string out;
  RunCommand("/usr/bin/pdfinfo -f 1 -l 99 '" + pdf + "' 2>/dev/null", out);
  std::vector<std::pair<int, int>> sizes;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string page, number, size, x;
    double w = 0, h = 0;
    if (words >> page >> number >> size >> w >> x >> h && page == "Page" && size == "size:" && x == "x")
      sizes.emplace_back(static_cast<int>(w), static_cast<int>(h));
  }
  return sizes;
}

}  // namespace

class Hardcopy : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    KitHardcopySelect(1, kKitDevicePrinter);
  }
  void TearDown() override {
    KitHardcopySetPdfFile("");
    DrawTest::TearDown();
  }
};

TEST_F(Hardcopy, PrintRunIsOneDocumentWithGraphAndTextPages) {
  REQUIRE_TOOL(HaveProgram("/usr/bin/pdfinfo"), "pdfinfo");
  ScratchDir dir("print-run");
  const std::string pdf = dir.File("report.pdf");
  KitHardcopySetPdfFile(pdf);
  KitScriptHardcopyOptions(1);
  ASSERT_EQ(WHardcopyOptions(), 1);
  EXPECT_EQ(KitHardcopyDialogExit(), 1);
  const std::vector<int> screen = Pixels();

  GraphPage();
  EXPECT_FALSE(KitHardcopyActive());
  KitHardcopyOption(5, 2);
  PrinterStart();
  TextPage("Sounding 1");
  KitCharSize(0.7f, 0.55f);
  IGrEndPage(" ");
  EXPECT_EQ(IGrHardCopy("S"), 0);
  PrinterStart();
  TextPage("Page  2");
  EXPECT_EQ(IGrHardCopy("S"), 0);
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "the document is written when printing ends";
  KitGrInit(" ");

  EXPECT_EQ(CountDiff(screen, Pixels()), 0) << "the screen is not drawn on while printing";
  ASSERT_TRUE(std::filesystem::exists(pdf)) << KitHardcopyError();
  EXPECT_EQ(ReadAll(pdf).substr(0, 5), "%PDF-");
  const auto sizes = PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_GT(sizes[0].first, sizes[0].second) << "graph page in landscape";
  EXPECT_LT(sizes[1].first, sizes[1].second) << "text pages upright";
  EXPECT_LT(sizes[2].first, sizes[2].second);
  EXPECT_EQ(dir.Entries(), 1) << "no temporary file left";
  EXPECT_EQ(KitDrawRecord(kKitHardcopyTarget).size(), 4u);
}

TEST_F(Hardcopy, GraphPageIsDrawnAtOneInchPerUnit) {
  REQUIRE_TOOL(HaveProgram("/usr/bin/pdftoppm"), "pdftoppm");
  ScratchDir dir("graph-page");
  const std::string pdf = dir.File("graph.pdf");
  ASSERT_EQ(KitHardcopyOutput(pdf), 0);  // the printer device into a named PDF file
  IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
  KitLineSettings(2, 20);
  KitMoveTo(1.0f, 4.0f);
  KitLineTo(9.0f, 4.0f);
  ASSERT_EQ(KitHardcopyOutput("S"), 0);
  KitGrInit(" ");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << KitHardcopyError();
  // Render at 10 dots per inch as a plain grey map and find the dark row.
  std::string pgm;
  ASSERT_EQ(RunCommand("/usr/bin/pdftoppm -r 10 -gray '" + pdf + "' | cat", pgm), 0);
  int w = 0, h = 0, maxv = 0, consumed = 0;
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &w, &h, &maxv, &consumed), 3);
  const unsigned char* px = reinterpret_cast<const unsigned char*>(pgm.data()) + consumed + 1;
  ASSERT_EQ(w, 110);  // letter, landscape
  ASSERT_EQ(h, 85);
  int darkMin = w, darkMax = -1, darkRow = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (px[y * w + x] < 128) {
        darkMin = std::min(darkMin, x);
        darkMax = std::max(darkMax, x);
        darkRow = y;
      }
    }
  }
  // The 10 x 8 page is centred: x 1..9 inches lies at 1.5..9.5 inches on paper.
  EXPECT_NEAR(darkMin, 15, 1);
  EXPECT_NEAR(darkMax, 95, 1);
  EXPECT_NEAR(darkRow, 42, 1);
}

TEST_F(Hardcopy, EmptyDocumentWritesNothing) {
  ScratchDir dir("empty");
  const std::string pdf = dir.File("old.pdf");
  WriteAll(pdf, "old contents");
  KitHardcopySetPdfFile(pdf);
  PrinterStart();
  EXPECT_EQ(IGrHardCopy("S"), 0);
  KitGrInit(" ");
  EXPECT_EQ(ReadAll(pdf), "old contents");
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(Hardcopy, DrawingReturnsToTheWindowAfterTheFinish) {
  ScratchDir dir("return");
  KitHardcopySetPdfFile(dir.File("x.pdf"));
  PrinterStart();
  EXPECT_TRUE(KitHardcopyActive());
  KitMoveTo(1, 1);
  KitLineTo(2, 2);
  EXPECT_EQ(IGrHardCopy("S"), 0);
  EXPECT_FALSE(KitHardcopyActive());
  KitLineTo(3, 3);
  EXPECT_EQ(KitDrawRecord(kKitHardcopyTarget).size(), 1u);
  EXPECT_EQ(KitDrawRecord(kTestWindow).size(), 1u);
  KitGrInit(" ");
}

// Whatever the document before left (colour, line, mode, font, character
// size, alignment, position), the next one starts from the same state.
TEST_F(Hardcopy, EveryDocumentStartsFromTheSameDrawingState) {
  ScratchDir dir("state");
  KitHardcopySetPdfFile(dir.File("first.pdf"));
  PrinterStart();
  IGrUnits(0.0f, 0.0f, 7.5f, 12.0f);
  IGrColourN(10);
  KitLineSettings(3, 40, 2);
  KitFillPattern(0, 2, 3);
  WGrTextFont(103, 3, 0.02f, 0.05f, 1);
  KitCharSize(0.7f, 0.55f);
  KitTextJustify(2, 90.0f);
  KitTextDigitColumns(true);
  KitMoveTo(3.0f, 4.0f);
  KitTextOut(1.0f, 1.0f, "footer");
  EXPECT_EQ(IGrHardCopy("S"), 0);
  KitGrInit(" ");
  KitDrawMode("E");  // the screen's exclusive-or mode in between
  KitMoveTo(5.0f, 5.0f);

  KitHardcopySetPdfFile(dir.File("second.pdf"));
  KitDrawRecordClear();
  PrinterStart();
  IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
  KitLineTo(1.0f, 1.0f);
  KitTextOut(2.0f, 2.0f, "title");
  KitPolygonFill(std::vector<float>{1, 2, 2}.data(), std::vector<float>{1, 1, 2}.data(), 3);
  EXPECT_EQ(IGrHardCopy("S"), 0);
  KitGrInit(" ");
  const std::vector<KitPrimitive>& drawn = KitDrawRecord(kKitHardcopyTarget);
  ASSERT_EQ(drawn.size(), 3u);
  const KitPrimitive& line = drawn[0];
  EXPECT_EQ(line.x1, 0.0f);
  EXPECT_EQ(line.y1, 0.0f);
  const KitPrimitive& text = drawn[1];
  for (const KitPrimitive* p : {&line, &text, &drawn[2]}) {
    EXPECT_EQ(p->rgb, 0x000000);
    EXPECT_FALSE(p->xorMode);
    EXPECT_EQ(p->printWidth, 1);
    EXPECT_EQ(p->lineStyle, 0);
    EXPECT_EQ(p->fillStyle, 4);
  }
  EXPECT_EQ(text.family, 102);
  EXPECT_EQ(text.fontStyle, 1);
  EXPECT_EQ(text.justify, 0);
  EXPECT_EQ(text.angle, 0.0f);
  EXPECT_FALSE(text.digitColumns);
  EXPECT_NEAR(text.charHeight, 0.032f * 8.0f, 1e-6f);
  EXPECT_NEAR(text.charWidth, 0.012f * 10.0f, 1e-6f);
}

TEST_F(Hardcopy, FailuresAreReported) {
  EXPECT_NE(IGrHardCopy("S"), 0) << "a finish without a start";
  EXPECT_FALSE(KitHardcopyError().empty());
  EXPECT_NE(KitHardcopyOutput("/no/such/folder/x.pdf"), 0);
  EXPECT_EQ(KitHardcopyError(), "cannot write /no/such/folder/x.pdf: No such file or directory");
  EXPECT_FALSE(KitHardcopyActive());
}

// A printed document into a read-only file, or through a link planted in a shared
// folder (sticky, everyone may write it) by a user who owns neither the link's
// folder nor is this user: nothing is written, the reason names the file or the
// link. Links of other users are made as root.
TEST_F(Hardcopy, AReadOnlyFileOrAPlantedLinkIsNotWritten) {
  ScratchDir dir("refused");
  const std::string pdf = dir.File("old.pdf");
  WriteAll(pdf, "old contents");
  std::filesystem::permissions(pdf, std::filesystem::perms(0444));
  KitHardcopySetPdfFile(pdf);
  GraphPage();
  KitGrInit(" ");
  EXPECT_EQ(KitHardcopyError(), pdf + " is read-only");
  EXPECT_EQ(KitHardcopyRefusal().why, kKitReadOnlyFile);
  EXPECT_EQ(ReadAll(pdf), "old contents");
  EXPECT_EQ(dir.Entries(), 1);

  if (::geteuid() != 0) return;
  const std::filesystem::path shared = dir.Path() / "shared";
  std::filesystem::create_directories(shared);
  ASSERT_EQ(::chown(shared.c_str(), 1001, 1001), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  std::filesystem::permissions(pdf, std::filesystem::perms(0644));
  const std::string link = (shared / "out.pdf").string();
  std::filesystem::create_symlink(pdf, link);
  ASSERT_EQ(::lchown(link.c_str(), 1002, 1002), 0);
  KitHardcopySetPdfFile(link);
  GraphPage();
  KitGrInit(" ");
  EXPECT_EQ(KitHardcopyError(), link + " is a link this user may not follow");
  EXPECT_EQ(KitHardcopyRefusal().why, kKitLinkNotFollowed);
  EXPECT_EQ(KitHardcopyRefusal().path, link);
  EXPECT_EQ(ReadAll(pdf), "old contents");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Printing into a file whose name another user keeps swapping between a pipe and
// a link to one of this user's files, in a shared folder: through the printer set
// to print into that file and into the file named at the start, no print ever
// writes the file the link leads to, or into the pipe. Each is refused, naming
// the name.
TEST_F(Hardcopy, ARacingSecondUserNeverGetsAnotherFileWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can play a second user";
  ScratchDir dir("race");
  const std::filesystem::path shared = dir.Path() / "shared";
  std::filesystem::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string victim = dir.File("report.pdf");
  std::string original;
  for (int k = 0; k < 200; ++k) original += "line " + std::to_string(k) + " of an earlier report\n";
  WriteAll(victim, original);
  ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
  const std::string name = (shared / "out.pdf").string();
  NameRacer racer(shared, "out.pdf", victim, 65534);
  ASSERT_TRUE(racer.Racing());
  int printed = 0;
  std::string wrong;
  // Each print is slow beside a save (a PDF document each time): fewer tries than
  // the shared route's test, still far more than a print racing an unsafe writer needs.
  for (int k = 0; k < 60; ++k) {
    if (k % 2 == 0) {
      KitHardcopySetPdfFile(name);  // the printer dialog's "print to file"
      PrinterStart();
    } else {
      KitHardcopySetPdfFile("");
      KitGrInit("HP");
      ASSERT_EQ(KitHardcopyOutput(name), 0) << KitHardcopyError();
    }
    IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
    KitMoveTo(1.0f, 1.0f);
    KitLineTo(9.0f, 7.0f);
    EXPECT_EQ(IGrHardCopy("S"), 0);
    KitGrInit(" ");
    const KitRefusal refusal = KitHardcopyRefusal();
    if (KitHardcopyError().empty()) {
      ++printed;
    } else if ((refusal.why != kKitLinkNotFollowed && refusal.why != kKitNotAFile) || refusal.path != name) {
      wrong = KitHardcopyError();
    }
  }
  EXPECT_GT(racer.Stop(), 0);
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(wrong, "");
  EXPECT_TRUE(ReadAll(victim) == original) << "the victim file changed";
  EXPECT_NE(std::filesystem::is_fifo(std::filesystem::symlink_status(name)),
            std::filesystem::is_fifo(std::filesystem::symlink_status(name + ".spare")));
  EXPECT_NE(std::filesystem::is_symlink(name), std::filesystem::is_symlink(name + ".spare"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), std::filesystem::directory_iterator()),
            2);
}

TEST_F(Hardcopy, PrinterDialogAnswers) {
  EXPECT_EQ(WHardcopyOptions(), 0) << "no display: cancelled";
  EXPECT_EQ(KitHardcopyDialogExit(), 0);
  KitScriptHardcopyOptions(1);
  EXPECT_EQ(WHardcopyOptions(), 1);
  EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerOk);
  EXPECT_EQ(WHardcopyOptions(), 0) << "a scripted answer is used once";
  EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerCancel);
  KitScriptBegin();
  EXPECT_THROW(WHardcopyOptions(), KitScriptError) << "unanswered under a script";
  KitScriptEnd();
}
