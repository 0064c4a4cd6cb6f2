#pragma once
// The grid editor of MT soundings (dialog 134): per point the frequency (Hz),
// apparent resistivity and phase, each with its error and mask; the reference and
// rotation labels and the static shift (StaticShift, "Statics:"). Its "Mode:" field
// is greyed: the sounding keeps no MT mode.

#include "core/logical.h"
#include "core/sounding_record.h"

// Opening blanks the non-printing characters of ReferenceLabel and RotationLabel
// in d and, when d has points, sets SoundingMode 1 (both stay after Cancel).
// cancelled FALSE after an OK that stored the points (TIME 1 row, VOLTS, UVOLTS
// and LMASK of 2 columns, TSHIFT of 3, ValueCount 2, FrameCount 2, LOGDAT (TRUE,
// FALSE)); TRUE after Cancel and after an OK on an empty grid.
void EditMtData(SoundingData& d, Logical& cancelled);
