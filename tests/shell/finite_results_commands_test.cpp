// Every calculation and transfer that writes into the document stores only
// finite values, or refuses with one message and leaves the document as it
// was: Estimate Layered Model on curves too steep for their spacings, Transfer
// Synthetic to Data with a noise beyond its bound, Shift Data Segments past
// single precision, Add To and Multiply By past it in every data editor, and
// random models and curves through each calculation of the Calculate menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/finite_results.h"
#include "inversion/estimate_curve.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell/whole_or_nothing.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;

const char* const kNoiseRefusal = "Add random noise to Synthetic (%): the value must lie from 0 to 10";

class FiniteResultsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  // A fresh program (the start-up Schlumberger sounding of voltage and current).
  void Restart() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }
  // File > Import > DC Resistivity Data of `text` as a Schlumberger sounding:
  // AB/2 and apparent resistivity a line, or (withMn) AB/2, MN and apparent
  // resistivity.
  void ImportVes(const std::string& text, bool withMn = false) {
    shelltest::WriteFile(WorkDir() / "ves.dat", text);
    KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                          {{kRadioSchlumberger, "x"}, {kRadioApparentResistivity, "x"}});
    KitScriptAnswerFileSelector((WorkDir() / "ves.dat").string());
    KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                          {{kFieldFlatSpacingColumn, "1"},
                           {kFieldFlatMnColumn, withMn ? "2" : "0"},
                           {kFieldFlatValueColumn, withMn ? "3" : "2"}});
    ASSERT_TRUE(Command(kCmdImportDcData));
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
  }
  // A sounding of the kind: the start-up one (voltage and current), or one imported.
  void Load(const std::string& kind) {
    if (kind == "voltage and current") return;
    if (kind == "apparent resistivity") {
      ImportVes("1.5 40\n3 35\n6 22\n10 18\n20 21\n");
      return;
    }
    ImportSmallSounding(kind);
    if (HasFatalFailure()) return;
    ASSERT_EQ(KitScriptPendingAnswers(), 0);
    ASSERT_EQ(KitScriptPendingSteps(), 0);
  }
  // Runs the command with every message box answered OK; the messages it showed.
  std::vector<std::string> CommandMessages(int command) {
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptEscapeUnasked(true);
    EXPECT_TRUE(Command(command));
    KitScriptEscapeUnasked(false);
    std::vector<std::string> said;
    for (std::size_t k = boxes; k < KitScriptMessageBoxes().size(); ++k)
      said.push_back(KitScriptMessageBoxes()[k].message);
    return said;
  }
  static std::string Joined(const std::vector<std::string>& said) {
    std::string out;
    for (const std::string& m : said) out += "[" + m + "]";
    return out;
  }
};

// Estimate Layered Model on Schlumberger curves whose spline, resampled
// between a lone short spacing and a tight cluster of long ones, leaves single
// precision (the first: a lone point at 724.8 m and values towards 1.8e11, the
// last of them missing), and on steep curves it can estimate. Twice in a row:
// either a model of positive finite values is stored, or one message refuses
// and the document is as it was.
TEST_F(FiniteResultsTest, AnEstimateOnASteepCurveStoresFiniteValuesOrNothing) {
  const char* curves[] = {
      "724.8 12\n12604 3.1e8\n12900 2.2e9\n13200 7.5e9\n13509 1.8e11\n",
      "724.8 10\n12604 1e3\n12900 1e6\n13200 1e9\n13509 9e9\n",
      "724.8 100\n12604 1e2\n12700 1e4\n12900 1e6\n13100 1e8\n13300 1e9\n13509 9.9e9\n",
      "724.8 1e9\n12604 10\n12800 1e3\n13000 1e5\n13200 1e7\n13509 9e9\n",
      "724.8 5e9\n12604 1e-3\n13000 1e-6\n13509 1e-9\n",
      "1 10\n2 30\n5 300\n10 3e3\n20 3e4\n50 1e6\n100 1e7\n",
      "1.5 40\n3 35\n6 22\n10 18\n20 21\n40 30\n100 80\n",
  };
  int refused = 0, estimated = 0;
  for (const char* curve : curves) {
    SCOPED_TRACE(curve);
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(ImportVes(curve));
    ShellStateRecord& sh = Shell();
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      const recordsnap::Snapshot before = DocumentSnapshot(sh);
      const std::vector<std::string> said = CommandMessages(kCmdEstimateLayeredModel);
      EXPECT_EQ(FirstNonFiniteDocumentWord(sh.S, sh.SM), "");
      if (!said.empty()) {
        EXPECT_EQ(Joined(said), std::string("[") + kEstimateBeyondRangeMessage + "]");
        EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
        ++refused;
        continue;
      }
      ++estimated;
      const LayerModel& m = sh.S.M;
      ASSERT_GE(m.LayerCount, 1);
      for (int k = 1; k <= m.ParameterCount; ++k)
        EXPECT_TRUE(std::isfinite(m.PAR(k)) && m.PAR(k) > 0.0f) << "PAR(" << k << ") " << m.PAR(k);
      EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(estimated, 0);
}

// Transfer Synthetic to Data after Forward: a noise percent outside 0 to 10
// (1e38, 1e30, 100, just past either end) is refused at its prompt, naming it,
// and stores nothing; one inside (both ends included) gives observed values
// that are finite and keep the synthetics' sign. Each transfer follows the
// one before on the same document.
TEST_F(FiniteResultsTest, TransferWithNoiseStoresFiniteValuesOrNothing) {
  ShellStateRecord& sh = Shell();
  const std::pair<const char*, bool> cases[] = {{"1e38", false},   {"1e30", false},   {"100", false},
                                                {"10.001", false}, {"-0.001", false}, {"10", true},
                                                {"0", true},       {"1e-30", true},   {"2.5", true}};
  for (const auto& [noise, taken] : cases) {
    SCOPED_TRACE(noise);
    ASSERT_TRUE(Command(kCmdForward));
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    const FArray<float> synthetics = sh.S.SVOLT;
    const float kept = sh.NoisePercent;
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, noise}});
    const std::vector<std::string> said = CommandMessages(kCmdTransferSynthetic);
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(FirstNonFiniteDocumentWord(sh.S, sh.SM), "");
    if (!taken) {
      EXPECT_EQ(Joined(said), std::string("[") + kNoiseRefusal + "]");
      EXPECT_EQ(sh.NoisePercent, kept);
      EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
      continue;
    }
    EXPECT_EQ(Joined(said), "");
    EXPECT_EQ(sh.NoisePercent, std::stof(noise));
    EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
    for (int i = 1; i <= sh.S.D.H.PointCount; ++i) {
      const float v = sh.S.D.VOLTS(i, 1), s = synthetics(i, 1);
      EXPECT_TRUE(std::isfinite(v) && v > 0.0f) << i << ": " << v;
      EXPECT_LE(std::fabs(v - s), 0.82f * s) << i;  // 8.2 deviates at most, 10 % each
    }
  }
}

// Shift Data Segments on three segments whose shared spacings differ by a
// factor of 1e20: shifted to the short spacings, the data would be multiplied
// by the product, 1e40, which no REAL holds. Refused with the value named, the
// document as it was; shifted to the long spacings (each factor divides) the
// values stay finite and are stored. Forward with the synthetics shifted stores
// finite values too (a value past single precision is no synthetic).
TEST_F(FiniteResultsTest, ASegmentShiftPastSinglePrecisionStoresNothing) {
  const char* const curve =
      "1 0.5 10\n2 0.5 10\n5 0.5 1e9\n5 2 1e-11\n10 2 1e-11\n20 2 1e9\n20 10 1e-11\n50 10 1\n100 10 1\n";
  ASSERT_NO_FATAL_FAILURE(ImportVes(curve, true));
  ShellStateRecord& sh = Shell();
  ASSERT_EQ(sh.S.D.H.ShiftCount, 2);
  ASSERT_EQ(sh.S.D.ShiftFactors(1), 1e20f);
  ASSERT_EQ(sh.S.D.ShiftFactors(2), 1e20f);

  // The synthetics shifted (reference: the short spacings), then Forward.
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                        {{kFieldShiftToShort, "x"}, {kFieldShiftSynthetics, "x"}});
  EXPECT_EQ(Joined(CommandMessages(kCmdShiftSegments)), "");
  CommandMessages(kCmdForward);
  EXPECT_EQ(FirstNonFiniteDocumentWord(sh.S, sh.SM), "");

  // The data shifted to the short spacings: refused.
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                        {{kFieldShiftToShort, "x"}, {kFieldShiftData, "x"}});
  const std::vector<std::string> said = CommandMessages(kCmdShiftSegments);
  EXPECT_EQ(Joined(said), "[Shift Data Segments: nothing is stored, a value would not be finite (VOLTS 1)]");
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  // To the long spacings: the values are divided, and stored.
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                        {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
  EXPECT_EQ(Joined(CommandMessages(kCmdShiftSegments)), "");
  EXPECT_EQ(sh.S.D.H.ShiftCount, 0);
  EXPECT_LT(sh.S.D.H.PointCount, 9);
  EXPECT_EQ(FirstNonFiniteDocumentWord(sh.S, sh.SM), "");
}

// The rule's own refusal, for a command that leaves a value that is not
// finite (a stand-in for a calculation past single precision): it changed the
// model, the frames and the view flags; all of it is given back, the command
// is named with the value, and the next command runs on the document as it was.
TEST_F(FiniteResultsTest, ACommandLeavingAValueThatIsNotFiniteStoresNothing) {
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdForward));
  for (const float bad : {INFINITY, -INFINITY, NAN}) {
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    KitScriptEscapeUnasked(true);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    const bool stood = RunStoringOnlyFinite("Estimate Layered Model", [&sh, bad] {
      sh.S.M.PAR(3) = bad;
      sh.S.M.PAR(1) = 7.0f;
      sh.S.D.VOLTS(2, 1) = 1.0f;  // the data SM shares
      sh.DataFrames[0].LengthX *= 2.0f;
      ViewFlags.LSMOOTH = !static_cast<bool>(ViewFlags.LSMOOTH);
    });
    KitScriptEscapeUnasked(false);
    EXPECT_FALSE(stood);
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitScriptMessageBoxes().back().message,
              "Estimate Layered Model: nothing is stored, a value would not be finite (S%M%PAR 3)");
    EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
    ExpectConsistentDocument();
    ASSERT_TRUE(Command(kCmdForward));
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  }
}

// Add To and Multiply By past single precision in the data editor of each data
// type, on the first value column from row 1: Add To 3.4e38 (the values stay
// REALs), then Add To 3.4e38 and Multiply By 1e38, each refused with the row
// named and the column as it was; Cancel leaves the document as it was, and OK
// stores only finite values (the voltage and current editor refuses OK: no
// apparent resistivity comes of such spacings).
TEST_F(FiniteResultsTest, ColumnArithmeticPastSinglePrecisionInEveryDataEditorIsRefused) {
  struct Case {
    const char* kind;
    int dialog, grid;
    bool okRefused;  // OK refuses abscissae of 3.4e38 (no apparent resistivity, no rising times): then Cancel
  };
  const Case cases[] = {
      {"voltage and current", kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, true},
      {"apparent resistivity", kDialogApparentResistivitySchlumberger, kGridApparentResistivitySchlumberger,
       false},
      {"MaxMin", kDialogMaxMinData, kGridMaxMin, false},
      {"EM conductivity", kDialogEmConductivityData, kGridEmConductivity, false},
      {"MT", kDialogMtData, kGridMt, false},
      {"TEM", kDialogTemData, kGridTemTimes, true},
  };
  for (const Case& c : cases) {
    for (const int close : {kButtonCancel, kButtonOk}) {
      SCOPED_TRACE(std::string(c.kind) + (close == kButtonOk ? ", OK" : ", Cancel"));
      ASSERT_NO_FATAL_FAILURE(Restart());
      ASSERT_NO_FATAL_FAILURE(Load(c.kind));
      ShellStateRecord& sh = Shell();
      const recordsnap::Snapshot before = DocumentSnapshot(sh);
      const int column = 2;
      KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "3.4e38"}});
      KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "3.4e38"}});
      KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "1e38"}});
      std::vector<std::string> shown;  // column 2 after each button
      const auto look = [&] {
        std::string text;
        for (int row = 1; row <= 3; ++row) text += KitScriptGridCellText(c.dialog, c.grid, column, row) + ";";
        shown.push_back(text);
      };
      KitScriptAddStep([&] {
        KitScriptUserGridCell(c.dialog, c.grid, column, 1);
        KitScriptUserClick(c.dialog, kButtonAddTo);
      });
      KitScriptAddStep([&] {
        look();
        KitScriptUserClick(c.dialog, kButtonAddTo);
      });
      KitScriptAddStep([&] {
        look();
        KitScriptUserClick(c.dialog, kButtonMultiplyBy);
      });
      KitScriptAddStep([&] {
        look();
        KitScriptUserClick(c.dialog, close);
      });
      if (close == kButtonOk && c.okRefused)
        KitScriptAddStep([&] { KitScriptUserClick(c.dialog, kButtonCancel); });
      const std::vector<std::string> said = CommandMessages(kCmdEditData);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      ASSERT_EQ(shown.size(), 3u);
      EXPECT_EQ(shown[1], shown[0]);
      EXPECT_EQ(shown[2], shown[0]);
      // The voltage and current editor also names the row its derived values leave.
      const auto kept =
          std::count(said.begin(), said.end(),
                     "Row 1: the result is beyond single precision; the column keeps its values");
      EXPECT_EQ(kept, 2) << Joined(said);
      if (!c.okRefused) {
        EXPECT_EQ(said.size(), 2u) << Joined(said);
      }
      EXPECT_EQ(FirstNonFiniteDocumentWord(sh.S, sh.SM), "");
      if (close == kButtonCancel || c.okRefused) {
        EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
      }
    }
  }
}

// Random models and curves through each calculation: Forward, the estimates
// (Occam's damping on and off), the inversions (all columns, and resistivity
// or IP alone on soundings with IP), equivalence, Transfer with a noise inside
// its bound and the segment shift (odd trials: two segments that share a
// spacing), one after the other on the same document. After every command
// each stored value is finite.
TEST_F(FiniteResultsTest, RandomModelsAndCurvesStoreOnlyFiniteValues) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto decades = [&](float lo, float hi) { return std::pow(10.0f, lo + (hi - lo) * unit(random)); };
  const int commands[] = {kCmdForward,
                          kCmdSingleIteration,
                          kCmdMultipleIterations,
                          kCmdAnalyzeEquivalence,
                          kCmdSingleIterationResistivityOnly,
                          kCmdMultipleIterationsIpOnly,
                          kCmdEstimateLayeredModel,
                          kCmdEstimateSmoothModel,
                          kCmdOccamsInversion,
                          kCmdEstimateSmoothModel,
                          kCmdTransferSynthetic,
                          kCmdShiftSegments,
                          kCmdMultipleIterationsResistivityOnly,
                          kCmdSingleIterationIpOnly,
                          kCmdMultipleIterations};
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    ASSERT_NO_FATAL_FAILURE(Restart());
    const bool ip = trial % 2 == 1;
    std::string curve;
    float ab = decades(-1.0f, 1.0f);
    const int points = 4 + static_cast<int>(unit(random) * 12.0f);
    const float slope = 4.0f * unit(random) - 2.0f;
    float logRho = 2.0f;
    for (int i = 0; i < points; ++i) {
      const std::string rho = std::to_string(std::pow(10.0f, logRho));
      if (!ip) {
        curve += std::to_string(ab) + " " + rho + "\n";
      } else {
        // The second segment starts again at the spacing the first ends on.
        const float mn = i <= points / 2 ? 0.1f : 0.4f;
        curve += std::to_string(ab) + " " + std::to_string(mn) + " " + rho + " " +
                 std::to_string(20.0f * unit(random)) + "\n";
        if (i == points / 2)
          curve += std::to_string(ab) + " 0.4 " + std::to_string(decades(-1.0f, 4.0f)) + " 5\n";
      }
      const float step = decades(0.05f, trial % 3 == 0 ? 2.0f : 0.5f);
      logRho = std::clamp(logRho + slope * std::log10(step) + (unit(random) - 0.5f), -5.0f, 9.5f);
      ab *= step;
    }
    if (ip) {
      shelltest::WriteFile(WorkDir() / "vesip.dat", curve);
      shelltest::AnswerSchlumbergerIpImport(WorkDir() / "vesip.dat");
      ASSERT_TRUE(Command(kCmdImportDcIpData));
      ASSERT_EQ(KitScriptPendingAnswers(), 0);
    } else {
      ASSERT_NO_FATAL_FAILURE(ImportVes(curve));
    }
    ShellStateRecord& sh = Shell();
    LayerModel& m = sh.S.M;
    const int n = m.LayerCount, values = m.ValuesPerLayer * n;
    for (int l = 1; l <= n; ++l) m.PAR(l) = decades(-3.0f, 6.0f);
    for (int k = n + 1; k <= values; ++k) m.PAR(k) = 100.0f * unit(random);
    for (int l = 1; l < n; ++l) m.PAR(values + l) = decades(-1.0f, 3.0f);
    for (const int command : commands) {
      SCOPED_TRACE("command " + std::to_string(command) + " on " + curve);
      if (command == kCmdTransferSynthetic)
        KitScriptAnswerDialog(kDialogGetReal, kButtonOk,
                              {{kFieldPromptReal, std::to_string(10.0f * unit(random))}});
      if (command == kCmdShiftSegments)
        KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                              {{unit(random) < 0.5f ? kFieldShiftToShort : kFieldShiftToLong, "x"},
                               {unit(random) < 0.5f ? kFieldShiftData : kFieldShiftSynthetics, "x"}});
      CommandMessages(command);
      EXPECT_EQ(FirstNonFiniteDocumentWord(sh.S, sh.SM), "");
    }
  }
}

}  // namespace
