#include "editors/data_editor_voltage_current.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/grid_cells.h"
#include "core/ui/messages.h"
#include "editors/apparent_resistivity_vi.h"
#include "editors/data_editor_framework.h"
#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"

namespace {

DataEditorState& State() {
  static DataEditorState st;
  return st;
}

// A cell's value; an empty cell gives 0 (not positive).
float Cell(int grid, int column, int row) {
  if (WInfoGridCell(grid, column, row, 1) <= 0) return 0.0f;
  float v = 0.0f;
  WGridGetCellReal(grid, column, row, v);
  return v;
}

bool IsDipole(const SoundingData& d) {
  return d.H.DataType == "Dipole-Dipole Array" || d.H.DataType == "Pole-Dipole Array";
}

// Row r of the grid: spacing in column 2, MN in column 3 (Schlumberger), the
// voltage, current and ratio from voltageColumn on.
ViRowCells ReadRow(int grid, int r, bool schlumberger, int voltageColumn) {
  ViRowCells c;
  const auto read = [&](int column, float& x, bool& has) {
    has = WInfoGridCell(grid, column, r, 1) > 0;
    x = has ? Cell(grid, column, r) : 0.0f;
  };
  read(2, c.spacing, c.hasSpacing);
  if (schlumberger) read(3, c.mn, c.hasMn);
  read(voltageColumn, c.voltage, c.hasVoltage);
  read(voltageColumn + 1, c.current, c.hasCurrent);
  read(voltageColumn + 2, c.ratio, c.hasRatio);
  return c;
}

// Shows row r as `dec` decided it from `in`: a derived voltage, current or
// ratio is written (by magnitude), a ratio that the cells no longer give is
// emptied, and the apparent resistivity is written, or emptied unless
// keepResult (a typed cell that leaves the row incomplete keeps it, as the
// field-changed steps do). With a result all four cells are written.
void ShowRow(int grid, int r, int voltageColumn, int resistivityColumn, const ViRowCells& in,
             const ViRowDecision& dec, bool keepResult) {
  const std::pair<int, std::pair<bool, float>> before[] = {{voltageColumn, {in.hasVoltage, in.voltage}},
                                                           {voltageColumn + 1, {in.hasCurrent, in.current}},
                                                           {voltageColumn + 2, {in.hasRatio, in.ratio}}};
  const std::pair<bool, float> after[] = {{dec.shown.hasVoltage, dec.shown.voltage},
                                          {dec.shown.hasCurrent, dec.shown.current},
                                          {dec.shown.hasRatio, dec.shown.ratio}};
  for (int k = 0; k < 3; ++k) {
    const auto& [column, was] = before[k];
    const auto& now = after[k];
    if (now.first && (dec.hasResult || !was.first || was.second != now.second)) {
      PutGridReal(grid, column, r, now.second);
    } else if (!now.first && was.first) {
      WGridClearCell(grid, column, r);
    }
  }
  if (dec.hasResult) {
    PutGridReal(grid, resistivityColumn, r, dec.apparentResistivity);
  } else if (!keepResult) {
    WGridClearCell(grid, resistivityColumn, r);
  }
}

}  // namespace

void UpdateVoltageCurrentRow(int grid, const SoundingData& d, int first, int last, int voltageColumn,
                             int resistivityColumn, int mode) {
  const bool schlumberger = d.H.DataType == "Schlumberger Array";
  for (int r = first; r <= last; ++r) {
    const ViRowCells in = ReadRow(grid, r, schlumberger, voltageColumn);
    ShowRow(grid, r, voltageColumn, resistivityColumn, in, DecideVoltageCurrentRow(d, in, mode), false);
  }
}

void EditVoltageCurrentData(SoundingData& d, Logical& cancelled) {
  if (RefuseTooManyPoints(d.H.PointCount, kEditorGridRows, cancelled)) return;
  DataEditorState& st = State();
  const bool schlumberger = d.H.DataType == "Schlumberger Array";
  const bool dipole = IsDipole(d);
  const bool ip = d.H.ValueCount >= 2;
  const int vcol = schlumberger ? 4 : 3;  // voltage; current +1, ratio +2
  const int rcol = vcol + 3;              // apparent resistivity
  // The dialog and its grid by [Schlumberger][IP].
  constexpr int kDialogs[2][2] = {{kDialogVoltageCurrent, kDialogVoltageCurrentIp},
                                  {kDialogVoltageCurrentSchlumberger, kDialogVoltageCurrentIpSchlumberger}};
  constexpr int kGrids[2][2] = {{kGridVoltageCurrent, kGridVoltageCurrentIp},
                                {kGridVoltageCurrentSchlumberger, kGridVoltageCurrentIpSchlumberger}};
  DataEditorLayout layout;
  layout.dialog = kDialogs[schlumberger][ip];
  layout.grid = kGrids[schlumberger][ip];
  layout.entryLimit = rcol;
  // Insert and Delete Row move whole points: geometry, readings, result, IP value and masks.
  layout.rowColumns = ColumnRange(2, rcol);
  if (ip) layout.rowColumns.push_back(rcol + 2);
  layout.rowMaskColumns = ip ? std::vector<int>{rcol + 1, rcol + 3} : std::vector<int>{rcol + 1};
  layout.cellColumns = ColumnRange(2, vcol + 2);
  layout.cellMaskColumns = layout.rowMaskColumns;
  layout.mathColumns = ColumnRange(2, vcol + 2);
  layout.multiplyFirstColumn = 2;  // format nullptr: the template's formats
  // VOLTS: Rho-A (worked out from the readings), IP, then voltage and current.
  layout.valueColumns =
      ip ? std::vector<int>{rcol, rcol + 2, vcol, vcol + 1} : std::vector<int>{rcol, vcol, vcol + 1};
  SetArrayGeometryFile(layout, schlumberger);
  const DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  FillArraySpacing(l.grid, d, dipole, schlumberger);
  const int n = d.H.PointCount;
  const int vc = d.H.ValueCount;
  DataEditorHooks hooks;
  if (n >= 1) {
    PutColumn(l.grid, 2, &d.TIME(1, 1), n, nullptr);
    if (schlumberger && d.TIME.extent2() >= 2) PutColumn(l.grid, 3, &d.TIME(1, 2), n, nullptr);
    if (d.VOLTS.extent2() >= vc + 2) {
      PutColumn(l.grid, vcol, &d.VOLTS(1, vc + 1), n, nullptr);
      PutColumn(l.grid, vcol + 1, &d.VOLTS(1, vc + 2), n, nullptr);
      // The ratio of each point; none (an empty cell) where the voltage or the
      // current is the empty value, as Open leaves a damaged point, or where
      // the two give no REAL (a point stored before such values were refused).
      std::vector<float> ratio(static_cast<std::size_t>(n), kEmptyValue);
      for (int i = 1; i <= n; ++i) {
        const float voltage = d.VOLTS(i, vc + 1), current = d.VOLTS(i, vc + 2);
        if (voltage == kEmptyValue || current == kEmptyValue || current == 0.0f) continue;
        if (const float q = voltage / current; std::isfinite(q)) ratio[static_cast<std::size_t>(i - 1)] = q;
      }
      PutColumn(l.grid, vcol + 2, ratio.data(), n, nullptr);
    }
    PutColumn(l.grid, rcol, &d.VOLTS(1, 1), n, nullptr);
    PutBoxColumn(l.grid, rcol + 1, d.LMASK, 1, n);
    if (ip && d.VOLTS.extent2() >= 2) {
      PutColumn(l.grid, rcol + 2, &d.VOLTS(1, 2), n, nullptr);
      PutBoxColumn(l.grid, rcol + 3, d.LMASK, 2, n);
    }
    // A point with an empty cell (Open empties what it cannot read) or an
    // apparent resistivity not above 0 shows what its cells give: the
    // apparent resistivity of its voltage and current, or none beside an
    // empty cell (never a stored one computed from a value that is gone).
    // The other points show what was stored.
    const bool readings = d.VOLTS.extent2() >= vc + 2;
    for (int i = 1; i <= n; ++i) {
      const bool emptied =
          d.VOLTS(i, 1) == kEmptyValue || !(d.VOLTS(i, 1) > 0.0f) || d.TIME(i, 1) == kEmptyValue ||
          (schlumberger && d.TIME.extent2() >= 2 && d.TIME(i, 2) == kEmptyValue) ||
          (readings && (d.VOLTS(i, vc + 1) == kEmptyValue || d.VOLTS(i, vc + 2) == kEmptyValue));
      if (!emptied) continue;
      UpdateVoltageCurrentRow(l.grid, d, i, i, vcol, rcol, 1);
      hooks.shownAnew = true;
    }
  }

  auto mode = [&](int column) { return column - vcol + 1; };
  // The cell (column; kDipoleField for the dipole length) each row was last
  // changed through and the mode it was computed in: a refusal names that
  // column, and OK decides the row as it was computed then. A row never
  // changed here: its voltage, mode 1.
  constexpr int kDipoleField = 0;
  struct Change {
    int column, mode;
  };
  std::vector<Change> changes(kEditorGridRows + 1, Change{vcol, 1});

  // The words the editor names a column by: "<heading>, row 3: ..." for a
  // cell, "<name> must be positive (row 3)" for a value.
  auto heading = [&](int column) -> std::string {
    if (column == kDipoleField) return "Dipole Length";
    if (column == 2) return ArraySpacingName(dipole, schlumberger);
    if (column == vcol) return "V (mV)";
    if (column == vcol + 1) return "I (mA)";
    if (column == vcol + 2) return "V/I";
    return "MN";
  };
  auto columnOf = [&](ViCell cell) {
    switch (cell) {
      case ViCell::kSpacing:
        return 2;
      case ViCell::kMn:
        return 3;
      case ViCell::kCurrent:
        return vcol + 1;
      case ViCell::kRatio:
        return vcol + 2;
      default:
        return vcol;
    }
  };
  auto positiveName = [&](ViCell cell) -> std::string {
    switch (cell) {
      case ViCell::kSpacing:
        return ArraySpacingName(dipole, schlumberger);
      case ViCell::kMn:
        return "MN";
      case ViCell::kCurrent:
        return "Current";
      case ViCell::kRatio:
        return "V/I";
      default:
        return "Voltage";
    }
  };
  // What the user is told of a row without an apparent resistivity, and the
  // cell (or the dipole length) that takes the focus: an empty or non-positive
  // cell is named itself; a cause computed from the row at the column the row
  // was changed through, the geometry for want of a factor.
  struct Refusal {
    std::string message;
    int column;
  };
  auto refusal = [&](int r, const ViRowDecision& dec) -> Refusal {
    const std::string row = "row " + std::to_string(r);
    const int changed = changes[static_cast<std::size_t>(r)].column;
    switch (dec.fault) {
      case ViFault::kEmpty:
        return {"Not all cells contain valid values (" + heading(columnOf(dec.cell)) + ", " + row + ")",
                columnOf(dec.cell)};
      case ViFault::kNotPositive:
        return {positiveName(dec.cell) + " must be positive (" + row + ")", columnOf(dec.cell)};
      case ViFault::kNoFactor: {
        const bool geometry = changed == kDipoleField || changed == 2 || (schlumberger && changed == 3);
        return {std::string(dec.words) + " (" + row + ")", geometry       ? changed
                                                           : schlumberger ? 3
                                                           : dipole       ? kDipoleField
                                                                          : changed};
      }
      default:
        return {heading(changed) + ", " + row + ": " + dec.words, changed};
    }
  };
  auto decide = [&](int r) {
    return DecideVoltageCurrentRow(d, ReadRow(l.grid, r, schlumberger, vcol),
                                   changes[static_cast<std::size_t>(r)].mode);
  };

  // The cells of each row (and the dipole length) as they stood when the user
  // was last told what is wrong with the row: leaving another cell of that row,
  // the click that goes back to mend it included, or a dipole length that
  // leaves it as it was, does not tell again; OK and the commands do.
  std::map<int, std::array<float, 6>> toldRows;
  auto snapshot = [&](int r) {
    return std::array<float, 6>{Cell(l.grid, 2, r),        schlumberger ? Cell(l.grid, 3, r) : 0.0f,
                                Cell(l.grid, vcol, r),     Cell(l.grid, vcol + 1, r),
                                Cell(l.grid, vcol + 2, r), d.H.DipoleLength};
  };
  // The row of a box shown since the last field-changed message (0: none): the
  // OK click whose leaving of the grid brought that box does not repeat it.
  int toldJustNow = 0;
  // Tells why row r has no apparent resistivity, with the named cell current
  // (or the dipole length focused); false when it was told already for the row
  // as it stands and `again` is false.
  auto tell = [&](int r, const ViRowDecision& dec, bool again) {
    const auto cells = snapshot(r);
    const auto told = toldRows.find(r);
    if (!again && told != toldRows.end() && told->second == cells) return false;
    const Refusal f = refusal(r, dec);
    if (toldJustNow != r) InfoMessage(f.message);
    toldRows[r] = cells;
    toldJustNow = r;
    if (f.column == kDipoleField) {
      KitDialogFocusField(kFieldDipoleLength);
    } else {
      FocusEditorCell(st, f.column, r);
    }
    return true;
  };

  // Rows first..1000 recomputed after a change through `column` (the current
  // column's mode): each shows what its cells give, and the first row from the
  // top whose cells give a cause beyond an incomplete row is named at once
  // (with `again` false, not when it was told so for the row as it stands).
  auto updateAndTell = [&](int first, int column, bool again) {
    const int m = mode(st.currentColumn);
    UpdateVoltageCurrentRow(l.grid, d, first, kEditorGridRows, vcol, rcol, m);
    for (int r = std::max(first, 1); r <= kEditorGridRows; ++r)
      changes[static_cast<std::size_t>(r)] = {column, m};
    const int last = LastFilledRowOf(l.grid, ColumnRange(2, vcol + 2));
    for (int r = 1; r <= last; ++r) {
      const ViRowDecision dec = decide(r);
      if (dec.fault != ViFault::kPrecision && dec.fault != ViFault::kNoFactor) continue;
      // A command names the first such row from the top, as OK does, told
      // before or not; the dipole length names a row once per change.
      if (again) {
        tell(r, dec, true);
        return;
      }
      if (tell(r, dec, false)) return;
    }
  };

  hooks.fieldChanged = [&](const KitMessage& m) {
    toldJustNow = 0;
    if (m.value1 == kFieldDipoleLength && dipole) {
      // A dipole length left as it was changes no row.
      float length = d.H.DipoleLength;
      WDialogGetReal(kFieldDipoleLength, length);
      if (std::memcmp(&length, &d.H.DipoleLength, sizeof length) == 0) return;
      d.H.DipoleLength = length;
      updateAndTell(1, kDipoleField, false);
      return;
    }
    if (m.value1 != l.grid) return;
    int c = 0, r = 0;
    KitGridCellFromPacked(m.x, c, r);
    if (c < 2 || c > vcol + 2 || r < 1) return;
    float x = 0.0f;
    GetGridReal(l.grid, c, r, x);
    if (x < 1e10f) PutGridReal(l.grid, c, r, x);
    changes[static_cast<std::size_t>(r)] = {c, mode(c)};
    if (WInfoGridCell(l.grid, c, r, 1) <= 0) {
      // A cell left empty: OK refuses the row as it now stands (decided in
      // this cell's mode), so the row shows nothing computed from what the
      // cell held: no apparent resistivity and, with the voltage or the
      // current gone, no V/I (left through either, the V/I is their quotient).
      WGridClearCell(l.grid, rcol, r);
      if (c == vcol || c == vcol + 1) WGridClearCell(l.grid, vcol + 2, r);
      return;
    }
    const ViRowCells in = ReadRow(l.grid, r, schlumberger, vcol);
    // A typed voltage or current beside one not above 0, or a typed ratio not
    // above 0 (or with neither a voltage nor a current to go with), changes
    // nothing more.
    if ((c == vcol || c == vcol + 1) && !(in.voltage > 0.0f && in.current > 0.0f)) return;
    if (c == vcol + 2 && (!(in.ratio > 0.0f) || !(in.current > 0.0f || in.voltage > 0.0f))) return;
    const ViRowDecision dec = DecideVoltageCurrentRow(d, in, mode(c));
    // A row still incomplete keeps its apparent resistivity until OK names it.
    const bool incomplete = dec.fault == ViFault::kEmpty || dec.fault == ViFault::kNotPositive;
    ShowRow(l.grid, r, vcol, rcol, in, dec, incomplete);
    if (dec.hasResult) {
      toldRows.erase(r);
    } else if (!incomplete) {
      tell(r, dec, false);
    }
  };
  hooks.changed = [&](EditorChange what, int column, bool hadValues) {
    if (what == EditorChange::kFileOpened) {
      updateAndTell(1, 2, true);
    } else if (what != EditorChange::kMath || hadValues) {
      updateAndTell(st.currentRow >= 1 ? st.currentRow : 1, column, true);
    }
  };
  hooks.ok = [&](Logical& c) {
    c = false;
    const int last = LastFilledRowOf(l.grid, ColumnRange(2, vcol + 2));
    // Row by row, the first row without an apparent resistivity is named as
    // its cell or its command named it.
    for (int r = 1; r <= last; ++r) {
      const ViRowDecision dec = decide(r);
      if (dec.fault != ViFault::kNone) {
        tell(r, dec, true);
        return false;
      }
    }
    // Every row gives its result here, and every row shows it (entry shows
    // what the cells give wherever the stored one is missing). Should a
    // result cell still be without one, it is named as an empty cell, with
    // the row's voltage current: the result cell cannot be typed into.
    for (int r = 1; r <= last; ++r) {
      if (Cell(l.grid, rcol, r) > 0.0f) continue;
      InfoMessage("Not all cells contain valid values (" + std::string(ip ? "Rho-A" : "App. Resistivity") +
                  ", row " + std::to_string(r) + ")");
      FocusEditorCell(st, vcol, r);
      return false;
    }
    if (ip && !CheckColumnPositive(st, rcol + 2, last, "Not all IP cells contain valid values")) return false;
    StoreEditorHeader(d);
    if (dipole) WDialogGetReal(kFieldDipoleLength, d.H.DipoleLength);
    const std::vector<int> mask = ReadBoxColumn(l.grid, rcol + 1, last);
    d.H.PointCount = last;
    if (last == 0) return true;
    const std::vector<float> spacing = ReadColumn(l.grid, 2, last);
    const std::vector<float> mn = schlumberger ? ReadColumn(l.grid, 3, last) : std::vector<float>();
    const std::vector<float> voltage = ReadColumn(l.grid, vcol, last);
    const std::vector<float> current = ReadColumn(l.grid, vcol + 1, last);
    const std::vector<float> rho = ReadColumn(l.grid, rcol, last);
    const std::vector<float> ipValues = ip ? ReadColumn(l.grid, rcol + 2, last) : std::vector<float>();
    const std::vector<int> ipMask = ip ? ReadBoxColumn(l.grid, rcol + 3, last) : std::vector<int>();
    if (ReplacePointArrays(d, last, 2, vc + 2, vc, true) != 0) {
      c = true;
      return true;
    }
    d.LOGDAT(vc) = false;
    d.LOGDAT(1) = true;
    d.H.FrameCount = vc;
    for (int j = 1; j <= 3; ++j) d.NTURNS(j) = 1;
    SetAllNset(d, last);
    d.H.SweepCount = 1;
    d.H.AbscissaRows = schlumberger ? 2 : 1;
    for (int i = 1; i <= last; ++i) {
      const std::size_t x = static_cast<std::size_t>(i - 1);
      if (ip) {
        d.VOLTS(i, 2) = ipValues[x];
        d.LMASK(i, 2) = ipMask[x] != 0;
      }
      d.LMASK(i, 1) = mask[x] != 0;
      d.TIME(i, 1) = spacing[x];
      if (schlumberger) d.TIME(i, 2) = mn[x];
      d.VOLTS(i, 1) = rho[x];
      d.VOLTS(i, vc + 1) = voltage[x];
      d.VOLTS(i, vc + 2) = current[x];
    }
    return true;
  };
  cancelled = false;
  RunDataEditorLoop(st, hooks, d, n, cancelled);
}
