// Forward and the inversions from the Calculate menu over a sounding with a
// point whose synthetic cannot be computed (an abscissa of 0, negative or not a
// number, which the readers refuse, so it is set in the document), for every
// data type: the synthetics that can be computed are drawn and the misfit is
// blank; an inversion does not start from such a misfit. A command that
// computes nothing says so once and leaves the document, its saved state
// included, as it was. EM conductivity readings of 0 leave the misfit blank
// too (a MaxMin reading of 0 % is fitted as any other), and the 0.0 an EM
// conductivity sounding of one dipole holds for the other is no reading when
// that dipole is chosen again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "forward/forward_contract.h"
#include "graphs/redraw_graphs.h"
#include "inversion/inversion_commands.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
namespace fs = std::filesystem;

std::vector<std::uint32_t> ParBits(const LayerModel& m) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(m.PAR.size()));
  if (!bits.empty()) std::memcpy(bits.data(), m.PAR.data(), 4 * bits.size());
  return bits;
}

class MisfitRatingTest : public shelltest::ShellTest {
 protected:
  // A fresh program holding a sounding of the given kind, saved.
  void Load(const std::string& kind) {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Shell().S.Saved = true;
    if (kind == "DC") {
      // the start-up Schlumberger sounding
    } else if (kind == "DC/IP") {
      shelltest::WriteFile(WorkDir() / "dcip.dat",
                           "1.5 0.5 40 5\n3 0.5 35 6\n6 0.5 22 7\n10 2 18 8\n20 2 21 9\n");
      shelltest::AnswerSchlumbergerIpImport(WorkDir() / "dcip.dat");
      ASSERT_TRUE(Command(kCmdImportDcIpData));
    } else {
      ImportSmallSounding(kind);
      if (HasFatalFailure()) return;
    }
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(KitScriptMessageBoxes().size(), 0u) << KitScriptMessageBoxes().back().message;
    ASSERT_FALSE(static_cast<bool>(Shell().S.SyntheticsValid));
    Shell().S.Saved = true;
  }
  static bool Blank(int part) { return Status(part).find_first_not_of(' ') == std::string::npos; }
  // Runs the command with one message box answered; the message it showed.
  std::string CommandWithMessage(int command) {
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    EXPECT_TRUE(Command(command));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    return KitScriptMessageBoxes().size() > boxes ? KitScriptMessageBoxes().back().message : "";
  }
  // True when the main window, its axes fitted to every curve (View > Unzoom),
  // shows more than a fresh redraw without S's synthetics.
  bool SyntheticsDrawn() {
    EXPECT_TRUE(Command(kCmdUnzoom));
    ShellStateRecord& sh = Shell();
    const std::vector<int> shown = KitImagePixels(kKitMainWindow);
    sh.S.SyntheticsValid = false;
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
    sh.S.SyntheticsValid = true;
    const bool differs = KitImagePixels(kKitMainWindow) != shown;
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
    return differs;
  }
};

// One point without a synthetic, by data type and abscissa; Forward, Single
// Iteration and Multiple Iterations each on the fresh sounding. The other
// points' synthetics are computed and drawn, the misfit is blank, the model is
// not changed, and an inversion says why it does not start. Run again, the
// inversion changes nothing, its saved state included.
TEST_F(MisfitRatingTest, APointWithoutASyntheticLeavesTheMisfitBlank) {
  const shelltest::BrokenDocumentAllowed nanAbscissa;  // the NaN cases hold what no file gives
  struct Case {
    const char* kind;
    float abscissa;
  };
  const Case cases[] = {{"DC", 0.0f},     {"DC", -5.0f},     {"DC/IP", std::nanf("")},
                        {"MaxMin", 0.0f}, {"MaxMin", -5.0f}, {"EM conductivity", -5.0f},
                        {"MT", 0.0f},     {"MT", -5.0f},     {"MT", std::nanf("")}};
  for (const Case& c : cases) {
    std::vector<int> commands = {kCmdForward, kCmdSingleIteration, kCmdMultipleIterations};
    if (std::string(c.kind) == "DC/IP") {
      commands.insert(commands.end(), {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
                                       kCmdMultipleIterationsResistivityOnly, kCmdMultipleIterationsIpOnly});
    }
    for (int command : commands) {
      SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.abscissa) + ", command " +
                   std::to_string(command));
      ASSERT_NO_FATAL_FAILURE(Load(c.kind));
      ShellStateRecord& sh = Shell();
      SoundingRecord& s = sh.S;
      s.D.TIME(2, 1) = c.abscissa;
      const std::vector<std::uint32_t> model = ParBits(s.M);
      if (command == kCmdForward) {
        ASSERT_TRUE(Command(command));
        EXPECT_EQ(KitScriptMessageBoxes().size(), 0u);
      } else {
        EXPECT_EQ(CommandWithMessage(command), kNoMisfitToInvertText);
      }
      EXPECT_TRUE(static_cast<bool>(s.SyntheticsValid));
      for (int j = 1; j <= s.D.H.ValueCount; ++j) {
        EXPECT_EQ(s.SVOLT(2, j), kEmptyValue) << j;
        for (int i = 1; i <= s.D.H.PointCount; ++i) {
          if (i == 2) continue;
          EXPECT_TRUE(s.SVOLT(i, j) < kMissingValue) << i << " " << j << " " << s.SVOLT(i, j);
        }
      }
      EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
      EXPECT_EQ(s.LogMisfit, kUnratedMisfit);
      EXPECT_EQ(ParBits(s.M), model);
      EXPECT_FALSE(static_cast<bool>(s.InversionValid));
      EXPECT_EQ(Enabled(kCmdExportSynthetics), 1);
      EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
      EXPECT_FALSE(static_cast<bool>(s.Saved));  // the synthetics are new
      EXPECT_TRUE(SyntheticsDrawn());

      if (command == kCmdForward) continue;
      s.Saved = true;
      const recordsnap::Snapshot was = DocumentSnapshot(sh);
      EXPECT_EQ(CommandWithMessage(command), kNoMisfitToInvertText);
      EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
    }
  }
}

// Estimate Smooth Model over the same soundings: no smooth model starts from
// a negative abscissa (its depths come from the abscissae, except for EM
// conductivity), or the starting model gives no misfit to compare; either
// way one message, and the document as it was.
TEST_F(MisfitRatingTest, NoSmoothModelIsEstimatedWithoutAMisfit) {
  const std::string insufficient = "Insufficient data to make smooth model";
  const std::pair<const char*, std::string> cases[] = {{"DC", insufficient},
                                                       {"DC/IP", insufficient},
                                                       {"MaxMin", insufficient},
                                                       {"EM conductivity", kNoMisfitToInvertText},
                                                       {"MT", insufficient}};
  for (const auto& [kind, message] : cases) {
    SCOPED_TRACE(kind);
    ASSERT_NO_FATAL_FAILURE(Load(kind));
    ShellStateRecord& sh = Shell();
    sh.S.D.TIME(2, 1) = -5.0f;
    TakeSavedDocument();  // the abscissa set by hand is the file's
    const recordsnap::Snapshot was = DocumentSnapshot(sh);
    EXPECT_EQ(CommandWithMessage(kCmdEstimateSmoothModel), message);
    EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
    EXPECT_TRUE(Blank(kStatusPartSmoothMisfit)) << Status(kStatusPartSmoothMisfit);
  }
}

// The MT sounding: frequencies of 0 and -5 Hz among good ones. No
// figure is shown, and the -5 Hz point has no synthetic (the recursion gives
// -31 ohm-m there) rather than a negative one. Masked, both points are out of
// the misfit, and the others are rated.
TEST_F(MisfitRatingTest, AnMtSoundingWithFrequenciesOfZeroAndMinusFiveShowsNoFigure) {
  ASSERT_NO_FATAL_FAILURE(Load("MT"));
  SoundingRecord& s = Shell().S;
  s.D.TIME(2, 1) = -5.0f;
  s.D.TIME(3, 1) = 0.0f;
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
  for (int i : {2, 3})
    for (int j : {1, 2}) EXPECT_EQ(s.SVOLT(i, j), kEmptyValue) << i << " " << j;
  for (int i : {1, 4}) EXPECT_GT(s.SVOLT(i, 1), 0.0f);
  for (int i : {2, 3})
    for (int j : {1, 2}) s.D.LMASK(i, j) = true;
  ASSERT_TRUE(Command(kCmdForward));
  EXPECT_EQ(Status(kStatusPartLayeredMisfit).find("% RMS") != std::string::npos, true)
      << Status(kStatusPartLayeredMisfit);
}

// Soundings of which no synthetic can be computed: a TEM sounding (no forward
// model), every abscissa negative, a model without a response. Each Calculate
// command shows one message and leaves the document as it was.
TEST_F(MisfitRatingTest, ACommandThatComputesNothingLeavesTheDocumentAsItWas) {
  const shelltest::BrokenDocumentAllowed nanAbscissae;  // the NaN case holds what no file gives
  struct Case {
    const char* what;
    const char* kind;
    std::function<void(SoundingRecord&)> spoil;
    std::string message;
    std::vector<int> commands;
  };
  const std::vector<int> all = {kCmdForward, kCmdSingleIteration, kCmdMultipleIterations,
                                kCmdEstimateSmoothModel};
  const std::string noPoint =
      "No point of the sounding has a response: no spacing, frequency or time above 0";
  const auto everyAbscissa = [](float a) {
    return [a](SoundingRecord& s) {
      for (int i = 1; i <= s.D.H.PointCount; ++i) s.D.TIME(i, 1) = a;
    };
  };
  const std::vector<Case> cases = {
      {"TEM", "TEM", [](SoundingRecord&) {}, "CANNOT COMPUTE SYNTHETICS FOR Central Loop TEM    ", all},
      {"DC, every spacing 0", "DC", everyAbscissa(0.0f), noPoint, all},
      {"MT, every frequency -5 Hz", "MT", everyAbscissa(-5.0f), noPoint, all},
      {"MaxMin, every frequency not a number", "MaxMin", everyAbscissa(std::nanf("")), noPoint, all},
      {"DC, a layer of 0 ohm-m",
       "DC",
       [](SoundingRecord& s) { s.M.PAR(2) = 0.0f; },
       "The model has no response: a layer value, thickness or depth is 0, negative, not a number or out of "
       "order",
       {kCmdForward, kCmdSingleIteration, kCmdMultipleIterations}},
  };
  for (const Case& c : cases) {
    for (int command : c.commands) {
      SCOPED_TRACE(std::string(c.what) + ", command " + std::to_string(command));
      ASSERT_NO_FATAL_FAILURE(Load(c.kind));
      ShellStateRecord& sh = Shell();
      c.spoil(sh.S);
      TakeSavedDocument();  // spoiled by hand: the document the file holds
      const recordsnap::Snapshot was = DocumentSnapshot(sh);
      // No smooth model is started from data without usable points.
      EXPECT_EQ(CommandWithMessage(command),
                command == kCmdEstimateSmoothModel ? "Insufficient data to make smooth model" : c.message);
      EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
      EXPECT_TRUE(Blank(kStatusPartLayeredMisfit));
      EXPECT_TRUE(Blank(kStatusPartSmoothMisfit));
    }
  }
}

// Estimate Layered Model on a sounding with IP values whose estimate has
// another layer count than its model: one message, and the document as it was.
TEST_F(MisfitRatingTest, AnIpEstimateOfAnotherLayerCountChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Load("DC/IP"));
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.M.ValuesPerLayer, 2);
  const recordsnap::Snapshot was = DocumentSnapshot(sh);
  const std::string message = CommandWithMessage(kCmdEstimateLayeredModel);
  EXPECT_EQ(message.rfind("Cannot estimate IP values: the estimate has ", 0), 0u) << message;
  EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
}

// Single Iteration, Multiple Iterations and Analyze Equivalence cancelled at
// their first poll compute nothing: the document as it was.
TEST_F(MisfitRatingTest, ACancelBeforeAnythingWasComputedLeavesTheDocumentAsItWas) {
  ASSERT_NO_FATAL_FAILURE(Load("DC"));
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdMultipleIterations));
  ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
  ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
  sh.S.Saved = true;
  for (int command : {kCmdSingleIteration, kCmdMultipleIterations, kCmdAnalyzeEquivalence}) {
    SCOPED_TRACE(command);
    const recordsnap::Snapshot was = DocumentSnapshot(sh);
    KitScriptCommand(command);
    KitScriptPushButton(0, kButtonCancel);
    MainRunQueuedMessages();
    ExpectConsistentDocument();
    EXPECT_EQ(Changed(was, DocumentSnapshot(sh)), "");
    EXPECT_TRUE(Status(kStatusPartLayeredMisfit).find("% RMS") != std::string::npos);
  }
}

// An observed EM conductivity reading of 0, typed in the data editor (Forward
// keeps it as 1e-20), or the 1e-20 typed: Forward draws the curve and leaves
// the misfit blank, run after run, until the reading is masked.
TEST_F(MisfitRatingTest, AnObservedZeroLeavesTheMisfitBlankUntilMasked) {
  struct Case {
    const char* kind;
    int dialog, grid, column, valueColumn;
    const char* typed;
  };
  const Case cases[] = {
      {"EM conductivity", kDialogEmConductivityData, kGridEmConductivity, 7, 2, "0"},
      {"EM conductivity", kDialogEmConductivityData, kGridEmConductivity, 5, 1, "1e-20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ", " + c.typed + " in column " + std::to_string(c.column));
    ASSERT_NO_FATAL_FAILURE(Load(c.kind));
    KitScriptAddStep([&] { KitScriptUserGridTyping(c.dialog, c.grid, c.column, 2, c.typed); });
    KitScriptAddStep([&] { KitScriptUserKey(c.dialog, "Return"); });
    KitScriptAddStep([&] { KitScriptUserClick(c.dialog, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditData));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(KitScriptMessageBoxes().size(), 0u) << KitScriptMessageBoxes().back().message;
    SoundingRecord& s = Shell().S;
    ASSERT_EQ(s.D.VOLTS(2, c.valueColumn), std::stof(c.typed));
    for (int run = 1; run <= 2; ++run) {  // the second run meets the 1e-20 the first one left
      SCOPED_TRACE("Forward " + std::to_string(run));
      ASSERT_TRUE(Command(kCmdForward));
      EXPECT_EQ(s.D.VOLTS(2, c.valueColumn), 1e-20f);
      EXPECT_TRUE(static_cast<bool>(s.SyntheticsValid));
      EXPECT_TRUE(Blank(kStatusPartLayeredMisfit)) << Status(kStatusPartLayeredMisfit);
      EXPECT_EQ(s.PercentMisfit, kUnratedMisfit);
      EXPECT_TRUE(SyntheticsDrawn());
    }
    s.D.H.UseMasks = true;
    s.D.LMASK(2, c.valueColumn) = true;
    ASSERT_TRUE(Command(kCmdForward));
    EXPECT_TRUE(Status(kStatusPartLayeredMisfit).find("% RMS") != std::string::npos)
        << Status(kStatusPartLayeredMisfit);
  }
}

// A MaxMin in-phase or quadrature reading of 0 % typed in the data editor is a
// reading like any other: Forward shows the RMS difference in percent with it
// as a term (its 1e-20 as good as 0), and Multiple Iterations runs and fits.
// An EM conductivity reading of 0 still refuses the inversion.
TEST_F(MisfitRatingTest, AMaxMinReadingOfZeroIsFitted) {
  struct Case {
    int column, valueColumn;  // the grid column typed into, the value column it fills
  };
  for (const Case c : {Case{3, 1}, Case{5, 2}}) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    ASSERT_NO_FATAL_FAILURE(Load("MaxMin"));
    KitScriptAddStep([&] { KitScriptUserGridTyping(kDialogMaxMinData, kGridMaxMin, c.column, 2, "0"); });
    KitScriptAddStep([&] { KitScriptUserKey(kDialogMaxMinData, "Return"); });
    KitScriptAddStep([&] { KitScriptUserClick(kDialogMaxMinData, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditData));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    ASSERT_EQ(KitScriptMessageBoxes().size(), 0u) << KitScriptMessageBoxes().back().message;
    SoundingRecord& s = Shell().S;
    ASSERT_EQ(s.D.VOLTS(2, c.valueColumn), 0.0f);
    const SoundingData typed = s.D;

    ASSERT_TRUE(Command(kCmdForward));
    double sum = 0.0;
    for (int j = 1; j <= 2; ++j) {
      for (int i = 1; i <= 4; ++i) sum += std::pow(static_cast<double>(s.SVOLT(i, j)) - typed.VOLTS(i, j), 2);
    }
    const double rms = std::sqrt(sum / 8.0);
    EXPECT_NEAR(s.PercentMisfit, rms, 1e-5 * rms);
    EXPECT_NEAR(std::stod(Status(kStatusPartLayeredMisfit)), rms, 0.005) << Status(kStatusPartLayeredMisfit);
    EXPECT_TRUE(Status(kStatusPartLayeredMisfit).find("% RMS") != std::string::npos);

    ASSERT_TRUE(Command(kCmdMultipleIterations));
    EXPECT_EQ(KitScriptMessageBoxes().size(), 0u) << KitScriptMessageBoxes().back().message;
    EXPECT_TRUE(static_cast<bool>(s.InversionValid));
    EXPECT_TRUE(MisfitRated(s));
    EXPECT_LT(s.PercentMisfit, 0.5 * rms);  // the zero's relative residual does not swamp the step
    EXPECT_TRUE(Status(kStatusPartLayeredMisfit).find("% RMS") != std::string::npos);
  }
  // The guard: EM conductivity's log misfit has no figure for a reading of 0.
  ASSERT_NO_FATAL_FAILURE(Load("EM conductivity"));
  Shell().S.D.VOLTS(2, 1) = 0.0f;
  EXPECT_EQ(CommandWithMessage(kCmdMultipleIterations), kNoMisfitToInvertText);
  EXPECT_FALSE(static_cast<bool>(Shell().S.InversionValid));
  EXPECT_TRUE(Blank(kStatusPartLayeredMisfit));
}

// An EM conductivity sounding stored with one dipole holds 0.0 for the other
// dipole's readings. Choosing a dipole back shows its cells empty (no 0.0 as a
// reading), and OK names the first of them with the keyboard in it.
TEST_F(MisfitRatingTest, ADipoleTakenBackShowsEmptyCellsThatOkNames) {
  struct Case {
    int stored, chosen;  // radio buttons
    int column;          // the dipole taken back
    const char* heading;
  };
  const Case cases[] = {{kRadioHmdOnly, kRadioHmdVmd, 7, "VMD"},
                        {kRadioVmdOnly, kRadioHmdVmd, 5, "HMD"},
                        {kRadioHmdOnly, kRadioVmdOnly, 7, "VMD"}};
  const int dialog = kDialogEmConductivityData, grid = kGridEmConductivity;
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + ", radio " + std::to_string(c.chosen));
    ASSERT_NO_FATAL_FAILURE(Load("EM conductivity"));
    KitScriptAddStep([&] { KitScriptUserEnter(dialog, c.stored); });
    KitScriptAddStep([&] { KitScriptUserClick(dialog, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditData));
    SoundingRecord& s = Shell().S;
    ASSERT_EQ(s.D.VOLTS(3, c.column == 7 ? 2 : 1), 0.0f);  // the one dipole's OK fills the other with 0.0

    std::vector<std::string> kept, takenBack, other;
    std::string message;
    int current = 0;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAddStep([&] {
      for (int r = 1; r <= 4; ++r) kept.push_back(KitScriptGridCellText(dialog, grid, c.column, r));
      KitScriptUserEnter(dialog, c.chosen);
    });
    KitScriptAddStep([&] {
      for (int r = 1; r <= 4; ++r) {
        takenBack.push_back(KitScriptGridCellText(dialog, grid, c.column, r));
        other.push_back(KitScriptGridCellText(dialog, grid, 12 - c.column, r));
      }
      KitScriptUserGridCell(dialog, grid, 2, 4);  // the keyboard elsewhere
      KitScriptUserClick(dialog, kButtonOk);
    });
    KitScriptAddStep([&] {
      message = KitScriptMessageBoxes().empty() ? "" : KitScriptMessageBoxes().back().message;
      current =
          KitGridCellPack(KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow));
      KitScriptUserClick(dialog, kButtonCancel);
    });
    ASSERT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(kept, std::vector<std::string>(4, "0.0"));  // the disabled column as stored
    EXPECT_EQ(takenBack, std::vector<std::string>(4, ""));
    for (const std::string& t : other) EXPECT_NE(t, "");
    EXPECT_EQ(message, std::string("Not all cells contain valid values (") + c.heading + ", row 1)");
    EXPECT_EQ(current, KitGridCellPack(c.column, 1));
  }
}

}  // namespace
