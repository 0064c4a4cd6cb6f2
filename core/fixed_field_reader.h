#pragma once
// Fixed-width number fields read by the Fortran Fw.d input rules: the text files
// of the data editors (geometry and timebase files) hold one record per line and
// n fields of w characters.
//
// Rules of one field: blanks anywhere in it are ignored; a field that is blank
// (or lies past the end of a short record) reads as 0.0; a field without a
// decimal point has d implied decimals ("1000" in an F10.2 field is 10.0); an
// exponent may follow ("1.5E3", "1.5D3", "1.5+3"). Anything else - letters,
// NaN or Inf text, a value outside single precision - is a read error.

#include <string_view>

// Reads `count` fields of `width` characters from the start of `record` into
// values[0..count-1]. Returns 0, or the 1-based number of the first field that
// is not a number (the values of the fields before it are set, the rest left).
int ReadFixedFields(std::string_view record, int count, int width, int decimals, float* values);

// One field's text by the same rules; false when it is not a number.
bool ReadFixedField(std::string_view field, int decimals, float& value);
