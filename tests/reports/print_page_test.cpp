// The page model of the printed text pages: line advance and page break,
// section starts, header, page label, footer and fonts.

#include "reports/print_page.h"

#include <gtest/gtest.h>

#include "core/core_state.h"
#include "tests/reports/report_fixture.h"

using namespace reporttest;

using PageFramework = ReportTest;

TEST_F(PageFramework, LineAdvanceBreaksOnlyBelowOneAndAHalfLineHeights) {
  PreparedForName = "Acme Surveys";
  PrintStartTextDocument();
  const SoundingNameText name("Ridge 4");
  const float h = 0.25f;  // exact in binary: 1.5 h is 0.375
  struct Case {
    float y;
    bool breaks;
  };
  for (const Case& c : {Case{0.625f, false}, Case{0.62f, true}, Case{5.0f, false}}) {
    KitDrawRecordClear();
    float y = c.y;
    int page = 3;
    EXPECT_EQ(PrintNewPage(name, y, h, page), c.breaks) << c.y;
    if (!c.breaks) {
      EXPECT_EQ(y, c.y - h);
      EXPECT_EQ(page, 3);
      EXPECT_TRUE(HardcopyTexts().empty());
      continue;
    }
    EXPECT_EQ(page, 4);
    EXPECT_FLOAT_EQ(y, 12.0f - h - 1.5f * h);
    EXPECT_EQ(HardcopyTexts().size(), 1u) << "the header waits for the page's first line";
    PrintLeftText(y, 0.0f, "first line");
    const std::vector<DrawnText> t = HardcopyTexts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "Prepared for Acme Surveys");  // footer of the page left
    EXPECT_FLOAT_EQ(t[0].y, 0.55f * h);
    EXPECT_EQ(t[0].x, 0.0f);
    EXPECT_EQ(t[1].text, "Ridge 4");  // header of the new page
    EXPECT_FLOAT_EQ(t[1].y, 12.0f - h);
    EXPECT_EQ(t[1].justify, 0);
    EXPECT_EQ(t[2].text, "Page  4");
    EXPECT_EQ(t[2].x, 7.2f);
    EXPECT_EQ(t[2].justify, 2);
    EXPECT_EQ(t[3].text, "first line");
  }
}

// A page begun by a line advance that nothing is drawn on is neither ended at
// the next break nor printed at the end: no page holds only header and footer.
TEST_F(PageFramework, APageLeftEmptyIsNeitherEndedNorPrinted) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
  PreparedForName = "Acme Surveys";
  float y = PrintStartTextDocument();
  const SoundingNameText name("Ridge 4");
  PrintCentredText(y, 3.5f, "Ridge 4");
  const float h = PrintLineHeight();
  int page = 1;
  y = 1.0f * h;
  EXPECT_TRUE(PrintNewPage(name, y, h, page));  // page 2 begun
  y = 0.0f;                                     // a section start on it
  EXPECT_TRUE(PrintNewPage(name, y, h, page));
  EXPECT_EQ(page, 2) << "the empty page is used, not ended";
  EXPECT_FLOAT_EQ(y, 12.0f - 2.5f * h);
  PrintLeftText(y, 0.0f, "on page 2");
  y = 1.0f * h;
  EXPECT_TRUE(PrintNewPage(name, y, h, page));  // page 3 begun, nothing follows
  PrintEndTextDocument();
  KitGrInit(" ");
  const std::vector<DrawnText> t = HardcopyTexts();
  std::vector<std::string> texts;
  for (const DrawnText& d : t) texts.push_back(d.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Ridge 4", "Prepared for Acme Surveys", "Ridge 4", "Page  2",
                                             "on page 2", "Prepared for Acme Surveys"}));
  EXPECT_EQ(PdfPageSizes(pdf_).size(), 2u);
}

TEST_F(PageFramework, SectionStartKeepsExactlyKLineHeights) {
  PrintStartTextDocument();
  PrintSelectFont(kPrintSizeBody);
  const float h = PrintLineHeight();
  for (int k : {kSectionTitled, kSectionHeadings}) {
    float y = static_cast<float>(k) * h;
    PrintSectionStart(y, k);
    EXPECT_EQ(y, static_cast<float>(k) * h) << k;
    y = static_cast<float>(k) * h * 0.9999f;
    PrintSectionStart(y, k);
    EXPECT_EQ(y, 0.0f) << k;  // the advance that follows begins a new page
  }
}

TEST(PageTexts, PageLabelAndFooter) {
  EXPECT_EQ(PageLabel(1), "Page  1");
  EXPECT_EQ(PageLabel(9), "Page  9");
  EXPECT_EQ(PageLabel(10), "Page 10");
  EXPECT_EQ(PageLabel(99), "Page 99");
  EXPECT_EQ(PageLabel(100), "Page **");
  const struct {
    const char* name;
    const char* footer;
  } cases[] = {
      {"", "Prepared for "},
      {"Acme Surveys   ", "Prepared for Acme Surveys"},
      {"[Lab] Acme", "Prepared for [Lab] Acme"},       // a "[" first is printed
      {"Acme  [screen only]", "Prepared for Acme  "},  // cut before the "[", blanks kept
      {"A[b", "Prepared for A"},
  };
  for (const auto& c : cases) {
    PreparedForName = c.name;
    EXPECT_EQ(PreparedForText(), c.footer) << c.name;
  }
  PreparedForName = "";
}

TEST_F(PageFramework, FontsFollowTheSettingsWithTheirSizeFactors) {
  EXPECT_EQ(PrintKitFontStyle(0), 1);  // regular
  EXPECT_EQ(PrintKitFontStyle(1), 3);  // bit 0: bold
  EXPECT_EQ(PrintKitFontStyle(2), 2);  // bit 1: italic
  EXPECT_EQ(PrintKitFontStyle(3), 4);

  PrintFontSettings.IFont = 101;
  PrintFontSettings.IStyle = 2;
  const float top = PrintStartTextDocument();
  EXPECT_FLOAT_EQ(top, 12.0f - 0.04f * 12.0f);  // full-size font, no size factors yet
  KitCharSize(0.7f, 0.55f);
  PrintSelectFont(kPrintSizeBody);
  EXPECT_NEAR(PrintLineHeight(), 0.04f * 0.55f * 0.55f * 12.0f, 1e-6f);
  PrintCentredText(5.0f, 3.5f, "body");
  const KitPrimitive& p = KitDrawRecord(kKitHardcopyTarget).back();
  EXPECT_EQ(p.family, 101);
  EXPECT_EQ(p.fontStyle, 2);
  EXPECT_NEAR(p.charWidth, 0.022f * 0.55f * 0.7f * 7.5f, 1e-6f);
  EXPECT_FALSE(p.digitColumns) << "prose keeps the font's own spacing";
  PrintFreeValue(4.0f, 1.0f, 12.5f);
  EXPECT_TRUE(KitDrawRecord(kKitHardcopyTarget).back().digitColumns) << "numbers stand in digit columns";
  PrintCentredText(3.0f, 3.5f, "NO DATA ARE MASKED");
  EXPECT_FALSE(KitDrawRecord(kKitHardcopyTarget).back().digitColumns);
}
