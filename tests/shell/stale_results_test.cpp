// Results that no longer hold never stay on show, from the running program: a
// Forward, an inversion or a smooth estimate that gives no synthetic leaves the
// status bar's misfit blank (never 0.00 % nor the figure of the sounding
// before), the equivalence depth goes with the equivalence results, and Analyze
// Equivalence is enabled only while the inversion is valid.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "core/fortran_format.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
namespace fs = std::filesystem;

constexpr int kModelDialog = kDialogResistivityModel;

// The model's parameters bit for bit (a not-a-number compares equal to itself).
std::vector<std::uint32_t> ParBits(const LayerModel& m) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(m.PAR.size()));
  if (!bits.empty()) std::memcpy(bits.data(), m.PAR.data(), 4 * bits.size());
  return bits;
}

// The model editor's steps: a click on one of its buttons, typing into a cell
// (then leaving it for row 1 of the first column), the close box.
void EditorClick(int button) {
  KitScriptAddStep([button] { KitScriptUserClick(kModelDialog, button); });
}
void EditorType(int column, int row, const char* text) {
  KitScriptAddStep([=] {
    KitScriptUserGridCell(kModelDialog, kFieldModelGrid, column, row, text);
    KitScriptUserGridCell(kModelDialog, kFieldModelGrid, 2, 1);
  });
}

class StaleResultsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  static bool Blank(int part) { return Status(part).find_first_not_of(' ') == std::string::npos; }
  static bool ShowsMisfit(int part) { return Status(part).find("% RMS") != std::string::npos; }
  void ImportTem() {
    const fs::path p = WorkDir() / "STN101.TEM";
    shelltest::WriteFile(p, importtest::kStn101Tem);
    if (!static_cast<bool>(Shell().S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerFileSelector(p.string());
    ASSERT_TRUE(Command(kCmdImportTemFile));
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    ASSERT_EQ(Shell().S.D.H.DataType, "Central Loop TEM");
  }
  // File > New > DC Sounding, three Wenner points typed in.
  void NewWenner() {
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAddStep([] {
      const char* rows[3][2] = {{"2", "40"}, {"6", "30"}, {"20", "20"}};
      for (int r = 1; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c)
          KitScriptUserGridCell(kDialogApparentResistivity, kGridApparentResistivity, c, r,
                                rows[r - 1][c - 2]);
      KitScriptUserClick(kDialogApparentResistivity, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdNewDcSounding));
    ASSERT_EQ(Shell().S.D.H.DataType, "Wenner Array");
  }
  // A fresh program: the start-up sounding, nothing computed.
  void Restart() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
  }
  // The two results a model can have on show: a forward run's synthetics and
  // misfit, or an inversion with its equivalence analysis on top.
  void ForwardRun() {
    // Layers of their own resistivities, so that deleting one changes the response.
    const float rho[] = {150, 60, 90, 40, 20, 30, 15};
    ShellStateRecord& sh = Shell();
    for (int k = 1; k <= 7; ++k) sh.S.M.PAR(k) = rho[k - 1];
    LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);  // as a model command leaves it
    ASSERT_TRUE(Command(kCmdForward));
  }
  void InvertedAndAnalysed() {
    ASSERT_TRUE(Command(kCmdMultipleIterations));
    ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
    ASSERT_TRUE(static_cast<bool>(Shell().S.EquivalenceValid));
  }
  // What the main window shows when it is drawn afresh from the document.
  static std::vector<int> FreshPicture() {
    ShellStateRecord& sh = Shell();
    const std::vector<int> shown = KitImagePixels(kKitMainWindow);
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
    const std::vector<int> fresh = KitImagePixels(kKitMainWindow);
    EXPECT_EQ(shown.size(), fresh.size());
    return fresh;
  }
};

// An inverted and analysed DC sounding, then a TEM sounding (no model of its
// own), then a DC sounding again.
TEST_F(StaleResultsTest, CalculationsWithoutASyntheticLeaveNoMisfitOnShow) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdMultipleIterations));
  ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
  ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
  EXPECT_GT(sh.S.EquivalenceMaxDepth, 0.0f);
  ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
  ASSERT_TRUE(ShowsMisfit(kStatusPartSmoothMisfit));

  ImportTem();
  EXPECT_EQ(sh.S.EquivalenceMaxDepth, 0.0f);  // the analysis was of another sounding
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  // Each command says that nothing can be computed.
  const auto says = [this](int command) {
    SCOPED_TRACE(command);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(command));
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptMessageBoxes().back().message, "CANNOT COMPUTE SYNTHETICS FOR Central Loop TEM    ");
  };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    says(kCmdForward);
    EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
    EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_EQ(Enabled(kCmdExportSynthetics), 0);
  }
  says(kCmdMultipleIterations);
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
  EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  says(kCmdSingleIteration);
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  says(kCmdEstimateSmoothModel);
  EXPECT_TRUE(Blank(kStatusPartSmoothLayers)) << Status(kStatusPartSmoothLayers);
  EXPECT_TRUE(Blank(kStatusPartSmoothMisfit)) << Status(kStatusPartSmoothMisfit);
  // The model editor's Forward: no figure in its fitting-error field either.
  std::string fit = "unread";
  KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kModelButtonForward); });
  KitScriptAddStep([&] {
    fit = KitScriptFieldText(kDialogResistivityModel, kFieldModelFittingError);
    KitScriptUserClick(kDialogResistivityModel, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(fit, "");
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit));

  // Back to a DC sounding: its own figure, and the inversion's items come back.
  NewWenner();
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  ASSERT_TRUE(Command(kCmdSingleIteration));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
  EXPECT_GT(sh.S.EquivalenceMaxDepth, 0.0f);
  ASSERT_TRUE(Command(kCmdForward));  // the analysis no longer holds
  EXPECT_EQ(sh.S.EquivalenceMaxDepth, 0.0f);
  EXPECT_FALSE(static_cast<bool>(sh.S.EquivalenceValid));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
}

// Every command that changes the layered model or the data, run after a
// forward run and after an inversion with its equivalence analysis: nothing of
// the old model stays on show or counts as valid. A command that computes the
// new model's response (Delete and Split Layer, a drag) shows that model's own misfit.
TEST_F(StaleResultsTest, ChangingTheModelOrTheDataDropsTheResultsOfTheOldOne) {
  using Run = std::function<void()>;
  struct Change {
    const char* name;
    Run run;
    bool computes = false;
  };
  const std::vector<Change> changes = {
      {"Edit > Model, OK",
       [this] {
         EditorType(2, 1, "77");
         EditorClick(kButtonOk);
         ASSERT_TRUE(Command(kCmdEditModel));
       }},
      {"Edit > Model, close box",
       [this] {
         EditorType(2, 1, "77");
         KitScriptAddStep([] { KitScriptUserCloseDialog(kModelDialog); });
         ASSERT_TRUE(Command(kCmdEditModel));
       }},
      {"Edit > Model, Forward, a change, OK",
       [this] {
         EditorClick(kModelButtonForward);
         EditorType(2, 1, "77");
         EditorClick(kButtonOk);
         ASSERT_TRUE(Command(kCmdEditModel));
       }},
      {"Edit > Model, One Iteration, a change, close box",
       [this] {
         EditorClick(kModelButtonOneIteration);
         EditorType(2, 2, "77");
         KitScriptAddStep([] { KitScriptUserCloseDialog(kModelDialog); });
         ASSERT_TRUE(Command(kCmdEditModel));
       }},
      {"File > New > Model",
       [this] {
         EditorType(2, 1, "100");
         EditorType(2, 2, "10");
         EditorType(4, 1, "5");
         EditorClick(kButtonOk);
         ASSERT_TRUE(Command(kCmdNewModel));
       }},
      {"File > Import > model file",
       [this] {
         shelltest::WriteFile(WorkDir() / "three.mdl", "1 100 10\n2 10 20\n3 1000\n");
         KitScriptAnswerFileSelector((WorkDir() / "three.mdl").string());
         KitScriptAnswerDialog(
             kDialogFlatColumnsModel, kButtonOk,
             {{kFieldFlatValueColumn, "2"}, {kFieldModelDistanceColumn, "3"}, {kFieldModelThickness, "x"}});
         ASSERT_TRUE(Command(kCmdImportModel));
       }},
      {"Set Layered Model from a well log",
       [this] {
         ImportFiveSampleWellLog();
         WellLogRecord& w = Shell().WellLog;
         ASSERT_GE(w.SegmentBoundaries.size(), 3);
         w.SegmentCount = 3;
         w.SegmentBoundaries(1) = 1;
         w.SegmentBoundaries(2) = 3;
         w.SegmentBoundaries(3) = 5;
         ASSERT_TRUE(Command(kCmdWellLogSetModel, Shell().WellLogWindowHandle));
       }},
      {"Delete Layer",
       [this] {
         Shell().Pick.PopupHandle = 2;
         ASSERT_TRUE(Command(kCmdDeleteLayer));
       },
       true},
      {"Split Layer",
       [this] {
         ShellStateRecord& sh = Shell();
         const LayerModel& m = sh.S.M;
         sh.Pick.PopupHandle = 2;
         sh.Pick.PopupDepth = m.PAR(m.LayerCount + 1) + 0.5f * m.PAR(m.LayerCount + 2);
         ASSERT_TRUE(Command(kCmdSplitLayer));
       },
       true},
      {"a layer dragged with the mouse",
       [] {
         ShellStateRecord& sh = Shell();
         const LayerModel& m = sh.S.M;
         const int n = m.LayerCount;
         // Layer 4's value line, halfway down the layer (log depth), dragged to twice its value.
         const float top = m.PAR(n + 1) + m.PAR(n + 2) + m.PAR(n + 3);
         const float mid = std::sqrt(top * (top + m.PAR(n + 4)));
         const float rho = m.PAR(4);
         const auto mouse = [&sh, mid](int type, int button, float value, int time) {
           const GraphFrame& f = sh.ModelFrames[0];
           KitScriptMouse(
               type, button, static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(value, f)))),
               static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(mid, f)))), time);
           ASSERT_TRUE(MainRunQueuedMessages());
         };
         ASSERT_NO_FATAL_FAILURE(mouse(kKitMouseMove, 0, rho, 1000));
         ASSERT_EQ(sh.Pick.HoverHandle, 4);
         ASSERT_NO_FATAL_FAILURE(mouse(kKitMouseButDown, kKitLeftButton, rho, 2000));
         ASSERT_NO_FATAL_FAILURE(mouse(kKitMouseMove, kKitLeftButton, 2.0f * rho, 2100));
         ASSERT_NO_FATAL_FAILURE(mouse(kKitMouseButUp, kKitLeftButton, 2.0f * rho, 2200));
         ASSERT_NE(sh.S.M.PAR(4), rho);
         ExpectConsistentDocument();
       },
       true},
      {"Transfer Synthetic to Data",
       [this] {
         KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
         ASSERT_TRUE(Command(kCmdTransferSynthetic));
       }},
  };
  const std::vector<std::pair<const char*, Run>> befores = {
      {"after Forward", [this] { ForwardRun(); }},
      {"after Multiple Iterations", [this] { InvertedAndAnalysed(); }}};
  for (const auto& [before, result] : befores) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.name) + ", " + before);
      Restart();
      ShellStateRecord& sh = Shell();
      ASSERT_NO_FATAL_FAILURE(result());
      ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
      const recordsnap::Snapshot was = DocumentSnapshot(sh);
      const float oldMisfit = sh.S.PercentMisfit;
      ASSERT_NO_FATAL_FAILURE(change.run());
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      EXPECT_EQ(KitScriptPendingAnswers(), 0);
      ASSERT_NE(Changed(was, DocumentSnapshot(sh)), "");
      const SoundingRecord& s = sh.S;
      EXPECT_FALSE(static_cast<bool>(s.InversionValid));
      EXPECT_FALSE(static_cast<bool>(s.EquivalenceValid));
      EXPECT_EQ(s.EquivalenceMaxDepth, 0.0f);
      EXPECT_FALSE(static_cast<bool>(s.Saved));
      EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
      EXPECT_EQ(static_cast<bool>(s.SyntheticsValid), change.computes);
      EXPECT_EQ(Enabled(kCmdExportSynthetics), change.computes ? 1 : 0);
      if (change.computes) {
        EXPECT_EQ(Status(kStatusPartLayeredMisfit), FormatF(s.PercentMisfit, 8, 2) + "% RMS");
        EXPECT_NE(s.PercentMisfit, oldMisfit);
      } else {
        EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
      }
      // No curve of the old model left on the window.
      const std::vector<int> shown = KitImagePixels(kKitMainWindow);
      EXPECT_TRUE(shown == FreshPicture());
    }
  }
}

// OK with nothing changed keeps every result of the model: synthetics, misfit,
// inversion and equivalence analysis; so do Delete Layer refused on a model of
// one layer, and a change tried with the editor's Forward. A fix flag changed
// drops only the inversion's results.
TEST_F(StaleResultsTest, AModelLeftAsItWasKeepsItsResults) {
  ShellStateRecord& sh = Shell();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_NO_FATAL_FAILURE(run == 1 ? ForwardRun() : InvertedAndAnalysed());
    const recordsnap::Snapshot was = DocumentSnapshot(sh);
    const std::string misfit = Status(kStatusPartLayeredMisfit);
    EditorClick(kButtonOk);
    ASSERT_TRUE(Command(kCmdEditModel));
    EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
    EXPECT_EQ(Status(kStatusPartLayeredMisfit), misfit);
    EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), static_cast<bool>(sh.S.InversionValid) ? 1 : 0);
    // The data editor closed with OK and nothing typed: the same data, the same results.
    KitScriptAddStep([] { KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
    EXPECT_EQ(Status(kStatusPartLayeredMisfit), misfit);
    EXPECT_TRUE(sh.SM.D.TIME.sharesStorageWith(sh.S.D.TIME));
  }
  // A parameter fixed: the synthetics and the misfit still hold; the inversion,
  // which solved for another set of free parameters, does not.
  const std::string misfit = Status(kStatusPartLayeredMisfit);
  sh.S.Saved = true;
  EditorType(3, 1, "1");
  EditorClick(kButtonOk);
  ASSERT_TRUE(Command(kCmdEditModel));
  EXPECT_TRUE(static_cast<bool>(sh.S.M.LFIX(1)));
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_EQ(Status(kStatusPartLayeredMisfit), misfit);
  EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid) || static_cast<bool>(sh.S.EquivalenceValid) ||
               static_cast<bool>(sh.S.Saved));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  // Delete Layer on a model of one layer: its message, and the model with its results as they were.
  EditorClick(kModelButtonDeleteRow);  // row 1 of 7: six rows left
  KitScriptAddStep([] {
    for (int i = 0; i < 5; ++i) KitScriptUserClick(kModelDialog, kModelButtonDeleteRow);
  });
  EditorClick(kModelButtonOneIteration);
  EditorClick(kButtonOk);
  ASSERT_TRUE(Command(kCmdEditModel));
  ASSERT_EQ(sh.S.M.LayerCount, 1);
  ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
  ASSERT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  const recordsnap::Snapshot one = DocumentSnapshot(sh);
  sh.Pick.PopupHandle = 1;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  ASSERT_TRUE(Command(kCmdDeleteLayer));
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Cannot delete layer from single layer model");
  EXPECT_EQ(Changed(one, DocumentSnapshot(sh)), "");
  // A change tried with the editor's Forward and kept: the results of that run stay.
  EditorType(2, 1, "77");
  EditorClick(kModelButtonForward);
  EditorClick(kButtonOk);
  ASSERT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(sh.S.M.PAR(1), 77.0f);
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_EQ(Status(kStatusPartLayeredMisfit), FormatF(sh.S.PercentMisfit, 8, 2) + "% RMS");
}

// One observed apparent resistivity of 0 (as an older project file may hold)
// after a sounding with a misfit: Forward draws the synthetics it could
// compute and shows no misfit, neither the figure of the sounding before nor
// an infinite one; no inversion result comes of it; the file stores no
// infinity and opens to the same.
TEST_F(StaleResultsTest, AZeroReadingGivesSyntheticsWithoutAMisfit) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdForward));
  ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
  NewWenner();
  sh.S.D.VOLTS(2, 1) = 0.0f;
  for (int command : {kCmdForward, kCmdMultipleIterations, kCmdSingleIteration, kCmdForward}) {
    SCOPED_TRACE(command);
    // The inversions do not start: one message, and the document as the
    // Forward before left it, saved state included.
    const bool inversion = command != kCmdForward;
    if (inversion) {
      sh.S.Saved = true;
      KitScriptAnswerMessageBox(kKitAnswerOk);
    }
    const recordsnap::Snapshot was = DocumentSnapshot(sh);
    ASSERT_TRUE(Command(command));
    if (inversion) {
      EXPECT_EQ(KitScriptMessageBoxes().back().message,
                "Cannot invert: the misfit has no figure (a reading is 0 or not finite, or a point has no "
                "synthetic)");
      EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
    }
    EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
    EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_EQ(Enabled(kCmdExportSynthetics), 1);
    EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
    EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
    for (float misfit : {sh.S.LogMisfit, sh.S.PercentMisfit}) EXPECT_TRUE(std::isfinite(misfit)) << misfit;
  }
  // The synthetic curve is on the window.
  const std::vector<int> shown = KitImagePixels(kKitMainWindow);
  sh.S.SyntheticsValid = false;
  EXPECT_NE(FreshPicture(), shown);
  sh.S.SyntheticsValid = true;

  const std::string path = (WorkDir() / "zero.ZTB").string();
  KitScriptAnswerFileSelector(path);
  ASSERT_TRUE(Command(kCmdSaveAs));
  ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
  sh.S.LogMisfit = sh.S.PercentMisfit = 5.0f;  // what the file holds replaces these
  TakeSavedDocument();                         // set by hand: no save-changes prompt at Open
  KitScriptAnswerFileSelector(path);
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_EQ(sh.S.LogMisfit, kUnratedMisfit);
  EXPECT_EQ(sh.S.PercentMisfit, kUnratedMisfit);
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
}

// A model value that is 0, negative or not a number, whatever brought it in:
// Forward and the inversions give no synthetic and no misfit, and leave the
// model as it was.
TEST_F(StaleResultsTest, AModelThatCannotBeComputedGivesNoResult) {
  const shelltest::BrokenDocumentAllowed nanHalfSpace;  // held by no file
  ShellStateRecord& sh = Shell();
  struct Case {
    const char* what;
    int parameter;  // PAR index in the start-up model: 7 resistivities, then 6 thicknesses
    float value;
  };
  const Case cases[] = {{"first resistivity 0", 1, 0.0f},
                        {"second resistivity -5", 2, -5.0f},
                        {"third thickness 0", 10, 0.0f},
                        {"first thickness -5", 8, -5.0f},
                        {"half-space not a number", 7, std::nanf("")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ASSERT_TRUE(Command(kCmdMultipleIterations));
    ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
    sh.S.M.PAR(c.parameter) = c.value;
    const std::vector<std::uint32_t> model = ParBits(sh.S.M);
    for (int command : {kCmdForward, kCmdMultipleIterations, kCmdSingleIteration}) {
      SCOPED_TRACE(command);
      KitScriptAnswerMessageBox(kKitAnswerOk);
      ASSERT_TRUE(Command(command));
      EXPECT_EQ(
          KitScriptMessageBoxes().back().message,
          "The model has no response: a layer value, thickness or depth is 0, negative, not a number or "
          "out of order");
      EXPECT_EQ(ParBits(sh.S.M), model);
      EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
      EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
      EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
      EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
      EXPECT_EQ(Enabled(kCmdExportSynthetics), 0);
    }
  }
}

// Time and Date does nothing, so it is never offered; nor are the
// resistivity-only and IP-only inversions for a model without IP values.
// Commands that change what the models' responses are computed from, run on
// a sounding with both models' synthetics on show: every curve and misfit left
// on show is the response of the models to the data now (and the fixture's
// check after each command says the same of what is kept). Shift Data
// Segments with new choices drops both models' results, the smooth model's as
// the layered model's; masking or unmasking a point rates both misfits again
// over the values now in use and drops the inversion and equivalence results,
// which fitted other values; an inversion of IP or resistivity alone ends with
// the misfit over both columns.
TEST_F(StaleResultsTest, WhatIsShownIsTheResponseOfTheModelsToTheDataNow) {
  using Run = std::function<void()>;
  ShellStateRecord& sh = Shell();
  const auto shift = [this](int reference, int target) {
    KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk, {{reference, "x"}, {target, "x"}});
    ASSERT_TRUE(Command(kCmdShiftSegments));
  };
  const auto mask = [this, &sh](int command) {
    sh.Pick.PickedPoint = 7;
    sh.Pick.PickedColumn = 1;
    ASSERT_TRUE(Command(command));
  };
  const auto bothModels = [this] {
    ForwardRun();
    InvertedAndAnalysed();
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    ASSERT_TRUE(ShowsMisfit(kStatusPartSmoothMisfit));
  };
  // A Schlumberger sounding with IP, its model's response on show.
  const auto withIp = [this, &sh] {
    if (!static_cast<bool>(sh.S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                          {{kRadioWenner + 1, "x"}, {kRadioApparentResistivityIp, "x"}});
    KitScriptAddStep([] {
      const int d = kDialogApparentResistivityIpSchlumberger, g = kGridApparentResistivityIpSchlumberger;
      const char* rows[4][4] = {
          {"1.5", "1", "40", "5"}, {"3", "1", "35", "9"}, {"6", "1", "20", "7"}, {"12", "1", "30", "3"}};
      for (int r = 1; r <= 4; ++r) {
        for (int c = 0; c < 3; ++c) KitScriptUserGridCell(d, g, c + 2, r, rows[r - 1][c]);
        KitScriptUserGridCell(d, g, 6, r, rows[r - 1][3]);
      }
      KitScriptUserClick(d, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdNewDcIpSounding));
    ASSERT_EQ(sh.S.M.ValuesPerLayer, 2);
    ASSERT_TRUE(Command(kCmdForward));
  };
  struct Case {
    const char* name;
    Run before;
    Run run;
    bool dropped;  // else computed again
  };
  const std::vector<Case> cases = {
      {"Shift Data Segments to the short spacings, synthetics shifted", bothModels,
       [&] { shift(kFieldShiftToShort, kFieldShiftSynthetics); }, true},
      {"Shift Data Segments, no shift", bothModels, [&] { shift(kFieldShiftNone, kFieldShiftSynthetics); },
       true},
      {"Mask Point", bothModels, [&] { mask(kCmdMaskPoint); }, false},
      {"Unmask Point",
       [&] {
         bothModels();
         mask(kCmdMaskPoint);
       },
       [&] { mask(kCmdUnmaskPoint); }, false},
      {"Single Iteration for IP Only", withIp, [this] { ASSERT_TRUE(Command(kCmdSingleIterationIpOnly)); },
       false},
      {"Multiple Iterations for Resistivity Only", withIp,
       [this] { ASSERT_TRUE(Command(kCmdMultipleIterationsResistivityOnly)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ASSERT_NO_FATAL_FAILURE(c.before());
    const std::string layered = Status(kStatusPartLayeredMisfit), smooth = Status(kStatusPartSmoothMisfit);
    ASSERT_TRUE(ShowsMisfit(kStatusPartLayeredMisfit));
    const bool analysed = static_cast<bool>(sh.S.EquivalenceValid);
    ASSERT_NO_FATAL_FAILURE(c.run());
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    if (analysed) {
      EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid) || static_cast<bool>(sh.S.EquivalenceValid));
      EXPECT_EQ(sh.S.EquivalenceMaxDepth, 0.0f);
      EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
    }
    if (c.dropped) {
      for (const SoundingRecord* r : {&sh.S, &sh.SM}) EXPECT_FALSE(static_cast<bool>(r->SyntheticsValid));
      for (int part : {kStatusPartLayeredMisfit, kStatusPartSmoothLayers, kStatusPartSmoothMisfit})
        EXPECT_TRUE(Blank(part)) << part << ": " << Status(part);
    } else {
      // The figure shown is a fresh forward run's, and not the one shown before.
      const std::pair<SoundingRecord*, int> shown[] = {{&sh.S, kStatusPartLayeredMisfit},
                                                       {&sh.SM, kStatusPartSmoothMisfit}};
      for (const auto& [record, part] : shown) {
        if (!static_cast<bool>(record->SyntheticsValid)) continue;
        SoundingRecord fresh = *record;
        ASSERT_TRUE(shelltest::ComputeSynthetics(fresh));
        EXPECT_EQ(Status(part), FormatF(fresh.PercentMisfit, 8, 2) + "% RMS") << part;
      }
      EXPECT_NE(Status(kStatusPartLayeredMisfit), layered);
      if (static_cast<bool>(sh.SM.SyntheticsValid)) {
        EXPECT_NE(Status(kStatusPartSmoothMisfit), smooth);
      }
    }
    // No curve of what was there before left on the window.
    const std::vector<int> picture = KitImagePixels(kKitMainWindow);
    EXPECT_TRUE(picture == FreshPicture());
  }
}

TEST_F(StaleResultsTest, CommandsThatCannotWorkAreShownDisabled) {
  EXPECT_EQ(Enabled(kCmdEditTimeDate), 0);
  ImportTem();
  EXPECT_EQ(Enabled(kCmdEditTimeDate), 0);  // after a rebuild of the menu too
  ShellStateRecord& sh = Shell();
  // A Schlumberger sounding with IP data but a model of resistivities alone.
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                        {{kRadioWenner + 1, "x"}, {kRadioApparentResistivityIp, "x"}});
  KitScriptAddStep([] {
    const int g = kGridApparentResistivityIpSchlumberger;
    const char* rows[3][4] = {{"1.5", "1", "40", "5"}, {"3", "1", "35", "6"}, {"6", "1", "20", "7"}};
    for (int r = 1; r <= 3; ++r) {
      for (int c = 0; c < 3; ++c)
        KitScriptUserGridCell(kDialogApparentResistivityIpSchlumberger, g, c + 2, r, rows[r - 1][c]);
      KitScriptUserGridCell(kDialogApparentResistivityIpSchlumberger, g, 6, r, rows[r - 1][3]);
    }
    KitScriptUserClick(kDialogApparentResistivityIpSchlumberger, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdNewDcIpSounding));
  ASSERT_EQ(sh.S.D.H.ValueCount, 2);
  ASSERT_EQ(sh.S.M.ValuesPerLayer, 2);
  for (int item : {kCmdSingleIterationResistivityOnly, kCmdMultipleIterationsIpOnly})
    EXPECT_EQ(Enabled(item), 1) << item;
  sh.S.M.ValuesPerLayer = 1;  // as a model file of resistivities alone leaves it
  MainLoopHead();
  for (int item : {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
                   kCmdMultipleIterationsResistivityOnly, kCmdMultipleIterationsIpOnly})
    EXPECT_EQ(Enabled(item), 0) << item;
}

}  // namespace
