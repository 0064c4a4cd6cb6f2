#pragma once
// The forward models' long-lived records, and the one routine that puts them
// back to their start-up values.
//
//   MaxMinWork             the work area of the MaxMin and EM conductivity
//                          transforms (maxmin_arrays.h): five arrays of the
//                          layer count and the drivers' x ranges, alive during
//                          one forward call. Written by AllocateMaxMinArrays /
//                          ReleaseMaxMinArrays and the transform drivers; read
//                          by the kernels.
//   MaxMinFixedParameters  fixed coil height, coil spacing (the sounding's
//                          length units) and frequency (Hz) of the current
//                          MaxMin sounding (maxmin_fixed_record.h); zero at
//                          start-up. Written by the new-sounding dialog, the
//                          MaxMin editor, the flat-file import and the Open
//                          command after a complete read; read by the editors,
//                          the imports and the printed report.
//
// Kept inside their units (private, reached through their own routines): the
// message and trace hooks the shell installs (SetEmInfoMessage,
// SetQhanklTraceWriter, SetHankelConsoleWriter, SetFilterDiagnosticSink),
// which a reset leaves alone, and the DC filters' Hankel cache
// (ResetHankelCache).

#include "forward/maxmin_arrays.h"
#include "forward/maxmin_fixed_record.h"

extern MaxMinArrays MaxMinWork;
extern MaxMinFixedRecord MaxMinFixedParameters;

// Releases the MaxMin work arrays and puts MaxMinWork and MaxMinFixedParameters
// to their start-up values; empties the DC filters' Hankel cache.
void ResetForwardState();
