// File > Open builds the document from the file alone, from the running
// program: a saved project whose header or model record is skipped (a newer
// version) or cannot be read (its tag damaged) opens into the same document
// after a document that holds every result (forward, inversion, equivalence,
// smooth model) as after a fresh start. Where the file still makes a document,
// what was lost is named in the repair message, the document is not marked
// saved, and File > Save writes what is in memory, which File > Open reads back
// with no message, equal and saved. A file whose records cannot be read
// without the lost header is refused, and the open document stays as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saved_projects.h"

namespace {

using savedprojects::kKinds;
using shelltest::WriteFile;
namespace fs = std::filesystem;

const std::string kRepaired = "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n";

bool HasLine(const std::string& text, const std::string& line) {
  return ("\r\n" + text + "\r\n").find("\r\n" + line + "\r\n") != std::string::npos;
}

std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (const KitScriptMessageBox& b : KitScriptMessageBoxes()) texts.push_back(b.message);
  return texts;
}

class OpenFromFileAloneTest : public savedprojects::SavedProjectTest {
 protected:
  // The saved file with record `tag` of version 2 (newer) or with its tag
  // damaged, so that no reader knows it.
  std::string Damaged(const std::string& tag, bool newer) const {
    std::string image = sound_;
    const std::size_t at = image.find(tag);
    EXPECT_NE(at, std::string::npos) << tag;
    if (newer)
      image[at + 8] = 2;
    else
      image[at + 7] = '#';
    return image;
  }

  // A fresh start of the program, with no document but the start-up one.
  void Restart() {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
  }
};

TEST_F(OpenFromFileAloneTest, ALostHeaderOrModelRecordOpensAsAfterAFreshStartAndIsReported) {
  BuildAndSave(kKinds[0]);  // the start-up sounding with every result, as Sound.ZTB
  if (HasFatalFailure()) return;
  struct Case {
    const char* tag;
    bool newer;    // skipped as a newer version; else its tag unknown
    bool refused;  // the records that follow need it
  };
  const Case cases[] = {
      {"LAYRHEAD", true, false},  {"LAYRHEAD", false, false}, {"SMOOHEAD", true, false},
      {"SMOOHEAD", false, false}, {"MODLHEAD", true, true},   {"MODLHEAD", false, false},
      {"SMOOMODL", true, true},   {"SMOOMODL", false, false}, {"DATAHEAD", true, true},
      {"DATAHEAD", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.newer ? " of a newer version" : " unreadable"));
    WriteFile(DamagedPath(), Damaged(c.tag, c.newer));
    ShellStateRecord& sh = Shell();

    // After a fresh start.
    Restart();
    if (HasFatalFailure()) return;
    const int freshStatus = Open(DamagedPath());
    MainLoopHead();
    const std::vector<std::string> freshMessages = Messages();
    const recordsnap::Snapshot fresh = shelltest::DocumentSnapshot(sh);

    // After the document with every result.
    KitScriptBegin();
    ASSERT_EQ(Open(SoundPath()), kProjectCommandDone);
    ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid) && static_cast<bool>(sh.S.InversionValid) &&
                static_cast<bool>(sh.S.EquivalenceValid) && static_cast<bool>(sh.SM.SyntheticsValid));
    MainLoopHead();
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));  // a file read whole is its document
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    const int status = Open(DamagedPath());
    MainLoopHead();
    EXPECT_EQ(Messages(), freshMessages);
    if (c.refused) {
      EXPECT_EQ(status, kProjectCommandFailed);
      EXPECT_EQ(freshStatus, kProjectCommandFailed);
      EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
      continue;
    }
    EXPECT_EQ(status, kProjectCommandRepaired);
    EXPECT_EQ(freshStatus, kProjectCommandRepaired);
    EXPECT_EQ(recordsnap::Changed(fresh, shelltest::DocumentSnapshot(sh)), "");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().rfind(kRepaired, 0), 0u) << Messages().back();
    EXPECT_TRUE(HasLine(Messages().back(), c.tag)) << Messages().back();
    EXPECT_EQ(DocumentInconsistency(sh.S, sh.SM), "");
    EXPECT_EQ(shelltest::StaleSynthetics(sh.S), "");
    EXPECT_EQ(shelltest::StaleSynthetics(sh.SM), "");

    // Not marked saved, through the main loop too; Save writes what is in
    // memory, and the file reopens equal, silent and saved.
    MainLoopHead();
    EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
    KitScriptBegin();
    ASSERT_TRUE(Command(kCmdSave));
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
    const recordsnap::Snapshot written = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    EXPECT_EQ(Open(DamagedPath()), kProjectCommandDone);
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(recordsnap::Changed(written, shelltest::DocumentSnapshot(sh)), "");
    EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  }
}

// The start-up reload reads the last project by the same path: the record
// lost is reported, the sounding is the one Open makes of the file, unsaved.
TEST_F(OpenFromFileAloneTest, TheStartupReloadReportsALostRecordAndLeavesTheDocumentUnsaved) {
  BuildAndSave(kKinds[0]);
  if (HasFatalFailure()) return;
  WriteFile(DamagedPath(), Damaged("SMOOMODL", false));
  ShellStateRecord& sh = Shell();
  Restart();
  ASSERT_EQ(Open(DamagedPath()), kProjectCommandRepaired);
  const std::vector<std::string> opened = Messages();
  const recordsnap::Snapshot sounding = recordsnap::Of(sh.S, "S."), smooth = recordsnap::Of(sh.SM, "SM.");

  WriteSettings("[Files]\nLast File=" + DamagedPath().string() + "\n");
  KitWindowClose();
  KitScriptEnd();
  KitScriptBegin();
  for (int k = 0; k < 8; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  StartProgram();
  EXPECT_EQ(Messages(), opened);
  ASSERT_FALSE(Messages().empty());
  EXPECT_TRUE(HasLine(Messages().back(), "SMOOMODL")) << Messages().back();
  EXPECT_EQ(sh.Files.DocumentPath, DamagedPath().string());
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_EQ(recordsnap::Changed(sounding, recordsnap::Of(sh.S, "S.")), "");
  EXPECT_EQ(recordsnap::Changed(smooth, recordsnap::Of(sh.SM, "SM.")), "");
}

}  // namespace
