// An empty cell is no reading, through the running program with real keys: an
// empty pfe cell of the DC/IP apparent-resistivity editor is stored as the
// empty value with its mask set (never drawn, never fitted; its resistivity
// stands); a cleared voltage, current or geometry cell of the voltage and
// current editor leaves its row showing nothing computed from it; an emptied
// cell of the TEM sweep table is refused naming its column and row.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphs/graph_frame.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;

class EmptyCellsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
  static std::pair<int, int> CurrentCell(int grid) {
    return {KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow)};
  }
  // The command, then the user's steps while its dialogs wait, then the loop runs.
  bool Run(int command, std::vector<std::function<void()>> steps) {
    for (auto& s : steps) KitScriptAddStep(std::move(s));
    return Command(command);
  }
  // Queues a cell cleared as a person clears it, the program's loop running
  // between the keys: its editor opened with the text selected, BackSpace,
  // then Enter (which leaves the cell for the one below).
  static void QueueClearCell(int dialog, int grid, int column, int row) {
    KitScriptAddStep([=] { KitScriptUserGridTyping(dialog, grid, column, row, ""); });
    KitScriptAddStep([=] { KitScriptUserKey(dialog, "BackSpace"); });
    KitScriptAddStep([=] { KitScriptUserKey(dialog, "Return"); });
  }
};

// ---- An empty pfe cell --------------------------------------------------------------------

constexpr int kIpDialog = kDialogApparentResistivityIp, kIpGrid = kGridApparentResistivityIp;
constexpr int kSpacing = 2, kRhoA = 3, kPfe = 5;
// Three Wenner points; spacings off the axis ticks, so that no tick reads as a marker.
constexpr const char* kSpacings[] = {"2.5", "6.5", "15.5"};
constexpr const char* kRhos[] = {"100", "80", "60"};
constexpr const char* kPfes[] = {"5", "7", "6"};

constexpr float kHalf = 0.03f;  // a data marker's half size, inches
bool Near(float a, float b) { return std::fabs(a - b) < 2e-4f; }
bool IsLine(const KitPrimitive& p, float x1, float y1, float x2, float y2) {
  return p.kind == KitPrimitiveKind::kLine &&
         ((Near(p.x1, x1) && Near(p.y1, y1) && Near(p.x2, x2) && Near(p.y2, y2)) ||
          (Near(p.x1, x2) && Near(p.y1, y2) && Near(p.x2, x1) && Near(p.y2, y1)));
}
// Whether a data marker (square, diamond, plus or cross) is drawn around the
// point (x, y) of a data frame.
bool MarkerAt(const GraphFrame& f, float x, float y) {
  const float cx = f.OriginX + DataToPageX(x, f), cy = f.OriginY + DataToPageY(y, f), s = kHalf;
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow)) {
    if (IsLine(p, cx - s, cy - s, cx + s, cy - s) || IsLine(p, cx - s, cy, cx, cy - s) ||
        IsLine(p, cx - s, cy, cx + s, cy) || IsLine(p, cx - s, cy + s, cx + s, cy - s))
      return true;
  }
  return false;
}

class EmptyPfeTest : public EmptyCellsTest {
 protected:
  // File > New > Sounding > Resistivity/IP, Wenner, apparent resistivity and
  // pfe: the three points typed, row 2's pfe only when `pfeOfRow2`.
  void NewDcIpSounding(bool pfeOfRow2) {
    KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                          {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
    ASSERT_TRUE(Run(kCmdNewDcIpSounding, {[pfeOfRow2] {
                      for (int r = 1; r <= 3; ++r) {
                        const std::size_t i = static_cast<std::size_t>(r - 1);
                        KitScriptUserGridCell(kIpDialog, kIpGrid, kSpacing, r, kSpacings[i]);
                        KitScriptUserGridCell(kIpDialog, kIpGrid, kRhoA, r, kRhos[i]);
                        if (r != 2 || pfeOfRow2) KitScriptUserGridCell(kIpDialog, kIpGrid, kPfe, r, kPfes[i]);
                      }
                      KitScriptUserClick(kIpDialog, kButtonOk);
                    }}));
    ASSERT_FALSE(KitDialogIsLoaded(kIpDialog));
    ASSERT_EQ(Shell().S.D.H.PointCount, 3);
  }

  // Point 2's pfe is the empty value, masked; its resistivity is the one
  // typed and not masked; the others hold what was typed. The IP graph draws
  // markers for points 1 and 3, none for point 2 (at 0 or anywhere it could
  // stand). The fit leaves it out: Forward's misfit is the one with any other
  // value masked there, not the one of a measured 0.
  void ExpectPoint2WithoutIp() {
    ShellStateRecord& sh = Shell();
    const SoundingData& d = sh.S.D;
    EXPECT_EQ(d.VOLTS(2, 2), kEmptyValue);
    EXPECT_TRUE(static_cast<bool>(d.LMASK(2, 2)));
    EXPECT_EQ(d.VOLTS(2, 1), 80.0f);
    EXPECT_FALSE(static_cast<bool>(d.LMASK(2, 1)));
    for (int i : {1, 3}) {
      EXPECT_EQ(d.VOLTS(i, 2), std::stof(kPfes[i - 1])) << "point " << i;
      EXPECT_FALSE(static_cast<bool>(d.LMASK(i, 2))) << "point " << i;
    }

    // The drawing after the editor closed.
    const GraphFrame& ip = sh.DataFrames[1];
    EXPECT_TRUE(MarkerAt(ip, 2.5f, 5.0f));
    EXPECT_TRUE(MarkerAt(ip, 15.5f, 6.0f));
    for (float y : {0.0f, 5.0f, 6.0f, 7.0f}) EXPECT_FALSE(MarkerAt(ip, 6.5f, y)) << "pfe " << y;

    // The fit: Forward of the new sounding's model, which has IP values.
    ASSERT_GE(sh.S.M.ValuesPerLayer, 2);
    const auto misfit = [&](float pfe, bool masked) {
      sh.S.D.VOLTS(2, 2) = pfe;
      sh.S.D.LMASK(2, 2) = masked;
      EXPECT_TRUE(Command(kCmdForward));
      EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
      return sh.S.PercentMisfit;
    };
    const float stored = misfit(kEmptyValue, true);
    EXPECT_LT(std::fabs(stored), 1e9f);
    EXPECT_EQ(stored, misfit(kEmptyValue, false));  // left out even where masks are not used
    EXPECT_EQ(stored, misfit(3.0f, true));
    EXPECT_NE(stored, misfit(0.0f, false));  // a measured 0 would be fitted
  }
};

TEST_F(EmptyPfeTest, ANewRowWithoutPfeIsStoredEmptyAndMaskedAndNeitherDrawnNorFitted) {
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  NewDcIpSounding(false);
  ExpectPoint2WithoutIp();
  KitDrawRecordEnable(false);
}

TEST_F(EmptyPfeTest, AClearedPfeIsStoredEmptyAndMaskedAndNeitherDrawnNorFitted) {
  NewDcIpSounding(true);
  ASSERT_EQ(Shell().S.D.VOLTS(2, 2), 7.0f);
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  std::string shown = "?";
  QueueClearCell(kIpDialog, kIpGrid, kPfe, 2);
  ASSERT_TRUE(Run(kCmdEditData, {[&] {
                    shown = KitScriptGridCellText(kIpDialog, kIpGrid, kPfe, 2);
                    KitScriptUserClick(kIpDialog, kButtonOk);
                  }}));
  EXPECT_EQ(shown, "");
  EXPECT_FALSE(KitDialogIsLoaded(kIpDialog));
  ExpectPoint2WithoutIp();
  KitDrawRecordEnable(false);
}

// ---- A cleared cell of the voltage and current editor ---------------------------------------

// The start-up sounding: Schlumberger, voltage and current; row 3 shows V/I
// 0.357 and the apparent resistivity 68.50.
constexpr int kVi = kDialogVoltageCurrentSchlumberger, kViGrid = kGridVoltageCurrentSchlumberger;
constexpr int kAb = 2, kMn = 3, kV = 4, kI = 5, kRatio = 6, kRho = 7;

// A cell of row 3 cleared and left: the row's V/I and apparent resistivity as
// shown at once. The V/I is the voltage's and the current's: it goes with
// either of them, and stays beside an empty AB/2 or MN.
TEST_F(EmptyCellsTest, AClearedCellLeavesItsRowShowingNothingComputedFromIt) {
  struct Case {
    const char* name;
    int column;
    bool ratioStays;
  };
  const Case cases[] = {{"V", kV, false}, {"I", kI, false}, {"AB/2", kAb, true}, {"MN", kMn, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    std::string ratioBefore, rhoBefore, ratio = "?", rho = "?";
    KitScriptAddStep([&] {
      ratioBefore = KitScriptGridCellText(kVi, kViGrid, kRatio, 3);
      rhoBefore = KitScriptGridCellText(kVi, kViGrid, kRho, 3);
    });
    QueueClearCell(kVi, kViGrid, c.column, 3);
    ASSERT_TRUE(Run(kCmdEditData, {[&] {
                      ratio = KitScriptGridCellText(kVi, kViGrid, kRatio, 3);
                      rho = KitScriptGridCellText(kVi, kViGrid, kRho, 3);
                      KitScriptUserClick(kVi, kButtonCancel);
                    }}));
    EXPECT_EQ(ratioBefore, "0.357");
    EXPECT_EQ(rhoBefore, "68.50");
    EXPECT_EQ(ratio, c.ratioStays ? ratioBefore : "");
    EXPECT_EQ(rho, "");
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  }
}

// ---- An emptied cell of the TEM sweep table ------------------------------------------------------

// A central-loop TEM sounding of one sweep typed in (ramp 10 us), then each
// cell of the sweep table cleared in Edit > Data and OK: refused naming its
// column and row, with that cell current; nothing stored.
TEST_F(EmptyCellsTest, AnEmptiedSweepCellIsRefusedNamingItsColumnAndRow) {
  ShellStateRecord& sh = Shell();
  constexpr int t = kGridTemTimes, w = kGridTemSweeps;
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kFieldSweeps, "1"}});
  ASSERT_TRUE(Run(kCmdNewTemSounding, {[&] {
                    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
                    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
                    const char* sweep[] = {"", "", "20", "10", "100", "5", "1"};
                    for (int c = 2; c <= 6; ++c) KitScriptUserGridCell(kDialogTemData, w, c, 1, sweep[c]);
                    for (int r = 1; r <= 3; ++r) {
                      KitScriptUserGridCell(kDialogTemData, t, 2, r, std::to_string(r).c_str());
                      KitScriptUserGridCell(kDialogTemData, t, 3, r, "500");
                    }
                    KitScriptUserClick(kDialogTemData, kButtonOk);
                  }}));
  ASSERT_EQ(sh.S.D.H.PointCount, 3);
  ASSERT_EQ(sh.S.D.RAMP(1), 10.0f);
  sh.S.Saved = true;

  const char* headings[] = {"", "", "Freq (Hz)", "Ramp (uS)", "Coil Area (m**2)", "Current (A)", "Tx Turns"};
  for (int column = 2; column <= 6; ++column) {
    SCOPED_TRACE(headings[column]);
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::string message;
    std::pair<int, int> cell;
    QueueClearCell(kDialogTemData, w, column, 1);
    ASSERT_TRUE(Run(kCmdEditData, {[] { KitScriptUserClick(kDialogTemData, kButtonOk); },
                                   [&] {
                                     message = LastMessage();
                                     cell = CurrentCell(w);
                                     KitScriptUserClick(kDialogTemData, kButtonCancel);
                                   }}));
    EXPECT_EQ(message, std::string("Not all cells contain valid values (") + headings[column] + ", row 1)");
    EXPECT_EQ(cell, std::make_pair(column, 1));
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  }
}

}  // namespace
