#pragma once
// The segment-shift options of a Schlumberger sounding: which segment the others are
// shifted to (ShiftReference 1 long spacing, 2 short spacing, 3 none) and what is
// shifted (ShiftTarget 1 the data, with the points reduced; 2 the synthetics).

#include "core/sounding_record.h"

// Dialog 173 "Shift Data Options" (modal) for a "Schlumberger Array" sounding; any
// other data type returns at once with status untouched. Stored choices outside 1..3
// and 1..2 become 1 and 2 before the dialog shows (also when it is cancelled).
// status: 0 after OK (both choices read back), -1 after Cancel or any other exit.
void ShiftDataOptionsDialog(SoundingData& d, int& status);
