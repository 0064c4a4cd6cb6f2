/*
 * Edits multi-sweep TEM soundings in two tables: a time grid that has a row-number column followed
 * by three columns per sweep, and a sweep table of per-sweep transmitter values. EditTemData
 * builds the layout, opens the editor through the shared framework, fills both tables and installs
 * three hooks. The field hook forgets the time-grid cell when the sweep table changes. The button
 * hook points Insert/Delete Row and the geometry file commands at the sweep of the current cell.
 * The OK hook checks everything and stores only if all checks pass. Sweeps are packed one after
 * another into TIME, VOLTS and LMASK, and NSET(k) holds the running end of sweep k. Before
 * storing, CheckTemRepetitionFrequency is run on a trial SoundingData.
 */
#include "editors/data_editor_tem.h"

#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "core/ui/messages.h"
#include "editors/abscissa_check.h"
#include "editors/data_editor_framework.h"
#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"

namespace {

// The time grid's row count, which is also the per-sweep point limit checked on entry.
constexpr int kTimeRows = 200;

DataEditorState& State() {
  static DataEditorState st;
  return st;
}

// Columns repeat time, voltage, mask from column 2: for example column 5 gives (5-1)%3 = 1, a
// time, and column 7 gives 0, a mask.
bool IsTimeColumn(int c) { return c >= 2 && (c - 1) % 3 == 1; }
bool IsVoltageColumn(int c) { return c >= 2 && (c - 1) % 3 == 2; }
// Column 6 gives (6-2)/3+1 = sweep 2. Column 1, and column 0 (no current cell), give sweep 1.
int SweepOf(int c) { return c < 2 ? 1 : (c - 2) / 3 + 1; }

// Entries 1..n of a per-sweep array, growing it (old entries kept) when it is shorter.
template <typename T>
void EnsureEntries(FArray<T>& a, int n) {
  // If the allocation fails the array keeps its old length, so the store loop guards each write
  // with a size check.
  if (a.size() >= n) return;
  FArray<T> b;
  if (b.allocate(n) != 0) return;
  for (int k = 1; k <= a.size(); ++k) b(k) = a(k);
  a = std::move(b);
}

std::string SweepHeading(const char* prefix, int k) { return std::string(prefix) + std::to_string(k); }

}  // namespace

// The message spans two lines joined by CR LF; the sweep is written 5 wide and the frequencies 10
// wide with 3 decimals.
std::string TemRepetitionMessage(int sweep, float frequency, float maxFrequency) {
  return "FOR SWEEP " + FormatI(sweep, 5) + ", REPETITION FREQUENCY " + FormatF(frequency, 10, 3) + "\r\n" +
         " IS GREATER THAN " + "MAX ALLOWABLE FREQUENCY " + FormatF(maxFrequency, 10, 3);
}

bool CheckTemRepetitionFrequency(const SoundingData& d, int* sweep) {
  // The loop stops at the shortest of SweepCount, NSET and FREQ, so sweeps beyond a short array
  // are never checked.
  for (int k = 1; k <= d.H.SweepCount && k <= d.NSET.size() && k <= d.FREQ.size(); ++k) {
    // Sweep k spans rows NSET(k-1)+1 to NSET(k); with NSET = (10, 25), sweep 2 spans rows 11 to
    // 25.
    const int first = k == 1 ? 1 : d.NSET(k - 1) + 1;
    const int last = d.NSET(k);
    // An empty sweep, or one whose end lies outside TIME, is skipped.
    if (last < first || last < 1 || last > d.TIME.extent1()) continue;
    const float t = d.TIME(last, 1);
    if (!(t > 0.0f)) continue;  // no limit from a gate time that is not positive
    // The limit comes from the sweep's last gate time: a last time of 0.5 gives fmax 500, so a
    // FREQ(k) of 600 is reported.
    const float fmax = 250.0f / t;
    if (d.FREQ(k) > fmax) {
      InfoMessage(TemRepetitionMessage(k, d.FREQ(k), fmax));
      if (sweep) *sweep = k;
      return true;
    }
  }
  return false;
}

void EditTemData(SoundingData& d, Logical& cancelled) {
  const int sweeps = d.H.SweepCount;
  // With no sweeps the dialog is not opened.
  if (sweeps < 1) {
    cancelled = true;
    return;
  }
  for (int k = 1; k <= sweeps && k <= d.NSET.size(); ++k) {
    const int before = k == 1 ? 0 : d.NSET(k - 1);
    // Each sweep's own point count is checked, so the limit applies per sweep and not to the
    // total.
    if (RefuseTooManyPoints(d.NSET(k) - before, kTimeRows, cancelled)) return;
  }
  DataEditorState& st = State();
  const bool coincident = d.H.DataType == "Coincident Loop TEM";
  const bool fixedLoop = d.H.DataType == "Fixed Loop TEM";
  // A row-number column plus three per sweep: 2 sweeps give 7 columns.
  const int columns = 1 + 3 * sweeps;
  DataEditorLayout layout;
  layout.dialog = kDialogTemData;
  layout.grid = kGridTemTimes;
  layout.rows = kTimeRows;
  layout.entryLimit = 7;
  // Insert and Delete Row follow the sweep of the current cell (the button hook).
  for (int c = 2; c <= columns; ++c) {
    if (IsTimeColumn(c) || IsVoltageColumn(c)) {
      // Time and voltage columns take cell entry and math; mask columns take box edits.
      layout.cellColumns.push_back(c);
    } else {
      layout.cellMaskColumns.push_back(c);
    }
  }
  layout.mathColumns = layout.cellColumns;
  layout.timebase = true;
  layout.file = {1, 14, 6, kTimeRows};
  layout.fileFields = {{2, CountRule::kPositive}};
  layout.saveColumns = {2};
  layout.countCap = kTimeRows - 1;
  layout.sweepColumns = 3;    // time, voltage, mask
  layout.valueColumns = {3};  // a gate width goes with its time (column 2), an error with its voltage
  // Column 1 the row numbers, then time, voltage and mask of each sweep.
  layout.columnTemplates.assign(static_cast<std::size_t>(columns), 1);
  // Templates 2, 3, 4 repeat for time, voltage and mask; for example column 5 gives (5-2)%3+2 = 2,
  // a time template.
  for (int c = 2; c <= columns; ++c)
    layout.columnTemplates[static_cast<std::size_t>(c - 1)] = (c - 2) % 3 + 2;
  // Kept non-const because the button hook rewrites rowColumns, fileFields and saveColumns.
  DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  // Only fixed-loop soundings have an editable coil location. Coincident and central loops show
  // zeros and grey out the fields. Other data types leave the fields as the dialog has them.
  if (fixedLoop) {
    for (int f : {kFieldCoilX, kFieldCoilY}) WDialogFieldState(f, 1);
    WDialogPutReal(kFieldCoilX, d.H.CoilLocation[0]);
    WDialogPutReal(kFieldCoilY, d.H.CoilLocation[1]);
  } else if (coincident || d.H.DataType == "Central Loop TEM") {
    WDialogPutReal(kFieldCoilX, 0.0f);
    WDialogPutReal(kFieldCoilY, 0.0f);
    for (int f : {kFieldCoilX, kFieldCoilY, kFieldCoilLabel}) WDialogFieldState(f, 0);
  }
  WDialogPutReal(kFieldLoopSizeX, d.H.LoopSize[0]);
  WDialogPutReal(kFieldLoopSizeY, d.H.LoopSize[1]);
  WGridRows(kGridTemSweeps, sweeps);
  const int n = d.H.PointCount;
  if (n >= 1) {
    // Set directly on d, so the change stays even if the dialog is cancelled.
    d.H.SoundingMode = 1;
    const char* vformat = d.H.VoltageUnits == "V/Amp" ? "(F11.9)" : "(F10.1)";
    for (int k = 1; k <= sweeps && k <= d.NSET.size(); ++k) {
      const int first = k == 1 ? 1 : d.NSET(k - 1) + 1;
      // The count is clipped to PointCount, so NSET(k) beyond n shortens the sweep. Headings are
      // written even for an empty sweep.
      const int count = std::min(d.NSET(k), n) - first + 1;
      WGridLabelColumn(l.grid, 3 * k - 1, SweepHeading("T Sw ", k));
      WGridLabelColumn(l.grid, 3 * k, SweepHeading("V Sw ", k));
      if (count < 1) continue;
      PutColumn(l.grid, 3 * k - 1, &d.TIME(first, 1), count, "(F10.5)");
      PutColumn(l.grid, 3 * k, &d.VOLTS(first, 1), count, vformat);
      std::vector<int> boxes(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i)
        boxes[static_cast<std::size_t>(i)] = static_cast<bool>(d.LMASK(first + i, 1));
      WGridPutCheckBox(l.grid, 3 * k + 1, boxes);
    }
  }
  {
    // Per-sweep entries missing from a short array are shown as 0.
    std::vector<int> numbers(static_cast<std::size_t>(sweeps));
    std::vector<float> freq(static_cast<std::size_t>(sweeps)), ramp = freq, area = freq, amps = freq;
    std::vector<int> turns(static_cast<std::size_t>(sweeps));
    for (int k = 1; k <= sweeps; ++k) {
      const std::size_t x = static_cast<std::size_t>(k - 1);
      numbers[x] = k;
      if (k <= d.FREQ.size()) freq[x] = d.FREQ(k);
      if (k <= d.RAMP.size()) ramp[x] = d.RAMP(k);
      if (k <= d.AREA.size()) area[x] = d.AREA(k);
      if (k <= d.AMPS.size()) amps[x] = d.AMPS(k);
      if (k <= d.NTURNS.size()) turns[x] = d.NTURNS(k);
    }
    WGridPutInteger(kGridTemSweeps, 1, numbers);
    WGridPutReal(kGridTemSweeps, 2, freq);
    WGridPutReal(kGridTemSweeps, 3, ramp);
    // Coincident loops leave the area column unfilled and set it to state 2; OK neither checks nor
    // stores their area.
    if (coincident) {
      WGridState(kGridTemSweeps, 4, 2);
    } else {
      WGridPutReal(kGridTemSweeps, 4, area);
      WGridState(kGridTemSweeps, 4, 1);
    }
    WGridPutReal(kGridTemSweeps, 5, amps);
    WGridPutInteger(kGridTemSweeps, 6, turns);
  }

  DataEditorHooks hooks;
  hooks.fieldChanged = [&](const KitMessage& m) {
    if (m.value2 == kGridTemSweeps) {
      // Once the cursor is in the sweep table, no time column is current; SweepOf gives sweep 1,
      // and with several sweeps the geometry buttons refuse.
      st.currentColumn = 0;
      st.currentRow = 0;
    }
  };
  hooks.button = [&](int button, const KitMessage& m) {
    if (m.win != l.dialog) return false;
    const int c = st.currentColumn;
    if (button == kButtonInsertRow || button == kButtonDeleteRow) {
      const int k = SweepOf(c);
      // For example, a current cell in column 6 (sweep 2) moves columns 5 and 6 with mask column
      // 7.
      l.rowColumns = {3 * k - 1, 3 * k};
      l.rowMaskColumns = {3 * k + 1};
    } else if (button == kButtonOpenGeometry || button == kButtonSaveGeometry ||
               button == kButtonSaveGeometryAs) {
      int timeColumn = 2;
      // A single sweep always uses column 2. With several sweeps the time column must be the
      // current cell.
      if (sweeps > 1) {
        if (!IsTimeColumn(c)) {
          InfoMessage(button == kButtonOpenGeometry
                          ? "Cannot load times unless cell in time column is selected"
                          : "Cannot save times unless cell in time column is selected");
          ReturnToGrid(st);
          return true;
        }
        timeColumn = c;
      }
      l.fileFields = {{timeColumn, CountRule::kPositive}};
      l.saveColumns = {timeColumn};
    }
    return false;
  };
  hooks.ok = [&](Logical& c) {
    c = false;
    // Points per sweep, and every time and voltage inside them filled.
    std::vector<int> count(static_cast<std::size_t>(sweeps) + 1, 0);
    for (int k = 1; k <= sweeps; ++k) {
      // Each sweep's point count is the last row filled in its time or voltage column; every row
      // above that must be filled in both.
      count[static_cast<std::size_t>(k)] = LastFilledRowOf(l.grid, {3 * k - 1, 3 * k}, kTimeRows);
      for (int r = 1; r <= count[static_cast<std::size_t>(k)]; ++r) {
        for (int col : {3 * k - 1, 3 * k}) {
          if (WInfoGridCell(l.grid, col, r, 1) <= 0) {
            // The heading names the sweep: "(V Sw 2, row 4)".
            InfoMessage("Not all cells contain valid values (" + CellPlace(l.grid, col, r) + ")");
            FocusEditorCell(st, col, r);
            return false;
          }
        }
      }
    }
    // Gate times the forward model cannot take (0, negative, infinite), named with their sweep.
    for (int k = 1; k <= sweeps; ++k) {
      // The sweep is named only when there is more than one.
      if (!CheckColumnRule(
              st, 3 * k - 1, count[static_cast<std::size_t>(k)],
              [](float t) { return AbscissaFault(t, kAbscissaTime); },
              sweeps > 1 ? "sweep " + std::to_string(k) : std::string()))
        return false;
    }
    float loopX = d.H.LoopSize[0], loopY = d.H.LoopSize[1];
    WDialogGetReal(kFieldLoopSizeX, loopX);
    WDialogGetReal(kFieldLoopSizeY, loopY);
    // An empty cell reads as the empty value (turns as 0); each is refused below before any is used.
    const std::vector<float> freq = ReadColumn(kGridTemSweeps, 2, sweeps),
                             ramp = ReadColumn(kGridTemSweeps, 3, sweeps),
                             area = ReadColumn(kGridTemSweeps, 4, sweeps),
                             amps = ReadColumn(kGridTemSweeps, 5, sweeps);
    std::vector<int> turns(static_cast<std::size_t>(sweeps), 0);
    WGridGetInteger(kGridTemSweeps, 6, turns);
    // The loop size is checked before any sweep-table value.
    if (loopX <= 0.0f || loopY <= 0.0f) {
      InfoMessage("Both loop dimensions must be positive");
      KitDialogFocusField(loopX <= 0.0f ? kFieldLoopSizeX : kFieldLoopSizeY);
      return false;
    }
    // The sweep table, sweep by sweep: the first value refused is named by its
    // row (the sweep) and gets the cursor.
    // `text` + " (row 2)", or with the column: `text` + " (Ramp (uS), row 2)".
    const auto refuse = [&](const std::string& text, int column, int k, bool naming = false) {
      InfoMessage(text + " (" + (naming ? CellPlace(kGridTemSweeps, column, k) : "row " + std::to_string(k)) +
                  ")");
      st.currentColumn = 0;  // the cursor is in the sweep table now
      st.currentRow = 0;
      KitGridFocusCell(kGridTemSweeps, column, k);
      return false;
    };
    std::vector<int> nset(static_cast<std::size_t>(sweeps), 0);
    int total = 0;
    for (int k = 1; k <= sweeps; ++k) {
      const std::size_t x = static_cast<std::size_t>(k - 1);
      // An empty cell is no value (a cleared ramp is not 0): named with its column.
      for (int column = 2; column <= 6; ++column) {
        // Every sweep-table cell must be filled, except the area of a coincident loop. The ramp is
        // checked for nothing else.
        if ((column == 4 && coincident) || WInfoGridCell(kGridTemSweeps, column, k, 1) > 0) continue;
        return refuse("Not all cells contain valid values", column, k, true);
      }
      if (freq[x] <= 0.0f) return refuse("Frequencies must be positive", 2, k);
      // A repetition frequency beyond single precision or below its normal range, as an abscissa.
      if (const char* fault = AbscissaFault(freq[x], kAbscissaFrequency)) return refuse(fault, 2, k);
      if (!coincident && area[x] <= 0.0f) return refuse("Receiver coil areas must be positive", 4, k);
      if (amps[x] <= 0.0f) return refuse("Tx currents must be positive", 5, k);
      if (turns[x] <= 0) return refuse("Tx loop no. turns must be positive", 6, k);
      // NSET is cumulative: counts 10, 0, 15 give 10, 10, 25.
      total += count[static_cast<std::size_t>(k)];
      nset[x] = total;
    }
    // The points as they would be stored, for the repetition check.
    SoundingData trial;
    // The trial holds only what the repetition check reads, so d is untouched when that check
    // refuses.
    trial.H.SweepCount = sweeps;
    trial.TIME.allocate(total, 2);
    trial.NSET.allocate(sweeps);
    trial.FREQ.allocate(sweeps);
    std::vector<std::vector<float>> times(static_cast<std::size_t>(sweeps) + 1),
        volts(static_cast<std::size_t>(sweeps) + 1);
    std::vector<std::vector<int>> masks(static_cast<std::size_t>(sweeps) + 1);
    // p runs across all sweeps, matching the cumulative NSET.
    for (int k = 1, p = 0; k <= sweeps; ++k) {
      const int m = count[static_cast<std::size_t>(k)];
      times[static_cast<std::size_t>(k)] = ReadColumn(l.grid, 3 * k - 1, m);
      volts[static_cast<std::size_t>(k)] = ReadColumn(l.grid, 3 * k, m);
      masks[static_cast<std::size_t>(k)] = ReadBoxColumn(l.grid, 3 * k + 1, m);
      for (int i = 0; i < m; ++i)
        trial.TIME(++p, 1) = times[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
      trial.NSET(k) = nset[static_cast<std::size_t>(k - 1)];
      trial.FREQ(k) = freq[static_cast<std::size_t>(k - 1)];
    }
    // With no points at all the check is skipped.
    if (int over = 0; total > 0 && CheckTemRepetitionFrequency(trial, &over)) {
      st.currentColumn = 0;
      st.currentRow = 0;
      // The cursor goes to the frequency of the sweep that is over its limit.
      KitGridFocusCell(kGridTemSweeps, 2, over);  // the message names the sweep
      return false;
    }

    // Every check passed: store.
    if (fixedLoop) {
      WDialogGetReal(kFieldCoilX, d.H.CoilLocation[0]);
      WDialogGetReal(kFieldCoilY, d.H.CoilLocation[1]);
    }
    d.H.LoopSize[0] = loopX;
    d.H.LoopSize[1] = loopY;
    // The sweep table is stored before the empty check, so an OK with no points keeps it.
    EnsureEntries(d.FREQ, sweeps);
    EnsureEntries(d.RAMP, sweeps);
    EnsureEntries(d.AREA, sweeps);
    EnsureEntries(d.AMPS, sweeps);
    EnsureEntries(d.NTURNS, sweeps);
    for (int k = 1; k <= sweeps; ++k) {
      const std::size_t x = static_cast<std::size_t>(k - 1);
      if (k <= d.FREQ.size()) d.FREQ(k) = freq[x];
      if (k <= d.RAMP.size()) d.RAMP(k) = ramp[x];
      // A coincident loop keeps its stored AREA.
      if (!coincident && k <= d.AREA.size()) d.AREA(k) = area[x];
      if (k <= d.AMPS.size()) d.AMPS(k) = amps[x];
      if (k <= d.NTURNS.size()) d.NTURNS(k) = turns[x];
    }
    StoreEditorHeader(d);
    // NSET and the point arrays are left as they were.
    if (total == 0) {
      d.H.PointCount = 0;
      c = true;
      return true;
    }
    FArray<std::int32_t> newNset;
    // NSET keeps its old length if that is longer than the sweep count.
    if (newNset.allocate(std::max(d.NSET.size(), sweeps)) != 0 ||
        ReplacePointArrays(d, total, 2, 2, 2, false) != 0) {
      // The header, loop and sweep table are already stored at this point.
      c = true;
      return true;
    }
    for (int k = 1; k <= newNset.size(); ++k)
      newNset(k) = k <= sweeps ? nset[static_cast<std::size_t>(k - 1)] : total;
    d.NSET = std::move(newNset);
    d.H.PointCount = total;
    for (int k = 1, p = 0; k <= sweeps; ++k) {
      for (std::size_t i = 0; i < times[static_cast<std::size_t>(k)].size(); ++i) {
        ++p;
        d.TIME(p, 1) = times[static_cast<std::size_t>(k)][i];
        d.VOLTS(p, 1) = volts[static_cast<std::size_t>(k)][i];
        d.LMASK(p, 1) = masks[static_cast<std::size_t>(k)][i] != 0;
      }
    }
    // One logarithmic value per point, in one frame.
    d.H.ValueCount = 1;
    d.H.FrameCount = 1;
    d.H.AbscissaRows = 1;
    d.LOGDAT(1) = true;
    d.H.VoltageCurrentData = false;
    return true;
  };
  cancelled = false;
  RunDataEditorLoop(st, hooks, d, n, cancelled);
}
