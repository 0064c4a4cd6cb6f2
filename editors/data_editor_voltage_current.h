#pragma once
// The grid editor of DC soundings entered as voltage (mV) and current (mA), with
// or without IP (dialogs 112, 117, 150, 152): the ratio V/I and the apparent
// resistivity of a row follow its voltage, current and spacing as cells are left.
// One routine (DecideVoltageCurrentRow) decides what a row shows and why it
// has no apparent resistivity, when a cell is left, after a command on many
// rows (Insert/Delete Row or Cell, Add To, Multiply By, a geometry file, a new
// dipole length) and at OK, so the three say the same. A derived ratio,
// voltage, current or apparent resistivity that is no finite positive REAL
// (beyond single precision, or 0 from positive cells) is never written: the
// typed cell keeps what was typed, the row's apparent resistivity (and a ratio
// its voltage and current no longer give) is emptied, and a message names the
// column the row was changed through, the row and the cause ("I (mA), row 3:
// the computed V/I is beyond single precision"; "Dipole Length, row 1: ..."),
// that cell current. After a command, as at OK, the first such row from the
// top is named. OK names the first row without a result, an empty cell as
// "Not all cells contain valid values (V (mV), row 2)". A point whose
// voltage, current or apparent resistivity holds the empty value 1e20 shows
// an empty cell; one whose apparent resistivity is empty (or not above 0), or
// whose spacing or MN is, shows what its cells give: the apparent resistivity
// of its voltage and current, or none beside an empty cell.

#include "core/logical.h"
#include "core/sounding_record.h"

// Edits d's points. cancelled FALSE after every OK that closed the editor (an
// OK on an empty grid too, which leaves PointCount 0 and replaces no array):
// TIME (2 rows), VOLTS (ValueCount + 2 columns: apparent resistivity, IP,
// voltage, current), UVOLTS 0, LMASK, LOGDAT, the per-sweep arrays of 3,
// AbscissaRows 2 for Schlumberger, else 1. TRUE after Cancel. The dipole length
// reaches d as soon as its field is left.
void EditVoltageCurrentData(SoundingData& d, Logical& cancelled);

// Rows first..last of the editor's grid, each as DecideVoltageCurrentRow
// decides it in `mode`: with a result, voltage, current, ratio and apparent
// resistivity written back by magnitude; without one the apparent-resistivity
// cell emptied, a derived value written, and (mode other than 3) a ratio its
// voltage and current do not give emptied.
// voltageColumn: the current is in the next column, the ratio in the one after.
void UpdateVoltageCurrentRow(int grid, const SoundingData& d, int first, int last, int voltageColumn,
                             int resistivityColumn, int mode);
