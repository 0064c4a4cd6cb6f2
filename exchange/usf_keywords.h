#pragma once
// The vocabulary of Universal Sounding Format (USF) files: the 70 keywords in
// their stored order (31 data keywords, then 39 header keywords, each group in
// reverse alphabetical order), the magic first line, and the unit words with
// their 10-character record labels and scale factors.

#include <array>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

using UsfKeyword = FixedText<20>;

inline constexpr int kUsfKeywordCount = 70;
inline constexpr int kUsfDataKeywordCount = 31;
extern const std::array<UsfKeyword, kUsfKeywordCount> UsfKeywords;

inline constexpr std::string_view kUsfMagicLine = "//USF: Universal Sounding Format";
inline constexpr std::string_view kUsfFilter = "Universal Sounding Format File|*.USF|";
inline constexpr std::string_view kUsfTitle = "Universal Sounding Format File";

// The keyword's text without trailing blanks (it must be an entry of UsfKeywords).
std::string_view UsfWord(std::string_view keyword);

// True when "/" directly followed by the keyword stands anywhere in the line
// (so "/POINTS: 3", "//POINTS: 3" and "x /POINTS: 3" all hold POINTS).
bool UsfLineHasKeyword(std::string_view line, std::string_view keyword);

// True when the text stands anywhere in the line (the END, SWEEP_NUMBER and
// SOUNDINGS tests, which need no slash).
bool UsfLineContains(std::string_view line, std::string_view text);

// A line is blank when it holds only blanks; a comment when its first
// character is "!".
bool UsfBlankOrComment(std::string_view line);

// LENGTH_UNITS word (10 characters, as read) to the record label: "FEET" gives
// "(feet)    ", every other word "(m)       ".
FixedText<10> UsfLengthUnitsLabel(const FixedText<10>& word);
// The word the writer puts out for a record label: "FEET" or "M".
std::string_view UsfLengthUnitsWord(const FixedText<10>& label);

// VOLTAGE_UNITS word to the record label; false (label untouched) for a word
// that is none of V/AMP, V/AM2, V/M2, T/SEC.
bool UsfVoltageUnitsLabel(const FixedText<10>& word, FixedText<10>& label);
// Factor from file voltages to record voltages for a record label
// ("(Uv/aMP)  " and "(uV/Amp)  " 1e6, "(nV/A-m^2)" 1e9, "(uV/m^2)  " 1e6,
// "(nT/sec)  " 1e9); false for any other label (factor untouched).
bool UsfVoltageFactor(const FixedText<10>& label, float& factor);
// How the writer puts out the voltages of a record label of a sounding of the
// data type: the unit word, the factor from record to file voltages, and a
// comment line ("!" first, never the word END) for a label the file format has
// no label of its own for, "" otherwise. Every label reads back as the same
// unit, or where the reader has none ("V/Amp") as the values the TEM transform
// takes, with the same apparent resistivities:
//   "(Uv/aMP)", "(uV/Amp)", "uV/Amp"  V/AMP 1e-6  (back as "(Uv/aMP)")
//   "(nV/A-m^2)", "nV/Am**2"          V/AM2 1e-9  (back as "(nV/A-m^2)")
//   "(uV/m^2)"                        V/M2  1e-6
//   "(nT/sec)", "nV/m**2"             T/SEC 1e-9  (1 V/m^2 is 1 T/s; back as "(nT/sec)")
//   "V/Amp", "Coincident Loop TEM"    V/AMP 1     (back in uV/A, "(Uv/aMP)", x 1e6: that
//                                                 transform scales V/A to uV/A itself)
//   "V/Amp", any other type           T/SEC 1e-9  (back as "(nT/sec)", the same values: the
//                                                 loop formulas take every label as nT/s)
//   any other label                   V/AM2 1e-9  (taken as nV/A-m^2)
struct UsfVoltageUnitsOut {
  std::string_view word;
  float factor = 1.0e-9f;
  std::string comment;
};
UsfVoltageUnitsOut UsfVoltageUnitsForWriting(const FixedText<10>& label, const FixedText<20>& dataType);
