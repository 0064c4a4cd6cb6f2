// The writers' side of the judged walk: the write probe of a save, the trace file's
// opener and the sweep of stale part files open only the entry they judged, so a
// device node swapped in at the name is never opened; and the sweep removes only
// the part files the program made (marked so), never a file merely named like one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/kept_file_open.h"
#include "kit/kit_files.h"
#include "kit/metafile_common.h"
#include "kit/part_file.h"
#include "support/device_open_watch.h"

namespace {

namespace fs = std::filesystem;

constexpr char kMark[] = "user.vostrane.part";

class JudgedWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kit-judged-write-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Text(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(dir_)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  // A save that died while writing: a child makes the part file of `target` through
  // the program's own routine, writes into it and ends without closing it. The part
  // file's name.
  std::string DeadSavesPartFile(const std::string& target) const {
    int pipe[2];
    if (::pipe(pipe) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
      std::string part;
      std::string replaced;
      const int h = IFileCreatePart(Path(target), part, replaced);
      if (h < 0 || IFileWrite(h, "half a save", 11) != 11) ::_exit(1);
      part = fs::path(part).filename().string();
      if (::write(pipe[1], part.data(), part.size()) != static_cast<ssize_t>(part.size())) ::_exit(1);
      ::_exit(0);  // dies with its part file open and locked: the lock goes with it
    }
    ::close(pipe[1]);
    char name[64] = {};
    const ssize_t n = ::read(pipe[0], name, sizeof name);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string(name, n) : std::string();
  }
  fs::path dir_;
};

bool MarksHere(const fs::path& folder) {
  const fs::path probe = folder / "mark-probe";
  std::ofstream(probe) << "";
  const bool ok = ::setxattr(probe.c_str(), kMark, "1", 1, 0) == 0;
  fs::remove(probe);
  return ok;
}

// Files the user named like part files (of the target, of the program, in the name
// earlier versions gave them), and a copy of a dead save's part file with its
// attributes, stay through saves, one that fails and one that completes; a part
// file a dead save left goes; a live one (its writer holds it) stays. The mark is no
// part of the bytes of the file, and the saved file no longer carries it.
TEST_F(JudgedWriteTest, TheSweepRemovesOnlyThePartFilesTheProgramMade) {
  if (!MarksHere(dir_)) GTEST_SKIP() << "the file system here keeps no user attributes";
  Put("site.ZTB", "old");
  const std::vector<std::string> users = {".~site.ZTB.backup", ".~site.ZTB.draft2", ".~vostrane.notes1",
                                          ".~site.DAT.backup", ".~site.ZTB.000001", ".~vostrane.dead01"};
  for (const std::string& name : users) Put(name, "the user's " + name);
  const std::string dead = DeadSavesPartFile("site.ZTB");
  ASSERT_EQ(dead.rfind(".~vostrane.", 0), 0u) << dead;
  EXPECT_EQ(Text(dead), "half a save");
  // A copy with its attributes (cp -a): the mark names another file.
  char mark[32] = {};
  const ssize_t markBytes = ::getxattr(Path(dead).c_str(), kMark, mark, sizeof mark);
  ASSERT_GT(markBytes, 0);
  Put(".~vostrane.copy01", "half a save");
  ASSERT_EQ(::setxattr(Path(".~vostrane.copy01").c_str(), kMark, mark, markBytes, 0), 0);

  std::string part;
  std::string replaced;
  const int live = IFileCreatePart(Path("other.ZTB"), part, replaced);
  ASSERT_GT(live, 0);
  ASSERT_EQ(IFileWrite(live, "x", 1), 1);

  std::string why;
  ASSERT_EQ(KitReplaceFile(Path("site.ZTB"), "new", why), 0) << why;
  EXPECT_EQ(Text("site.ZTB"), "new");
  EXPECT_LT(::getxattr(Path("site.ZTB").c_str(), kMark, mark, sizeof mark), 0) << "the saved file is marked";
  std::vector<std::string> left = users;
  left.insert(left.end(), {".~vostrane.copy01", fs::path(part).filename().string(), "site.ZTB"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(), left);
  for (const std::string& name : users) EXPECT_EQ(Text(name), "the user's " + name);
  KitFileClose(live);  // its own part file goes with it
  left.erase(std::find(left.begin(), left.end(), fs::path(part).filename().string()));
  EXPECT_EQ(Names(), left);
}

// A plain file of this user and a device node (a copy of the null device made
// here, hard-linked) keep swapping places under a name, by a child that holds the
// plain file locked (so that no sweep removes it). Counts the opens of the device
// (inotify IN_OPEN) over a bounded number of tries of `routine`.
class DeviceSwap {
 public:
  DeviceSwap(const fs::path& folder, const std::string& name, const fs::path& device) {
    const fs::path plain = folder / name;
    const fs::path spare = folder / (name + ".spare");
    std::ofstream(plain) << "plain";
    if (::link(device.c_str(), spare.c_str()) != 0) return;
    // Locked before the child starts: the child's copy of the descriptor holds it.
    const int locked = ::open(plain.c_str(), O_RDONLY);
    if (locked < 0 || ::flock(locked, LOCK_EX) != 0) return;
    child_ = ::fork();
    if (child_ != 0) {
      ::close(locked);
      return;
    }
    const int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const std::string spareName = spare.filename().string();
    for (;;)
      if (::renameat2(dir, name.c_str(), dir, spareName.c_str(), RENAME_EXCHANGE) != 0) ::_exit(4);
  }
  ~DeviceSwap() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
  }
  // True while the child swaps; else why it ended.
  ::testing::AssertionResult Swapping() {
    int status = 0;
    if (child_ > 0 && ::waitpid(child_, &status, WNOHANG) == 0) return ::testing::AssertionSuccess();
    child_ = -1;
    return ::testing::AssertionFailure() << "the swaps ended, status " << status;
  }

 private:
  pid_t child_ = -1;
};

TEST_F(JudgedWriteTest, ADeviceSwappedInAtTheNameIsNeverOpenedByAWriter) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a device node";
  const fs::path device = dir_ / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
  DeviceOpenWatch watch(device.string());
  ASSERT_TRUE(watch.Watching());
  auto opensOfDevice = [&watch] { return watch.Opens(); };
  constexpr int kTries = 20000;
  struct Writer {
    const char* what;
    const char* name;  // raced in its own folder
    std::function<void(const std::string& path)> once;
  };
  const Writer writers[] = {
      {"the write probe of a save", "data.ZTB",
       [](const std::string& path) {
         KitPartFile part;
         KitRefusal refusal;
         KitOpenPartFile(path, part, &refusal);
         KitDropPartFile(part);
       }},
      {"the trace file's opener", "ZOLT.dbg",
       [](const std::string& path) {
         const int fd = KitOpenKeptFile(path);
         if (fd >= 0) ::close(fd);
       }},
      {"the sweep of stale part files", ".~vostrane.race01",
       [](const std::string& path) {
         // A save beside the raced name sweeps the folder first.
         KitPartFile part;
         KitOpenPartFile(fs::path(path).replace_filename("beside.ZTB").string(), part);
         KitDropPartFile(part);
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    const fs::path folder = dir_ / (std::string("race-") + std::to_string(&w - writers));
    fs::create_directories(folder);
    const std::string path = (folder / w.name).string();
    {
      DeviceSwap swap(folder, w.name, device);
      ASSERT_TRUE(swap.Swapping());
      for (int k = 0; k < kTries; ++k) w.once(path);
      EXPECT_TRUE(swap.Swapping());
    }
    EXPECT_EQ(opensOfDevice(), 0) << "the device was opened";
  }
  // The count itself works: an open of the node is seen.
  ::close(::open(device.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(opensOfDevice(), 1);
}

}  // namespace
