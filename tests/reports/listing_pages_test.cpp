// The field sheet, the data and synthetics listing and the model listings, on
// the kit's record: columns by layout family, number forms, marks, closing
// lines and headings repeated after a page break.

#include <gtest/gtest.h>

#include <map>

#include "core/format_print_number.h"
#include "core/fortran_format.h"
#include "reports/data_listing_page.h"
#include "reports/field_sheet_page.h"
#include "reports/model_listing_page.h"
#include "reports/print_page.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/report_records.h"

using namespace reporttest;

namespace {

class Listings : public ReportTest {
 protected:
  float Begin() {
    PrintStartTextDocument();
    KitCharSize(0.7f, 0.55f);
    PrintSelectFont(kPrintSizeBody);
    h_ = PrintLineHeight();
    KitDrawRecordClear();
    return 11.0f;
  }
  float h_ = 0;
};

int Count(const std::vector<DrawnText>& t, const std::string& text) {
  int n = 0;
  for (const DrawnText& d : t) n += d.text == text;
  return n;
}

// The row of point or layer `number` (its number centred at numberX): x -> text.
std::map<float, std::string> Row(const std::vector<DrawnText>& t, float numberX, int number) {
  std::map<float, std::string> row;
  const std::string key = FormatI(number, 3);
  for (const DrawnText& d : t) {
    if (d.text == key && std::fabs(d.x - numberX) < 1e-5f) {
      for (const DrawnText& e : TextsAt(t, d.y)) row[std::round(e.x * 100.0f) / 100.0f] = e.text;
      break;
    }
  }
  return row;
}

std::vector<float> Keys(const std::map<float, std::string>& row) {
  std::vector<float> k;
  for (const auto& [x, text] : row) k.push_back(x);
  return k;
}

}  // namespace

// ---- Field sheet ----------------------------------------------------------------------

TEST_F(Listings, FieldSheetColumnsByArrayAndZeroCurrent) {
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  float y = Begin();
  int page = 1;
  PrintVoltageCurrentListing(s, page, y);
  std::vector<DrawnText> t = HardcopyTexts();
  std::map<float, std::string> row = Row(t, 0.3f, 1);
  EXPECT_EQ(Keys(row), (std::vector<float>{0.3f, 0.55f, 1.25f, 2.1f, 3.1f, 4.2f, 5.4f, 6.5f}));
  EXPECT_EQ(row[0.55f], "     4.00");
  EXPECT_EQ(row[4.2f], "     2.57");  // 72 mV / 28 mA
  EXPECT_EQ(row[5.4f], "    16.15");  // 6.283185 x 72 / 28, cut
  EXPECT_EQ(row[6.5f], "   159.9");   // as stored, not 159.8
  EXPECT_EQ(Count(t, "AB/2"), 1);
  EXPECT_EQ(Count(t, "(meters)"), 1);

  SoundingRecord w = DataRecord("Wenner Array", 2, 1, 1);
  w.D.H.VoltageCurrentData = true;
  AllocateDataArrays(w.D);
  w.D.TIME(1, 1) = 10.0f;
  w.D.VOLTS(1, 1) = 50.0f;
  w.D.VOLTS(1, 2) = 12.0f;
  w.D.VOLTS(1, 3) = 3.0f;
  w.D.VOLTS(2, 2) = 5.0f;  // current 0
  y = 11.0f;
  KitDrawRecordClear();
  PrintVoltageCurrentListing(w, page, y);
  t = HardcopyTexts();
  row = Row(t, 0.3f, 1);
  EXPECT_EQ(Keys(row), (std::vector<float>{0.3f, 0.85f, 2.1f, 3.1f, 4.2f, 5.4f, 6.5f}));
  EXPECT_EQ(row[4.2f], "     4.00");
  row = Row(t, 0.3f, 2);
  EXPECT_EQ(row[4.2f], "************");
  EXPECT_EQ(row[5.4f], "************");
  const DrawnText* units = FindText(t, "(meters)");
  const DrawnText* spacing = FindText(t, "Spacing");
  ASSERT_TRUE(units && spacing);
  EXPECT_EQ(units->x, 1.25f);
  EXPECT_NEAR(spacing->y - units->y, h_, 1e-4f);  // "Spacing" on line 2, the unit on line 3
}

TEST_F(Listings, FieldSheetHeadingsAfterABreakAndAtASectionStart) {
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  const struct {
    float startLines;
    int pages, headingSets;
  } cases[] = {
      {16.0f, 2, 2},  // rows cross the page: the three lines again on page 2
      {6.99f, 2, 1},  // fewer than seven lines left: a new page, headings once
      {60.0f, 1, 1},
  };
  for (const auto& c : cases) {
    float y = Begin();
    y = c.startLines * h_;
    int page = 1;
    PrintVoltageCurrentListing(s, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    EXPECT_EQ(page, c.pages) << c.startLines;
    EXPECT_EQ(Count(t, "Voltage"), c.headingSets) << c.startLines;
    EXPECT_EQ(Count(t, "Apparent"), c.headingSets) << c.startLines;
    EXPECT_EQ(Row(t, 0.3f, 22).size(), 8u);
    KitGrInit(" ");
  }
}

// ---- Data and synthetics listing ------------------------------------------------------------

TEST_F(Listings, DataListingColumnsByFamily) {
  struct Case {
    const char* type;
    int ncol, mode;
    bool layered, smooth;
    std::vector<float> keys;
    std::map<float, std::string> texts;
  };
  const Case cases[] = {
      {"Schlumberger Array",
       1,
       0,
       true,
       true,
       {0.3f, 0.65f, 1.35f, 2.2f, 3.2f, 4.3f, 5.5f, 6.6f},
       {{2.2f, "   100.0"}, {3.2f, "    90.00"}, {4.3f, "    10.00"}, {6.6f, "    10.00"}}},
      {"Schlumberger Array",
       2,
       0,
       true,
       false,
       {0.3f, 0.45f, 0.95f, 1.65f, 2.15f, 2.8f, 3.3f, 4.0f, 4.5f},
       {{1.65f, " 100.0"}, {4.0f, "  10.0"}, {4.5f, "  20.0"}}},
      {"Schlumberger Array",  // both readings under the data block's RHO-A and IP DATA
       2,
       0,
       false,
       false,
       {0.3f, 0.45f, 0.95f, 1.77f, 2.27f},
       {{1.77f, " 100.0"}, {2.27f, " 200.0"}}},
      {"Horizontal Coplanar",
       2,
       2,
       true,
       true,
       {0.3f, 0.65f, 1.77f, 2.27f, 2.92f, 3.42f, 4.12f, 4.62f, 5.32f, 5.82f, 6.42f, 6.92f},
       {{0.65f, "    12.00"}, {4.12f, "  10.0"}, {4.62f, "  20.0"}}},  // row 2 of TIME; plain differences
      {"EM Conductivity Data",
       2,
       1,
       true,
       false,
       {0.3f, 0.47f, 0.85f, 1.25f, 1.77f, 2.27f, 2.92f, 3.42f, 4.12f, 4.62f},
       {{4.12f, "  10.0"}, {4.62f, "  10.0"}}},  // percent differences
      {"Magnetotelluric Data",
       2,
       0,
       false,
       true,
       {0.3f, 0.65f, 1.77f, 2.27f, 5.2f, 5.7f, 6.3f, 6.8f},
       {{6.3f, "  10.0"}, {6.8f, "  20.0"}}},
      {"Magnetotelluric Data", 1, 0, true, false, {0.3f, 0.65f, 1.65f, 2.8f, 4.0f}, {}},  // no second column
      {"Wenner Array", 1, 0, false, false, {0.3f, 0.95f, 2.32f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.ncol));
    SoundingRecord s = DataRecord(c.type, 2, c.ncol);
    s.D.H.SoundingMode = c.mode;
    SoundingRecord sm = s;
    s.SyntheticsValid = c.layered;
    sm.SyntheticsValid = c.smooth;
    float y = Begin();
    int page = 1;
    PrintDataListing(s, sm, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    std::map<float, std::string> row = Row(t, 0.3f, 1);
    EXPECT_EQ(Keys(row), c.keys);
    for (const auto& [x, text] : c.texts) EXPECT_EQ(row[x], text) << x;
    if (c.mode == 2) {  // a MaxMin spacing sounding: its length unit under "Spacing"
      const DrawnText* units = FindText(t, "(meters)");
      ASSERT_NE(units, nullptr);
      EXPECT_EQ(units->x, 0.85f);
    }
  }
}

TEST_F(Listings, DataListingMasksZeroObservedAndClosingLines) {
  SoundingRecord s = DataRecord("Wenner Array", 3, 2);
  s.SyntheticsValid = true;
  s.D.LMASK(2, 1) = true;
  s.D.LMASK(3, 2) = true;  // only the first component's mask counts
  s.D.VOLTS(3, 1) = 0.0f;
  float y = Begin();
  int page = 1;
  PrintDataListing(s, s, page, y);
  std::vector<DrawnText> t = HardcopyTexts();
  EXPECT_EQ(Count(t, "*"), 1);
  EXPECT_EQ(Row(t, 0.3f, 2)[0.5f], "*");
  EXPECT_EQ(Row(t, 0.3f, 3)[4.0f], "******");
  EXPECT_EQ(Row(t, 0.3f, 3)[6.3f], "******");
  EXPECT_EQ(t.back().text, "\"*\" INDICATES MASKED DATA POINT");
  EXPECT_EQ(t.back().x, 3.5f);

  s.D.H.PointCount = 0;
  KitDrawRecordClear();
  PrintDataListing(s, s, page, y);
  t = HardcopyTexts();
  EXPECT_EQ(t.back().text, "NO DATA ARE MASKED");
  EXPECT_EQ(Count(t, "No."), 1);
  EXPECT_EQ(Row(t, 0.3f, 1).size(), 0u);
}

// An empty observed value (1e20, as Open leaves a point it could not read) or
// an empty synthetic (1e20, not computed) leaves the difference beside it
// blank, in every family's columns, the smooth model's too; the other
// model's difference stays. The field sheet forms no V/I from an empty
// voltage or current.
TEST_F(Listings, NoDifferenceOrQuotientIsPrintedFromAnEmptyValue) {
  struct Case {
    const char* type;
    int ncol;
    std::vector<float> layeredDiff, smoothDiff;
  };
  const Case cases[] = {
      {"Schlumberger Array", 1, {4.3f}, {6.6f}},
      {"Schlumberger Array", 2, {4.0f, 4.5f}, {6.3f, 6.8f}},
      {"Wenner Array", 2, {4.0f, 4.5f}, {6.3f, 6.8f}},
      {"Horizontal Coplanar", 2, {4.12f, 4.62f}, {6.42f, 6.92f}},
      {"EM Conductivity Data", 2, {4.12f, 4.62f}, {6.42f, 6.92f}},
      {"Magnetotelluric Data", 2, {4.0f, 4.5f}, {6.3f, 6.8f}},
  };
  const auto has = [](const std::map<float, std::string>& row, const std::vector<float>& xs) {
    int n = 0;
    for (float x : xs) n += row.count(x) != 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.ncol));
    SoundingRecord s = DataRecord(c.type, 4, c.ncol);
    SoundingRecord sm = s;
    s.SyntheticsValid = true;
    sm.SyntheticsValid = true;
    for (int k = 1; k <= c.ncol; ++k) {
      s.D.VOLTS(1, k) = kEmptyValue;  // point 1: no datum
      s.SVOLT(2, k) = kEmptyValue;    // point 2: no layered synthetic
      sm.SVOLT(3, k) = kEmptyValue;   // point 3: no smooth synthetic
    }
    float y = Begin();
    int page = 1;
    PrintDataListing(s, sm, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    const int n = static_cast<int>(c.layeredDiff.size());
    EXPECT_EQ(has(Row(t, 0.3f, 1), c.layeredDiff), 0);
    EXPECT_EQ(has(Row(t, 0.3f, 1), c.smoothDiff), 0);
    EXPECT_EQ(has(Row(t, 0.3f, 2), c.layeredDiff), 0);
    EXPECT_EQ(has(Row(t, 0.3f, 2), c.smoothDiff), n);
    EXPECT_EQ(has(Row(t, 0.3f, 3), c.layeredDiff), n);
    EXPECT_EQ(has(Row(t, 0.3f, 3), c.smoothDiff), 0);
    EXPECT_EQ(has(Row(t, 0.3f, 4), c.layeredDiff), n);
    EXPECT_EQ(has(Row(t, 0.3f, 4), c.smoothDiff), n);
  }

  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  s.D.VOLTS(1, 2) = kEmptyValue;  // point 1: no voltage
  s.D.VOLTS(2, 3) = kEmptyValue;  // point 2: no current
  float y = Begin();
  int page = 1;
  PrintVoltageCurrentListing(s, page, y);
  const std::vector<DrawnText> t = HardcopyTexts();
  // The empty reading itself prints blank too, its neighbour stays.
  EXPECT_EQ(Keys(Row(t, 0.3f, 1)), (std::vector<float>{0.3f, 0.55f, 1.25f, 3.1f, 6.5f}));
  EXPECT_EQ(Keys(Row(t, 0.3f, 2)), (std::vector<float>{0.3f, 0.55f, 1.25f, 2.1f, 6.5f}));
  EXPECT_EQ(Keys(Row(t, 0.3f, 3)), (std::vector<float>{0.3f, 0.55f, 1.25f, 2.1f, 3.1f, 4.2f, 5.4f, 6.5f}));
}

// The heading lines 3 and 4 of a data listing ("No." stands on line 3): x -> text.
std::map<float, std::string> HeadingLine(const std::vector<DrawnText>& t, int line, float h) {
  const DrawnText* no = FindText(t, "No.");
  std::map<float, std::string> out;
  if (no == nullptr) return out;
  for (const DrawnText& d : TextsAt(t, no->y - static_cast<float>(line - 3) * h))
    out[std::round(d.x * 100.0f) / 100.0f] = d.text;
  return out;
}

// Every value column is headed by the quantity it holds, in its unit: TEM gate
// times and voltages, the IP columns of every electrode array (each heading
// over the column its values are printed in), an EM conductivity sounding's
// spacing and height in its length unit.
TEST_F(Listings, DataListingHeadsEachColumnWithItsQuantityAndUnit) {
  struct Case {
    const char* type;
    int ncol;
    const char* lengthUnits;
    const char* voltageUnits;
    std::map<float, std::string> line3, line4;
    std::vector<std::string> absent;
  };
  const std::map<float, std::string> ipLine3 = {{1.25f, "Spacing"}, {1.95f, "RHO-A"},  {2.45f, "IP DATA"},
                                                {3.1f, "RHO-A"},    {3.6f, "IP DATA"}, {4.3f, "RHO-A"},
                                                {4.8f, "IP DATA"},  {5.5f, "RHO-A"},   {6.0f, "IP DATA"},
                                                {6.6f, "RHO-A"},    {7.1f, "IP DATA"}};
  const std::map<float, std::string> ipLine4 = {{1.25f, "(meters)"}, {1.95f, "(Ohm-m)"}, {2.45f, "(mSec)"},
                                                {3.1f, "(Ohm-m)"},   {3.6f, "(mSec)"},   {4.3f, "(%)"},
                                                {4.8f, "(mSec)"},    {5.5f, "(Ohm-m)"},  {6.0f, "(mSec)"},
                                                {6.6f, "(%)"},       {7.1f, "(mSec)"}};
  const Case cases[] = {
      {"Coincident Loop TEM",
       1,
       "(meters)",
       "uV/Amp",
       {{1.25f, "Time"},
        {2.5f, "Voltage"},
        {3.5f, "Voltage"},
        {4.6f, "DIFFERENCE"},
        {5.8f, "Voltage"},
        {6.9f, "DIFFERENCE"}},
       {{1.25f, "(ms)"},
        {2.5f, "(uV/Amp)"},
        {3.5f, "(uV/Amp)"},
        {4.6f, "(percent)"},
        {5.8f, "(uV/Amp)"},
        {6.9f, "(percent)"}},
       {"Spacing", "Resistivity", "(meters)", "(ohm-m)"}},
      {"Central Loop TEM",
       1,
       "(meters)",
       "(nV/A-m^2)",
       {{1.25f, "Time"},
        {2.5f, "Voltage"},
        {3.5f, "Voltage"},
        {4.6f, "DIFFERENCE"},
        {5.8f, "Voltage"},
        {6.9f, "DIFFERENCE"}},
       {{1.25f, "(ms)"},
        {2.5f, "(nV/A-m^2)"},
        {3.5f, "(nV/A-m^2)"},
        {4.6f, "(percent)"},
        {5.8f, "(nV/A-m^2)"},
        {6.9f, "(percent)"}},
       {"Resistivity"}},
      {"Wenner Array", 2, "(meters)", "", ipLine3, ipLine4, {"Resistivity", "(percent)", "(ohm-m)"}},
      {"Dipole-Dipole Array", 2, "(meters)", "", ipLine3, ipLine4, {"Resistivity", "(percent)"}},
      {"EM Conductivity Data",
       2,
       "(feet)",
       "",
       {{0.67f, "Freq"}, {1.15f, "R"}, {1.55f, "H"}},
       {{0.67f, "(Hz)"}, {1.15f, "(ft)"}, {1.55f, "(ft)"}},
       {"(m)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.ncol));
    SoundingRecord s = DataRecord(c.type, 2, c.ncol, 2);
    s.D.H.LengthUnits = c.lengthUnits;
    s.D.H.VoltageUnits = c.voltageUnits;
    SoundingRecord sm = s;
    s.SyntheticsValid = true;
    sm.SyntheticsValid = true;
    float y = Begin();
    int page = 1;
    PrintDataListing(s, sm, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    std::map<float, std::string> line3 = HeadingLine(t, 3, h_), line4 = HeadingLine(t, 4, h_);
    for (const auto& [x, text] : c.line3) EXPECT_EQ(line3[x], text) << "line 3 at " << x;
    for (const auto& [x, text] : c.line4) EXPECT_EQ(line4[x], text) << "line 4 at " << x;
    for (const std::string& text : c.absent) EXPECT_EQ(FindText(t, text), nullptr) << text;
    // Each printed value column lies under its heading: a value field starts
    // within half an inch left of the centre of the heading above it.
    if (c.ncol == 2 && std::string(c.type) != "EM Conductivity Data") {
      const std::map<float, std::string> row = Row(t, 0.3f, 1);
      for (float x : {1.65f, 2.15f, 2.8f, 3.3f, 4.0f, 4.5f, 5.2f, 5.7f, 6.3f, 6.8f}) {
        EXPECT_EQ(row.count(x), 1u) << x;
        EXPECT_EQ(line4.count(std::round((x + 0.3f) * 100.0f) / 100.0f), 1u) << x;
      }
    }
  }
}

// An empty reading (the empty value 1e20) prints blank in the data listing and
// the field sheet, never as asterisks; a value too wide for its field keeps
// them.
TEST_F(Listings, AnEmptyReadingPrintsBlankAndATooWideValueStars) {
  struct Case {
    const char* type;
    int ncol;
    float observedX;
  };
  const Case cases[] = {{"Schlumberger Array", 1, 2.2f},
                        {"Wenner Array", 2, 1.65f},
                        {"Magnetotelluric Data", 2, 1.65f},
                        {"Coincident Loop TEM", 1, 2.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SoundingRecord s = DataRecord(c.type, 3, c.ncol);
    SoundingRecord sm = s;
    s.SyntheticsValid = true;
    s.D.VOLTS(1, 1) = kEmptyValue;                      // point 1: no reading
    s.SVOLT(2, 1) = kEmptyValue;                        // point 2: no synthetic
    s.D.VOLTS(3, 1) = c.ncol == 1 ? 1e13f : 123456.0f;  // too wide for the field
    float y = Begin();
    int page = 1;
    PrintDataListing(s, sm, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    std::map<float, std::string> row1 = Row(t, 0.3f, 1), row2 = Row(t, 0.3f, 2), row3 = Row(t, 0.3f, 3);
    EXPECT_EQ(row1.count(c.observedX), 0u) << row1[c.observedX];
    EXPECT_EQ(row1.count(c.observedX + (c.ncol == 1 ? 1.0f : 1.15f)), 1u);  // its synthetic
    EXPECT_EQ(row2.count(c.observedX + (c.ncol == 1 ? 1.0f : 1.15f)), 0u);
    EXPECT_EQ(row3[c.observedX], std::string(c.ncol == 1 ? 12 : 6, '*'));
    for (const auto& [x, text] : row1) EXPECT_EQ(text.find('*'), std::string::npos) << x << ": " << text;
  }

  // The field sheet: an empty apparent resistivity beside its readings.
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  s.D.VOLTS(1, 1) = kEmptyValue;
  float y = Begin();
  int page = 1;
  PrintVoltageCurrentListing(s, page, y);
  EXPECT_EQ(Keys(Row(HardcopyTexts(), 0.3f, 1)),
            (std::vector<float>{0.3f, 0.55f, 1.25f, 2.1f, 3.1f, 4.2f, 5.4f}));
}

TEST_F(Listings, DataListingHeadingsOnEveryPageItBegins) {
  SoundingRecord s = DataRecord("Schlumberger Array", 60, 1);
  const struct {
    float startLines;
    int headingSets;
    bool firstOnPage1;
  } cases[] = {
      {40.0f, 2, true},    // rows cross onto page 2: the headings again
      {6.999f, 1, false},  // a new page before the first heading line
      {7.0f, 1, true},     // begun on page 1; its break falls inside the headings
  };
  for (const auto& c : cases) {
    float y = Begin();
    y = c.startLines * h_;
    int page = 1;
    PrintDataListing(s, s, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    EXPECT_EQ(Count(t, "Layered Model:"), c.headingSets) << c.startLines;
    std::size_t heading = 0, header = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i].text == "Layered Model:" && heading == 0) heading = i + 1;
      if (t[i].text == "Page  2" && header == 0) header = i + 1;
    }
    EXPECT_EQ(heading < header, c.firstOnPage1) << c.startLines;
    EXPECT_EQ(Row(t, 0.3f, 60).size(), 4u);
    KitGrInit(" ");
  }
}

// ---- Model listings -------------------------------------------------------------------------

TEST_F(Listings, ModelConductanceAndResistanceByUnits) {
  const float feet = 0.3048f;
  struct Case {
    const char* type;
    const char* lengthUnits;
    const char* valueUnits;
    float value;
    std::string conductance, resistance;
  };
  const Case cases[] = {
      {"Schlumberger Array", "(meters)", "(ohm-m)", 100.0f, "     0.100", "  1000.0"},
      {"Schlumberger Array", "(feet)", "(ohm-m)", 100.0f, "     0.0304", "   304.8"},
      {"Schlumberger Array", "(feet)", "(Ohm-feet)", 100.0f, PrintNumberText(10.0f / 100.0f * feet / feet),
       "    92.90"},
      {"EM Conductivity Data", "(meters)", "(ohm-m)", 100.0f, "     1.00", "   100.0"},
      {"EM Conductivity Data", "(feet)", "(ohm-m)", 100.0f, "     0.304", "    30.48"},
      {"Schlumberger Array", "(meters)", "(ohm-m)", 0.0f, "************", "     0.0"},
      {"EM Conductivity Data", "(meters)", "(ohm-m)", 0.0f, "     0.0", "************"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + c.lengthUnits + c.valueUnits + std::to_string(c.value));
    SoundingRecord r = ModelRecord(2, 1, {c.value, 50.0f, 10.0f});
    r.D.H.DataType = c.type;
    r.D.H.LengthUnits = c.lengthUnits;
    r.D.H.ValueUnits = c.valueUnits;
    float y = Begin();
    int page = 1;
    PrintModelListing(r, page, y);
    std::map<float, std::string> row = Row(HardcopyTexts(), 0.55f, 1);
    EXPECT_EQ(row[5.25f], c.conductance);
    EXPECT_EQ(row[6.2f], c.resistance);
  }
}

// The layer values of an EM conductivity model are headed in mS/m (its value
// units still say "(ohm-m)"); a resistivity model keeps its value units.
TEST_F(Listings, ModelListingHeadsConductivityInMilliSiemensPerMetre) {
  const struct {
    const char* type;
    const char* heading;
    const char* unit;
  } cases[] = {{"EM Conductivity Data", "CONDUCTIVITY", "(mS/m)"},
               {"Schlumberger Array", "RESISTIVITY", "(ohm-m)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SoundingRecord r = ModelRecord(2, 1, {20.0f, 50.0f, 10.0f});
    r.D.H.DataType = c.type;
    float y = Begin();
    int page = 1;
    PrintModelListing(r, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    const DrawnText* heading = FindText(t, c.heading);
    ASSERT_NE(heading, nullptr);
    std::map<float, std::string> units;
    for (const DrawnText& d : TextsAt(t, heading->y - h_)) units[d.x] = d.text;
    EXPECT_EQ(units[1.55f], c.unit);
    EXPECT_EQ(Count(t, "(ohm-m)"), std::string(c.unit) == "(ohm-m)" ? 1 : 0);
  }
}

TEST_F(Listings, ModelRowsDepthsMarksAndClosingLines) {
  // One value per layer, depths given: thickness from depth differences; the
  // boundary's mark beside the depth.
  SoundingRecord r = ModelRecord(3, 1, {100, 50, 200, 10, 30});
  r.D.H.Elevation = 100.0f;
  r.M.DepthsGiven = true;
  r.M.LFIX(5) = true;
  float y = Begin();
  int page = 1;
  PrintModelListing(r, page, y);
  std::vector<DrawnText> t = HardcopyTexts();
  std::map<float, std::string> row = Row(t, 0.55f, 2);
  EXPECT_EQ(Keys(row), (std::vector<float>{0.55f, 1.25f, 2.25f, 3.25f, 4.0f, 4.25f, 5.25f, 6.2f}));
  EXPECT_EQ(row[2.25f], "    20.00");
  EXPECT_EQ(row[3.25f], "    30.00");
  EXPECT_EQ(row[4.25f], "    70.00");
  EXPECT_EQ(Keys(Row(t, 0.55f, 3)), (std::vector<float>{0.55f, 1.25f}));
  const DrawnText* surface = FindText(t, "   100.0");
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->x, 4.25f);
  EXPECT_EQ(t.back().text, "\"*\" INDICATES FIXED PARAMETER");

  // Two values per layer: the IP value and the thickness of layer 1 fixed; unit
  // labels printed cleaned, the record's left as they were.
  r = ModelRecord(2, 2, {100, 50, 5, 7, 10});
  r.D.H.IpUnits = "(m\x01Sec)";
  r.M.LFIX(3) = true;
  r.M.LFIX(5) = true;
  y = 11.0f;
  KitDrawRecordClear();
  PrintModelListing(r, page, y);
  t = HardcopyTexts();
  EXPECT_EQ(Keys(Row(t, 0.55f, 1)),
            (std::vector<float>{0.55f, 1.05f, 2.15f, 2.9f, 3.1f, 3.85f, 4.15f, 5.2f, 6.25f}));
  EXPECT_EQ(Keys(Row(t, 0.55f, 2)), (std::vector<float>{0.55f, 1.05f, 2.15f}));
  EXPECT_EQ(Count(t, "IP RESPONSE"), 1);
  EXPECT_EQ(Count(t, "(m Sec)"), 1);
  EXPECT_EQ(r.D.H.IpUnits, "(m\x01Sec)");
}

// The elevation of a base is the surface elevation less its depth: under a
// surface at 10, bases at 6.7 and 10 lie at 3.3 and 0.0 (never 2.384E-07), in
// both tables and whether the model gives thicknesses or depths.
TEST_F(Listings, ModelElevationsAreTheSurfaceLessTheDepth) {
  const struct {
    const char* name;
    int valuesPerLayer;
    bool depths;
    std::initializer_list<float> par;
    float elevationX;
  } cases[] = {
      {"thicknesses", 1, false, {100, 50, 10, 6.7f, 3.3f}, 4.25f},
      {"depths", 1, true, {100, 50, 10, 6.7f, 10.0f}, 4.25f},
      {"thicknesses, two values", 2, false, {100, 50, 10, 1, 2, 3, 6.7f, 3.3f}, 4.15f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoundingRecord r = ModelRecord(3, c.valuesPerLayer, c.par);
    r.D.H.Elevation = 10.0f;
    r.M.DepthsGiven = c.depths;
    float y = Begin();
    int page = 1;
    PrintModelListing(r, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    EXPECT_EQ(Row(t, 0.55f, 1)[c.elevationX], PrintNumberText(10.0f - 6.7f));
    EXPECT_EQ(Row(t, 0.55f, 2)[c.elevationX], "     0.0");
  }
}

TEST_F(Listings, ModelListingEdgeCounts) {
  const struct {
    const char* type;
    int nlay;
    bool surfaceLine;
    float gapLines;  // from the last row (or the surface line, or the headings) to the closing line
  } cases[] = {
      {"Schlumberger Array", 0, true, 1},
      {"Schlumberger Array", -1, false, 2.5f},  // headings, then the closing line
      {"Schlumberger Array", 2, true, 1},
      {"Grounding Impedance", 2, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + std::to_string(c.nlay));
    SoundingRecord r = c.nlay > 0 ? ModelRecord(c.nlay, 1, {100, 50, 10}) : ModelRecord(1, 1, {});
    r.D.H.DataType = c.type;
    r.D.H.Elevation = 12.5f;
    r.M.LayerCount = c.nlay;
    float y = Begin();
    int page = 1;
    PrintModelListing(r, page, y);
    const std::vector<DrawnText> t = HardcopyTexts();
    EXPECT_EQ(t.back().text, "ALL PARAMETERS ARE FREE");
    const DrawnText* surface = FindText(t, "    12.50");
    EXPECT_EQ(surface != nullptr, c.surfaceLine);
    const DrawnText& before = t[t.size() - 2];
    EXPECT_NEAR(before.y - t.back().y, c.gapLines * h_, 1e-4f);
  }
}

TEST_F(Listings, ModelListingRepeatsBothHeadingLinesAfterABreak) {
  SoundingRecord r = ModelRecord(30, 1, {});
  for (int i = 1; i <= r.M.ParameterCount; ++i) r.M.PAR(i) = 10.0f;
  float y = Begin();
  y = 20.0f * h_;
  int page = 1;
  PrintModelListing(r, page, y);
  const std::vector<DrawnText> t = HardcopyTexts();
  EXPECT_EQ(page, 2);
  EXPECT_EQ(Count(t, "L #"), 2);
  EXPECT_EQ(Count(t, "(Siemens)"), 2);
  EXPECT_EQ(Row(t, 0.55f, 30).size(), 2u);

  // A PAR shorter than the layers need: no rows, the headings and the closing line.
  r.M.PAR.allocate(10);
  KitDrawRecordClear();
  PrintModelListing(r, page, y);
  EXPECT_EQ(Row(HardcopyTexts(), 0.55f, 1).size(), 0u);
  EXPECT_EQ(HardcopyTexts().back().text, "ALL PARAMETERS ARE FREE");
}
