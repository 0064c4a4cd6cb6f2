#pragma once
// The grid editor of DC soundings entered as voltage (mV) and current (mA), with
// or without IP (dialogs 112, 117, 150, 152): the ratio V/I and the apparent
// resistivity of a row follow its voltage, current and spacing as cells are left.
// A derived ratio, voltage, current or apparent resistivity that is no finite
// positive REAL (beyond single precision, or 0 from positive cells) is never
// written: the typed cell keeps what was typed, the row's apparent resistivity
// (and, for a voltage or current typed, its ratio) is emptied, and a message
// names the cell, the row and the cause ("V (mV), row 3: the computed apparent
// resistivity is beyond single precision"), that cell current. OK names such a
// row the same way before any other check.

#include "core/logical.h"
#include "core/sounding_record.h"

// Edits d's points. cancelled FALSE after every OK that closed the editor (an
// OK on an empty grid too, which leaves PointCount 0 and replaces no array):
// TIME (2 rows), VOLTS (ValueCount + 2 columns: apparent resistivity, IP,
// voltage, current), UVOLTS 0, LMASK, LOGDAT, the per-sweep arrays of 3,
// AbscissaRows 2 for Schlumberger, else 1. TRUE after Cancel. The dipole length
// reaches d as soon as its field is left.
void EditVoltageCurrentData(SoundingData& d, Logical& cancelled);

// Rows first..last of the editor's grid: the apparent-resistivity cell is
// emptied; rows with a spacing (and, Schlumberger, MN in column 3), a voltage and
// a current (mode 3: a ratio and a current) get voltage, current, ratio and
// apparent resistivity written back by magnitude when a result exists.
// voltageColumn: the current is in the next column, the ratio in the one after.
void UpdateVoltageCurrentRow(int grid, const SoundingData& d, int first, int last, int voltageColumn,
                             int resistivityColumn, int mode);
