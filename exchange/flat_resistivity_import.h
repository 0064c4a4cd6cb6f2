#pragma once
// File > Import > ASCII Data File > DC Resistivity Data and DC Resistivity/IP
// Data: one point per row of a columnar text file, columns chosen in the
// "Flat File Columns" dialog. The caller has set S's electrode array in
// DataType, VoltageCurrentData and (for IP) IpUnits. Status TRUE: nothing
// imported and S as it was; FALSE: S holds the new points, its segments found.

#include <string>
#include <string_view>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "exchange/flat_row_source.h"

void ImportFlatResistivityData(SoundingRecord& s, Logical& status);
void ImportFlatResistivityIpData(SoundingRecord& s, Logical& status);

// The rows of the source into S, without dialogs or messages (the source
// notes what ReportFlatImport says). Columns in matching order:
// spacing (AB/2), resistivity (the voltage with voltage and current data), MN,
// current, IP (count 5 for the IP import). `name` becomes SoundingName and
// `dipoleLength` the DipoleLength, only on success. Apparent resistivities of
// voltage and current data come from the array's geometric factor, except in
// a file that states them: where a row above the first point (the rows in
// force or not) has VOLTAGE and CURRENT as its words at the chosen voltage and
// current columns and a word RESISTIVITY (the heading of File > Export >
// ASCII Data File, either case), each point takes the value in that word's
// column, which must convert and be positive or empty (else the row is
// skipped under "No number in a chosen column" or "Apparent resistivity must
// be positive"); an empty one masks the point's value. A voltage-and-current
// source is read once more for that heading, up to its first point. A row is
// skipped, and counted under the rule it breaks, unless its spacing (AB/2, a
// or n), its MN where that column is chosen and its apparent resistivity are
// positive, a Schlumberger MN there less than twice AB/2 (SchlumbergerMnFault),
// and with voltage and current data its voltage and current too,
// with a geometric factor for the point (the data editors' rules); IP values
// are taken as they are. A word that holds the empty value 1e20 (as the flat
// export writes an empty point) is no reading: the point is kept with it,
// masked (in every value column for an empty spacing, MN, voltage or current;
// in its own for an empty apparent resistivity or IP value), and an apparent
// resistivity that would be formed from it is the empty value. Voltage and current of a Schlumberger array
// without an MN column read no point (src.refusal). Returns the status: TRUE (S as it was) when no row was
// taken, the user cancelled or memory ran out.
Logical FlatResistivityFromSource(FlatRowSource& src, const FlatColumnChoice& choice, const std::string& name,
                                  float dipoleLength, SoundingRecord& s);
// The same over a text in memory.
Logical FlatResistivityFromText(std::string_view text, const FlatColumnChoice& choice,
                                const std::string& name, float dipoleLength, SoundingRecord& s);

// The editors' apparent resistivity from voltage and current (mode 1: V given)
// for the array of `d` at `spacing` (AB/2, a or n) and `mn`: writes rho (ohm-m)
// and returns true when the geometric factor and V/I are both positive; else,
// and when any of the four is the empty value 1e20, leaves rho as it is.
bool FlatApparentResistivity(const SoundingData& d, float spacing, float mn, float voltage, float current,
                             float& rho);
