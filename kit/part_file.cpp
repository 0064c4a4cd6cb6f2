// Part files: created locked beside the file they replace (at the end of a chain
// of links), with its permissions, the stale ones of the folder removed first.

#include "kit/part_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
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

// The system's rule for following a link (protected symbolic links), judged from
// the owners rather than left to the system, which leaves it off on some machines:
// a link `link` in the folder `folder` is followed unless the folder is sticky and
// everyone may write it, and then only when the link is this user's (its
// effective id) or the folder owner's.
bool MayFollow(const std::string& folder, const struct stat& link) {
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return false;
  if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

// `folder` + "/" + `name` ("/" + `name` at the root, `name` alone for no folder).
std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Puts the names of `path` (between its slashes; "." dropped) before those of `rest`.
void PushFront(std::deque<std::string>& rest, const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string name = path.substr(start, slash - start);
    if (!name.empty() && name != ".") names.push_back(std::move(name));
    start = slash + 1;
  }
  rest.insert(rest.begin(), names.begin(), names.end());
}

}  // namespace

std::string KitReplacedFile(const std::string& target, KitRefusal* refusal) {
  if (refusal) *refusal = KitRefusal();
  if (target.empty()) {
    errno = ENOENT;
    return {};
  }
  // The name is walked one folder at a time, as the system walks it, so that every
  // link met on the way, of a folder or of the file, is seen and judged.
  std::deque<std::string> rest;
  PushFront(rest, target);
  std::string done = target.front() == '/' ? "/" : "";  // walked so far: no link in it
  int links = 0;
  bool endIsLinked = false;  // the last name was reached through a link
  while (!rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    const std::string here = Joined(done, name);
    if (name == "..") {
      done = here;  // the system takes it from the real folder: `done` holds no link
      continue;
    }
    struct stat st {};
    if (::lstat(here.c_str(), &st) != 0) {
      // A name the system refuses is refused before anything is written.
      if (errno == ENAMETOOLONG) return {};
      // Nothing there yet (or a folder to be named in the create's error).
      std::string path = here;
      for (const std::string& r : rest) path = Joined(path, r);
      return path;
    }
    if (!S_ISLNK(st.st_mode)) {
      done = here;
      continue;
    }
    if (!MayFollow(done.empty() ? "." : done, st)) {
      if (refusal) *refusal = KitRefusal{kKitLinkNotFollowed, here, 0};
      errno = EACCES;
      return {};
    }
    if (++links > kMostLinks) {
      errno = ELOOP;
      return {};
    }
    std::vector<char> text(kLinkBytes + 1);
    const ssize_t n = ::readlink(here.c_str(), text.data(), text.size());
    if (n < 0) {
      // Gone since: a file of that name is made.
      std::string path = here;
      for (const std::string& r : rest) path = Joined(path, r);
      return path;
    }
    if (static_cast<std::size_t>(n) >= text.size()) {
      errno = ENAMETOOLONG;
      return {};
    }
    const std::string next(text.data(), static_cast<std::size_t>(n));
    if (rest.empty()) endIsLinked = true;
    PushFront(rest, next);
    if (!next.empty() && next.front() == '/') done = "/";
  }
  if (done.empty()) done = ".";
  struct stat end {};
  if (endIsLinked && ::lstat(done.c_str(), &end) == 0 && !S_ISREG(end.st_mode)) {
    // A folder, pipe, device or socket: a save would put a plain file in its place.
    if (refusal) *refusal = KitRefusal{kKitLinkToNoFile, target, 0};
    errno = EACCES;
    return {};
  }
  return done;
}

int KitCreatePartFile(const std::string& target, std::string& partPath, std::string& replaced,
                      KitRefusal* refusal) {
  partPath.clear();
  replaced = KitReplacedFile(target, refusal);
  if (replaced.empty()) return -1;
  struct stat old {};
  const bool replacing = ::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing) {
    // Marked read-only, or not this user's to write (or on a file system that takes
    // no writes): left as it is, as a save that opened it for writing would leave it.
    int error = 0;
    bool readOnly = (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (!readOnly) {
      const int fd = ::open(replaced.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        readOnly = true;
        error = errno;
      } else {
        ::close(fd);
      }
    }
    if (readOnly) {
      if (refusal) *refusal = KitRefusal{kKitReadOnlyFile, replaced, error};
      errno = error != 0 ? error : EACCES;
      return -1;
    }
  }
  const fs::path path(replaced);
  // In the replaced file's folder, so that the rename cannot cross file systems.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  RemoveStalePartFiles(folder, ".~" + path.filename().string() + ".");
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
