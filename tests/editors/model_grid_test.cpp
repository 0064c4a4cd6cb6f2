// The model grid on the real dialogs: fill, the depth columns kept consistent,
// the store with its checks, and the six grid commands (rows 1000 and empty columns
// included).

#include "editors/model_grid.h"

#include <gtest/gtest.h>

#include "core/ui/grid_cells.h"
#include "editors/model_editor.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "kit/kit_script.h"
#include "model_records.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "support/record_snapshot.h"

namespace {

using modeltest::Flags;
using modeltest::SetModel;
using modeltest::Values;

constexpr float E = kEmptyValue;
constexpr int kGrid = kFieldModelGrid;
// Columns of the one-value model grid (kDialogResistivityModel).
constexpr int kRho = 2, kRhoFix = 3, kThick = 4, kDepth = 5, kElev = 6, kBoundaryFix = 7;

class ModelGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    SetModel(r_, {100, 10, 1000}, {5, 20});
    r_.D.H.Elevation = 100.0f;
  }
  void TearDown() override {
    KitScriptEnd();
    KitWindowClose();
  }
  // Loads the dialog of the record's layout and fills its grid.
  void Open() {
    const ModelGridLayout g = ModelGridLayoutFor(r_.M.ValuesPerLayer);
    ASSERT_EQ(WDialogLoad(g.dialog), 0);
    FirstFillModelGrid(r_);
  }
  static std::vector<float> Column(int column, int rows, int grid = kGrid) {
    std::vector<float> v;
    for (int i = 1; i <= rows; ++i) {
      float x = 0;
      GetGridReal(grid, column, i, x);
      v.push_back(x);
    }
    return v;
  }
  static void Put(int column, const std::vector<float>& v, int first = 1) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      const int row = first + static_cast<int>(i);
      if (v[i] == E) {
        WGridClearCell(kGrid, column, row);
      } else {
        PutGridReal(kGrid, column, row, v[i]);
      }
    }
  }
  static int Box(int column, int row) {
    int state = 0;
    WGridGetCellCheckBox(kGrid, column, row, state);
    return state;
  }
  void Command(int button, int column, int row) {
    WGridSetCell(kGrid, column, row);
    ModelGridCommand(r_, button, numbers_);
  }

  SoundingRecord r_;
  ModelGridNumbersRecord numbers_;
};

TEST_F(ModelGridTest, FirstFillFromThicknessesOrDepths) {
  r_.M.LFIX(2) = true;
  r_.M.LFIX(4) = true;
  Open();
  EXPECT_EQ(Column(1, 2), (std::vector<float>{1, 2}));
  EXPECT_EQ(KitScriptGridCellText(kDialogResistivityModel, kGrid, 1, 1000), "1000");
  EXPECT_EQ(Column(kRho, 4), (std::vector<float>{100, 10, 1000, E}));
  EXPECT_EQ(Column(kThick, 3), (std::vector<float>{5, 20, E}));
  EXPECT_EQ(Column(kDepth, 3), (std::vector<float>{5, 25, E}));
  EXPECT_EQ(Column(kElev, 3), (std::vector<float>{95, 75, E}));
  EXPECT_EQ(Box(kRhoFix, 2), 1);
  EXPECT_EQ(Box(kRhoFix, 1), 0);
  EXPECT_EQ(Box(kBoundaryFix, 1), 1);
  // Depths given: "Thick" row 1 is the first depth.
  SetModel(r_, {100, 10, 1000}, {5, 25}, true);
  Open();
  EXPECT_EQ(Column(kThick, 2), (std::vector<float>{5, 20}));
  EXPECT_EQ(Column(kDepth, 2), (std::vector<float>{5, 25}));
  EXPECT_EQ(Column(kElev, 2), (std::vector<float>{95, 75}));
  // One layer: the boundary columns stay empty.
  SetModel(r_, {100}, {});
  Open();
  EXPECT_EQ(Column(kRho, 2), (std::vector<float>{100, E}));
  EXPECT_EQ(Column(kThick, 1), std::vector<float>{E});
  EXPECT_EQ(ModelGridLastValueRow(ModelGridLayoutFor(1), kElev), 0);
}

TEST_F(ModelGridTest, DepthColumnsFollowTheColumnChanged) {
  Open();
  struct Case {
    const char* what;
    int column;
    std::vector<float> typed;  // rows 1.. of the changed column
    std::vector<float> thick, depth, elev;
  };
  const std::vector<Case> cases = {
      {"thick", kThick, {5, 10, 20}, {5, 10, 20}, {5, 15, 35}, {95, 85, 65}},
      {"depth", kDepth, {2, 12}, {2, 10, 23}, {2, 12, 35}, {98, 88, 65}},
      {"elev", kElev, {90, 50}, {10, 40, -15}, {10, 50, 35}, {90, 50, 65}},
      // A hole empties what would be derived from it.
      {"thick with a hole", kThick, {5, E, 20}, {5, E, 20}, {5, E, E}, {95, E, E}},
      {"depth with a hole", kDepth, {5, E, 30}, {5, E, E}, {5, E, 30}, {95, E, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(kThick, {5, 10, 20});
    Put(kDepth, {5, 15, 35});
    Put(kElev, {95, 85, 65});
    Put(c.column, c.typed);
    UpdateModelDepthColumns(r_, c.column);
    EXPECT_EQ(Column(kThick, 3), c.thick);
    EXPECT_EQ(Column(kDepth, 3), c.depth);
    EXPECT_EQ(Column(kElev, 3), c.elev);
  }
  // The surface elevation: "Elev" from "Depth".
  r_.D.H.Elevation = 10.0f;
  UpdateModelDepthColumns(r_, 0);
  EXPECT_EQ(Column(kElev, 3), (std::vector<float>{5, E, -20}));
  // Other columns do nothing.
  UpdateModelDepthColumns(r_, kRho);
  EXPECT_EQ(Column(kDepth, 3), (std::vector<float>{5, E, 30}));
}

// A running depth or elevation, or a thickness from elevations, beyond single
// precision is left empty, never shown as a value; the first such row and its
// column are returned (by row, then column), with the message the editor shows.
TEST_F(ModelGridTest, DerivedColumnsBeyondSinglePrecisionAreLeftEmpty) {
  Open();
  struct Case {
    const char* what;
    int column;
    std::vector<float> typed;
    int row, derived;
    std::vector<float> thick, depth, elev;
    const char* says;  // typed in row 2
  };
  const std::vector<Case> cases = {
      {"thick",
       kThick,
       {3e38f, 3e38f, 20},
       2,
       kDepth,
       {3e38f, 3e38f, 20},
       {3e38f, E, E},
       {-3e38f, E, E},
       "Thick, row 2: the computed depth is beyond single precision"},
      {"elev",
       kElev,
       {-3e38f, 3e38f},
       2,
       kThick,
       {3e38f, E, 3e38f},
       {3e38f, -3e38f, 35},
       {-3e38f, 3e38f, 65},
       "Elev, row 2: the computed thickness is beyond single precision"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(kThick, {5, 10, 20});
    Put(kDepth, {5, 15, 35});
    Put(kElev, {95, 85, 65});
    Put(c.column, c.typed);
    int derived = 0;
    EXPECT_EQ(UpdateModelDepthColumns(r_, c.column, 1, 0, &derived), c.row);
    EXPECT_EQ(derived, c.derived);
    EXPECT_EQ(Column(kThick, 3), c.thick);
    EXPECT_EQ(Column(kDepth, 3), c.depth);
    EXPECT_EQ(Column(kElev, 3), c.elev);
    EXPECT_EQ(ModelDerivedBeyondRealMessage(r_, c.column, 2, derived, c.row), c.says);
  }
  // The surface elevation: "Elev" from "Depth".
  Put(kDepth, {5, 3e38f, 35});
  r_.D.H.Elevation = -1e38f;
  int derived = 0;
  EXPECT_EQ(UpdateModelDepthColumns(r_, 0, 1, 0, &derived), 2);
  EXPECT_EQ(Column(kElev, 3), (std::vector<float>{-1e38f - 5, E, -1e38f - 35}));
  EXPECT_EQ(ModelDerivedBeyondRealMessage(r_, 0, 0, derived, 2),
            "Surface elevation: the computed elevation of row 2 is beyond single precision");
}

TEST_F(ModelGridTest, StoreReadsTheGridIntoTheModel) {
  SetModel(r_, {1, 2}, {3}, false, {4, 5});  // an IP model: kDialogResistivityIpModel
  Open();
  constexpr int g = kFieldModelIpGrid;
  // IP values keep their own range: zero and negative ones are stored.
  const float rho[] = {100, 10, 1000}, pfe[] = {1, 0, -3}, thick[] = {5, 20};
  for (int i = 1; i <= 3; ++i) {
    PutGridReal(g, 2, i, rho[i - 1]);
    PutGridReal(g, 4, i, pfe[i - 1]);
    if (i < 3) PutGridReal(g, 6, i, thick[i - 1]);
  }
  PutGridReal(g, 7, 1, 5);
  PutGridReal(g, 7, 2, 26);  // the depths, stored when kFieldModelUseDepths is ticked
  WGridPutCellCheckBox(g, 3, 3, 1);
  WGridPutCellCheckBox(g, 5, 1, 1);
  WGridPutCellCheckBox(g, 9, 2, 1);
  WDialogPutReal(kFieldModelSurfaceElevation, 250.0f);
  Logical cancel;
  StoreModelGrid(r_, cancel);
  EXPECT_FALSE(static_cast<bool>(cancel));
  EXPECT_EQ(r_.M.LayerCount, 3);
  EXPECT_EQ(r_.M.ParameterCount, 8);
  EXPECT_EQ(Values(r_.M.PAR), (std::vector<float>{100, 10, 1000, 1, 0, -3, 5, 20}));
  EXPECT_EQ(Flags(r_.M.LFIX), (std::vector<bool>{false, false, true, true, false, false, false, true}));
  EXPECT_EQ(Values(r_.M.PARU), std::vector<float>(8, 0.0f));
  EXPECT_EQ(Values(r_.M.PARD), std::vector<float>(8, 0.0f));
  EXPECT_EQ(Flags(r_.M.LMTP), std::vector<bool>(8, false));
  EXPECT_EQ(r_.D.H.Elevation, 250.0f);
  EXPECT_FALSE(static_cast<bool>(r_.M.DepthsGiven));
  WDialogPutCheckBox(kFieldModelUseDepths, 1);
  StoreModelGrid(r_, cancel);
  EXPECT_TRUE(static_cast<bool>(r_.M.DepthsGiven));
  EXPECT_EQ(Values(r_.M.PAR), (std::vector<float>{100, 10, 1000, 1, 0, -3, 5, 26}));
}

TEST_F(ModelGridTest, StoreRefusesEveryCellThatIsNotAPhysicalValue) {
  struct Case {
    const char* what;
    bool depths;                // "Use Depth Instead of Thickness" ticked
    int column, row;            // the cell changed from the filled 3-layer grid
    float value;                // E empties it
    int faultColumn, faultRow;  // where the current cell goes
    const char* message;
  };
  const char* notAll = "Not all cells contain valid values";
  const Case cases[] = {
      {"hole in Rho", false, kRho, 2, E, kRho, 2, "(Rho, row 2)"},
      {"hole in Thick", false, kThick, 1, E, kThick, 1, "(Thick, row 1)"},
      {"thickness of the half-space", false, kThick, 3, 7, kThick, 3,
       "(Thick, row 3: the last layer has no thickness)"},
      {"a thickness below the last layer", false, kThick, 4, 7, kThick, 3, "(Thick, row 3)"},
      // A depth or an elevation below the last layer makes the rows above it layers too.
      {"a depth below the last layer", false, kDepth, 4, 30, kThick, 3, "(Thick, row 3)"},
      {"an elevation in the grid's last row", false, kElev, 1000, 7, kThick, 3, "(Thick, row 3)"},
      {"an elevation below the last layer, depths stored", true, kElev, 5, 7, kDepth, 3, "(Depth, row 3)"},
      {"a value beyond the empty-cell value", false, kRho, 3, 3e25f, kRho, 3, "(Rho, row 3)"},
      {"zero resistivity", false, kRho, 2, 0, kRho, 2, "Rho must be positive (row 2)"},
      {"negative resistivity", false, kRho, 1, -5, kRho, 1, "Rho must be positive (row 1)"},
      {"zero thickness", false, kThick, 2, 0, kThick, 2, "Thick must be positive (row 2)"},
      // With depths stored, the depth column is checked, whatever "Thick" holds.
      {"hole in Depth", true, kDepth, 2, E, kDepth, 2, "(Depth, row 2)"},
      {"negative depth", true, kDepth, 1, -3, kDepth, 1, "Depth must be positive (row 1)"},
      {"depth above the one before", true, kDepth, 2, 4, kDepth, 2,
       "Depth must be greater than the depth above (row 2)"},
      {"equal depths", true, kDepth, 2, 5, kDepth, 2, "Depth must be greater than the depth above (row 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetModel(r_, {100, 10, 1000}, {5, 20});
    const SoundingRecord before = r_;
    Open();
    Put(c.column, {c.value}, c.row);
    WDialogPutCheckBox(kFieldModelUseDepths, c.depths ? 1 : 0);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Logical cancel;
    StoreModelGrid(r_, cancel);
    EXPECT_TRUE(static_cast<bool>(cancel));
    ASSERT_FALSE(KitScriptMessageBoxes().empty());
    const std::string expected = c.message[0] == '(' ? std::string(notAll) + " " + c.message : c.message;
    EXPECT_EQ(KitScriptMessageBoxes().back().message, expected);
    EXPECT_EQ(KitInfoGrid(kGrid, kKitGridCurrentColumn), c.faultColumn);
    EXPECT_EQ(KitInfoGrid(kGrid, kKitGridCurrentRow), c.faultRow);
    EXPECT_EQ(recordsnap::Changed(recordsnap::Of(before), recordsnap::Of(r_)), "");  // nothing stored
  }
  // A conductivity model names its first column as it is headed.
  SetModel(r_, {100, 10, 1000}, {5, 20});
  r_.D.H.DataType = "EM Conductivity Data";
  Open();
  Put(kRho, {0}, 1);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Logical refused;
  StoreModelGrid(r_, refused);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Sigma must be positive (row 1)");
  r_.D.H.DataType = "";
  // An empty grid: LayerCount 0, the arrays untouched, no message.
  const std::size_t boxes = KitScriptMessageBoxes().size();
  SetModel(r_, {100, 10, 1000}, {5, 20});
  ASSERT_EQ(WDialogLoad(kDialogResistivityModel), 0);
  WDialogPutCheckBox(kFieldModelUseDepths, 1);
  Logical cancel;
  StoreModelGrid(r_, cancel);
  EXPECT_TRUE(static_cast<bool>(cancel));
  EXPECT_EQ(r_.M.LayerCount, 0);
  EXPECT_TRUE(static_cast<bool>(r_.M.DepthsGiven));
  EXPECT_EQ(Values(r_.M.PAR), (std::vector<float>{100, 10, 1000, 5, 20}));
  EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
}

// Rows emptied from the bottom in the running editor, each cell as a person empties it
// (its editor opened, BackSpace, Return), then OK: an emptied thickness, depth or
// elevation empties what was derived from it, so the rows left empty are no layers
// and the rows above are stored, by thickness or by depth.
TEST_F(ModelGridTest, RowsEmptiedFromTheBottomAreNoLongerLayers) {
  KitWindowSpec layout;
  layout.width = 800;
  layout.height = 600;
  ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
  struct Cell {
    int column, row;
  };
  struct Case {
    const char* what;
    bool depths;                  // the model by depths (5, 25, 35, 75), else by thickness
    std::vector<Cell> emptied;    // in turn
    std::vector<float> expected;  // PAR stored
  };
  const std::vector<float> three = {100, 10, 1000, 5, 20}, threeByDepth = {100, 10, 1000, 5, 25};
  const std::vector<Case> cases = {
      {"the half-space", false, {{kRho, 5}, {kThick, 4}}, {100, 10, 1000, 30, 5, 20, 10}},
      {"two layers", false, {{kRho, 5}, {kRho, 4}, {kThick, 4}, {kThick, 3}}, three},
      {"two layers, their elevations", false, {{kRho, 5}, {kRho, 4}, {kElev, 4}, {kElev, 3}}, three},
      {"two layers, their depths", false, {{kRho, 5}, {kRho, 4}, {kDepth, 4}, {kDepth, 3}}, three},
      {"every cell of two rows",
       false,
       {{kRho, 5}, {kRho, 4}, {kThick, 4}, {kDepth, 4}, {kElev, 4}, {kThick, 3}, {kDepth, 3}, {kElev, 3}},
       three},
      {"two layers by depth", true, {{kRho, 5}, {kRho, 4}, {kDepth, 4}, {kDepth, 3}}, threeByDepth},
      {"two layers by depth, their thicknesses",
       true,
       {{kRho, 5}, {kRho, 4}, {kThick, 4}, {kThick, 3}},
       threeByDepth},
      {"the half-space by depth, its elevation",
       true,
       {{kRho, 5}, {kElev, 4}},
       {100, 10, 1000, 30, 5, 25, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitScriptEnd();
    KitScriptBegin();
    SoundingRecord s, sm;
    if (c.depths) {
      SetModel(s, {100, 10, 1000, 30, 300}, {5, 25, 35, 75}, true);
    } else {
      SetModel(s, {100, 10, 1000, 30, 300}, {5, 20, 10, 40});
    }
    for (const Cell& cell : c.emptied) {
      KitScriptAddStep(
          [cell] { KitScriptUserGridTyping(kDialogResistivityModel, kGrid, cell.column, cell.row, ""); });
      KitScriptAddStep([] { KitScriptUserKey(kDialogResistivityModel, "BackSpace"); });
      KitScriptAddStep([] { KitScriptUserKey(kDialogResistivityModel, "Return"); });
    }
    KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
    DataGraphFrames dataFrames;
    ModelGraphFrames modelFrames;
    InversionControl control;
    Logical cancelled = true;
    EditModelDialog(s, sm, dataFrames, modelFrames, control, false, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    for (const KitScriptMessageBox& box : KitScriptMessageBoxes()) ADD_FAILURE() << box.message;
    EXPECT_FALSE(static_cast<bool>(cancelled));
    EXPECT_EQ(static_cast<bool>(s.M.DepthsGiven), c.depths);
    EXPECT_EQ(Values(s.M.PAR), c.expected);
  }
}

TEST_F(ModelGridTest, InsertAndDeleteRowsMoveTheLayers) {
  r_.M.LFIX(2) = true;  // layer 2's resistivity fixed
  Open();
  Command(kModelButtonInsertRow, kRho, 2);  // layer 2 duplicated, its flag with it
  EXPECT_EQ(Column(kRho, 5), (std::vector<float>{100, 10, 10, 1000, E}));
  EXPECT_EQ(Column(kThick, 4), (std::vector<float>{5, 20, 20, E}));
  EXPECT_EQ(Column(kDepth, 4), (std::vector<float>{5, 25, 45, E}));
  EXPECT_EQ(Column(kElev, 4), (std::vector<float>{95, 75, 55, E}));
  EXPECT_EQ(Box(kRhoFix, 2) + 10 * Box(kRhoFix, 3) + 100 * Box(kRhoFix, 4), 11);
  // Delete Row on the half-space row: the layer above becomes the half-space.
  Command(kModelButtonDeleteRow, kRho, 4);
  EXPECT_EQ(Column(kRho, 4), (std::vector<float>{100, 10, 10, E}));
  EXPECT_EQ(Column(kThick, 3), (std::vector<float>{5, 20, E}));
  EXPECT_EQ(Column(kDepth, 3), (std::vector<float>{5, 25, E}));
  // Rows outside 1..999 do nothing.
  Command(kModelButtonDeleteRow, kRho, 1000);
  EXPECT_EQ(Column(kRho, 3), (std::vector<float>{100, 10, 10}));
}

// The IP grid: "pfe" and its box move with their layer, and stop at their own end.
TEST_F(ModelGridTest, RowCommandsOfTheIpGridKeepToEachColumnsEnd) {
  constexpr int g = kFieldModelIpGrid;
  constexpr int kPfe = 4, kPfeFix = 5, kIpThick = 6, kIpBoundaryFix = 9;
  SetModel(r_, {100, 10, 1000}, {5, 20}, false, {1, 2, 3});
  r_.M.LFIX(6) = true;  // the half-space's IP fixed
  Open();
  const auto column = [](int c, int rows) { return Column(c, rows, g); };
  const auto box = [](int c, int row) {
    int state = 0;
    WGridGetCellCheckBox(g, c, row, state);
    return state;
  };
  const auto command = [this](int button, int c, int row) {
    WGridSetCell(g, c, row);
    ModelGridCommand(r_, button, numbers_);
  };
  // "pfe" emptied on row 3 by hand: Delete Row on row 3 takes the half-space, and the
  // thickness above it, but no IP value above it.
  WGridClearCell(g, kPfe, 3);
  command(kModelButtonDeleteRow, kPfe, 3);
  EXPECT_EQ(column(2, 3), (std::vector<float>{100, 10, E}));
  EXPECT_EQ(column(kPfe, 3), (std::vector<float>{1, 2, E}));
  EXPECT_EQ(column(kIpThick, 2), (std::vector<float>{5, E}));
  EXPECT_EQ(box(kPfeFix, 3), 0);  // the half-space's box went with it
  // Below every column's end: nothing.
  WGridPutCellCheckBox(g, kIpBoundaryFix, 1, 1);
  for (int button : {kModelButtonDeleteRow, kModelButtonDeleteCell, kModelButtonInsertRow})
    for (int c : {2, kPfe, kPfeFix, kIpThick, kIpBoundaryFix}) command(button, c, 3);
  EXPECT_EQ(column(2, 3), (std::vector<float>{100, 10, E}));
  EXPECT_EQ(column(kPfe, 3), (std::vector<float>{1, 2, E}));
  EXPECT_EQ(column(kIpThick, 2), (std::vector<float>{5, E}));
  EXPECT_EQ(box(kIpBoundaryFix, 1), 1);
  // Insert Row on row 1: every column's row 1 twice, its boxes with it.
  WGridPutCellCheckBox(g, kPfeFix, 1, 1);
  command(kModelButtonInsertRow, 2, 1);
  EXPECT_EQ(column(kPfe, 4), (std::vector<float>{1, 1, 2, E}));
  EXPECT_EQ(column(kIpThick, 3), (std::vector<float>{5, 5, E}));
  EXPECT_EQ(box(kPfeFix, 1) + 10 * box(kPfeFix, 2) + 100 * box(kPfeFix, 3), 11);
  EXPECT_EQ(box(kIpBoundaryFix, 1) + 10 * box(kIpBoundaryFix, 2) + 100 * box(kIpBoundaryFix, 3), 11);
}

TEST_F(ModelGridTest, InsertRowOnOneLayerLeavesTheEmptyColumnsEmpty) {
  SetModel(r_, {100}, {});
  Open();
  Command(kModelButtonInsertRow, kRho, 1);
  EXPECT_EQ(Column(kRho, 3), (std::vector<float>{100, 100, E}));
  const ModelGridLayout g = ModelGridLayoutFor(1);
  for (int c : {kThick, kDepth, kElev}) EXPECT_EQ(ModelGridLastValueRow(g, c), 0) << c;
}

TEST_F(ModelGridTest, CellCommandsKeepToRow1000) {
  Open();
  PutGridReal(kGrid, kRho, 1000, 7.0f);
  Command(kModelButtonInsertCell, kRho, 999);  // row 999 (empty) moves down over row 1000
  EXPECT_EQ(Column(kRho, 1000)[998], E);
  EXPECT_EQ(Column(kRho, 1000)[999], E);
  PutGridReal(kGrid, kRho, 1000, 7.0f);
  Command(kModelButtonInsertCell, kRho, 3);  // 1000 is the last value row: it is dropped
  const std::vector<float> rho = Column(kRho, 1000);
  EXPECT_EQ((std::vector<float>(rho.begin(), rho.begin() + 5)), (std::vector<float>{100, 10, 1000, 1000, E}));
  EXPECT_EQ(rho[999], E);
  // Below a column's last value Delete and Insert Cell move and empty nothing.
  for (int button : {kModelButtonDeleteCell, kModelButtonInsertCell}) {
    Command(button, kThick, 3);
    Command(button, kDepth, 5);
    EXPECT_EQ(Column(kThick, 3), (std::vector<float>{5, 20, E}));
    EXPECT_EQ(Column(kDepth, 3), (std::vector<float>{5, 25, E}));
    EXPECT_EQ(Column(kElev, 3), (std::vector<float>{95, 75, E}));
  }
  // On its last value, Delete Cell removes it, and the depth and the elevation it gave.
  Command(kModelButtonDeleteCell, kThick, 2);
  EXPECT_EQ(Column(kThick, 2), (std::vector<float>{5, E}));
  EXPECT_EQ(Column(kDepth, 2), (std::vector<float>{5, E}));
  EXPECT_EQ(Column(kElev, 2), (std::vector<float>{95, E}));
  // Fix columns: insert unticks the new cell, delete unticks row 1000.
  WGridPutCellCheckBox(kGrid, kBoundaryFix, 1, 1);
  WGridPutCellCheckBox(kGrid, kBoundaryFix, 1000, 1);
  Command(kModelButtonInsertCell, kBoundaryFix, 1);
  EXPECT_EQ(Box(kBoundaryFix, 1) + 10 * Box(kBoundaryFix, 2), 10);
  Command(kModelButtonDeleteCell, kBoundaryFix, 1);
  EXPECT_EQ(Box(kBoundaryFix, 1), 1);
  EXPECT_EQ(Box(kBoundaryFix, 1000), 0);
  // The number column.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Command(kModelButtonInsertCell, 1, 2);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Must be inside data grid to insert cell");
}

TEST_F(ModelGridTest, AddToAndMultiplyBy) {
  SetModel(r_, {100, 10, 1000, 30}, {5, 20, 10});
  Open();
  // Add To on "Depth" row 2: rows 2 and 3 shift, "Thick" and "Elev" follow.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "4"}});
  Command(kModelButtonAddTo, kDepth, 2);
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptReal), "0.0");  // preset 0.0 at start
  EXPECT_EQ(Column(kDepth, 4), (std::vector<float>{5, 29, 39, E}));
  EXPECT_EQ(Column(kThick, 3), (std::vector<float>{5, 24, 10}));
  EXPECT_EQ(Column(kElev, 3), (std::vector<float>{95, 71, 61}));
  EXPECT_EQ(KitSelectedDialog(), kDialogResistivityModel);
  // Multiply By on "Rho" row 3; the next prompt offers the number last entered.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "2"}});
  Command(kModelButtonMultiplyBy, kRho, 3);
  EXPECT_EQ(Column(kRho, 5), (std::vector<float>{100, 10, 2000, 60, E}));
  KitScriptAnswerDialog(kDialogGetReal, kButtonCancel);
  Command(kModelButtonMultiplyBy, kRho, 1);  // cancelled
  EXPECT_EQ(KitScriptModalDialogs().back().shown.at(kFieldPromptReal), "2.0");
  EXPECT_EQ(numbers_.MultiplyNumber, 2.0f);
  // "#" asks and changes nothing; a fix column: a message for Add To, nothing for Multiply By.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "3"}});
  Command(kModelButtonMultiplyBy, 1, 1);
  EXPECT_EQ(KitScriptGridCellText(kDialogResistivityModel, kGrid, 1, 1), "1");
  EXPECT_EQ(Column(kRho, 1), std::vector<float>{100});
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Command(kModelButtonAddTo, kRhoFix, 1);
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Must be inside data grid to add or multiply");
  Command(kModelButtonMultiplyBy, kRhoFix, 1);
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

}  // namespace
