/*
 * Formats and prints the equivalence-analysis bounds table of a layered model. BoundsLine builds
 * each fixed-width line. PrintEquivalenceBounds first checks that PAR, PARMIN and PARMAX cover
 * every parameter, then walks the resistivity or IP blocks, the layer boundaries and an optional
 * last parameter. It redraws the column heading at the top of any page a table line lands on.
 */
#include "reports/equivalence_bounds_page.h"

#include <algorithm>

#include "core/format_print_number.h"
#include "core/fortran_format.h"
#include "reports/print_page.h"

namespace {

constexpr float kRightX = 3.6f;
constexpr std::string_view kHeading = "           LAYER     MINIMUM        BEST     MAXIMUM ";
// The heading string is 53 characters, so this cut drops its trailing blank; a table line is 14 +
// 2 + 3 × 12 = 52 characters before any label.
constexpr std::size_t kPrinted = 52;

void PrintHeading(float y) { PrintTableRight(y, kRightX, kHeading.substr(0, kPrinted)); }

// F12.2, but a value that is not 0 never as 0.00 (a thin layer's least
// thickness, a resistive layer's conductivity in mS/m).
std::string BoundField(float v) { return FormatFixedShowingDigits(v, 12, 2); }

}  // namespace

std::string BoundsLine(int layer, float minimum, float best, float maximum, std::string_view label,
                       int labelColumn) {
  std::string line =
      std::string(14, ' ') + FormatI(layer, 2) + BoundField(minimum) + BoundField(best) + BoundField(maximum);
  // Padding to 80 lets the label be written at its column even past the numbers.
  line.resize(80, ' ');
  // Labels overwrite the line: "RHO" from column 8 falls in the leading blanks, while "IMPEDANCE
  // " from column 6 fills columns 6 to 16 and so blanks the I2 layer number.
  if (!label.empty()) line.replace(static_cast<std::size_t>(labelColumn - 1), label.size(), label);
  return line.substr(0, kPrinted);
}

void PrintEquivalenceBounds(const SoundingRecord& r, int& page, float& y) {
  const int nlay = r.M.LayerCount;
  const int nkind = r.M.ValuesPerLayer;
  const int npar = r.M.ParameterCount;
  // Values of every kind plus nlay - 1 boundaries, e.g. 3 layers with 2 kinds: 6 + 2 = 8
  // parameters, or npar if larger.
  const int needed = std::max(npar, nkind * nlay + nlay - 1);
  if (!ArrayCovers(r.M.PAR, needed) || !ArrayCovers(r.PARMIN, needed) || !ArrayCovers(r.PARMAX, needed))
    return;
  const SoundingNameText& name = r.D.H.SoundingName;

  PrintSectionStart(y, kSectionTitled);
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 3.5f, "Parameter Bounds from Equivalence Analysis");
  PrintNewPage(name, y, 1.5f * PrintLineHeight(), page);
  PrintHeading(y);
  // Leaves room for the heading and a gap before the first table line.
  y -= 2.0f * PrintLineHeight();

  // One table line and the advance after it. A page begun by that advance gets
  // the heading at its top, drawn with the next table line: a page that no
  // table line follows onto stays empty.
  float headingY = -1.0f;  // < 0: none waiting
  auto line = [&](const std::string& text) {
    if (headingY >= 0.0f) PrintHeading(headingY);
    headingY = -1.0f;
    PrintTableRight(y, kRightX, text);
  };
  auto row = [&](int layer, int p, std::string_view label, int labelColumn) {
    line(BoundsLine(layer, r.PARMIN(p), r.M.PAR(p), r.PARMAX(p), label, labelColumn));
    const float h = PrintLineHeight();
    // A new page remembers where its heading goes and reserves two lines for it.
    if (PrintNewPage(name, y, h, page)) {
      headingY = y;
      y -= 2.0f * h;
    }
  };

  const bool conductivity = r.D.H.DataType == "EM Conductivity Data";
  for (int k = 1; k <= nkind; ++k) {
    const std::string_view label = k == 1 ? (conductivity ? "COND" : "RHO") : " IP";
    // Parameter index by kind and layer, e.g. kind 2, layer 3 of 3 gives p = 6; only a block's
    // first line carries the label.
    for (int j = 1; j <= nlay; ++j) row(j, (k - 1) * nlay + j, j == 1 ? label : "", 8);
    // A blank line closes each kind's block.
    PrintNewPage(name, y, PrintLineHeight(), page);
  }
  const std::string_view boundary = static_cast<bool>(r.M.DepthsGiven) ? "DEPTH" : "THICK";
  // Boundaries are numbered 1 to nlay - 1 in the layer column.
  for (int p = nkind * nlay + 1; p <= nkind * nlay + nlay - 1; ++p) {
    row(p - nkind * nlay, p, p == nkind * nlay + 1 ? boundary : "", 8);
  }
  // Only when npar reaches past values and boundaries, e.g. nlay 3, nkind 1: npar 6 or more prints
  // parameter npar as IMPEDANCE.
  if (nlay >= 0 && npar >= nkind * nlay + nlay && npar >= 1) {
    PrintNewPage(name, y, PrintLineHeight(), page);
    line(BoundsLine(npar, r.PARMIN(npar), r.M.PAR(npar), r.PARMAX(npar), "IMPEDANCE  ", 6));
    PrintNewPage(name, y, PrintLineHeight(), page);
  }
  PrintNewPage(name, y, PrintLineHeight(), page);
}
