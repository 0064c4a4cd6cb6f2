#include "editors/model_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/result_basis.h"
#include "core/ui/grid_cells.h"
#include "core/ui/messages.h"
#include "core/ui/number_fields.h"
#include "core/ui/prompts.h"
#include "editors/data_editor_columns.h"
#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_model_ids.h"

namespace {

constexpr int kRows = kModelGridRows;

// A column's cells, index 1..1000 (index 0 unused); kEmptyValue marks an empty cell.
using Column = std::vector<float>;
// A check-box column, index 1..1000, 0 or 1.
using Flags = std::vector<int>;

bool Empty(float v) { return v == kEmptyValue; }

Column ReadColumn(int grid, int column) {
  Column v(kRows + 1, kEmptyValue);
  for (int i = 1; i <= kRows; ++i) GetGridReal(grid, column, i, v[static_cast<std::size_t>(i)]);
  return v;
}

// Rows first..last of v into the column; an empty entry empties its cell.
void WriteColumn(int grid, int column, const Column& v, int first, int last) {
  last = std::min(last, kRows);
  for (int i = std::max(first, 1); i <= last; ++i) {
    const float x = v[static_cast<std::size_t>(i)];
    if (Empty(x)) {
      WGridClearCell(grid, column, i);
    } else {
      PutGridReal(grid, column, i, x);
    }
  }
}

Flags ReadFlags(int grid, int column) {
  Flags f(kRows + 1, 0);
  WGridGetCheckBox(grid, column, std::span<int>(f.data() + 1, kRows));
  return f;
}

void WriteFlags(int grid, int column, const Flags& f) {
  WGridPutCheckBox(grid, column, std::span<const int>(f.data() + 1, kRows));
}

// The selected dialog's current cell.
void CurrentCell(const ModelGridLayout& g, int& column, int& row) {
  column = KitInfoGrid(g.grid, 4);
  row = KitInfoGrid(g.grid, 5);
}

// The rows a cell command wrote into a column: first..last, none when last is 0.
struct RowsWritten {
  int first = 1, last = 0;
};

// The last row of the values a column's cells move with: a value column's own last
// value row; a fix column's, its last ticked box or the end of the values beside it
// ("Rho" for column 3, "pfe" for column 5, the last of "Thick", "Depth" and "Elev" for
// the boundary's box), whichever lies lower. 0: nothing to move.
int ColumnEnd(const ModelGridLayout& g, int column) {
  if (!IsModelFixColumn(g, column)) return ModelGridLastValueRow(g, column);
  int end = 0;
  if (column == 3) {
    end = ModelGridLastValueRow(g, 2);
  } else if (column == g.boundaryFix) {
    end = std::max({ModelGridLastValueRow(g, g.thick), ModelGridLastValueRow(g, g.depth),
                    ModelGridLastValueRow(g, g.elev)});
  } else {
    end = ModelGridLastValueRow(g, 4);
  }
  const Flags f = ReadFlags(g.grid, column);
  for (int i = kRows; i > end; --i)
    if (f[static_cast<std::size_t>(i)] != 0) return i;
  return end;
}

// Insert or Delete Cell at row r of a column whose values end at row `end`, by the
// data grids' rule (data_editor_columns.h): Insert moves rows r..end down one (row r
// keeps its value, or its box with copyFlag, else the box is cleared; row 1000 drops
// what it held), Delete moves rows r+1..end up one and empties row `end`. Below the
// column's end nothing moves and nothing is emptied. Returns the rows written.
RowsWritten MoveColumnCells(const ModelGridLayout& g, int column, int r, int end, bool insert,
                            bool copyFlag) {
  const bool box = IsModelFixColumn(g, column);
  EditorColumn c(kRows);
  const Column v = box ? Column() : ReadColumn(g.grid, column);
  const Flags f = box ? ReadFlags(g.grid, column) : Flags();
  // A box counts as a value down to the column's end, so that the clear boxes below
  // (of no layer) stay where they are.
  for (int i = 1; i <= kRows; ++i) {
    const auto u = static_cast<std::size_t>(i);
    c.value[u - 1] = box ? static_cast<float>(f[u]) : v[u];
    c.filled[u - 1] = box ? i <= end : !Empty(v[u]);
  }
  if (!(insert ? InsertRowInColumn(c, r) : DeleteRowInColumn(c, r))) return {};
  const int last = insert ? std::min(end + 1, kRows) : end;
  if (box) {
    Flags out = f;
    for (int i = r; i <= last; ++i) {
      const auto u = static_cast<std::size_t>(i);
      out[u] = c.filled[u - 1] && c.value[u - 1] != 0.0f ? 1 : 0;
    }
    if (insert && !copyFlag) out[static_cast<std::size_t>(r)] = 0;
    WriteFlags(g.grid, column, out);
  } else {
    Column out = v;
    for (int i = r; i <= last; ++i) {
      const auto u = static_cast<std::size_t>(i);
      out[u] = c.filled[u - 1] ? c.value[u - 1] : kEmptyValue;
    }
    WriteColumn(g.grid, column, out, r, last);
  }
  return {r, last};
}

void InsertOrDeleteCell(const SoundingRecord& rec, const ModelGridLayout& g, bool insert) {
  int c = 0, r = 0;
  CurrentCell(g, c, r);
  if (r < 1 || r > kRows - 1) return;
  if (c <= 1 || c > g.boundaryFix) {
    InfoMessage("Must be inside data grid to insert cell");
    KitGridFocusCell(g.grid, c, r);  // the next key typed goes to the grid, not the button
    return;
  }
  const RowsWritten rows = MoveColumnCells(g, c, r, ColumnEnd(g, c), insert, false);
  // The rows above the cell keep their derived values; an emptied last cell empties
  // what it gave.
  if (rows.last > 0 && !IsModelFixColumn(g, c)) UpdateModelDepthColumns(rec, c, rows.first, rows.last);
}

// Every column as Insert or Delete Cell treats it at row r, the new box of an inserted
// row a copy of the one above it. Delete Row on the half-space's row (the model's last
// row, with no thickness, depth or elevation) also takes the boundary of the layer
// above (its thickness, depth, elevation and box), which becomes the half-space.
void InsertOrDeleteRow(const SoundingRecord& rec, const ModelGridLayout& g, bool insert) {
  int c = 0, r = 0;
  CurrentCell(g, c, r);
  if (r < 1 || r > kRows - 1) return;
  // The ends before any column moves: a box column follows its values as they stood.
  std::vector<int> end(static_cast<std::size_t>(g.boundaryFix) + 1, 0);
  int modelEnd = 0, boundaryEnd = 0;
  for (int col = 2; col <= g.boundaryFix; ++col) {
    end[static_cast<std::size_t>(col)] = ColumnEnd(g, col);
    if (!IsModelFixColumn(g, col)) modelEnd = std::max(modelEnd, end[static_cast<std::size_t>(col)]);
    if (col >= g.thick && col <= g.elev)
      boundaryEnd = std::max(boundaryEnd, end[static_cast<std::size_t>(col)]);
  }
  for (int col = 2; col <= g.boundaryFix; ++col)
    MoveColumnCells(g, col, r, end[static_cast<std::size_t>(col)], insert, true);
  if (!insert && r > 1 && r == modelEnd && boundaryEnd < r) {
    for (int col = g.thick; col <= g.elev; ++col) WGridClearCell(g.grid, col, r - 1);
    WGridPutCellCheckBox(g.grid, g.boundaryFix, r - 1, 0);
  }
  // The rows above stay; those from r on show what their thicknesses give.
  UpdateModelDepthColumns(rec, g.thick, r);
}

void AddOrMultiply(const SoundingRecord& rec, const ModelGridLayout& g, bool add,
                   ModelGridNumbersRecord& numbers) {
  int c = 0, r = 0;
  CurrentCell(g, c, r);
  if (c == 0 || r == 0 || IsModelFixColumn(g, c)) {
    if (add) {
      InfoMessage("Must be inside data grid to add or multiply");
      KitGridFocusCell(g.grid, c, r);
    }
    return;
  }
  float& a = add ? numbers.AddNumber : numbers.MultiplyNumber;
  int istat = 0;
  GetFloatingPointNumber(add ? "Please enter number to add:" : "Please enter number to multiply:", a, istat);
  WDialogSelect(g.dialog);
  // The editor active again with the keyboard on the cell that was current (the
  // prompt closing hands the activation to the main window).
  KitGridFocusCell(g.grid, c, r);
  if (istat != 0) return;
  if (c != 2 && (c < g.thick || c > g.elev)) return;  // "#" and "pfe": nothing changes
  const int m = ModelGridLastValueRow(g, c);
  if (m == 0) return;  // a column without values is left alone
  Column v = ReadColumn(g.grid, c);
  for (int i = r; i <= m; ++i) {
    float& x = v[static_cast<std::size_t>(i)];
    if (!Empty(x)) x = add ? x + a : x * a;
  }
  WriteColumn(g.grid, c, v, r, m);
  UpdateModelDepthColumns(rec, c, r, m);
}

// A cell's value as the store takes it: none when the cell is empty, holds the
// empty-cell value itself or is not finite.
bool Usable(const ModelGridLayout& g, int column, int row, float& x) {
  if (WInfoGridCell(g.grid, column, row, 1) <= 0) return false;
  GetGridReal(g.grid, column, row, x);
  return std::isfinite(x) && std::fabs(x) < kEmptyValue;
}

// The heading a column shows (the first value column reads "Sigma" for an EM
// conductivity model in the one-value grid).
std::string ColumnName(const SoundingRecord& r, const ModelGridLayout& g, int column) {
  if (column == 2) return g.values == 1 && r.D.H.DataType == "EM Conductivity Data" ? "Sigma" : "Rho";
  if (column == g.thick) return "Thick";
  if (column == g.depth) return "Depth";
  if (column == g.elev) return "Elev";
  return "pfe";
}

std::string CellName(const SoundingRecord& r, const ModelGridLayout& g, int column, int row) {
  return ColumnName(r, g, column) + ", row " + std::to_string(row);
}

}  // namespace

ModelGridLayout ModelGridLayoutFor(int valuesPerLayer) {
  ModelGridLayout g;
  const bool ip = valuesPerLayer >= 2;
  g.dialog = ip ? kDialogResistivityIpModel : kDialogResistivityModel;
  g.grid = ip ? kFieldModelIpGrid : kFieldModelGrid;
  g.values = ip ? 2 : 1;
  g.thick = 2 * g.values + 2;
  g.depth = g.thick + 1;
  g.elev = g.thick + 2;
  g.boundaryFix = g.thick + 3;
  return g;
}

bool IsModelFixColumn(const ModelGridLayout& g, int column) {
  return column == 3 || (g.values == 2 && column == 5) || column == g.boundaryFix;
}

int ModelGridLastValueRow(const ModelGridLayout& g, int column) {
  for (int i = kRows; i >= 1; --i) {
    if (WInfoGridCell(g.grid, column, i, 1) > 0) return i;
  }
  return 0;
}

void FillModelGrid(const SoundingRecord& r) {
  const LayerModel& m = r.M;
  const ModelGridLayout g = ModelGridLayoutFor(m.ValuesPerLayer);
  const int l = std::min(m.LayerCount, kRows);
  const int k = m.ValuesPerLayer * m.LayerCount;
  if (l < 1 || m.PAR.size() < k + l - 1) return;
  for (int i = 1; i <= l; ++i) {
    PutGridReal(g.grid, 2, i, m.PAR(i));
    if (g.values == 2) PutGridReal(g.grid, 4, i, m.PAR(m.LayerCount + i));
  }
  if (l < 2) return;
  const float e = r.D.H.Elevation;
  float depth = 0.0f, elev = e, previous = 0.0f;
  for (int j = 1; j <= l - 1; ++j) {
    const float b = m.PAR(k + j);
    float thick = b;
    if (static_cast<bool>(m.DepthsGiven)) {
      thick = j == 1 ? b : b - previous;
      depth = b;
      elev = e - b;
    } else {
      depth = j == 1 ? b : depth + b;
      elev = j == 1 ? e - b : elev - b;
    }
    previous = b;
    PutGridReal(g.grid, g.thick, j, thick);
    PutGridReal(g.grid, g.depth, j, depth);
    PutGridReal(g.grid, g.elev, j, elev);
  }
}

void FirstFillModelGrid(const SoundingRecord& r) {
  const LayerModel& m = r.M;
  const ModelGridLayout g = ModelGridLayoutFor(m.ValuesPerLayer);
  WGridRows(g.grid, kRows);
  std::vector<int> numbers(kRows);
  for (int i = 0; i < kRows; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
  WGridPutInteger(g.grid, 1, numbers);
  const int l = std::min(m.LayerCount, kRows);
  const int k = m.ValuesPerLayer * m.LayerCount;
  if (l < 1 || m.LFIX.size() < k + l - 1) return;
  FillModelGrid(r);
  Flags value(kRows + 1, 0), ip(kRows + 1, 0), boundary(kRows + 1, 0);
  for (int i = 1; i <= l; ++i) {
    value[static_cast<std::size_t>(i)] = static_cast<bool>(m.LFIX(i)) ? 1 : 0;
    if (g.values == 2) ip[static_cast<std::size_t>(i)] = static_cast<bool>(m.LFIX(m.LayerCount + i)) ? 1 : 0;
    if (i < l) boundary[static_cast<std::size_t>(i)] = static_cast<bool>(m.LFIX(k + i)) ? 1 : 0;
  }
  WriteFlags(g.grid, 3, value);
  if (g.values == 2) WriteFlags(g.grid, 5, ip);
  WriteFlags(g.grid, g.boundaryFix, boundary);
}

namespace {
// Rows first..last of a derived column: a value beyond single precision becomes an
// empty cell. Keeps in (row, column) the first such row met, by row then column.
void EmptyBeyondReal(Column& v, int column, int first, int last, int& row, int& at) {
  for (int j = first; j <= last; ++j) {
    float& x = v[static_cast<std::size_t>(j)];
    if (Empty(x) || std::isfinite(x)) continue;
    x = kEmptyValue;
    if (row == 0 || j < row || (j == row && column < at)) {
      row = j;
      at = column;
    }
  }
}
}  // namespace

int UpdateModelDepthColumns(const SoundingRecord& r, int changedColumn, int firstRow, int lastRow,
                            int* derivedColumn) {
  const ModelGridLayout g = ModelGridLayoutFor(r.M.ValuesPerLayer);
  const float e = r.D.H.Elevation;
  const int c = changedColumn;
  int beyondRow = 0, beyondColumn = 0;
  const auto done = [&] {
    if (derivedColumn != nullptr) *derivedColumn = beyondColumn;
    return beyondRow;
  };
  if (c == 0) {
    const int n = ModelGridLastValueRow(g, g.depth);
    if (n == 0) return done();
    const Column depth = ReadColumn(g.grid, g.depth);
    Column elev(kRows + 1, kEmptyValue);
    for (int j = 1; j <= n; ++j) {
      const float d = depth[static_cast<std::size_t>(j)];
      elev[static_cast<std::size_t>(j)] = Empty(d) ? kEmptyValue : e - d;
    }
    EmptyBeyondReal(elev, g.elev, 1, n, beyondRow, beyondColumn);
    WriteColumn(g.grid, g.elev, elev, 1, n);
    return done();
  }
  if (c < g.thick || c > g.elev) return done();
  const int first = std::max(firstRow, 1);
  const int n = std::min(std::max(lastRow, ModelGridLastValueRow(g, c)), kRows);
  const int last = lastRow <= 0 ? n : std::min(lastRow, kRows);
  if (first > n) return done();
  const Column w = ReadColumn(g.grid, c);
  // The rows above `first` stay as they are: a derived row of `first` or below takes
  // the row above it as it stands.
  Column thick = ReadColumn(g.grid, g.thick), depth = ReadColumn(g.grid, g.depth),
         elev = ReadColumn(g.grid, g.elev);
  auto W = [&](int j) { return w[static_cast<std::size_t>(j)]; };
  // Rows of the derived columns written: a thickness follows the boundaries of its
  // own row and the one above, so it goes one row further than the typed boundaries.
  int to = last;
  if (c == g.thick) {
    // Depth and elevation are running sums down to the last thickness: a hole empties
    // every row below it.
    to = n;
    for (int j = first; j <= n; ++j) {
      const auto u = static_cast<std::size_t>(j);
      const bool top = j == 1;
      const float above = top ? 0.0f : depth[u - 1], aboveElev = top ? e : elev[u - 1];
      depth[u] = Empty(W(j)) || Empty(above) ? kEmptyValue : above + W(j);
      elev[u] = Empty(W(j)) || Empty(aboveElev) ? kEmptyValue : aboveElev - W(j);
      EmptyBeyondReal(depth, g.depth, j, j, beyondRow, beyondColumn);
      EmptyBeyondReal(elev, g.elev, j, j, beyondRow, beyondColumn);
    }
  } else {
    const bool byDepth = c == g.depth;
    Column& other = byDepth ? elev : depth;  // the one of Depth and Elev not typed
    for (int j = first; j <= last; ++j)
      other[static_cast<std::size_t>(j)] = Empty(W(j)) ? kEmptyValue : e - W(j);
    to = std::min(last + 1, n);
    for (int j = first; j <= to; ++j) {
      const auto u = static_cast<std::size_t>(j);
      if (Empty(W(j)) || (j > 1 && Empty(W(j - 1)))) {
        thick[u] = kEmptyValue;
      } else if (j == 1) {
        thick[u] = byDepth ? W(1) : e - W(1);
      } else {
        thick[u] = byDepth ? W(j) - W(j - 1) : W(j - 1) - W(j);
      }
    }
    // A sum or difference beyond single precision is never shown as a value.
    EmptyBeyondReal(thick, g.thick, first, to, beyondRow, beyondColumn);
    EmptyBeyondReal(other, byDepth ? g.elev : g.depth, first, last, beyondRow, beyondColumn);
  }
  if (c != g.thick) WriteColumn(g.grid, g.thick, thick, first, to);
  if (c != g.depth) WriteColumn(g.grid, g.depth, depth, first, c == g.thick ? n : last);
  if (c != g.elev) WriteColumn(g.grid, g.elev, elev, first, c == g.thick ? n : last);
  return done();
}

void KeepModelDepthColumns(const SoundingRecord& r, ModelDepthColumnsRecord& kept) {
  const ModelGridLayout g = ModelGridLayoutFor(r.M.ValuesPerLayer);
  kept.thick = ReadColumn(g.grid, g.thick);
  kept.depth = ReadColumn(g.grid, g.depth);
  kept.elev = ReadColumn(g.grid, g.elev);
}

ModelTypedCell FollowTypedModelCells(const SoundingRecord& r, ModelDepthColumnsRecord& kept) {
  const ModelGridLayout g = ModelGridLayoutFor(r.M.ValuesPerLayer);
  ModelDepthColumnsRecord now;
  KeepModelDepthColumns(r, now);
  const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
  const int columns[] = {g.thick, g.depth, g.elev};
  const Column* was[] = {&kept.thick, &kept.depth, &kept.elev};
  const Column* typed[] = {&now.thick, &now.depth, &now.elev};
  ModelTypedCell out;
  const bool complete =
      kept.thick.size() == kRows + 1 && kept.depth.size() == kRows + 1 && kept.elev.size() == kRows + 1;
  for (int i = 1; complete && i <= kRows; ++i) {
    const auto u = static_cast<std::size_t>(i);
    for (int k = 0; k < 3; ++k) {
      const float x = (*typed[k])[u];
      if (bits(x) == bits((*was[k])[u])) continue;
      float shown = 0.0f;
      GetGridReal(g.grid, columns[k], i, shown);
      if (bits(shown) != bits(x)) continue;  // replaced by a derivation from a row above
      ModelTypedCell cell{columns[k], i, x, 0, 0};
      cell.derivedRow = UpdateModelDepthColumns(r, columns[k], i, i, &cell.derivedColumn);
      if (out.column == 0 || (out.derivedRow == 0 && cell.derivedRow != 0)) out = cell;
    }
  }
  KeepModelDepthColumns(r, kept);
  return out;
}

std::string ModelDerivedBeyondRealMessage(const SoundingRecord& r, int typedColumn, int typedRow,
                                          int derivedColumn, int derivedRow) {
  const ModelGridLayout g = ModelGridLayoutFor(r.M.ValuesPerLayer);
  const char* what = derivedColumn == g.thick   ? "thickness"
                     : derivedColumn == g.depth ? "depth"
                                                : "elevation";
  const std::string place = typedColumn == 0 ? "Surface elevation" : CellName(r, g, typedColumn, typedRow);
  const std::string of =
      derivedRow == typedRow && typedColumn != 0 ? "" : " of row " + std::to_string(derivedRow);
  return place + ": the computed " + what + of + " is beyond single precision";
}

void StoreModelGrid(SoundingRecord& r, Logical& cancel) {
  cancel = true;
  LayerModel& m = r.M;
  const ModelGridLayout g = ModelGridLayoutFor(m.ValuesPerLayer);
  if (RefuseUnreadableNumber()) return;
  // The layers: every row down to the last one holding a value in a value column. A
  // depth or an elevation below the last resistivity is one too, so that the rows above
  // it are checked and it is refused, never dropped.
  int n = 0;
  for (int c = 2; c <= g.elev; ++c)
    if (!IsModelFixColumn(g, c)) n = std::max(n, ModelGridLastValueRow(g, c));
  int depthsBox = 0;
  WDialogGetCheckBox(kFieldModelUseDepths, depthsBox);
  const ModelGridFault fault = FindModelGridFault(r, depthsBox != 0, n);
  if (fault.column > 0) {
    InfoMessage(fault.message);
    WDialogSelect(g.dialog);
    KitGridFocusCell(g.grid, fault.column, fault.row);
    return;
  }
  m.DepthsGiven = depthsBox != 0;
  const Column rho = ReadColumn(g.grid, 2);
  const Column boundary = ReadColumn(g.grid, static_cast<bool>(m.DepthsGiven) ? g.depth : g.thick);
  const Column ip = g.values == 2 ? ReadColumn(g.grid, 4) : Column();
  const Flags ipFix = g.values == 2 ? ReadFlags(g.grid, 5) : Flags();
  const Flags boundaryFix = ReadFlags(g.grid, g.boundaryFix);
  const Flags rhoFix = ReadFlags(g.grid, 3);
  WDialogGetReal(kFieldModelSurfaceElevation, r.D.H.Elevation);
  m.LayerCount = n;
  const int v = m.ValuesPerLayer;
  if (n * (v + 1) - 1 < 1) return;
  // A model of more value kinds than the grid shows gets the others as 0.
  AllocateModelArrays(m);
  const int k = v * n;
  for (int i = 1; i <= n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    m.PAR(i) = rho[u];
    m.LFIX(i) = rhoFix[u] != 0;
    if (g.values == 2) {
      m.PAR(n + i) = ip[u];
      m.LFIX(n + i) = ipFix[u] != 0;
    }
    if (i < n) {
      m.PAR(k + i) = boundary[u];
      m.LFIX(k + i) = boundaryFix[u] != 0;
    }
  }
  // Results of another model go here, at the store, not after the calculation
  // that may follow: an inversion that runs no iteration still computes the new
  // model's curve, and that forward run takes the new model as its results' basis.
  DropResultsOfChangedBasis(r);
  cancel = false;
}

void ModelGridCommand(const SoundingRecord& r, int button, ModelGridNumbersRecord& numbers) {
  const ModelGridLayout g = ModelGridLayoutFor(r.M.ValuesPerLayer);
  switch (button) {
    case kModelButtonInsertCell:
    case kModelButtonDeleteCell:
      InsertOrDeleteCell(r, g, button == kModelButtonInsertCell);
      break;
    case kModelButtonInsertRow:
    case kModelButtonDeleteRow:
      InsertOrDeleteRow(r, g, button == kModelButtonInsertRow);
      break;
    case kModelButtonAddTo:
    case kModelButtonMultiplyBy:
      AddOrMultiply(r, g, button == kModelButtonAddTo, numbers);
      break;
    default:
      break;
  }
}

ModelGridFault FindModelGridFault(const SoundingRecord& r, bool depthsGiven, int layers) {
  const ModelGridLayout g = ModelGridLayoutFor(r.M.ValuesPerLayer);
  const int boundary = depthsGiven ? g.depth : g.thick;
  const std::string notAll = "Not all cells contain valid values";
  float above = 0.0f;  // the depth of the row above
  for (int i = 1; i <= layers; ++i) {
    for (int c = 2; c <= 2 * g.values; c += 2) {
      float x = 0.0f;
      if (!Usable(g, c, i, x)) return {c, i, notAll + " (" + CellName(r, g, c, i) + ")"};
      // Resistivities and conductivities are positive; IP values keep any value.
      if (c == 2 && x <= 0.0f)
        return {c, i, ColumnName(r, g, c) + " must be positive (row " + std::to_string(i) + ")"};
    }
    if (i == layers) {
      // The last layer is the half-space: it has no thickness.
      if (WInfoGridCell(g.grid, g.thick, i, 1) > 0)
        return {g.thick, i,
                notAll + " (" + CellName(r, g, g.thick, i) + ": the last layer has no thickness)"};
      break;
    }
    float b = 0.0f;
    if (!Usable(g, boundary, i, b)) return {boundary, i, notAll + " (" + CellName(r, g, boundary, i) + ")"};
    const std::string row = " (row " + std::to_string(i) + ")";
    if (b <= 0.0f) return {boundary, i, ColumnName(r, g, boundary) + " must be positive" + row};
    if (depthsGiven && i > 1 && b <= above)
      return {boundary, i, "Depth must be greater than the depth above" + row};
    above = b;
  }
  return {};
}
