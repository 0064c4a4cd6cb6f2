// The working folder at start-up: "LastDir=" of the settings is entered through
// the user's own links as before, never through another user's link in a shared
// folder (sticky, everyone may write it): that start-up begins where the program
// was started, the trace file is made there, and the settings then record that
// folder, not the one the link leads to.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "shell/settings_file.h"
#include "shell/trace_file.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ScratchDir;
using shelltest::ShellTest;
namespace fs = std::filesystem;

class WorkingFolderTest : public ShellTest {
 protected:
  void TearDown() override {
    CloseTraceFile();
    ShellTest::TearDown();
  }

  // Starts the program from `start` with "LastDir=" `lastDir`; the folder it works
  // in afterwards, which the trace file and the settings written at the end name.
  fs::path StartWithLastDir(const fs::path& start, const fs::path& lastDir) {
    WriteSettings("[Directories]\nLastDir=" + lastDir.string() + "\n");
    fs::current_path(start);
    StartProgram();
    const fs::path folder = fs::current_path();
    EXPECT_TRUE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(TraceFilePath(), (folder / "ZOLT.dbg").string());
    EXPECT_EQ(WriteSettingsFile(""), "");
    std::string field = folder.string();
    if (field.size() < 80) field.resize(80, ' ');
    EXPECT_NE(ReadFile(SettingsPath()).find("\nLastDir=" + field + "\n"), std::string::npos);
    return folder;
  }
};

TEST_F(WorkingFolderTest, ALastDirThroughTheUsersOwnLinkIsEnteredAsBefore) {
  ScratchDir start("start");
  fs::create_directories(WorkDir() / "projects" / "site");
  fs::create_symlink("projects/site", WorkDir() / "current");
  EXPECT_EQ(StartWithLastDir(start.path(), WorkDir() / "current"), WorkDir() / "projects" / "site");
  EXPECT_FALSE(fs::exists(start.path() / "ZOLT.dbg"));
}

TEST_F(WorkingFolderTest, ALastDirThroughAnotherUsersLinkInASharedFolderIsAsAFolderThatIsGone) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  ScratchDir start("start");
  fs::permissions(WorkDir(), fs::perms::all | fs::perms::sticky_bit);  // 1777, root's
  const fs::path mine = WorkDir() / "private";
  fs::create_directories(mine);
  fs::permissions(mine, fs::perms::owner_all);
  // The folder the user once worked in, replaced by another user's link to the
  // user's private folder.
  const fs::path old = WorkDir() / "old";
  fs::create_symlink(mine, old);
  ASSERT_EQ(::lchown(old.c_str(), 65534, 65534), 0);
  EXPECT_EQ(StartWithLastDir(start.path(), old), start.path());
  EXPECT_FALSE(fs::exists(mine / "ZOLT.dbg"));
  EXPECT_TRUE(fs::is_empty(mine));
  EXPECT_TRUE(fs::is_symlink(old));
}

}  // namespace
