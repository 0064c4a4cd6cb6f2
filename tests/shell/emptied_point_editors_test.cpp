// Edit > Data on a point that File > Open emptied (a word of the project file
// that was no number, read as the empty value 1e20): the editors show what the
// point's cells give and compute nothing from the empty cell; and the voltage
// and current editor names, after every column command, the row OK names.
// Every refusal and Cancel leaves the document as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
namespace fs = std::filesystem;

// The start-up sounding: Schlumberger, voltage and current.
constexpr int kVi = kDialogVoltageCurrentSchlumberger, kViGrid = kGridVoltageCurrentSchlumberger;
constexpr int kAb = 2, kMn = 3, kV = 4, kI = 5, kRatio = 6, kRho = 7;
// Its apparent-resistivity twin.
constexpr int kRhoA = kDialogApparentResistivitySchlumberger,
              kRhoAGrid = kGridApparentResistivitySchlumberger;

class EmptiedPointEditorsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
  static int CurrentCell(int grid) {
    return KitGridCellPack(KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow));
  }
  fs::path Site() const { return WorkDir() / "Site.ZTB"; }

  // The document saved, its record `tag` given a NaN at word `word` of its
  // payload, and opened again: Open empties that value and masks its point.
  void SaveDamageAndOpen(const char* tag, int word) {
    KitScriptAnswerFileSelector(Site().string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    std::string image = shelltest::ReadFile(Site());
    const std::size_t record = image.find(tag);
    ASSERT_NE(record, std::string::npos) << tag;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(image.data() + record + 20 + 4 * word, &nan, 4);
    shelltest::WriteFile(Site(), image);
    // The file no longer holds the document: Open asks to save it first.
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerFileSelector(Site().string());
    KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(kCmdOpen));
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
    ASSERT_NE(LastMessage().find("SET EMPTY, THEIR POINTS MASKED"), std::string::npos) << LastMessage();
  }
};

// Edit > Data of the start-up sounding with point 2's apparent resistivity
// (VOLTS word 1) or AB/2 (TIME word 1) emptied by Open: row 2 as shown (AB/2,
// V, I, V/I, apparent resistivity), then OK; when OK refuses, what it says
// and the cell made current, then (retype) the AB/2 typed back and row 2 as
// shown again, and Cancel.
struct RowTwo {
  std::vector<std::string> shown, retyped;
  float shownRho = 0.0f, retypedRho = 0.0f;
  bool openAfterOk = false;
  std::string atOk;
  int cellAtOk = 0;
};

class EmptiedVoltageCurrentPointTest : public EmptiedPointEditorsTest {
 protected:
  void SetUp() override {
    EmptiedPointEditorsTest::SetUp();
    // What point 2's cells give: K x V/I, K of AB/2 and MN, in double precision.
    const SoundingData& d = Shell().S.D;
    const double ab = d.TIME(2, 1), mn = d.TIME(2, 2);
    given_ = (4.0 * ab * ab - mn * mn) * 0.5 / (4.0 * mn) * 6.2832 * d.VOLTS(2, 2) / d.VOLTS(2, 3);
  }

  RowTwo EditAfterDamage(const char* tag, bool retype) {
    RowTwo seen;
    ShellStateRecord& sh = Shell();
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.9g", static_cast<double>(sh.S.D.TIME(2, 1)));
    SaveDamageAndOpen(tag, 1);
    EXPECT_TRUE(static_cast<bool>(sh.S.D.LMASK(2, 1)));
    opened_ = DocumentSnapshot(sh);
    auto row2 = [](std::vector<std::string>& out, float& rho) {
      for (int col : {kAb, kV, kI, kRatio, kRho}) out.push_back(KitScriptGridCellText(kVi, kViGrid, col, 2));
      WGridGetCellReal(kViGrid, kRho, 2, rho);
    };
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([&] {
      row2(seen.shown, seen.shownRho);
      KitScriptUserClick(kVi, kButtonOk);
    });
    // Runs only when OK left the editor open.
    KitScriptAddStep([&, retype, typed = std::string(typed)] {
      seen.openAfterOk = true;
      seen.atOk = LastMessage();
      seen.cellAtOk = CurrentCell(kViGrid);
      if (!retype) {
        KitScriptUserClick(kVi, kButtonCancel);
        return;
      }
      KitScriptUserGridTyping(kVi, kViGrid, kAb, 2, typed);
      KitScriptUserKey(kVi, "Return");
    });
    if (retype) {
      KitScriptAddStep([&] {
        row2(seen.retyped, seen.retypedRho);
        KitScriptUserClick(kVi, kButtonCancel);
      });
    }
    EXPECT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(seen.shown.size(), 5u);
    seen.shown.resize(5);
    return seen;
  }
  double given_ = 0.0;
  recordsnap::Snapshot opened_;  // the document as Open left it
};

// The apparent resistivity emptied: the row shows the one its voltage and
// current give, and OK stores it.
TEST_F(EmptiedVoltageCurrentPointTest, AnEmptiedApparentResistivityIsTheOneItsCellsGive) {
  ShellStateRecord& sh = Shell();
  const RowTwo seen = EditAfterDamage("VOLTS   ", false);
  EXPECT_NE(seen.shown[1], "");
  EXPECT_NE(seen.shown[2], "");
  EXPECT_NE(seen.shown[3], "");  // the ratio of the voltage and current
  ASSERT_NE(seen.shown[4], "");
  EXPECT_NEAR(seen.shownRho, given_, 1e-5 * given_);
  EXPECT_FALSE(seen.openAfterOk) << seen.atOk;
  EXPECT_EQ(KitScriptMessageBoxes().size(), 1u) << LastMessage();
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.VOLTS(2, 1), seen.shownRho);        // stored as the grid showed it
  EXPECT_TRUE(static_cast<bool>(sh.S.D.LMASK(2, 1)));  // as Open masked it
}

// The AB/2 emptied: no apparent resistivity beside it (none computed from
// the empty AB/2, nor the stored one); OK names the empty cell, which takes
// the cursor; the AB/2 typed back gives the point's apparent resistivity
// again; Cancel leaves the document as it was.
TEST_F(EmptiedVoltageCurrentPointTest, AnEmptiedAbHalfGivesNoApparentResistivity) {
  ShellStateRecord& sh = Shell();
  const RowTwo seen = EditAfterDamage("TIME    ", true);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(seen.shown[0], "");
  EXPECT_NE(seen.shown[3], "");  // the ratio of the voltage and current
  EXPECT_EQ(seen.shown[4], "");
  ASSERT_TRUE(seen.openAfterOk);
  EXPECT_EQ(KitScriptMessageBoxes().size(), 2u);
  EXPECT_EQ(seen.atOk, "Not all cells contain valid values (AB/2, row 2)");
  EXPECT_EQ(seen.cellAtOk, KitGridCellPack(kAb, 2));
  ASSERT_EQ(seen.retyped.size(), 5u);
  EXPECT_NEAR(seen.retypedRho, given_, 1e-5 * given_);
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(opened_, DocumentSnapshot(sh)), "");
}

// A Schlumberger sounding of apparent resistivities stored without MN, whose
// AB/2 of point 2 Open emptied: MN is proposed as a tenth of every AB/2 but
// that one, which stays empty; OK names the empty AB/2 and Cancel changes
// nothing; an AB/2 typed there proposes its tenth, and OK stores it.
TEST_F(EmptiedPointEditorsTest, NoMnIsProposedFromAnEmptyAbHalf) {
  ShellStateRecord& sh = Shell();
  sh.S.D.H.VoltageCurrentData = false;
  sh.S.D.H.AbscissaRows = 1;
  ASSERT_EQ(FitDataArraysToCounts(sh.S.D), 0);
  CopyDataPartToSmooth(sh.S, sh.SM);
  const float ab1 = sh.S.D.TIME(1, 1);
  SaveDamageAndOpen("TIME    ", 1);
  ASSERT_EQ(sh.S.D.TIME(2, 1), kEmptyValue);
  ASSERT_EQ(sh.S.D.H.AbscissaRows, 1);
  const recordsnap::Snapshot opened = DocumentSnapshot(sh);

  // Refused, then cancelled.
  std::vector<std::string> mn;
  std::string atOk;
  int cellAtOk = 0;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([&] {
    for (int r = 1; r <= 3; ++r) mn.push_back(KitScriptGridCellText(kRhoA, kRhoAGrid, kMn, r));
    KitScriptUserClick(kRhoA, kButtonOk);
  });
  KitScriptAddStep([&] {
    atOk = LastMessage();
    cellAtOk = CurrentCell(kRhoAGrid);
    KitScriptUserClick(kRhoA, kButtonCancel);
  });
  ASSERT_TRUE(Command(kCmdEditData));
  ASSERT_EQ(mn.size(), 3u);
  EXPECT_NE(mn[0], "");
  EXPECT_EQ(mn[1], "");
  EXPECT_NE(mn[2], "");
  EXPECT_EQ(KitScriptMessageBoxes().size(), 2u);
  EXPECT_EQ(atOk, "Not all cells contain valid values (AB/2, row 2)");
  EXPECT_EQ(cellAtOk, KitGridCellPack(kAb, 2));
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(opened, DocumentSnapshot(sh)), "");

  // AB/2 2 typed: MN 0.2 proposed beside it, and OK takes the point.
  std::string proposed;
  KitScriptAddStep([&] {
    KitScriptUserGridCell(kRhoA, kRhoAGrid, kAb, 2, "2");
    KitScriptUserGridCell(kRhoA, kRhoAGrid, kAb, 3);
  });
  KitScriptAddStep([&] {
    proposed = KitScriptGridCellText(kRhoA, kRhoAGrid, kMn, 2);
    KitScriptUserClick(kRhoA, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdEditData));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(proposed, "0.20");
  EXPECT_EQ(KitScriptMessageBoxes().size(), 2u) << LastMessage();
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.H.AbscissaRows, 2);
  EXPECT_EQ(sh.S.D.TIME(2, 1), 2.0f);
  EXPECT_EQ(sh.S.D.TIME(2, 2), 0.2f);
  EXPECT_EQ(sh.S.D.TIME(1, 1), ab1);
  EXPECT_EQ(sh.S.D.TIME(1, 2), 0.1f * ab1);
}

// Multiply By 1e-39 on the currents leaves rows without a V/I: the first row
// from the top is named, and named again, in OK's words, after a Multiply By
// whose prompt is cancelled and after a Multiply By 1; Cancel leaves the
// document as it was.
TEST_F(EmptiedPointEditorsTest, AColumnCommandNamesTheRowOkNames) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  for (int k = 0; k < 4; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "1e-39"}});
  KitScriptAnswerDialog(kDialogGetReal, kButtonCancel);
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "1"}});
  struct Said {
    std::size_t boxes;
    std::string message;
    int cell;
  };
  std::vector<Said> said;
  auto note = [&] { said.push_back({KitScriptMessageBoxes().size(), LastMessage(), CurrentCell(kViGrid)}); };
  KitScriptAddStep([] { KitScriptUserGridCell(kVi, kViGrid, kI, 1); });
  for (int k = 0; k < 3; ++k) {
    KitScriptAddStep([] { KitScriptUserClick(kVi, kButtonMultiplyBy); });
    KitScriptAddStep(note);
  }
  KitScriptAddStep([] { KitScriptUserClick(kVi, kButtonOk); });
  KitScriptAddStep([&] {
    note();
    KitScriptUserClick(kVi, kButtonCancel);
  });
  ASSERT_TRUE(Command(kCmdEditData));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  ASSERT_EQ(said.size(), 4u);
  const char* step[] = {"Multiply By 1e-39", "Multiply By cancelled", "Multiply By 1", "OK"};
  for (std::size_t k = 0; k < said.size(); ++k) {
    SCOPED_TRACE(step[k]);
    EXPECT_EQ(said[k].boxes, k + 1);
    EXPECT_EQ(said[k].message, "I (mA), row 1: the computed V/I is beyond single precision");
    EXPECT_EQ(said[k].cell, KitGridCellPack(kI, 1));
  }
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
}

}  // namespace
