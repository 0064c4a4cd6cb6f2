#pragma once
// Out-of-memory tests: a child process (a death test) limits its own address
// space to what it uses now plus `extraBytes`, so that the next large
// allocation fails. The sanitizer build reserves address space in bulk and
// cannot run under such a limit: MEMORY_LIMIT_TESTS is 0 there.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define MEMORY_LIMIT_TESTS 0
#else
#define MEMORY_LIMIT_TESTS 1
#endif

inline void LimitAddressSpaceToCurrentPlus(std::size_t extraBytes) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)) + extraBytes;
  ::setrlimit(RLIMIT_AS, &limit);
}
