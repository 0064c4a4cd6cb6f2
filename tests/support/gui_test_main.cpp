// Test main for the programs that need the GUI layer: an offscreen application
// exists before any test runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit_app.h"
#include "required_tool.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir = "/tmp/vostrane-test-runtime-" + std::to_string(getuid());
    ::mkdir(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
  }
  testing::InitGoogleTest(&argc, argv);
  KitApplicationScope app(argc, argv);
  // A run under a desktop's locale (VOSTRANE_TEST_LOCALE names it): the application
  // object must have taken it from the environment, or the run would pass in the C
  // locale unseen. 77 is ctest's skip.
  if (const char* wanted = std::getenv("VOSTRANE_TEST_LOCALE"); wanted && *wanted) {
    const char* taken = std::setlocale(LC_CTYPE, nullptr);
    if (!taken || std::string(taken) != wanted) {
      std::fprintf(stderr, "the locale %s is not available: scripts/setup.sh generates it\n", wanted);
      return RunningInCi() ? 1 : 77;
    }
  }
  return RUN_ALL_TESTS();
}
