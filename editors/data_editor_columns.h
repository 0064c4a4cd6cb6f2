#pragma once
// Grid columns of the data editors as plain buffers, and the row, cell and
// column-math operations on them. Row r of the grid is entry r - 1; a cell is
// filled or empty, and an empty cell stays empty through every operation (it
// never becomes a number). Check-box columns use the same buffers with values
// 0 (clear) and 1 (checked).

#include <vector>

// Rows of the data editors' grids (the TEM time/voltage table has 200).
inline constexpr int kEditorGridRows = 1000;

struct EditorColumn {
  std::vector<float> value;  // entry r - 1 for row r
  std::vector<char> filled;  // 1 when row r holds a value
  explicit EditorColumn(int rows = kEditorGridRows) : value(rows, 0.0f), filled(rows, 0) {}
  int rows() const { return static_cast<int>(value.size()); }
};

// The highest filled row, 0 when none is.
int LastFilledRow(const EditorColumn& c);

// Insert Row at row r (1 <= r < rows): rows r..L move down by one and row r
// repeats the old row r; a value pushed below the last row is dropped. Nothing
// when the last filled row L lies above r. Returns true when the column changed.
bool InsertRowInColumn(EditorColumn& c, int r);
// Delete Row at row r: rows r + 1..L move up by one and row L becomes empty.
// Nothing when L < r.
bool DeleteRowInColumn(EditorColumn& c, int r);
// Insert Cell and Delete Cell of a check-box column: the whole column from row
// r moves down (a new clear box at r, the last box lost) or up (the last box
// clear).
void InsertBoxInColumn(EditorColumn& c, int r);
void DeleteBoxInColumn(EditorColumn& c, int r);

// Add To (multiply false) or Multiply By: the filled cells of rows r..L get
// x added or are multiplied by x. Nothing when L < r. Returns true when the
// column changed.
bool ColumnMath(EditorColumn& c, int r, float x, bool multiply);
// The first filled row of r..L whose Add To or Multiply By result would be no
// REAL: beyond single precision (beyond true), or a product of two values other
// than 0 that comes out as 0 (beyond false). 0 when every result is one.
int ColumnMathOutsideReal(const EditorColumn& c, int r, float x, bool multiply, bool& beyond);

// The number of leading elements of a(1..n) greater than 0 (or, NonNegative,
// at least 0); 0 when n < 1. A NaN does not stop the count.
int CountLeadingPositive(const float* a, int n);
int CountLeadingNonNegative(const float* a, int n);
