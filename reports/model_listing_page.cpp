/*
 * Prints the layer table of a model. PrintModelListing picks the one-value or two-value form by
 * ValuesPerLayer, and both forms run through PrintListing. PrintListing sizes the rows with
 * ListableLayers, prints the headings through PrintLayerTable and repeats them whenever
 * PrintNewPage breaks the page before a row. The running Y and page number are passed by reference
 * through every call, so each printed line moves the shared position down. Column x positions come
 * from one Columns table per form, and the count of printed fixed marks chooses the closing line.
 */
#include "reports/model_listing_page.h"

#include <string>

#include "core/fortran_format.h"
#include "reports/print_page.h"

namespace {

// Metres per foot, used to turn feet lengths and ohm-feet values into siemens and ohm-m^2.
constexpr float kFeet = 0.3048f;

// Page x positions in inches of each column and of the "*" beside a fixed value. A column that a
// form does not print holds 0 and is not read by that form.
struct Columns {
  float value, valueMark;
  float second, secondMark;  // two-value table only
  float thickness, thicknessMark;
  float depth;  // one-value table only
  float elevation, conductance, resistance;
};

constexpr Columns kOneValue = {1.25f, 2.0f, 0.0f, 0.0f, 2.25f, 3.0f, 3.25f, 4.25f, 5.25f, 6.2f};
constexpr Columns kTwoValue = {1.05f, 1.8f, 2.15f, 2.9f, 3.1f, 3.85f, 0.0f, 4.15f, 5.2f, 6.25f};

bool IsConductivity(const SoundingRecord& r) { return r.D.H.DataType == "EM Conductivity Data"; }

// The layers the arrays can list: LayerCount, or 0 when PAR or LFIX is shorter
// than the layers need (values, second values and boundaries).
int ListableLayers(const SoundingRecord& r) {
  const int n = r.M.LayerCount;
  // A count of 0 or less is returned unchanged, so the row loop runs no times.
  if (n <= 0) return n;
  // PAR holds the layer values (n or 2n) first, then n - 1 boundaries. For example, 3 layers with
  // two values need 6 + 2 = 8 entries in both PAR and LFIX.
  const int k = (r.M.ValuesPerLayer >= 2 ? 2 : 1) * n;
  const int needed = k + n - 1;
  if (!ArrayCovers(r.M.PAR, needed) || !ArrayCovers(r.M.LFIX, needed)) return 0;
  return n;
}

void PrintMark(float y, float x) { PrintCentredText(y, x, "*"); }

void PrintListing(const SoundingRecord& r, int& page, float& y, bool twoValues) {
  const SoundingNameText& name = r.D.H.SoundingName;
  const Columns& col = twoValues ? kTwoValue : kOneValue;
  const int n = r.M.LayerCount;
  const int k = (twoValues ? 2 : 1) * n;
  const bool depths = static_cast<bool>(r.M.DepthsGiven);
  // The conductivity quotients apply only to the one-value table.
  const bool conductivity = !twoValues && IsConductivity(r);
  const bool feetLength = r.D.H.LengthUnits == "(feet)";
  const bool feetValue = r.D.H.ValueUnits == "(Ohm-feet)";

  const bool impedance = r.D.H.DataType == "Grounding Impedance";
  const int rows = ListableLayers(r);
  PrintSectionStart(y, kSectionTitled);
  // The closing line stays with the last row (one empty line between them for
  // grounding impedance); with no rows, with the headings.
  const float h = PrintLineHeight();
  // The advances match PrintLayerTable's heading lines (h, h, 1.5 h) plus the closing line's one
  // or two advances.
  if (rows <= 0) {
    if (impedance) {
      PrintKeepLines(y, {h, h, 1.5f * h, h, h});
    } else {
      PrintKeepLines(y, {h, h, 1.5f * h, h});
    }
  }
  PrintLayerTable(r, page, y);
  // The surface elevation goes in the elevation column on the line under the headings, before the
  // first row's advance.
  if (n >= 0) PrintFreeValue(y, col.elevation, r.D.H.Elevation);
  int marks = 0;
  float depth = 0.0f;
  auto mark = [&](bool fixed, float x) {
    if (!fixed) return;
    PrintMark(y, x);
    ++marks;
  };
  for (int i = 1; i <= rows; ++i) {
    // On the last row, its advance and the closing advances are tested together, so the closing
    // line never starts a page alone.
    if (i == rows) {
      if (impedance) {
        PrintKeepLines(y, {h, h, h});
      } else {
        PrintKeepLines(y, {h, h});
      }
    }
    // A break before a row repeats the headings on the new page.
    if (PrintNewPage(name, y, PrintLineHeight(), page)) PrintLayerTable(r, page, y);
    PrintTableCentred(y, 0.55f, FormatI(i, 3));
    const float value = r.M.PAR(i);
    PrintFreeValue(y, col.value, value);
    mark(static_cast<bool>(r.M.LFIX(i)), col.valueMark);
    if (twoValues) {
      PrintFreeValue(y, col.second, r.M.PAR(n + i));
      mark(static_cast<bool>(r.M.LFIX(n + i)), col.secondMark);
    }
    if (i == n) break;  // the lowest layer has no base
    const float boundary = r.M.PAR(k + i);
    float thickness = boundary;
    // Worked: given depths 6.7 and 10.0 give thicknesses 6.7 and 3.3, and given thicknesses 6.7
    // and 3.3 give running depths 6.7 and 10.0. Either way, a surface at 10 gives base elevations
    // 3.3 and 0.0.
    if (depths) {
      if (i > 1) thickness = boundary - r.M.PAR(k + i - 1);
      depth = boundary;
    } else {
      depth += thickness;
    }
    // From the depth, not less each thickness in turn: a base at the depth of
    // the surface elevation lies at 0.0.
    const float elevation = r.D.H.Elevation - depth;
    PrintFreeValue(y, col.thickness, thickness);
    if (!twoValues) PrintFreeValue(y, col.depth, depth);
    // In the one-value table the mark for the boundary entry sits beside the depth column (4.0)
    // when the model gives depths, else beside the thickness (3.0).
    mark(static_cast<bool>(r.M.LFIX(k + i)), twoValues ? col.thicknessMark : (depths ? 4.0f : 3.0f));

    // Conductance and resistance; the quotient by the layer value is not made for 0.
    float conductance = 0.0f, resistance = 0.0f;
    bool conductanceOk = true, resistanceOk = true;
    // Worked: 10 m of 50 mS/m gives 0.5 S and 200 ohm-m^2, while 10 m of 100 ohm-m gives 0.1 S and
    // 1000 ohm-m^2.
    if (conductivity) {
      conductance = thickness * value / 1000.0f;
      resistanceOk = value != 0.0f;
      if (resistanceOk) resistance = thickness * 1000.0f / value;
    } else {
      conductanceOk = value != 0.0f;
      if (conductanceOk) conductance = thickness / value;
      resistance = thickness * value;
    }
    // Worked: 10 ft of 100 ohm-m gives 0.1 x 0.3048 = 0.03048 S.
    if (feetLength) {
      conductance *= kFeet;
      resistance *= kFeet;
    }
    if (feetValue) {
      conductance /= kFeet;
      resistance *= kFeet;
    }
    if (conductanceOk) {
      PrintFreeValue(y, col.conductance, conductance);
    } else {
      PrintFieldStars(y, col.conductance, 12);
    }
    if (resistanceOk) {
      PrintFreeValue(y, col.resistance, resistance);
    } else {
      PrintFieldStars(y, col.resistance, 12);
    }
    PrintFreeValue(y, col.elevation, elevation);
  }
  // The closing line's advance; grounding impedance takes one more, leaving an empty line.
  PrintNewPage(name, y, PrintLineHeight(), page);
  if (impedance) PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 3.5f, marks > 0 ? "\"*\" INDICATES FIXED PARAMETER" : "ALL PARAMETERS ARE FREE");
  PrintNewPage(name, y, PrintLineHeight(), page);
}

}  // namespace

void PrintTwoParameterLayerTable(const SoundingRecord& r, int& page, float& y) {
  const DataTypeName& t = r.D.H.DataType;
  // The marine TEM types label their two values as vertical and horizontal resistivity instead of
  // resistivity and IP response.
  const bool marine = t == "Marine TEM Inline E" || t == "Marine TEM B-Side E";
  const std::string length = PrintUnitLabel(r.D.H.LengthUnits.view());
  PrintCentredText(y, 0.55f, "L #");
  PrintCentredText(y, 1.35f, marine ? "Rho-Vert.  " : "RESISTIVITY");
  PrintCentredText(y, 2.45f, marine ? "Rho-Horiz. " : "IP RESPONSE");
  PrintCentredText(y, 3.4f, "THICKNESS");
  PrintCentredText(y, 4.45f, "ELEVATION");
  PrintCentredText(y, 5.5f, "LONG. COND.");
  PrintCentredText(y, 6.55f, "TRANS. RES.");
  PrintNewPage(r.D.H.SoundingName, y, PrintLineHeight(), page);
  PrintCentredText(y, 1.35f, PrintUnitLabel(r.D.H.ValueUnits.view()));
  PrintCentredText(y, 2.45f, PrintUnitLabel(r.D.H.IpUnits.view()));
  PrintCentredText(y, 3.4f, length);
  PrintCentredText(y, 4.45f, length);
  PrintCentredText(y, 5.5f, "(Siemens)");
  PrintCentredText(y, 6.55f, "(Ohm-m^2)");
}

void PrintLayerTable(const SoundingRecord& r, int& page, float& y) {
  const SoundingNameText& name = r.D.H.SoundingName;
  PrintNewPage(name, y, PrintLineHeight(), page);
  if (r.M.ValuesPerLayer >= 2) {
    PrintTwoParameterLayerTable(r, page, y);
  } else {
    const std::string length = PrintUnitLabel(r.D.H.LengthUnits.view());
    PrintCentredText(y, 0.55f, "L #");
    PrintCentredText(y, 1.55f, IsConductivity(r) ? "CONDUCTIVITY" : "RESISTIVITY");
    PrintCentredText(y, 2.55f, "THICKNESS");
    // The depth column has no unit label on the second heading line.
    PrintCentredText(y, 3.55f, "DEPTH");
    PrintCentredText(y, 4.55f, "ELEVATION");
    PrintCentredText(y, 5.55f, "LONG. COND.");
    PrintCentredText(y, 6.5f, "TRANS. RES.");
    PrintNewPage(name, y, PrintLineHeight(), page);
    // A conductivity model's layer values are mS/m whatever the value units say
    // (the sounding's value units name the resistivity of the other types).
    PrintCentredText(y, 1.55f,
                     IsConductivity(r) ? std::string("(mS/m)") : PrintUnitLabel(r.D.H.ValueUnits.view()));
    PrintCentredText(y, 2.55f, length);
    PrintCentredText(y, 4.55f, length);
    PrintCentredText(y, 5.55f, "(Siemens)");
    PrintCentredText(y, 6.5f, "(Ohm-m^2)");
  }
  // The 1.5-line advance leaves the gap between the headings and the first row.
  PrintNewPage(name, y, 1.5f * PrintLineHeight(), page);
}

void PrintModelListing(const SoundingRecord& r, int& page, float& y) {
  // This is the same ValuesPerLayer test that PrintLayerTable uses, so the headings and rows
  // agree.
  if (r.M.ValuesPerLayer >= 2) {
    PrintModelListingTwoParameter(r, page, y);
    return;
  }
  PrintListing(r, page, y, false);
}

void PrintModelListingTwoParameter(const SoundingRecord& r, int& page, float& y) {
  PrintListing(r, page, y, true);
}
