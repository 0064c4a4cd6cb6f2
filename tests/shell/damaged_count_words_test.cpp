// Each count word of a saved project's data and model headers (DATAHEAD,
// MODLHEAD, SMOOMODL) set to 0, 1, -1, one more than it held and the largest
// integer, for a sounding of each data type: File > Open either refuses the
// file, with one message naming it and the document before kept, or opens it
// (a repair named in its message, the document unsaved). What opens then goes
// through Edit > Data, Edit > Model, Forward, Single Iteration, both
// estimates, Shift Data Segments, Save and Open of the saved file: every
// command leaves a consistent document, and the saved file reads back whole.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/dialogs_model_ids.h"
#include "saved_projects.h"

namespace {

using savedprojects::kKinds;
using savedprojects::SoundingKind;
using shelltest::WriteFile;

const std::string kRepaired = "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n";

struct CountWord {
  const char* tag;
  std::size_t offset;  // in the record's payload
  const char* name;
};

// The payload offsets of the counts: DATAHEAD ValueCount, PointCount,
// AbscissaRows, SweepCount, ShiftCount and FrameCount; the model headers'
// LayerCount, ValuesPerLayer and ParameterCount.
constexpr CountWord kWords[] = {
    {"DATAHEAD", 64, "value count"},
    {"DATAHEAD", 68, "point count"},
    {"DATAHEAD", 72, "abscissa rows"},
    {"DATAHEAD", 76, "sweep count"},
    {"DATAHEAD", 180, "shift count"},
    {"DATAHEAD", 208, "frame count"},
    {"MODLHEAD", 0, "layer count"},
    {"MODLHEAD", 4, "values per layer"},
    {"MODLHEAD", 8, "parameter count"},
    {"SMOOMODL", 0, "smooth layer count"},
    {"SMOOMODL", 4, "smooth values per layer"},
    {"SMOOMODL", 8, "smooth parameter count"},
};

// The data and model editors a command may show; Cancel on the one shown.
void CancelShownEditor() {
  KitScriptAddStep([] {
    for (int dialog : {kDialogApparentResistivity, kDialogApparentResistivitySchlumberger,
                       kDialogApparentResistivityIp, kDialogApparentResistivityIpSchlumberger,
                       kDialogVoltageCurrent, kDialogVoltageCurrentSchlumberger, kDialogVoltageCurrentIp,
                       kDialogVoltageCurrentIpSchlumberger, kDialogMaxMinData, kDialogEmConductivityData,
                       kDialogMtData, kDialogTemData, kDialogResistivityModel, kDialogResistivityIpModel}) {
      if (KitScriptDialogTitle(dialog).empty()) continue;
      KitScriptUserClick(dialog, kButtonCancel);
      return;
    }
  });
}

class DamagedCountWordsTest : public savedprojects::SavedProjectTest,
                              public ::testing::WithParamInterface<int> {
 protected:
  // The saved file with the count at `word` set to `value`; "" when the file has no such record.
  std::string Damaged(const CountWord& word, std::int32_t value, std::int32_t& held) const {
    const std::size_t record = sound_.find(word.tag);
    if (record == std::string::npos) return "";
    std::string image = sound_;
    std::memcpy(&held, image.data() + record + 20 + word.offset, 4);
    std::memcpy(image.data() + record + 20 + word.offset, &value, 4);
    return image;
  }

  // One command, every unasked box and dialog escaped, its editor cancelled.
  void Run(int command) {
    SCOPED_TRACE("command " + std::to_string(command));
    KitScriptBegin();
    KitScriptEscapeUnasked(true);
    if (command == kCmdEditData || command == kCmdEditModel) CancelShownEditor();
    if (command == kCmdShiftSegments)
      KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                            {{kFieldShiftToLong, "x"}, {kFieldShiftData, "x"}});
    Command(command);
  }

  // The rule for one damaged file.
  void Check(const std::string& image) {
    KitScriptBegin();
    ASSERT_EQ(Open(SoundPath()), kProjectCommandDone);  // the sound document before
    KitScriptBegin();
    WriteFile(DamagedPath(), image);
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
    const int st = Open(DamagedPath());
    const std::vector<KitScriptMessageBox> boxes = KitScriptMessageBoxes();
    if (st == kProjectCommandFailed) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].message.find(DamagedPath().string()), std::string::npos) << boxes[0].message;
      EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
      return;
    }
    ShellStateRecord& sh = Shell();
    ASSERT_TRUE(st == kProjectCommandDone || st == kProjectCommandRepaired) << st;
    EXPECT_EQ(DocumentInconsistency(sh.S, sh.SM), "");
    if (st == kProjectCommandRepaired) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].message.rfind(kRepaired, 0), 0u) << boxes[0].message;
      EXPECT_GT(boxes[0].message.size(), kRepaired.size()) << "a repair names what it mended";
      EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes[0].message;
    }
    for (int command : {kCmdEditData, kCmdEditModel, kCmdForward, kCmdSingleIteration,
                        kCmdEstimateLayeredModel, kCmdEstimateSmoothModel, kCmdShiftSegments, kCmdSave}) {
      Run(command);
      if (HasFatalFailure()) return;
    }
    ASSERT_EQ(sh.Files.DocumentPath, DamagedPath().string());
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
    const recordsnap::Snapshot saved = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    EXPECT_EQ(Open(DamagedPath()), kProjectCommandDone);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    EXPECT_EQ(shelltest::ReopenedDifferences(saved, shelltest::DocumentSnapshot(sh), sh.S.D.H.SweepCount),
              "");
  }
};

TEST_P(DamagedCountWordsTest, EachCountWordIsRefusedOrRepairedAndEveryCommandRunsOnWhatOpens) {
  const SoundingKind& kind = kKinds[GetParam()];
  BuildAndSave(kind);
  if (HasFatalFailure()) return;
  int refused = 0, opened = 0;
  for (const CountWord& word : kWords) {
    std::int32_t held = 0;
    if (Damaged(word, 0, held).empty()) continue;  // no smooth model kept
    for (const std::int32_t value : {0, 1, -1, held + 1, INT_MAX}) {
      if (value == held) continue;
      SCOPED_TRACE(std::string(kind.name) + " " + word.tag + " " + word.name + " " + std::to_string(held) +
                   " -> " + std::to_string(value));
      Check(Damaged(word, value, held));
      if (HasFatalFailure()) return;
      (Shell().Files.DocumentPath == DamagedPath().string() ? opened : refused) += 1;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedCountWordsTest,
                         ::testing::Range(0, static_cast<int>(std::size(kKinds))),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string(kKinds[p.param].name);
                         });

}  // namespace
