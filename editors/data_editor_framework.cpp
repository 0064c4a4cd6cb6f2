#include "editors/data_editor_framework.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "core/data_array_fit.h"
#include "core/string_library.h"
#include "core/ui/grid_cells.h"
#include "core/ui/messages.h"
#include "core/ui/number_fields.h"
#include "core/ui/prompts.h"
#include "core/ui/read_refusal_words.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"
#include "kit/read_open.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"

namespace {

constexpr const char* kNotAllCells = "Not all cells contain valid values";

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

std::string Trim(const std::string& s) {
  std::string t = s;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

void ReturnToGrid(const DataEditorState& st) {
  WDialogSelect(st.layout.dialog);
  KitGridFocusCell(st.layout.grid, st.currentColumn, st.currentRow);
}

namespace {

// ---- Row and cell operations -------------------------------------------------------------

// Row r of a column whose last filled row was `last` took an inserted cell (rows
// r..last moved down one, the one pushed past the grid's end lost) or lost its
// cell (rows r + 1..last moved up one, row `last` left empty): the entries of a
// record kept by row (index row - 1) move as its cells did, and the row the
// command gave a new cell (r by an insert, `last` by a delete) gets `fresh`.
template <typename T>
void ShiftRows(std::vector<T>& o, int r, int last, bool insert, T fresh) {
  const int rows = static_cast<int>(o.size());
  if (r < 1 || last < r || last > rows) return;
  const auto at = [&o](int row) -> T& { return o[static_cast<std::size_t>(row - 1)]; };
  if (insert) {
    for (int i = std::min(last + 1, rows); i > r; --i) at(i) = at(i - 1);
    at(r) = fresh;
  } else {
    for (int i = r; i < last; ++i) at(i) = at(i + 1);
    at(last) = fresh;
  }
}

// What the editor keeps by row of a column follows its cells: the rows they
// came from (an inserted cell is typed anew: 0) and their proposed marks (an
// inserted or emptied cell holds nothing the user gave). Called only when the
// cells did move.
void ShiftOrigins(DataEditorState& st, int column, int r, int last, bool insert) {
  if (column < 0) return;
  const std::size_t c = static_cast<std::size_t>(column);
  if (c < st.rowOrigin.size()) ShiftRows(st.rowOrigin[c], r, last, insert, 0);
  if (c < st.proposed.size()) ShiftRows(st.proposed[c], r, last, insert, char{1});
}

// The user gave rows from..to of a column their values: none holds a proposal.
void ClearProposed(DataEditorState& st, int column, int from, int to) {
  for (int row = std::max(from, 1); row <= to; ++row) SetCellProposed(st, column, row, false);
}

// Insert or Delete Cell at row r of a value column, and its origins with it;
// true when its cells moved (nothing moves below its last filled row).
bool MoveCells(DataEditorState& st, int column, int r, bool insert) {
  const DataEditorLayout& l = st.layout;
  EditorColumn c = ReadEditorColumn(l.grid, column, l.rows, false);
  const int last = LastFilledRow(c);
  if (!(insert ? InsertRowInColumn(c, r) : DeleteRowInColumn(c, r))) return false;
  WriteEditorColumn(l.grid, column, c, false, l.format, last);
  ShiftOrigins(st, column, r, last, insert);
  return true;
}

void RowOperation(DataEditorState& st, const DataEditorHooks& hooks, bool insert) {
  const DataEditorLayout& l = st.layout;
  const int r = st.currentRow;
  if (r < 1 || r > l.rows - 1) return;
  for (int col : l.rowColumns) MoveCells(st, col, r, insert);
  for (int col : l.rowMaskColumns) {
    EditorColumn c = ReadEditorColumn(l.grid, col, l.rows, true);
    const int last = LastFilledRow(c);
    if (insert ? InsertRowInColumn(c, r) : DeleteRowInColumn(c, r))
      WriteEditorColumn(l.grid, col, c, true, l.format, last);
  }
  if (hooks.changed) hooks.changed(EditorChange::kRow, st.currentColumn, true);
}

// Insert or Delete Cell at the current cell. Only a cell the user can change
// moves: on a greyed column (an EM dipole turned off with the current cell on
// it) or a computed one, the command is refused as below a column's last value:
// nothing moves, and nothing is said.
void CellOperation(DataEditorState& st, const DataEditorHooks& hooks, bool insert) {
  const DataEditorLayout& l = st.layout;
  const int r = st.currentRow;
  const int col = st.currentColumn;
  if (r < 1 || r > l.rows - 1) return;
  const bool changeable = KitGridColumnTakesInput(l.grid, col);
  if (Has(l.cellColumns, col)) {
    if (changeable) MoveCells(st, col, r, insert);
    if (hooks.changed) hooks.changed(EditorChange::kCell, col, true);
  } else if (Has(l.cellMaskColumns, col)) {
    if (!changeable) return;
    EditorColumn c = ReadEditorColumn(l.grid, col, l.rows, true);
    if (insert) {
      InsertBoxInColumn(c, r);
    } else {
      DeleteBoxInColumn(c, r);
    }
    WriteEditorColumn(l.grid, col, c, true, nullptr, l.rows);
  } else {
    InfoMessage("Must be inside data grid to insert cell");
  }
}

void ColumnMathButton(DataEditorState& st, const DataEditorHooks& hooks, bool multiply, Logical& cancelled) {
  const DataEditorLayout& l = st.layout;
  const int col = st.currentColumn;
  const int r = st.currentRow;
  if (multiply) {
    if (col < l.multiplyFirstColumn || col <= 0 || r <= 0) return;
  } else if (col <= 0 || r <= 0) {
    InfoMessage("Must be inside data grid to add or multiply");
    return;
  }
  float& x = multiply ? st.factor : st.term;
  int status = 0;
  GetFloatingPointNumber(multiply ? "Please enter number to multiply:" : "Please enter number to add:", x,
                         status);
  WDialogSelect(l.dialog);
  cancelled = status != 0;
  bool hadValues = LastFilledRowOf(l.grid, {col}, l.rows) > 0;
  if (status == 0 && Has(l.mathColumns, col)) {
    EditorColumn c = ReadEditorColumn(l.grid, col, l.rows, false);
    const int last = LastFilledRow(c);
    bool beyond = false;
    // A result that is no REAL would reach the sounding as inf or a false 0:
    // the whole column stays as it was, and the first such row is named.
    if (const int bad = ColumnMathOutsideReal(c, r, x, multiply, beyond)) {
      InfoMessage("Row " + std::to_string(bad) + ": the result is " + (beyond ? "beyond" : "below") +
                  " single precision; the column keeps its values");
      FocusEditorCell(st, col, bad);
    } else if (ColumnMath(c, r, x, multiply)) {
      WriteEditorColumn(l.grid, col, c, false, l.format, last);
      ClearProposed(st, col, r, last);
    }
  }
  if (hooks.changed) hooks.changed(EditorChange::kMath, col, hadValues);
}

// ---- Geometry and timebase files ---------------------------------------------------------------

const char* Filter(const DataEditorLayout& l) {
  return l.timebase ? "Vostrane Timebase Files|*.TIM|" : "Vostrane Geometry Files|*.GEO|";
}
const char* Title(const DataEditorLayout& l) {
  return l.timebase ? "Vostrane Timebase File" : "Vostrane Geometry File";
}

// The file selector; true when a name was chosen.
bool ChooseFile(DataEditorState& st, int flags) {
  std::string name = st.fileName;
  WSelectFile(Filter(st.layout), flags, name, Title(st.layout));
  WDialogSelect(st.layout.dialog);
  if (KitInfoDialog(4) != 1) return false;
  if (TrimmedLength(name.c_str(), static_cast<int>(std::min<std::size_t>(name.size(), 256))) == 0)
    return false;
  st.fileName = name;
  return true;
}

void OpenFile(DataEditorState& st, const DataEditorHooks& hooks) {
  const DataEditorLayout& l = st.layout;
  if (!ChooseFile(st, 42)) return;
  std::vector<std::vector<float>> buffers;
  const int records = ReadGeometryFile(st.fileName, l.file, buffers);
  // A name that is no file, a link not followed, or a file this user may not reach,
  // is said; any other open failure changes nothing, silently.
  const int refused = records == kGeometryNotAFile          ? kKitReadNotAFile
                      : records == kGeometryLinkNotFollowed ? kKitReadLinkNotFollowed
                      : records == kGeometryNoPermission    ? kKitReadNoPermission
                                                            : kKitReadOpened;
  if (refused != kKitReadOpened)
    InfoMessage("CANNOT OPEN FILE: " + Trim(st.fileName) + ReadRefusalLine(refused));
  if (records < 0) return;
  int n = std::min(l.countCap, l.file.maxRecords);
  for (std::size_t k = 0; k < l.fileFields.size() && k < buffers.size(); ++k) {
    const float* b = buffers[k].data();
    const int m = static_cast<int>(buffers[k].size());
    if (l.fileFields[k].rule == CountRule::kPositive) n = std::min(n, CountLeadingPositive(b, m));
    if (l.fileFields[k].rule == CountRule::kNonNegative) n = std::min(n, CountLeadingNonNegative(b, m));
  }
  // The later fields first: the first column ends up filled last.
  for (std::size_t k = l.fileFields.size(); k-- > 0;) {
    if (l.fileFields[k].column <= 0 || k >= buffers.size() || n <= 0) continue;
    PutColumn(l.grid, l.fileFields[k].column, buffers[k].data(), n, l.format);
    ClearProposed(st, l.fileFields[k].column, 1, n);
  }
  if (hooks.changed) hooks.changed(EditorChange::kFileOpened, st.currentColumn, n > 0);
}

void WriteFile(DataEditorState& st) {
  const DataEditorLayout& l = st.layout;
  const int last = LastFilledRowOf(l.grid, l.saveColumns, l.rows);
  if (last == 0) {
    if (l.sayNothingToSave) InfoMessage("No geometry values to save!");
    return;
  }
  std::vector<std::vector<float>> columns;
  GeometryFileLayout file = l.file;
  file.fields = 0;
  for (const GeometryField& f : l.fileFields) {
    if (f.column <= 0) continue;
    columns.push_back(ReadColumn(l.grid, f.column, last));
    ++file.fields;
  }
  if (const std::string why = WriteGeometryFile(st.fileName, file, columns, last); !why.empty())
    InfoMessage(why);
}

void SaveFile(DataEditorState& st, bool saveAs) {
  if (saveAs || Trim(st.fileName).empty()) {
    if (!ChooseFile(st, 47)) return;
  }
  WriteFile(st);
}

// What the user can change in the editor's dialog, as one text: every edit, spin,
// check box and radio button that takes input (a greyed field is kept by nothing),
// and every filled cell of its grids (the text shown and the value kept in full).
std::string DialogPicture(int dialog) {
  std::string out;
  const DialogResource* res = FindDialogResource(dialog);
  if (!res) return out;
  WDialogSelect(dialog);
  const auto add = [&out](int id, const std::string& text) {
    out += std::to_string(id);
    out += ':';
    out += text;
    out += '\n';
  };
  for (const DialogField& f : res->fields) {
    if (f.id == 0 || (f.kind != FieldKind::kGrid && !KitDialogFieldTakesInput(f.id))) continue;
    switch (f.kind) {
      case FieldKind::kStringEdit:
      case FieldKind::kIntegerEdit:
      case FieldKind::kRealEdit:
      case FieldKind::kIntegerSpin: {
        std::string text;
        WDialogGetString(f.id, text);
        add(f.id, text);
        break;
      }
      case FieldKind::kCheckBox:
      case FieldKind::kRadioButton: {
        int state = 0;
        WDialogGetCheckBox(f.id, state);
        add(f.id, std::to_string(state));
        break;
      }
      case FieldKind::kGrid: {
        const int columns = KitInfoGrid(f.id, kKitGridColumns);
        const int rows = KitInfoGrid(f.id, kKitGridRows);
        add(f.id, std::to_string(columns) + "x" + std::to_string(rows));
        for (int c = 1; c <= columns; ++c) {
          for (int r = 1; r <= rows; ++r) {
            if (WInfoGridCell(f.id, c, r, kKitCellHasValue) <= 0) continue;
            std::string text;
            float value = kEmptyValue;
            WGridGetCellString(f.id, c, r, text);
            WGridGetCellReal(f.id, c, r, value);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            add(KitGridCellPack(c, r), text + "|" + std::to_string(bits));
          }
        }
        break;
      }
      default:
        break;
    }
  }
  return out;
}

}  // namespace

// ---- The loop ------------------------------------------------------------------------------------

void RunDataEditorLoop(DataEditorState& st, const DataEditorHooks& hooks, SoundingData& d, int pointCount,
                       Logical& cancelled, int x, int y) {
  const DataEditorLayout& l = st.layout;
  WDialogSelect(l.dialog);
  WDialogShow(x, y, l.grid, kKitSemiModeless);
  int col = KitInfoGrid(l.grid, 4);
  int row = KitInfoGrid(l.grid, 5);
  if (col < 2 || col > l.entryLimit) col = 2;
  if (row < 1 || row > pointCount) row = 1;
  // The keyboard opens in the current cell, where the first value is typed (not in the
  // read-only data type above the grid).
  FocusEditorCell(st, col, row);
  // An OK after nothing was changed stores the sounding exactly as it came: the
  // editor's own store would size arrays anew and fill what the grid does not show
  // (a second abscissa row, the errors, an MN proposed from AB/2) with what a
  // new sounding gets. After a change, KeepUnshownWords gives back what the grid
  // does not show.
  const std::string opened = DialogPicture(l.dialog);
  const SoundingData held = d;
  st.rowOrigin.assign(static_cast<std::size_t>(KitInfoGrid(l.grid, kKitGridColumns) + 1), {});
  for (const std::vector<int>* columns : {&l.rowColumns, &l.cellColumns}) {
    for (int column : *columns) {
      if (column < 0 || column >= static_cast<int>(st.rowOrigin.size())) continue;
      std::vector<int>& o = st.rowOrigin[static_cast<std::size_t>(column)];
      o.resize(static_cast<std::size_t>(l.rows));
      for (int i = 1; i <= l.rows; ++i) o[static_cast<std::size_t>(i - 1)] = i;
    }
  }
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);

  bool done = false;
  int refocused = 0;  // the refused cell the cursor was put back on, while it stays there
  while (!done) {
    const int c = st.currentColumn, r = st.currentRow;
    WDialogSelect(l.dialog);
    if (c > 0 && r > 0) WGridColourCell(l.grid, c, r, KitRGB(255, 255, 255), KitRGB(0, 0, 255));
    int type = 0;
    KitMessage m;
    KitGetMessage(type, m);
    WDialogSelect(l.dialog);
    if (c > 0 && r > 0) WGridColourCell(l.grid, c, r, -1, -1);
    if (type == kKitFieldChanged && m.win == l.dialog) {
      // A cell left that the user never typed into is no change of it: no editor
      // works its row out anew for a mere pass of the keyboard or the mouse.
      if (m.x != 0 && m.value1 > 0) {
        int lc = 0, lr = 0;
        KitGridCellFromPacked(m.x, lc, lr);
        if (WInfoGridCell(m.value1, lc, lr, kKitCellHasValue) >= 0 && !KitGridCellTyped(m.value1, lc, lr))
          m.x = 0;
        // A cell the user typed into holds what the user gave, no proposal.
        if (m.x != 0 && m.value1 == l.grid) SetCellProposed(st, lc, lr, false);
      }
      const bool refused = ReportRefusedCells() > 0;
      if (m.value2 == l.grid) {
        // A refusal puts the cursor back on the refused cell; a move its commit had
        // queued already (Enter, a click on another cell) does not take it away.
        const int now = KitGridCellPack(KitInfoGrid(l.grid, kKitGridCurrentColumn),
                                        KitInfoGrid(l.grid, kKitGridCurrentRow));
        if (refused) refocused = now;
        if (refocused != 0 && now != refocused) refocused = 0;
        KitGridCellFromPacked(refocused != 0 ? refocused : m.y, st.currentColumn, st.currentRow);
      }
      if (hooks.fieldChanged) hooks.fieldChanged(m);
    } else if (type == kKitCloseRequest && m.win == l.dialog) {
      cancelled = true;
      done = true;
    } else if (type == kKitPushButton) {
      const int b = m.value1;
      if (hooks.button && hooks.button(b, m)) continue;
      if (m.win != l.dialog) continue;
      switch (b) {
        case kButtonOk:
          // A header or editor field that does not read is named first; nothing is taken.
          if (RefuseUnreadableNumber()) break;
          {
            const bool unchanged = DialogPicture(l.dialog) == opened;
            WDialogSelect(l.dialog);
            done = hooks.ok ? hooks.ok(cancelled) : true;
            if (done && !static_cast<bool>(cancelled)) {
              if (unchanged && !hooks.shownAnew) {
                d = held;
              } else {
                KeepUnshownWords(held, d, l, st.rowOrigin);
                // The editors size their arrays for every column a type may
                // show; what is stored is what the counts name.
                if (FitDataArraysToCounts(d) != 0) cancelled = true;
              }
            }
          }
          break;
        case kButtonCancel:
          cancelled = true;
          done = true;
          break;
        case kButtonOpenGeometry:
          OpenFile(st, hooks);
          ReturnToGrid(st);
          break;
        case kButtonSaveGeometry:
          SaveFile(st, false);
          ReturnToGrid(st);
          break;
        case kButtonSaveGeometryAs:
          SaveFile(st, true);
          ReturnToGrid(st);
          break;
        case kButtonAddTo:
          ColumnMathButton(st, hooks, false, cancelled);
          ReturnToGrid(st);
          break;
        case kButtonMultiplyBy:
          ColumnMathButton(st, hooks, true, cancelled);
          ReturnToGrid(st);
          break;
        case kButtonInsertCell:
          CellOperation(st, hooks, true);
          ReturnToGrid(st);
          break;
        case kButtonDeleteCell:
          CellOperation(st, hooks, false);
          ReturnToGrid(st);
          break;
        case kButtonInsertRow:
          RowOperation(st, hooks, true);
          ReturnToGrid(st);
          break;
        case kButtonDeleteRow:
          RowOperation(st, hooks, false);
          ReturnToGrid(st);
          break;
        default:
          break;
      }
    }
  }
  KitMessageEnable(kKitFieldChanged, 0);
  if (hooks.closing) hooks.closing();
  WDialogSelect(l.dialog);
  WDialogHide();
  WDialogUnload(l.dialog);
}

// ---- Helpers ---------------------------------------------------------------------------------------

DataEditorLayout& OpenDataEditor(DataEditorState& st, DataEditorLayout layout, const SoundingData& d) {
  st.layout = std::move(layout);
  st.proposed.clear();
  const DataEditorLayout& l = st.layout;
  WDialogLoad(l.dialog);
  WDialogSelect(l.dialog);
  FillEditorHeader(d);
  // Reshaping empties every cell: the row numbers come after it.
  if (!l.columnTemplates.empty())
    WGridColumns(l.grid, static_cast<int>(l.columnTemplates.size()), l.columnTemplates);
  PutRowNumbers(l.grid, l.rows);
  return st.layout;
}

void ProposeColumn(DataEditorState& st, int column) {
  if (column < 0) return;
  const std::size_t c = static_cast<std::size_t>(column);
  if (st.proposed.size() <= c) st.proposed.resize(c + 1);
  st.proposed[c].assign(static_cast<std::size_t>(std::max(st.layout.rows, 0)), 1);
}

bool CellProposed(const DataEditorState& st, int column, int row) {
  if (column < 0 || row < 1 || static_cast<std::size_t>(column) >= st.proposed.size()) return false;
  const std::vector<char>& p = st.proposed[static_cast<std::size_t>(column)];
  return static_cast<std::size_t>(row) <= p.size() && p[static_cast<std::size_t>(row - 1)] != 0;
}

void SetCellProposed(DataEditorState& st, int column, int row, bool proposed) {
  if (column < 0 || row < 1 || static_cast<std::size_t>(column) >= st.proposed.size()) return;
  std::vector<char>& p = st.proposed[static_cast<std::size_t>(column)];
  if (static_cast<std::size_t>(row) <= p.size()) p[static_cast<std::size_t>(row - 1)] = proposed ? 1 : 0;
}

DataEditorLayout PointColumnsLayout(int dialog, int grid, int entryLimit,
                                    const std::vector<int>& valueColumns,
                                    const std::vector<int>& maskColumns) {
  DataEditorLayout l;
  l.dialog = dialog;
  l.grid = grid;
  l.entryLimit = entryLimit;
  l.rowColumns = l.cellColumns = l.mathColumns = valueColumns;
  l.rowMaskColumns = l.cellMaskColumns = maskColumns;
  return l;
}

void SetArrayGeometryFile(DataEditorLayout& l, bool schlumberger) {
  l.file = {2, 10, 2, kEditorGridRows};
  l.fileFields = {{2, CountRule::kPositive},
                  {schlumberger ? 3 : 0, schlumberger ? CountRule::kPositive : CountRule::kNone}};
  l.saveColumns = schlumberger ? std::vector<int>{2, 3} : std::vector<int>{2};
}

void FillArraySpacing(int grid, const SoundingData& d, bool dipole, bool schlumberger) {
  if (dipole) {
    WDialogFieldState(kFieldDipoleLength, 1);
    WDialogFieldState(kFieldDipoleLengthLabel, 1);
    WDialogPutReal(kFieldDipoleLength, d.H.DipoleLength, "(F10.1)");
  } else {
    WDialogFieldState(kFieldDipoleLength, 3);
    WDialogFieldState(kFieldDipoleLengthLabel, 3);
  }
  WGridLabelColumn(grid, 2, ArraySpacingName(dipole, schlumberger));
}

void FillEditorHeader(const SoundingData& d) {
  WDialogPutString(kFieldUnits, d.H.LengthUnits.view());
  WDialogPutString(kFieldDataType, d.H.DataType.view());
  WDialogPutString(kFieldDataSetName, d.H.SoundingName.view());
  WDialogPutReal(kFieldEasting, d.H.Easting, "(F10.1)");
  WDialogPutReal(kFieldNorthing, d.H.Northing, "(F10.1)");
  WDialogPutReal(kFieldElevation, d.H.Elevation, "(F10.1)");
  WDialogPutReal(kFieldAzimuth, d.H.Azimuth);  // degrees, as held
  WDialogPutCheckBox(kFieldUseMaskedPoints, static_cast<bool>(d.H.UseMasks) ? 0 : 1);
}

void StoreEditorHeader(SoundingData& d) {
  std::string name;
  WDialogGetString(kFieldDataSetName, name);
  d.H.SoundingName = name;
  WDialogGetReal(kFieldEasting, d.H.Easting);
  WDialogGetReal(kFieldNorthing, d.H.Northing);
  WDialogGetReal(kFieldElevation, d.H.Elevation);
  WDialogGetReal(kFieldAzimuth, d.H.Azimuth);
  int box = 0;
  WDialogGetCheckBox(kFieldUseMaskedPoints, box);
  d.H.UseMasks = box == 0;
}

void PutRowNumbers(int grid, int rows) {
  std::vector<int> n(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) n[static_cast<std::size_t>(i)] = i + 1;
  WGridRows(grid, rows);
  WGridPutInteger(grid, 1, n);
}

void PutColumn(int grid, int column, const float* values, int n, const char* format) {
  if (n < 1) return;
  WGridPutReal(grid, column, std::span<const float>(values, static_cast<std::size_t>(n)), format);
  // The empty value is an empty cell, never a number to compute with.
  for (int i = 0; i < n; ++i)
    if (values[i] == kEmptyValue) WGridClearCell(grid, column, i + 1);
}

void PutBoxColumn(int grid, int column, const FArray<Logical>& mask, int valueColumn, int n) {
  if (n < 1) return;
  std::vector<int> boxes(static_cast<std::size_t>(n), 0);
  for (int i = 1; i <= n; ++i) {
    if (i <= mask.extent1() && valueColumn <= mask.extent2())
      boxes[static_cast<std::size_t>(i - 1)] = static_cast<bool>(mask(i, valueColumn)) ? 1 : 0;
  }
  WGridPutCheckBox(grid, column, boxes);
}

int LastFilledRowOf(int grid, const std::vector<int>& columns, int rows) {
  int last = 0;
  for (int col : columns) {
    for (int r = rows; r > last; --r) {
      if (WInfoGridCell(grid, col, r, 1) > 0) {
        last = r;
        break;
      }
    }
  }
  return last;
}

std::vector<float> ReadColumn(int grid, int column, int n) {
  std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)), kEmptyValue);
  if (n > 0) WGridGetReal(grid, column, v);
  return v;
}

std::vector<int> ReadBoxColumn(int grid, int column, int n) {
  std::vector<int> v(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n > 0) WGridGetCheckBox(grid, column, v);
  return v;
}

EditorColumn ReadEditorColumn(int grid, int column, int rows, bool boxes) {
  EditorColumn c(rows);
  const int last = LastFilledRowOf(grid, {column}, rows);
  if (boxes) {
    const std::vector<int> b = ReadBoxColumn(grid, column, last);
    for (int i = 0; i < last; ++i)
      c.value[static_cast<std::size_t>(i)] = static_cast<float>(b[static_cast<std::size_t>(i)]);
  } else {
    const std::vector<float> v = ReadColumn(grid, column, last);
    for (int i = 0; i < last; ++i) c.value[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < last; ++i)
    c.filled[static_cast<std::size_t>(i)] = WInfoGridCell(grid, column, i + 1, 1) > 0;
  return c;
}

void WriteEditorColumn(int grid, int column, const EditorColumn& c, bool boxes, const char* format,
                       int clearTo) {
  const int last = LastFilledRow(c);
  if (boxes) {
    std::vector<int> b(static_cast<std::size_t>(last));
    for (int i = 0; i < last; ++i)
      b[static_cast<std::size_t>(i)] = c.value[static_cast<std::size_t>(i)] != 0.0f;
    if (last > 0) WGridPutCheckBox(grid, column, b);
  } else if (last > 0) {
    WGridPutReal(grid, column, std::span<const float>(c.value.data(), static_cast<std::size_t>(last)),
                 format);
  }
  for (int i = 1; i <= std::max(last, std::min(clearTo, c.rows())); ++i)
    if (i > last || !c.filled[static_cast<std::size_t>(i - 1)]) WGridClearCell(grid, column, i);
}

void SetEditorCell(DataEditorState& st, int column, int row) {
  st.currentColumn = column;
  st.currentRow = row;
  WGridSetCell(st.layout.grid, column, row);
}

void FocusEditorCell(DataEditorState& st, int column, int row) {
  SetEditorCell(st, column, row);
  KitGridFocusCell(st.layout.grid, column, row);
}

std::string CellPlace(int grid, int column, int row) {
  return KitGridHeading(grid, column) + ", row " + std::to_string(row);
}

bool CheckCellsFilled(DataEditorState& st, const std::vector<int>& columns, int n) {
  for (int r = 1; r <= n; ++r) {
    for (int col : columns) {
      if (WInfoGridCell(st.layout.grid, col, r, 1) <= 0) {
        InfoMessage(std::string(kNotAllCells) + " (" + CellPlace(st.layout.grid, col, r) + ")");
        FocusEditorCell(st, col, r);
        return false;
      }
    }
  }
  return true;
}

namespace {
// The first row of 1..n whose cell in the column is not above 0 (an empty cell is
// not); 0 when every one is.
int FirstNotPositiveRow(int grid, int column, int n) {
  std::vector<float> v = ReadColumn(grid, column, n);
  for (int r = 1; r <= n; ++r)  // an empty cell is not a positive value
    if (WInfoGridCell(grid, column, r, 1) <= 0) v[static_cast<std::size_t>(r - 1)] = 0.0f;
  const int k = CountLeadingPositive(v.data(), n);
  return k >= n ? 0 : k + 1;
}
}  // namespace

bool CheckColumnPositive(DataEditorState& st, int column, int n, const char* message) {
  const int r = FirstNotPositiveRow(st.layout.grid, column, n);
  if (r == 0) return true;
  InfoMessage(std::string(message) + " (" + CellPlace(st.layout.grid, column, r) + ")");
  FocusEditorCell(st, column, r);
  return false;
}

bool CheckColumnPositiveNamed(DataEditorState& st, int column, int n, const std::string& name) {
  const int r = FirstNotPositiveRow(st.layout.grid, column, n);
  if (r == 0) return true;
  InfoMessage(name + " must be positive (row " + std::to_string(r) + ")");
  FocusEditorCell(st, column, r);
  return false;
}

bool CheckColumnRule(DataEditorState& st, int column, int n, const std::function<const char*(float)>& fault,
                     const std::string& place) {
  const std::vector<float> v = ReadColumn(st.layout.grid, column, n);
  for (int r = 1; r <= n; ++r) {
    const char* broken = fault(v[static_cast<std::size_t>(r - 1)]);
    if (!broken) continue;
    InfoMessage(std::string(broken) + " (" + (place.empty() ? "" : place + ", ") + "row " +
                std::to_string(r) + ")");
    FocusEditorCell(st, column, r);
    return false;
  }
  return true;
}

bool CheckColumnPairRule(DataEditorState& st, int column, int otherColumn, int n,
                         const std::function<const char*(float value, float other)>& fault) {
  const std::vector<float> v = ReadColumn(st.layout.grid, column, n);
  const std::vector<float> w = ReadColumn(st.layout.grid, otherColumn, n);
  for (int r = 1; r <= n; ++r) {
    const std::size_t x = static_cast<std::size_t>(r - 1);
    const char* broken = fault(v[x], w[x]);
    if (!broken) continue;
    InfoMessage(std::string(broken) + " (row " + std::to_string(r) + ")");
    FocusEditorCell(st, column, r);
    return false;
  }
  return true;
}

const char* ArraySpacingName(bool dipole, bool schlumberger) {
  return dipole ? "\"n\"" : schlumberger ? "AB/2" : "Spacing";
}

bool RefuseTooManyPoints(int points, int rows, Logical& cancelled) {
  if (points <= rows) return false;
  InfoMessage("The sounding has more points than the data grid can show; it cannot be edited here");
  cancelled = true;
  return true;
}

int ReplacePointArrays(SoundingData& d, int points, int timeRows, int voltsColumns, int valueColumns,
                       bool perSweep3) {
  FArray<float> time, volts, uvolts, tshift, amps, ramp, freq, area;
  FArray<Logical> lmask, logdat;
  FArray<std::int32_t> nturns;
  int st = time.allocate(points, timeRows);
  if (st == 0) st = volts.allocate(points, voltsColumns);
  if (st == 0) st = uvolts.allocate(points, valueColumns);
  if (st == 0) st = lmask.allocate(points, valueColumns);
  if (st == 0) st = logdat.allocate(valueColumns);
  if (perSweep3) {
    for (FArray<float>* a : {&tshift, &amps, &ramp, &freq, &area})
      if (st == 0) st = a->allocate(3);
    if (st == 0) st = nturns.allocate(3);
  }
  if (st != 0) return st;
  d.TIME = std::move(time);
  d.VOLTS = std::move(volts);
  d.UVOLTS = std::move(uvolts);
  d.LMASK = std::move(lmask);
  d.LOGDAT = std::move(logdat);
  if (perSweep3) {
    d.TSHIFT = std::move(tshift);
    d.AMPS = std::move(amps);
    d.RAMP = std::move(ramp);
    d.FREQ = std::move(freq);
    d.AREA = std::move(area);
    d.NTURNS = std::move(nturns);
  }
  return 0;
}

void SetAllNset(SoundingData& d, int points) {
  for (int k = 1; k <= d.NSET.size(); ++k) d.NSET(k) = points;
}

std::vector<int> ColumnRange(int from, int to) {
  std::vector<int> v;
  for (int c = from; c <= to; ++c) v.push_back(c);
  return v;
}

namespace {

// The sweep and the grid row of point p: with sweeps side by side each sweep's
// points are numbered from row 1, else the point is its row.
void SweepAndRow(const SoundingData& d, bool sweeps, int p, int& sweep, int& row) {
  sweep = 1;
  row = p;
  if (!sweeps) return;
  int before = 0;
  for (int k = 1; k <= d.H.SweepCount && k <= d.NSET.size(); ++k) {
    if (p <= d.NSET(k)) {
      sweep = k;
      row = p - before;
      return;
    }
    before = d.NSET(k);
  }
}

// The point of `d` in a sweep's grid row; 0 when there is none.
int PointAt(const SoundingData& d, bool sweeps, int sweep, int row) {
  if (row < 1) return 0;
  if (!sweeps) return row <= d.H.PointCount ? row : 0;
  if (sweep > d.H.SweepCount || sweep > d.NSET.size()) return 0;
  const int first = sweep == 1 ? 0 : d.NSET(sweep - 1);
  return first + row <= std::min(d.NSET(sweep), d.H.PointCount) ? first + row : 0;
}

// The point of `held` each point of `d` came from by the cells of one grid column
// (sweep 1's column when sweeps lie side by side): 0 where its cell is new. A
// column whose rows no command follows never moved.
std::vector<int> PointSources(const SoundingData& held, const SoundingData& d, const DataEditorLayout& l,
                              const std::vector<std::vector<int>>& rowOrigin, int column) {
  const bool sweeps = l.sweepColumns > 0;
  const int n = d.H.PointCount;
  std::vector<int> source(static_cast<std::size_t>(std::max(n, 0)), 0);
  for (int p = 1; p <= n; ++p) {
    int sweep = 1, row = 0;
    SweepAndRow(d, sweeps, p, sweep, row);
    if (row < 1) continue;
    const int c = column + (sweeps ? (sweep - 1) * l.sweepColumns : 0);
    int origin = row;
    if (c >= 1 && c < static_cast<int>(rowOrigin.size()) && !rowOrigin[static_cast<std::size_t>(c)].empty()) {
      const std::vector<int>& o = rowOrigin[static_cast<std::size_t>(c)];
      origin = row <= static_cast<int>(o.size()) ? o[static_cast<std::size_t>(row - 1)] : 0;
    }
    source[static_cast<std::size_t>(p - 1)] = PointAt(held, sweeps, sweep, origin);
  }
  return source;
}

}  // namespace

void KeepUnshownWords(const SoundingData& held, SoundingData& d, const DataEditorLayout& l,
                      const std::vector<std::vector<int>>& rowOrigin) {
  const int n = d.H.PointCount;
  if (held.H.PointCount <= 0 || n <= 0) return;
  const bool sweeps = l.sweepColumns > 0;
  // The held point each word of point p is taken from (0: its cell is new).
  const std::vector<int> abscissaSource = PointSources(held, d, l, rowOrigin, l.abscissaColumn);
  const auto from = [&abscissaSource](int p) { return abscissaSource[static_cast<std::size_t>(p - 1)]; };
  const auto valueSource = [&](int j) {
    const int column = j >= 1 && j <= static_cast<int>(l.valueColumns.size())
                           ? l.valueColumns[static_cast<std::size_t>(j - 1)]
                           : 0;
    return PointSources(held, d, l, rowOrigin, column);
  };

  const int rows = std::min(d.H.AbscissaRows, d.TIME.extent2());
  const int heldRows = std::min(held.H.AbscissaRows, held.TIME.extent2());
  if (heldRows > rows && d.TIME.extent1() >= n) {
    FArray<float> time;
    if (time.allocate(d.TIME.extent1(), heldRows) == 0) {
      for (int p = 1; p <= d.TIME.extent1(); ++p) {
        for (int c = 1; c <= heldRows; ++c) {
          const int j = p <= n ? from(p) : 0;
          time(p, c) = c <= rows ? d.TIME(p, c) : j > 0 ? held.TIME(j, c) : 0.0f;
        }
      }
      d.TIME = std::move(time);
      d.H.AbscissaRows = heldRows;
    }
  }

  for (int c : l.unshownValues) {
    if (c < 1 || c > d.VOLTS.extent2() || c > held.VOLTS.extent2()) continue;
    const std::vector<int> source = valueSource(c);
    for (int p = 1; p <= n && p <= d.VOLTS.extent1(); ++p) {
      const int j = source[static_cast<std::size_t>(p - 1)];
      if (j > 0) d.VOLTS(p, c) = held.VOLTS(j, c);
    }
  }

  if (!l.showsErrors && held.UVOLTS.extent1() >= held.H.PointCount) {
    const int columns = std::min(d.UVOLTS.extent2(), held.UVOLTS.extent2());
    for (int c = 1; c <= columns; ++c) {
      const std::vector<int> source = valueSource(c);
      for (int p = 1; p <= n && p <= d.UVOLTS.extent1(); ++p) {
        const int j = source[static_cast<std::size_t>(p - 1)];
        if (j > 0) d.UVOLTS(p, c) = held.UVOLTS(j, c);
      }
    }
  }

  if (!sweeps && held.NSET.size() > 0) {
    d.TSHIFT = held.TSHIFT;
    d.AMPS = held.AMPS;
    d.RAMP = held.RAMP;
    d.FREQ = held.FREQ;
    d.AREA = held.AREA;
    d.NTURNS = held.NTURNS;
    d.KCALC = held.KCALC;
    d.SweepIntegerA = held.SweepIntegerA;
    d.SweepIntegerB = held.SweepIntegerB;
    d.H.SweepCount = held.H.SweepCount;
    d.NSET = held.NSET;
    for (int k = 1; k <= d.NSET.size(); ++k) {
      if (held.NSET(k) >= held.H.PointCount) {
        d.NSET(k) = n;
        continue;
      }
      int last = 0;
      for (int p = 1; p <= n; ++p)
        if (from(p) >= 1 && from(p) <= held.NSET(k)) last = p;
      d.NSET(k) = last;
    }
  }
}
