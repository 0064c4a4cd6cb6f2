/*
 * Moves reals between grid cells of the selected dialog and the caller, puts cut texts into dialog
 * fields, and reports the cells whose typed text the kit refused, one message each, then gives the
 * focus back to the last such cell.
 */
#include "core/ui/grid_cells.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/grid_cell_format.h"
#include "core/ui/messages.h"
#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"

namespace {
constexpr float kEmptyCell = 1e20f;

// %g keeps at most six significant digits and drops trailing zeros, so a bound of 100 reads "100",
// not "100.000000".
std::string Shortest(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}
}  // namespace

void PutGridReal(int igrid, int icol, int irow, float x) {
  WGridPutCellReal(igrid, icol, irow, x, GridCellFormat(x));
}

void GetGridReal(int igrid, int icol, int irow, float& x) {
  if (WInfoGridCell(igrid, icol, irow, 1) > 0) {
    WGridGetCellReal(igrid, icol, irow, x);
  } else {
    x = kEmptyCell;
  }
}

void PutDialogText(int ifield, std::string_view text, int n) {
  if (n < 1) {
    WDialogPutString(ifield, " ");
    return;
  }
  WDialogPutString(ifield, text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), text.size())));
}

int ReportRefusedCells() {
  // Remembered so that selecting the refused cell's dialog below leaves the caller's selection as
  // it was.
  const int dialog = KitSelectedDialog();
  const std::vector<KitGridRefusal> refused = KitGridTakeRefusals();
  for (const KitGridRefusal& r : refused) {
    const std::string cell = r.heading + ", row " + std::to_string(r.row);
    // An out-of-range refusal is worded first, then beyond-real; one with neither flag is "not a
    // number", e.g. "Depth, row 3: the value must lie from 0 to 100; the cell keeps its value".
    InfoMessage(r.outOfRange ? cell + ": the value must lie from " + Shortest(r.minimum) + " to " +
                                   Shortest(r.maximum) + "; the cell keeps its value"
                : r.beyondReal ? cell + ": beyond single precision; the cell keeps its value"
                               : cell + ": not a number; the cell keeps its value");
  }
  if (!refused.empty()) {
    // The message box hands the keyboard to the main window when it closes: the
    // dialog gets it back, with the cell named last current, so the next value
    // typed goes there.
    const KitGridRefusal& last = refused.back();
    WDialogSelect(last.dialog);
    KitGridFocusCell(last.grid, last.column, last.row);
    WDialogSelect(dialog);
  }
  return static_cast<int>(refused.size());
}
