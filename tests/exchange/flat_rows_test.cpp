/*
 * Tests the row reader: ExamineFlatRow splits one line into words, converts the words a
 * FlatColumnChoice names, and reports a kind with values and per-slot failure flags.
 * ForEachFlatRow passes each row of a FlatRowSource built from text to a callback, applying the
 * first and last row limits by line number, blank lines included. The path helpers FlatBaseName
 * and FlatNameFromPath are checked separately.
 */
#include "exchange/flat_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exchange/flat_row_source.h"
#include "exchange/text_lines.h"

namespace {

// A chosen word converts whole or not at all.
TEST(FlatNumbers, WordsConvertWholeOrNotAtAll) {
  struct Case {
    const char* word;
    bool converts;
    double value;
  };
  // Single precision's range decides 1e39 against 1E+38, and a Fortran D exponent counts as E;
  // NaN, infinity and hexadecimal forms are refused.
  const Case cases[] = {
      {"12", true, 12},
      {"-3.5", true, -3.5},
      {"+.25", true, 0.25},
      {"7.", true, 7},
      {"1.234567890123456789e-05", true, 1.234567890123456789e-05},  // not cut at 20 characters
      {"2.5D3", true, 2500},
      {"2.5d-0003", true, 0.0025},
      {"1E+38", true, 1e38},
      {"1234567890123456789012345", true, 1.2345678901234568e24},
      {"1e39", false, 0},  // outside single precision
      {"-1e39", false, 0},
      {"NaN", false, 0},
      {"nan", false, 0},
      {"Inf", false, 0},
      {"-Infinity", false, 0},
      {"1e", false, 0},
      {"e5", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"12a", false, 0},
      {"1.2.3", false, 0},
      {"0x10", false, 0},
  };
  FlatColumnChoice one;
  one.column[0] = 2;
  one.count = 1;
  for (const Case& c : cases) {
    // The word stands second among three, and only column 2 is chosen, so "x" and "y" never fail
    // the row.
    const FlatRow row = ExamineFlatRow(std::string("x ") + c.word + " y", 1, one);
    EXPECT_EQ(row.kind, FlatRowKind::kFull) << c.word;
    EXPECT_EQ(row.failed[0], !c.converts) << c.word;
    // A refused word leaves its slot at 0.
    EXPECT_FLOAT_EQ(row.value[0], static_cast<float>(c.converts ? c.value : 0.0)) << c.word;
  }
}

TEST(FlatNames, BaseNameCutsAtEitherSlashAndTheNameAtTheFirstDot) {
  EXPECT_EQ(FlatBaseName("/data/x/site12.dat"), "site12.dat");
  EXPECT_EQ(FlatBaseName("C:\\surveys\\site12.dat"), "site12.dat");
  EXPECT_EQ(FlatNameFromPath("/a\\b/site12.v2.dat"), "site12");
  EXPECT_EQ(FlatNameFromPath("plain"), "plain");
}

// Fills column slots in list order and sets count to their number; zero first and last rows leave
// the row limits off.
FlatColumnChoice Columns(std::initializer_list<int> cols, int first = 0, int last = 0) {
  FlatColumnChoice c;
  int j = 0;
  for (int col : cols) c.column[j++] = col;
  c.count = j;
  c.firstRow = first;
  c.lastRow = last;
  return c;
}

TEST(FlatRows, SeparatorsShortLongAndCoincidingColumns) {
  struct Case {
    const char* line;
    std::initializer_list<int> columns;
    FlatRowKind kind;
    std::vector<float> values;  // of the chosen columns
    std::vector<bool> failed;
  };
  // A chosen column past the last word makes the row short, with 0 in its slot and no failure;
  // column 2147483647 is simply never reached.
  const Case cases[] = {
      {"1 2 3", {1, 3}, FlatRowKind::kFull, {1, 3}, {false, false}},
      {"1,2,3", {1, 3}, FlatRowKind::kFull, {1, 3}, {false, false}},
      {"1\t2\t3", {1, 3}, FlatRowKind::kFull, {1, 3}, {false, false}},
      {"1,,2,,3", {1, 3}, FlatRowKind::kFull, {1, 3}, {false, false}},  // an empty field is no column
      {" \t1 ,\x7f 2 \xb0 3  ", {1, 3}, FlatRowKind::kFull, {1, 3}, {false, false}},
      {"1 2 3 x y z", {2, 3}, FlatRowKind::kFull, {2, 3}, {false, false}},  // extra words ignored
      {"1 2", {1, 3}, FlatRowKind::kShort, {1, 0}, {false, false}},
      {"AB/2 MN RHO", {1, 3}, FlatRowKind::kFull, {0, 0}, {true, true}},
      {"x 5 y", {2}, FlatRowKind::kFull, {5}, {false}},  // other words may hold any text
      {"4 5 6", {2, 2, 3}, FlatRowKind::kFull, {5, 0, 6}, {false, false, false}},  // first match wins
      {"4 5 6", {0, 3}, FlatRowKind::kFull, {0, 6}, {false, false}},               // 0 never matches
      {"4 5 6", {2147483647}, FlatRowKind::kShort, {0}, {false}},
  };
  for (const Case& c : cases) {
    const FlatRow row = ExamineFlatRow(c.line, 1, Columns(c.columns));
    EXPECT_EQ(row.kind, c.kind) << c.line;
    for (std::size_t j = 0; j < c.values.size(); ++j) {
      EXPECT_EQ(row.value[j], c.values[j]) << c.line << " column " << j;
      EXPECT_EQ(row.failed[j], c.failed[j]) << c.line << " column " << j;
    }
  }
}

TEST(FlatRows, RowLimitsCountEveryLineBlankOrNot) {
  // Two blank lines, a heading on line 3, data from line 4; first row 3 and last row 5 in force.
  const std::string text = "\n   \nAB/2 RHO\n1 10\n2 20\n3 30\n";
  FlatRowSource src;
  FlatRowSourceFromText(text, "t", src);
  std::vector<int> rows;
  std::vector<float> spacings;
  ForEachFlatRow(src, Columns({1, 2}, 3, 5), [&](const FlatRow& row) {
    rows.push_back(row.kind == FlatRowKind::kFull && !row.anyFailed() ? 1 : 0);
    if (!row.anyFailed()) spacings.push_back(row.value[0]);
    return true;
  });
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 1}));  // line 3 examined and refused; line 6 not read
  EXPECT_EQ(spacings, (std::vector<float>{1, 2}));

  // Limits not in force (zero or negative) read everything.
  int seen = 0;
  ForEachFlatRow(src, Columns({1, 2}, -3, -4), [&](const FlatRow&) { return ++seen, true; });
  // Blank lines never reach the callback: only the heading and three data lines are counted.
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(ExamineFlatRow("1 2", 2, Columns({1}, 3)).kind, FlatRowKind::kIgnored);
  EXPECT_EQ(ExamineFlatRow("1 2", 6, Columns({1}, 0, 5)).kind, FlatRowKind::kEnd);
  EXPECT_EQ(ExamineFlatRow("   ", 1, Columns({1})).kind, FlatRowKind::kIgnored);
}

}  // namespace
