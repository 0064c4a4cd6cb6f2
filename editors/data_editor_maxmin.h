#pragma once
// The grid editor of MaxMin soundings (dialog 129): per point the varying
// quantity (frequency, spacing or height by SoundingMode), the in-phase and
// quadrature responses (%) and their masks; the two fixed quantities are the
// members of MaxMinFixedParameters shown in fields 1125 and 1126.

#include "core/logical.h"
#include "core/sounding_record.h"

// cancelled FALSE after an OK that stored the points (TIME with 3 rows: frequency,
// spacing, height; VOLTS and UVOLTS 0 with 2 columns; LMASK; ValueCount 2,
// AbscissaRows 3, LOGDAT FALSE); TRUE after Cancel and after an OK on an empty
// grid (header and fixed values stored, PointCount 0, no array replaced).
void EditMaxMinData(SoundingData& d, Logical& cancelled);
