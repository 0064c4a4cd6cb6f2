// The trace file ZOLT.dbg in a working folder shared with other users (sticky,
// world-writable): opened at start-up by its own name only, never through a link,
// never a read-only file, a FIFO, a device node, a file with a second name, or
// a file of another user; the program then runs without it, silently. The
// user's own trace file there is written as before.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "shell/trace_file.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

constexpr uid_t kStranger = 65534;
const std::string kKept = "the user's own file\n";
const std::string kTraced = " ERROR:          -3\n";

struct TraceCase {
  const char* what;
  // Makes ZOLT.dbg (and what it may lead to) in the shared folder.
  std::function<void(const fs::path& dir)> make;
  bool traced;  // the trace file is the user's own, written as before
};

class TraceFileRulesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fs::permissions(WorkDir(), fs::perms::all | fs::perms::sticky_bit);  // 1777
  }
  fs::path Trace() const { return WorkDir() / "ZOLT.dbg"; }
  fs::path Victim() const { return WorkDir() / "victim.txt"; }

  // Starts the program on each case in turn and writes the run's first trace line.
  void ExpectTraceCases(const std::vector<TraceCase>& cases) {
    std::atomic<bool> done{false}, waited{false};
    // A start-up that waits on a FIFO is let go after a few seconds, and fails.
    std::thread watchdog([&] {
      const auto start = std::chrono::steady_clock::now();
      while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) continue;
        waited = true;
        const int fd = ::open(Trace().c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    });
    for (const TraceCase& c : cases) {
      SCOPED_TRACE(c.what);
      if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
      CloseTraceFile();
      for (const fs::path& p : {Trace(), Victim(), WorkDir() / "second.txt"}) fs::remove(p);
      WriteFile(Victim(), kKept);
      c.make(WorkDir());
      struct stat was {};
      if (!c.traced) {
        ASSERT_EQ(::lstat(Trace().c_str(), &was), 0);
      }
      StartProgram();
      TraceModelStatus(-3);  // the first line of the run
      EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
      EXPECT_TRUE(KitScriptMessageBoxes().empty());  // silently
      EXPECT_FALSE(waited) << "the start-up waited on ZOLT.dbg";
      if (c.traced) {
        EXPECT_EQ(TraceFilePath(), Trace().string());
        EXPECT_EQ(ReadFile(Trace()), kTraced);
        continue;
      }
      EXPECT_EQ(TraceFilePath(), "");
      struct stat now {};
      ASSERT_EQ(::lstat(Trace().c_str(), &now), 0);
      EXPECT_EQ(now.st_mode, was.st_mode);  // the same kind, the same permissions
      EXPECT_EQ(now.st_uid, was.st_uid);
      EXPECT_EQ(now.st_size, was.st_size);
      EXPECT_EQ(ReadFile(Victim()), kKept);
      EXPECT_FALSE(fs::exists(WorkDir() / "nowhere.txt"));  // no file at a dangling link's end
    }
    done = true;
    watchdog.join();
  }
};

TEST_F(TraceFileRulesTest, OnlyThePlainWritableFileItselfIsUsedAndTheUsersOwnIsWrittenAsBefore) {
  ExpectTraceCases({
      {"the user's own file, an earlier run's lines in it",
       [](const fs::path& d) { WriteFile(d / "ZOLT.dbg", "an earlier run\n"); }, true},
      {"no file yet", [](const fs::path& d) { fs::remove(d / "ZOLT.dbg"); }, true},
      {"a link of the user's own to one of the user's files",
       [](const fs::path& d) { fs::create_symlink("victim.txt", d / "ZOLT.dbg"); }, false},
      {"a dangling link", [](const fs::path& d) { fs::create_symlink("nowhere.txt", d / "ZOLT.dbg"); },
       false},
      {"a read-only file",
       [](const fs::path& d) {
         WriteFile(d / "ZOLT.dbg", kKept);
         fs::permissions(d / "ZOLT.dbg",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       false},
      {"a FIFO", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "ZOLT.dbg").c_str(), 0666), 0); }, false},
      {"a second name of one of the user's files",
       [](const fs::path& d) { fs::create_hard_link(d / "victim.txt", d / "ZOLT.dbg"); }, false},
  });
}

TEST_F(TraceFileRulesTest, AnotherUsersLinkFileOrDeviceNodeInTheSharedFolderIsNotUsed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a link or a file to another user, or making a device node, needs root";
  const fs::path probe = WorkDir() / "probe";
  if (::mknod(probe.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device node can be made here";
  fs::remove(probe);
  ExpectTraceCases({
      {"another user's link to one of the user's files",
       [](const fs::path& d) {
         fs::create_symlink("victim.txt", d / "ZOLT.dbg");
         ASSERT_EQ(::lchown((d / "ZOLT.dbg").c_str(), kStranger, kStranger), 0);
       },
       false},
      {"another user's dangling link",
       [](const fs::path& d) {
         fs::create_symlink("nowhere.txt", d / "ZOLT.dbg");
         ASSERT_EQ(::lchown((d / "ZOLT.dbg").c_str(), kStranger, kStranger), 0);
       },
       false},
      {"another user's file, writable by all",
       [](const fs::path& d) {
         WriteFile(d / "ZOLT.dbg", kKept);
         ASSERT_EQ(::chown((d / "ZOLT.dbg").c_str(), kStranger, kStranger), 0);
         fs::permissions(d / "ZOLT.dbg", fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                            fs::perms::others_exec));  // 0666
       },
       false},
      {"a root-only read-only file",
       [](const fs::path& d) {
         WriteFile(d / "ZOLT.dbg", kKept);
         fs::permissions(d / "ZOLT.dbg", fs::perms::owner_read);  // 0400: root could still write it
       },
       false},
      {"a device node",
       [](const fs::path& d) {
         // The null device's numbers, in the test's own folder.
         ASSERT_EQ(::mknod((d / "ZOLT.dbg").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
       },
       false},
  });
}

}  // namespace
