#pragma once
// Out-of-memory tests: a child process (a death test) limits its own address
// space to what it uses now plus `extraBytes`, so that the next large
// allocation fails. The sanitizer build reserves address space in bulk and
// cannot run under such a limit: MEMORY_LIMIT_TESTS is 0 there.

#include <malloc.h>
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

// The address space may grow by `extraBytes` from now on. The heap's free
// space counts as already had: the allocator hands it out without asking for
// more address space, so a limit of the current size plus extraBytes alone
// would let through allocations meant to fail. Only the soft limit is set, so
// that LiftAddressSpaceLimit() can take it away again (a child's checks after
// the step run under the limit).
inline void LimitNewMemoryTo(std::size_t extraBytes) {
  ::malloc_trim(0);
  const std::size_t heapFree = ::mallinfo2().fordblks;
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)) +
                   (extraBytes > heapFree ? extraBytes - heapFree : 0);
  ::setrlimit(RLIMIT_AS, &limit);
}

inline void LiftAddressSpaceLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_AS, &limit);
}
