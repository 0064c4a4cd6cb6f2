// Memory running out inside a command that changes the document: at every
// limit of a sweep the command either ends with one box saying so (the
// command's own allocation message where it has one), the document as it was,
// or its work is stored; the document check never calls it a program fault.
// Each limit runs in a child process (a death test) that lifts the limit once
// the command has ended, to compare. The sanitizer build, which reserves
// address space in bulk, skips these.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "forward/segment_shifts.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "shell/shell_fixture.h"
#include "support/memory_limit.h"

namespace {

using recordsnap::Changed;

constexpr const char* kNoMemory = "Cannot allocate data arrays";

struct LimitedCommand {
  const char* name;
  int command;
  const char* ownMemoryMessage;  // the command's own allocation message, or nullptr
  // Queues the command's answers and sets the limit (LimitNewMemoryTo) where
  // it should bite: before the command, or in an editor before its OK.
  std::function<void(std::size_t extra)> arm;
};

class MemoryRunningOutTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }

  // S becomes a Schlumberger sounding of `points` points in two segments, the
  // second (the last 300 points, so that finding the segments' factors, which
  // compares every point of one segment with every point of the next, stays
  // quick) restarting 200 spacings lower at a tenth more apparent
  // resistivity: shifting the data keeps points - 200 of them. No results.
  static void MakeSegmentedSounding(int points) {
    ShellStateRecord& sh = Shell();
    SoundingData& d = sh.S.D;
    d.H.PointCount = points;
    ASSERT_EQ(FitDataArraysToCounts(d), 0);
    d.NSET(d.H.SweepCount) = points;
    const int half = points - 300;
    for (int i = 1; i <= points; ++i) {
      const int step = i <= half ? i : i - 200;
      d.TIME(i, 1) = 1.0f + 0.001f * static_cast<float>(step);
      d.TIME(i, 2) = 0.5f;
      d.VOLTS(i, 1) = i <= half ? 100.0f : 110.0f;
    }
    for (SoundingRecord* r : {&sh.S, &sh.SM}) {
      r->SyntheticsValid = false;
      DropInversionResults(*r);
      ASSERT_EQ(AllocateSynthetics(*r, d.H), 0);
    }
    sh.S.Saved = false;  // made here, held by no file
    ASSERT_EQ(SHIFTP(sh.S), 0);
    ASSERT_EQ(d.H.ShiftCount, 1);
    CopyDataPartToSmooth(sh.S, sh.SM);
    ExpectConsistentDocument();
  }

  // Runs `c` in a child under each limit of `extras`: its exit status tells
  // whether the command ended as the header says; what went wrong goes to
  // stderr, which the failure shows. `alsoRefused`, when not empty, is the
  // change a refusal may leave besides none: results the bookkeeping after the
  // command dropped because their basis could not be taken.
  void Sweep(const LimitedCommand& c, const std::vector<std::size_t>& extras,
             const std::string& alsoRefused = "") {
    ShellStateRecord& sh = Shell();
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    int refused = 0, stored = 0;
    for (std::size_t extra : extras) {
      SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(extra) + " bytes more");
      const auto underLimit = [&] {
        SetBrokenDocumentResponse(BrokenDocumentResponse::kReport);  // the fault as a box, not an abort
        KitScriptEscapeUnasked(true);
        c.arm(extra);
        KitScriptCommand(c.command);
        MainRunQueuedMessages();
        LiftAddressSpaceLimit();
        std::vector<std::string> memory, other;
        for (const KitScriptMessageBox& b : KitScriptMessageBoxes()) {
          const bool ofMemory =
              b.message == kNoMemory || (c.ownMemoryMessage != nullptr && b.message == c.ownMemoryMessage);
          (ofMemory ? memory : other).push_back(b.message);
        }
        const std::string changed = Changed(before, shelltest::DocumentSnapshot(sh));
        std::string fault;
        for (const std::string& m : other) fault += "box: " + m + "\n";
        if (memory.size() > 1) fault += "boxes for memory: " + std::to_string(memory.size()) + "\n";
        if (memory.size() == 1 && !changed.empty() && changed != alsoRefused)
          fault += "refused, yet changed: " + changed + "\n";
        if (memory.empty() && changed.empty()) fault += "no box, and nothing stored\n";
        if (const std::string broken = DocumentInconsistency(sh.S, sh.SM); !broken.empty())
          fault += "broken: " + broken + "\n";
        std::cerr << fault;
        std::_Exit(!fault.empty() ? 1 : memory.empty() ? 3 : 2);
      };
      GTEST_FLAG_SET(death_test_style, "fast");
      // Exit 2: refused for memory; 3: stored. Anything else is a fault.
      EXPECT_EXIT(
          underLimit(),
          [&](int status) {
            const bool ok = ::testing::ExitedWithCode(2)(status) || ::testing::ExitedWithCode(3)(status);
            if (::testing::ExitedWithCode(2)(status)) ++refused;
            if (::testing::ExitedWithCode(3)(status)) ++stored;
            return ok;
          },
          "");
    }
    // The sweep reaches both ends: memory refused, and the command stored.
    EXPECT_GT(refused, 0) << c.name;
    EXPECT_GT(stored, 0) << c.name;
  }

  // extras from `from` to `to` bytes in `steps` equal steps.
  static std::vector<std::size_t> Range(std::size_t from, std::size_t to, int steps) {
    std::vector<std::size_t> out;
    for (int k = 0; k <= steps; ++k) out.push_back(from + (to - from) * static_cast<std::size_t>(k) / steps);
    return out;
  }
};

// Shift Data Segments on a 200,000-point sounding, the data shifted to the
// long-spacing segment: 199,800 points kept, or the document as it was.
TEST_F(MemoryRunningOutTest, ShiftDataSegmentsOfALargeSounding) {
#if !MEMORY_LIMIT_TESTS
  GTEST_SKIP() << "address-space limit under the address sanitizer";
#else
  MakeSegmentedSounding(200'000);
  ASSERT_FALSE(HasFatalFailure());
  Sweep({"Shift Data Segments", kCmdShiftSegments, nullptr,
         [](std::size_t extra) {
           KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                                 {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
           LimitNewMemoryTo(extra);
         }},
        Range(0, 24u << 20, 12));
#endif
}

// Transfer Synthetic to Data on a 200,000-point sounding in segments, after a
// forward run: the observed values become the synthetics with noise, the
// segments are found again and the results go, or the document is as it was.
// The synthetics' basis, once as the forward run took it and once missing (as
// a path that runs no forward model leaves results): taking it then needs an
// image of the data, under the limit, also after the command was given back.
TEST_F(MemoryRunningOutTest, TransferOfALargeSounding) {
#if !MEMORY_LIMIT_TESTS
  GTEST_SKIP() << "address-space limit under the address sanitizer";
#else
  MakeSegmentedSounding(200'000);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Command(kCmdForward));
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  const LimitedCommand transfer{"Transfer Synthetic to Data", kCmdTransferSynthetic, nullptr,
                                [](std::size_t extra) {
                                  KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "5"}});
                                  LimitNewMemoryTo(extra);
                                }};
  const std::vector<std::size_t> extras = {0, 1u << 20, 4u << 20, 16u << 20, 64u << 20};
  Sweep(transfer, extras);
  SCOPED_TRACE("no basis");
  sh.S.Basis = {};
  // A refusal may leave the synthetics dropped: without a basis to compare
  // with, they are not kept on a guess.
  const recordsnap::Snapshot held = shelltest::DocumentSnapshot(sh);
  sh.S.SyntheticsValid = false;
  const std::string dropped = Changed(held, shelltest::DocumentSnapshot(sh));
  sh.S.SyntheticsValid = true;
  Sweep(transfer, extras, dropped);
#endif
}

}  // namespace
