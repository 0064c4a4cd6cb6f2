/*
 * Edits one grid column held as parallel value and filled arrays, addressed by 1-based row. The
 * row and cell commands shift only the filled part, and box columns shift across the whole grid.
 * The arithmetic commands change filled cells, with a prior check that reports the first row whose
 * result would leave single precision.
 */
#include "editors/data_editor_columns.h"

#include <algorithm>
#include <cmath>

int LastFilledRow(const EditorColumn& c) {
  for (int r = c.rows(); r >= 1; --r)
    if (c.filled[static_cast<std::size_t>(r - 1)]) return r;
  return 0;
}

bool InsertRowInColumn(EditorColumn& c, int r) {
  const int last = LastFilledRow(c);
  // Refuses a row past the last filled one, or at or below the grid's bottom row.
  if (r < 1 || r >= c.rows() || last < r) return false;
  // Rows r..last move to r+1..last+1; the one that would land below the grid is dropped.
  const int top = last < c.rows() ? last + 1 : c.rows();
  // With 10 rows and last 4, inserting at 2 copies rows 4, 3 and 2 to rows 5, 4 and 3; row 2 keeps
  // its own contents.
  for (int i = top; i > r; --i) {
    c.value[static_cast<std::size_t>(i - 1)] = c.value[static_cast<std::size_t>(i - 2)];
    c.filled[static_cast<std::size_t>(i - 1)] = c.filled[static_cast<std::size_t>(i - 2)];
  }
  return true;
}

bool DeleteRowInColumn(EditorColumn& c, int r) {
  const int last = LastFilledRow(c);
  if (r < 1 || r >= c.rows() || last < r) return false;
  for (int i = r; i < last; ++i) {
    c.value[static_cast<std::size_t>(i - 1)] = c.value[static_cast<std::size_t>(i)];
    c.filled[static_cast<std::size_t>(i - 1)] = c.filled[static_cast<std::size_t>(i)];
  }
  // The old last filled row is emptied, so deleting row 2 of 4 leaves rows 1 to 3 filled.
  c.value[static_cast<std::size_t>(last - 1)] = 0.0f;
  c.filled[static_cast<std::size_t>(last - 1)] = 0;
  return true;
}

void InsertBoxInColumn(EditorColumn& c, int r) {
  if (r < 1 || r >= c.rows()) return;
  // Every row below r shifts, filled or not; row r gets the value 0 but keeps its filled flag.
  for (int i = c.rows(); i > r; --i) {
    c.value[static_cast<std::size_t>(i - 1)] = c.value[static_cast<std::size_t>(i - 2)];
    c.filled[static_cast<std::size_t>(i - 1)] = c.filled[static_cast<std::size_t>(i - 2)];
  }
  c.value[static_cast<std::size_t>(r - 1)] = 0.0f;
}

void DeleteBoxInColumn(EditorColumn& c, int r) {
  if (r < 1 || r >= c.rows()) return;
  for (int i = r; i < c.rows(); ++i) {
    c.value[static_cast<std::size_t>(i - 1)] = c.value[static_cast<std::size_t>(i)];
    c.filled[static_cast<std::size_t>(i - 1)] = c.filled[static_cast<std::size_t>(i)];
  }
  c.value[static_cast<std::size_t>(c.rows() - 1)] = 0.0f;
}

bool ColumnMath(EditorColumn& c, int r, float x, bool multiply) {
  const int last = LastFilledRow(c);
  if (r < 1 || last < r) return false;
  for (int i = r; i <= last; ++i) {
    if (!c.filled[static_cast<std::size_t>(i - 1)]) continue;
    float& v = c.value[static_cast<std::size_t>(i - 1)];
    v = multiply ? v * x : v + x;
  }
  return true;
}

int ColumnMathOutsideReal(const EditorColumn& c, int r, float x, bool multiply, bool& beyond) {
  beyond = false;
  const int last = LastFilledRow(c);
  // A row below 1 is read as 1. A product of 0 from non-zero operands is reported with beyond
  // false.
  for (int i = std::max(r, 1); i <= last; ++i) {
    if (!c.filled[static_cast<std::size_t>(i - 1)]) continue;
    const float v = c.value[static_cast<std::size_t>(i - 1)];
    const float y = multiply ? v * x : v + x;
    if (!std::isfinite(y)) {
      beyond = true;
      return i;
    }
    if (multiply && y == 0.0f && v != 0.0f && x != 0.0f) return i;
  }
  return 0;
}

int CountLeadingPositive(const float* a, int n) {
  int k = 0;
  while (k < n && !(a[k] <= 0.0f)) ++k;
  return k;
}

int CountLeadingNonNegative(const float* a, int n) {
  int k = 0;
  while (k < n && !(a[k] < 0.0f)) ++k;
  return k;
}
