#include "editors/data_editor_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A column from a short picture: numbers, with NAN for an empty cell.
EditorColumn Col(std::vector<float> v, int rows = kEditorGridRows) {
  EditorColumn c(rows);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (std::isnan(v[i])) continue;
    c.value[i] = v[i];
    c.filled[i] = 1;
  }
  return c;
}

std::string Show(const EditorColumn& c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += c.filled[static_cast<std::size_t>(i)]
             ? std::to_string(static_cast<int>(c.value[static_cast<std::size_t>(i)]))
             : std::string("_");
  }
  return s;
}

constexpr float E = NAN;

TEST(DataEditorColumns, RowOperations) {
  struct Case {
    const char* what;
    std::vector<float> in;
    bool insert;
    int row;
    bool changed;
    const char* out;
  };
  const Case cases[] = {
      {"insert row 3", {10, 20, 30, 40}, true, 3, true, "10,20,30,30,40,_"},
      {"delete row 2", {10, 20, 30}, false, 2, true, "10,30,_,_"},
      {"insert below the last", {10, 20}, true, 3, false, "10,20,_,_"},
      {"delete below the last", {10, 20}, false, 3, false, "10,20,_,_"},
      {"empty cells move as empty", {10, E, 30}, true, 1, true, "10,10,_,30,_"},
      {"delete keeps a hole a hole", {10, E, 30, 40}, false, 1, true, "_,30,40,_,_"},
      {"delete the last row", {10, 20, 30}, false, 3, true, "10,20,_,_"},
  };
  for (const Case& c : cases) {
    EditorColumn col = Col(c.in);
    const bool changed = c.insert ? InsertRowInColumn(col, c.row) : DeleteRowInColumn(col, c.row);
    EXPECT_EQ(changed, c.changed) << c.what;
    const std::string out = c.out;
    const int n = static_cast<int>(std::count(out.begin(), out.end(), ',')) + 1;
    EXPECT_EQ(Show(col, n), out) << c.what;
  }
}

TEST(DataEditorColumns, InsertRowInAFullColumnDropsTheLastValueAndStaysInTheGrid) {
  EditorColumn col(kEditorGridRows);
  for (int i = 0; i < kEditorGridRows; ++i) {
    col.value[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
    col.filled[static_cast<std::size_t>(i)] = 1;
  }
  EXPECT_TRUE(InsertRowInColumn(col, 999));
  EXPECT_EQ(col.rows(), kEditorGridRows);
  EXPECT_EQ(col.value[998], 999.0f);
  EXPECT_EQ(col.value[999], 999.0f);  // 1000 pushed out
  // Row 1000 itself is outside the operations.
  EXPECT_FALSE(InsertRowInColumn(col, kEditorGridRows));
  EXPECT_FALSE(DeleteRowInColumn(col, kEditorGridRows));
}

TEST(DataEditorColumns, CheckBoxCellShifts) {
  EditorColumn box = Col({1, 0, 1}, 5);
  box.value[4] = 1;
  box.filled[4] = 1;
  InsertBoxInColumn(box, 2);  // a clear box at row 2; the box of the last row is lost
  EXPECT_EQ(Show(box, 5), "1,0,0,1,_");
  DeleteBoxInColumn(box, 1);  // up from row 1; the last box clear
  EXPECT_EQ(Show(box, 5), "0,0,1,_,_");
  EXPECT_EQ(box.value[4], 0.0f);
}

TEST(DataEditorColumns, ColumnMathFromTheCurrentRowDown) {
  EditorColumn c = Col({1, 2, 3, 4});
  EXPECT_TRUE(ColumnMath(c, 3, 2.0f, true));
  EXPECT_EQ(Show(c, 4), "1,2,6,8");
  EditorColumn holes = Col({1, E, 3});
  EXPECT_TRUE(ColumnMath(holes, 1, 10.0f, false));
  EXPECT_EQ(Show(holes, 4), "11,_,13,_");  // the empty cell stays empty
  EditorColumn empty;
  EXPECT_FALSE(ColumnMath(empty, 1, 2.0f, true));
  EXPECT_EQ(LastFilledRow(empty), 0);
  EditorColumn above = Col({1, 2});
  EXPECT_FALSE(ColumnMath(above, 3, 2.0f, true));
}

// Results a REAL cannot hold, from the current row down: the first such row
// and whether it lies beyond single precision or below it (a product of two
// values other than 0 that comes out as 0); a factor of 0 and a sum of 0 are values.
TEST(DataEditorColumns, ColumnMathOutsideRealNamesTheFirstRow) {
  struct Case {
    std::vector<float> values;
    int from;
    float x;
    bool multiply;
    int row;
    bool beyond;
  };
  const Case cases[] = {
      {{1.0f, 1e30f, 1e10f}, 1, 1e20f, true, 2, true},
      {{1e30f, 1e10f, 1.0f}, 3, 1e20f, true, 0, false},  // rows above the current one are left
      {{3e38f, 1.0f}, 1, 3e38f, false, 1, true},
      {{1e-30f, 5.0f, 1e-3f}, 2, 1e-44f, true, 3, false},
      {{7.0f, E, 1e-3f}, 1, 0.0f, true, 0, false},
      {{-2.0f}, 1, 2.0f, false, 0, false},
  };
  for (const Case& c : cases) {
    bool beyond = !c.beyond;
    EXPECT_EQ(ColumnMathOutsideReal(Col(c.values), c.from, c.x, c.multiply, beyond), c.row) << c.x;
    EXPECT_EQ(beyond, c.beyond) << c.x;
  }
}

TEST(DataEditorColumns, CountLeading) {
  const float a[] = {3, 2, NAN, 1, 0, 5};
  EXPECT_EQ(CountLeadingPositive(a, 6), 4);  // NaN does not stop it; 0 does
  EXPECT_EQ(CountLeadingNonNegative(a, 6), 6);
  const float b[] = {0, 1, -1};
  EXPECT_EQ(CountLeadingPositive(b, 3), 0);
  EXPECT_EQ(CountLeadingNonNegative(b, 3), 2);
  EXPECT_EQ(CountLeadingPositive(a, 0), 0);
}

}  // namespace
