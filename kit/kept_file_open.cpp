// A kept file opened by its own name, never through a link, under the rules
// of the shared sticky folders.

#include "kit/kept_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "kit/part_file.h"

namespace {

constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// -1 with errno `error`, `fd` closed.
int Refuse(int fd, int error) {
  ::close(fd);
  errno = error;
  return -1;
}

// The folder that holds `path`.
std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// The descriptor `fd` of `path`, checked: 0, or the errno of its refusal.
int Judge(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return ENXIO;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return errno;
  if (KitStrangersEntry(st, folder)) return EACCES;
  if (KitSharedStickyFolder(folder) && st.st_nlink > 1) return EACCES;
  return 0;
}

// Transfers on `fd` wait as usual again; 0, or the errno of the failure.
int Blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

}  // namespace

int KitOpenKeptFile(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  // A few turns at most: the name may come or go between the two opens.
  for (int turn = 0; turn < 3; ++turn) {
    // Judged by name first, so that a device is not even opened; the descriptor
    // is judged again, since the name may change in between.
    struct stat byName {};
    if (::lstat(path.c_str(), &byName) == 0) {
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
    }
    int fd = ::open(path.c_str(), kOpenFlags);
    if (fd < 0 && errno == ENOENT) {
      // Exclusively: never over a file or at a link's end that came in between.
      fd = ::open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666);
      if (fd < 0 && errno == EEXIST) continue;
    }
    if (fd < 0) return -1;
    if (const int error = Judge(fd, path); error != 0) return Refuse(fd, error);
    if (const int error = Blocking(fd); error != 0) return Refuse(fd, error);
    return fd;
  }
  errno = EEXIST;
  return -1;
}
