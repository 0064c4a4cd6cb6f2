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
// The writer's word and its factor from record to file voltages for a label:
// "(Uv/aMP)" V/AMP 1e-6, "(nV/A-m^2)" V/AM2 1e-9, "(uV/m^2)" V/M2 1e-6,
// "(nT/sec)" T/SEC 1e-9, any other label V/AM2 1e-9.
std::string_view UsfVoltageWord(const FixedText<10>& label, float& factor);
