#pragma once
// Shared pieces of the USF tests: the three line-end forms of a fixture and
// message boxes answered and read back. Data parts and records are compared
// with recordsnap (support/record_snapshot.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sounding_record.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"

namespace usftest {

// A fixture written with LF line ends, turned into CR LF ends or left
// without a line end after its last line.
enum class LineEnds { kLf, kCrLf, kNoFinal };
inline std::string WithLineEnds(const std::string& lf, LineEnds ends) {
  std::string out;
  for (char ch : lf) {
    if (ch == '\n' && ends == LineEnds::kCrLf) out.push_back('\r');
    out.push_back(ch);
  }
  if (ends == LineEnds::kNoFinal && !out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
inline const char* LineEndsName(LineEnds e) {
  return e == LineEnds::kLf ? "LF" : e == LineEnds::kCrLf ? "CR LF" : "no final line end";
}
constexpr LineEnds kAllLineEnds[] = {LineEnds::kLf, LineEnds::kCrLf, LineEnds::kNoFinal};

// Every test runs under the kit's script: boxes are answered in advance.
class ScriptedTest : public ::testing::Test {
 protected:
  void SetUp() override { KitScriptBegin(); }
  void TearDown() override { KitScriptEnd(); }
  static void AnswerBoxes(int n) {
    for (int k = 0; k < n; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  }
  // The texts of the boxes shown so far.
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& b : KitScriptMessageBoxes()) texts.push_back(b.message);
    return texts;
  }
};

}  // namespace usftest
