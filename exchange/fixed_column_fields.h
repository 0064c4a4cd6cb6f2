#pragma once
// Fields at fixed columns of a text line (columns numbered from 1, inclusive
// ranges). A line shorter than a field reads as if padded with blanks.
//
// Numeric fields: blanks anywhere in the field are ignored and an all-blank
// field reads 0. A real written without a decimal point or an exponent is an
// integer scaled by 10^-decimals (1234 in a 4-decimal field reads 0.1234); one
// with a point or an exponent reads as written. A field that holds anything
// else, NaN or Inf text, or a value outside single precision (an integer
// outside 32 bits) does not read: the routine returns false and leaves the
// value as it was.

#include <cstdint>
#include <string>
#include <string_view>

bool ReadFixedReal(std::string_view line, int firstColumn, int lastColumn, int decimals, float& value);
// ReadFixedReal for an abscissa field: a written number that single precision
// does not hold reads too, as ReadWideRealWord gives it (NaN, an infinity, the
// smallest sub-normal value), so that the reader refuses it under the
// abscissa rule and not as a line that does not read.
bool ReadFixedWideReal(std::string_view line, int firstColumn, int lastColumn, int decimals, float& value);
bool ReadFixedInteger(std::string_view line, int firstColumn, int lastColumn, std::int32_t& value);
// The columns as they stand (blank-padded to the field's width).
std::string ReadFixedText(std::string_view line, int firstColumn, int lastColumn);
