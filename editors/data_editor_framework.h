#pragma once
// The frame every data editor is built on: a semi-modeless dialog with header
// fields and a grid of points, its own message loop with the highlighted current
// cell, Insert/Delete Row and Cell, Add To and Multiply By, and the geometry (or
// timebase) file commands. Each editor describes its grid in a layout record,
// keeps one state record for the whole run and supplies its own OK; the helpers
// below serve the editors' OK checks and stores.

#include <functional>
#include <string>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "editors/data_editor_columns.h"
#include "editors/geometry_files.h"
#include "kit/kit.h"

// One field of a geometry or timebase record: the grid column it fills (0: read
// and not used) and the count rule of its values.
enum class CountRule { kNone, kPositive, kNonNegative };
struct GeometryField {
  int column = 0;
  CountRule rule = CountRule::kNone;
};

// The columns each operation works on (grid columns, 1-based).
struct DataEditorLayout {
  int dialog = 0;
  int grid = 0;
  int rows = kEditorGridRows;
  int entryLimit = 2;                // rightmost column of the initial current cell
  std::vector<int> rowColumns;       // Insert and Delete Row, as real columns
  std::vector<int> rowMaskColumns;   // Insert and Delete Row, as check boxes
  std::vector<int> cellColumns;      // Insert and Delete Cell, as real columns
  std::vector<int> cellMaskColumns;  // Insert and Delete Cell, whole check-box columns
  std::vector<int> mathColumns;      // Add To and Multiply By
  int multiplyFirstColumn = 1;       // Multiply By does nothing left of this column
  const char* format = nullptr;      // edit format of whole-column puts (nullptr: the grid's)
  // Geometry or timebase file.
  bool timebase = false;
  GeometryFileLayout file;
  std::vector<GeometryField> fileFields;  // one per field of a record
  std::vector<int> saveColumns;           // their last filled row is the number of records saved
  int countCap = 999;
  bool sayNothingToSave = false;  // "No geometry values to save!" when there is nothing
  // The grid reshaped to these column templates, one a column (empty: the resource's columns).
  std::vector<int> columnTemplates;
  // What the grid shows besides the abscissae, values and masks: the errors of
  // the values (UVOLTS), and the sweeps side by side, each sweep's points from
  // row 1 with its own per-sweep words (the editor stores them). What it does
  // not show an OK keeps.
  bool showsErrors = false;
  std::vector<int> unshownValues;  // value columns (of VOLTS) the grid greys at OK: the editor's OK sets them
  int sweepColumns = 0;  // columns a sweep takes from column 2 (0: one sweep, the grid's rows its points)
  // The grid column whose cells each word the grid does not show goes with
  // (with sweeps side by side, sweep 1's; sweep k's lies (k - 1) * sweepColumns
  // further right): the abscissa rows the editor does not store (TEM gate
  // widths) and the point's sweep go with the first abscissa; value j of VOLTS
  // (a greyed reading) and its error in UVOLTS go with valueColumns[j - 1]
  // (0 or missing: a column no command moves).
  int abscissaColumn = 2;
  std::vector<int> valueColumns;
};

// What an editor keeps for the whole run.
struct DataEditorState {
  DataEditorLayout layout;
  int currentColumn = 0, currentRow = 0;
  std::string fileName;  // last geometry or timebase file
  float factor = 1.0f;   // Multiply By
  float term = 0.0f;     // Add To
  // By grid column, the row each cell of the value columns held when the run
  // began (1-based; 0: a cell inserted or left empty by a delete), followed
  // through Insert and Delete Row and Cell exactly as far as each column's
  // cells moved (a command that moves nothing in a column leaves its rows).
  std::vector<std::vector<int>> rowOrigin;
  // By grid column, for a column whose values the editor proposes (empty
  // otherwise), 1 at each row whose cell holds no value the user gave: a value
  // the editor put there for the user to take or type over, or none. Moved with
  // the cells as rowOrigin is (an inserted or emptied cell is one the user has
  // not given); a value the user gives the cell (typed, Add To, Multiply By, a
  // geometry file) clears it. Set by ProposeColumn and SetCellProposed.
  std::vector<std::vector<char>> proposed;
};

// What happened before DataEditorHooks::changed is called.
enum class EditorChange { kRow, kCell, kMath, kFileOpened };

struct DataEditorHooks {
  // Every field-changed message of the editor's dialog, after the current cell followed it.
  std::function<void(const KitMessage&)> fieldChanged;
  // A push button (of any dialog) before the common ones; true when it was handled.
  std::function<bool(int button, const KitMessage&)> button;
  // After an operation changed cells of the current column (or, for kMath, was
  // asked for: `column` is the current column, `hadValues` whether it held any).
  std::function<void(EditorChange what, int column, bool hadValues)> changed;
  // OK: checks and stores; true when the editor closes (cancelled set by it).
  std::function<bool(Logical& cancelled)> ok;
  // On every way out, before the dialog is hidden and unloaded.
  std::function<void()> closing;
  // The grid showed at entry values the sounding does not hold (points a damaged
  // file left without a value, worked out again): OK stores what is shown even
  // when nothing was changed.
  bool shownAnew = false;
};

// Shows the loaded and selected dialog of `st.layout` at (x, y) and runs its loop
// until OK closes it or it is cancelled (Cancel, or its close box). OK first refuses
// a number field of the dialog that does not read (core/ui/number_fields.h), before
// hooks.ok reads anything. Leaves field-changed messages off and push-button
// messages on; hides and unloads the dialog.
// What the user typed is what changes the sounding: a field-changed message whose
// cell left the user never typed into (KitGridCellTyped) reaches hooks.fieldChanged
// with no cell left (x 0); and an OK that hooks.ok accepts while every field and
// cell of the dialog shows what it showed when the loop began gives `d` back
// exactly as it came (the header fields, the arrays and their extents), unless
// hooks.shownAnew. Any other OK that hooks.ok accepts keeps what the grid does
// not show (KeepUnshownWords).
// Insert and Delete Row move the cells at and below the current row in each of the
// layout's row columns; Insert and Delete Cell those of the current column alone,
// and only of a column whose cells the user can change (KitGridColumnTakesInput):
// below a column's last value, and on a greyed or computed cell, nothing
// moves and nothing is said.
void RunDataEditorLoop(DataEditorState& st, const DataEditorHooks& hooks, SoundingData& d, int pointCount,
                       Logical& cancelled, int x = -1, int y = -1);

// ---- Helpers of the editors --------------------------------------------------------------

// The opening every editor shares: `layout` becomes the run's layout (the file
// name, the Add To and Multiply By numbers and the current cell of earlier runs
// stay; no column proposes values); its dialog is loaded and selected, the
// header fields are filled from the sounding, the grid is reshaped when the
// layout names column templates, and its rows 1..layout.rows are numbered in
// column 1. Returns the run's layout.
DataEditorLayout& OpenDataEditor(DataEditorState& st, DataEditorLayout layout, const SoundingData& d);
// After OpenDataEditor, for a column whose values the editor proposes: every
// cell of rows 1..layout.rows holds no value the user gave (DataEditorState::proposed).
void ProposeColumn(DataEditorState& st, int column);
// Whether a cell of such a column holds no value the user gave (false in any
// other column); and the mark set, true after the editor put a proposal there.
bool CellProposed(const DataEditorState& st, int column, int row);
void SetCellProposed(DataEditorState& st, int column, int row, bool proposed);
// A layout whose value columns take every operation (Insert and Delete Row and
// Cell, Add To, Multiply By) and whose check-box columns move with their rows and
// cells; the file fields are left to the editor.
DataEditorLayout PointColumnsLayout(int dialog, int grid, int entryLimit,
                                    const std::vector<int>& valueColumns,
                                    const std::vector<int>& maskColumns);
// The geometry file of the resistivity arrays: two fields a record, the spacing
// (column 2) and, for Schlumberger, MN (column 3; otherwise read and not used),
// both counted while positive.
void SetArrayGeometryFile(DataEditorLayout& l, bool schlumberger);
// The array fields of the resistivity editors (dialog selected): for the dipole
// arrays the dipole length shown with the sounding's value and column 2 of the
// grid headed "n" (with its quotes); for the others the dipole length hidden and
// column 2 headed "AB/2" (Schlumberger) or "Spacing".
void FillArraySpacing(int grid, const SoundingData& d, bool dipole, bool schlumberger);

// The header fields shared by every editor, from and to the sounding: name,
// easting, northing, elevation, azimuth (degrees), "Use Masked Points?"; the
// data type and the length unit are shown only.
void FillEditorHeader(const SoundingData& d);
void StoreEditorHeader(SoundingData& d);
// Row numbers 1..rows into column 1 of the grid.
void PutRowNumbers(int grid, int rows);
// Values or mask boxes into a column, rows 1..n; a value equal to the empty
// value 1e20 (kEmptyValue) leaves its cell empty.
void PutColumn(int grid, int column, const float* values, int n, const char* format);
void PutBoxColumn(int grid, int column, const FArray<Logical>& mask, int valueColumn, int n);
// The last row filled in any of the columns (0 when none).
int LastFilledRowOf(int grid, const std::vector<int>& columns, int rows = kEditorGridRows);
// Rows 1..n of a column (an empty cell gives 1e20) and of a check-box column (0/1).
std::vector<float> ReadColumn(int grid, int column, int n);
std::vector<int> ReadBoxColumn(int grid, int column, int n);
// A column with its empty cells, and back (rows beyond the column's new last
// filled row up to `clearTo` are emptied).
EditorColumn ReadEditorColumn(int grid, int column, int rows, bool boxes);
void WriteEditorColumn(int grid, int column, const EditorColumn& c, bool boxes, const char* format,
                       int clearTo);
// Makes a cell current: the grid's cursor and the editor's current cell.
void SetEditorCell(DataEditorState& st, int column, int row);
// After a button of the editor (a prompt, a file selector or a message box it opened
// included): the editor is the active window again with the input focus on the grid's
// current cell, so that the next key typed lands there (else the button clicked, or the
// main window, would take it). The dialog is selected.
void ReturnToGrid(const DataEditorState& st);
// After a refusal that names the cell: SetEditorCell, and the editor takes the
// input focus back with the grid on that cell, so the next typed value lands
// there. The OK checks below end so.
void FocusEditorCell(DataEditorState& st, int column, int row);
// The place of a cell in a refusal: "<heading>, row 4", the heading as the
// grid shows it ("Not all cells contain valid values (V (mV), row 4)").
std::string CellPlace(int grid, int column, int row);
// OK check: every cell of rows 1..n in the columns holds a value, scanned row by
// row. At the first empty cell: "Not all cells contain valid values (AB/2, row 4)"
// (CellPlace), the keyboard goes there (FocusEditorCell), false.
bool CheckCellsFilled(DataEditorState& st, const std::vector<int>& columns, int n);
// OK check: rows 1..n of the column all above 0 (an empty cell is not); else
// `message` + " (" + CellPlace + ")" and the keyboard on the first value that is not.
bool CheckColumnPositive(DataEditorState& st, int column, int n, const char* message);
// As above with the message "<name> must be positive (row 4)" naming the first row that is not.
bool CheckColumnPositiveNamed(DataEditorState& st, int column, int n, const std::string& name);
// OK check: rows 1..n of the column (their cells filled) against a rule that
// gives the fault of a value, nullptr when it holds. At the first value that
// breaks it: the fault + " (row 4)", or with `place` + " (sweep 2, row 4)",
// the cursor on that cell, false.
bool CheckColumnRule(DataEditorState& st, int column, int n, const std::function<const char*(float)>& fault,
                     const std::string& place = "");
// As CheckColumnRule, for a rule between a column and another of the same
// row: fault(value, other) gives the fault, nullptr when it holds. The
// message names the row and the cursor goes to the cell in `column`.
bool CheckColumnPairRule(DataEditorState& st, int column, int otherColumn, int n,
                         const std::function<const char*(float value, float other)>& fault);
// The name of column 2 of the resistivity editors, as FillArraySpacing heads it:
// "n" (with its quotes) for the dipole arrays, "AB/2" for Schlumberger, else "Spacing".
const char* ArraySpacingName(bool dipole, bool schlumberger);
// An editor refuses a sounding with more points than its grid shows.
bool RefuseTooManyPoints(int points, int rows, Logical& cancelled);

// The grid columns from..to (empty when to < from).
std::vector<int> ColumnRange(int from, int to);

// The point arrays of an editor's OK, obtained whole before any is replaced:
// TIME (points x timeRows), VOLTS (points x voltsColumns), UVOLTS and LMASK
// (points x valueColumns, zero and FALSE), LOGDAT (valueColumns), and with
// perSweep3 TSHIFT, AMPS, RAMP, FREQ, AREA, NTURNS of 3 entries (zero).
// Returns 0; non-zero with the sounding untouched when storage cannot be had.
int ReplacePointArrays(SoundingData& d, int points, int timeRows, int voltsColumns, int valueColumns,
                       bool perSweep3);
// Every entry of NSET := points.
void SetAllNset(SoundingData& d, int points);
// After an editor's store `d` from the sounding `held` it began with: each word the
// grid does not show is taken from the point of `held` whose cell now stands in the
// grid column it goes with (DataEditorLayout::abscissaColumn and valueColumns,
// followed by `rowOrigin`, sweep by sweep when the layout puts sweeps side by side):
// the abscissa rows beyond those the editor stores (TEM gate widths; 0 where that
// cell is new), the values in the layout's unshown value columns (where the cell is
// new, what the store gave) and, unless the layout shows errors, the errors of
// each value (where its cell is new, what the store gave: 0). Unless the layout
// puts sweeps side by side, `d` keeps the sweep count and per-sweep arrays of `held` (a sweep
// that ended at the last point ends at the new last point; another at the last
// point kept of it, by the abscissa column). Nothing changes when `held` has no points.
void KeepUnshownWords(const SoundingData& held, SoundingData& d, const DataEditorLayout& l,
                      const std::vector<std::vector<int>>& rowOrigin);
