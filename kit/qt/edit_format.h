#pragma once
// Fortran edit formats for the display of numbers in dialog fields and grid cells
// (internal to kit/qt/), and the reading back of what a user typed.

#include <string>
#include <string_view>

namespace kitqt {

// `value` written with an edit format such as "(F8.3)", "(1PE8.1)", "(E12.4)",
// "(G12.5)" or "(I5)" (parentheses optional, case ignored), leading blanks removed;
// a value too wide for the field gives asterisks. An empty or unknown format gives the
// shortest text that reads back as the same REAL, with its decimal point ("2.0").
std::string FormatForDisplay(double value, std::string_view format, bool isFloat = true);

// As FormatForDisplay, but a value too wide for the format's field (asterisks), or one
// other than 0 that the format shows as zeros ("0.000" for 2.5E-05), is shown in full:
// in fixed notation from 1 to below 1e7, otherwise in exponent form ("1.5E+08"), with
// as many digits as read back as the same value.
std::string FormatShowingAll(double value, std::string_view format, bool isFloat = true);

// A number as a user types it: blanks around it ignored, "D" or "d" as exponent letter
// allowed. False when the text is empty or not a number.
bool ParseReal(std::string_view text, double& value);
bool ParseInteger(std::string_view text, long long& value);

// A typed text as a REAL: kKitNumberTaken with `value` set, kKitNumberNotANumber, or
// kKitNumberBeyondReal for a number above the largest REAL in magnitude or one other
// than 0 that a REAL holds as 0 (kit_dialog.h).
int ReadReal(std::string_view text, float& value);
// A typed text as an integer from `minimum` to `maximum`: kKitNumberTaken with `value`
// set, kKitNumberNotANumber, or kKitNumberOutOfRange (digits beyond 64 bits included).
int ReadInteger(std::string_view text, long long minimum, long long maximum, long long& value);

}  // namespace kitqt
