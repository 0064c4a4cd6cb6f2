// Plain files opened for reading through the judged walk: the entry held without
// opening it, judged, then that same entry opened.

#include "kit/read_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kit/judged_walk.h"
#include "kit/part_file.h"

namespace {

std::string& RefusedLink() {
  thread_local std::string link;
  return link;
}

// The status of a failure that the system reported with `error`.
int StatusOfError(int error) {
  return error == EACCES || error == EPERM ? kKitReadNoPermission : kKitReadFailed;
}

// The status of a walk that did not find a plain file; errno kept.
int StatusOfWalk(int end, const KitRefusal& refusal) {
  if (end == kKitWalkFound) return kKitReadOpened;
  switch (refusal.why) {
    case kKitLinkNotFollowed:
      RefusedLink() = refusal.path;
      return kKitReadLinkNotFollowed;
    case kKitNotAFile:
    case kKitLinkToNoFile:
      return kKitReadNotAFile;
    default:
      return StatusOfError(errno);
  }
}

// -1 with `status` and errno set, the walk's descriptors closed.
int Refuse(KitWalked& w, int& status, int why, int error) {
  KitDropWalked(w);
  status = why;
  errno = error;
  return -1;
}

}  // namespace

const std::string& KitReadRefusedLink() { return RefusedLink(); }

int KitPlainFileStatus(const std::string& path) {
  KitWalked w;
  KitRefusal refusal;
  const int status = StatusOfWalk(KitWalkName(path, kKitWalkToRead, w, &refusal), refusal);
  KitDropWalked(w);
  return status;
}

int KitOpenPlainFile(const std::string& path, bool andWrite, int& status) {
  KitWalked w;
  KitRefusal refusal;
  status = StatusOfWalk(KitWalkName(path, kKitWalkToRead, w, &refusal), refusal);
  if (status != kKitReadOpened) return Refuse(w, status, status, errno);
  // The entry held is opened itself (its descriptor in /proc), not its name again,
  // with a fresh check of this user's access. Without /proc the name is opened,
  // never through a link, and must be the entry held; only a device made in its
  // place by someone who may make devices could then be opened.
  const int access = (andWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(("/proc/self/fd/" + std::to_string(w.entry)).c_str(), access);
  if (fd < 0 && errno == ENOENT) fd = ::openat(w.folder, w.name.c_str(), access | O_NOFOLLOW);
  if (fd < 0) return Refuse(w, status, errno == ELOOP ? kKitReadNotAFile : StatusOfError(errno), errno);
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode) || st.st_dev != w.end.st_dev || st.st_ino != w.end.st_ino) {
    // Not the plain file judged: ENXIO, as for any name that is not a plain file
    // (an errno left over from an earlier call would say something else).
    const int error = stated ? ENXIO : errno;
    ::close(fd);
    return Refuse(w, status, kKitReadNotAFile, error);
  }
  KitDropWalked(w);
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
