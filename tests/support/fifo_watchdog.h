#pragma once
// Releases a reader that waits on a FIFO for longer than a few seconds, so that a
// test of a reader that must never wait fails instead of hanging: a writer opens
// the FIFO and goes, so the reader's open returns and its read sees the end.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

class FifoWatchdog {
 public:
  explicit FifoWatchdog(const std::filesystem::path& fifo)
      : thread_([this, fifo] {
          const auto start = std::chrono::steady_clock::now();
          while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) continue;
            struct stat st {};
            if (::stat(fifo.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) continue;
            // A writer's non-blocking open succeeds only while a reader has the
            // FIFO open: only then was a reader waiting. A slow run that merely
            // takes longer than the few seconds releases nothing.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            released_ = true;
            ::close(fd);
          }
        }) {}
  ~FifoWatchdog() {
    done_ = true;
    thread_.join();
  }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;
  // TRUE once a reader was found waiting on the FIFO after the few seconds and released.
  bool released() const { return released_; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;
};
