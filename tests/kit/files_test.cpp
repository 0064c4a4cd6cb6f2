// Binary files with the transfer counts their callers rely on, the OS services and
// the help viewer.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/kit_files.h"
#include "kit/metafile_common.h"
#include "kit/part_file.h"
#include "kit_fixture.h"
#include "support/fifo_watchdog.h"
#include "support/name_racer.h"

namespace {

class FilesTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("kit-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
    KitTest::TearDown();
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(FilesTest, WriteSeekAndReadWithTheirCounts) {
  const std::string name = Path("a.ZTB") + "     ";  // a blank-padded name field
  const int h = IFileOpen(name, kKitFileCreate);
  ASSERT_GT(h, 0);
  const char magic[8] = {'Z', 'O', 'L', 'T', 'B', 'I', 'N', '1'};
  const std::int32_t values[3] = {1, -1, 340};
  EXPECT_EQ(KitFileWriteBlock(h, magic, 8), 8);
  EXPECT_EQ(IFileWrite(h, values, 12), 12);
  EXPECT_EQ(IFileWrite(h, values, 0), 0);
  EXPECT_EQ(IFileSeek(h, 0, 1), 20);  // where the writer is
  char c = 0;
  EXPECT_EQ(IFileRead(h, &c, 1), -1);  // a file opened for writing cannot be read
  KitFileClose(h);
  EXPECT_EQ(KitFileInfo(name, 1), 20);

  const int r = IFileOpen(name, kKitFileReadOnly);
  ASSERT_GT(r, 0);
  EXPECT_EQ(IFileSeek(r, 8, 0), 8);
  std::int32_t back[3] = {};
  EXPECT_EQ(IFileRead(r, back, 12), 12);
  EXPECT_EQ(back[2], 340);
  EXPECT_EQ(IFileSeek(r, -12, 1), 8);
  char tail[16] = {};
  EXPECT_EQ(KitFileReadBlock(r, tail, 16), 12);  // past the end: the bytes there were
  EXPECT_EQ(IFileRead(r, tail, 4), 0);
  EXPECT_EQ(IFileSeek(r, -1, 0), -1);
  EXPECT_EQ(IFileWrite(r, tail, 4), -1);
  EXPECT_EQ(IFileRead(r, tail, -1), -1);
  KitFileClose(r);
  EXPECT_EQ(IFileRead(r, tail, 4), -1);  // closed
}

TEST_F(FilesTest, OpenModes) {
  EXPECT_EQ(IFileOpen(Path("missing"), kKitFileReadOnly), -1);
  EXPECT_EQ(IFileOpen(Path("missing"), kKitFileReadWrite), -1);
  EXPECT_EQ(IFileOpen(dir_.string(), kKitFileReadOnly), -1);  // a folder is not a file
  { std::ofstream(Path("ro")) << "0123456789"; }
  // Creating empties an existing file.
  const int c = IFileOpen(Path("ro"), kKitFileCreate);
  ASSERT_GT(c, 0);
  KitFileClose(c);
  EXPECT_EQ(KitFileInfo(Path("ro"), 1), 0);
  // A file marked read-only opens for reading, not for reading and writing.
  ::chmod(Path("ro").c_str(), 0444);
  EXPECT_EQ(IFileOpen(Path("ro"), kKitFileReadWrite), -1);
  const int r = IFileOpen(Path("ro"), kKitFileReadOnly);
  EXPECT_GT(r, 0);
  KitFileClose(r);
  EXPECT_EQ(KitFileInfo(Path("missing"), 1), -1);
}

// Creating over a name that is no plain file of the user's to empty: a link to a
// file, a dangling link, a folder, a FIFO, a socket and, as root, a device node made
// here and another user's file in a shared sticky folder. Each is refused with its
// errno and stays as it was, before anything is opened for writing or emptied: the
// file a link leads to keeps its contents, nothing appears at a dangling link's end,
// and the device node is never opened (its watch sees no event). The user's own file
// in the shared folder is emptied.
TEST_F(FilesTest, CreatingRefusesWhatIsNoPlainFileBeforeOpeningIt) {
  namespace fs = std::filesystem;
  const bool root = ::geteuid() == 0;
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  { std::ofstream(Path("kept")) << "kept"; }
  fs::create_symlink(Path("kept"), Path("link"));
  fs::create_symlink(Path("nothing"), Path("dangling"));
  fs::create_directories(dir_ / "folder");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  Path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  { std::ofstream(shared / "theirs") << "their file"; }
  { std::ofstream(shared / "mine") << "my file"; }
  struct Case {
    std::string path;
    int error;
  };
  std::vector<Case> cases = {{Path("link"), ELOOP}, {Path("dangling"), ELOOP}, {Path("folder"), EISDIR},
                             {Path("pipe"), ENXIO}, {Path("socket"), ENXIO},   {Path("folder/"), EISDIR}};
  int watch = -1;
  if (root) {
    ASSERT_EQ(::mknod(Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    cases.push_back({Path("null"), ENXIO});
    ASSERT_EQ(::chown((shared / "theirs").c_str(), 1001, 1001), 0);
    cases.push_back({(shared / "theirs").string(), EACCES});
    watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, Path("null").c_str(), IN_ALL_EVENTS), 0);
  }
  auto typeOf = [](const std::string& p) { return fs::symlink_status(p).type(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const fs::file_type type = typeOf(c.path);
    errno = 0;
    EXPECT_EQ(IFileOpen(c.path, kKitFileCreate), -1);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(typeOf(c.path), type);
  }
  ::close(listener);
  EXPECT_EQ(KitFileInfo(Path("kept"), 1), 4);
  EXPECT_FALSE(fs::exists(Path("nothing")));
  std::ifstream theirs(shared / "theirs");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(theirs), {}), "their file");
  if (watch >= 0) {
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the device node was opened";
    ::close(watch);
  }
  const int mine = IFileOpen((shared / "mine").string(), kKitFileCreate);
  EXPECT_GT(mine, 0);
  KitFileClose(mine);
  EXPECT_EQ(KitFileInfo((shared / "mine").string(), 1), 0);
}

TEST_F(FilesTest, OperatingSystemServices) {
  EXPECT_FALSE(IOsUserName().empty());
  EXPECT_NE(KitCommandLineArg(0).find("test_kit"), std::string::npos);
  EXPECT_EQ(KitCommandLineArg(99), "");
  const std::string folder = Path("Vostrane");
  EXPECT_FALSE(KitDirExists(folder));
  EXPECT_EQ(IOsDirMake(folder), 0);
  EXPECT_EQ(IOsDirMake(folder), 0);
  EXPECT_TRUE(KitDirExists(folder + "   "));
  { std::ofstream(Path("Vostrane/ZOLT.INW")) << "new"; }
  { std::ofstream(Path("Vostrane/ZOLT.INI")) << "old"; }
  EXPECT_EQ(IOsRenameFile(Path("Vostrane/ZOLT.INW"), Path("Vostrane/ZOLT.INI")), 0);
  EXPECT_FALSE(KitFileExists(Path("Vostrane/ZOLT.INW")));
  EXPECT_EQ(KitFileInfo(Path("Vostrane/ZOLT.INI"), 1), 3);
  EXPECT_NE(IOsDirDelete(folder), 0);  // not empty
  EXPECT_EQ(IOsDeleteFile(Path("Vostrane/ZOLT.INI")), 0);
  EXPECT_NE(IOsDeleteFile(Path("Vostrane/ZOLT.INI")), 0);
  EXPECT_EQ(IOsDirDelete(folder), 0);
  const std::string here = IOsDirName();
  EXPECT_EQ(IOsDirChange(dir_.string()), 0);
  EXPECT_EQ(IOsDirName(), dir_.string());
  EXPECT_NE(IOsDirChange(Path("nowhere")), 0);
  EXPECT_EQ(IOsDirChange(here), 0);
}

// Part files: a file merely named like one (in the name earlier versions gave the
// part files of a target, or in today's) carries no mark of the program and stays,
// as do a part file whose writer is alive (it holds the lock), links and files of
// other names; a save's own part file goes with its handle. (Marked part files of
// saves that died: tests/kit/judged_write_test.cpp.)
TEST_F(FilesTest, FilesNamedLikePartFilesStayLiveOnesToo) {
  auto names = [this] {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  };
  auto put = [this](const std::string& name, const std::string& text) {
    std::ofstream(Path(name.c_str())) << text;
  };
  put("t.dat", "old");
  for (int k = 0; k < 100; ++k) {
    const std::string number = std::to_string(k);
    put(".~t.dat." + std::string(6 - number.size(), '0') + number, "half a save");
  }
  put(".~t.dat.alive1", "being written");
  const int alive = ::open(Path(".~t.dat.alive1").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(alive, LOCK_EX), 0);
  put(".~u.dat.abcdef", "another file's");
  put(".~t.dat.toolong", "not a part file's name");
  put(".~vostrane.dead01", "half a save of any file");
  put(".~vostrane.alive2", "being written");
  put(".~vostrane.toolong", "not a part file's name");
  const int alive2 = ::open(Path(".~vostrane.alive2").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(alive2, LOCK_EX), 0);
  put("victim", "kept");
  std::filesystem::create_symlink(Path("victim"), Path(".~t.dat.link01"));
  const std::vector<std::string> all = names();

  std::string why;
  ASSERT_EQ(KitReplaceFile(Path("t.dat"), "new", why), 0) << why;
  std::ifstream back(Path("t.dat"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "new");
  EXPECT_EQ(names(), all);
  EXPECT_EQ(KitFileInfo(Path("victim"), 1), 4);

  // A project save's part file, open: it stays through another save of the same file,
  // and goes with its handle.
  std::string part;
  std::string replaced;
  const int h = IFileCreatePart(Path("t.dat"), part, replaced);
  ASSERT_GT(h, 0);
  EXPECT_EQ(replaced, Path("t.dat"));
  EXPECT_EQ(std::filesystem::path(part).parent_path(), dir_);
  EXPECT_EQ(std::filesystem::path(part).filename().string().rfind(".~vostrane.", 0), 0u) << part;
  EXPECT_EQ(IFileWrite(h, "x", 1), 1);
  ASSERT_EQ(KitReplaceFile(Path("t.dat"), "newer", why), 0) << why;
  EXPECT_TRUE(KitFileExists(part));
  KitFileClose(h);
  ::close(alive);
  ::close(alive2);
  ASSERT_EQ(KitReplaceFile(Path("t.dat"), "newest", why), 0) << why;
  EXPECT_EQ(names(), all);
}

// What a replacement keeps: a name of any length the file system takes (the part
// file's own name is short), the replaced file's permission bits, and the links that
// lead to it. Only a name the system refuses fails, and nothing is left behind.
TEST_F(FilesTest, AReplacementKeepsAnyLegalNameThePermissionsAndTheLinks) {
  namespace fs = std::filesystem;
  auto text = [this](const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto count = [this] { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); };
  const mode_t mask = ::umask(022);
  std::string why;
  int error = 0;

  for (const std::size_t length : {std::size_t{246}, std::size_t{247}, std::size_t{255}}) {
    const std::string name = std::string(length - 4, 'n') + ".dat";
    ASSERT_EQ(KitReplaceFile(Path(name.c_str()), "first", why, &error), 0) << length << ": " << why;
    ASSERT_EQ(KitReplaceFile(Path(name.c_str()), "second", why, &error), 0) << length << ": " << why;
    EXPECT_EQ(text(name), "second");
    EXPECT_EQ(fs::status(dir_ / name).permissions(), fs::perms(0644)) << "a new file";
    fs::remove(dir_ / name);
  }
  EXPECT_NE(KitReplaceFile(Path((std::string(252, 'n') + ".dat").c_str()), "x", why, &error), 0);
  EXPECT_EQ(error, ENAMETOOLONG);
  EXPECT_EQ(count(), 0);

  for (const mode_t mode : {0600, 0640, 0604, 0755}) {
    std::ofstream(Path("kept.dat")) << "old";
    ::chmod(Path("kept.dat").c_str(), mode);
    ASSERT_EQ(KitReplaceFile(Path("kept.dat"), "new", why), 0) << why;
    EXPECT_EQ(text("kept.dat"), "new");
    EXPECT_EQ(fs::status(dir_ / "kept.dat").permissions(), fs::perms(mode)) << std::oct << mode;
  }

  // Another user's file that this user may replace (root): it stays theirs.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(Path("kept.dat").c_str(), 65534, 65534), 0);
    ::chmod(Path("kept.dat").c_str(), 0640);
    ASSERT_EQ(KitReplaceFile(Path("kept.dat"), "theirs", why), 0) << why;
    struct stat st {};
    ASSERT_EQ(::stat(Path("kept.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }

  // A chain of links, relative and absolute, and a link to a file not there yet.
  fs::create_directories(dir_ / "real");
  std::ofstream(Path("real/target.dat")) << "old";
  ::chmod(Path("real/target.dat").c_str(), 0600);
  fs::create_symlink("middle.dat", dir_ / "first.dat");
  fs::create_symlink(dir_ / "real" / "last.dat", dir_ / "middle.dat");
  fs::create_symlink("target.dat", dir_ / "real" / "last.dat");
  fs::create_symlink("real/fresh.dat", dir_ / "dangling.dat");
  for (const char* name : {"first.dat", "dangling.dat"}) {
    ASSERT_EQ(KitReplaceFile(Path(name), std::string("through ") + name, why), 0) << why;
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
    EXPECT_EQ(text(name), std::string("through ") + name);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "middle.dat"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "real" / "last.dat"));
  EXPECT_EQ(text("real/target.dat"), "through first.dat");
  EXPECT_EQ(fs::status(dir_ / "real" / "target.dat").permissions(), fs::perms(0600));
  EXPECT_EQ(text("real/fresh.dat"), "through dangling.dat");
  EXPECT_EQ(KitReplacedFile(Path("first.dat")), Path("real/target.dat"));
  EXPECT_EQ(KitReplacedFile(Path("kept.dat")), Path("kept.dat"));

  // A loop of links is refused, as the system refuses to open it.
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  EXPECT_NE(KitReplaceFile(Path("loop1"), "x", why, &error), 0);
  EXPECT_EQ(error, ELOOP);
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop1"));
  EXPECT_EQ(count(), 7);
  ::umask(mask);
}

// Who may be followed through a link, as the system's protected-link rule has it:
// in a folder everyone may write and only owners delete from (sticky), a link of
// this user or of the folder's owner; elsewhere any link. Each case is written by
// a child process as root and as another user (65534); links and folders of other
// users are made by root, so without root the test cannot set them up. A refused
// link is named, nothing is written, the link and its end stay as they were.
TEST_F(FilesTest, ALinkIsFollowedOnlyWhereTheProtectedLinkRuleLetsThisUser) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  constexpr uid_t kNobody = 65534, kFolderOwner = 1001, kOther = 1002;
  auto text = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto folder = [](const fs::path& p, mode_t mode, uid_t owner) {
    fs::create_directories(p);
    ASSERT_EQ(::chown(p.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
  };
  auto link = [](const fs::path& to, const fs::path& at, uid_t owner) {
    fs::create_symlink(to, at);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
  };
  // Writes "saved" to `target` as `user` in a child process; its exit code is 0
  // when written, 10 + the refusal's reason when refused (naming `named`), 50 else.
  auto save = [](const fs::path& target, uid_t user, const fs::path& named) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (user != 0 && (::setegid(user) != 0 || ::seteuid(user) != 0)) ::_exit(60);
      std::string why;
      KitRefusal refusal;
      const int status = KitReplaceFile(target.string(), "saved", why, nullptr, &refusal);
      if (status == 0) ::_exit(0);
      if (refusal.why == kKitWriteAllowed || refusal.path != named.string() || why.find(named.string()) != 0)
        ::_exit(50);
      ::_exit(10 + refusal.why);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  };
  const fs::path victim = dir_ / "victim" / "file.dat";
  folder(victim.parent_path(), 0777, kOther);

  enum Owner { kSelf, kOfFolder, kOfOther };
  for (const mode_t mode : {0777, 01777}) {
    for (const Owner owner : {kSelf, kOfFolder, kOfOther}) {
      for (const uid_t user : {uid_t{0}, kNobody}) {
        const bool followed = mode == 0777 || owner != kOfOther;
        SCOPED_TRACE(std::to_string(mode) + " owner " + std::to_string(owner) + " as " +
                     std::to_string(user));
        const fs::path shared = dir_ / "shared";
        fs::remove_all(shared);
        folder(shared, mode, kFolderOwner);
        std::ofstream(victim) << "theirs";
        ASSERT_EQ(::chmod(victim.c_str(), 0666), 0);
        const fs::path at = shared / "out.dat";
        link(victim, at, owner == kSelf ? user : owner == kOfFolder ? kFolderOwner : kOther);
        EXPECT_EQ(save(at, user, at), followed ? 0 : 10 + kKitLinkNotFollowed);
        EXPECT_EQ(text(victim), followed ? "saved" : "theirs");
        EXPECT_TRUE(fs::is_symlink(at));
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(victim.parent_path()), fs::directory_iterator()), 1);
      }
    }
  }

  // Every step of a chain is judged, and the links among the folders of the name:
  // a link of this user outside leads to another user's link in the shared folder;
  // a shared folder holds another user's link to a folder.
  const fs::path shared = dir_ / "shared";  // sticky, of kFolderOwner
  std::ofstream(victim) << "theirs";
  link(shared / "out.dat", dir_ / "mine.dat", 0);
  EXPECT_EQ(save(dir_ / "mine.dat", 0, shared / "out.dat"), 10 + kKitLinkNotFollowed);
  link(victim.parent_path(), shared / "folder", kOther);
  EXPECT_EQ(save(shared / "folder" / "file.dat", 0, shared / "folder"), 10 + kKitLinkNotFollowed);
  EXPECT_EQ(text(victim), "theirs");
  // The same chain through the folder owner's link writes the end, and a dangling
  // link of this user in the shared folder makes the file it names.
  link(victim, shared / "owners.dat", kFolderOwner);
  link(shared / "owners.dat", dir_ / "chain.dat", 0);
  EXPECT_EQ(save(dir_ / "chain.dat", 0, {}), 0);
  EXPECT_EQ(text(victim), "saved");
  link(victim.parent_path() / "fresh.dat", shared / "dangling.dat", kNobody);
  EXPECT_EQ(save(shared / "dangling.dat", kNobody, {}), 0);
  EXPECT_EQ(text(victim.parent_path() / "fresh.dat"), "saved");

  // A link of this user whose end is a pipe, a device or a folder: refused, the end
  // stays what it was. The device is a copy of the null device made here, so that a
  // writer that failed the test would replace nothing of the machine's.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
  ASSERT_EQ(::mknod(Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  for (const char* end : {"pipe", "null", "victim"}) {
    SCOPED_TRACE(end);
    const fs::path at = dir_ / "to-no-file";
    fs::remove(at);
    fs::create_symlink(dir_ / end, at);
    EXPECT_EQ(save(at, 0, at), 10 + kKitLinkToNoFile);
    EXPECT_TRUE(fs::is_symlink(at));
  }
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  EXPECT_TRUE(fs::is_character_file(Path("null")));
  EXPECT_TRUE(fs::is_directory(victim.parent_path()));
}

// A read-only file is left as it is by every writer: one marked read-only (no write
// permission for anyone), directly or at the end of a link, and one this user may
// not open for writing (another user's file, written by a child as user 65534).
TEST_F(FilesTest, AReadOnlyFileIsNotReplaced) {
  namespace fs = std::filesystem;
  auto text = [this](const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::ofstream(Path("ro.dat")) << "old";
  ::chmod(Path("ro.dat").c_str(), 0444);
  fs::create_symlink("ro.dat", dir_ / "link.dat");
  for (const char* name : {"ro.dat", "link.dat"}) {
    SCOPED_TRACE(name);
    std::string why;
    int error = -1;
    KitRefusal refusal;
    EXPECT_EQ(KitReplaceFile(Path(name), "new", why, &error, &refusal), 2);
    EXPECT_EQ(why, Path(name) + " is read-only");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(refusal.why, kKitReadOnlyFile);
    EXPECT_EQ(refusal.path, Path("ro.dat"));
    std::string part;
    std::string replaced;
    EXPECT_EQ(IFileCreatePart(Path(name), part, replaced), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(text("ro.dat"), "old");
    EXPECT_EQ(fs::status(Path("ro.dat")).permissions(), fs::perms(0444));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);

  if (::geteuid() != 0) return;
  ::chmod(dir_.c_str(), 0777);
  ::chmod(Path("ro.dat").c_str(), 0644);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setegid(65534) != 0 || ::seteuid(65534) != 0) ::_exit(60);
    std::string why;
    int error = 0;
    KitRefusal refusal;
    const int status = KitReplaceFile(Path("ro.dat"), "new", why, &error, &refusal);
    ::_exit(status == 2 && refusal.why == kKitReadOnlyFile && refusal.error == EACCES && error == EACCES ? 0
                                                                                                         : 1);
  }
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
  EXPECT_EQ(text("ro.dat"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// A name that changes while its part file is written (another writer's file put
// there, or the old file replaced by another): the part file is not put over it,
// the name keeps what the other put there, and the part file goes with its handle.
TEST_F(FilesTest, ANameChangedWhileItsPartFileIsWrittenIsNotReplaced) {
  auto text = [this](const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "an old file replaced meanwhile" : "a new file made meanwhile");
    std::filesystem::remove(Path("t.dat"));
    if (existed) std::ofstream(Path("t.dat")) << "old";
    std::string part;
    std::string replaced;
    const int h = IFileCreatePart(Path("t.dat"), part, replaced);
    ASSERT_GT(h, 0);
    EXPECT_EQ(IFileWrite(h, "ours", 4), 4);
    std::ofstream(Path("other.dat")) << "theirs";
    std::filesystem::rename(Path("other.dat"), Path("t.dat"));
    KitRefusal refusal;
    EXPECT_NE(IFilePutPart(h, &refusal), 0);
    EXPECT_EQ(refusal.why, kKitFileChanged);
    EXPECT_EQ(refusal.path, Path("t.dat"));
    KitFileClose(h);
    EXPECT_EQ(text("t.dat"), "theirs");
    EXPECT_FALSE(std::filesystem::exists(part));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            1);
}

// A name that is itself a pipe, a socket, a folder or a device (a copy of the null
// device made here) is refused by every writer's route, naming it, and stays what
// it was; nothing is left beside it. The writers run in a child under an alarm: a
// writer that opened the pipe would wait for a reader for ever.
TEST_F(FilesTest, ANameThatIsNotAPlainFileIsRefusedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(Path("socket").size(), sizeof address.sun_path);
  Path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_directories(dir_ / "folder");
  std::vector<std::string> names = {"pipe", "socket", "folder"};
  if (::geteuid() == 0) {
    ASSERT_EQ(::mknod(Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    names.push_back("null");
  }
  const auto entries = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
  auto writeEach = [&] {
    ::alarm(10);
    std::string wrong;
    for (const std::string& name : names) {
      const std::string path = Path(name.c_str());
      std::string why;
      int error = -1;
      KitRefusal refusal;
      if (KitReplaceFile(path, "new", why, &error, &refusal) != 2 || refusal.why != kKitNotAFile ||
          refusal.path != path || why != path + " is not a file" || error != 0)
        wrong += name + " replaced: " + why + "; ";
      std::string part;
      std::string replaced;
      if (IFileCreatePart(path, part, replaced, &refusal) != -1 || refusal.why != kKitNotAFile)
        wrong += name + " given a part file; ";
      if (!KitReplacedFile(path, &refusal).empty() || refusal.why != kKitNotAFile)
        wrong += name + " taken for a file; ";
    }
    std::fputs(wrong.c_str(), stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(writeEach(), ::testing::ExitedWithCode(0), "^$");
  ::close(listener);
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  EXPECT_TRUE(fs::is_socket(Path("socket")));
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  if (::geteuid() == 0) {
    EXPECT_TRUE(fs::is_character_file(Path("null")));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), entries);
}

// In a shared folder (sticky, everyone may write it) a file that belongs neither to
// this user nor to the folder's owner is not replaced, root included; the folder
// owner's file and this user's own are, and so is any file in a folder that is not
// sticky. A replaced file keeps its owner and permissions.
TEST_F(FilesTest, AnotherUsersFileInASharedFolderIsNotReplaced) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users are made as root";
  struct Case {
    mode_t folderMode;
    uid_t folderOwner;
    uid_t fileOwner;
    bool replaced;
  };
  const Case cases[] = {
      {01777, 0, 1001, false},
      {01777, 1001, 1001, true},
      {01777, 1001, 0, true},
      {0777, 0, 1001, true},
  };
  const fs::path folder = dir_ / "shared";
  const std::string file = (folder / "theirs.dat").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.folderMode) + " folder of " + std::to_string(c.folderOwner) + ", file of " +
                 std::to_string(c.fileOwner));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    std::ofstream(file) << "their file";
    ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    std::string why;
    KitRefusal refusal;
    const int status = KitReplaceFile(file, "root's data", why, nullptr, &refusal);
    std::ifstream in(file, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.fileOwner);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    if (c.replaced) {
      EXPECT_EQ(status, 0) << why;
      EXPECT_EQ(text, "root's data");
    } else {
      EXPECT_EQ(status, 2);
      EXPECT_EQ(refusal.why, kKitOtherUsersFile);
      EXPECT_EQ(refusal.path, file);
      EXPECT_EQ(why, file + " is another user's file in a shared folder");
      EXPECT_EQ(text, "their file");
    }
  }
}

// Another user keeps swapping a pipe and a link to one of this user's files under
// the name this user saves to, in a shared folder: no save ever writes the file the
// link leads to, or replaces the pipe or the link.
TEST_F(FilesTest, ARacingSecondUserNeverGetsAnotherFileWritten) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can play a second user";
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string victim = Path("victim.dat");
  std::string original;
  for (int k = 0; k < 200; ++k) original += "line " + std::to_string(k) + " of the user's own file\n";
  std::ofstream(victim, std::ios::binary) << original;
  ::chmod(victim.c_str(), 0600);
  NameRacer racer(shared, "out.dat", victim, 65534);
  ASSERT_TRUE(racer.Racing());
  int written = 0;
  for (int k = 0; k < 400; ++k) {
    std::string why;
    if (KitReplaceFile((shared / "out.dat").string(), "saved", why) == 0) ++written;
  }
  EXPECT_GT(racer.Stop(), 0);
  EXPECT_EQ(written, 0);
  std::ifstream in(victim, std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == original) << "the victim file changed";
  EXPECT_NE(fs::is_fifo(fs::symlink_status(shared / "out.dat")),
            fs::is_fifo(fs::symlink_status(shared / "out.dat.spare")));
  EXPECT_NE(fs::is_symlink(shared / "out.dat"), fs::is_symlink(shared / "out.dat.spare"));
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, HelpViewerOpensAReadableFile) {
  EXPECT_EQ(WHelpFile(Path("ZOLT.HLP")), -1);
  { std::ofstream(Path("ZOLT.HLP")) << "<html><body><h1>Contents</h1></body></html>"; }
  EXPECT_EQ(WHelpFile(Path("ZOLT.HLP"), 0, 0), 0);
  ASSERT_EQ(KitScriptHelpFiles().size(), 1u);
  EXPECT_EQ(KitScriptHelpFiles()[0], Path("ZOLT.HLP"));
}

// What a help page names beside it is read as the page is, only as a plain file:
// images that are a FIFO or a link to one, a style sheet that is a FIFO and a
// linked page that is a FIFO give nothing, and the viewer comes back at once (the
// missing-image icon stands for such an image). An image that is a plain file is
// shown as it is.
TEST_F(FilesTest, TheHelpViewerReadsWhatThePageNamesOnlyAsPlainFiles) {
  namespace fs = std::filesystem;
  for (const char* name : {"pipe.png", "pipe.css", "pipe.html"})
    ASSERT_EQ(::mkfifo(Path(name).c_str(), 0666), 0);
  fs::create_symlink("pipe.png", Path("link.png"));
  // A PNG of 3 x 2 pixels.
  const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                               0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                               0x00, 0x00, 0x00, 0x12, 0x16, 0xf1, 0x4d, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44,
                               0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x41, 0x0c, 0x70, 0x16,
                               0x00, 0x41, 0xd2, 0x05, 0xfb, 0x87, 0xf0, 0xb9, 0x48, 0x00, 0x00, 0x00, 0x00,
                               0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::ofstream(Path("real.png"), std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  {
    std::ofstream(Path("ZOLT.HLP")) << "<html><head><title>Help</title><link rel=\"stylesheet\" "
                                       "href=\"pipe.css\"></head><body><img src=\"pipe.png\"><img "
                                       "src=\"link.png\"><img src=\"real.png\"><a href=\"pipe.html\">next</a>"
                                       "</body></html>";
  }
  FifoWatchdog image(Path("pipe.png")), sheet(Path("pipe.css")), page(Path("pipe.html"));
  ASSERT_EQ(WHelpFile(Path("ZOLT.HLP")), 0);
  KitScriptProcessEvents();
  struct Size {
    int width = 0, height = 0;
  };
  auto sizeOf = [](const char* name) {
    Size s;
    KitScriptHelpViewerImageSize(name, s.width, s.height);
    return s;
  };
  EXPECT_EQ(sizeOf("real.png").width, 3);
  EXPECT_EQ(sizeOf("real.png").height, 2);
  for (const char* name : {"pipe.png", "link.png"}) {
    EXPECT_GT(sizeOf(name).width, 0) << name;  // the missing-image icon
    EXPECT_NE(sizeOf(name).width, 3) << name;
  }
  KitScriptUserHelpLink("pipe.html");
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptHelpViewerTitle(), "Help");
  EXPECT_FALSE(image.released() || sheet.released() || page.released()) << "the viewer waited on a FIFO";
  for (const char* name : {"pipe.png", "pipe.css", "pipe.html"}) EXPECT_TRUE(fs::is_fifo(Path(name))) << name;
  KitScriptUserHelpKey("Escape");
}

// The viewer is titled by the help, not by the path it was found at, and Esc
// and Ctrl+W close it.
TEST_F(FilesTest, HelpViewerNamesTheHelpAndClosesFromTheKeyboard) {
  {
    std::ofstream(Path("ZOLT.HLP")) << "<html><head><title>Program Help</title></head><body>x</body></html>";
  }
  { std::ofstream(Path("PLAIN.HLP")) << "Plain help text"; }
  struct Case {
    const char* file;
    const char* key;
    const char* title;
  };
  for (const Case c :
       {Case{"ZOLT.HLP", "Escape", "Program Help"}, Case{"PLAIN.HLP", "Ctrl+W", "PLAIN - Help"}}) {
    ASSERT_EQ(WHelpFile(Path(c.file)), 0);
    KitScriptProcessEvents();
    EXPECT_EQ(KitScriptHelpViewerTitle(), c.title);
    KitScriptUserHelpKey(c.key);
    KitScriptProcessEvents();
    EXPECT_EQ(KitScriptHelpViewerTitle(), "") << c.key << " leaves the viewer open";
  }
}

}  // namespace
