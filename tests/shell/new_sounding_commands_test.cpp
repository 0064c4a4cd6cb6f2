// File > New > Sounding and Edit > Data end to end: the parameter dialog, the
// data editor typed into as a user would, OK or Cancel, and what the document
// holds afterwards.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "editors/editors_state.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_layout.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell/main_program.h"
#include "shell/shell_state.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

class NewSoundingTest : public ShellTest {
 protected:
  // Types `text` into a cell of a shown editor, then leaves it for the next row's cell.
  static void Type(int dialog, int grid, int column, int row, const std::string& text) {
    KitScriptUserGridCell(dialog, grid, column, row, text.c_str());
  }
  // Three MaxMin rows: the varying quantity given, in-phase -5 and quadrature 3.
  static void TypeMaxMinRows(const std::array<const char*, 3>& varying) {
    for (int r = 1; r <= 3; ++r) {
      Type(kDialogMaxMinData, kGridMaxMin, 2, r, varying[static_cast<std::size_t>(r - 1)]);
      Type(kDialogMaxMinData, kGridMaxMin, 3, r, "-5");
      Type(kDialogMaxMinData, kGridMaxMin, 5, r, "3");
    }
  }
  // The grid's current cell: (column, row).
  static std::pair<int, int> CurrentCell(int grid) {
    return {KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow)};
  }
  static std::string Cell(int dialog, int grid, int column, int row) {
    return KitScriptGridCellText(dialog, grid, column, row);
  }
  // The command, then the user's steps while its dialogs wait, then the loop runs.
  bool Run(int command, std::vector<std::function<void()>> steps) {
    for (auto& s : steps) KitScriptAddStep(std::move(s));
    return Command(command);
  }
};

TEST_F(NewSoundingTest, NewSchlumbergerApparentResistivity) {
  StartProgram();
  KitDrawRecordEnable(true);
  KitDrawRecordClear();
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner + 1, "x"}, {kRadioApparentResistivity, "x"}});
  const int g = kGridApparentResistivitySchlumberger;
  ASSERT_TRUE(Run(kCmdNewDcSounding, {[&] {
                    EXPECT_EQ(KitScriptDialogTitle(kDialogApparentResistivitySchlumberger),
                              "Apparent Resistivity Entry/Edit");
                    EXPECT_EQ(KitScriptGridHeading(kDialogApparentResistivitySchlumberger, g, 2), "AB/2");
                    const char* rows[3][3] = {{"1.5", "1", "40"}, {"3", "1", "35"}, {"6", "1", "20"}};
                    for (int r = 1; r <= 3; ++r)
                      for (int c = 2; c <= 4; ++c)
                        Type(kDialogApparentResistivitySchlumberger, g, c, r, rows[r - 1][c - 2]);
                    KitScriptUserClick(kDialogApparentResistivitySchlumberger, kButtonOk);
                  }}));
  const SoundingRecord& s = Shell().S;
  EXPECT_FALSE(static_cast<bool>(Shell().CommandCancelled));
  EXPECT_EQ(s.D.H.DataType, "Schlumberger Array");
  EXPECT_EQ(s.D.H.PointCount, 3);
  EXPECT_EQ(s.D.H.AbscissaRows, 2);
  EXPECT_EQ(s.D.TIME(3, 1), 6.0f);
  EXPECT_EQ(s.D.TIME(2, 2), 1.0f);
  EXPECT_EQ(s.D.VOLTS(3, 1), 20.0f);
  EXPECT_EQ(s.SVOLT.extent1(), 3);
  EXPECT_TRUE(s.D.VOLTS.sharesStorageWith(Shell().SM.D.VOLTS));
  EXPECT_NE(KitScriptWindowTitle(kKitMainWindow).find("[New DC Data *"), std::string::npos);
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartPoints), "   3 Points");
  EXPECT_FALSE(KitDrawRecord(kKitMainWindow).empty());  // the graphs were drawn again
  KitDrawRecordEnable(false);
}

TEST_F(NewSoundingTest, NewWennerVoltageAndCurrentFollowsAsCellsAreLeft) {
  StartProgram();
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioVoltageCurrent, "x"}});
  const int g = kGridVoltageCurrent;
  std::string ratio, rho;
  ASSERT_TRUE(Run(kCmdNewDcSounding, {[&] {
                                        Type(kDialogVoltageCurrent, g, 2, 1, "10");
                                        Type(kDialogVoltageCurrent, g, 3, 1, "100");
                                        Type(kDialogVoltageCurrent, g, 4, 1, "50");
                                        KitScriptUserGridCell(kDialogVoltageCurrent, g, 2,
                                                              2);  // leaves the current cell
                                      },
                                      [&] {
                                        ratio = Cell(kDialogVoltageCurrent, g, 5, 1);
                                        rho = Cell(kDialogVoltageCurrent, g, 6, 1);
                                        KitScriptUserClick(kDialogVoltageCurrent, kButtonOk);
                                      }}));
  EXPECT_EQ(ratio, "2.0000");  // "  2.0000" in F8.4
  EXPECT_EQ(rho, "125.66");    // "  125.66" in F8.2
  const SoundingData& d = Shell().S.D;
  EXPECT_EQ(d.H.DataType, "Wenner Array");
  EXPECT_TRUE(static_cast<bool>(d.H.VoltageCurrentData));
  ASSERT_EQ(d.H.PointCount, 1);
  EXPECT_EQ(d.VOLTS.extent2(), 3);
  EXPECT_FLOAT_EQ(d.VOLTS(1, 1), 10.0f * 6.2832f * 2.0f);
  EXPECT_EQ(d.VOLTS(1, 2), 100.0f);
  EXPECT_EQ(d.VOLTS(1, 3), 50.0f);
  EXPECT_EQ(d.H.AbscissaRows, 1);
}

// A Schlumberger row with MN at least twice AB/2 has no geometric factor:
// whichever cell is left last keeps its typed value, the row gets no apparent
// resistivity, a message says why, and OK refuses the row in the same words.
TEST_F(NewSoundingTest, ARowWithoutAGeometricFactorKeepsTheTypedCellAndSaysWhy) {
  struct Case {
    int lastColumn;  // 2 AB/2, 3 MN, 4 voltage, 5 current
    const char* lastText;
  };
  const Case cases[] = {{4, "100"}, {5, "50"}, {3, "4"}};
  static constexpr int dlg = kDialogVoltageCurrentSchlumberger, g = kGridVoltageCurrentSchlumberger;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastColumn);
    StartProgram();
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    const std::size_t first = KitScriptMessageBoxes().size();  // the message boxes of this case
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioSchlumberger, "x"}, {kRadioVoltageCurrent, "x"}});
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    // One cell a step, typed and left, as a user does: the loop handles each
    // cell left before the next is typed.
    auto typeAndLeave = [](int column, const char* text) {
      KitScriptAddStep([column, text] {
        Type(dlg, g, column, 1, text);
        KitScriptUserGridCell(dlg, g, 2, 2);
      });
    };
    const std::pair<int, const char*> row1[] = {{2, "1"}, {3, "4"}, {4, "100"}, {5, "50"}};
    for (const auto& [column, text] : row1)
      if (column != c.lastColumn) typeAndLeave(column, text);
    typeAndLeave(c.lastColumn, c.lastText);
    std::string typed, rho;
    std::size_t boxes = 0;
    ASSERT_TRUE(Run(kCmdNewDcSounding, {[&] {
                                          typed = Cell(dlg, g, c.lastColumn, 1);
                                          rho = Cell(dlg, g, 7, 1);
                                          boxes = KitScriptMessageBoxes().size();
                                          KitScriptUserClick(dlg, kButtonOk);
                                        },
                                        [&] { KitScriptUserClick(dlg, kButtonCancel); }}));
    EXPECT_NE(typed, "") << "the typed cell";
    EXPECT_EQ(rho, "");
    ASSERT_EQ(boxes, first + 1);
    ASSERT_EQ(KitScriptMessageBoxes().size(), first + 2);
    EXPECT_EQ(KitScriptMessageBoxes()[first].message, "MN must be less than twice AB/2 (row 1)");
    EXPECT_EQ(KitScriptMessageBoxes()[first + 1].message, "MN must be less than twice AB/2 (row 1)");
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  }
}

TEST_F(NewSoundingTest, EditDataOkAtOnceLeavesTheDataToTheBit) {
  StartProgram();
  ASSERT_TRUE(static_cast<bool>(Shell().S.D.H.VoltageCurrentData));
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  ASSERT_TRUE(Run(kCmdEditData, {[] { KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonOk); }}));
  EXPECT_FALSE(static_cast<bool>(Shell().CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
}

TEST_F(NewSoundingTest, NewTemTwoSweepsAndTheRepetitionCheck) {
  StartProgram();
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kFieldSweeps, "2"}});
  const int t = kGridTemTimes, w = kGridTemSweeps;
  KitScriptAnswerMessageBox(kKitAnswerOk);  // the repetition message
  ASSERT_TRUE(Run(kCmdNewTemSounding, {[&] {
                                         EXPECT_EQ(KitInfoGrid(t, kKitGridColumns), 7);
                                         KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
                                         KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
                                         for (int k = 1; k <= 2; ++k) {
                                           Type(kDialogTemData, w, 2, k, k == 1 ? "30" : "25");
                                           Type(kDialogTemData, w, 4, k, "100");
                                           Type(kDialogTemData, w, 5, k, "5");
                                           Type(kDialogTemData, w, 6, k, "1");
                                         }
                                         for (int r = 1; r <= 10; ++r) {
                                           Type(kDialogTemData, t, 2, r,
                                                std::to_string(r));  // gates 1..10 ms
                                           Type(kDialogTemData, t, 3, r, std::to_string(1000 - r));
                                         }
                                         for (int r = 1; r <= 5; ++r) {
                                           Type(kDialogTemData, t, 5, r, std::to_string(r * 0.1));
                                           Type(kDialogTemData, t, 6, r, "50");
                                         }
                                         KitScriptUserClick(kDialogTemData, kButtonOk);
                                       },
                                       [&] {
                                         // Still open: the first sweep's 30 Hz is above 250 / 10 ms.
                                         EXPECT_TRUE(KitDialogIsVisible(kDialogTemData));
                                         EXPECT_EQ(Shell().S.D.H.PointCount, 0);
                                         Type(kDialogTemData, w, 2, 1, "25");
                                         KitScriptUserClick(kDialogTemData, kButtonOk);
                                       }}));
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(
      KitScriptMessageBoxes()[0].message,
      "FOR SWEEP     1, REPETITION FREQUENCY     30.000\r\n IS GREATER THAN MAX ALLOWABLE FREQUENCY     "
      "25.000");
  const SoundingData& d = Shell().S.D;
  EXPECT_EQ(d.H.PointCount, 15);
  ASSERT_EQ(d.NSET.size(), 2);
  EXPECT_EQ(d.NSET(1), 10);
  EXPECT_EQ(d.NSET(2), 15);
  EXPECT_FLOAT_EQ(d.TIME(11, 1), 0.1f);
  EXPECT_EQ(d.KCALC.size(), 2);
  EXPECT_EQ(d.KCALC(1), 2);
  EXPECT_EQ(d.KCALC(2), 4);
  EXPECT_EQ(d.FREQ(1), 25.0f);
  EXPECT_EQ(d.H.SoundingName.trimmed(), "New TEM Data *");

  // Edit > Data with a new sweep frequency, then every gate deleted: OK on the
  // emptied grid is a cancel, and the sweeps' values come back with the rest.
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  ASSERT_TRUE(Run(kCmdEditData, {[&] {
                    Type(kDialogTemData, w, 2, 1, "20");
                    // Row deletion works on the sweep of the current cell.
                    for (int r = 1; r <= 15; ++r) {
                      KitScriptUserGridCell(kDialogTemData, t, r <= 10 ? 2 : 5, 1);
                      KitScriptUserClick(kDialogTemData, kButtonDeleteRow);
                    }
                    KitScriptUserClick(kDialogTemData, kButtonOk);
                  }}));
  EXPECT_TRUE(static_cast<bool>(Shell().CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
}

TEST_F(NewSoundingTest, NewMaxMinFrequencySounding) {
  StartProgram();
  KitScriptPresetDialog(kDialogNewMaxMin, {{kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
  ASSERT_TRUE(Run(kCmdNewMaxMinSounding, {[] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); },
                                          [&] {
                                            TypeMaxMinRows({"100", "400", "1600"});
                                            KitScriptUserClick(kDialogMaxMinData, kButtonOk);
                                          }}));
  const SoundingData& d = Shell().S.D;
  EXPECT_EQ(d.H.DataType, "Horizontal Coplanar");
  ASSERT_EQ(d.H.PointCount, 3);
  EXPECT_EQ(d.H.AbscissaRows, 3);
  const float freq[3] = {100, 400, 1600};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(d.TIME(i, 1), freq[i - 1]);
    EXPECT_EQ(d.TIME(i, 2), 100.0f);
    EXPECT_EQ(d.TIME(i, 3), 1.0f);
    EXPECT_EQ(d.VOLTS(i, 1), -5.0f);
  }
  EXPECT_FALSE(static_cast<bool>(d.LOGDAT(1)));
  EXPECT_EQ(MaxMinFixedParameters.Spacing, 100.0f);
}

TEST_F(NewSoundingTest, NewEmConductivityHorizontalDipoleOnly) {
  StartProgram();
  const int g = kGridEmConductivity;
  int vmdState = 0;
  ASSERT_TRUE(Run(kCmdNewEmConductivitySounding,
                  {[&] {
                     for (int r = 1; r <= 2; ++r) {
                       Type(kDialogEmConductivityData, g, 2, r, "9800");
                       Type(kDialogEmConductivityData, g, 3, r, "3.67");
                       Type(kDialogEmConductivityData, g, 4, r, r == 1 ? "0" : "1");
                       Type(kDialogEmConductivityData, g, 5, r, "25");
                       Type(kDialogEmConductivityData, g, 7, r, "30");
                     }
                     KitScriptUserEnter(kDialogEmConductivityData, kRadioHmdOnly);
                   },
                   [&] {
                     vmdState = KitScriptGridColumnState(kDialogEmConductivityData, g, 7);
                     KitScriptUserClick(kDialogEmConductivityData, kButtonOk);
                   }}));
  EXPECT_EQ(vmdState, 2);  // disabled at once
  const SoundingData& d = Shell().S.D;
  ASSERT_EQ(d.H.PointCount, 2);
  EXPECT_EQ(d.H.SoundingMode, 2);
  EXPECT_EQ(d.VOLTS(1, 1), 25.0f);
  EXPECT_EQ(d.VOLTS(2, 2), 0.0f);  // VMD stored as 0.0 although the column holds values
  EXPECT_EQ(d.H.SweepCount, 2);
  EXPECT_EQ(d.NSET(1), 2);
  EXPECT_EQ(d.NSET(2), 2);
  EXPECT_EQ(d.KCALC(1), 2);
  EXPECT_EQ(d.KCALC(2), 4);
  EXPECT_EQ(d.H.AbscissaRows, 3);
  EXPECT_TRUE(static_cast<bool>(d.LOGDAT(2)));
  EXPECT_FALSE(static_cast<bool>(Shell().S.UseSecondMisfit));
}

TEST_F(NewSoundingTest, NewMtAndItsMissingErrorCell) {
  StartProgram();
  const int g = kGridMt;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  int column = 0, row = 0;
  ASSERT_TRUE(Run(kCmdNewMtSounding, {[&] {
                                        const char* row1[5] = {"100", "50", "5", "45", "2"};
                                        const int cols[5] = {2, 3, 4, 6, 7};
                                        for (int k = 0; k < 5; ++k)
                                          Type(kDialogMtData, g, cols[k], 1, row1[k]);
                                        for (int k = 0; k < 4; ++k)
                                          Type(kDialogMtData, g, cols[k], 2, row1[k]);  // no phase error
                                        KitScriptUserClick(kDialogMtData, kButtonOk);
                                      },
                                      [&] {
                                        column = KitInfoGrid(g, kKitGridCurrentColumn);
                                        row = KitInfoGrid(g, kKitGridCurrentRow);
                                        Type(kDialogMtData, g, 7, 2, "3");
                                        KitScriptUserClick(kDialogMtData, kButtonOk);
                                      }}));
  EXPECT_EQ(KitScriptMessageBoxes().at(0).message, "Not all cells contain valid values (+/-, row 2)");
  EXPECT_EQ(column, 7);  // the phase error of row 2
  EXPECT_EQ(row, 2);
  const SoundingRecord& s = Shell().S;
  ASSERT_EQ(s.D.H.PointCount, 2);
  EXPECT_EQ(s.D.TIME(1, 1), 100.0f);
  EXPECT_EQ(s.D.UVOLTS(2, 2), 3.0f);
  EXPECT_EQ(s.D.H.FrameCount, 2);
  EXPECT_TRUE(static_cast<bool>(s.UseSecondMisfit));
  EXPECT_TRUE(static_cast<bool>(Shell().SM.UseSecondMisfit));
}

// The MT and TEM editors refuse a frequency or gate time a sounding cannot
// have: 0 and below and below single precision's normal range as typed, NaN,
// infinite and sub-normal as a document can hold them (Multiply By makes them
// too). The message names the row (and the sweep), the cursor goes to the
// cell, the editor stays open, and Cancel then leaves the whole document; a
// mended cell is stored.
TEST_F(NewSoundingTest, MtAndTemEditorsRefuseAbscissaeASoundingCannotHave) {
  const shelltest::BrokenDocumentAllowed heldAbscissae;  // NaN and infinite: held by no file
  StartProgram();
  SoundingData& d = Shell().S.D;
  struct Case {
    const char* typed;  // nullptr: the document holds `held`
    float held;
    const char* rule;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{"0", 0, "must be positive"},
                        {"-5", 0, "must be positive"},
                        {"-999", 0, "must be positive"},
                        {"1e-45", 0, "below single precision"},
                        {nullptr, std::nanf(""), "must be positive"},
                        {nullptr, inf, "beyond single precision"},
                        {nullptr, -inf, "must be positive"},
                        {nullptr, 1e-40f, "below single precision"}};
  // Edit > Data over the document with one value changed, OK, then Cancel:
  // the message and the cursor after OK. `point` is the document's value at
  // the cell (the command may give the arrays back anew).
  const auto refused = [&](const Case& c, int dialog, int grid, int column, int row, int point) {
    const float kept = d.TIME(point, 1);
    if (!c.typed) d.TIME(point, 1) = c.held;
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::pair<int, int> cursor;
    EXPECT_TRUE(Run(kCmdEditData, {[&] {
                                     if (c.typed) Type(dialog, grid, column, row, c.typed);
                                     KitScriptUserClick(dialog, kButtonOk);
                                   },
                                   [&] {
                                     cursor = CurrentCell(grid);
                                     KitScriptUserClick(dialog, kButtonCancel);
                                   }}));
    EXPECT_EQ(cursor, std::make_pair(column, row));
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
    d.TIME(point, 1) = kept;
    return KitScriptMessageBoxes().back().message;
  };

  // MT: frequencies 100, 10, 1 Hz.
  ASSERT_TRUE(Run(kCmdNewMtSounding, {[&] {
                    const char* rows[3][5] = {{"100", "50", "5", "45", "2"},
                                              {"10", "60", "5", "40", "2"},
                                              {"1", "70", "5", "35", "2"}};
                    const int cols[5] = {2, 3, 4, 6, 7};
                    for (int r = 1; r <= 3; ++r)
                      for (int k = 0; k < 5; ++k) Type(kDialogMtData, kGridMt, cols[k], r, rows[r - 1][k]);
                    KitScriptUserClick(kDialogMtData, kButtonOk);
                  }}));
  ASSERT_EQ(d.H.PointCount, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : std::to_string(c.held));
    EXPECT_EQ(refused(c, kDialogMtData, kGridMt, 2, 2, 2), std::string("Frequency ") + c.rule + " (row 2)");
  }
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Run(kCmdEditData, {[] {
                                   Type(kDialogMtData, kGridMt, 2, 2, "0");
                                   KitScriptUserClick(kDialogMtData, kButtonOk);
                                 },
                                 [] {
                                   Type(kDialogMtData, kGridMt, 2, 2, "20");
                                   KitScriptUserClick(kDialogMtData, kButtonOk);
                                 }}));
  EXPECT_EQ(d.TIME(2, 1), 20.0f);

  // TEM, two sweeps: gates 1..3 ms, then 0.1..0.3 ms; sweep 2's first gate is refused.
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kFieldSweeps, "2"}});
  const int t = kGridTemTimes;
  ASSERT_TRUE(Run(kCmdNewTemSounding, {[&] {
                    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
                    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
                    for (int k = 1; k <= 2; ++k)
                      for (int c : {2, 4, 5, 6})
                        Type(kDialogTemData, kGridTemSweeps, c, k, c == 2 ? "20" : "1");
                    for (int r = 1; r <= 3; ++r) {
                      Type(kDialogTemData, t, 2, r, std::to_string(r));
                      Type(kDialogTemData, t, 3, r, "500");
                      Type(kDialogTemData, t, 5, r, std::to_string(0.1 * r));
                      Type(kDialogTemData, t, 6, r, "900");
                    }
                    KitScriptUserClick(kDialogTemData, kButtonOk);
                  }}));
  ASSERT_EQ(d.H.PointCount, 6);
  ASSERT_EQ(d.NSET(1), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : std::to_string(c.held));
    EXPECT_EQ(refused(c, kDialogTemData, t, 5, 1, 4), std::string("Time ") + c.rule + " (sweep 2, row 1)");
  }

  // The sweep table: a repetition frequency of 0 (as a flat import leaves it;
  // the cell refuses 0 typed) is refused naming its row, and the editor has
  // the focus on that cell: the value typed next lands there, and OK takes it.
  d.FREQ(2) = 0.0f;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  std::pair<int, int> sweepCell;
  ASSERT_TRUE(Run(kCmdEditData, {[&] {
                                   KitScriptUserGridCell(kDialogTemData, t, 3, 2);  // the cursor elsewhere
                                   KitScriptUserClick(kDialogTemData, kButtonOk);
                                 },
                                 [&] {
                                   sweepCell = CurrentCell(kGridTemSweeps);
                                   KitScriptUserTyping(kDialogTemData, "12.5");
                                   KitScriptUserKey(kDialogTemData, "Return");
                                   KitScriptUserClick(kDialogTemData, kButtonOk);
                                 }}));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Frequencies must be positive (row 2)");
  EXPECT_EQ(sweepCell, std::make_pair(2, 2));
  EXPECT_FALSE(static_cast<bool>(Shell().CommandCancelled));
  EXPECT_EQ(d.FREQ(2), 12.5f);
}

// Cancel in the editor (button or close box) or in the parameter dialog gives
// back the whole document, its name, title and file included; the arrays are
// the same storage.
TEST_F(NewSoundingTest, CancelPathsGiveTheDocumentBack) {
  StartProgram();
  SoundingRecord& s = Shell().S;
  const MaxMinFixedRecord fixed = MaxMinFixedParameters;
  const int timeUnit = TimeUnitCode;
  recordsnap::Snapshot before = DocumentSnapshot(Shell());
  auto same = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
    EXPECT_EQ(MaxMinFixedParameters.Height, fixed.Height);
    EXPECT_EQ(TimeUnitCode, timeUnit);
  };
  const int nset = s.D.NSET.size();

  // New DC, voltage and current Wenner chosen, then Cancel in the editor.
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioVoltageCurrent, "x"}});
  ASSERT_TRUE(Run(kCmdNewDcSounding, {[] { KitScriptUserClick(kDialogVoltageCurrent, kButtonCancel); }}));
  EXPECT_EQ(s.D.H.SoundingName.trimmed(), "Default Data");
  same("New DC");

  // New TEM with three sweeps in seconds, closed by its close box.
  s.Saved = true;
  before = DocumentSnapshot(Shell());
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                        {{kFieldSweeps, "3"}, {kRadioSeconds, "x"}, {kRadioFeet, "x"}});
  ASSERT_TRUE(Run(kCmdNewTemSounding, {[] { KitScriptUserCloseDialog(kDialogTemData); }}));
  same("New TEM");
  EXPECT_EQ(s.D.NSET.size(), nset);

  // New MaxMin: the sounding type changed in the dialog, then Cancel there.
  s.Saved = true;
  before = DocumentSnapshot(Shell());
  ASSERT_TRUE(Run(kCmdNewMaxMinSounding, {[] { KitScriptUserEnter(kDialogNewMaxMin, kRadioHeightSounding); },
                                          [] { KitScriptUserClick(kDialogNewMaxMin, kButtonCancel); }}));
  same("New MaxMin");

  // Edit > Data cancelled.
  ASSERT_TRUE(
      Run(kCmdEditData, {[] { KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonCancel); }}));
  same("Edit Data");
  EXPECT_TRUE(static_cast<bool>(Shell().CommandCancelled));
}

// A coil geometry with which no point has a synthetic is refused where it is
// typed, with the rule; the dialog or editor stays open, and a cancel then
// leaves the whole document as it was.
TEST_F(NewSoundingTest, NewMaxMinRefusesAGeometryWithoutSynthetics) {
  ResetForwardState();  // as at the start of a run: every fixed quantity 0.0
  StartProgram();
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  // The preset spacing of the run's first MaxMin sounding is 0.0.
  for (int k = 0; k < 2; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  bool openAfterRefusal = false;
  ASSERT_TRUE(Run(kCmdNewMaxMinSounding, {[] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); },
                                          [&] {
                                            openAfterRefusal = KitDialogIsVisible(kDialogNewMaxMin);
                                            KitScriptUserEnter(kDialogNewMaxMin, kFieldFixed1, "100");
                                            KitScriptUserEnter(kDialogNewMaxMin, kFieldFixed2, "-1");
                                            KitScriptUserClick(kDialogNewMaxMin, kButtonOk);
                                          },
                                          [] { KitScriptUserClick(kDialogNewMaxMin, kButtonCancel); }}));
  ASSERT_EQ(KitScriptMessageBoxes().size(), 2u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Spacing must be positive");
  EXPECT_EQ(KitScriptMessageBoxes()[1].message, "Height must not be negative");
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  EXPECT_EQ(MaxMinFixedParameters.Spacing, 0.0f);

  // Height 0 (coils on the ground) is taken; a frequency of 0 in the editor is
  // refused naming its row, with the editor's focus on that cell: the value
  // typed next lands there, and the sounding is stored and has a fit.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  std::pair<int, int> cursor;
  const int g = kGridMaxMin;
  ASSERT_TRUE(Run(kCmdNewMaxMinSounding, {[] {
                                            KitScriptUserEnter(kDialogNewMaxMin, kFieldFixed1, "100");
                                            KitScriptUserEnter(kDialogNewMaxMin, kFieldFixed2, "0");
                                            KitScriptUserClick(kDialogNewMaxMin, kButtonOk);
                                          },
                                          [&] {
                                            TypeMaxMinRows({"400", "0", "1600"});
                                            KitScriptUserClick(kDialogMaxMinData, kButtonOk);
                                          },
                                          [&] {
                                            cursor = CurrentCell(g);
                                            KitScriptUserTyping(kDialogMaxMinData, "800");
                                            KitScriptUserKey(kDialogMaxMinData, "Return");
                                            KitScriptUserClick(kDialogMaxMinData, kButtonOk);
                                          }}));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Frequency must be positive (row 2)");
  EXPECT_EQ(cursor, std::make_pair(2, 2));
  ASSERT_EQ(Shell().S.D.H.PointCount, 3);
  EXPECT_EQ(Shell().S.D.TIME(2, 1), 800.0f);
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_TRUE(static_cast<bool>(Shell().S.SyntheticsValid));
  EXPECT_NE(KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit).find("% RMS"),
            std::string::npos);

  // Edit > Data: the fixed spacing typed as 0 is refused too, the focus in its
  // field; Cancel gives all back.
  const recordsnap::Snapshot stored = DocumentSnapshot(Shell());
  KitScriptAnswerMessageBox(kKitAnswerOk);
  int focus = 0;
  ASSERT_TRUE(Run(kCmdEditData, {[] {
                                   KitScriptUserEnter(kDialogMaxMinData, kFieldFixed1, "0");
                                   KitScriptUserGridCell(kDialogMaxMinData, kGridMaxMin, 3, 1);
                                   KitScriptUserClick(kDialogMaxMinData, kButtonOk);
                                 },
                                 [&] {
                                   focus = KitScriptFocusField(kDialogMaxMinData);
                                   KitScriptUserClick(kDialogMaxMinData, kButtonCancel);
                                 }}));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Spacing must be positive");
  EXPECT_EQ(focus, kFieldFixed1);
  EXPECT_EQ(Changed(stored, DocumentSnapshot(Shell())), "");
  EXPECT_EQ(MaxMinFixedParameters.Spacing, 100.0f);
}

// The EM conductivity editor holds the same rule for each point's geometry.
TEST_F(NewSoundingTest, EmConductivityEditorRefusesAPointWithoutSynthetics) {
  StartProgram();
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  const int g = kGridEmConductivity;
  struct Case {
    const char* frequency;
    const char* spacing;
    const char* height;
    const char* message;
    int column;
  };
  for (const Case& c : {Case{"9800", "0", "1", "Spacing must be positive", 3},
                        Case{"0", "3.67", "1", "Frequency must be positive", 2},
                        Case{"9800", "3.67", "-1", "Height must not be negative", 4}}) {
    SCOPED_TRACE(c.message);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::pair<int, int> cursor;
    ASSERT_TRUE(Run(kCmdNewEmConductivitySounding,
                    {[&] {
                       for (int r = 1; r <= 2; ++r) {
                         Type(kDialogEmConductivityData, g, 2, r, r == 1 ? "9800" : c.frequency);
                         Type(kDialogEmConductivityData, g, 3, r, r == 1 ? "3.67" : c.spacing);
                         Type(kDialogEmConductivityData, g, 4, r, r == 1 ? "1" : c.height);
                         Type(kDialogEmConductivityData, g, 5, r, "25");
                         Type(kDialogEmConductivityData, g, 7, r, "30");
                       }
                       KitScriptUserClick(kDialogEmConductivityData, kButtonOk);
                     },
                     [&] {
                       cursor = CurrentCell(g);
                       KitScriptUserClick(kDialogEmConductivityData, kButtonCancel);
                     }}));
    EXPECT_EQ(KitScriptMessageBoxes().back().message, c.message);
    EXPECT_EQ(cursor, std::make_pair(c.column, 2));
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  }
}

// The model graph follows the model's values per layer as soon as a New has
// set them: two panels (the IP panel beside the resistivity panel) once the
// model has IP values, one panel once it has none, laid out and drawn at once,
// as the layout of the same records gives them.
TEST_F(NewSoundingTest, TheIpModelPanelComesAndGoesWithTheModelsIpValues) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.M.ValuesPerLayer, 1);
  // Where the layout puts each panel shown and its axes (drawing computes the rest).
  const auto placement = [](const ModelGraphFrames& frames, int panels) {
    std::vector<float> v;
    for (int k = 0; k < panels; ++k) {
      const GraphFrame& f = frames[static_cast<std::size_t>(k)];
      v.insert(v.end(), {f.OriginX, f.OriginY, f.LengthX, std::fabs(f.LengthY),
                         static_cast<float>(f.IntervalsX), static_cast<float>(f.IntervalsY),
                         static_cast<float>(f.FirstDecadeX), static_cast<float>(f.FirstDecadeY)});
    }
    return v;
  };
  // The IP panels' captions drawn: the data graph's and the model graph's.
  const auto ipCaptions = [] {
    int captions = 0;
    for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
      if (p.kind == KitPrimitiveKind::kText && p.text.find("IP Effect") != std::string::npos) ++captions;
    return captions;
  };
  struct Step {
    const char* what;
    int command, dialog, grid;
    std::vector<KitScriptField> choices;
    int valuesPerLayer;
  };
  const Step steps[] = {
      {"new resistivity/IP",
       kCmdNewDcIpSounding,
       kDialogApparentResistivityIp,
       kGridApparentResistivityIp,
       {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}},
       2},
      {"new resistivity",
       kCmdNewDcSounding,
       kDialogApparentResistivity,
       kGridApparentResistivity,
       {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}},
       1},
      {"resistivity/IP again",
       kCmdNewDcIpSounding,
       kDialogApparentResistivityIp,
       kGridApparentResistivityIp,
       {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}},
       2},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    if (!static_cast<bool>(sh.S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerDialog(st.command == kCmdNewDcSounding ? kDialogNewDc : kDialogNewDcIp, kButtonOk,
                          st.choices);
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    ASSERT_TRUE(Run(st.command, {[&] {
                      const char* rows[3][3] = {{"2", "40", "5"}, {"4", "35", "8"}, {"8", "20", "6"}};
                      for (int r = 1; r <= 3; ++r) {
                        Type(st.dialog, st.grid, 2, r, rows[r - 1][0]);
                        Type(st.dialog, st.grid, 3, r, rows[r - 1][1]);
                        if (st.valuesPerLayer == 2) Type(st.dialog, st.grid, 5, r, rows[r - 1][2]);
                      }
                      KitScriptUserClick(st.dialog, kButtonOk);
                    }}));
    ASSERT_EQ(sh.S.M.ValuesPerLayer, st.valuesPerLayer);
    EXPECT_EQ(sh.S.D.H.ValueCount, st.valuesPerLayer);
    ModelGraphFrames laidOut = sh.ModelFrames;
    DataGraphFrames dataFrames = sh.DataFrames;
    LayoutGraphFrames(sh.S, sh.SM, dataFrames, laidOut);
    EXPECT_EQ(placement(sh.ModelFrames, st.valuesPerLayer), placement(laidOut, st.valuesPerLayer));
    if (st.valuesPerLayer == 2) {
      EXPECT_FLOAT_EQ(sh.ModelFrames[1].OriginX, 8.5f);
      EXPECT_GT(sh.ModelFrames[1].LengthX, 0.0f);
    }
    EXPECT_NEAR(sh.ModelFrames[0].ClipXMax, st.valuesPerLayer == 2 ? 1.25f : 2.5f, 0.01f);
    EXPECT_EQ(ipCaptions(), st.valuesPerLayer == 2 ? 2 : 0);
    KitDrawRecordEnable(false);
  }
}

// A cancelled New keeps the link to the document's file: the title keeps its
// name, and File > Save writes that file again without asking for a name.
TEST_F(NewSoundingTest, ACancelledNewKeepsTheDocumentsFile) {
  StartProgram();
  const fs::path file = WorkDir() / "Site.ZTB";
  KitScriptAnswerFileSelector(file.string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  ASSERT_EQ(Shell().Files.DocumentPath, file.string());
  ASSERT_TRUE(Command(kCmdForward));  // unsaved again
  const std::string title = KitScriptWindowTitle(kKitMainWindow);
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
  ASSERT_TRUE(
      Run(kCmdNewDcSounding, {[] { KitScriptUserClick(kDialogApparentResistivity, kButtonCancel); }}));
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), title);
  const std::size_t selectors = KitScriptFileSelectors().size();
  fs::remove(file);
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_EQ(KitScriptFileSelectors().size(), selectors);  // Save stayed Save
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(static_cast<bool>(Shell().S.Saved));
}

}  // namespace

namespace {

// Geometry files from inside an editor: nothing to save, an Open that stops at
// the first height below 0, a Save to the retained name.
TEST_F(NewSoundingTest, GeometryFileCommandsOfTheEmConductivityEditor) {
  StartProgram();
  const fs::path file = WorkDir() / "coils.GEO";
  WriteFile(file,
            "   9800.00      3.67      0.00\n   9800.00      3.67      1.00\n"
            "     14600         1       100\n   9800.00      3.67     -1.00\n");
  const fs::path empty = WorkDir() / "empty.GEO";
  KitScriptAnswerFileSelector(empty.string());
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAnswerFileSelector(file.string());
  std::string row3;
  ASSERT_TRUE(Run(kCmdNewEmConductivitySounding,
                  {[&] {
                     KitScriptUserClick(kDialogEmConductivityData, kButtonSaveGeometryAs);
                     KitScriptUserClick(kDialogEmConductivityData, kButtonOpenGeometry);
                   },
                   [&] {
                     row3 = Cell(kDialogEmConductivityData, kGridEmConductivity, 2, 3);
                     EXPECT_EQ(Cell(kDialogEmConductivityData, kGridEmConductivity, 2, 4), "");
                     KitScriptUserClick(kDialogEmConductivityData,
                                        kButtonSaveGeometry);  // the retained name, no selector
                     KitScriptUserClick(kDialogEmConductivityData, kButtonCancel);
                   }}));
  EXPECT_EQ(KitScriptMessageBoxes().at(0).message, "No geometry values to save!");
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_EQ(KitScriptFileSelectors().size(), 2u);
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 47);
  EXPECT_EQ(KitScriptFileSelectors()[1].flags, 42);
  EXPECT_EQ(KitScriptFileSelectors()[1].filter, "Vostrane Geometry Files|*.GEO|");
  EXPECT_EQ(KitScriptFileSelectors()[1].title, "Vostrane Geometry File");
  EXPECT_EQ(row3.substr(0, 5), "146.0");  // "14600" with two implied decimals
  EXPECT_EQ(
      ReadFile(file),
      "   9800.00      3.67      0.00\n   9800.00      3.67      1.00\n    146.00      0.01      1.00\n");
}

}  // namespace

namespace {

// Edit > Data, every row deleted and OK: the editor returns cancelled and the
// command gives the point count back, so S still agrees with its arrays and SM.
TEST_F(NewSoundingTest, EditDataOnAnEmptiedGridKeepsTheSounding) {
  StartProgram();
  ASSERT_TRUE(Run(kCmdNewMtSounding, {[] {
                    for (int c : {2, 3, 4, 6, 7}) KitScriptUserGridCell(kDialogMtData, kGridMt, c, 1, "7");
                    KitScriptUserClick(kDialogMtData, kButtonOk);
                  }}));
  ASSERT_EQ(Shell().S.D.H.PointCount, 1);
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  ASSERT_TRUE(Run(kCmdEditData, {[] {
                    KitScriptUserGridCell(kDialogMtData, kGridMt, 3, 1);
                    KitScriptUserClick(kDialogMtData, kButtonDeleteRow);
                    KitScriptUserClick(kDialogMtData, kButtonOk);
                  }}));
  EXPECT_TRUE(static_cast<bool>(Shell().CommandCancelled));
  EXPECT_EQ(Shell().S.D.H.PointCount, 1);
  EXPECT_EQ(Shell().SM.D.H.PointCount, 1);
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
}

}  // namespace
