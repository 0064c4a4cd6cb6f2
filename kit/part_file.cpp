// Part files: created locked beside the file they replace (at the end of a chain
// of links), with its permissions, the stale ones of the folder removed first;
// the name is walked, and the part file made and renamed, through the descriptors
// of the folders judged on the way, so that nothing swapped in by name since can
// redirect the write.

#include "kit/part_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "kit/judged_walk.h"

namespace {

constexpr std::size_t kUniqueChars = 6;        // as the XXXXXX of mkstemp
constexpr char kPartPrefix[] = ".~vostrane.";  // then the six characters: 17 bytes in all
constexpr int kMostTries = 100;                // part file names tried before giving up

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsPartFileName(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kUniqueChars && name.compare(0, prefix.size(), prefix) == 0;
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The mark each part file carries from its making (a user extended attribute, so
// that the bytes written are the file's alone): the file's own inode number, so
// that a copy of a part file made with its attributes (cp -a, a backup restored)
// is no part file of ours. The sweep removes only a file that carries it; a user's
// file merely named like a part file carries none. Where the file system takes no
// such attribute the part file goes unmarked, and no stale one is ever known there.
constexpr char kPartMark[] = "user.vostrane.part";

std::string MarkOf(const struct stat& file) { return std::to_string(file.st_ino); }

void PutMark(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const std::string mark = MarkOf(st);
  ::fsetxattr(fd, kPartMark, mark.data(), mark.size(), XATTR_CREATE);
}

// TRUE when the open file `fd` (`st` its fstat) carries the mark of a part file.
bool HasMark(int fd, const struct stat& st) {
  char text[32] = {};
  const ssize_t n = ::fgetxattr(fd, kPartMark, text, sizeof text);
  return n > 0 && std::string(text, static_cast<std::size_t>(n)) == MarkOf(st);
}

// Why the part files are unique and locked rather than one fixed name per target:
// two copies of the program saving the same file at once each write their own
// part file, so neither can empty or rename the other's half-written file; and a
// part file is known to be stale only when its lock can be taken, which the system
// releases when its writer dies however it dies. A stale part file holds nothing
// the user can reach from the program: no file was ever replaced by it.
// Each name is held (O_PATH) and judged, and only that entry is opened (never a
// device or a FIFO put at the name since), checked for the mark, locked, and
// removed only while the name is still that file.
void RemoveStalePartFiles(int folder) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (IsPartFileName(name, kPartPrefix)) names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) {
    KitWalked w;
    w.folder = folder;
    w.name = name;
    w.entry = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    // Only plain files of this user: never a link, never another user's file.
    if (w.entry < 0 || ::fstat(w.entry, &w.end) != 0 || !S_ISREG(w.end.st_mode) ||
        w.end.st_uid != ::geteuid()) {
      CloseIfOpen(w.entry);
      continue;
    }
    const int fd = KitOpenHeldFile(w, O_RDONLY);
    CloseIfOpen(w.entry);
    if (fd < 0) continue;
    struct stat byName {};
    // A writer that holds its lock is alive: its part file stays. The name must still
    // be the file that was locked (a writer may have renamed it over its target).
    if (HasMark(fd, w.end) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(w.end, byName))
      ::unlinkat(folder, name.c_str(), 0);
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

// Six characters of [A-Za-z0-9], as mkstemp picks them.
std::string UniqueChars() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kUniqueChars] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned counter = 0;
    unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter * 40503u;
    for (unsigned char& b : bytes) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<unsigned char>(seed >> 16);
    }
  }
  std::string text;
  for (const unsigned char b : bytes) text.push_back(kChars[b % (sizeof kChars - 1)]);
  return text;
}

}  // namespace

bool KitSharedStickyFolder(const struct stat& folder) {
  return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

bool KitStrangersEntry(const struct stat& entry, const struct stat& folder) {
  return KitSharedStickyFolder(folder) && entry.st_uid != ::geteuid() && entry.st_uid != folder.st_uid;
}

std::string KitReplacedFile(const std::string& target, KitRefusal* refusal) {
  if (refusal) *refusal = KitRefusal();
  KitWalked w;
  const int end = KitWalkName(target, kKitWalkToWrite, w, refusal);
  KitDropWalked(w);
  return end == kKitWalkRefused ? std::string() : w.path;
}

int KitOpenPartFile(const std::string& target, KitPartFile& part, KitRefusal* refusal) {
  KitDropPartFile(part);
  if (refusal) *refusal = KitRefusal();
  KitWalked w;
  const int end = KitWalkName(target, kKitWalkToWrite, w, refusal);
  part.replaced = w.path;
  if (end != kKitWalkFound) return -1;
  // The folder is the part file's from here on (KitDropPartFile closes it).
  part.folder = w.folder;
  part.name = w.name;
  part.replacing = w.exists;
  part.dev = w.end.st_dev;
  part.ino = w.end.st_ino;
  auto refuse = [&part, &w, refusal](int why, int error) {
    if (refusal) *refusal = KitRefusal{why, w.path, error};
    if (w.entry >= 0) ::close(w.entry);
    w.entry = -1;
    KitDropPartFile(part);
    part.replaced = w.path;
    errno = error != 0 ? error : EACCES;
    return -1;
  };
  if (w.exists) {
    struct stat dir {};
    // Another user's file in a shared sticky folder (the system's protected-regular
    // rule, judged from the owners as the link rule is, for root too): replaced, it
    // would carry this user's data under that user's name and permissions.
    if (::fstat(part.folder, &dir) == 0 && KitStrangersEntry(w.end, dir))
      return refuse(kKitOtherUsersFile, 0);
    // Marked read-only, or not this user's to write (or immutable, or on a file system
    // that takes no writes): left as it is, as a save that opened it for writing would
    // leave it.
    if ((w.end.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return refuse(kKitReadOnlyFile, 0);
    // The very file judged is opened (the entry the walk holds), never a device or
    // a FIFO put at the name since.
    const int probe = KitOpenHeldFile(w, O_RDWR);
    if (probe < 0 && errno == ENXIO) return refuse(kKitFileChanged, 0);
    if (probe < 0) return refuse(kKitReadOnlyFile, errno);
    ::close(probe);
  }
  if (w.entry >= 0) ::close(w.entry);
  w.entry = -1;
  // In the replaced file's folder, so that the rename cannot cross file systems.
  RemoveStalePartFiles(part.folder);
  const std::string folderPath = [&w] {
    const std::size_t slash = w.path.rfind('/');
    return slash == std::string::npos ? std::string() : w.path.substr(0, slash == 0 ? 1 : slash);
  }();
  for (int attempt = 0; attempt < kMostTries; ++attempt) {
    const std::string name = kPartPrefix + UniqueChars();
    // Exclusive: a new name, never an existing file's, and never through a link.
    const int fd =
        ::openat(part.folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      const int error = errno;
      KitDropPartFile(part);
      part.replaced = w.path;
      errno = error;
      return -1;
    }
    // Another copy of the program clearing stale part files may have taken the new
    // file in the moment before it was locked, and removed it: then a fresh one. On a
    // file system without locks the file goes unlocked (and no stale one is ever
    // known there, so none is removed).
    const bool locked = ::flock(fd, LOCK_EX) == 0;
    PutMark(fd);
    struct stat opened {};
    struct stat byName {};
    if (!locked || (::fstat(fd, &opened) == 0 &&
                    ::fstatat(part.folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
                    SameFile(opened, byName))) {
      // Made private; it is given the replaced file's permissions before anything is
      // written to it, or the usual ones of a new file.
      if (w.exists) {
        TakeOwnerAndMode(fd, w.end);
      } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
      }
      part.fd = fd;
      part.part = name;
      part.partPath = KitJoinedName(folderPath, name);
      return fd;
    }
    ::close(fd);
  }
  KitDropPartFile(part);
  part.replaced = w.path;
  errno = EAGAIN;
  return -1;
}

int KitPutPartFile(KitPartFile& part, KitRefusal* refusal) {
  if (refusal) *refusal = KitRefusal();
  if (part.fd < 0 || part.put || part.part.empty()) {  // none, put, or abandoned
    errno = EBADF;
    return -1;
  }
  // The name must still be what was judged: the same plain file, or nothing.
  struct stat now {};
  const bool there = ::fstatat(part.folder, part.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
  const int lookError = errno;
  const bool same = part.replacing
                        ? there && S_ISREG(now.st_mode) && now.st_dev == part.dev && now.st_ino == part.ino
                        : !there && lookError == ENOENT;
  auto changed = [&part, refusal] {
    if (refusal) *refusal = KitRefusal{kKitFileChanged, part.replaced, 0};
    errno = EAGAIN;
    return -1;
  };
  if (!same) return changed();
  int rc = -1;
  if (!part.replacing) {
    // Nothing may have taken the name since it was looked at.
    rc = ::renameat2(part.folder, part.part.c_str(), part.folder, part.name.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EEXIST) return changed();
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS))  // a file system that cannot say
      rc = ::renameat(part.folder, part.part.c_str(), part.folder, part.name.c_str());
  } else {
    rc = ::renameat(part.folder, part.part.c_str(), part.folder, part.name.c_str());
  }
  if (rc != 0) return -1;
  part.put = true;
  // The file now carries the user's data under its own name: a part file no more.
  const int error = errno;
  ::fremovexattr(part.fd, kPartMark);
  errno = error;
  return 0;
}

void KitAbandonPartFile(KitPartFile& part) {
  const int error = errno;
  if (part.fd >= 0 && !part.put && part.folder >= 0 && !part.part.empty()) {
    // Only the part file this writer made, not a file put in its place since.
    struct stat opened {};
    struct stat byName {};
    if (::fstat(part.fd, &opened) == 0 &&
        ::fstatat(part.folder, part.part.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, byName))
      ::unlinkat(part.folder, part.part.c_str(), 0);
  }
  part.part.clear();  // nothing of this writer's is left under that name
  errno = error;
}

void KitDropPartFile(KitPartFile& part) {
  KitAbandonPartFile(part);
  const int error = errno;
  CloseIfOpen(part.fd);
  CloseIfOpen(part.folder);
  part = KitPartFile();
  errno = error;
}
