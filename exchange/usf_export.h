#pragma once
// File > Export > USF Data File: the current sounding written as a USF file of
// one sounding. The text is built in memory and replaces the chosen file in
// one step (a temporary file renamed over it), so a failure leaves an old file
// whole. Number layouts: R fixed point 15 wide with 7 decimals where that
// keeps seven significant digits and a blank before the value (a value that
// would fill the field, 1,000,000 or more or -100,000 or less, or that would
// lose digits, as 2.115e-5 would in 0.0000211, in the X form instead, so it
// never merges with its neighbour and always reads back to seven digits), N
// integer 12 wide, X exponent form 15 wide ("  0.1000000E-03", seven digits).
// Lines end with LF. A TEM gate time (held in ms), its voltage (held in the
// record's unit) and a ramp (held in us) are converted into the file's unit
// in double precision and written as the seven digits that the import, which
// converts back in double precision and rounds once (UsfHeldValue), reads as
// a value written as the same text again: 6.6244 ms is 0.6624400E-02 s, and a
// file exported, imported and exported again is the same file.

#include <string>

#include "core/sounding_record.h"

// The command: the save form of the file selector (blank name), then the file.
// A magnetotelluric sounding is refused before anything is asked ("USF export
// of MT data is not available"); a file that cannot be written (read-only, or
// a failed write or rename) is left whole, and the USF error box says why at
// line 0 ("CANNOT WRITE FILE: " + name, CR LF and the reason, ReplaceFileText).
// A transient-EM sounding whose gate time or voltage the USF import would
// refuse, or not read back within the seven digits written (a voltage that is
// 0 once in the file's unit, or beyond single precision in the unit it reads
// back in, such as 1e34 V/A read back in uV/A), is refused once its file is
// chosen, with nothing written (UsfExportRefusal).
void ExportUsfFile(const SoundingRecord& s);

// "NOTHING WRITTEN: POINT 3 HOLDS A VOLTAGE THAT THE USF IMPORT CANNOT READ
// BACK" (or "... A GATE TIME ...", by the TEM editor's rule as the import
// applies it) for the first such point of a transient-EM sounding; "" when
// every value written reads back to within a unit in its seventh digit, and
// for the other types.
std::string UsfExportRefusal(const SoundingData& d);

// The whole file text for a sounding (header and the sounding by its writer);
// empty for a magnetotelluric sounding, which has no writer.
std::string UsfFileText(const SoundingData& d);

// The pieces, each appending its lines to out.
void WriteUsfFileHeader(int count, std::string& out);
void WriteUsfResistivity(const SoundingData& d, std::string& out);
void WriteUsfMaxMin(const SoundingData& d, std::string& out);
void WriteUsfEmConductivity(const SoundingData& d, std::string& out);
void WriteUsfTem(const SoundingData& d, std::string& out);

// The R and X forms. Neither writes asterisks: R falls back to X, and X holds
// every finite value; a value read back from either is written the same again.
std::string UsfRealField(float v);
std::string UsfExponentField(double v);
