// Insert and Delete Row and Cell of Edit > Model on the running program, each
// through the editor's own loop with the cell made current and the button clicked
// as a person does, then OK: the stored model is the one the command made and
// nothing else. A command at or below a column's end (the empty row under the
// half-space, the half-space's own empty thickness, a column a person emptied
// higher up) moves and empties nothing in that column; Delete Row on the
// half-space's row removes that layer, and the layer above becomes the half-space.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;

constexpr int kDlg = kDialogResistivityModel;
constexpr int kGrid = kFieldModelGrid;
// Columns of the one-value model grid.
constexpr int kRho = 2, kRhoFix = 3, kThick = 4, kDepth = 5, kBoundaryFix = 7;

// One thing a person does in the editor: a grid button on a cell, a value typed
// into a cell, or a cell emptied (its editor opened, BackSpace, Return).
struct Step {
  enum Kind { kButton, kType, kEmpty } kind;
  int column, row;
  int button = 0;
  const char* text = nullptr;
};
Step Click(int button, int column, int row) { return {Step::kButton, column, row, button}; }
Step Type(int column, int row, const char* text) { return {Step::kType, column, row, 0, text}; }
Step Emptied(int column, int row) { return {Step::kEmpty, column, row}; }

void AddSteps(const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::kButton:
        KitScriptAddStep([s] {
          KitScriptUserGridCell(kDlg, kGrid, s.column, s.row);
          KitScriptUserClick(kDlg, s.button);
        });
        break;
      case Step::kType:
        KitScriptAddStep([s] { KitScriptUserGridCell(kDlg, kGrid, s.column, s.row, s.text); });
        break;
      case Step::kEmpty:
        KitScriptAddStep([s] { KitScriptUserGridTyping(kDlg, kGrid, s.column, s.row, ""); });
        KitScriptAddStep([] { KitScriptUserKey(kDlg, "BackSpace"); });
        KitScriptAddStep([] { KitScriptUserKey(kDlg, "Return"); });
        break;
    }
  }
}

// A layered model layer by layer: its value, whether it is fixed, and (above the
// half-space) its boundary (thickness, or depth of its bottom) and that one's flag.
struct Layer {
  float rho;
  bool rhoFixed;
  float boundary = 0.0f;
  bool boundaryFixed = false;
};

std::vector<std::string> Layers(const LayerModel& m) {
  std::vector<std::string> out;
  const int n = m.LayerCount;
  for (int i = 1; i <= n; ++i) {
    std::string s = "layer " + std::to_string(i) + ": " + recordsnap::Value(m.PAR(i)) +
                    (static_cast<bool>(m.LFIX(i)) ? " fixed" : "");
    if (i < n)
      s += ", bottom " + recordsnap::Value(m.PAR(n + i)) + (static_cast<bool>(m.LFIX(n + i)) ? " fixed" : "");
    out.push_back(s);
  }
  return out;
}

// m := the layers (one value a layer), their boundaries given as thicknesses or
// (byDepth) as depths. Returns AllocateModelArrays' status.
int FillModel(LayerModel& m, const std::vector<Layer>& layers, bool byDepth) {
  m.LayerCount = static_cast<int>(layers.size());
  m.ValuesPerLayer = 1;
  m.DepthsGiven = byDepth;
  if (const int st = AllocateModelArrays(m); st != 0) return st;
  const int n = m.LayerCount;
  for (int i = 1; i <= n; ++i) {
    const Layer& l = layers[static_cast<std::size_t>(i - 1)];
    m.PAR(i) = l.rho;
    m.LFIX(i) = l.rhoFixed;
    if (i < n) {
      m.PAR(n + i) = l.boundary;
      m.LFIX(n + i) = l.boundaryFixed;
    }
  }
  return 0;
}

std::vector<std::string> Layers(const std::vector<Layer>& layers) {
  LayerModel m;
  EXPECT_EQ(FillModel(m, layers, false), 0);
  return Layers(m);
}

// The start-up model's thicknesses (1, 3.5, 5, 10, 75, 200 m) under resistivities
// that tell the layers apart, a few values fixed. By depth, the bottoms are
// 1, 4.5, 9.5, 19.5, 94.5 and 294.5 m.
std::vector<Layer> StartModel(bool byDepth) {
  const float thick[] = {1, 3.5f, 5, 10, 75, 200}, depth[] = {1, 4.5f, 9.5f, 19.5f, 94.5f, 294.5f};
  std::vector<Layer> v;
  for (int i = 0; i < 7; ++i) {
    Layer l{10.0f * static_cast<float>(i + 1), i == 1 || i == 6};
    if (i < 6) {
      l.boundary = byDepth ? depth[i] : thick[i];
      l.boundaryFixed = i == 2 || i == 5;
    }
    v.push_back(l);
  }
  return v;
}

class ModelGridCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  // The model into the start-up sounding, its curve computed.
  void UseModel(const std::vector<Layer>& layers, bool byDepth) {
    ASSERT_EQ(FillModel(Shell().S.M, layers, byDepth), 0);
    ASSERT_TRUE(Command(kCmdForward));
    ASSERT_TRUE(static_cast<bool>(Shell().S.SyntheticsValid));
  }
};

TEST_F(ModelGridCommandsTest, ACommandChangesOnlyWhatItActedOn) {
  using L = Layer;
  const std::vector<Layer> byThick = StartModel(false), byDepth = StartModel(true);
  constexpr int kInsertCell = kModelButtonInsertCell, kDeleteCell = kModelButtonDeleteCell,
                kInsertRow = kModelButtonInsertRow, kDeleteRow = kModelButtonDeleteRow;
  struct Case {
    const char* what;
    bool depths;  // the model by depth, else by thickness
    std::vector<Step> steps;
    std::vector<Layer> stored;  // empty: the model as it was, every result kept
  };
  const std::vector<Case> cases = {
      // The middle row.
      {"Delete Row on row 4",
       false,
       {Click(kDeleteRow, kRho, 4)},
       {L{10, false, 1}, L{20, true, 3.5f}, L{30, false, 5, true}, L{50, false, 75}, L{60, false, 200, true},
        L{70, true}}},
      {"Insert Row on row 4: layer 4 twice",
       false,
       {Click(kInsertRow, kRho, 4)},
       {L{10, false, 1}, L{20, true, 3.5f}, L{30, false, 5, true}, L{40, false, 10}, L{40, false, 10},
        L{50, false, 75}, L{60, false, 200, true}, L{70, true}}},
      {"Delete Cell on Rho, then on Thick, of row 4",
       false,
       {Click(kDeleteCell, kRho, 4), Click(kDeleteCell, kThick, 4)},
       // The boxes stay on their rows: no command acted on them.
       {L{10, false, 1}, L{20, true, 3.5f}, L{30, false, 5, true}, L{50, false, 75}, L{60, false, 200},
        L{70, false}}},
      {"Insert Cell on Rho, then on Thick, of row 4, by depth",
       true,
       {Click(kInsertCell, kRho, 4), Click(kInsertCell, kThick, 4)},
       {L{10, false, 1}, L{20, true, 4.5f}, L{30, false, 9.5f, true}, L{40, false, 19.5f},
        L{40, false, 29.5f}, L{50, false, 104.5f, true}, L{60, true, 304.5f}, L{70, false}}},
      {"Delete Cell on Rho's box of row 2",
       false,
       {Click(kDeleteCell, kRhoFix, 2)},
       {L{10, false, 1}, L{20, false, 3.5f}, L{30, false, 5, true}, L{40, false, 10}, L{50, false, 75},
        L{60, true, 200, true}, L{70, false}}},
      // The half-space's row: Delete Row removes the layer, the one above becomes the
      // half-space; Insert Row makes a layer whose thickness is typed.
      {"Delete Row on the half-space's row 7",
       false,
       {Click(kDeleteRow, kRho, 7)},
       {L{10, false, 1}, L{20, true, 3.5f}, L{30, false, 5, true}, L{40, false, 10}, L{50, false, 75},
        L{60, false}}},
      {"Delete Row on the half-space's row 7, by depth",
       true,
       {Click(kDeleteRow, kDepth, 7)},
       {L{10, false, 1}, L{20, true, 4.5f}, L{30, false, 9.5f, true}, L{40, false, 19.5f},
        L{50, false, 94.5f}, L{60, false}}},
      {"Insert Row on the half-space's row 7, its thickness typed",
       false,
       {Click(kInsertRow, kRho, 7), Type(kThick, 7, "50")},
       {L{10, false, 1}, L{20, true, 3.5f}, L{30, false, 5, true}, L{40, false, 10}, L{50, false, 75},
        L{60, false, 200, true}, L{70, true, 50}, L{70, true}}},
      // The empty row below the half-space, and the half-space's empty thickness.
      {"Delete Row on the empty row 8", false, {Click(kDeleteRow, kRho, 8)}, {}},
      {"Insert Row on the empty row 8", false, {Click(kInsertRow, kRho, 8)}, {}},
      {"Delete Cell on Rho of the empty row 8", false, {Click(kDeleteCell, kRho, 8)}, {}},
      {"Insert Cell on Rho of the empty row 8", false, {Click(kInsertCell, kRho, 8)}, {}},
      {"Delete Cell on the box of the empty row 8", false, {Click(kDeleteCell, kBoundaryFix, 8)}, {}},
      {"Delete Cell on the half-space's empty Thick, row 7", false, {Click(kDeleteCell, kThick, 7)}, {}},
      {"Delete Cell on the half-space's empty Depth, row 7, by depth",
       true,
       {Click(kDeleteCell, kDepth, 7)},
       {}},
      {"Insert Cell on the half-space's empty Thick, row 7", false, {Click(kInsertCell, kThick, 7)}, {}},
      {"Delete Row twice on the empty rows 8 and 9",
       false,
       {Click(kDeleteRow, kRho, 8), Click(kDeleteRow, kThick, 9)},
       {}},
      // A column emptied by hand higher up: a row command below its end leaves the
      // values above as they are; the emptied cell typed again gives a whole model.
      {"Thick of row 5 emptied, Delete Row on row 6, Thick 5 typed, by depth",
       true,
       {Emptied(kThick, 5), Click(kDeleteRow, kRho, 6), Type(kThick, 5, "75")},
       {L{10, false, 1}, L{20, true, 4.5f}, L{30, false, 9.5f, true}, L{40, false, 19.5f},
        L{50, false, 94.5f}, L{70, true}}},
      {"Depth of row 5 emptied, Delete Row on row 6, Depth 5 typed",
       false,
       {Emptied(kDepth, 5), Click(kDeleteRow, kRho, 6), Type(kDepth, 5, "94.5")},
       {L{10, false, 1}, L{20, true, 3.5f}, L{30, false, 5, true}, L{40, false, 10}, L{50, false, 75},
        L{70, true}}},
      {"Thick of row 5 emptied, Delete Row on the half-space's row 7, Thick 5 typed, by depth",
       true,
       {Emptied(kThick, 5), Click(kDeleteRow, kRho, 7), Type(kThick, 5, "75")},
       {L{10, false, 1}, L{20, true, 4.5f}, L{30, false, 9.5f, true}, L{40, false, 19.5f},
        L{50, false, 94.5f}, L{60, false}}},
      {"Thick of row 5 emptied, Delete Cell on Depth of row 6, by depth",
       true,
       {Emptied(kThick, 5), Click(kDeleteCell, kDepth, 6), Type(kThick, 5, "75")},
       {L{10, false, 1}, L{20, true, 4.5f}, L{30, false, 9.5f, true}, L{40, false, 19.5f},
        L{50, false, 94.5f}, L{60, false, 294.5f, true}, L{70, true}}},
      {"Thick of row 5 emptied, Insert Row on row 6, Thick 5 typed, by depth",
       true,
       {Emptied(kThick, 5), Click(kInsertRow, kRho, 6), Type(kThick, 5, "75")},
       {L{10, false, 1}, L{20, true, 4.5f}, L{30, false, 9.5f, true}, L{40, false, 19.5f},
        L{50, false, 94.5f}, L{60, false, 294.5f, true}, L{60, false, 494.5f, true}, L{70, true}}},
  };
  ShellStateRecord& sh = Shell();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseModel(c.depths ? byDepth : byThick, c.depths);
    ASSERT_FALSE(HasFatalFailure());
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    const std::vector<std::string> was = Layers(sh.S.M);
    // A refused OK leaves the editor open: the Cancel after it ends the case.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    AddSteps(c.steps);
    KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonOk); });
    KitScriptAddStep([] { KitScriptUserClick(kDlg, kButtonCancel); });
    ASSERT_TRUE(Command(kCmdEditModel));
    for (const KitScriptMessageBox& box : KitScriptMessageBoxes()) ADD_FAILURE() << box.message;
    EXPECT_EQ(KitScriptPendingSteps(), 1) << "the editor closed with OK";
    EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
    EXPECT_EQ(static_cast<bool>(sh.S.M.DepthsGiven), c.depths);
    if (c.stored.empty()) {
      EXPECT_EQ(Layers(sh.S.M), was);
      EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
    } else {
      EXPECT_EQ(Layers(sh.S.M), Layers(c.stored));
    }
    KitScriptEnd();
    KitScriptBegin();
  }
}

}  // namespace
