// Part files: created locked beside their target, the stale ones of the same target
// removed first.

#include "kit/part_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kUniqueChars = 6;  // the XXXXXX of mkstemp

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the part files are unique and locked rather than one fixed name per target:
// two copies of the program saving the same file at once each write their own
// part file, so neither can empty or rename the other's half-written file; and a
// part file is known to be stale only when its lock can be taken, which the system
// releases when its writer dies however it dies. A stale part file holds nothing
// the user can reach from the program: the target was never replaced by it.
void RemoveStalePartFiles(const fs::path& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() == prefix.size() + kUniqueChars && name.compare(0, prefix.size(), prefix) == 0)
      names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) {
    const std::string path = (folder / name).string();
    struct stat byName {};
    // Only plain files of this user: never a link, never another user's file.
    if (::lstat(path.c_str(), &byName) != 0 || !S_ISREG(byName.st_mode) || byName.st_uid != ::geteuid())
      continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    // A writer that holds its lock is alive: its part file stays. The name must still
    // be the file that was locked (a writer may have renamed it over its target).
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(path.c_str(), &byName) == 0 && SameFile(opened, byName))
      ::unlink(path.c_str());
    ::close(fd);
  }
}

}  // namespace

int KitCreatePartFile(const std::string& target, std::string& partPath) {
  partPath.clear();
  if (target.empty()) {
    errno = ENOENT;
    return -1;
  }
  const fs::path path(target);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // In the target's folder, so that the rename cannot cross file systems.
  const std::string prefix = ".~" + path.filename().string() + ".";
  RemoveStalePartFiles(folder, prefix);
  const std::string pattern = (folder / (prefix + std::string(kUniqueChars, 'X'))).string();
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Another copy of the program clearing stale part files may have taken the new
    // file in the moment before it was locked, and removed it: then a fresh one. On a
    // file system without locks the file goes unlocked (and no stale one is ever
    // known there, so none is removed).
    const bool locked = ::flock(fd, LOCK_EX) == 0;
    struct stat opened {};
    struct stat byName {};
    if (!locked ||
        (::fstat(fd, &opened) == 0 && ::lstat(name.data(), &byName) == 0 && SameFile(opened, byName))) {
      // mkstemp makes the file private; the new file gets the usual permissions.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, 0666 & ~mask);
      partPath = name.data();
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}
