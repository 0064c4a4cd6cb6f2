#pragma once
// The grid of the layered-model editor: one row per layer, 1000 rows. With V values
// per layer (1, or 2 with IP) the columns are
//   1 "#" (row numbers), 2 "Rho", 3 "Fix?", [4 "pfe", 5 "Fix?",]
//   T "Thick", T+1 "Depth", T+2 "Elev", T+3 "Fix?" (the boundary's flag), T = 2V + 2.
// Row i holds layer i: its values and flags, and (rows 1..L-1) the thickness, the depth
// of its bottom and the elevation of its bottom (surface elevation minus depth). The
// last layer is the half-space: no thickness, depth, elevation or boundary flag.
//
// Every routine acts on the grid of the selected dialog (101 or 154, by ValuesPerLayer).
// Empty cells stay empty: a routine that would derive a cell from an empty one empties
// it, and a column without any value is left alone.

#include <string>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"

struct ModelGridLayout {
  int dialog = 0;       // 101 or 154
  int grid = 0;         // 1006 or 1184
  int values = 1;       // value kinds per layer shown: 1, or 2 with the "pfe" column
  int thick = 4;        // T
  int depth = 5;        // T + 1
  int elev = 6;         // T + 2
  int boundaryFix = 7;  // T + 3, also the number of columns
};

// The layout for a model of `valuesPerLayer` values per layer (2 or more: the IP layout).
ModelGridLayout ModelGridLayoutFor(int valuesPerLayer);
// True for the check-box columns (3, 5 with IP, T + 3).
bool IsModelFixColumn(const ModelGridLayout& g, int column);
// The last row (1..1000) whose cell in `column` holds a value; 0 when none does.
int ModelGridLastValueRow(const ModelGridLayout& g, int column);

// The editor's first fill: 1000 rows, 1..1000 in column 1, the value columns as
// FillModelGrid writes them, and the fix columns from LFIX.
void FirstFillModelGrid(const SoundingRecord& r);
// Writes "Rho" (and "pfe") rows 1..L and, for two layers or more, "Thick", "Depth" and
// "Elev" rows 1..L-1 from PAR (thicknesses, or depths when DepthsGiven) and the
// surface elevation D.H.Elevation. The fix and number columns stay. Nothing for L < 1.
void FillModelGrid(const SoundingRecord& r);
// Recomputes two of "Thick", "Depth", "Elev" from the one in `changedColumn` whose rows
// firstRow..lastRow changed (lastRow 0: down to its last value row), or "Elev" from
// "Depth" for changedColumn 0 (the surface elevation D.H.Elevation changed). A changed
// thickness gives the depths and elevations of its row and every row below down to the
// column's last value row (running sums); a changed depth or elevation gives the other
// of the two in its own row and the thicknesses of its row and the next one. An empty
// cell empties what is derived from it. Rows above firstRow and every row not derived
// stay as they are; any other column does nothing. A derived value beyond single
// precision is left as an empty cell: returns the first row holding one (0: none), by
// row then column, and puts its column into *derivedColumn.
int UpdateModelDepthColumns(const SoundingRecord& r, int changedColumn, int firstRow = 1, int lastRow = 0,
                            int* derivedColumn = nullptr);
// "Thick", "Depth" and "Elev" as the program last left them (index 1..1000, index 0
// unused, kEmptyValue for an empty cell): a cell that differs from them was typed.
struct ModelDepthColumnsRecord {
  std::vector<float> thick, depth, elev;
};
// Reads the three columns of the grid into `kept`.
void KeepModelDepthColumns(const SoundingRecord& r, ModelDepthColumnsRecord& kept);
// A cell of the three columns typed since `kept` (its value to the bit differs), the
// value typed, and the first derived value beyond single precision it left empty
// (derivedRow 0: none).
struct ModelTypedCell {
  int column = 0, row = 0;
  float value = 0.0f;
  int derivedColumn = 0, derivedRow = 0;
};
// Derives the other two columns from every cell typed since `kept`, row by row and
// in each row Thick, Depth, Elev, each as UpdateModelDepthColumns does for that one
// row, so that only what derives from a typed cell changes; a typed cell a derivation
// already replaced is not taken. Then keeps the grid in `kept`. Returns the first typed
// cell with a derived value beyond single precision, else the first typed cell
// (column 0: none typed).
ModelTypedCell FollowTypedModelCells(const SoundingRecord& r, ModelDepthColumnsRecord& kept);
// What the editor says of such a value, typed column 0 meaning the surface
// elevation field: "Thick, row 2: the computed depth of row 3 is beyond single
// precision" ("of row N" left out when it is the typed row).
std::string ModelDerivedBeyondRealMessage(const SoundingRecord& r, int typedColumn, int typedRow,
                                          int derivedColumn, int derivedRow);
// The first cell of rows 1..layers, row by row, that the store refuses, with its
// message naming the column and the row: an empty, non-finite or 1e20 (empty-cell)
// value in "Rho" ("Sigma"), "pfe" or the stored boundary column ("Depth" when
// depthsGiven, else "Thick") of a layer above the half-space, or a thickness on the
// half-space row ("Not all cells contain valid values (Depth, row 6)"); a resistivity
// or boundary that is not above 0 ("Thick must be positive (row 2)"); a depth not
// below the one above. IP values may take any finite value. Column 0 when none.
struct ModelGridFault {
  int column = 0, row = 0;
  std::string message;
};
ModelGridFault FindModelGridFault(const SoundingRecord& r, bool depthsGiven, int layers);
// Checks the grid and stores it into r.M (and the surface elevation field 1032 into
// D.H.Elevation, the depth box 1072 into DepthsGiven). A surface elevation that does
// not read is refused first, by name, with the input focus in its field. The layers
// are the rows down to the last one holding a value in any value column ("Rho", "pfe",
// "Thick", "Depth", "Elev"): a value below the last layer, a depth or an elevation
// included, makes the rows above it layers to check, so it is refused, never dropped.
// A fault of those rows (FindModelGridFault) gives its message with the grid's current
// cell put on the cell, and nothing is stored. An empty grid sets LayerCount 0
// (DepthsGiven and Elevation read) and stores nothing else.
// On success the five parameter arrays are new: PAR and LFIX from the grid, PARU and
// PARD 0, LMTP FALSE (the inversion runs unclamped), and the record's results of
// another model dropped (DropResultsOfChangedBasis): a different response drops
// them all, other fix flags the inversion's. cancel: FALSE when stored.
void StoreModelGrid(SoundingRecord& r, Logical& cancel);

// The numbers last entered for Add To and Multiply By, kept for the run.
struct ModelGridNumbersRecord {
  float AddNumber = 0.0f;
  float MultiplyNumber = 1.0f;
};

// The six grid commands on the grid's current cell, by the editor's button id
// (1037 Insert Cell, 1038 Delete Cell, 1039 Insert Row, 1040 Delete Row, 1019 Add To,
// 1020 Multiply By); other ids do nothing. Add To and Multiply By ask for their number
// (dialog 118) and select the editor's dialog again. Nothing is written past row 1000.
// Insert and Delete Cell and Row change only cells at or below the current row, and
// in each column only down to its end (its last value; for a Fix? column its last
// ticked box or the end of the values beside it, whichever is lower), as the data
// grids do: Insert moves rows R..end down one (row R keeps its value; Insert Cell
// clears a box, Insert Row copies it), Delete moves rows R+1..end up one and empties
// the end; on a row below a column's end nothing there moves or empties. Delete Row
// on the half-space's row (the last row holding a value, none of it a thickness,
// depth or elevation) also empties the thickness, depth, elevation and boundary box
// of the row above, whose layer becomes the half-space. A value-column command then
// gives the derived columns again from its rows (UpdateModelDepthColumns), a row
// command the depths and elevations from the thicknesses of row R on.
void ModelGridCommand(const SoundingRecord& r, int button, ModelGridNumbersRecord& numbers);
