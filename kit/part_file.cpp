// Part files: created locked beside the file they replace (at the end of a chain
// of links), with its permissions, the stale ones of the folder removed first.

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

constexpr std::size_t kUniqueChars = 6;        // the XXXXXX of mkstemp
constexpr char kPartPrefix[] = ".~vostrane.";  // then the six characters: 17 bytes in all
constexpr int kMostLinks = 40;                 // the system's own limit on a chain of links
constexpr std::size_t kLinkBytes = 4096;       // PATH_MAX: no link text is longer

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsPartFileName(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kUniqueChars && name.compare(0, prefix.size(), prefix) == 0;
}

// Why the part files are unique and locked rather than one fixed name per target:
// two copies of the program saving the same file at once each write their own
// part file, so neither can empty or rename the other's half-written file; and a
// part file is known to be stale only when its lock can be taken, which the system
// releases when its writer dies however it dies. A stale part file holds nothing
// the user can reach from the program: no file was ever replaced by it.
// `legacyPrefix` is the name an earlier version gave the part files of one target.
void RemoveStalePartFiles(const fs::path& folder, const std::string& legacyPrefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (IsPartFileName(name, kPartPrefix) || IsPartFileName(name, legacyPrefix)) names.push_back(name);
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

// The part file takes what the replaced file showed to others: its group (and owner,
// for a user the system lets give it) first, then its permission bits, since a
// change of owner clears set-id bits.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // Not a member of the old group: the file keeps the user's own.
    }
  }
  ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

std::string KitReplacedFile(const std::string& target) {
  if (target.empty()) {
    errno = ENOENT;
    return {};
  }
  std::string path = target;
  for (int link = 0; link <= kMostLinks; ++link) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      // A name the system refuses is refused before anything is written.
      if (errno == ENAMETOOLONG) return {};
      return path;  // nothing there yet (or a folder to be named in the create's error)
    }
    if (!S_ISLNK(st.st_mode)) return path;  // the file to replace
    std::vector<char> text(kLinkBytes + 1);
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return path;  // gone since: a file of that name is made
    if (static_cast<std::size_t>(n) >= text.size()) {
      errno = ENAMETOOLONG;
      return {};
    }
    fs::path next(std::string(text.data(), static_cast<std::size_t>(n)));
    if (next.is_relative()) next = fs::path(path).parent_path() / next;
    path = next.string();
  }
  errno = ELOOP;
  return {};
}

int KitCreatePartFile(const std::string& target, std::string& partPath, std::string& replaced) {
  partPath.clear();
  replaced = KitReplacedFile(target);
  if (replaced.empty()) return -1;
  const fs::path path(replaced);
  // In the replaced file's folder, so that the rename cannot cross file systems.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  RemoveStalePartFiles(folder, ".~" + path.filename().string() + ".");
  struct stat old {};
  const bool replacing = ::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::string pattern = (folder / (kPartPrefix + std::string(kUniqueChars, 'X'))).string();
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Exclusive: a new name, never an existing file's.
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
      // mkstemp makes the file private; it is given the replaced file's permissions
      // before anything is written to it, or the usual ones of a new file.
      if (replacing) {
        TakeOwnerAndMode(fd, old);
      } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
      }
      partPath = name.data();
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}
