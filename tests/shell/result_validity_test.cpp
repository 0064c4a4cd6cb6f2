// A result stays on show exactly as long as what it was computed from is
// unchanged, from the running program: the smooth model's curve after Transfer
// Synthetic to Data and the two estimates; a header field no forward model
// reads keeps every result, a value the forward model reads drops them; Shift
// Data Segments cancelled on a file whose shift choice was out of range; a
// model changed without its results dropped (as a command that forgot would
// leave it) is saved without them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/byte_image.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::StaleSynthetics;
using shelltest::WriteFile;

constexpr int kDataDlg = kDialogVoltageCurrentSchlumberger;  // the start-up sounding's editor
constexpr int kDataGrid = kGridVoltageCurrentSchlumberger;

class ResultValidityTest : public ShellTest {
 protected:
  // The start-up sounding, Calculate > Forward, File > Transfer Synthetic to
  // Data with `noise` percent, Calculate > Estimate Smooth Model: both models
  // hold results, their synthetics shifted by the segments' factors.
  void TransferredDocument(const char* noise) {
    StartProgram();
    ASSERT_TRUE(Command(kCmdForward));
    KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, noise}});
    ASSERT_TRUE(Command(kCmdTransferSynthetic));
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    ASSERT_TRUE(static_cast<bool>(Shell().SM.SyntheticsValid));
    ASSERT_GT(Shell().S.D.H.ShiftCount, 0);
  }
};

// Estimate Layered Model finds the segments again: the smooth model's curve
// and misfit stay only when they are its response to the data as they now stand.
TEST_F(ResultValidityTest, EstimateLayeredModelAfterTransferLeavesNoStaleSmoothCurve) {
  for (const char* noise : {"5", "10"}) {
    SCOPED_TRACE(std::string("noise ") + noise);
    TransferredDocument(noise);
    ASSERT_FALSE(HasFatalFailure());
    ShellStateRecord& sh = Shell();
    ASSERT_TRUE(Command(kCmdEstimateLayeredModel));
    EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_EQ(StaleSynthetics(sh.SM), "");
    // The factors found at the transfer are the data's own: the estimate finds the same.
    EXPECT_TRUE(static_cast<bool>(sh.SM.SyntheticsValid));
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
  }
}

// Edit > Data, one field typed, OK: a header field no forward model reads
// keeps both models' results; an observed value drops them.
TEST_F(ResultValidityTest, AHeaderFieldKeepsTheResultsAnObservedValueDropsThem) {
  struct EditCase {
    const char* name;
    int field;  // a header field, or 0 for the grid's voltage of point 3
    const char* text;
    bool kept;
  };
  const EditCase cases[] = {{"the name", kFieldDataSetName, "Renamed", true},
                            {"the easting", kFieldEasting, "125", true},
                            {"the azimuth", kFieldAzimuth, "37.5", true},
                            {"a voltage", 0, "25", false}};
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    ShellStateRecord& sh = Shell();
    ASSERT_TRUE(Command(kCmdForward));
    ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
    const float layered = sh.S.PercentMisfit, smooth = sh.SM.PercentMisfit;
    KitScriptAddStep([c] {
      if (c.field != 0) {
        KitScriptUserEnter(kDataDlg, c.field, c.text);
      } else {
        KitScriptUserGridCell(kDataDlg, kDataGrid, 4, 3, c.text);
        KitScriptUserGridCell(kDataDlg, kDataGrid, 2, 1);
      }
      KitScriptUserClick(kDataDlg, kButtonOk);
    });
    ASSERT_TRUE(Command(kCmdEditData));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    for (const SoundingRecord* r : {&sh.S, &sh.SM}) EXPECT_EQ(static_cast<bool>(r->SyntheticsValid), c.kept);
    if (c.kept) {
      EXPECT_EQ(sh.S.PercentMisfit, layered);
      EXPECT_EQ(sh.SM.PercentMisfit, smooth);
      EXPECT_NE(Status(kStatusPartSmoothMisfit).find_first_not_of(' '), std::string::npos);
    } else {
      EXPECT_EQ(Status(kStatusPartSmoothMisfit).find_first_not_of(' '), std::string::npos);
    }
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
  }
}

// A project whose synthetics are unshifted under a target choice out of range
// (0, as a damaged file holds it): Shift Data Segments puts the choice back in
// range and is cancelled. The forward model now shifts the synthetics: neither
// curve on show stands.
TEST_F(ResultValidityTest, ShiftDataSegmentsCancelledOnAChoiceOutOfRangeDropsBothCurves) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                        {{kFieldShiftNone, "x"}, {kFieldShiftSynthetics, "x"}});
  ASSERT_TRUE(Command(kCmdShiftSegments));
  ASSERT_EQ(sh.S.D.H.ShiftReference, 3);
  ASSERT_TRUE(Command(kCmdForward));
  ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
  ASSERT_TRUE(static_cast<bool>(sh.SM.SyntheticsValid));
  const fs::path path = WorkDir() / "choice.ZTB";
  KitScriptAnswerFileSelector(path.string());
  ASSERT_TRUE(Command(kCmdSaveAs));

  // Reference 1 (long spacings), target 0: unshifted synthetics, as before.
  std::string image = ReadFile(path);
  const std::size_t head = image.find("DATAHEAD");
  ASSERT_NE(head, std::string::npos);
  auto* payload = reinterpret_cast<std::uint8_t*>(image.data() + head + 20);
  PutInt32(payload + 332, 1);
  PutInt32(payload + 336, 0);
  WriteFile(path, image);
  // The file no longer holds the document: Open asks to save it first.
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerFileSelector(path.string());
  ASSERT_TRUE(Command(kCmdOpen));
  ASSERT_EQ(sh.S.D.H.ShiftTarget, 0);
  ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid) && static_cast<bool>(sh.SM.SyntheticsValid));

  KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonCancel);
  ASSERT_TRUE(Command(kCmdShiftSegments));
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(StaleSynthetics(sh.S), "");
  EXPECT_EQ(StaleSynthetics(sh.SM), "");
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(sh.SM.SyntheticsValid));
}

// The layered model changed with its results left valid, as a command that
// forgot to drop them would leave it: File > Save As writes no stale curve,
// and the reopened file holds none.
TEST_F(ResultValidityTest, ResultsAModelChangeLeftValidAreNotSaved) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdForward));
  sh.S.M.PAR(1) *= 2.0f;
  const fs::path path = WorkDir() / "forgot.ZTB";
  KitScriptAnswerFileSelector(path.string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  KitScriptAnswerFileSelector(path.string());
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_EQ(sh.S.M.PAR(1), 30.0f);
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_EQ(Status(kStatusPartLayeredMisfit).find_first_not_of(' '), std::string::npos);
}

}  // namespace
