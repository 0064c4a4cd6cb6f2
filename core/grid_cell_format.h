#pragma once
// The edit format that a real gets in a grid cell, chosen by its magnitude,
// and the cell text it gives. The GUI side (PutGridReal) hands the format
// or the text to the grid.

#include <string>

// With a = |x|: "(F8.0)" when a > 10000 or x = 0; "(F8.1)" when a > 1000;
// "(F8.2)" when a > 100; "(F8.3)" when a > 10; "(F8.4)" when a > 1;
// "(F8.5)" when a > 0.1; otherwise "(1PE8.1)" (NaN included). The tests are
// strict: 1000 gets "(F8.2)", 1 gets "(F8.5)".
const char* GridCellFormat(float x);

// x written with GridCellFormat(x): an 8-character field, right-aligned.
std::string GridCellText(float x);
