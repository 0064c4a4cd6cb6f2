#pragma once
// Counts the opens of one file (in the tests, a copy of the null device made in a
// scratch folder) with inotify IN_OPEN. The kernel merges repeated events that
// nobody has read yet, so a count above 0 means "opened at least once".

#include <sys/inotify.h>
#include <unistd.h>

#include <string>

class DeviceOpenWatch {
 public:
  explicit DeviceOpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && ::inotify_add_watch(fd_, path.c_str(), IN_OPEN) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~DeviceOpenWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  DeviceOpenWatch(const DeviceOpenWatch&) = delete;
  DeviceOpenWatch& operator=(const DeviceOpenWatch&) = delete;

  bool Watching() const { return fd_ >= 0; }
  // The opens seen since the last call.
  int Opens() {
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(fd_, events, sizeof events)) > 0;)
      opens += static_cast<int>(n / static_cast<ssize_t>(sizeof(inotify_event)));
    return opens;
  }

 private:
  int fd_;
};
