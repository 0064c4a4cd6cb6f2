#pragma once
// The smooth-model commands of the Calculate menu: Estimate Smooth Model and
// Occam's Inversion (see smooth_start.h for the smooth model itself).

#include "core/logical.h"
#include "core/sounding_record.h"
#include "inversion/inversion_control.h"

// Estimate Smooth Model (40013): StartSmooth on SM, then the inversion of SM
// with the forward model of the data type (for resistivity with IP: the
// resistivities with the IP column left out, the IP values, then both; the
// user's IP masks are kept). On success the smooth model is shown (LSMOOTH,
// View > Smooth checked), the graphs rescaled and redrawn.
// commandCancelled: TRUE when the user cancelled an inversion run; a cancel
// between the resistivity/IP runs ends the command with SM holding the model
// reached, not redrawn. An estimate
// that cannot start (StartSmooth refuses, or its starting model gives no
// misfit to compare: one message, as for the inversion commands) leaves SM
// and S as they were. No storage for SM's synthetics throws std::bad_alloc,
// SM then part-way: the caller gives the document back.
void EstimateSmoothModelCommand(SoundingRecord& s, SoundingRecord& sm, const InversionControl& control,
                                int& modelStatus, Logical& commandCancelled);

// Occam's Inversion (40014): toggles SM's OccamFlag and its check mark, clears
// SM's SyntheticsValid and redraws. The next estimate uses the new damping.
void OccamsInversionCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus);
