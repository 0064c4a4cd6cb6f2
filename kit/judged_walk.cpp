// The judged walk of a name: each folder held by its descriptor, each link judged
// by the shared folders' rule before it is followed, the end handed back held.

#include "kit/judged_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include "kit/part_file.h"

namespace {

constexpr int kMostLinks = 40;            // the system's own limit on a chain of links
constexpr std::size_t kLinkBytes = 4096;  // PATH_MAX: no link text is longer

void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The system's rule for following a link (protected symbolic links), judged from
// the owners rather than left to the system, which leaves it off on some machines:
// a link in the folder held by `folder` is followed unless the folder is sticky and
// everyone may write it, and then only when the link is this user's (its
// effective id) or the folder owner's.
bool MayFollow(int folder, const struct stat& link) {
  struct stat dir {};
  if (::fstat(folder, &dir) != 0) return false;
  return !KitStrangersEntry(link, dir);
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

std::string WithRest(std::string path, const std::deque<std::string>& rest) {
  for (const std::string& r : rest) path = KitJoinedName(path, r);
  return path;
}

int OpenFolder(int at, const char* name) {
  return ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The errno of an end that is not what `purpose` asks for.
int WrongEndError(int purpose, const struct stat& st) {
  if (purpose == kKitWalkToEnter) return ENOTDIR;
  if (purpose == kKitWalkToRead) return S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  return EACCES;
}

}  // namespace

std::string KitJoinedName(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void KitDropWalked(KitWalked& walked) {
  const int error = errno;
  CloseIfOpen(walked.entry);
  CloseIfOpen(walked.folder);
  errno = error;
}

int KitWalkName(const std::string& target, int purpose, KitWalked& w, KitRefusal* refusal) {
  w = KitWalked();
  if (target.empty()) {
    errno = ENOENT;
    return kKitWalkRefused;
  }
  std::deque<std::string> rest;
  PushFront(rest, target);
  std::string done = target.front() == '/' ? "/" : "";  // walked so far: no link in it
  int folder = OpenFolder(AT_FDCWD, target.front() == '/' ? "/" : ".");
  if (folder < 0) return kKitWalkRefused;
  int links = 0;             // links followed, and names judged again after a change
  bool endIsLinked = false;  // the last name was reached through a link
  auto fail = [&folder](int status) {
    const int error = errno;
    CloseIfOpen(folder);
    errno = error;
    return status;
  };
  auto wrongEnd = [&](const struct stat& st) {
    // A folder, pipe, device or socket where a plain file is asked for (a save would
    // put a plain file in its place, a read would wait or take no file's data), or
    // anything but a folder where one is to be entered.
    if (refusal) *refusal = KitRefusal{endIsLinked ? kKitLinkToNoFile : kKitNotAFile, target, 0};
    errno = WrongEndError(purpose, st);
    return fail(kKitWalkRefused);
  };
  // A name changed since it was judged is judged again, a bounded number of times.
  auto again = [&](const std::string& name) {
    if (++links > kMostLinks) {
      errno = ELOOP;
      return false;
    }
    rest.push_front(name);
    return true;
  };
  while (!rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    const std::string here = KitJoinedName(done, name);
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // A name the system refuses is refused before anything is written.
      if (errno == ENAMETOOLONG) return fail(kKitWalkRefused);
      if (errno == ENOENT && rest.empty() && purpose == kKitWalkToWrite) {
        // Nothing there yet: a new file of that name.
        w.folder = folder;
        w.name = name;
        w.path = here;
        return kKitWalkFound;
      }
      w.path = WithRest(here, rest);  // to be named in the caller's error
      return fail(kKitWalkMissing);
    }
    if (S_ISLNK(st.st_mode)) {
      if (!MayFollow(folder, st)) {
        if (refusal) *refusal = KitRefusal{kKitLinkNotFollowed, here, 0};
        errno = EACCES;
        return fail(kKitWalkRefused);
      }
      if (++links > kMostLinks) {
        errno = ELOOP;
        return fail(kKitWalkRefused);
      }
      std::vector<char> text(kLinkBytes + 1);
      const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
      if (n < 0) {
        if (!again(name)) return fail(kKitWalkRefused);
        continue;
      }
      if (static_cast<std::size_t>(n) >= text.size()) {
        errno = ENAMETOOLONG;
        return fail(kKitWalkRefused);
      }
      const std::string next(text.data(), static_cast<std::size_t>(n));
      if (rest.empty()) endIsLinked = true;
      PushFront(rest, next);
      if (!next.empty() && next.front() == '/') {
        CloseIfOpen(folder);
        folder = OpenFolder(AT_FDCWD, "/");
        if (folder < 0) return fail(kKitWalkRefused);
        done = "/";
      }
      continue;
    }
    if (rest.empty() && name != ".." && purpose != kKitWalkToEnter) {
      if (!S_ISREG(st.st_mode)) return wrongEnd(st);
      if (purpose == kKitWalkToRead || purpose == kKitWalkToWrite) {
        // The entry itself, held without opening what it is (O_PATH opens no device
        // and waits on no FIFO); judged again should it no longer be what was judged.
        // Whatever is opened later is opened through it (KitOpenHeldFile).
        const int entry = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat held {};
        if (entry < 0 || ::fstat(entry, &held) != 0 || !S_ISREG(held.st_mode) || !SameFile(held, st)) {
          if (entry >= 0) ::close(entry);
          if (!again(name)) return fail(kKitWalkRefused);
          continue;
        }
        w.entry = entry;
        st = held;
      }
      w.folder = folder;
      w.name = name;
      w.path = here;
      w.exists = true;
      w.end = st;
      return kKitWalkFound;
    }
    if (!S_ISDIR(st.st_mode)) {
      if (rest.empty() && purpose == kKitWalkToEnter) return wrongEnd(st);
      errno = ENOTDIR;
      w.path = WithRest(here, rest);
      return fail(kKitWalkMissing);
    }
    // ".." is taken from the folder held, as the system takes it from the real folder.
    const int next = OpenFolder(folder, name.c_str());
    if (next < 0) {
      if (errno == ELOOP || errno == ENOTDIR) {
        // Swapped for a link or a file since it was judged: judged again.
        if (!again(name)) return fail(kKitWalkRefused);
        continue;
      }
      w.path = WithRest(here, rest);
      return fail(kKitWalkMissing);
    }
    CloseIfOpen(folder);
    folder = next;
    done = here;
  }
  // The name ends in a folder ("/", ".", "..", or a folder to be entered).
  struct stat st {};
  if (::fstat(folder, &st) != 0) return fail(kKitWalkRefused);
  if (purpose != kKitWalkToEnter) return wrongEnd(st);
  w.entry = folder;
  w.path = done.empty() ? "." : done;
  w.exists = true;
  w.end = st;
  return kKitWalkFound;
}

int KitOpenHeldFile(const KitWalked& walked, int access) {
  if (walked.entry < 0 || walked.folder < 0) {
    errno = EBADF;
    return -1;
  }
  // The entry held is opened itself (its descriptor in /proc), not its name again,
  // with a fresh check of this user's access. Without /proc the name is opened,
  // never through a link, and must be the entry held; only a device made in its
  // place by someone who may make devices could then be opened.
  const int flags = access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(("/proc/self/fd/" + std::to_string(walked.entry)).c_str(), flags);
  if (fd < 0 && errno == ENOENT) fd = ::openat(walked.folder, walked.name.c_str(), flags | O_NOFOLLOW);
  if (fd < 0) return -1;
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode) || !SameFile(st, walked.end)) {
    // Not the plain file judged: ENXIO, as for any name that is not a plain file.
    const int error = stated ? ENXIO : errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  // A plain file never waits; the flag goes so that transfers behave as usual.
  const int now = ::fcntl(fd, F_GETFL);
  if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

int KitEnterFolder(const std::string& path, KitRefusal* refusal) {
  if (refusal) *refusal = KitRefusal();
  KitWalked w;
  if (KitWalkName(path, kKitWalkToEnter, w, refusal) != kKitWalkFound) return -1;
  // Entered from the descriptor judged: the name is not looked up again.
  const int rc = ::fchdir(w.entry);
  KitDropWalked(w);
  return rc == 0 ? 0 : -1;
}
