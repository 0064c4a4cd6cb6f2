// The row update of the voltage and current editor: apparent resistivity from
// the cells of a row, written back by magnitude, or an empty result cell; and
// the editor itself as a user types cells whose derived values overflow.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "editors/data_editor_voltage_current.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"

namespace {

class VoltageCurrentRowTest : public EditorTest {};

TEST_F(VoltageCurrentRowTest, RowsWithAndWithoutAResult) {
  SoundingData d;
  d.H.DataType = "Wenner Array";
  ASSERT_EQ(WDialogLoad(kDialogVoltageCurrent), 0);
  const int g = kGridVoltageCurrent;
  auto cell = [&](int c, int r) { return KitScriptGridCellText(kDialogVoltageCurrent, g, c, r); };
  // Row 1 complete; row 2 without current; row 3 without spacing; row 4 a negative voltage.
  const float rows[4][3] = {{10, 100, 50}, {10, 100, 0}, {0, 100, 50}, {10, -100, 50}};
  for (int r = 1; r <= 4; ++r) {
    if (rows[r - 1][0] > 0) WGridPutCellReal(g, 2, r, rows[r - 1][0]);
    WGridPutCellReal(g, 3, r, rows[r - 1][1]);
    if (rows[r - 1][2] > 0) WGridPutCellReal(g, 4, r, rows[r - 1][2]);
    WGridPutCellReal(g, 5, r, 7.0f);    // a stale ratio
    WGridPutCellReal(g, 6, r, 999.0f);  // a stale result
  }
  UpdateVoltageCurrentRow(g, d, 1, 1000, 3, 6, 1);
  // By magnitude: "(F8.4)" above 1, "(F8.3)" above 10, "(F8.2)" above 100 (the
  // cell shows the text without its leading blanks).
  EXPECT_EQ(cell(5, 1), "2.0000");
  EXPECT_EQ(cell(6, 1), "125.66");
  EXPECT_EQ(cell(3, 1), "100.000");
  // The ratio is what the voltage and current give, or none; never the old one.
  EXPECT_EQ(cell(5, 3), "2.0000");
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(cell(6, r), "") << r;
    if (r != 3) {
      EXPECT_EQ(cell(5, r), "") << r;
    }
  }
  float v = 0;
  WGridGetCellReal(g, 3, 4, v);
  EXPECT_EQ(v, -100.0f);  // the typed cells keep what they held
  WDialogUnload(kDialogVoltageCurrent);
}

TEST_F(VoltageCurrentRowTest, SchlumbergerNeedsMnAndRatioModeDerivesTheVoltage) {
  SoundingData d;
  d.H.DataType = "Schlumberger Array";
  ASSERT_EQ(WDialogLoad(kDialogVoltageCurrentSchlumberger), 0);
  const int g = kGridVoltageCurrentSchlumberger;
  // AB/2 10, MN 2, ratio 2.5, current 4: voltage 10, factor 24.75.
  WGridPutCellReal(g, 2, 1, 10.0f);
  WGridPutCellReal(g, 3, 1, 2.0f);
  WGridPutCellReal(g, 5, 1, 4.0f);
  WGridPutCellReal(g, 6, 1, 2.5f);
  // Row 2 without MN.
  WGridPutCellReal(g, 2, 2, 10.0f);
  WGridPutCellReal(g, 5, 2, 4.0f);
  WGridPutCellReal(g, 6, 2, 2.5f);
  UpdateVoltageCurrentRow(g, d, 1, 1000, 4, 7, 3);
  float v = 0, rho = 0;
  WGridGetCellReal(g, 4, 1, v);
  WGridGetCellReal(g, 7, 1, rho);
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(rho, 24.75f * (2.5f * 6.2832f));
  // Without MN no apparent resistivity, but the voltage its ratio and current give.
  EXPECT_EQ(WInfoGridCell(g, 7, 2, kKitCellHasValue), 0);
  WGridGetCellReal(g, 4, 2, v);
  EXPECT_EQ(v, 10.0f);
  WDialogUnload(kDialogVoltageCurrentSchlumberger);
}

// A ratio or apparent resistivity beyond single precision is no result: the
// row keeps empty ratio and result cells, and its typed cells as they were.
TEST_F(VoltageCurrentRowTest, AResultBeyondSinglePrecisionLeavesTheRowWithoutOne) {
  SoundingData d;
  d.H.DataType = "Wenner Array";
  ASSERT_EQ(WDialogLoad(kDialogVoltageCurrent), 0);
  const int g = kGridVoltageCurrent;
  WGridPutCellReal(g, 2, 1, 10.0f);
  WGridPutCellReal(g, 3, 1, 3.0e38f);  // V / I overflows
  WGridPutCellReal(g, 4, 1, 1.0e-3f);
  WGridPutCellReal(g, 6, 1, 999.0f);  // a stale result
  UpdateVoltageCurrentRow(g, d, 1, 1000, 3, 6, 1);
  EXPECT_EQ(WInfoGridCell(g, 5, 1, kKitCellHasValue), 0);
  EXPECT_EQ(WInfoGridCell(g, 6, 1, kKitCellHasValue), 0);
  float v = 0;
  WGridGetCellReal(g, 3, 1, v);
  EXPECT_EQ(v, 3.0e38f);
  WDialogUnload(kDialogVoltageCurrent);
}

// Typed cells whose ratio, voltage, current or apparent resistivity would lie
// beyond single precision: the cells that would get it keep what they held,
// the typed cell keeps the typed value, the row keeps no apparent resistivity
// (nor, for a voltage typed, a ratio of earlier values), no cell holds inf or
// NaN, and a message names the typed cell, the row and the cause.
TEST_F(VoltageCurrentRowTest, TypedCellsNeverGiveACellBeyondSinglePrecision) {
  struct Case {
    std::vector<std::pair<int, const char*>> setup;  // column and text, row 1
    int column;                                      // the cell typed last
    const char* text;
    std::vector<int> kept;     // columns whose cell must not change
    std::vector<int> emptied;  // columns whose cell must be empty
    const char* says;
  };
  // Wenner: 2 spacing, 3 voltage, 4 current, 5 ratio, 6 apparent resistivity.
  const Case cases[] = {
      {{{2, "10"}, {3, "100"}, {4, "0.001"}},
       3,
       "3e38",
       {4},
       {5, 6},
       "V (mV), row 1: the computed V/I is beyond single precision"},
      {{{2, "10"}, {3, "100"}, {4, "50"}},
       5,
       "1e37",
       {3, 4},
       {6},
       "V/I, row 1: the computed voltage is beyond single precision"},
      {{{2, "10"}, {3, "3e38"}},
       5,
       "0.001",
       {3, 4},
       {4, 6},
       "V/I, row 1: the computed current is beyond single precision"},
      {{{2, "10"}, {3, "100"}, {4, "50"}},
       2,
       "1e38",
       {3, 4, 5},
       {6},
       "Spacing, row 1: the computed apparent resistivity is beyond single precision"},
  };
  const int dlg = kDialogVoltageCurrent, g = kGridVoltageCurrent;
  auto texts = [&] {
    std::vector<std::string> t;
    for (int c = 2; c <= 6; ++c) t.push_back(KitScriptGridCellText(dlg, g, c, 1));
    return t;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    KitScriptEnd();
    KitScriptBegin();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::vector<std::string> before, after;
    std::vector<float> values;
    KitScriptAddStep([&] {
      for (const auto& [column, text] : c.setup) KitScriptUserGridCell(dlg, g, column, 1, text);
      KitScriptUserGridCell(dlg, g, 2, 2);  // leaves the last cell
    });
    KitScriptAddStep([&] {
      before = texts();
      KitScriptUserGridCell(dlg, g, c.column, 1, c.text);
      KitScriptUserGridCell(dlg, g, 2, 2);
    });
    KitScriptAddStep([&] {
      after = texts();
      for (int col = 2; col <= 6; ++col) {
        float v = 0.0f;
        WGridGetCellReal(g, col, 1, v);
        values.push_back(v);
      }
      KitScriptUserClick(dlg, kButtonCancel);
    });
    SoundingData d;
    d.H.DataType = "Wenner Array";
    d.H.ValueCount = 1;
    Logical cancelled = false;
    EditVoltageCurrentData(d, cancelled);
    ASSERT_EQ(after.size(), 5u);
    for (int col : c.kept) EXPECT_EQ(after[col - 2], before[col - 2]) << "column " << col;
    for (int col : c.emptied) EXPECT_EQ(after[col - 2], "") << "column " << col;
    EXPECT_NE(after[c.column - 2], "") << "the typed cell";
    for (float v : values) EXPECT_TRUE(std::isfinite(v)) << v;
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
    EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.says);
  }
}

}  // namespace

namespace {

class VoltageCurrentRefusalTest : public EditorTest {};

// A Schlumberger row whose MN is at least twice AB/2 is refused with a box
// once for each change of the row: leaving its cells again, the click that
// goes back to the MN cell included, says nothing more; a new wrong MN says
// it again, and so does a wrong MN after a right one.
TEST_F(VoltageCurrentRefusalTest, TheNoFactorBoxComesOncePerChangeOfTheRow) {
  const int dlg = kDialogVoltageCurrentSchlumberger, g = kGridVoltageCurrentSchlumberger;
  constexpr int kAb = 2, kMn = 3, kV = 4, kI = 5, kRho = 7;
  for (int k = 0; k < 20; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  std::vector<std::size_t> boxes;  // the count after each step
  std::string rho;
  // Each step: type a cell (or only click one), then go to another cell of the row.
  const auto step = [&](int column, const char* text, int next) {
    KitScriptAddStep([&, column, text, next] {
      if (text != nullptr) KitScriptUserGridCell(dlg, g, column, 1, text);
      KitScriptUserGridCell(dlg, g, next, 1);
    });
    KitScriptAddStep([&] { boxes.push_back(KitScriptMessageBoxes().size()); });
  };
  KitScriptAddStep([&] {
    for (const auto& [column, text] : {std::pair{kAb, "1"}, {kMn, "1"}, {kV, "100"}})
      KitScriptUserGridCell(dlg, g, column, 1, text);
  });
  step(kI, "50", kAb);     // a right row: its apparent resistivity
  step(kMn, "4", kV);      // wrong: the box
  step(kV, nullptr, kMn);  // leaves the voltage cell for the MN cell: no box
  step(kMn, nullptr, kI);  // leaves MN unchanged: no box
  step(kMn, "5", kV);      // another wrong MN: the box
  step(kMn, "1", kV);      // mended
  KitScriptAddStep([&] { rho = KitScriptGridCellText(dlg, g, kRho, 1); });
  step(kMn, "4", kV);  // wrong again: the box
  KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonCancel); });
  SoundingData d;
  d.H.DataType = "Schlumberger Array";
  d.H.ValueCount = 1;
  d.H.VoltageCurrentData = true;
  Logical cancelled = false;
  EditVoltageCurrentData(d, cancelled);
  EXPECT_EQ(boxes, (std::vector<std::size_t>{0, 1, 1, 1, 2, 2, 3}));
  EXPECT_NE(rho, "");
  for (const KitScriptMessageBox& b : KitScriptMessageBoxes())
    EXPECT_EQ(b.message, "MN must be less than twice AB/2 (row 1)");
  EXPECT_TRUE(cancelled);
}

}  // namespace
