/*
 * Prints a sounding's resolution matrix as a lower triangle, one row per parameter up to the last
 * free one, then a line of column labels. LabelOf names each row, ColumnX places its values, and
 * the print_page.h routines move the caller's page and Y.
 */
#include "reports/resolution_matrix_page.h"

#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "reports/print_page.h"

namespace {

struct ParameterLabel {
  std::string label;  // 3 characters
  int layer = 0;
};

ParameterLabel LabelOf(const SoundingRecord& r, int i) {
  const int nlay = r.M.LayerCount;
  const int nkind = r.M.ValuesPerLayer;
  const bool depths = static_cast<bool>(r.M.DepthsGiven);
  ParameterLabel l;
  if (i <= nlay) {
    l = {"RHO", i};
  } else if (nkind == 2 && i <= 2 * nlay) {
    l = {"I  ", i - nlay};
  } else if (i <= nkind * nlay + nlay - 1) {
    l = {depths ? "DEP" : "THK", i - nkind * nlay};
  } else {
    l = {depths ? "DEP" : "THK", 0};  // the parameter after the thicknesses
  }
  if (static_cast<bool>(r.M.LFIX(i))) l.label = "FIX";
  return l;
}

float ColumnX(int j) { return 1.1f + 0.35f * static_cast<float>(j - 1); }

}  // namespace

void PrintResolutionMatrix(const SoundingRecord& r, int& page, float& y) {
  const int npar = r.M.ParameterCount;
  // RESOLV packs the triangle, so npar 4 needs 10 entries.
  if (npar < 0 || !ArrayCovers(r.M.LFIX, npar) || !ArrayCovers(r.RESOLV, npar * (npar + 1) / 2)) return;
  const SoundingNameText& name = r.D.H.SoundingName;
  int nlast = 0;
  // With every parameter fixed, nlast stays 0 and no row prints.
  for (int i = npar; i >= 1; --i) {
    if (!static_cast<bool>(r.M.LFIX(i))) {
      nlast = i;
      break;
    }
  }
  PrintSectionStart(y, kSectionTitled);
  float h = PrintLineHeight();
  // The column-label line stays with the last row; with one row, with the two
  // title lines.
  if (static_cast<bool>(r.InversionValid) && nlast == 1) PrintKeepLines(y, {h, h, h, h});
  PrintNewPage(name, y, h, page);
  if (!static_cast<bool>(r.InversionValid)) {
    PrintCentredText(y, 3.5f, "CURRENT RESOLUTION MATRIX NOT AVAILABLE");
    PrintNewPage(name, y, PrintLineHeight(), page);
    return;
  }
  PrintCentredText(y, 3.5f, "PARAMETER RESOLUTION MATRIX:");
  PrintNewPage(name, y, PrintLineHeight(), page);
  PrintCentredText(y, 3.5f, "\"FIX\" INDICATES FIXED PARAMETER");
  PrintNewPage(name, y, PrintLineHeight(), page);

  std::vector<std::string> columnLabels;
  for (int i = 1; i <= nlast; ++i) {
    // The last row goes to a new page when the column-label line would not fit under it.
    if (i > 1 && i == nlast && !PrintLinesFit(y, {PrintLineHeight()})) {
      y = 0.0f;
      PrintNewPage(name, y, PrintLineHeight(), page);
    }
    const ParameterLabel l = LabelOf(r, i);
    PrintTableCentred(y, 0.3f, l.label);
    PrintTableRight(y, 0.7f, FormatI(l.layer, 3));
    // Row i starts after 1 + ... + (i - 1) entries, so row 3 holds RESOLV(4..6).
    const int rowStart = i * (i - 1) / 2;
    for (int j = 1; j <= i; ++j) PrintTableRight(y, ColumnX(j), FormatF(r.RESOLV(rowStart + j), 6, 2));
    // The first letter of the row label plus its layer as I3, so RHO layer 2 gives "R  2".
    columnLabels.push_back(l.label.substr(0, 1) + FormatI(l.layer, 3));
    PrintNewPage(name, y, PrintLineHeight(), page);
  }
  for (int j = 1; j <= nlast; ++j)
    PrintTableRight(y, ColumnX(j), columnLabels[static_cast<std::size_t>(j - 1)]);
  h = PrintLineHeight();
  PrintNewPage(name, y, h, page);
}
