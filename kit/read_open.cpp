// Plain files opened for reading without waiting: FIFOs, devices, sockets and
// folders refused by what the descriptor is.

#include "kit/read_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The status of a name or descriptor of mode `mode`, errno set for a refusal.
int StatusOfMode(mode_t mode) {
  if (S_ISREG(mode)) return kKitReadOpened;
  if (S_ISDIR(mode)) {
    errno = EISDIR;
    return kKitReadFailed;
  }
  errno = ENXIO;
  return kKitReadNotAFile;
}

}  // namespace

int KitPlainFileStatus(const std::string& path) {
  struct stat st {};
  if (path.empty()) {
    errno = ENOENT;
    return kKitReadFailed;
  }
  if (::stat(path.c_str(), &st) != 0) return kKitReadFailed;
  return StatusOfMode(st.st_mode);
}

int KitOpenPlainFile(const std::string& path, bool andWrite, int& status) {
  // Judged by name first, so that a device is not even opened; the descriptor is
  // judged again below, since the name may change in between.
  status = KitPlainFileStatus(path);
  if (status == kKitReadNotAFile) return -1;
  const int access = andWrite ? O_RDWR : O_RDONLY;
  const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // A socket, or a device without its driver, fails to open: still not a file.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && StatusOfMode(st.st_mode) == kKitReadNotAFile) {
      status = kKitReadNotAFile;
      errno = ENXIO;
    } else {
      status = kKitReadFailed;
      errno = error;
    }
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    status = kKitReadFailed;
    errno = error;
    return -1;
  }
  status = StatusOfMode(st.st_mode);
  if (status != kKitReadOpened) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  // A plain file never waits; the flag goes so that transfers behave as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    status = kKitReadFailed;
    errno = error;
    return -1;
  }
  return fd;
}

int KitReadPlainFile(const std::string& path, std::size_t most, std::string& text, int& status) {
  text.clear();
  const int fd = KitOpenPlainFile(path, false, status);
  if (fd < 0) return -1;
  char block[1 << 16];
  while (text.size() < most) {
    const std::size_t want = most - text.size() < sizeof block ? most - text.size() : sizeof block;
    const ssize_t n = ::read(fd, block, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      text.clear();
      errno = error;
      return -1;
    }
    if (n == 0) break;
    text.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return 0;
}
