/*
 * Prints the voltage-current field sheet of an electrode-array sounding. Each point gets its
 * number, spacing (AB/2 and MN for Schlumberger), measured voltage and current, V/I, 2πV/I and the
 * apparent resistivity. HasFieldSheet decides whether the sheet applies.
 * PrintVoltageCurrentListing prints the headings through PrintVoltageCurrentHeadings and repeats
 * them whenever a row starts a new page. Voltage and current are read from the two value columns
 * after the ValueCount observed ones.
 */
#include "reports/field_sheet_page.h"

#include <cmath>

#include "core/fortran_format.h"
#include "reports/print_page.h"

namespace {

bool IsSchlumberger(const SoundingRecord& s) { return s.D.H.DataType == "Schlumberger Array"; }

// 2π, turning V/I into the 2πV/I column.
constexpr float kTwoPi = 6.283185f;

// A voltage or current a quotient can be formed from: finite and not the
// empty value 1e20 (a reading Open could not vouch for, or an empty cell).
bool Reading(float v) { return std::isfinite(v) && v != kEmptyValue; }

}  // namespace

bool HasFieldSheet(const SoundingDataHeader& h) {
  const DataTypeName& t = h.DataType;
  const bool electrodes = t == "Schlumberger Array" || t == "Wenner Array" || t == "Dipole-Dipole Array" ||
                          t == "Pole-Dipole Array" || t == "Pole-Pole Array" || t == "Polar Dipole Array" ||
                          t == "Perpendicular Array" || t == "Grounding Impedance";
  // Only electrode arrays whose header says voltage and current were recorded.
  return electrodes && static_cast<bool>(h.VoltageCurrentData);
}

void PrintVoltageCurrentHeadings(const SoundingRecord& s, int& page, float& y) {
  const SoundingNameText& name = s.D.H.SoundingName;
  const bool schlumberger = IsSchlumberger(s);
  const std::string lengthUnits = PrintUnitLabel(s.D.H.LengthUnits.view());
  const std::string valueUnits = PrintUnitLabel(s.D.H.ValueUnits.view());

  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 6.9f, "Apparent");
  if (schlumberger) PrintCentredText(y, 1.25f, "Spacing");

  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 0.3f, "No.");
  // Schlumberger puts "Spacing" on the first line, so its units go here; other arrays put their
  // units on the third line.
  PrintCentredText(y, 1.25f, schlumberger ? std::string_view(lengthUnits) : "Spacing");
  PrintCentredText(y, 2.5f, "Voltage");
  PrintCentredText(y, 3.5f, "Current");
  PrintCentredText(y, 4.6f, "V/I");
  PrintCentredText(y, 5.8f, "2piV/I");
  PrintCentredText(y, 6.9f, "Resistivity");

  PrintNewPage(name, y, PrintLineHeight(), page);
  if (schlumberger) {
    PrintCentredText(y, 0.95f, "AB/2");
    PrintCentredText(y, 1.65f, "MN");
  } else {
    PrintCentredText(y, 1.25f, lengthUnits);
  }
  PrintCentredText(y, 2.5f, "(mV)");
  PrintCentredText(y, 3.5f, "(ma)");
  PrintCentredText(y, 4.6f, "(ohm)");
  PrintCentredText(y, 5.8f, "(ohm)");
  PrintCentredText(y, 6.9f, valueUnits);

  PrintNewPage(name, y, 1.5f * PrintLineHeight(), page);
}

void PrintVoltageCurrentListing(const SoundingRecord& s, int& page, float& y) {
  const SoundingNameText& name = s.D.H.SoundingName;
  const bool schlumberger = IsSchlumberger(s);
  const int npts = s.D.H.PointCount;
  const int ncol = s.D.H.ValueCount;
  const bool haveSpacing = ColumnCovers(s.D.TIME, npts, 1);
  const bool haveMn = schlumberger && ColumnCovers(s.D.TIME, npts, 2);
  const bool haveRho = ColumnCovers(s.D.VOLTS, npts, 1);
  // Voltage sits in column ncol + 1 and current in ncol + 2, e.g. ValueCount 1 reads columns 2 and
  // 3; both are printed only when VOLTS covers the second of them.
  const bool haveVI = ncol >= 0 && ColumnCovers(s.D.VOLTS, npts, ncol + 2);

  PrintSectionStart(y, kSectionHeadings);
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintVoltageCurrentHeadings(s, page, y);
  for (int i = 1; i <= npts; ++i) {
    // The first row's headings came before the loop; a later row that opens a page gets them
    // again.
    if (i > 1 && PrintNewPage(name, y, PrintLineHeight(), page)) PrintVoltageCurrentHeadings(s, page, y);
    PrintTableCentred(y, 0.3f, FormatI(i, 3));
    // Schlumberger's AB/2 at 0.55 sits beside MN at 1.25; other arrays centre a single spacing at
    // 0.85.
    if (haveSpacing) PrintFreeValue(y, schlumberger ? 0.55f : 0.85f, s.D.TIME(i, 1));
    if (haveMn) PrintFreeValue(y, 1.25f, s.D.TIME(i, 2));
    if (haveVI) {
      const float v = s.D.VOLTS(i, ncol + 1);
      const float current = s.D.VOLTS(i, ncol + 2);
      PrintFreeValue(y, 2.1f, v);
      PrintFreeValue(y, 3.1f, current);
      // No quotient of an empty reading: both fields are left blank.
      if (Reading(v) && Reading(current)) {
        // A zero current fills both quotient fields with asterisks instead of dividing by zero.
        if (current == 0.0f) {
          PrintFieldStars(y, 4.2f, 12);
          PrintFieldStars(y, 5.4f, 12);
        } else {
          PrintFreeValue(y, 4.2f, v / current);
          PrintFreeValue(y, 5.4f, kTwoPi * v / current);
        }
      }
    }
    // The apparent resistivity is the first observed value and prints whether or not voltage and
    // current exist.
    if (haveRho) PrintFreeValue(y, 6.5f, s.D.VOLTS(i, 1));
  }
  // A gap of 1.5 lines closes the sheet.
  PrintNewPage(name, y, 1.5f * PrintLineHeight(), page);
}
