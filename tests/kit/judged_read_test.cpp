// The read route and the entry of a folder: the name walked as the writers walk
// it, links judged by the shared folders' rule, and only the entry judged opened
// or entered, even while another user swaps the name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/judged_walk.h"
#include "kit/kit_files.h"
#include "kit/part_file.h"
#include "kit/read_open.h"
#include "support/device_open_watch.h"
#include "support/name_racer.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kFolderOwner = 1001, kStranger = 1002, kRacer = 65534;

class JudgedReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kit-judged-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "plain.txt") << "plain";
    here_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(here_);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A folder everyone may write and only owners delete from, of kFolderOwner.
  fs::path Shared(const char* name) const {
    const fs::path shared = dir_ / name;
    fs::create_directories(shared);
    EXPECT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
    EXPECT_EQ(::chmod(shared.c_str(), 01777), 0);
    return shared;
  }
  static void Link(const fs::path& to, const fs::path& at, uid_t owner) {
    fs::create_symlink(to, at);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
  }

  // Reads `path` through the read route: its text, or the status and errno of the refusal.
  static std::string Read(const std::string& path) {
    std::string text;
    int status = -1;
    errno = 0;
    if (KitReadPlainFile(path, 100, text, status) == 0) return text;
    const int error = errno;
    const int judged = KitPlainFileStatus(path);
    if (judged != status) return "status " + std::to_string(judged) + " differs from the open's";
    return "refused " + std::to_string(status) + " errno " + std::to_string(error);
  }

  fs::path dir_;
  fs::path here_;
};

const std::string kNotAFile = "refused 2 errno ";

// The user's own names: a plain file directly, through chains of relative and
// absolute links and a link among the folders; a folder, a FIFO and a link to one
// are not files; what is not there fails with the system's reason.
TEST_F(JudgedReadTest, TheUsersOwnNamesAndLinksReadAsBeforeAndWhatIsNoFileIsRefused) {
  fs::create_directories(dir_ / "sub" / "deep");
  std::ofstream(dir_ / "sub" / "deep" / "end.txt") << "end";
  fs::create_symlink("plain.txt", dir_ / "relative");
  fs::create_symlink(dir_ / "relative", dir_ / "absolute");
  fs::create_symlink("sub/deep", dir_ / "folderlink");
  fs::create_symlink("../../plain.txt", dir_ / "sub" / "deep" / "up");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
  fs::create_symlink("pipe", dir_ / "topipe");
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  struct Case {
    std::string name;
    std::string read;
  };
  const Case cases[] = {
      {"plain.txt", "plain"},
      {"relative", "plain"},
      {"absolute", "plain"},
      {"folderlink/end.txt", "end"},
      {"folderlink/up", "plain"},
      {"sub/deep/../deep/end.txt", "end"},
      {"sub", kNotAFile + std::to_string(EISDIR)},
      {"folderlink", kNotAFile + std::to_string(EISDIR)},
      {"pipe", kNotAFile + std::to_string(ENXIO)},
      {"topipe", kNotAFile + std::to_string(ENXIO)},
      {"missing.txt", "refused 1 errno " + std::to_string(ENOENT)},
      {"plain.txt/x", "refused 1 errno " + std::to_string(ENOTDIR)},
      {"loop1", "refused 1 errno " + std::to_string(ELOOP)},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(Path(c.name)), c.read) << c.name;
  // Relative to the current folder, as the program names files after a dialog.
  fs::current_path(dir_);
  EXPECT_EQ(Read("folderlink/up"), "plain");
  EXPECT_EQ(Read("sub"), kNotAFile + std::to_string(EISDIR));
  // The binary files' read modes take the same route.
  int status = -1;
  EXPECT_EQ(IFileOpen(Path("sub"), kKitFileReadOnly, &status), -1);
  EXPECT_EQ(status, kKitReadNotAFile);
  const int h = IFileOpen(Path("absolute"), kKitFileReadWrite, &status);
  EXPECT_GT(h, 0);
  EXPECT_EQ(status, kKitReadOpened);
  KitFileClose(h);
}

// In a shared sticky folder another user's link is not followed by a reader, on
// the way or at the end, root included; this user's and the folder owner's are,
// and any link in a folder that is not sticky. The refused link is named.
TEST_F(JudgedReadTest, AnotherUsersLinkInASharedFolderIsNotFollowedForReading) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  const fs::path shared = Shared("shared");
  const fs::path open = dir_ / "open";
  fs::create_directories(open);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  Link(dir_ / "plain.txt", shared / "strangers", kStranger);
  Link(dir_ / "plain.txt", shared / "owners", kFolderOwner);
  Link(dir_ / "plain.txt", shared / "mine", 0);
  Link(dir_, shared / "folder", kStranger);
  Link(dir_ / "plain.txt", open / "strangers", kStranger);
  Link(shared / "strangers", dir_ / "chain", 0);
  struct Case {
    fs::path name;
    std::string refused;  // the link named, "" when read
  };
  const Case cases[] = {
      {shared / "strangers", (shared / "strangers").string()},
      {shared / "folder" / "plain.txt", (shared / "folder").string()},
      {dir_ / "chain", (shared / "strangers").string()},
      {shared / "owners", ""},
      {shared / "mine", ""},
      {open / "strangers", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused.empty()) {
      EXPECT_EQ(Read(c.name.string()), "plain");
      continue;
    }
    EXPECT_EQ(Read(c.name.string()), "refused 3 errno " + std::to_string(EACCES));
    EXPECT_EQ(KitReadRefusedLink(), c.refused);
  }
}

// Another user keeps swapping a plain file and a link to a device node (a copy of
// the null device made here) under a name this user reads, in a shared sticky
// folder and in a folder that is not sticky, where the link may be followed: the
// reads get the plain file or a refusal, and the device is never opened.
TEST_F(JudgedReadTest, ARacingSecondUserNeverGetsADeviceOpenedByAReader) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a device node and play a second user";
  const fs::path device = dir_ / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
  DeviceOpenWatch watch(device.string());
  ASSERT_TRUE(watch.Watching());
  auto opensOfDevice = [&watch] { return watch.Opens(); };
  const fs::path notSticky = dir_ / "open";
  fs::create_directories(notSticky);
  ASSERT_EQ(::chmod(notSticky.c_str(), 0777), 0);
  for (const fs::path& folder : {Shared("shared"), notSticky}) {
    SCOPED_TRACE(folder);
    NameRacer racer(folder, "data.txt", device, kRacer, NameRacer::Other::kPlainFile);
    ASSERT_TRUE(racer.Racing());
    int read = 0;
    int refused = 0;
    for (int k = 0; k < 2000; ++k) {
      const std::string path = (folder / "data.txt").string();
      std::string text;
      int status = -1;
      if (KitReadPlainFile(path, 100, text, status) == 0) {
        ++read;
        EXPECT_EQ(text, NameRacer::kRacedText);
      } else if (status == kKitReadNotAFile || status == kKitReadLinkNotFollowed ||
                 (status == kKitReadFailed && errno == ELOOP)) {
        // ELOOP: the name kept changing under the walk, which judges it again only
        // a bounded number of times.
        ++refused;
      }
      if (KitPlainFileStatus(path) == kKitReadOpened) {
        const int fd = KitOpenPlainFile(path, false, status);
        if (fd >= 0) ::close(fd);
      }
    }
    EXPECT_GT(racer.Stop(), 0);
    EXPECT_EQ(read + refused, 2000);
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(opensOfDevice(), 0) << "the device was opened";
  }
  // The count itself works: an open of the node is seen.
  ::close(::open(device.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(opensOfDevice(), 1);
}

// A folder is entered through the same walk: the user's own links as before,
// nothing that is not a folder, nothing missing; in a shared sticky folder another
// user's link is not followed (root included), and the current folder stays.
TEST_F(JudgedReadTest, AFolderIsEnteredOnlyWhereTheLinkRuleLets) {
  fs::create_directories(dir_ / "sub" / "deep");
  fs::create_symlink("sub/deep", dir_ / "mine");
  fs::current_path(dir_);
  EXPECT_EQ(IOsDirChange("mine"), 0);
  EXPECT_EQ(fs::current_path(), dir_ / "sub" / "deep");
  EXPECT_EQ(IOsDirChange(".."), 0);
  EXPECT_EQ(fs::current_path(), dir_ / "sub");
  EXPECT_EQ(IOsDirChange(Path("plain.txt")), ENOTDIR);
  EXPECT_EQ(IOsDirChange(Path("missing")), ENOENT);
  EXPECT_EQ(fs::current_path(), dir_ / "sub");
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  const fs::path shared = Shared("shared");
  Link(dir_ / "sub" / "deep", shared / "strangers", kStranger);
  Link(dir_ / "sub" / "deep", shared / "owners", kFolderOwner);
  KitRefusal refusal;
  EXPECT_EQ(KitEnterFolder((shared / "strangers").string(), &refusal), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(refusal.why, kKitLinkNotFollowed);
  EXPECT_EQ(refusal.path, (shared / "strangers").string());
  EXPECT_EQ(IOsDirChange((shared / "strangers").string()), EACCES);
  EXPECT_EQ(fs::current_path(), dir_ / "sub");
  EXPECT_EQ(KitEnterFolder((shared / "owners").string()), 0);
  EXPECT_EQ(fs::current_path(), dir_ / "sub" / "deep");
}

}  // namespace
