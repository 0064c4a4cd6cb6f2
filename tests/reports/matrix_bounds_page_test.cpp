// The resolution matrix and the equivalence bounds pages, on the kit's record.

#include <gtest/gtest.h>

#include <set>

#include "core/fortran_format.h"
#include "reports/equivalence_bounds_page.h"
#include "reports/print_page.h"
#include "reports/resolution_matrix_page.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/report_records.h"

using namespace reporttest;

namespace {

// Fixture for the matrix and bounds pages. Begin() must run first in each case, because it sets
// the body font that h_ is measured from and empties the draw record that the checks read.
class Pages : public ReportTest {
 protected:
  // Page 1 begun with the body font; returns Y.
  float Begin() {
    PrintStartTextDocument();
    KitCharSize(0.7f, 0.55f);
    PrintSelectFont(kPrintSizeBody);
    // Read after the body font is selected, so h_ is the body line height that the expected row
    // spacing is checked against.
    h_ = PrintLineHeight();
    // Clears whatever starting the document drew, so HardcopyTexts() holds only what the page
    // under test draws.
    KitDrawRecordClear();
    return 11.0f;
  }
  float h_ = 0;
};

// Keeps, in drawing order, the texts whose x is within 1e-5 of x. Label columns are picked out
// this way.
std::vector<DrawnText> AtX(const std::vector<DrawnText>& t, float x) {
  std::vector<DrawnText> out;
  for (const DrawnText& d : t)
    if (std::fabs(d.x - x) < 1e-5f) out.push_back(d);
  return out;
}

// Counts the drawn texts exactly equal to text. Substrings do not count.
int Count(const std::vector<DrawnText>& t, const std::string& text) {
  int n = 0;
  for (const DrawnText& d : t) n += d.text == text;
  return n;
}

}  // namespace

TEST_F(Pages, ResolutionMatrixRowsLabelsAndColumnLine) {
  struct Case {
    const char* what;
    int nlay, nkind;
    bool depths, extra;
    std::set<int> fixed;
    std::vector<std::string> labels;  // row labels with their layer numbers
    std::vector<std::string> columns;
  };
  // In labels, each entry joins the text drawn at x 0.3 with the layer number drawn at x 0.7.
  // fixed lists 1-based parameter numbers passed to LFIX. Row and column counts follow from each
  // case's data, not from a shared formula.
  const Case cases[] = {
      {"resistivity and IP",
       3,
       2,
       false,
       false,
       {},
       {"RHO  1", "RHO  2", "RHO  3", "I    1", "I    2", "I    3", "THK  1", "THK  2"},
       {"R  1", "R  2", "R  3", "I  1", "I  2", "I  3", "T  1", "T  2"}},
      {"depths, a fixed first layer",
       2,
       1,
       true,
       false,
       {1},
       {"FIX  1", "RHO  2", "DEP  1"},
       {"F  1", "R  2", "D  1"}},
      {"trailing fixed parameters",
       3,
       1,
       false,
       false,
       {4, 5},
       {"RHO  1", "RHO  2", "RHO  3"},
       {"R  1", "R  2", "R  3"}},
      {"one layer", 1, 1, false, false, {}, {"RHO  1"}, {"R  1"}},
      {"every parameter fixed", 2, 1, false, false, {1, 2, 3}, {}, {}},
      {"extra parameter",
       2,
       1,
       false,
       true,
       {},
       {"RHO  1", "RHO  2", "THK  1", "THK  0"},
       {"R  1", "R  2", "T  1", "T  0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundingRecord r = ModelRecord(c.nlay, c.nkind, {}, c.extra);
    r.M.DepthsGiven = c.depths;
    r.InversionValid = true;
    // Marks each listed parameter as fixed before printing.
    for (int p : c.fixed) r.M.LFIX(p) = true;
    float y = Begin();
    int page = 1;
    PrintResolutionMatrix(r, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    EXPECT_EQ(Count(t, "PARAMETER RESOLUTION MATRIX:"), 1);
    EXPECT_EQ(Count(t, "\"FIX\" INDICATES FIXED PARAMETER"), 1);
    const std::vector<DrawnText> labels = AtX(t, 0.3f);
    const std::vector<DrawnText> numbers = AtX(t, 0.7f);
    ASSERT_EQ(labels.size(), c.labels.size());
    ASSERT_EQ(numbers.size(), c.labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Label and layer number are drawn as separate texts, so they are joined before comparing.
      EXPECT_EQ(labels[i].text + numbers[i].text, c.labels[i]);
      // Row i holds i values, the j-th right-aligned at 1.1 + 0.35 (j - 1).
      const std::vector<DrawnText> row = TextsAt(t, labels[i].y);
      // A row with 0-based index i has two label texts and then i + 1 values.
      ASSERT_EQ(row.size(), i + 3);
      // Values are expected to be packed by rows of a lower triangle, each holding 0.01 times its
      // 1-based position. For example, i = 2 starts at 2*3/2 + 1 = 4, so 0.04 is expected.
      const int first = static_cast<int>(i * (i + 1) / 2) + 1;
      EXPECT_EQ(row[2].text, FormatF(0.01f * static_cast<float>(first), 6, 2));
      // The last value ends at 1.1 + 0.35 i. For i = 2 that is 1.8.
      EXPECT_NEAR(row.back().x, 1.1f + 0.35f * static_cast<float>(i), 1e-5f);
      EXPECT_EQ(row.back().justify, 2);
    }
    // The column-label line comes last, one line below the last row.
    ASSERT_GE(t.size(), c.columns.size());
    // The column labels are the last texts drawn. Each stands under its column, one body line
    // below the last row.
    for (std::size_t j = 0; j < c.columns.size(); ++j) {
      const DrawnText& d = t[t.size() - c.columns.size() + j];
      EXPECT_EQ(d.text, c.columns[j]);
      EXPECT_NEAR(d.x, 1.1f + 0.35f * static_cast<float>(j), 1e-5f);
      EXPECT_NEAR(d.y, labels.back().y - h_, 1e-4f);
    }
  }
}

TEST_F(Pages, ResolutionMatrixCrossesAPageWithoutTitlesAndSkipsShortArrays) {
  SoundingRecord r = ModelRecord(4, 1, {});
  r.InversionValid = true;
  float y = Begin();
  // Starting at 9 line heights leaves room for only part of the 7 rows, so the print has to break
  // to page 2.
  y = 9.0f * h_;  // rows 1..3 on page 1, the rest on page 2
  int page = 1;
  PrintResolutionMatrix(r, page, y);
  EXPECT_EQ(page, 2);
  const std::vector<DrawnText> t = HardcopyTexts();
  // The title is printed once, on the first page only. Continuation rows follow the page label.
  EXPECT_EQ(Count(t, "PARAMETER RESOLUTION MATRIX:"), 1);
  EXPECT_EQ(Count(t, "Page  2"), 1);
  // All 7 rows (4 resistivities, 3 thicknesses) appear across both pages.
  EXPECT_EQ(AtX(t, 0.3f).size(), 7u);

  // Fewer RESOLV values than the parameters need: nothing is printed.
  r.RESOLV.allocate(5);
  // Clears the first print's texts so the empty check sees only the second call.
  KitDrawRecordClear();
  PrintResolutionMatrix(r, page, y);
  EXPECT_TRUE(HardcopyTexts().empty());
}

TEST(BoundsLineTest, FixedColumnsWithLabels) {
  EXPECT_EQ(BoundsLine(1, 50.0f, 100.0f, 200.0f, "RHO", 8),
            "       RHO     1       50.00      100.00      200.00");
  EXPECT_EQ(BoundsLine(2, 1.0f, 2.0f, 3.0f, "", 8), "               2        1.00        2.00        3.00");
  EXPECT_EQ(BoundsLine(7, 1.0f, 2.0f, 3.0f, "IMPEDANCE  ", 6),
            "     IMPEDANCE          1.00        2.00        3.00");
  // Characters 16 to 27 hold the minimum's 12-wide field. A value too wide for it fills the field
  // with asterisks.
  EXPECT_EQ(BoundsLine(1, 1e12f, 2.0f, 3.0f, "COND", 8).substr(16, 12), "************");
  // A bound that is not 0 never reads 0.00: its leading digits in the same field;
  // 0 and every value two decimals show stay as they were.
  EXPECT_EQ(BoundsLine(3, 0.004f, 0.5f, 12.0f, "THICK", 8),
            "       THICK   3   4.000E-03        0.50       12.00");
  EXPECT_EQ(BoundsLine(2, -2.509e-6f, 0.0f, 0.006f, "", 8),
            "               2  -2.509E-06        0.00        0.01");
}

TEST_F(Pages, EquivalenceBoundsGroupsAndHeadings) {
  struct Case {
    const char* what;
    const char* type;
    int nlay, nkind;
    bool depths, extra;
    std::vector<std::string> labels;  // per printed line at x 3.6 after the heading: the label ("" none)
    std::vector<int> gaps;            // line heights from each line to the next
  };
  const Case cases[] = {
      {"resistivity", "Schlumberger Array", 3, 1, false, false, {"RHO", "", "", "THICK", ""}, {1, 1, 2, 1}},
      {"resistivity and IP, depths",
       "Schlumberger Array",
       2,
       2,
       true,
       false,
       {"RHO", "", "IP", "", "DEPTH"},
       {1, 2, 1, 2}},
      {"EM conductivity", "EM Conductivity Data", 1, 1, false, false, {"COND"}, {}},
      {"extra parameter",
       "Grounding Impedance",
       2,
       1,
       false,
       true,
       {"RHO", "", "THICK", "IMPEDANCE"},
       {1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills the model with the values 10 to 60 so that every row has numbers to print.
    SoundingRecord r = ModelRecord(c.nlay, c.nkind, {10, 20, 30, 40, 50, 60}, c.extra);
    r.D.H.DataType = c.type;
    r.M.DepthsGiven = c.depths;
    float y = Begin();
    int page = 1;
    PrintEquivalenceBounds(r, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    ASSERT_EQ(t[0].text, "Parameter Bounds from Equivalence Analysis");
    const std::vector<DrawnText> lines = AtX(t, 3.6f);
    // The extra line is the column heading at the same x.
    ASSERT_EQ(lines.size(), c.labels.size() + 1);
    EXPECT_EQ(lines[0].text, "           LAYER     MINIMUM        BEST     MAXIMUM");
    // The heading stands two line heights above the first row.
    EXPECT_NEAR(lines[0].y - lines[1].y, 2.0f * h_, 1e-4f);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      const std::string& line = lines[i + 1].text;
      ASSERT_EQ(line.size(), 52u);
      // find returns 0 for an empty label, so rows without a label also need the blank check
      // below.
      EXPECT_EQ(Collapse(line.substr(0, 16)).find(c.labels[i]), 0u) << line;
      if (c.labels[i].empty()) {
        EXPECT_EQ(line.substr(0, 14), std::string(14, ' '));
      }
      if (i + 1 < c.labels.size()) {
        // A gap of 2 marks the blank line between parameter groups.
        EXPECT_NEAR(lines[i + 1].y - lines[i + 2].y, static_cast<float>(c.gaps[i]) * h_, 1e-4f) << i;
      }
    }
  }
}

TEST_F(Pages, EquivalenceBoundsRepeatTheHeadingOnlyAfterABreakBeforeARow) {
  const struct {
    float startLines;
    int headings;
  } cases[] = {
      {7.5f, 2},  // the break falls after the second RHO row
      {9.5f, 1},  // the break falls on the blank line after the RHO group
  };
  for (const auto& c : cases) {
    SoundingRecord r = ModelRecord(3, 1, {10, 20, 30, 5, 6});
    float y = Begin();
    // Chosen start heights place the page break either inside the RHO rows or on the blank line
    // after them.
    y = c.startLines * h_;
    int page = 1;
    PrintEquivalenceBounds(r, page, y);
    EXPECT_EQ(page, 2) << c.startLines;
    const std::vector<DrawnText> t = HardcopyTexts();
    EXPECT_EQ(Count(t, "           LAYER     MINIMUM        BEST     MAXIMUM"), c.headings) << c.startLines;
    // One heading and five rows (three RHO, two THICK), plus each repeated heading.
    EXPECT_EQ(AtX(t, 3.6f).size(), 6u + static_cast<std::size_t>(c.headings - 1));
  }
}
