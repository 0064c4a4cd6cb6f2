// Column text on printed pages: with digit columns on, each run of a text ends
// on the grid of digit widths, so numbers of one column, and the asterisks of a
// field too narrow for its value, end together whatever the font; nothing
// changes while the setting is off (prose and graph text).

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/kit_draw/draw_fixture.h"
#include "tests/kit_draw/file_helpers.h"

namespace {

// Right edge (points) of each word on page 1, from pdftotext -bbox.
std::map<std::string, double> WordRightEdges(const std::string& pdf) {
  std::string out;
  RunCommand("/usr/bin/pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null", out);
  std::map<std::string, double> edges;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const auto at = line.find("xMax=\"");
    const auto open = line.find("\">");
    const auto close = line.find("</word>");
    if (at == std::string::npos || open == std::string::npos || close == std::string::npos) continue;
    edges[line.substr(open + 2, close - open - 2)] = std::stod(line.substr(at + 6));
  }
  return edges;
}

}  // namespace

class ColumnText : public DrawTest {
 protected:
  void TearDown() override {
    KitTextDigitColumns(false);
    KitHardcopySetPdfFile("");
    DrawTest::TearDown();
  }
};

TEST_F(ColumnText, RunsEndOnTheDigitGrid) {
  if (!HaveProgram("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  ScratchDir dir("column-text");
  const std::string pdf = dir.File("columns.pdf");
  KitHardcopySelect(1, kKitDevicePrinter);
  KitGrInit("HP");
  ASSERT_EQ(KitHardcopyOutput(pdf), 0);
  IGrUnits(0.0f, 0.0f, 7.5f, 12.0f);
  WGrTextFont(103, 3, 0.03f, 0.03f, 2);  // serif bold: letters wider and narrower than digits
  KitTextDigitColumns(true);
  KitTextJustify(0, 0.0f);
  KitTextOut(1.0f, 11.0f, "     1.11");  // left-aligned, leading blanks
  KitTextOut(1.0f, 10.5f, "  7777.22");
  KitTextOut(1.0f, 10.0f, "   WWW.33");
  KitTextJustify(2, 0.0f);
  KitTextOut(6.0f, 9.5f, "LAYER     MINIMUM");  // right-aligned heading over a column
  KitTextOut(6.0f, 9.0f, "    1       50.00");
  KitTextJustify(0, 0.0f);
  KitTextOut(1.0f, 8.5f, "NOBLANKS");
  KitTextOut(4.0f, 8.5f, "123456");
  KitTextOut(4.0f, 8.25f, "******");  // a field of six, too narrow for its value
  EXPECT_TRUE(KitDrawRecord(kKitHardcopyTarget).back().digitColumns);
  KitTextDigitColumns(false);
  KitTextOut(1.0f, 8.0f, "  plain");
  EXPECT_FALSE(KitDrawRecord(kKitHardcopyTarget).back().digitColumns);
  ASSERT_EQ(IGrHardCopy("S"), 0);
  KitGrInit(" ");
  const std::map<std::string, double> right = WordRightEdges(pdf);
  ASSERT_TRUE(right.count("1.11") && right.count("7777.22") && right.count("WWW.33"));
  EXPECT_NEAR(right.at("1.11"), right.at("7777.22"), 0.3);
  EXPECT_NEAR(right.at("1.11"), right.at("WWW.33"), 0.3);
  ASSERT_TRUE(right.count("MINIMUM") && right.count("50.00") && right.count("LAYER") && right.count("1"));
  EXPECT_NEAR(right.at("MINIMUM"), right.at("50.00"), 0.3);
  EXPECT_NEAR(right.at("LAYER"), right.at("1"), 0.3);
  EXPECT_TRUE(right.count("NOBLANKS") && right.count("plain"));
  ASSERT_TRUE(right.count("123456") && right.count("******"));
  EXPECT_NEAR(right.at("******"), right.at("123456"), 0.3);
}
