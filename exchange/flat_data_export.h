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
// deviates per point from its own seed on the shared generator. A text that
// would hold a value that is not finite is not written: the message says
// where (FlatNotFiniteMessage) and the chosen file is left as it was.
void WriteFlatDataFile(const SoundingRecord& r, float noisePercent, bool synthetics);

// The file's text (lines ending in LF), drawing the deviates from `seed`. The
// MN column of a Schlumberger sounding stored without MN holds the MN the
// program uses for it, a tenth of AB/2 (SchlumbergerMnOfPoint). A
// noisy synthetic beyond single precision is formed in double precision and
// written in exponent form. Every value is written as the record holds it: a
// voltage-and-current data line writes the apparent resistivity held beside
// the voltage and current held, whatever those would give (the
// voltage-and-current import reads that column back by its heading). The empty value 1e20 is written
// as 1.000000E+20, which the flat imports read as no reading. refusal (when given and still empty) receives
// the message that refuses the text when a value it holds is not finite ("THE DATA SET LINE", "THE DIPOLE
// LENGTH LINE", "POINT 3").
std::string FlatDataFileText(const SoundingRecord& r, float noisePercent, bool synthetics, std::int16_t& seed,
                             std::string* refusal = nullptr);

// "NOTHING WRITTEN: " + where + " HOLDS A VALUE THAT IS NOT FINITE", where
// being "POINT 3", "LAYER 2", "SET 4 LAYER 2", "THE DATA SET LINE" or "THE
// DIPOLE LENGTH LINE".
std::string FlatNotFiniteMessage(const std::string& where);

// A number field of width w with d decimals: fixed point where that keeps
// seven significant digits, else exponent form in the same width
// (FormatFOrE), so every value written reads back through the flat imports
// and is written as the same text again. blankBefore: the field directly
// follows another, so its value leaves a blank before it. Never asterisks: a
// value that is not finite gives Fw.d's "NaN" or "Infinity" text, which the
// exports refuse to write (FlatNotFiniteMessage).
std::string FlatField(double v, int w, int d, bool blankBefore);
// A number of the header lines (location, dipole length), which no reader
// takes back: Fw.d where it fits and keeps a digit, else FlatField.
std::string FlatHeaderField(float v, int w, int d);
// The data set line shared by the data and model files (no line end);
// refusal as FlatDataFileText's.
std::string FlatDataSetLine(const SoundingRecord& r, std::string* refusal = nullptr);
