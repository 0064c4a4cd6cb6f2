// Printing from the well-log window: the printer dialog, one page drawn by the
// well log's own drawing, then the same drawing on the screen again.

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_script.h"
#include "reports/print_report.h"
#include "tests/reports/report_fixture.h"

using namespace reporttest;

namespace {

int Draws = 0;
std::vector<bool> DrawnOnPaper;

void DrawLog(const WellLogRecord&, WellLogGraphFrames&) {
  ++Draws;
  DrawnOnPaper.push_back(KitHardcopyActive());
  KitMoveTo(1.0f, 1.0f);
  KitLineTo(9.0f, 7.0f);
}

}  // namespace

using WellLogPrint = ReportTest;

TEST_F(WellLogPrint, PrinterPageThenTheWindowAgainOrNothingOnCancel) {
  WellLogGraphFrames frames{};
  for (int outcome : {0, 1}) {
    Draws = 0;
    DrawnOnPaper.clear();
    KitScriptHardcopyOptions(outcome);
    PrintWellLogCommand(kKitMainWindow, WellLogRecord{}, frames, DrawLog);
    if (outcome == 0) {
      EXPECT_EQ(Draws, 0);
      EXPECT_FALSE(fs::exists(pdf_));
      continue;
    }
    EXPECT_EQ(DrawnOnPaper, (std::vector<bool>{true, false}));
    EXPECT_FALSE(KitHardcopyActive());
    if (HavePdfTools()) {
      const auto sizes = PdfPageSizes(pdf_);
      ASSERT_EQ(sizes.size(), 1u);
      EXPECT_EQ(sizes[0], std::make_pair(792, 612));
    }
  }
}
