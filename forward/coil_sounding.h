#pragma once
// The sounding side shared by CalcMaxMin and CalcEmConductivity: whether the
// record can be computed and the coil geometry of a point.

#include "core/sounding_record.h"

// True when the record can be computed: layers and points, 3 abscissa rows and 2
// value columns (and masks, when they are used) for every point, the model's
// parameters, and SVOLT with 2 columns (allocated here when short).
bool CoilSoundingUsable(SoundingRecord& r);

// The coil geometry of point i: angular frequency (rad/s, from TIME row 1 in Hz),
// coil spacing and coil height (metres, from rows 2 and 3 in the sounding's
// length units).
struct CoilPoint {
  float Omega = 0;
  float Spacing = 0;
  float Height = 0;
};
CoilPoint CoilPointAt(const SoundingRecord& r, int i);
