#pragma once
// Shared pieces of the USF tests: the three line-end forms of a fixture,
// message boxes answered and read back, and a field-by-field comparison of
// data parts.

#include <gtest/gtest.h>

#include <cstring>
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

inline bool SameValue(float a, float b) { return a == b || (a != a && b != b); }
inline bool SameValue(std::int32_t a, std::int32_t b) { return a == b; }
inline bool SameValue(Logical a, Logical b) { return a.word() == b.word(); }

template <typename T>
bool SameArray(const FArray<T>& a, const FArray<T>& b) {
  if (a.extent1() != b.extent1() || a.extent2() != b.extent2() || a.allocated() != b.allocated())
    return false;
  for (int k = 1; k <= a.size(); ++k)
    if (!SameValue(a(k), b(k))) return false;
  return true;
}

// "" when the two data parts hold the same header bytes and arrays, else the
// first field that differs.
inline std::string DataPartDifference(const SoundingData& a, const SoundingData& b) {
  unsigned char ha[kDataHeaderBytes], hb[kDataHeaderBytes];
  PackDataHeader(a.H, ha);
  PackDataHeader(b.H, hb);
  if (std::memcmp(ha, hb, kDataHeaderBytes) != 0) return "header";
  if (!SameArray(a.TIME, b.TIME)) return "TIME";
  if (!SameArray(a.VOLTS, b.VOLTS)) return "VOLTS";
  if (!SameArray(a.UVOLTS, b.UVOLTS)) return "UVOLTS";
  if (!SameArray(a.AMPS, b.AMPS)) return "AMPS";
  if (!SameArray(a.RAMP, b.RAMP)) return "RAMP";
  if (!SameArray(a.FREQ, b.FREQ)) return "FREQ";
  if (!SameArray(a.AREA, b.AREA)) return "AREA";
  if (!SameArray(a.TSHIFT, b.TSHIFT)) return "TSHIFT";
  if (!SameArray(a.ShiftFactors, b.ShiftFactors)) return "ShiftFactors";
  if (!SameArray(a.ShiftSegmentStarts, b.ShiftSegmentStarts)) return "ShiftSegmentStarts";
  if (!SameArray(a.NTURNS, b.NTURNS)) return "NTURNS";
  if (!SameArray(a.NSET, b.NSET)) return "NSET";
  if (!SameArray(a.SweepIntegerA, b.SweepIntegerA)) return "SweepIntegerA";
  if (!SameArray(a.SweepIntegerB, b.SweepIntegerB)) return "SweepIntegerB";
  if (!SameArray(a.KCALC, b.KCALC)) return "KCALC";
  if (!SameArray(a.LMASK, b.LMASK)) return "LMASK";
  if (!SameArray(a.LOGDAT, b.LOGDAT)) return "LOGDAT";
  return "";
}

}  // namespace usftest
