#pragma once
// The exchange's long-lived records, and the one routine that puts them back
// to their start-up values. Remembered for the run only (not settings).
//
//   HmdColumn          EM conductivity horizontal-dipole column of the flat
//                      import, 0 at start-up. Written by the "Flat File
//                      Columns" dialog of EM conductivity data.
//   FlatMtPeriodInput  MT flat import: the first column holds periods. Written
//                      by the MT "Flat File Columns" dialog.
//   FlatModelIpColumn  model import IP column. Written by the model "Flat File
//                      Columns" dialog.
//   ImportProgressDelaySeconds  how long a flat import runs before it shows
//                      its progress dialog and polls for Cancel (0.5 s).
//   UsfImportRunState  the USF import's remembered name, the sounding number
//                      offered next and the file's sounding count
//                      (usf_import.h). Written by the USF import.
//
// Kept inside their units: the EDI, EMI and TBL imports' last mode choice and
// preview frames (and EDI's sequence number), and the seed of the synthetics
// export's noise.

#include <cstdint>

#include "core/logical.h"
#include "exchange/usf_import.h"

extern std::int32_t HmdColumn;
extern Logical FlatMtPeriodInput;
extern std::int32_t FlatModelIpColumn;
extern double ImportProgressDelaySeconds;
UsfImportState& UsfImportRunState();

// Every record above to its start-up value.
void ResetExchangeState();
