// Every byte of a saved project damaged in turn, from the running program: a
// sounding of each data type, inverted, analysed for equivalence and with a
// smooth model where its type has them, saved by File > Save As; then each
// byte of that file set to '9', 'X', '-' and 0 (where it held another value),
// and the file opened by the routine File > Open runs. Each damaged file is
// either refused, with exactly one message naming the file and the document
// exactly as it was, or opened into a consistent document (a repair said so in
// a message and left it unsaved) that File > Save writes with no message and
// that File > Open reads back, with no message, equal to what was saved.
//
// The sweep of each type is cut into shards, one test each, so that ctest runs
// them side by side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saved_projects.h"

namespace {

using savedprojects::kKinds;
using savedprojects::SoundingKind;
using shelltest::WriteFile;
namespace fs = std::filesystem;

class ProjectByteSweepTest : public savedprojects::SavedProjectTest,
                             public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // The rule for one damaged file; "" when it holds. shown: the picture of
  // the document as it stands, before and after. refused: the file was not opened.
  std::string Check(const std::string& image, recordsnap::Snapshot& shown, bool& refused) {
    KitScriptBegin();
    WriteFile(DamagedPath(), image);
    ShellStateRecord& sh = Shell();
    const int st = Open(DamagedPath());
    refused = st == kProjectCommandFailed;
    if (refused) {
      const std::vector<KitScriptMessageBox>& boxes = KitScriptMessageBoxes();
      std::string problem;
      if (boxes.size() != 1)
        problem = "refused with " + std::to_string(boxes.size()) + " messages";
      else if (boxes[0].message.find(DamagedPath().string()) == std::string::npos)
        problem = "refused without naming the file: " + boxes[0].message;
      recordsnap::Snapshot after = shelltest::DocumentSnapshot(sh);
      const std::string changed = recordsnap::Changed(shown, after);
      if (!changed.empty()) problem += " refused yet changed " + changed;
      shown = std::move(after);
      return problem;
    }
    const std::string problem = OpenedSavesAndReopens(st);
    shown = shelltest::DocumentSnapshot(sh);  // the document read back (or what a failure left)
    if (!problem.empty()) return problem;
    const std::string changed = recordsnap::Changed(written_, shown);
    return changed.empty() ? "" : "saved file reopens changed: " + changed.substr(0, 300);
  }

  // After Open gave status st: a consistent document, which File > Save writes
  // with no message (its picture in written_) and File > Open reads back with
  // no message. "" when so.
  std::string OpenedSavesAndReopens(int st) {
    ShellStateRecord& sh = Shell();
    if (st != kProjectCommandDone && st != kProjectCommandRepaired) return "status " + std::to_string(st);
    const std::string broken = DocumentInconsistency(sh.S, sh.SM);
    if (!broken.empty()) return "opened inconsistent: " + broken;
    if (st == kProjectCommandRepaired && static_cast<bool>(sh.S.Saved)) return "repaired yet saved";
    KitScriptBegin();
    Logical modelOnData = ViewFlags.LMODONDAT;
    const int saved = ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, "SAVE",
                                         modelOnData, sh.Files);
    if (saved != kProjectCommandDone || !KitScriptMessageBoxes().empty())
      return "opened but does not save" +
             (KitScriptMessageBoxes().empty() ? "" : ": " + KitScriptMessageBoxes()[0].message);
    if (sh.Files.DocumentPath != DamagedPath().string()) return "saved elsewhere: " + sh.Files.DocumentPath;
    written_ = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    const int again = Open(DamagedPath());
    if (again != kProjectCommandDone || !KitScriptMessageBoxes().empty())
      return "saved file reopens with status " + std::to_string(again) +
             (KitScriptMessageBoxes().empty() ? "" : ": " + KitScriptMessageBoxes()[0].message);
    return "";
  }

  recordsnap::Snapshot written_;  // the document as File > Save wrote it
};

TEST_P(ProjectByteSweepTest, EveryByteDamagedIsRefusedOrOpensIntoADocumentThatSavesAndReopens) {
  const SoundingKind& kind = kKinds[std::get<0>(GetParam())];
  const int shard = std::get<1>(GetParam());
  BuildAndSave(kind);
  if (HasFatalFailure()) return;
  const std::size_t size = sound_.size(), from = size * shard / kind.shards,
                    to = size * (shard + 1) / kind.shards;
  int cases = 0, refused = 0, failures = 0;
  recordsnap::Snapshot shown = shelltest::DocumentSnapshot(Shell());
  for (std::size_t at = from; at < to; ++at) {
    for (const char value : {'9', 'X', '-', '\0'}) {
      if (sound_[at] == value) continue;
      std::string image = sound_;
      image[at] = value;
      ++cases;
      bool wasRefused = false;
      const std::string problem = Check(image, shown, wasRefused);
      refused += wasRefused ? 1 : 0;
      if (problem.empty()) continue;
      if (++failures <= 12)
        ADD_FAILURE() << kind.name << " byte " << at << " := " << static_cast<int>(value) << ": " << problem;
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases << " damaged files";
  // Most damage hits values, which read like any others; some hits the structure.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, cases);
}

// Every kind's shards, by the size of its file (the start-up DC sounding's is the largest).
std::vector<std::tuple<int, int>> Shards() {
  std::vector<std::tuple<int, int>> all;
  for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind)
    for (int shard = 0; shard < kKinds[kind].shards; ++shard) all.emplace_back(kind, shard);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectByteSweepTest, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
                           return std::string(kKinds[std::get<0>(p.param)].name) + "_" +
                                  std::to_string(std::get<1>(p.param));
                         });

}  // namespace
