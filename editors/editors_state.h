#pragma once
// The editors' long-lived records, and the one routine that puts them back to
// their start-up values. Kept for the run, never saved.
//
//   TimeUnitCode       time unit of TEM gate times as the user gives them:
//                      1 microseconds, 2 milliseconds (at start), 3 seconds.
//                      Written by the new TEM sounding dialog; the flat TEM
//                      import converts the times it reads to ms by it.
//   ModelEditorRun     the model editor's status and grid numbers of the run
//                      (model_editor.h). Written by the model editor.
//   TransferNoiseSeed  the seed word Transfer Synthetic to Data hands to
//                      GaussianDeviate (0 at start-up). Written by the transfer.
//
// Kept inside its unit: where the EM conductivity editor's instrument table
// was last shown (-1: the kit's place) and whether it has been opened.

#include <cstdint>

#include "editors/model_editor.h"

extern int TimeUnitCode;
extern ModelEditorRunRecord ModelEditorRun;
std::int16_t& TransferNoiseSeed();

// Every record above to its start-up value.
void ResetEditorsState();
