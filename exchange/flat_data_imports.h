#pragma once
// File > Import > ASCII Data File > MaxMin, EM Conductivity, MT and TEM Data:
// the flat ASCII imports of the other data kinds, read like the resistivity
// import (one point per row, columns chosen in the "Flat File Columns" dialog,
// S replaced only on success). Status TRUE: nothing imported, S as it was.

#include <string>
#include <string_view>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "exchange/flat_row_source.h"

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

// The same without dialogs or messages, from a source (the source notes what
// ReportFlatImport says) or from a text in memory; `name` becomes
// SoundingName on success. TRUE (S as it was) when no row was taken, the user
// cancelled or memory ran out.
// Rows are skipped, and counted under the rule they break, where the coil
// geometry they give breaks the MaxMin and EM conductivity editors' rule
// (editors/coil_geometry_check.h: a frequency or spacing not positive, a
// height below 0, a frequency not finite or not within single precision), or
// an MT frequency or period or a TEM time breaks the MT and TEM editors' rule
// (editors/abscissa_check.h: positive, finite and within single precision's
// normal range, also once converted); a frequency, period or time word of NaN
// or Inf text or beyond single precision is counted under that rule, not as a
// word that is no number;
// in-phase, quadrature, dipole, MT and TEM values are taken as they are.
// MaxMin columns: abscissa, in-phase, quadrature. The varying TIME row is
// SoundingMode's (other modes: 1); the other rows hold the fixed parameters.
Logical FlatMaxMinFromSource(FlatRowSource& src, const FlatColumnChoice& choice, const std::string& name,
                             SoundingRecord& s);
Logical FlatMaxMinFromText(std::string_view text, const FlatColumnChoice& choice, const std::string& name,
                           SoundingRecord& s);
// EM columns: frequency, spacing, height, horizontal dipole, vertical dipole.
// SoundingMode 1 both dipoles, 2 horizontal only, 3 vertical only; neither
// chosen: TRUE.
Logical FlatEmConductivityFromSource(FlatRowSource& src, const FlatColumnChoice& choice,
                                     const std::string& name, SoundingRecord& s);
Logical FlatEmConductivityFromText(std::string_view text, const FlatColumnChoice& choice,
                                   const std::string& name, SoundingRecord& s);
// MT columns: frequency or period, apparent resistivity, phase, resistivity
// error, phase error. A row that ends after the phase is taken without errors.
// With periodInput the first column is a period (s) stored as 1/period Hz; a
// period whose frequency lies below single precision's normal range skips the row. UseSecondMisfit: TRUE when
// the error columns hold a usable error (ErrorsWeighTheData).
Logical FlatMtFromSource(FlatRowSource& src, const FlatColumnChoice& choice, bool periodInput,
                         const std::string& name, SoundingRecord& s);
Logical FlatMtFromText(std::string_view text, const FlatColumnChoice& choice, bool periodInput,
                       const std::string& name, SoundingRecord& s);
// TEM columns: time, voltage. A time below the one before (among the rows
// taken) starts a sweep; times become ms by timeUnits (1 us, 3 s, else ms),
// and a row whose time in ms lies beyond or below single precision is skipped. The per-sweep arrays are
// made for the sweeps found with the values of a new sounding (FreshSweepArrays:
// zeros, NTURNS 1, KCALC(j) = mod(2j, 14)); the TEM editor fills them next.
Logical FlatTemFromSource(FlatRowSource& src, const FlatColumnChoice& choice, int timeUnits,
                          const std::string& name, SoundingRecord& s);
Logical FlatTemFromText(std::string_view text, const FlatColumnChoice& choice, int timeUnits,
                        const std::string& name, SoundingRecord& s);
