#pragma once
// The MN of a Schlumberger point as the program uses it: the stored MN of a
// sounding that holds MN values, else one tenth of AB/2 (the value the data
// editor shows and proposes for such a sounding). Lengths in the sounding's
// length unit.

#include "core/sounding_record.h"

// True when the sounding stores MN values (TIME row 2 of every point).
bool SoundingHoldsMn(const SoundingData& d);

// MN of point i (1-based): TIME(i, 2) where the sounding holds MN values,
// else 0.1 x AB/2 (TIME(i, 1)); an empty AB/2 (kEmptyValue) gives the empty
// value. 0 for a point outside the arrays.
float SchlumbergerMnOfPoint(const SoundingData& d, int i);
