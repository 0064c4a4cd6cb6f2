#pragma once
// The calculation of the Forward command (Calculate > Forward): the layered
// model's inversion and equivalence results are no longer current
// (DropInversionResults), and the
// forward model chosen for the record's data type is run on it. Redrawing, the
// trace line and the menu states are the caller's.

#include "core/sounding_record.h"

void ForwardCommand(SoundingRecord& s);
