#pragma once
// The fixed-parameter record of a MaxMin sounding (a record type used across
// files: the editors, the imports and the project file fill it, the forward
// model reads it). The one instance, MaxMinFixedParameters, is declared in
// forward_state.h.

// Fixed coil height, coil spacing (both in the sounding's LengthUnits) and
// frequency (Hz) of the current MaxMin sounding; zero at start-up. Filled by
// the new-sounding dialog, the MaxMin editor and import, and the project-file
// reader; the forward model reads only TIME.
struct MaxMinFixedRecord {
  float Height = 0;
  float Spacing = 0;
  float Frequency = 0;
};
