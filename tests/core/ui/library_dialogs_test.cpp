// The library's message boxes, number prompts, cancel poll, grid and dialog cells
// and print text, run against the GUI kit under a test script.

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/grid_cell_format.h"
#include "core/ui/grid_cells.h"
#include "core/ui/messages.h"
#include "core/ui/poll_cancel.h"
#include "core/ui/print_text.h"
#include "core/ui/prompts.h"
#include "kit/kit.h"
#include "kit/kit_app.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_progress_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"

namespace {

// These ids belong to a dialog defined only for these tests. SetUp adds it as an extra resource so
// the grid and text calls have a loaded dialog to act on.
constexpr int kCellDialog = 9301;
constexpr int kCellGrid = 9302;
constexpr int kTextField = 9303;

// The grid has one 8-wide column, the same width as the eight-character grid cell texts. Its ten
// rows leave row 10 unwritten for the empty-cell check.
const DialogResource kCells = {
    .id = kCellDialog,
    .title = "Cells",
    .fields =
        {
            {.id = kTextField, .kind = FieldKind::kStringEdit},
            {.id = kCellGrid,
             .kind = FieldKind::kGrid,
             .rows = 10,
             .columns = {{.heading = "Value", .width = 8}}},
        },
};

// One application object for the suite; the kit under a script for each test.
class LibraryDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The offscreen platform lets the GUI run with no display. XDG_RUNTIME_DIR is set to a
    // per-user directory created with mode 0700, but only when the variable is not already set,
    // since the overwrite flag is 0.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string dir = "/tmp/vostrane-test-runtime-" + std::to_string(getuid());
    ::mkdir(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
    // argc and argv are static so they outlive the application object they are handed to, which
    // lasts for the whole suite.
    static int argc = 1;
    static char name[] = "test_core";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<KitApplicationScope>(argc, argv);
  }
  static void TearDownTestSuite() { app_.reset(); }
  void SetUp() override {
    // The kit is initialised and its script started before the extra dialog is registered.
    // PollCancel(1) then clears any cancel left over from a previous test.
    KitInit();
    KitScriptBegin();
    AddExtraDialogResource(&kCells);
    PollCancel(1);
  }
  void TearDown() override {
    // The cancel flag is reset again before the script ends, and the extra resources are removed,
    // so the next test starts with only the stock dialogs.
    PollCancel(1);
    KitScriptEnd();
    KitWindowClose();
    ClearExtraResources();
  }
  static std::unique_ptr<KitApplicationScope> app_;
};

std::unique_ptr<KitApplicationScope> LibraryDialogsTest::app_;

TEST_F(LibraryDialogsTest, MessageBoxesHaveOneOkButtonTheirIconAndTheLibraryTitle) {
  // The boxes are modal, so their answers are queued before the calls; each answer is used by the
  // next box in order.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  InfoMessage("FILE HAS NO LENGTH:data.dat   ");
  WarningMessage("Not all cells contain valid values");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 2u);
  const KitScriptMessageBox& info = KitScriptMessageBoxes()[0];
  EXPECT_EQ(info.buttons, kKitOkOnly);
  EXPECT_EQ(info.icon, kKitInformationIcon);
  EXPECT_EQ(info.defaultButton, 1);
  EXPECT_EQ(info.message, "FILE HAS NO LENGTH:data.dat   ");  // the whole text
  EXPECT_EQ(info.title, "Vostrane Library Message");
  EXPECT_EQ(KitScriptMessageBoxes()[1].icon, kKitExclamationIcon);
  EXPECT_EQ(KitScriptMessageBoxes()[1].title, "Vostrane Library Message");
}

// Messages raised inside a collecting scope come out as one box per kind when
// it ends; outside any scope each is shown at once.
TEST_F(LibraryDialogsTest, CollectedMessagesShowOneBoxPerKind) {
  // values carries its own title and keeps its case. units is a warning that falls back to the
  // library title, as the checks below show.
  const MessageKind values{.name = "values", .title = "USF File Error", .upperCase = false};
  const MessageKind units{.name = "units", .warning = true};
  // Three answers are queued: one per kind when the scope ends, and one for the message shown
  // after it.
  for (int k = 0; k < 3; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  {
    MessageCollectingScope scope;
    // 500 messages of one kind become a single box. It lists the first four joined by CRLF and
    // then "and 496 more", which is 500 - 4.
    for (int line = 1; line <= 500; ++line) {
      ShowOrCollectMessage(values, "Error at line " + std::to_string(line));
      if (line == 7) ShowOrCollectMessage(units, "UNITS?");
    }
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
  }
  // Outside the scope the message is shown at once and uses the third queued answer.
  ShowOrCollectMessage(values, "alone");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 3u);
  const KitScriptMessageBox& first = KitScriptMessageBoxes()[0];
  EXPECT_EQ(first.message,
            "Error at line 1\r\nError at line 2\r\nError at line 3\r\nError at line 4\r\nand 496 more");
  EXPECT_EQ(first.title, "USF File Error");
  EXPECT_EQ(first.icon, kKitInformationIcon);
  EXPECT_EQ(KitScriptMessageBoxes()[1].message, "UNITS?");  // one text: as a single box
  EXPECT_EQ(KitScriptMessageBoxes()[1].icon, kKitExclamationIcon);
  EXPECT_EQ(KitScriptMessageBoxes()[1].title, "Vostrane Library Message");
  EXPECT_EQ(KitScriptMessageBoxes()[2].message, "alone");
}

TEST_F(LibraryDialogsTest, RealPromptReadsBackOnOkOnly) {
  float x = 0.1f;
  int istat = 99;
  // The answer names the dialog, the button and optionally new field texts. With OK and no field
  // change, 0.1f is shown as "0.1" and read back as the same float.
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
  GetFloatingPointNumber("Please enter number to multiply:", x, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(x, 0.1f);  // shown and read back unchanged
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  EXPECT_EQ(KitScriptModalDialogs()[0].dialog, kDialogGetReal);
  EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldPromptText), "Please enter number to multiply:");
  EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldPromptReal), "0.1");

  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "2"}});
  GetFloatingPointNumber("Please enter number to add:", x, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(x, 2.0f);

  // Cancel returns istat -1 and leaves x at 2, even though the field was changed to 7.
  KitScriptAnswerDialog(kDialogGetReal, kButtonCancel, {{kFieldPromptReal, "7"}});
  GetFloatingPointNumber("Please enter number to add:", x, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(KitScriptModalDialogs()[2].shown.at(kFieldPromptReal),
            "2.0");  // the retained value as the default

  KitScriptAnswerDialog(kDialogGetReal, kButtonYes,
                        {{kFieldPromptReal, "7"}});  // any other way out counts as Cancel
  GetFloatingPointNumber("p", x, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(x, 2.0f);
  // The prompt dialog is unloaded after the call, whichever way it was left.
  EXPECT_FALSE(KitDialogIsLoaded(kDialogGetReal));
}

TEST_F(LibraryDialogsTest, IntegerPromptUsesItsSpinField) {
  int n = 5;
  int istat = 99;
  KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "12"}});
  // The integer field shows the incoming 5. OK with "12" stores 12, and a later Cancel keeps it.
  GetInteger("Number of sweeps:", n, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(KitScriptModalDialogs()[0].shown.at(kFieldPromptInteger), "5");
  KitScriptAnswerDialog(kDialogGetInteger, kButtonCancel, {{kFieldPromptInteger, "3"}});
  GetInteger("Number of sweeps:", n, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(n, 12);
}

// The prompts as a person answers them: the value shown is selected, so the number
// typed replaces it (never "2" typed before "1.0", making 21); so is the value again
// after a refusal. Each key in a turn of the prompt's own loop.
TEST_F(LibraryDialogsTest, PromptsTakeTheNumberTypedInPlaceOfTheOneShown) {
  float factor = 1.0f;
  int istat = 99;
  // The keys are typed into the shown field, which is selected, so they replace the old value.
  KitScriptTypeIntoDialog(kDialogGetReal, "2");
  GetFloatingPointNumber("Please enter number to multiply:", factor, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(factor, 2.0f);
  KitScriptTypeIntoDialog(kDialogGetReal, "3");
  GetFloatingPointNumber("Please enter number to multiply:", factor, istat);
  EXPECT_EQ(factor, 3.0f);
  // A text that is not a number is refused, and the prompt shown again with it selected.
  KitScriptTypeIntoDialog(kDialogGetReal, "x");
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptTypeIntoDialog(kDialogGetReal, "4");
  GetFloatingPointNumber("Please enter number to add:", factor, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(factor, 4.0f);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Please enter number to add: not a number");

  int n = 5;
  KitScriptTypeIntoDialog(kDialogGetInteger, "7");
  GetInteger("Number of sweeps:", n, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(n, 7);
  // Every queued answer has been used, so no refusal or extra prompt went unseen.
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

TEST_F(LibraryDialogsTest, CancelFlagIsStickyUntilAResetPoll) {
  EXPECT_FALSE(PollCancel(0));  // nothing waiting
  // PollCancel(0) takes one waiting message. A command is not a cancel, but it is still removed
  // from the queue.
  KitScriptCommand(kCmdForward);
  EXPECT_FALSE(PollCancel(0));  // another message is taken and dropped
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  // A Cancel push on the progress dialog sets the flag, and it stays set on later polls.
  KitScriptPushButton(kDialogInversionProgress, kButtonCancel);
  EXPECT_TRUE(PollCancel(0));
  EXPECT_TRUE(PollCancel(0));  // still, with nothing waiting
  KitScriptPushButton(kDialogInversionProgress, kButtonCancel);
  EXPECT_FALSE(PollCancel(1));  // a reset returns false even with a cancel pending
  // The reset leaves the second cancel message waiting in the queue.
  EXPECT_EQ(KitScriptQueuedMessages(), 1);
  KitScriptProcessEvents();
  int type = 0;
  KitMessage m;
  // After events are processed, the waiting cancel is taken. Its type, window and button are
  // returned along with true.
  EXPECT_TRUE(PollCancelWithEvent(0, type, m));
  EXPECT_EQ(type, kKitPushButton);
  EXPECT_EQ(m.win, kDialogInversionProgress);
  EXPECT_EQ(m.value1, kButtonCancel);
  // The reset clears the flag again, and the next poll finds no message and reports kKitNoMessage.
  EXPECT_FALSE(PollCancel(1));
  EXPECT_FALSE(PollCancelWithEvent(0, type, m));
  EXPECT_EQ(type, kKitNoMessage);
}

TEST_F(LibraryDialogsTest, GridCellsGetTheFormatByMagnitudeAndKeepTheirValue) {
  ASSERT_EQ(WDialogLoad(kCellDialog), 0);
  const float values[] = {10000.0f, 10000.5f, 0.1f, 0.2f, -50.0f, 0.0f, 1000.0f, 1.0f};
  for (int i = 0; i < 8; ++i) {
    // Each cell shows GridCellText for its value with the leading blanks removed, as the four
    // literal checks below confirm.
    PutGridReal(kCellGrid, 1, i + 1, values[i]);
    std::string shown = GridCellText(values[i]);
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_EQ(KitScriptGridCellText(kCellDialog, kCellGrid, 1, i + 1), shown) << values[i];
  }
  EXPECT_EQ(KitScriptGridCellText(kCellDialog, kCellGrid, 1, 1), "10000.0");
  EXPECT_EQ(KitScriptGridCellText(kCellDialog, kCellGrid, 1, 3), "1.0E-01");
  EXPECT_EQ(KitScriptGridCellText(kCellDialog, kCellGrid, 1, 4), "0.20000");
  EXPECT_EQ(KitScriptGridCellText(kCellDialog, kCellGrid, 1, 5), "-50.000");
  PutGridReal(kCellGrid, 1, 9, 1.234567f);
  float x = 0;
  // The value put in comes back as exactly 1.234567f.
  GetGridReal(kCellGrid, 1, 9, x);
  EXPECT_EQ(x, 1.234567f);
  // Row 10 was never written, so it reads as 1e20f, the empty value, and the read does not give
  // the cell a value.
  GetGridReal(kCellGrid, 1, 10, x);
  EXPECT_EQ(x, 1e20f);
  EXPECT_EQ(WInfoGridCell(kCellGrid, 1, 10, kKitCellHasValue), 0);  // and the cell stays empty
}

TEST_F(LibraryDialogsTest, DialogTextIsCutToItsLengthOrOneBlank) {
  ASSERT_EQ(WDialogLoad(kCellDialog), 0);
  // A length of 5 cuts the text to "Hello". A length of 0 stores one blank, which the edit field
  // shows as empty. A length of 80, past the text, gives just "Hi".
  PutDialogText(kTextField, "Hello world", 5);
  EXPECT_EQ(KitScriptFieldText(kCellDialog, kTextField), "Hello");
  PutDialogText(kTextField, "Hello world", 0);
  std::string held;
  WDialogGetString(kTextField, held);
  EXPECT_EQ(held, " ");
  EXPECT_EQ(KitScriptFieldText(kCellDialog, kTextField), "");  // an edit shows no trailing blank
  PutDialogText(kTextField, "Hi", 80);
  EXPECT_EQ(KitScriptFieldText(kCellDialog, kTextField), "Hi");
}

TEST_F(LibraryDialogsTest, PrintTextSetsTheAlignmentAndDrawsTheLeadingPart) {
  // Recording is switched on around the calls so their drawn primitives can be inspected
  // afterwards.
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  // The first argument becomes y1 and the second x1. A length of 8 draws only the first 8
  // characters, and justify is 0 for left, 1 for centred and 2 for right.
  PrintTextLeft(11.0f, 0.5f, "Prepared for Nobody", 8);
  PrintTextCentred(11.5f, 3.75f, "Page 1", 6);
  // A length past the end of the text draws the whole text.
  PrintTextRight(1.0f, 7.0f, "12.34", 99);
  PrintTextLeft(2.0f, 1.0f, "nothing", 0);
  KitDrawRecordEnable(false);
  const std::vector<KitPrimitive>& r = KitDrawRecord(KitSelectedWindow());
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0].text, "Prepared");
  EXPECT_EQ(r[0].justify, 0);
  EXPECT_EQ(r[0].x1, 0.5f);
  EXPECT_EQ(r[0].y1, 11.0f);
  EXPECT_EQ(r[1].text, "Page 1");
  EXPECT_EQ(r[1].justify, 1);
  EXPECT_EQ(r[1].x1, 3.75f);
  EXPECT_EQ(r[2].text, "12.34");
  EXPECT_EQ(r[2].justify, 2);
  // A zero length adds no text: any primitive after the first three has empty text.
  for (std::size_t i = 3; i < r.size(); ++i) EXPECT_EQ(r[i].text, "");
  KitDrawRecordClear();
}

}  // namespace
