// Edit > Model closed with OK on the running program: with nothing typed, and
// after the keyboard went through every cell of the grid, the model is stored to
// the bit, so the document's content image is the one it had, the document stays
// saved and the layered curve and its misfit are kept, by thicknesses or by
// depths, on models whose depths are not exact sums of their thicknesses (a few
// layers, the many thin layers of a smooth-like model, a model file read by depth).
// A depth typed in one row gives again the thicknesses of that row and the next
// one and nothing else.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/grid_cells.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "projectfile/project_file_writer.h"
#include "resources/command_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

constexpr int kDlg = kDialogResistivityModel;
constexpr int kGrid = kFieldModelGrid;
constexpr int kThick = 4, kDepth = 5, kElev = 6;

// The words of a float array, to compare to the bit.
std::vector<std::uint32_t> Bits(const FArray<float>& a) {
  std::vector<std::uint32_t> v;
  for (int i = 1; i <= a.size(); ++i) v.push_back(std::bit_cast<std::uint32_t>(a(i)));
  return v;
}

struct ModelCase {
  const char* name;
  std::vector<float> rho;
  std::vector<float> boundaries;  // thicknesses, or depths when byDepth
  bool byDepth;
  float surface;  // the surface elevation, m
};

// Thicknesses of a smooth-like model: 30 layers growing by a factor of 1.13 from
// 0.5 m, and their depths as running sums in single precision.
std::vector<float> SmoothThicknesses() {
  std::vector<float> t;
  for (int k = 0; k < 29; ++k) t.push_back(0.5f * std::pow(1.13f, static_cast<float>(k)));
  return t;
}
std::vector<float> SmoothDepths() {
  std::vector<float> d;
  float sum = 0.0f;
  for (float t : SmoothThicknesses()) d.push_back(sum += t);
  return d;
}
std::vector<float> SmoothValues() {
  std::vector<float> v;
  for (int k = 0; k < 30; ++k) v.push_back(100.0f * std::pow(1.21f, std::sin(0.37f * static_cast<float>(k))));
  return v;
}

class ModelEditorOkTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  // The case's model on the start-up sounding, its curve computed, and the document
  // taken as the one its file holds.
  void UseModel(const ModelCase& c) {
    ShellStateRecord& sh = Shell();
    LayerModel& m = sh.S.M;
    m.LayerCount = static_cast<int>(c.rho.size());
    m.ValuesPerLayer = 1;
    m.DepthsGiven = c.byDepth;
    ASSERT_EQ(AllocateModelArrays(m), 0);
    int j = 1;
    for (float v : c.rho) m.PAR(j++) = v;
    for (float v : c.boundaries) m.PAR(j++) = v;
    sh.S.D.H.Elevation = c.surface;
    TakeComputedModel();
  }
  void TakeComputedModel() {
    ShellStateRecord& sh = Shell();
    sh.S.Saved = true;
    ASSERT_TRUE(Command(kCmdForward));
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    sh.S.Saved = true;
  }
  // File > Import > ASCII Model File of `text` read by depth (value, depth).
  void ImportByDepth(const std::string& text) {
    shelltest::WriteFile(WorkDir() / "depths.mdl", text);
    KitScriptAnswerFileSelector((WorkDir() / "depths.mdl").string());
    KitScriptAnswerDialog(
        kDialogFlatColumnsModel, kButtonOk,
        {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelDepth, "x"}});
    Shell().S.Saved = true;
    ASSERT_TRUE(Command(kCmdImportModel));
    ASSERT_TRUE(static_cast<bool>(Shell().S.M.DepthsGiven));
    TakeComputedModel();
  }
  // Edit > Model with `steps` before OK: the model, the content image, the
  // curve and the misfit are as they were, and the document stays saved.
  void ExpectOkKeepsEverything(const std::function<void()>& steps, const char* how) {
    SCOPED_TRACE(how);
    ShellStateRecord& sh = Shell();
    std::vector<std::uint8_t> before, after;
    ProjectContentImage(sh.S, sh.SM, sh.Control, before);
    const std::vector<std::uint32_t> par = Bits(sh.S.M.PAR);
    const float misfit = sh.S.PercentMisfit;
    steps();
    KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditModel));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(Bits(sh.S.M.PAR), par);
    ProjectContentImage(sh.S, sh.SM, sh.Control, after);
    EXPECT_TRUE(after == before) << "the content image changed";
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
    EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(sh.S.PercentMisfit), std::bit_cast<std::uint32_t>(misfit));
  }
};

// The keyboard through every cell of rows 1..rows: on each row Home, Right to the
// last column, then Return to the row below. `visited` gets every cell made current.
void QueueThroughEveryCell(int rows, std::set<std::pair<int, int>>& visited) {
  const auto note = [&visited] {
    WDialogSelect(kDlg);
    visited.insert({KitInfoGrid(kGrid, kKitGridCurrentColumn), KitInfoGrid(kGrid, kKitGridCurrentRow)});
  };
  KitScriptAddStep([] { KitScriptUserGridCell(kDlg, kGrid, 2, 1); });
  for (int i = 1; i <= rows; ++i) {
    KitScriptAddStep([note] {
      note();
      KitScriptUserKey(kDlg, "Home");
    });
    for (int k = 0; k < 6; ++k) {
      KitScriptAddStep([note] {
        note();
        KitScriptUserKey(kDlg, "Right");
      });
    }
    KitScriptAddStep([note] {
      note();
      KitScriptUserKey(kDlg, "Return");
    });
  }
  KitScriptAddStep(note);
}

TEST_F(ModelEditorOkTest, OkWithNothingTypedStoresTheModelToTheBit) {
  const std::vector<ModelCase> cases = {
      {"four layers by thickness", {100, 10, 1000, 30}, {57.4711f, 0.2839924f, 13.341065f}, false, 0.0f},
      {"four layers by depth", {100, 10, 1000, 30}, {57.4711f, 57.755093f, 71.09616f}, true, 0.0f},
      {"seven layers by depth below a surface",
       {10, 100, 10, 100, 10, 100, 10},
       {0.2839924f, 0.7380497f, 1.683113f, 4.537297f, 8.282985f, 11.23f},
       true,
       10.93603f},
      {"a smooth-like model by thickness", SmoothValues(), SmoothThicknesses(), false, 123.45f},
      {"a smooth-like model by depth", SmoothValues(), SmoothDepths(), true, 123.45f},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseModel(c);
    ASSERT_FALSE(HasFatalFailure());
    const int layers = Shell().S.M.LayerCount;
    ExpectOkKeepsEverything([] {}, "OK");
    std::set<std::pair<int, int>> visited;
    ExpectOkKeepsEverything([&] { QueueThroughEveryCell(layers, visited); }, "every cell, then OK");
    for (int row = 1; row < layers; ++row)
      for (int column : {kThick, kDepth, kElev})
        EXPECT_TRUE(visited.count({column, row}) == 1) << "cell " << column << ", " << row << " not visited";
  }
  // A model file read by depth.
  ImportByDepth("10 0.7625308\n100 1.140995\n10 2.281702\n100 4.147409\n10 10.93603\n100 13.5\n10\n");
  ASSERT_FALSE(HasFatalFailure());
  ExpectOkKeepsEverything([] {}, "imported by depth, OK");
  std::set<std::pair<int, int>> visited;
  ExpectOkKeepsEverything([&] { QueueThroughEveryCell(7, visited); },
                          "imported by depth, every cell, then OK");
}

// A depth typed in row 2 of a model by thickness: the thicknesses of rows 2 and 3
// follow it, every other one is stored as it was, to the bit.
TEST_F(ModelEditorOkTest, ADepthTypedGivesOnlyTheThicknessesItBounds) {
  UseModel({"by thickness", SmoothValues(), SmoothThicknesses(), false, 0.0f});
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<float> before = SmoothThicknesses();
  KitScriptAddStep([] { KitScriptUserGridCell(kDlg, kGrid, kDepth, 2, "1.2"); });
  KitScriptAddStep([] { KitScriptUserGridCell(kDlg, kGrid, 2, 1); });
  KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonOk); });
  ASSERT_TRUE(Command(kCmdEditModel));
  const LayerModel& m = Shell().S.M;
  ASSERT_EQ(m.LayerCount, 30);
  for (int j = 1; j <= 29; ++j) {
    const float t = m.PAR(30 + j);
    if (j == 2) {
      EXPECT_EQ(t, 1.2f - before[0]);
    } else if (j == 3) {
      EXPECT_EQ(t, (before[0] + before[1] + before[2]) - 1.2f) << "row 3";
    } else {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(t),
                std::bit_cast<std::uint32_t>(before[static_cast<std::size_t>(j - 1)]))
          << "row " << j;
    }
  }
  EXPECT_FALSE(static_cast<bool>(Shell().S.SyntheticsValid));  // a new model: its curve is to compute
}

}  // namespace
