#include "core/ui/grid_cells.h"

#include <algorithm>

#include "core/grid_cell_format.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"

namespace {
constexpr float kEmptyCell = 1e20f;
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
