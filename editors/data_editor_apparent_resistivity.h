#pragma once
// The grid editor of DC soundings entered as apparent resistivity, with or
// without IP, for every electrode array (dialogs 104, 110, 146, 148).

#include "core/logical.h"
#include "core/sounding_record.h"

// Edits d's points. OK refuses, naming the row and with the cursor on the cell,
// an empty cell, a spacing (AB/2, a, n), MN or apparent resistivity that is not
// positive, and a Schlumberger MN of twice AB/2 or more (SchlumbergerMnFault);
// the editor stays open and d unchanged. A Schlumberger sounding without MN
// values (AbscissaRows 1) shows MN as one tenth of AB/2, an empty MN beside an
// empty AB/2 (the empty value 1e20), and an AB/2 typed beside an empty MN
// proposes its tenth there. cancelled FALSE after an OK that stored the grid (TIME with
// two rows, VOLTS, UVOLTS 0, LMASK, LOGDAT, the per-sweep arrays of 3, PointCount,
// AbscissaRows 2 for Schlumberger, else 1); TRUE after Cancel, and after an OK
// on an empty grid (header stored, PointCount 0, no array replaced).
void EditApparentResistivityData(SoundingData& d, Logical& cancelled);
