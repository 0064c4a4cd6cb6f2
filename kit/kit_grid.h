#pragma once
// Grid fields of dialogs (kit_dialog.h): a table of rows and columns whose columns
// follow the column templates of the dialog resource. Rows and columns are 1-based.
// A cell is empty or holds a value: a REAL (kept in full; the edit format is for the
// display only), an INTEGER, a check box (0/1) or a text. An empty cell is distinct
// from 0. Calls act on grid field `grid` of the selected dialog (or tab page); a
// cell outside the grid is ignored (reads leave their output unchanged).
//
// Field-changed messages (type 10) of a grid carry the packed cell in x (the cell
// left) and y (the cell entered): column in bits 18-31, row in bits 0-17; 0 for
// "no cell" (focus coming from, or going to, another field).

#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int KitGridCellPack(int column, int row) { return (column << 18) | (row & 0x3FFFF); }
inline constexpr void KitGridCellFromPacked(int packed, int& column, int& row) {
  column = (packed >> 18) & 0x3FFF;
  row = packed & 0x3FFFF;
}

// ---- Shape ------------------------------------------------------------------------------
// Number of rows (cells of removed rows are lost; new rows are empty).
void WGridRows(int grid, int rows);
// Number of columns and, for each column, the 1-based column template it follows
// (kind, heading, width, format, read only). Every cell is emptied.
void WGridColumns(int grid, int columns, std::span<const int> templates);
// Heading of a column.
void WGridLabelColumn(int grid, int column, std::string_view heading);
// The heading a column shows (its template's, or the one WGridLabelColumn gave
// it); empty for a column outside the grid.
std::string KitGridHeading(int grid, int column);
// State of a whole column: 1 enabled, 2 disabled (shown greyed, not editable; its
// values stay), 3 hidden.
void WGridState(int grid, int column, int state);
// True when the user can change the cells of a column: enabled (state 1) and not
// read only (a value the program computes); a check-box column so is changed by a
// click. False for a column outside the grid.
bool KitGridColumnTakesInput(int grid, int column);

// ---- Whole columns, rows 1..n (n beyond the grid is cut to it) --------------------------
void WGridPutReal(int grid, int column, std::span<const float> values, const char* format = nullptr);
void WGridGetReal(int grid, int column, std::span<float> values);  // an empty cell gives 1e20
void WGridPutInteger(int grid, int column, std::span<const int> values);
void WGridGetInteger(int grid, int column, std::span<int> values);  // an empty cell gives 0
void WGridPutCheckBox(int grid, int column, std::span<const int> values);
void WGridGetCheckBox(int grid, int column, std::span<int> values);  // an empty cell gives 0

// ---- Single cells -------------------------------------------------------------------------
void WGridPutCellReal(int grid, int column, int row, float value, const char* format = nullptr);
// An empty cell leaves `value` unchanged (ask WInfoGridCell first).
void WGridGetCellReal(int grid, int column, int row, float& value);
void WGridPutCellInteger(int grid, int column, int row, int value);
void WGridGetCellInteger(int grid, int column, int row, int& value);
void WGridPutCellCheckBox(int grid, int column, int row, int state);
void WGridGetCellCheckBox(int grid, int column, int row, int& state);
void WGridPutCellString(int grid, int column, int row, std::string_view text);
void WGridGetCellString(int grid, int column, int row, std::string& text);
void WGridClearCell(int grid, int column, int row);
// True once a user's edit has changed the cell's value or emptied it (typed text taken,
// a box toggled) since the grid got its rows and columns; what the program puts there
// does not count, nor a text confirmed unchanged or one the cell refused.
bool KitGridCellTyped(int grid, int column, int row);

// ---- Current cell, colours, information -------------------------------------------------
// Moves the grid's cursor (its current cell) to a cell; no field-changed message.
void WGridSetCell(int grid, int column, int row);
// Text and background colour of a cell, packed RGB (KitRGB of kit_draw.h); -1 gives
// back the default colour.
void WGridColourCell(int grid, int column, int row, int foreground, int background);
// Cell information: code 1 gives 1 when the cell holds a value, 0 when it is empty
// (and -1 outside the grid).
inline constexpr int kKitCellHasValue = 1;
int WInfoGridCell(int grid, int column, int row, int code);
// Grid information: 1 columns, 2 rows, 4 current column, 5 current row (0 when none).
inline constexpr int kKitGridColumns = 1;
inline constexpr int kKitGridRows = 2;
inline constexpr int kKitGridCurrentColumn = 4;
inline constexpr int kKitGridCurrentRow = 5;
int KitInfoGrid(int grid, int code);

// ---- Typed text that a cell refused -------------------------------------------------------
// A text the user typed into a REAL or INTEGER cell that is not a number (or not one an
// INTEGER can hold), a number beyond single precision in a REAL cell (above 3.4028235E+38
// in magnitude, or one other than 0 that a REAL holds as 0; a subnormal REAL is taken),
// or a number outside the column's range: the cell keeps its
// old value, and the grid sends a field-changed message naming the cell as both the
// cell left and the cell entered, so that the dialog's loop can say so at once.
// Refusals wait here until taken; those of a dialog go when it is unloaded.
struct KitGridRefusal {
  int dialog = 0, grid = 0, column = 0, row = 0;
  std::string heading;      // the column's heading as shown
  bool outOfRange = false;  // a number, outside minimum..maximum
  bool beyondReal = false;  // a number a REAL cannot hold
  double minimum = 0, maximum = 0;
};
// The refusals not taken yet, oldest first; the list is emptied.
std::vector<KitGridRefusal> KitGridTakeRefusals();
