// Edit > Model after an inversion of the start-up sounding, on the running
// program: a row inserted or deleted and a value typed, then each of the
// editor's calculations (Forward, One Iteration, More Iterations) with the
// iteration budget as set or 0, on a model whose misfit is rated, one whose
// misfit is not (a layer of 1e15 ohm-m puts the near synthetics off the
// scale), and one that gives no synthetic at all; the editor closed by OK,
// the close box or Cancel. The edit stands (Cancel, with nothing calculated,
// gives the document back), no result of the 7-layer model stays with the
// model stored, whatever the calculation ran or skipped, and the document
// check after the command never reports a fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/result_basis.h"
#include "forward/forward_contract.h"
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
constexpr int kStartLayers = 7;  // the start-up sounding's model

// What the model stored gives a calculation to start from.
enum class Fit {
  kRated,         // a misfit figure; the iteration budget as set
  kNoIterations,  // a misfit figure; an iteration budget of 0
  kUnrated,       // synthetics without a misfit figure
  kNoSynthetic,   // every synthetic off the scale
};
enum class Close { kOk, kCloseBox, kCancel };

struct Case {
  int rowButton;    // Insert Row or Delete Row, on row 1
  int calculation;  // a calculation button, 0: none
  Fit fit;
  Close close;
};

const char* Name(int button) {
  switch (button) {
    case kModelButtonInsertRow:
      return "Insert Row";
    case kModelButtonDeleteRow:
      return "Delete Row";
    case kModelButtonForward:
      return "Forward";
    case kModelButtonOneIteration:
      return "One Iteration";
    case kModelButtonMoreIterations:
      return "More Iterations";
    default:
      return "no calculation";
  }
}
std::string Describe(const Case& c) {
  const char* fits[] = {"rated", "0 iterations", "misfit not rated", "no synthetic"};
  const char* closes[] = {"OK", "close box", "Cancel"};
  return std::string(Name(c.rowButton)) + ", " + Name(c.calculation) + ", " + fits[static_cast<int>(c.fit)] +
         ", " + closes[static_cast<int>(c.close)];
}

// The first resistivity typed: an ordinary one, or one far above what any
// apparent resistivity may read.
const char* TypedValue(Fit fit) { return fit == Fit::kRated || fit == Fit::kNoIterations ? "50" : "1e15"; }

class ModelEditorResultsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The release response: a fault the check finds is told in a box and the
    // command given back, so that a test sees it and goes on.
    SetBrokenDocumentResponse(BrokenDocumentResponse::kReport);
  }
  void TearDown() override {
    SetBrokenDocumentResponse(was_);
    ShellTest::TearDown();
  }
  // A fresh program on the start-up sounding after Calculate > Single Iteration.
  void StartInverted() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    KitScriptEscapeUnasked(true);
    ASSERT_TRUE(Command(kCmdSingleIteration));
    const SoundingRecord& s = Shell().S;
    ASSERT_EQ(s.M.LayerCount, kStartLayers);
    ASSERT_TRUE(static_cast<bool>(s.InversionValid));
  }

  void Run(const Case& c) {
    SCOPED_TRACE(Describe(c));
    ASSERT_NO_FATAL_FAILURE(StartInverted());
    ShellStateRecord& sh = Shell();
    if (c.fit == Fit::kNoIterations) sh.Control.MaximumIterations = 0;
    const int layers = kStartLayers + (c.rowButton == kModelButtonInsertRow ? 1 : -1);
    const recordsnap::Snapshot before = DocumentSnapshot(sh);

    KitScriptAddStep([c] {
      KitScriptUserGridCell(kDlg, kGrid, 2, 1);
      KitScriptUserClick(kDlg, c.rowButton);
    });
    const char* typed = TypedValue(c.fit);
    // No synthetic: every layer as far above the scale as the first.
    const int typedRows = c.fit == Fit::kNoSynthetic ? layers : 1;
    KitScriptAddStep([typed, typedRows] {
      for (int row = 1; row <= typedRows; ++row) KitScriptUserGridCell(kDlg, kGrid, 2, row, typed);
      KitScriptUserGridCell(kDlg, kGrid, 2, 1);
    });
    if (c.calculation != 0) KitScriptAddStep([c] { KitScriptUserClick(kDlg, c.calculation); });
    KitScriptAddStep([c] {
      if (c.close == Close::kOk) KitScriptUserClick(kDlg, kButtonOk);
      if (c.close == Close::kCloseBox) KitScriptUserCloseDialog(kDlg);
      if (c.close == Close::kCancel) KitScriptUserClick(kDlg, kButtonCancel);
    });
    const std::size_t boxes = KitScriptMessageBoxes().size();
    ASSERT_TRUE(Command(kCmdEditModel));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    for (std::size_t k = boxes; k < KitScriptMessageBoxes().size(); ++k)
      EXPECT_EQ(KitScriptMessageBoxes()[k].message.find("PROGRAM FAULT"), std::string::npos)
          << KitScriptMessageBoxes()[k].message;

    const SoundingRecord& s = sh.S;
    if (c.close == Close::kCancel) {
      EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
      return;
    }
    // The edit stands: the rows as edited, the value typed unless an
    // iteration moved it.
    EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
    ASSERT_EQ(s.M.LayerCount, layers);
    const bool rated = c.fit == Fit::kRated || c.fit == Fit::kNoIterations;
    const bool iterated = (c.calculation == kModelButtonOneIteration && rated) ||
                          (c.calculation == kModelButtonMoreIterations && c.fit == Fit::kRated);
    if (!iterated) {
      EXPECT_EQ(s.M.PAR(1), std::stof(typed));
    }
    // The model gives what the case says.
    SoundingRecord fresh = s;
    const bool computes = shelltest::ComputeSynthetics(fresh);
    EXPECT_EQ(computes, c.fit != Fit::kNoSynthetic);
    EXPECT_EQ(MisfitRated(fresh), rated);
    // No result of another model: an inversion result only from an iteration
    // on this one, and whatever stands was computed from the model stored.
    EXPECT_EQ(static_cast<bool>(s.InversionValid), iterated);
    EXPECT_FALSE(static_cast<bool>(s.EquivalenceValid));
    EXPECT_EQ(static_cast<bool>(s.SyntheticsValid), c.calculation != 0 && computes);
    if (static_cast<bool>(s.SyntheticsValid)) {
      EXPECT_EQ(CompareResultBasis(s), BasisChange::kSame);
    }
  }

  // Every row edit, fit and way to close (Cancel only where it shows: before
  // any calculation) with `calculation`.
  void RunAll(int calculation) {
    for (int row : {kModelButtonInsertRow, kModelButtonDeleteRow})
      for (Fit fit : {Fit::kRated, Fit::kNoIterations, Fit::kUnrated, Fit::kNoSynthetic})
        for (Close close : {Close::kOk, Close::kCloseBox, Close::kCancel}) {
          if (close == Close::kCancel && calculation != 0) continue;
          Run({row, calculation, fit, close});
        }
  }

  const BrokenDocumentResponse was_ = BrokenDocumentResponseInForce();
};

TEST_F(ModelEditorResultsTest, NoCalculation) { RunAll(0); }
TEST_F(ModelEditorResultsTest, Forward) { RunAll(kModelButtonForward); }
TEST_F(ModelEditorResultsTest, OneIteration) { RunAll(kModelButtonOneIteration); }
TEST_F(ModelEditorResultsTest, MoreIterations) { RunAll(kModelButtonMoreIterations); }

}  // namespace
