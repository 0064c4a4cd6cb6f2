// A kept file opened by its own name, never through a link, under the rules
// of the shared sticky folders: the folder walked and held, the entry held and
// judged, and only that entry opened.

#include "kit/kept_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kit/judged_walk.h"
#include "kit/part_file.h"

namespace {

constexpr int kMostTurns = 3;  // the name may come or go between the look and the open

// The folder of `path` and the name in it.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The open file `fd` judged by the rules above, with `folder` the folder held: 0, or
// the errno of its refusal.
int Judge(int fd, int folder) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  struct stat dir {};
  if (::fstat(folder, &dir) != 0) return errno;
  if (KitStrangersEntry(st, dir)) return EACCES;
  if (KitSharedStickyFolder(dir) && st.st_nlink > 1) return EACCES;
  return 0;
}

// The kept file in the folder held: the existing plain file of that name, held and
// opened through what was held, or a new one made exclusively. -1 with errno set;
// EAGAIN when the name changed between the look and the open (to be tried again).
int OpenInFolder(KitWalked& w) {
  struct stat byName {};
  if (::fstatat(w.folder, w.name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return -1;
    // Exclusively: never over a file or at a link's end that came in between.
    const int fd = ::openat(w.folder, w.name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) errno = EAGAIN;
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    return fd;
  }
  if (S_ISLNK(byName.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (S_ISDIR(byName.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  if (!S_ISREG(byName.st_mode)) {
    errno = ENXIO;
    return -1;
  }
  // Held without opening what it is, judged, and only that entry opened.
  w.entry = ::openat(w.folder, w.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (w.entry < 0 || ::fstat(w.entry, &w.end) != 0 || !S_ISREG(w.end.st_mode) ||
      w.end.st_dev != byName.st_dev || w.end.st_ino != byName.st_ino) {
    if (w.entry >= 0) ::close(w.entry);
    w.entry = -1;
    errno = EAGAIN;
    return -1;
  }
  const int fd = KitOpenHeldFile(w, O_RDWR);
  const int error = errno;
  ::close(w.entry);
  w.entry = -1;
  errno = error == ENXIO ? EAGAIN : error;
  return fd;
}

}  // namespace

int KitOpenKeptFile(const std::string& path) {
  const std::string name = NameOf(path);
  if (name.empty() || name == "." || name == "..") {
    errno = path.empty() ? ENOENT : EISDIR;
    return -1;
  }
  // The folder walked as every name is (kit/judged_walk.h) and held; the end is
  // taken in it by its own name.
  KitWalked folder;
  if (KitWalkName(FolderOf(path), kKitWalkToEnter, folder) != kKitWalkFound) {
    KitDropWalked(folder);
    return -1;
  }
  KitWalked w;
  w.folder = folder.entry;
  folder.entry = -1;
  KitDropWalked(folder);
  w.name = name;
  int fd = -1;
  for (int turn = 0; turn < kMostTurns && fd < 0; ++turn) {
    fd = OpenInFolder(w);
    if (fd < 0 && errno != EAGAIN) break;
  }
  if (fd < 0 && errno == EAGAIN) errno = EEXIST;
  if (fd >= 0) {
    if (const int error = Judge(fd, w.folder); error != 0) {
      ::close(fd);
      fd = -1;
      errno = error;
    }
  }
  KitDropWalked(w);
  return fd;
}
