#pragma once
// Tests that check a file with an outside reader (pdfinfo, pdftoppm, ezdxf,
// libwmf) skip when the reader is missing on a developer's machine, but fail
// in CI (CI=true), where scripts/setup.sh installs every one of them: a
// missing reader there must not pass as a skipped test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

inline bool RunningInCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

// Use at the top of a test body: REQUIRE_TOOL(HaveProgram("/usr/bin/pdfinfo"), "pdfinfo");
#define REQUIRE_TOOL(available, name)                                   \
  do {                                                                  \
    if (!(available)) {                                                 \
      if (RunningInCi()) GTEST_FAIL() << (name) << " is not installed"; \
      GTEST_SKIP() << (name) << " is not installed";                    \
    }                                                                   \
  } while (false)
