/*
 * Picks an F8 or 1PE8.1 format from the size of the value and writes the value with it.
 */
#include "core/grid_cell_format.h"

#include <cmath>

#include "core/fortran_format.h"

const char* GridCellFormat(float x) {
  const float a = std::fabs(x);
  if (a > 10000.0f || x == 0.0f) return "(F8.0)";
  if (a > 1000.0f) return "(F8.1)";
  if (a > 100.0f) return "(F8.2)";
  if (a > 10.0f) return "(F8.3)";
  if (a > 1.0f) return "(F8.4)";
  if (a > 0.1f) return "(F8.5)";
  return "(1PE8.1)";  // also NaN, which fails every test above
}

// A value too wide for its format is written as eight asterisks, for example 2.0e7 under F8.0,
// which needs nine characters.
std::string GridCellText(float x) { return FortranFormat(GridCellFormat(x), x); }
