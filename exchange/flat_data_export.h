#pragma once
// File > Export > ASCII Data File, ASCII Synthetics File and ASCII Smooth
// Synthetics File: one sounding as column-aligned text (".DAT"): the data set
// line, the dipole length line of the dipole arrays, the column headings of
// the data type's layout and one line per point (I5 point number, F13.6
// values each followed by one blank, none after the last).

#include <cstdint>
#include <string>

#include "core/sounding_record.h"

// Asks for the file and writes it. synthetics: the value columns are SVOLT
// times 1 + noisePercent/100 x a Gaussian deviate; every export draws two
// deviates per point from its own seed on the shared generator.
void WriteFlatDataFile(const SoundingRecord& r, float noisePercent, bool synthetics);

// The file's text (lines ending in LF), drawing the deviates from `seed`.
std::string FlatDataFileText(const SoundingRecord& r, float noisePercent, bool synthetics,
                             std::int16_t& seed);

// A number field of width w with d decimals: fixed point where that keeps
// seven significant digits, else exponent form in the same width
// (FormatFOrE), so every value written reads back through the flat imports.
// blankBefore: the field directly follows another, so its value leaves a
// blank before it. A value that is not finite fills the field with asterisks
// (but for that blank).
std::string FlatField(float v, int w, int d, bool blankBefore);
// A number of the header lines (location, dipole length), which no reader
// takes back: Fw.d where it fits and keeps a digit, else FlatField.
std::string FlatHeaderField(float v, int w, int d);
// The data set line shared by the data and model files (no line end).
std::string FlatDataSetLine(const SoundingRecord& r);
