// Every record of a saved project of each data type (with results and as
// saved before any calculation) damaged four ways: removed, its tag unreadable,
// its version raised past what the reader knows, its payload 4 bytes short.
// Each file is opened by File > Open after a document of another type and
// after a fresh start. It is either refused, with one message and the document
// before kept, or opened with the record named in the repair message, not
// marked saved, holding only results a forward run of what was read gives,
// and nothing of the document before (the MaxMin fixed quantities included).
// Every distinct document opened then goes through Edit > Data, Edit > Model,
// Forward, Single Iteration, both estimates and Shift Data Segments (each
// checked consistent and current by the fixture), then Save, and reopens
// silent, saved and equal.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "forward/forward_state.h"
#include "kit/kit_dialog.h"
#include "projectfile/project_file_writer.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "saved_projects.h"
#include "shell/result_validity.h"

namespace {

using savedprojects::kKinds;
using savedprojects::SoundingKind;
using shelltest::WriteFile;
namespace fs = std::filesystem;

const std::string kRepaired = "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n";

std::int32_t IntAt(const std::string& b, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void PutIntAt(std::string& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }

struct RecordPlace {
  std::string tag;  // trimmed
  std::size_t at;   // the record header's first byte
  std::int32_t length;
};

// The records of a project file image up to ENDFILE (not listed).
std::vector<RecordPlace> Records(const std::string& image) {
  std::vector<RecordPlace> out;
  for (std::size_t at = 8; at + 20 <= image.size();) {
    std::string tag = image.substr(at, 8);
    tag.erase(tag.find_last_not_of(' ') + 1);
    if (tag == "ENDFILE") break;
    const std::int32_t length = IntAt(image, at + 16);
    out.push_back({tag, at, length});
    at += 20 + static_cast<std::size_t>(length);
  }
  return out;
}

enum class Damage { kRemoved, kTagUnreadable, kVersionRaised, kShort };
const char* Named(Damage d) {
  return d == Damage::kRemoved         ? "removed"
         : d == Damage::kTagUnreadable ? "tag unreadable"
         : d == Damage::kVersionRaised ? "version raised"
                                       : "4 bytes short";
}

std::string Damaged(const std::string& image, const RecordPlace& r, Damage d) {
  std::string b = image;
  switch (d) {
    case Damage::kRemoved:
      b.erase(r.at, 20 + static_cast<std::size_t>(r.length));
      break;
    case Damage::kTagUnreadable:
      b[r.at + 7] = '#';
      break;
    case Damage::kVersionRaised:
      PutIntAt(b, r.at + 8, IntAt(b, r.at + 8) + 1);
      break;
    case Damage::kShort:
      PutIntAt(b, r.at + 16, r.length - 4);
      b.erase(r.at + 20 + static_cast<std::size_t>(r.length) - 4, 4);
      break;
  }
  return b;
}

// A line of the message that names the record: the tag alone, or the tag
// and what was wrong with it ("TIME HAS 40 BYTES, ...").
bool NamesRecord(const std::string& message, const std::string& tag) {
  const std::string text = "\r\n" + message + "\r\n";
  return text.find("\r\n" + tag + "\r\n") != std::string::npos ||
         text.find("\r\n" + tag + " ") != std::string::npos;
}

// What changed from a to b in the document; the view settings the user
// chose (ViewFlags) are the program's, not the document's, and the graph
// frames are laid out for them.
std::string DocumentLines(const std::string& all) {
  std::string out;
  std::size_t from = 0;
  while (from < all.size()) {
    std::size_t to = all.find('\n', from);
    if (to == std::string::npos) to = all.size();
    const std::string line = all.substr(from, to - from);
    if (!line.starts_with("ViewFlags.") && !line.starts_with("DataFrames[") &&
        !line.starts_with("ModelFrames["))
      out += line + "\n";
    from = to + 1;
  }
  return out;
}

std::string DocumentChanges(const recordsnap::Snapshot& a, const recordsnap::Snapshot& b) {
  return DocumentLines(recordsnap::Changed(a, b));
}

std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (const KitScriptMessageBox& b : KitScriptMessageBoxes()) texts.push_back(b.message);
  return texts;
}

class DamagedRecordTableTest : public savedprojects::SavedProjectTest,
                               public ::testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  // A fresh start of the program: no last file to reload, and the forward
  // models' records as a new process holds them.
  void Restart() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    WriteSettings("[Files]\n");
    ResetForwardState();
    StartProgram();
  }
  fs::path OtherPath() const { return folder_ / "Other.ZTB"; }

  // The commands a user runs on what opened, each answered as OK (an editor
  // that refuses its OK is cancelled, as a user would); the fixture's Command
  // checks the document after each.
  void RunCommands() {
    static constexpr int kEditors[] = {kDialogApparentResistivity,
                                       kDialogApparentResistivitySchlumberger,
                                       kDialogApparentResistivityIp,
                                       kDialogApparentResistivityIpSchlumberger,
                                       kDialogVoltageCurrent,
                                       kDialogVoltageCurrentSchlumberger,
                                       kDialogVoltageCurrentIp,
                                       kDialogVoltageCurrentIpSchlumberger,
                                       kDialogMaxMinData,
                                       kDialogEmConductivityData,
                                       kDialogMtData,
                                       kDialogTemData,
                                       kDialogResistivityModel,
                                       kDialogResistivityIpModel};
    const auto answer = [](int button) {
      return [button] {
        for (int dialog : kEditors)
          if (KitDialogIsVisible(dialog)) KitScriptUserClick(dialog, button);
      };
    };
    for (int command : {kCmdEditData, kCmdEditModel, kCmdForward, kCmdSingleIteration,
                        kCmdEstimateLayeredModel, kCmdEstimateSmoothModel, kCmdShiftSegments}) {
      SCOPED_TRACE("command " + std::to_string(command));
      KitScriptBegin();
      KitScriptEscapeUnasked(true);
      if (command == kCmdEditData || command == kCmdEditModel) {
        KitScriptAddStep(answer(kButtonOk));
        KitScriptAddStep(answer(kButtonCancel));
      }
      if (command == kCmdShiftSegments)
        KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                              {{kFieldShiftToShort, "x"}, {kFieldShiftData, "x"}});
      EXPECT_TRUE(Command(command));
      if (HasFatalFailure()) return;
    }
    KitScriptEscapeUnasked(false);
    // Save writes what is in memory; it reopens silent, saved and equal.
    ShellStateRecord& sh = Shell();
    KitScriptBegin();
    KitScriptAnswerFileSelector(DamagedPath().string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    const recordsnap::Snapshot written = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    EXPECT_EQ(Open(DamagedPath()), kProjectCommandDone);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    const recordsnap::Snapshot reopened = shelltest::DocumentSnapshot(sh);
    EXPECT_EQ(DocumentLines(shelltest::ReopenedDifferences(written, reopened, sh.S.D.H.SweepCount)), "");
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  }
};

TEST_P(DamagedRecordTableTest, EachRecordDamagedIsRefusedOrNamedAndTheDocumentWorks) {
  const SoundingKind& kind = kKinds[std::get<0>(GetParam())];
  const bool results = std::get<1>(GetParam());
  const bool dc = std::string(kind.name) == "DC";
  // The document of another type opened first: a MaxMin one (whose fixed
  // quantities must not survive) before the DC file, the DC one before the others.
  const SoundingKind& other = dc ? kKinds[3] : kKinds[0];
  ResetForwardState();  // as a new process holds them
  BuildAndSave(kind, results);
  if (HasFatalFailure()) return;
  const std::string sound = sound_;
  Restart();
  BuildAndSave(other);
  if (HasFatalFailure()) return;
  fs::copy_file(SoundPath(), OtherPath());
  ShellStateRecord& sh = Shell();
  std::set<std::vector<std::uint8_t>> worked;  // the contents already run through the commands
  int opened = 0, refused = 0;
  for (const RecordPlace& r : Records(sound)) {
    for (Damage d : {Damage::kRemoved, Damage::kTagUnreadable, Damage::kVersionRaised, Damage::kShort}) {
      if (d == Damage::kShort && r.length < 4) continue;
      SCOPED_TRACE(r.tag + " " + Named(d));
      WriteFile(DamagedPath(), Damaged(sound, r, d));

      // After the document of another type.
      KitScriptBegin();
      ASSERT_EQ(Open(OtherPath()), kProjectCommandDone);
      MainLoopHead();
      const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
      KitScriptBegin();
      const int status = Open(DamagedPath());
      NoteResultChanges();  // as the main loop does after the command
      MainLoopHead();
      const std::vector<std::string> said = Messages();
      if (status == kProjectCommandFailed) {
        ++refused;
        EXPECT_EQ(said.size(), 1u);
        EXPECT_EQ(DocumentChanges(before, shelltest::DocumentSnapshot(sh)), "");
        continue;
      }
      ++opened;
      ASSERT_EQ(status, kProjectCommandRepaired);
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.back().rfind(kRepaired, 0), 0u) << said.back();
      EXPECT_TRUE(NamesRecord(said.back(), r.tag)) << said.back();
      EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
      EXPECT_EQ(DocumentInconsistency(sh.S, sh.SM), "");
      EXPECT_EQ(shelltest::StaleSynthetics(sh.S), "");
      EXPECT_EQ(shelltest::StaleSynthetics(sh.SM), "");
      const MaxMinFixedRecord f = MaxMinFixedParameters;
      if (!IsMaxMinType(sh.S.D.H.DataType)) {
        EXPECT_TRUE(f.Height == 0 && f.Spacing == 0 && f.Frequency == 0)
            << f.Height << " " << f.Spacing << " " << f.Frequency;
      }
      const recordsnap::Snapshot afterOther = shelltest::DocumentSnapshot(sh);

      // After a fresh start: the same document, said the same way.
      Restart();
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(Open(DamagedPath()), kProjectCommandRepaired);
      NoteResultChanges();
      MainLoopHead();
      EXPECT_EQ(Messages(), said);
      EXPECT_EQ(DocumentChanges(afterOther, shelltest::DocumentSnapshot(sh)), "");

      std::vector<std::uint8_t> content;
      ProjectContentImage(sh.S, sh.SM, sh.Control, content);
      if (!worked.insert(content).second) continue;
      RunCommands();
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(opened, 0);
  RecordProperty("opened", opened);
  RecordProperty("refused", refused);
  RecordProperty("worked", static_cast<int>(worked.size()));
}

// Every kind, with its results and as saved before any calculation (TEM has none).
std::vector<std::tuple<int, bool>> Files() {
  std::vector<std::tuple<int, bool>> all;
  for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind) {
    all.emplace_back(kind, false);
    if (kKinds[kind].model) all.emplace_back(kind, true);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRecordTableTest, ::testing::ValuesIn(Files()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& p) {
                           return std::string(kKinds[std::get<0>(p.param)].name) +
                                  (std::get<1>(p.param) ? "_Results" : "_NoResults");
                         });

}  // namespace
