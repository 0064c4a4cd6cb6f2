// Test main for the programs that need the GUI layer: an offscreen application
// exists before any test runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kit/kit_app.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir = "/tmp/vostrane-test-runtime-" + std::to_string(getuid());
    ::mkdir(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
  }
  testing::InitGoogleTest(&argc, argv);
  KitApplicationScope app(argc, argv);
  return RUN_ALL_TESTS();
}
