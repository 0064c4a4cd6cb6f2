#pragma once
// Numbers and texts into dialog fields and grid cells.

#include <string_view>

// Puts x into cell (icol, irow) of grid field igrid of the selected dialog with the
// edit format chosen by its magnitude (core/grid_cell_format.h); the cell keeps x.
void PutGridReal(int igrid, int icol, int irow, float x);
// Reads cell (icol, irow); an empty cell gives 1e20 (kEmptyValue) and stays empty.
void GetGridReal(int igrid, int icol, int irow, float& x);
// Puts text(1:n) into dialog field ifield; a single blank when n < 1 (n beyond the
// text's length is cut to it).
void PutDialogText(int ifield, std::string_view text, int n);

// Says, one message each, which typed texts grid cells refused since the last call (a text that is not a
// number, a number beyond single precision, or a number outside its column's range), naming the column and
// the row; the cells kept their old values. The dialog of the last one is made the active window again with
// that cell current and the input focus in its grid. Returns how many.
int ReportRefusedCells();
