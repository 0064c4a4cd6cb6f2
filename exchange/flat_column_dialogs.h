#pragma once
// The eight "Flat File Columns" dialogs of the flat ASCII imports. Each reads
// at most the first 4 MB of the file and shows them read-only (the import
// reads the rows from the file itself), presets the column spins from the
// settings variables (or the run-time choices below) and the row limits, and
// on OK writes every shown field back: the row limits signed (negative when
// their box is not ticked). Status 0 on OK; -1 on Cancel or a failure (a
// message then; nothing written back). Columns are 1-based word positions,
// 0 = not in the file.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/logical.h"
#include "core/settings_records.h"
#include "core/sounding_record.h"

// DC resistivity (102) and resistivity with IP (142). MN is shown only for a
// "Schlumberger Array", Current only with voltage and current data; a hidden
// one's setting becomes 0. The dipole length is shown (and read back) only for
// the dipole-dipole and pole-dipole arrays.
int GTCOLSRES(ImportColumnDefaultsRecord& c, std::string_view path, const DataTypeName& dataType,
              bool voltageCurrent, float& dipoleLength);
int GTCOLSRESIP(ImportColumnDefaultsRecord& c, std::string_view path, const DataTypeName& dataType,
                bool voltageCurrent, float& dipoleLength);
// MaxMin (131): the abscissa label by soundingMode 1 frequency, 2 spacing, 3 height.
int GTCOLSMM(ImportColumnDefaultsRecord& c, std::string_view path, int soundingMode);
// EM conductivity (170).
int GTCOLSEMS(ImportColumnDefaultsRecord& c, std::int32_t& hmdColumn, std::string_view path);
// MT (141).
int GTCOLSMT(ImportColumnDefaultsRecord& c, Logical& periodInput, std::string_view path);
// TEM (161).
int GTCOLSTEM(ImportColumnDefaultsRecord& c, std::string_view path);
// Layered model (120): the IP column is shown only when hasIp (else set to 0),
// starting at 3 every time; "Depth" sets depthsGiven TRUE. NUL bytes of the
// file show as blanks in the preview.
int GTCOLSMOD(ImportColumnDefaultsRecord& c, std::int32_t& ipColumn, Logical& depthsGiven, bool hasIp,
              bool conductivity, std::string_view path);
// Well log (157): the IP column is always hidden; "Multiply Depths x 1000" is LX1000.
int GTCOLSLOG(ImportColumnDefaultsRecord& c, std::string_view path);
