#pragma once
// The rule for the coil geometry of a MaxMin or EM conductivity sounding
// wherever it is typed (the New MaxMin dialog, the MaxMin and EM conductivity
// editors): a coil spacing or a frequency of 0 or less gives no synthetic at
// that point, and a coil height below 0 lies underground. A height of 0
// (coils on the ground) is valid.

struct MaxMinFixedRecord;  // forward/maxmin_fixed_record.h

// The quantities, numbered as a MaxMin sounding's kinds name the one that varies.
inline constexpr int kCoilFrequency = 1;  // Hz
inline constexpr int kCoilSpacing = 2;    // in the sounding's length units
inline constexpr int kCoilHeight = 3;

// The message when `value` of `quantity` breaks the rule ("Spacing must be
// positive", "Frequency must be positive", "Height must not be negative", and
// for a frequency the other faults of editors/abscissa_check.h, "Frequency
// below single precision"); nullptr when it holds. A NaN breaks it.
const char* CoilGeometryFault(float value, int quantity);

// The message for the first of the two quantities that a MaxMin sounding of
// kind `mode` holds fixed (1 a frequency sounding: spacing and height; 2 a
// spacing sounding: height and frequency; 3 a height sounding: frequency and
// spacing), in the order its dialogs show them; nullptr when both hold.
const char* MaxMinFixedFault(const MaxMinFixedRecord& f, int mode);
