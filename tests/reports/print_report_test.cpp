// The print driver's text document read back from the PDF file: the title
// block by data type, the order of the sections and their lines.

#include "reports/print_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/core_state.h"
#include "forward/forward_state.h"
#include "reports/data_listing_page.h"
#include "reports/equivalence_bounds_page.h"
#include "reports/model_listing_page.h"
#include "reports/print_page.h"
#include "reports/resolution_matrix_page.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/report_records.h"

using namespace reporttest;

using PrintDriver = ReportTest;

namespace {

// The body lines of each printed page (texts grouped by y, in drawing order),
// from the kit's record: header (data set name at x 0, "Page nn") and footer left out.
std::vector<std::vector<std::string>> PageBodies(const std::vector<DrawnText>& texts) {
  std::vector<std::vector<std::string>> pages(1);
  std::vector<float> ys;
  for (const DrawnText& t : texts) {
    if (t.text.rfind("Prepared for", 0) == 0) {
      pages.emplace_back();
      ys.clear();
      continue;
    }
    if ((t.text == "Test Site" && t.x == 0.0f) || t.text.rfind("Page ", 0) == 0) continue;
    std::size_t line = 0;
    while (line < ys.size() && std::fabs(ys[line] - t.y) > 1e-4f) ++line;
    if (line == ys.size()) {
      ys.push_back(t.y);
      pages.back().emplace_back();
    }
    pages.back()[line] += (pages.back()[line].empty() ? "" : " ") + t.text;
  }
  pages.pop_back();  // after the last footer
  return pages;
}

// A closing line: the listings' last lines and the matrix's column labels.
bool IsClosingLine(const std::string& line) {
  for (const char* closing : {"NO DATA ARE MASKED", "\"*\" INDICATES MASKED DATA POINT",
                              "ALL PARAMETERS ARE FREE", "\"*\" INDICATES FIXED PARAMETER"}) {
    if (line == closing) return true;
  }
  return line.rfind("R  1", 0) == 0;
}

}  // namespace

TEST(TitleBlock, LocationAndFourthLineByDataType) {
  SoundingDataHeader h;
  h.Northing = 5123456.7f;
  h.Easting = 123456.75f;
  h.Elevation = -12.25f;
  h.DipoleLength = 25.0f;
  EXPECT_EQ(LocationLine(h), "Northing: 5123456.5 Easting: 123456.8 Elevation:   -12.2");
  MaxMinFixedParameters = {1.5f, 100.0f, 880.0f};
  const struct {
    const char* type;
    int mode;
    const char* line;
  } cases[] = {
      {"Dipole-Dipole Array", 0, "Dipole length:     25.0"},
      {"Pole-Dipole Array", 0, "Dipole length:     25.0"},
      {"Horizontal Coplanar", 3, "Coil Spacing:    100.0 Frequency (Hz):    880.0"},
      {"Vertical Coplanar", 2, "Frequency (Hz):    880.0 Instrument Height:      1.5"},
      {"Vertical Coaxial", 1, "Coil Spacing:    100.0 Instrument Height:      1.5"},
      {"Vertical Coaxial", 7, "Coil Spacing:    100.0 Instrument Height:      1.5"},
      {"Schlumberger Array", 2, ""},
      {"Magnetotelluric Data", 0, ""},
  };
  for (const auto& c : cases) {
    h.DataType = c.type;
    h.SoundingMode = c.mode;
    EXPECT_EQ(TitleFourthLine(h), c.line) << c.type << c.mode;
  }
  ResetForwardState();
}

TEST_F(PrintDriver, SectionsInTheirOrderReadBackFromThePdf) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
  SoundingRecord s = ModelRecord(2, 1, {100.0f, 50.0f, 10.0f});
  s.D.H.Elevation = 0.0f;
  s.EquivalenceValid = true;
  s.InversionValid = true;
  SoundingRecord sm = ModelRecord(2, 1, {30.0f, 60.0f, 4.0f});
  sm.SyntheticsValid = true;
  sm.M.OccamFlag = false;
  sm.M.LFIX(3) = true;
  PrintSelectionFlags.LPGRAPH = false;
  PrintSelectionFlags.LPDATA = false;
  PreparedForName = "Acme";
  DataGraphFrames dataFrames{};
  ModelGraphFrames modelFrames{};
  PrintSelectedItems(s, sm, dataFrames, modelFrames, true);
  KitGrInit(" ");
  ASSERT_EQ(PdfPageSizes(pdf_), (std::vector<std::pair<int, int>>{{612, 792}}));
  const std::vector<std::string> expected = {
      "Test Site",
      "Schlumberger Array",
      "Northing: 0.0 Easting: 0.0 Elevation: 0.0",
      "Layered Model:",
      "L # RESISTIVITY THICKNESS DEPTH ELEVATION LONG. COND. TRANS. RES.",
      "(ohm-m) (meters) (meters) (Siemens) (Ohm-m^2)",
      "0.0",
      "1 100.0 10.00 10.00 -10.00 0.100 1000.0",
      "2 50.00",
      "ALL PARAMETERS ARE FREE",
      "Parameter Bounds from Equivalence Analysis",
      "LAYER MINIMUM BEST MAXIMUM",
      "RHO 1 50.00 100.00 200.00",
      "2 25.00 50.00 100.00",
      "THICK 1 5.00 10.00 20.00",
      "PARAMETER RESOLUTION MATRIX:",
      "\"FIX\" INDICATES FIXED PARAMETER",
      "RHO 1 0.01",
      "RHO 2 0.02 0.03",
      "THK 1 0.04 0.05 0.06",
      "R 1 R 2 T 1",
      "Smooth Model: Ridge Regression",
      "L # RESISTIVITY THICKNESS DEPTH ELEVATION LONG. COND. TRANS. RES.",
      "(ohm-m) (meters) (meters) (Siemens) (Ohm-m^2)",
      "0.0",
      "1 30.00 4.00 * 4.00 -4.00 0.133 120.0",  // the fixed thickness marked at 3.0
      "2 60.00",
      "\"*\" INDICATES FIXED PARAMETER",
      "Prepared for Acme",
  };
  std::vector<std::string> lines = PdfPageLines(pdf_, 1);
  for (std::string& l : lines) {
    if (l.rfind("L#", 0) == 0) l.insert(1, " ");  // "L #" may read "L#"
  }
  EXPECT_EQ(lines, expected);
}

// Titles keep the font's own word spacing; the numbers of a table line, and the
// asterisks of a field too narrow for its value, end at their column's end.
TEST_F(PrintDriver, ProseKeepsItsSpacingTableFieldsEndInTheirColumns) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
  SoundingRecord s = ModelRecord(2, 1, {100.0f, 50.0f, 10.0f});
  s.EquivalenceValid = true;
  s.PARMAX(2) = 1.0e10f;  // too wide for its field of 12 with 2 decimals
  SoundingRecord sm = ModelRecord(2, 1, {30.0f, 60.0f, 4.0f});
  PrintSelectionFlags.LPGRAPH = false;
  PrintSelectionFlags.LPDATA = false;
  PrintSelectionFlags.LPMODEL = false;
  PrintSelectionFlags.LPRESOLV = false;
  PrintSelectionFlags.LPMODELS = false;
  DataGraphFrames dataFrames{};
  ModelGraphFrames modelFrames{};
  PrintSelectedItems(s, sm, dataFrames, modelFrames, true);
  KitGrInit(" ");
  const std::vector<PdfWord> words = PdfPageWords(pdf_, 1);
  std::vector<double> gaps;
  const PdfWord* maximum = nullptr;
  const PdfWord* stars = nullptr;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].text == "Parameter" && i + 4 < words.size()) {
      for (std::size_t k = i + 1; k <= i + 4; ++k) gaps.push_back(words[k].xMin - words[k - 1].xMax);
    }
    if (words[i].text == "200.00") maximum = &words[i];
    // The field follows the best value without a blank, as the line is written.
    if (words[i].text.ends_with("************")) stars = &words[i];
  }
  ASSERT_EQ(gaps.size(), 4u);
  for (double g : gaps) EXPECT_NEAR(g, gaps[0], 0.3) << "Parameter Bounds from Equivalence Analysis";
  ASSERT_TRUE(maximum != nullptr && stars != nullptr);
  EXPECT_NEAR(stars->xMax, maximum->xMax, 0.3);
  EXPECT_GT(stars->yMin, maximum->yMin);
}

// The field sheet follows the setting only for electrode arrays holding
// voltage and current; other types never print one, whatever their flag says.
TEST_F(PrintDriver, FieldSheetOnlyForElectrodeArraysWithVoltageAndCurrent) {
  PrintSelectionFlags.LPGRAPH = false;
  PrintSelectionFlags.LPWORK = true;
  const struct {
    const char* type;
    bool voltageCurrent;
    bool sheet;
  } cases[] = {
      {"Schlumberger Array", true, true},   {"Wenner Array", true, true},
      {"Pole-Dipole Array", true, true},    {"Grounding Impedance", true, true},
      {"Schlumberger Array", false, false}, {"Magnetotelluric Data", true, false},
      {"Horizontal Coplanar", true, false}, {"EM Conductivity Data", true, false},
      {"Central Loop TEM", true, false},    {"Wenner Array", true, true},  // and back
  };
  DataGraphFrames dataFrames{};
  ModelGraphFrames modelFrames{};
  for (const auto& c : cases) {
    SoundingRecord s = DataRecord(c.type, 3, 1);
    s.D.H.VoltageCurrentData = c.voltageCurrent;
    KitDrawRecordClear();
    PrintSelectedItems(s, s, dataFrames, modelFrames, true);
    KitGrInit(" ");
    EXPECT_EQ(FindText(HardcopyTexts(), "2piV/I") != nullptr, c.sheet) << c.type << " " << c.voltageCurrent;
  }
}

// Wherever a listing begins on the page, its page breaks leave no page that
// holds only its header and footer, and never part a closing line from the
// rows before it.
TEST_F(PrintDriver, NoEmptyPageAndNoClosingLineApartFromItsRows) {
  using Print = std::function<void(int&, float&)>;
  auto check = [](const std::string& what, const Print& print) {
    float y = PrintStartTextDocument();
    KitCharSize(0.7f, 0.55f);
    PrintSelectFont(kPrintSizeBody);
    const float h = PrintLineHeight();
    for (float start = 12.0f - h; start > 0.0f; start -= 0.25f * h) {
      KitDrawRecordClear();
      PrintCentredText(y, 3.5f, "Title");  // the first page's title block
      y = start;
      int page = 1;
      print(page, y);
      PrintEndTextDocument();
      const std::vector<std::vector<std::string>> pages = PageBodies(HardcopyTexts());
      for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string>& body = pages[p];
        EXPECT_FALSE(body.empty()) << what << " from " << start / h << " H: page " << p + 1
                                   << " holds only header and footer";
        if (!body.empty()) {
          EXPECT_FALSE(IsClosingLine(body[0]))
              << what << " from " << start / h << " H: page " << p + 1 << " begins with " << body[0];
        }
      }
      PrintStartTextDocument();  // the next case on a new page
      KitCharSize(0.7f, 0.55f);
      PrintSelectFont(kPrintSizeBody);
      y = 12.0f - h;
    }
  };
  for (int n : {0, 1, 9}) {
    const SoundingRecord s = DataRecord("Schlumberger Array", n, 1);
    check("data listing of " + std::to_string(n),
          [&](int& page, float& y) { PrintDataListing(s, s, page, y); });
  }
  for (const auto& [type, nlay] : {std::pair{"Schlumberger Array", 1}, std::pair{"Schlumberger Array", 6},
                                   std::pair{"Grounding Impedance", 6}}) {
    SoundingRecord s = ModelRecord(nlay, 1, {100.0f, 50.0f, 20.0f, 10.0f, 5.0f, 2.0f, 1.0f});
    s.D.H.DataType = type;
    check(std::string(type) + " model of " + std::to_string(nlay),
          [&](int& page, float& y) { PrintModelListing(s, page, y); });
  }
  for (int nlay : {1, 4}) {
    SoundingRecord s = ModelRecord(nlay, 1, {100.0f, 50.0f, 20.0f, 10.0f, 5.0f, 2.0f, 1.0f});
    s.InversionValid = true;
    check("matrix of " + std::to_string(nlay),
          [&](int& page, float& y) { PrintResolutionMatrix(s, page, y); });
    check("bounds of " + std::to_string(nlay),
          [&](int& page, float& y) { PrintEquivalenceBounds(s, page, y); });
  }
}

// The data listing of every kind of sounding, with the layered model's
// synthetics, the smooth model's, both and neither: every observed value is
// printed, under its own heading (the data block's RHO-A and IP DATA, I-P and
// QUAD, HMD and VMD, RHO-A and PHASE, or its one Resistivity or Voltage).
// A resistivity sounding with IP and no layered synthetics printed its
// apparent resistivity under IP DATA and its IP readings nowhere.
TEST_F(PrintDriver, EveryObservedValueIsPrintedUnderItsHeading) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
  const struct {
    const char* type;
    int values;
    bool voltageCurrent;
    int mode;
  } kinds[] = {
      {"Schlumberger Array", 1, false, 0},   {"Schlumberger Array", 2, false, 0},
      {"Schlumberger Array", 1, true, 0},    {"Schlumberger Array", 2, true, 0},
      {"Wenner Array", 2, false, 0},         {"Dipole-Dipole Array", 1, true, 0},
      {"Horizontal Coplanar", 2, false, 2},  {"Vertical Coaxial", 2, false, 1},
      {"EM Conductivity Data", 2, false, 0}, {"Magnetotelluric Data", 2, false, 0},
      {"Central Loop TEM", 1, false, 0},
  };
  PrintSelectionFlags.LPGRAPH = false;
  PrintSelectionFlags.LPMODEL = false;
  PrintSelectionFlags.LPBOUND = false;
  PrintSelectionFlags.LPRESOLV = false;
  PrintSelectionFlags.LPMODELS = false;
  DataGraphFrames dataFrames{};
  ModelGraphFrames modelFrames{};
  for (const auto& kind : kinds) {
    SoundingRecord s = DataRecord(kind.type, 3, kind.values);
    s.D.H.SoundingMode = kind.mode;
    s.D.H.VoltageCurrentData = kind.voltageCurrent;
    AllocateDataArrays(s.D);
    for (int j = 1; j <= 3; ++j) {
      for (int row = 1; row <= 3; ++row) s.D.TIME(j, row) = static_cast<float>(10 * j + row);
      for (int k = 1; k <= s.D.VOLTS.extent2(); ++k) s.D.VOLTS(j, k) = static_cast<float>(1000 * k + j);
      for (int k = 1; k <= kind.values; ++k) s.SVOLT(j, k) = static_cast<float>(700 * k + j);
    }
    SoundingRecord smooth = s;
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= kind.values; ++k) smooth.SVOLT(j, k) = static_cast<float>(600 * k + j);
    const bool single = kind.values == 1 && std::string(kind.type) != "Magnetotelluric Data";
    const std::vector<float> headings = single ? std::vector<float>{2.5f} : std::vector<float>{1.95f, 2.45f};
    for (int state = 0; state < 4; ++state) {
      s.SyntheticsValid = state % 2 == 1;
      smooth.SyntheticsValid = state / 2 == 1;
      SCOPED_TRACE(std::string(kind.type) + (kind.voltageCurrent ? " V/I " : " ") +
                   std::to_string(kind.values) + " values, layered " + (state % 2 == 1 ? "yes" : "no") +
                   ", smooth " + (state / 2 == 1 ? "yes" : "no"));
      KitDrawRecordClear();
      PrintSelectedItems(s, smooth, dataFrames, modelFrames, true);
      KitGrInit(" ");
      EXPECT_EQ(ObservedValuesUnderHeadings(pdf_, HardcopyTexts(), s, headings), "");
    }
  }
}
