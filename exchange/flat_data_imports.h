#pragma once
// File > Import > ASCII Data File > MaxMin, EM Conductivity, MT and TEM Data:
// the flat ASCII imports of the other data kinds, read like the resistivity
// import (one point per row, columns chosen in the "Flat File Columns" dialog,
// S replaced only on success). Status TRUE: nothing imported, S as it was.

#include <string>
#include <string_view>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "exchange/flat_rows.h"

// The caller has set the coil configuration, SoundingMode (1 frequency,
// 2 spacing, 3 height) and MaxMinFixedParameters.
void ImportFlatMaxMinData(SoundingRecord& s, Logical& status);
// The caller has set DataType "EM Conductivity Data".
void ImportFlatEmConductivityData(SoundingRecord& s, Logical& status);
// The caller has set DataType "Magnetotelluric Data".
void ImportFlatMtData(SoundingRecord& s, Logical& status);
// The caller has set the loop configuration, units and TimeUnitCode (the
// new-sounding dialog does); times are converted to ms by TimeUnitCode.
void ImportFlatTemData(SoundingRecord& s, Logical& status);

// The same without dialogs; `name` becomes SoundingName on success.
// MaxMin columns: abscissa, in-phase, quadrature. The varying TIME row is
// SoundingMode's (other modes: 1); the other rows hold the fixed parameters.
Logical FlatMaxMinFromText(std::string_view text, const FlatColumnChoice& choice, const std::string& name,
                           SoundingRecord& s);
// EM columns: frequency, spacing, height, horizontal dipole, vertical dipole.
// SoundingMode 1 both dipoles, 2 horizontal only, 3 vertical only; neither
// chosen: TRUE at once.
Logical FlatEmConductivityFromText(std::string_view text, const FlatColumnChoice& choice,
                                   const std::string& name, SoundingRecord& s);
// MT columns: frequency or period, apparent resistivity, phase, resistivity
// error, phase error. A row that ends after the phase is taken without errors.
// With periodInput the first column is a period (s) stored as 1/period Hz; a
// period of 0 skips the row. UseSecondMisfit: TRUE when an error column is chosen.
Logical FlatMtFromText(std::string_view text, const FlatColumnChoice& choice, bool periodInput,
                       const std::string& name, SoundingRecord& s);
// TEM columns: time, voltage. A time below the one before starts a sweep;
// times become ms by timeUnits (1 us, 3 s, else ms). When the sweep count
// changes, every per-sweep array takes the new count (new sweeps copy the last
// old one, NTURNS at least 1) and KCALC(j) = mod(2j, 14).
Logical FlatTemFromText(std::string_view text, const FlatColumnChoice& choice, int timeUnits,
                        const std::string& name, SoundingRecord& s);
