#pragma once
// The grid editor of EM conductivity soundings (dialog 168): per point the
// frequency (Hz), coil spacing, instrument height, the horizontal- and
// vertical-dipole readings (mS/m) and their masks; the dipole choice
// (SoundingMode 1 both, 2 HMD only, 3 VMD only) and the instrument table (171).

#include "core/logical.h"
#include "core/sounding_record.h"

// cancelled FALSE after an OK that stored the points (TIME 3 rows, VOLTS with
// the reading not chosen 0.0, UVOLTS 0, LMASK, NSET and KCALC of 2 entries:
// (PointCount, PointCount) and (2, 4), SweepCount 2, AbscissaRows 3, LOGDAT
// TRUE); TRUE after Cancel and after an OK on an empty grid. OK stores the dipole
// choice first, also when its checks then fail. A sounding stored with one
// dipole shows the other's 0.0 in its disabled column; the first choice that
// takes that dipole back empties those cells (no reading was typed there), so
// OK asks for readings instead of taking 0.0.
void EditEmConductivityData(SoundingData& d, Logical& cancelled);
