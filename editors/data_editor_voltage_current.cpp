#include "editors/data_editor_voltage_current.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/ui/grid_cells.h"
#include "core/ui/messages.h"
#include "editors/apparent_resistivity_vi.h"
#include "editors/data_editor_framework.h"
#include "kit/kit_dialog.h"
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

// Why a row whose cells are all positive has no geometric factor.
std::string NoFactorMessage(const SoundingData& d, int row) {
  return NoGeometricFactorReason(d) + (" (row " + std::to_string(row) + ")");
}

}  // namespace

void UpdateVoltageCurrentRow(int grid, const SoundingData& d, int first, int last, int voltageColumn,
                             int resistivityColumn, int mode) {
  const bool schlumberger = d.H.DataType == "Schlumberger Array";
  const int v = voltageColumn, i = voltageColumn + 1, q = voltageColumn + 2;
  for (int r = first; r <= last; ++r) {
    WGridClearCell(grid, resistivityColumn, r);
    if (WInfoGridCell(grid, 2, r, 1) <= 0) continue;
    float mn = 0.0f;
    if (schlumberger) {
      if (WInfoGridCell(grid, 3, r, 1) <= 0) continue;
      mn = Cell(grid, 3, r);
    }
    float voltage = 0.0f, current = 0.0f, ratio = 0.0f;
    if (mode == kVoltageFromRatio) {
      if (WInfoGridCell(grid, q, r, 1) <= 0) continue;
      ratio = Cell(grid, q, r);
      current = Cell(grid, i, r);
    } else {
      if (WInfoGridCell(grid, v, r, 1) <= 0 || WInfoGridCell(grid, i, r, 1) <= 0) continue;
      voltage = Cell(grid, v, r);
      current = Cell(grid, i, r);
    }
    const float spacing = Cell(grid, 2, r);
    float rho = 0.0f;
    Logical computed;
    ApparentResistivityFromVI(d, spacing, mn, voltage, current, ratio, rho, mode, computed);
    if (computed) {
      PutGridReal(grid, v, r, voltage);
      PutGridReal(grid, i, r, current);
      PutGridReal(grid, q, r, ratio);
      PutGridReal(grid, resistivityColumn, r, rho);
    } else {
      WGridClearCell(grid, resistivityColumn, r);
    }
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
  SetArrayGeometryFile(layout, schlumberger);
  const DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  FillArraySpacing(l.grid, d, dipole, schlumberger);
  const int n = d.H.PointCount;
  const int vc = d.H.ValueCount;
  if (n >= 1) {
    PutColumn(l.grid, 2, &d.TIME(1, 1), n, nullptr);
    if (schlumberger && d.TIME.extent2() >= 2) PutColumn(l.grid, 3, &d.TIME(1, 2), n, nullptr);
    if (d.VOLTS.extent2() >= vc + 2) {
      PutColumn(l.grid, vcol, &d.VOLTS(1, vc + 1), n, nullptr);
      PutColumn(l.grid, vcol + 1, &d.VOLTS(1, vc + 2), n, nullptr);
      std::vector<float> ratio(static_cast<std::size_t>(n));
      for (int i = 1; i <= n; ++i) {
        const float current = d.VOLTS(i, vc + 2);
        ratio[static_cast<std::size_t>(i - 1)] = current != 0.0f ? d.VOLTS(i, vc + 1) / current : 0.0f;
      }
      PutColumn(l.grid, vcol + 2, ratio.data(), n, nullptr);
      // A point stored before such values were refused may give a ratio beyond
      // single precision, and a damaged point opened from a file holds the empty
      // value as its voltage and current: its ratio cell stays empty (never the
      // 1 of two empty values), and OK names the row.
      for (int i = 1; i <= n; ++i)
        if (!std::isfinite(ratio[static_cast<std::size_t>(i - 1)]) || d.VOLTS(i, vc + 1) == kEmptyValue ||
            d.VOLTS(i, vc + 2) == kEmptyValue)
          WGridClearCell(l.grid, vcol + 2, i);
    }
    PutColumn(l.grid, rcol, &d.VOLTS(1, 1), n, nullptr);
    PutBoxColumn(l.grid, rcol + 1, d.LMASK, 1, n);
    if (ip && d.VOLTS.extent2() >= 2) {
      PutColumn(l.grid, rcol + 2, &d.VOLTS(1, 2), n, nullptr);
      PutBoxColumn(l.grid, rcol + 3, d.LMASK, 2, n);
    }
  }

  auto mode = [&](int column) { return column - vcol + 1; };
  auto update = [&](int first) {
    UpdateVoltageCurrentRow(l.grid, d, first, kEditorGridRows, vcol, rcol, mode(st.currentColumn));
  };

  // The column headings the editor's messages name a cell by.
  auto heading = [&](int column) -> std::string {
    if (column == 2) return ArraySpacingName(dipole, schlumberger);
    if (column == vcol) return "V (mV)";
    if (column == vcol + 1) return "I (mA)";
    if (column == vcol + 2) return "V/I";
    return "MN";
  };
  auto cellMessage = [&](int column, int row, const char* cause) {
    return heading(column) + ", row " + std::to_string(row) + ": " + cause;
  };

  // The cells (spacing, MN, voltage, current, ratio) of each row as they stood when
  // the user was last told what is wrong with the row: leaving another cell of that
  // row, the click that goes back to mend it included, does not tell again.
  // OK names such a row at the cell that was named then, while the row is unchanged.
  struct Told {
    std::array<float, 5> cells;
    int column;
  };
  std::map<int, Told> refusedRows;
  // The row of a box shown since the last field-changed message (0: none): the
  // OK click whose leaving of the grid brought that box does not repeat it.
  int toldJustNow = 0;
  // The row keeps no apparent resistivity (OK refuses it) and the user is told
  // why, once for each change of the row, with the cell left current.
  auto refuseRow = [&](int c, int r, const std::string& message, const std::array<float, 5>& cells) {
    WGridClearCell(l.grid, rcol, r);
    const auto told = refusedRows.find(r);
    if (told != refusedRows.end() && told->second.cells == cells) return;
    refusedRows[r] = {cells, c};
    InfoMessage(message);
    FocusEditorCell(st, c, r);
    toldJustNow = r;
  };

  // OK, and an operation on many rows or a new dipole length: the first row
  // whose voltage and current (or a ratio typed beside them) give no finite
  // positive REAL is named with the cause said when it was typed,
  // at the cell named then (else at its voltage, or its ratio for a derived
  // voltage or current), that cell current, before the checks that would name
  // an empty cell instead.
  auto checkComputedRows = [&](int last, bool atOk) {
    for (int r = 1; r <= last; ++r) {
      const float spacing = Cell(l.grid, 2, r);
      const float mn = schlumberger ? Cell(l.grid, 3, r) : 0.0f;
      const float voltage = Cell(l.grid, vcol, r);
      const float current = Cell(l.grid, vcol + 1, r);
      const float ratio = Cell(l.grid, vcol + 2, r);
      const char* fault = nullptr;
      int column = vcol;
      if (voltage > 0.0f && current > 0.0f) {
        const float q = voltage / current;
        if (!std::isfinite(q) || q == 0.0f) {
          fault = q == 0.0f ? "the computed V/I is below single precision"
                            : "the computed V/I is beyond single precision";
        } else if (ratio > 0.0f && std::fabs(ratio - q) > 1e-6f * q) {
          // A ratio cell that is not V/I holds a typed ratio whose voltage was refused.
          const float v = ratio * current;
          column = vcol + 2;
          if (!std::isfinite(v) || v == 0.0f)
            fault = v == 0.0f ? "the computed voltage is below single precision"
                              : "the computed voltage is beyond single precision";
        }
        if (fault == nullptr && spacing > 0.0f && (!schlumberger || mn > 0.0f)) {
          column = vcol;
          fault = ViPrecisionFault(d, spacing, mn, voltage, current, q, 1);
        }
      } else if (voltage > 0.0f && ratio > 0.0f && WInfoGridCell(l.grid, vcol + 1, r, 1) <= 0) {
        const float i = voltage / ratio;
        column = vcol + 2;
        if (!std::isfinite(i) || i == 0.0f)
          fault = i == 0.0f ? "the computed current is below single precision"
                            : "the computed current is beyond single precision";
      }
      if (fault == nullptr) continue;
      const std::array<float, 5> cells = {spacing, mn, voltage, current, ratio};
      const auto told = refusedRows.find(r);
      const bool toldBefore = told != refusedRows.end() && told->second.cells == cells;
      if (toldBefore) column = told->second.column;
      if (toldBefore && !atOk) continue;  // said already: OK says it again
      if (toldJustNow != r) InfoMessage(cellMessage(column, r, fault));
      refusedRows[r] = {cells, column};  // leaving the cell unchanged tells no more
      toldJustNow = r;
      FocusEditorCell(st, column, r);
      return false;
    }
    return true;
  };
  // Rows recomputed from the first: a row whose result left single precision is
  // named at once, not only at OK.
  auto updateAndTell = [&](int first) {
    update(first);
    checkComputedRows(LastFilledRowOf(l.grid, ColumnRange(2, vcol + 2)), false);
  };

  DataEditorHooks hooks;
  hooks.fieldChanged = [&](const KitMessage& m) {
    toldJustNow = 0;
    if (m.value1 == kFieldDipoleLength && dipole) {
      WDialogGetReal(kFieldDipoleLength, d.H.DipoleLength);
      updateAndTell(1);
      return;
    }
    if (m.value1 != l.grid) return;
    int c = 0, r = 0;
    KitGridCellFromPacked(m.x, c, r);
    if (c < 2 || c > vcol + 2 || r < 1) return;
    float x = 0.0f;
    GetGridReal(l.grid, c, r, x);
    if (x < 1e10f) PutGridReal(l.grid, c, r, x);
    const float spacing = Cell(l.grid, 2, r);
    const float mn = schlumberger ? Cell(l.grid, 3, r) : 0.0f;
    float voltage = Cell(l.grid, vcol, r);
    float current = Cell(l.grid, vcol + 1, r);
    float ratio = Cell(l.grid, vcol + 2, r);
    // A value derived from the typed cells that is no finite positive REAL is
    // not written: the typed cell keeps what was typed, the row loses its
    // apparent resistivity, and the user is told which value of which row.
    const auto refuse = [&](const char* cause) {
      refuseRow(c, r, cellMessage(c, r, cause), {spacing, mn, voltage, current, ratio});
    };
    if (c == vcol || c == vcol + 1) {
      if (voltage <= 0.0f || current <= 0.0f) return;
      const float q = voltage / current;
      if (!std::isfinite(q) || q == 0.0f) {
        WGridClearCell(l.grid, vcol + 2, r);  // the ratio of earlier values
        ratio = 0.0f;                         // as the emptied cell reads
        refuse(q == 0.0f ? "the computed V/I is below single precision"
                         : "the computed V/I is beyond single precision");
        return;
      }
      ratio = q;
      PutGridReal(l.grid, vcol + 2, r, ratio);
    } else if (c == vcol + 2) {
      if (ratio <= 0.0f) return;
      if (current > 0.0f) {
        const float v = ratio * current;
        if (!std::isfinite(v) || v == 0.0f) {
          refuse(v == 0.0f ? "the computed voltage is below single precision"
                           : "the computed voltage is beyond single precision");
          return;
        }
        voltage = v;
        PutGridReal(l.grid, vcol, r, voltage);
      } else if (voltage > 0.0f) {
        const float i = voltage / ratio;
        if (!std::isfinite(i) || i == 0.0f) {
          refuse(i == 0.0f ? "the computed current is below single precision"
                           : "the computed current is beyond single precision");
          return;
        }
        current = i;
        PutGridReal(l.grid, vcol + 1, r, current);
      } else {
        return;
      }
    }
    if (voltage <= 0.0f || current <= 0.0f || spacing <= 0.0f || (schlumberger && mn <= 0.0f)) return;
    if (const char* fault = ViPrecisionFault(d, spacing, mn, voltage, current, ratio, mode(c))) {
      refuse(fault);
      return;
    }
    float rho = 0.0f;
    Logical computed;
    ApparentResistivityFromVI(d, spacing, mn, voltage, current, ratio, rho, mode(c), computed);
    if (computed) {
      PutGridReal(l.grid, rcol, r, rho);
      refusedRows.erase(r);
    } else {
      // No geometric factor: the typed cell keeps its value, and the row has no
      // apparent resistivity.
      refuseRow(c, r, NoFactorMessage(d, r), {spacing, mn, voltage, current, ratio});
    }
  };
  hooks.changed = [&](EditorChange what, int, bool hadValues) {
    if (what == EditorChange::kFileOpened) {
      updateAndTell(1);
    } else if (what != EditorChange::kMath || hadValues) {
      updateAndTell(st.currentRow >= 1 ? st.currentRow : 1);
    }
  };
  hooks.ok = [&](Logical& c) {
    c = false;
    const std::vector<int> typed = ColumnRange(2, vcol + 2);
    const int last = LastFilledRowOf(l.grid, typed);
    if (!checkComputedRows(last, true)) return false;
    if (!CheckCellsFilled(st, typed, last)) return false;
    if (!CheckColumnPositiveNamed(st, 2, last, ArraySpacingName(dipole, schlumberger))) return false;
    if (schlumberger && !CheckColumnPositiveNamed(st, 3, last, "MN")) return false;
    // An apparent resistivity comes only from a positive voltage and current: a row
    // whose voltage or current is not keeps a figure from earlier values.
    if (!CheckColumnPositiveNamed(st, vcol, last, "Voltage")) return false;
    if (!CheckColumnPositiveNamed(st, vcol + 1, last, "Current")) return false;
    if (!CheckColumnPositiveNamed(st, rcol, last, "Apparent resistivity")) return false;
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
  RunDataEditorLoop(st, hooks, n, cancelled);
}
