// The main loop's document check on the running program: a command that leaves
// the document broken (here View > Properties, while its dialog is open, with a
// part the dialog does not touch broken: an array of the wrong size, or a value
// that is not finite) is caught when the command ends. In a test build the
// program aborts with the reason on stderr; on the release path the reason goes
// to the trace file and the user is told once, not again while the document
// stays broken, and again once it has been whole. Save refuses the same
// document for the same reason. A command that runs whole or not at all (here
// Edit > Model) and breaks the document is caught by its own check, and on the
// release path gives the document back as it was before it began.

#include "shell/document_check_after_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/sounding_record.h"
#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;

const std::string kToldAfter =
    "\r\nTHE SOUNDING CANNOT BE SAVED AS IT IS. THE TRACE FILE ZOLT.dbg RECORDS THE FAULT.";
const std::string kUndoneAfter = "\r\nTHE COMMAND WAS UNDONE. THE TRACE FILE ZOLT.dbg RECORDS THE FAULT.";

struct Damage {
  const char* what;
  std::function<void(ShellStateRecord&)> breakIt;
  std::function<void(ShellStateRecord&)> mend;
  std::string reason;  // as DocumentSaveRefusal gives it
};

// An array of the wrong size, and a header value that is not finite.
const Damage kDamages[] = {
    {"LOGDAT one entry too long",
     [](ShellStateRecord& sh) { sh.S.D.LOGDAT.allocate(sh.S.D.H.ValueCount + 1); },
     [](ShellStateRecord& sh) { sh.S.D.LOGDAT.allocate(sh.S.D.H.ValueCount); },
     "AN INCONSISTENT SOUNDING: LOGDAT HAS 2 ENTRIES, VALUECOUNT NEEDS 1"},
    {"an easting that is not finite",
     [](ShellStateRecord& sh) { sh.S.D.H.Easting = std::numeric_limits<float>::infinity(); },
     [](ShellStateRecord& sh) { sh.S.D.H.Easting = 0.0f; }, "A VALUE THAT IS NOT FINITE: DATAHEAD EASTING"},
};

// Nothing broken: the command alone.
const Damage kNoDamage = {"nothing", [](ShellStateRecord&) {}, [](ShellStateRecord&) {}, ""};

class DocumentCheckTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  void TearDown() override {
    SetBrokenDocumentResponse(was_);
    ShellTest::TearDown();
  }
  // View > Properties: the apparent-resistivity caption typed as `caption`
  // and the document broken while the dialog is open, then OK. The command has
  // its effect.
  static void BreakingProperties(const Damage& d, const char* caption) {
    KitScriptAddStep([&d, caption] {
      d.breakIt(Shell());
      KitScriptUserEnter(kPageApparentResistivity, kFieldRhoACaption, caption);
    });
    KitScriptAddStep([] { KitScriptUserClick(kDialogViewProperties, kButtonOk); });
    KitScriptCommand(kCmdViewProperties);
    ASSERT_TRUE(MainRunQueuedMessages());
    EXPECT_EQ(KitScriptPendingSteps(), 0);
  }
  // Edit > Model: the first resistivity typed as `rho` and the document
  // broken while the editor is open, then OK.
  static void BreakingModelEdit(const Damage& d, const char* rho) {
    KitScriptAddStep([&d, rho] {
      d.breakIt(Shell());
      KitScriptUserGridCell(kDialogResistivityModel, kFieldModelGrid, 2, 1, rho);
    });
    KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonOk); });
    KitScriptCommand(kCmdEditModel);
    ASSERT_TRUE(MainRunQueuedMessages());
    EXPECT_EQ(KitScriptPendingSteps(), 0);
  }
  std::string Trace() const { return ReadFile(WorkDir() / "ZOLT.dbg"); }

  const BrokenDocumentResponse was_ = BrokenDocumentResponseInForce();
};

TEST_F(DocumentCheckTest, ATestBuildStopsWhereTheDocumentIsBroken) {
  ASSERT_EQ(BrokenDocumentResponseInForce(), BrokenDocumentResponse::kAbort);
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    EXPECT_DEATH(BreakingProperties(d, "Rho 1"),
                 "BROKEN DOCUMENT AFTER COMMAND " + std::to_string(kCmdViewProperties) + ": " + d.reason);
  }
}

TEST_F(DocumentCheckTest, TheReleasePathTracesTheFaultAndTellsTheUserOnce) {
  SetBrokenDocumentResponse(BrokenDocumentResponse::kReport);
  const std::string traced = "BROKEN DOCUMENT AFTER COMMAND " + std::to_string(kCmdViewProperties) + ": ";
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    ShellStateRecord& sh = Shell();
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    BreakingProperties(d, "Rho 1");
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitScriptMessageBoxes().back().message,
              "PROGRAM FAULT: THE LAST COMMAND LEFT " + d.reason + kToldAfter);
    const std::string line = traced + d.reason + "\n";
    EXPECT_NE(Trace().find(line), std::string::npos) << Trace();

    // A second command over the broken document says and traces nothing more.
    const std::string traceBefore = Trace();
    KitScriptCommand(kCmdForward);
    ASSERT_TRUE(MainRunQueuedMessages());
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(Trace(), traceBefore);

    // Save refuses it for the same reason.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptCommand(kCmdSave);
    ASSERT_TRUE(MainRunQueuedMessages());
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 2);
    EXPECT_EQ(KitScriptMessageBoxes().back().message, "CANNOT SAVE " + d.reason);

    // Whole again, then broken again by the next command: told again.
    d.mend(sh);
    KitScriptCommand(kCmdForward);
    ASSERT_TRUE(MainRunQueuedMessages());
    EXPECT_EQ(sh.BrokenDocumentReported, "");
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 2);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    BreakingProperties(d, "Rho 2");
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 3);
    EXPECT_EQ(KitScriptMessageBoxes().back().message,
              "PROGRAM FAULT: THE LAST COMMAND LEFT " + d.reason + kToldAfter);
    const std::string trace = Trace();
    EXPECT_NE(trace.find(line, trace.find(line) + 1), std::string::npos) << trace;
    d.mend(sh);
    KitScriptCommand(kCmdForward);
    ASSERT_TRUE(MainRunQueuedMessages());
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 3);
  }
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

// Edit > Model runs whole or not at all: a document it leaves broken stops a
// test build there, and on the release path the fault is traced and told, as
// a command undone, each time, and the document is given back as it was before
// the command began; a value that is not finite is refused by name, the
// document given back.
TEST_F(DocumentCheckTest, ACommandRunWholeOrNothingGivesTheDocumentBackWhenItBreaksIt) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_DEATH(BreakingModelEdit(kDamages[0], "55"),
               "BROKEN DOCUMENT AFTER Edit Model: " + kDamages[0].reason);

  SetBrokenDocumentResponse(BrokenDocumentResponse::kReport);
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  BreakingModelEdit(kDamages[0], "55");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "PROGRAM FAULT: THE LAST COMMAND LEFT " + kDamages[0].reason + kUndoneAfter);
  EXPECT_NE(Trace().find("BROKEN DOCUMENT AFTER Edit Model: " + kDamages[0].reason + "\n"), std::string::npos)
      << Trace();
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.BrokenDocumentReported, "");  // the main loop found it whole again

  // The same fault again: the command is taken back again, and told again.
  KitScriptAnswerMessageBox(kKitAnswerOk);
  BreakingModelEdit(kDamages[0], "56");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 2u);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "PROGRAM FAULT: THE LAST COMMAND LEFT " + kDamages[0].reason + kUndoneAfter);
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");

  KitScriptAnswerMessageBox(kKitAnswerOk);
  BreakingModelEdit(kDamages[1], "55");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 3u);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Edit Model: nothing is stored, a value would not be finite (DATAHEAD EASTING)");
  EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

// On the release path, a document broken by a command that is not run whole
// or not at all (View > Properties here) and told once: each whole-or-nothing
// command after it keeps its work, as it would over a whole document, and says
// nothing more of the fault it did not make; Save still refuses the document.
TEST_F(DocumentCheckTest, ADocumentBrokenBeforeACommandKeepsTheCommandsWork) {
  SetBrokenDocumentResponse(BrokenDocumentResponse::kReport);
  ShellStateRecord& sh = Shell();
  struct Wrapped {
    const char* what;
    std::function<void()> run;
    std::function<bool(const ShellStateRecord&)> stands;
  };
  const Wrapped commands[] = {
      {"Edit Model, 77 typed, OK", [] { BreakingModelEdit(kNoDamage, "77"); },
       [](const ShellStateRecord& r) { return r.S.M.PAR(1) == 77.0f; }},
      {"Forward",
       [] {
         KitScriptCommand(kCmdForward);
         ASSERT_TRUE(MainRunQueuedMessages());
       },
       [](const ShellStateRecord& r) { return static_cast<bool>(r.S.SyntheticsValid); }},
      {"Edit Model, 78 typed, OK", [] { BreakingModelEdit(kNoDamage, "78"); },
       [](const ShellStateRecord& r) { return r.S.M.PAR(1) == 78.0f; }},
  };
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    BreakingProperties(d, "Rho 1");
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    for (const Wrapped& c : commands) {
      SCOPED_TRACE(c.what);
      c.run();
      EXPECT_TRUE(c.stands(sh));
      EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      EXPECT_EQ(sh.BrokenDocumentReported, d.reason);
    }
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptCommand(kCmdSave);
    ASSERT_TRUE(MainRunQueuedMessages());
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 2);
    EXPECT_EQ(KitScriptMessageBoxes().back().message, "CANNOT SAVE " + d.reason);
    d.mend(sh);
    KitScriptCommand(kCmdForward);
    ASSERT_TRUE(MainRunQueuedMessages());
    EXPECT_EQ(sh.BrokenDocumentReported, "");
  }
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
}

}  // namespace
