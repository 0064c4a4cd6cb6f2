#include "reports/data_listing_page.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "graphs/voltage_view.h"
#include "reports/print_page.h"

namespace {

using Family = DataListingFamily;

struct Heading {
  std::string text;
  float x;
};

// The ten x positions of the two-value columns (observed, layered synthetic,
// layered difference, smooth synthetic, smooth difference; two values each).
constexpr std::array<float, 10> kPairX = {1.95f, 2.45f, 3.1f, 3.6f, 4.3f, 4.8f, 5.5f, 6.0f, 6.6f, 7.1f};

void Alternating(std::vector<Heading>& line, std::string_view first, std::string_view second) {
  for (std::size_t i = 0; i < kPairX.size(); ++i)
    line.push_back({std::string(i % 2 == 0 ? first : second), kPairX[i]});
}

struct HeadingLines {
  std::vector<Heading> line2, line3, line4;
};

// A unit label in parentheses, as the other headings carry theirs: TEM voltage
// units are kept with or without them ("(nV/A-m^2)", "uV/Amp").
std::string InParentheses(const std::string& label) {
  if (label.empty() || label.front() == '(') return label;
  return "(" + label + ")";
}

// The resistivity and IP value units of line 4 in the two-value columns: the
// observed, layered and smooth values in their units, the resistivity
// difference in percent and the IP difference (plain) in the IP units.
void ResistivityIpUnits(std::vector<Heading>& line, const std::string& ip) {
  for (std::size_t i = 0; i < kPairX.size(); ++i) {
    const bool difference = i / 2 == 2 || i / 2 == 4;
    line.push_back({i % 2 == 1 ? ip : (difference ? "(%)" : "(Ohm-m)"), kPairX[i]});
  }
}

HeadingLines FamilyHeadings(const SoundingRecord& s, Family family) {
  const std::string length = PrintUnitLabel(s.D.H.LengthUnits.view());
  const std::string value = PrintUnitLabel(s.D.H.ValueUnits.view());
  const std::string ip = PrintUnitLabel(s.D.H.IpUnits.view(), 6);
  const int mode = s.D.H.SoundingMode;
  HeadingLines h;
  switch (family) {
    case Family::kSchlumbergerIp:
      h.line2 = {{"Spacing", 1.25f},
                 {"Data", 2.2f},
                 {"DIFFERENCE", 4.55f},
                 {"DIFFERENCE", 6.85f},
                 {"Synthetic", 3.35f}};
      h.line3 = {{length, 1.25f}};
      Alternating(h.line3, "RHO-A", "IP DATA");
      h.line4 = {{"AB/2", 0.95f}, {"MN", 1.45f}};
      ResistivityIpUnits(h.line4, ip);
      break;
    case Family::kOtherIp:
      // The two-value columns of the Schlumberger IP family under one spacing.
      h.line2 = {{"Data", 2.2f}, {"DIFFERENCE", 4.55f}, {"DIFFERENCE", 6.85f}, {"Synthetic", 3.35f}};
      h.line3 = {{"Spacing", 1.25f}};
      Alternating(h.line3, "RHO-A", "IP DATA");
      h.line4 = {{length, 1.25f}};
      ResistivityIpUnits(h.line4, ip);
      break;
    case Family::kTem: {
      // Gate times are held in ms; the voltages in the sounding's voltage units.
      const std::string volts = InParentheses(VoltageUnitName(s.D.H));
      h.line2 = {{"Data", 2.5f}, {"Synthetic", 3.5f}};
      h.line3 = {{"Time", 1.25f},      {"Voltage", 2.5f}, {"Voltage", 3.5f},
                 {"DIFFERENCE", 4.6f}, {"Voltage", 5.8f}, {"DIFFERENCE", 6.9f}};
      h.line4 = {{"(ms)", 1.25f},     {volts, 2.5f}, {volts, 3.5f},
                 {"(percent)", 4.6f}, {volts, 5.8f}, {"(percent)", 6.9f}};
      break;
    }
    case Family::kSchlumberger:
      h.line2 = {{"Spacing", 1.25f}, {"Data", 2.5f}, {"Synthetic", 3.5f}};
      h.line3 = {{length, 1.25f},      {"Resistivity", 2.5f}, {"Resistivity", 3.5f},
                 {"DIFFERENCE", 4.6f}, {"Resistivity", 5.8f}, {"DIFFERENCE", 6.9f}};
      h.line4 = {{"AB/2", 1.05f}, {"MN", 1.75f}};
      break;
    case Family::kMaxMin:
    case Family::kEmConductivity:
      h.line2 = {{"Data", 2.2f}, {"DIFFERENCE", 4.6f}, {"DIFFERENCE", 6.9f}, {"Synthetic", 3.35f}};
      if (family == Family::kMaxMin) {
        h.line3 = {{mode == 3 ? "Height" : (mode == 2 ? "Spacing" : "Frequency"), 0.85f}};
        Alternating(h.line3, "I-P", "QUAD");
        if (mode == 3) {
          h.line4 = {{length, 1.25f}};
        } else if (mode == 2) {
          h.line4 = {{length, 0.85f}};
        } else {
          h.line4 = {{"   (Hz)  ", 0.85f}};
        }
        for (float x : kPairX) h.line4.push_back({"(%)", x});
      } else {
        h.line3 = {{"Freq", 0.67f}, {"R", 1.15f}, {"H", 1.55f}};
        Alternating(h.line3, "HMD", "VMD");
        // Spacing and height in the sounding's length unit, shortened to fit.
        const char* len = s.D.H.LengthUnits == "(feet)" ? "(ft)" : "(m)";
        h.line4 = {{"(Hz)", 0.67f},  {len, 1.15f},     {len, 1.55f},     {"(mS/m)", 1.95f}, {"(mS/m)", 2.45f},
                   {"(mS/m)", 3.1f}, {"(mS/m)", 3.6f}, {"(mS/m)", 5.5f}, {"(mS/m)", 6.0f},  {"(%)", 4.3f},
                   {"(%)", 4.8f},    {"(%)", 6.6f},    {"(%)", 7.1f}};
      }
      break;
    case Family::kMt:
      h.line2 = {{"Data", 2.2f}, {"DIFFERENCE", 4.55f}, {"DIFFERENCE", 6.85f}, {"Synthetic", 3.35f}};
      h.line3 = {{"Frequency", 0.85f}};
      Alternating(h.line3, "RHO-A", "PHASE");
      h.line4 = {{"   (Hz)  ", 0.85f}, {"(Ohm-m)", 1.95f}, {"(deg)", 2.45f}, {"(Ohm-m)", 3.1f},
                 {"(deg)", 3.6f},      {"(%)", 4.3f},      {"(deg)", 4.8f},  {"(Ohm-m)", 5.5f},
                 {"(deg)", 6.0f},      {"(%)", 6.6f},      {"(deg)", 7.1f}};
      break;
    case Family::kOther:
      h.line2 = {{"Data", 2.5f}, {"Synthetic", 3.5f}};
      h.line3 = {{"Spacing", 1.25f},   {"Resistivity", 2.5f}, {"Resistivity", 3.5f},
                 {"DIFFERENCE", 4.6f}, {"Resistivity", 5.8f}, {"DIFFERENCE", 6.9f}};
      h.line4 = {{length, 1.25f},     {value, 2.5f}, {value, 3.5f},
                 {"(percent)", 4.6f}, {value, 5.8f}, {"(percent)", 6.9f}};
      break;
  }
  return h;
}

void PrintHeadingLine(float y, const std::vector<Heading>& line) {
  for (const Heading& h : line) PrintCentredText(y, h.x, h.text);
}

// Where the values of one point go: the form and the x of observed, synthetic
// and difference columns, for the layered model and the smooth model.
struct ValueLayout {
  bool shortForm = false;
  int values = 1;  // 1 or 2
  std::array<float, 2> observed{}, layered{}, layeredDiff{}, smooth{}, smoothDiff{};
  std::array<bool, 2> percent{true, false};  // difference kind of value 1 and 2
  std::array<float, 2> observedAlone{};      // observed x when S has no synthetics
  bool aloneShort = false;
  int aloneValues = 1;
};

ValueLayout LayoutOf(const SoundingRecord& s, Family family) {
  ValueLayout l;
  // Without synthetics the observed values keep the columns headed for them:
  // both values of every family whose headings name two (IP included).
  const bool twoValues = family == Family::kMaxMin || family == Family::kEmConductivity ||
                         family == Family::kMt || (family != Family::kTem && s.D.H.ValueCount >= 2);
  l.aloneShort = twoValues;
  l.aloneValues = twoValues ? 2 : 1;
  l.observedAlone = twoValues ? std::array<float, 2>{1.77f, 2.27f} : std::array<float, 2>{2.32f, 0.0f};
  if (family == Family::kMaxMin || family == Family::kEmConductivity) {
    l.shortForm = true;
    l.values = 2;
    l.observed = {1.77f, 2.27f};
    l.layered = {2.92f, 3.42f};
    l.layeredDiff = {4.12f, 4.62f};
    l.smooth = {5.32f, 5.82f};
    l.smoothDiff = {6.42f, 6.92f};
    const bool pct = family == Family::kEmConductivity;
    l.percent = {pct, pct};
  } else if (family == Family::kMt || (family != Family::kTem && s.D.H.ValueCount >= 2)) {
    l.shortForm = true;
    l.values = 2;
    l.observed = {1.65f, 2.15f};
    l.layered = {2.8f, 3.3f};
    l.layeredDiff = {4.0f, 4.5f};
    l.smooth = {5.2f, 5.7f};
    l.smoothDiff = {6.3f, 6.8f};
    l.percent = {true, false};
  } else {
    l.observed = {2.2f, 0.0f};
    l.layered = {3.2f, 0.0f};
    l.layeredDiff = {4.3f, 0.0f};
    l.smooth = {5.5f, 0.0f};
    l.smoothDiff = {6.6f, 0.0f};
  }
  return l;
}

void PrintValue(float y, float x, float v, bool shortForm) {
  if (shortForm) {
    PrintShortValue(y, x, v);
  } else {
    PrintFreeValue(y, x, v);
  }
}

// A number a difference can be taken from: finite and below 1e10. From 1e10
// on an observed value is missing (the fit leaves it out) and a synthetic one
// was not computed; the empty value 1e20 is both.
bool Differenceable(float v) { return std::isfinite(v) && v < kMissingValue; }

// observed - synthetic, or its percentage of the observed value; asterisks of
// the field when the percentage would divide by 0; nothing (the field left
// blank) when either is missing.
void PrintDifference(float y, float x, float observed, float synthetic, bool percent, bool shortForm) {
  if (!Differenceable(observed) || !Differenceable(synthetic)) return;
  if (!percent) {
    PrintValue(y, x, observed - synthetic, shortForm);
  } else if (observed == 0.0f) {
    PrintFieldStars(y, x, shortForm ? 6 : 12);
  } else {
    PrintValue(y, x, 100.0f * (observed - synthetic) / observed, shortForm);
  }
}

}  // namespace

DataListingFamily DataListingFamilyOf(const SoundingRecord& s) {
  const DataTypeName& t = s.D.H.DataType;
  if (t == "Schlumberger Array")
    return s.D.H.ValueCount >= 2 ? Family::kSchlumbergerIp : Family::kSchlumberger;
  if (t == "Horizontal Coplanar" || t == "Vertical Coplanar" || t == "Vertical Coaxial")
    return Family::kMaxMin;
  if (t == "EM Conductivity Data") return Family::kEmConductivity;
  if (t == "Magnetotelluric Data") return Family::kMt;
  if (IsTemType(t)) return Family::kTem;
  return s.D.H.ValueCount >= 2 ? Family::kOtherIp : Family::kOther;
}

void PrintDataHeadings(const SoundingRecord& s, int& page, float& y) {
  const SoundingNameText& name = s.D.H.SoundingName;
  const HeadingLines h = FamilyHeadings(s, DataListingFamilyOf(s));
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 4.05f, "Layered Model:");
  PrintCentredText(y, 6.35f, "Smooth Model:");
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 5.8f, "Synthetic");
  PrintHeadingLine(y, h.line2);
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 0.3f, "No.");
  PrintHeadingLine(y, h.line3);
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintHeadingLine(y, h.line4);
  PrintNewPage(name, y, 1.5f * PrintLineHeight(), page);
}

void PrintDataListing(const SoundingRecord& s, const SoundingRecord& sm, int& page, float& y) {
  const SoundingNameText& name = s.D.H.SoundingName;
  const Family family = DataListingFamilyOf(s);
  const ValueLayout layout = LayoutOf(s, family);
  const int npts = s.D.H.PointCount;
  const int ncol = s.D.H.ValueCount;

  // Abscissae: rows of TIME and their x.
  std::vector<std::pair<int, float>> abscissae;
  switch (family) {
    case Family::kSchlumbergerIp:
      abscissae = {{1, 0.45f}, {2, 0.95f}};
      break;
    case Family::kSchlumberger:
      abscissae = {{1, 0.65f}, {2, 1.35f}};
      break;
    case Family::kMaxMin: {
      const int mode = s.D.H.SoundingMode;
      abscissae = {{mode == 2 || mode == 3 ? mode : 1, 0.65f}};
      break;
    }
    case Family::kEmConductivity:
      abscissae = {{1, 0.47f}, {2, 0.85f}, {3, 1.25f}};
      break;
    case Family::kMt:
      abscissae = {{1, 0.65f}};
      break;
    case Family::kOther:
    case Family::kOtherIp:
    case Family::kTem:
      abscissae = {{1, 0.95f}};
      break;
  }

  const bool layered = static_cast<bool>(s.SyntheticsValid);
  const bool smooth = static_cast<bool>(sm.SyntheticsValid);
  const int shownValues = layered ? layout.values : layout.aloneValues;
  // A value column is printed when the observed values (and, for the model
  // columns, the synthetics) cover it.
  auto observedHas = [&](int k) { return k <= ncol && ColumnCovers(s.D.VOLTS, npts, k); };
  auto syntheticHas = [&](const SoundingRecord& r, int k) {
    return observedHas(k) && ColumnCovers(r.SVOLT, npts, k);
  };
  const bool haveMasks = ColumnCovers(s.D.LMASK, npts, 1);

  PrintSectionStart(y, kSectionHeadings);
  const float h = PrintLineHeight();
  // The closing line stays with the last row; with one row or none, with the
  // headings: the advance, four heading lines, the gap to the row, the gap to
  // the closing line.
  if (npts <= 1) PrintKeepLines(y, {h, h, h, h, h, 1.5f * h, 1.5f * h});
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintDataHeadings(s, page, y);
  int masked = 0;
  for (int j = 1; j <= npts; ++j) {
    if (j > 1 && j == npts) PrintKeepLines(y, {h, 1.5f * h});
    if (j > 1 && PrintNewPage(name, y, PrintLineHeight(), page)) PrintDataHeadings(s, page, y);
    PrintTableCentred(y, 0.3f, FormatI(j, 3));
    for (const auto& [row, x] : abscissae) {
      if (ColumnCovers(s.D.TIME, npts, row)) PrintFreeValue(y, x, s.D.TIME(j, row));
    }
    for (int k = 1; k <= shownValues; ++k) {
      if (!observedHas(k)) continue;
      const std::size_t c = static_cast<std::size_t>(k - 1);
      const float observed = s.D.VOLTS(j, k);
      if (!layered) {
        PrintValue(y, layout.observedAlone[c], observed, layout.aloneShort);
        continue;
      }
      PrintValue(y, layout.observed[c], observed, layout.shortForm);
      if (syntheticHas(s, k)) {
        const float synthetic = s.SVOLT(j, k);
        PrintValue(y, layout.layered[c], synthetic, layout.shortForm);
        PrintDifference(y, layout.layeredDiff[c], observed, synthetic, layout.percent[c], layout.shortForm);
      }
    }
    if (smooth) {
      for (int k = 1; k <= layout.values; ++k) {
        if (!syntheticHas(sm, k)) continue;
        const std::size_t c = static_cast<std::size_t>(k - 1);
        const float observed = s.D.VOLTS(j, k);
        const float synthetic = sm.SVOLT(j, k);
        PrintValue(y, layout.smooth[c], synthetic, layout.shortForm);
        PrintDifference(y, layout.smoothDiff[c], observed, synthetic, layout.percent[c], layout.shortForm);
      }
    }
    if (haveMasks && static_cast<bool>(s.D.LMASK(j, 1))) {
      PrintRightText(y, 0.5f, "*");
      ++masked;
    }
  }
  PrintNewPage(name, y, 1.5f * PrintLineHeight(), page);
  PrintCentredText(y, 3.5f, masked > 0 ? "\"*\" INDICATES MASKED DATA POINT" : "NO DATA ARE MASKED");
  PrintNewPage(name, y, PrintLineHeight(), page);
}
