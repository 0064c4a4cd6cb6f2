// Damaged USF files in bulk, starting from a small valid file of an EM
// conductivity sounding and a transient-EM sounding of two sweeps: every
// truncation, every single-byte change, random line insertions, deletions
// and doublings, odd counts, extra SWEEP_NUMBER lines and missing END lines.
// Whatever the file holds, the reader ends (no crash, no endless loop, nothing
// read or written outside an array: the sanitizer build watches), a failure
// leaves the document exactly as it was and a success leaves it consistent.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exchange/scratch_record.h"
#include "exchange/text_lines.h"
#include "exchange/usf_import.h"
#include "exchange/usf_input.h"
#include "exchange/usf_line_parsers.h"
#include "projectfile/project_file_test_support.h"
#include "support/record_snapshot.h"
#include "usf_test_support.h"

namespace {

// Two soundings, each mutation test's starting point: an EM conductivity sounding of three points,
// and a TEM sounding whose sweep 1 holds points 1 and 2 while point 3 follows a second sweep
// header. Data lines mix blank and comma separators. Any edit here moves the byte positions and
// line numbers that failure reports name.
const std::string kValid =
    "//USF: Universal Sounding Format\n//SOUNDINGS: 2\n//END\n \n"
    "/ARRAY: EM Conductivity Data\n/AZIMUTH: 90.0\n/LOCATION: 1.0, 2.0, 3.0\n/POINTS: 3\n"
    "/SOUNDING_NAME: \"EM-1\"\n/LENGTH_UNITS: M\n/END\n \n"
    "INDEX, FREQUENCY, SPACING, HEIGHT, HMD, ERROR_BAR, MASK, VMD, ERROR_BAR, MASK\n"
    "1 9800.0, 10.0, 1.0, 25.3, 5.0, 1 31.2, 5.0, 1\n"
    "2 9800.0, 20.0, 1.0, 28.7, 5.0, 0 35.0, 5.0, 1\n"
    "3 9800.0, 40.0, 1.0, 30.1, 5.0, 1 36.0, 5.0, 0\n/END\n \n"
    "/ARRAY: Central Loop TEM\n/LOOP_SIZE: 100.0, 100.0\n/COIL_SIZE: 100.0\n/CURRENT: 10.0\n"
    "/RAMP_TIME: 0.00002\n/TIME_DELAY: 0.00001\n/POINTS: 3\n/SOUNDING_NAME: \"T12\"\n/SWEEPS: 2\n"
    "/VOLTAGE_UNITS: V/AM2\n/END\n \nINDEX, TIME, VOLTAGE, ERROR_BAR, MASK\n"
    "1 0.1000000E-03, 0.2500000E-08, 3.0, 1\n2 0.2000000E-03, 0.1100000E-08, 3.0, 1\n \n"
    "/SWEEP_NUMBER: 2\n/CURRENT: 2.0\n/TIME_DELAY: 0.0\n/END\n \n"
    "3 0.1000000E-02, 0.4000000E-09, 3.0, 0\n/END\n \n";

class UsfFuzzTest : public ::testing::Test {
 protected:
  // The base record differs from anything the file gives (two sweeps with NSET 10 and PointCount),
  // so a failed import that wrote even one field shows up as a snapshot difference.
  void SetUp() override {
    // The default sounding (voltage and current columns) with every result.
    BuildFullDocument(base_);
    SoundingData& d = base_.S.D;
    d.H.SweepCount = 2;
    // A nonzero return means the sweep arrays were not remade, and the rest of the fixture would
    // be meaningless.
    ASSERT_EQ(RemakeUsfSweepArrays(d, 2), 0);
    d.NSET(1) = 10;
    d.NSET(2) = d.H.PointCount;
    CopyDataPartToSmooth(base_.S, base_.SM);
    // The base itself must be consistent, or every consistency failure in a case would be
    // inherited rather than caused by the file.
    ASSERT_EQ(CountsMismatch(base_.S, base_.SM), "");
  }
  void TearDown() override { KitScriptEnd(); }

  // Reads sounding `number` (at most the file's count) of the text as the
  // import does, into a copy of the document, then makes the document reset's
  // shapes. "" when all held, else what went wrong.
  std::string Case(const std::string& text, int number, bool* imported = nullptr) {
    // Error boxes are recorded from here on, and 300 OK answers are queued so that a badly damaged
    // file raising many boxes never waits for input.
    KitScriptBegin();
    for (int k = 0; k < 300; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    // Each case works on its own copy, so one damaged file cannot leave state for the next.
    Document d = base_;
    CopyDataPartToSmooth(d.S, d.SM);
    UsfInput in = UsfInputFromText(text);
    std::int32_t count = 0, soundingNumber = 0;
    int status = kUsfFailed;
    ReadUsfFileHeader(count, in, status);
    bool committed = false;
    if (status == kUsfOk && count >= 1) {
      // The reader writes only into a scratch copy with its data type cleared; the document is
      // touched only by the commit after a kUsfOk. That is what lets a failure be checked as no
      // change at all.
      SoundingData scratch = ScratchCopyOfData(d.S);
      scratch.H.DataType = "";
      // std::min keeps the request within the file's count: with SOUNDINGS 1 and number 2,
      // sounding 1 is read. The count >= 1 guard has already excluded zero and negative counts.
      if (ReadUsfSoundings(in, std::min(number, count), scratch, soundingNumber) == kUsfOk) {
        CommitScratchData(scratch, d.S);
        committed = true;
      }
    }
    if (imported) *imported = committed;
    if (!committed) {
      // Failure rule: the snapshot of S must be identical to the base, field by field.
      const std::string diff = recordsnap::Changed(recordsnap::Of(base_.S, "S."), recordsnap::Of(d.S, "S."));
      return diff.empty() ? "" : "failed import changed " + diff;
    }
    // Success rule: at least one point, synthetics allocate for both S and SM from the imported
    // header, and the smooth copy then agrees in every count.
    if (d.S.D.H.PointCount < 1) return "imported without points";
    if (AllocateSynthetics(d.S, d.S.D.H) != 0 || AllocateSynthetics(d.SM, d.S.D.H) != 0) return "allocation";
    CopyDataPartToSmooth(d.S, d.SM);
    return CountsMismatch(d.S, d.SM);
  }

  // Runs both soundings of a damaged text; counts failures (stopping the
  // report after a few).
  void Check(const std::string& text, const std::string& what) {
    for (int number : {1, 2}) {
      bool imported = false;
      const std::string problem = Case(text, number, &imported);
      // Successes are counted so that a test can also demand that some damaged files still import,
      // instead of passing on a reader that rejects everything.
      if (imported) ++imported_;
      // Every problem counts toward failures_, but only the first five are reported with the text,
      // to keep the output readable.
      if (!problem.empty() && ++failures_ <= 5)
        ADD_FAILURE() << what << ", sounding " << number << ": " << problem << "\n" << text;
    }
  }

  Document base_;
  int failures_ = 0;
  int imported_ = 0;
};

// The undamaged file must import either sounding without showing a single message box.
TEST_F(UsfFuzzTest, TheValidFileReadsBothSoundings) {
  bool imported = false;
  EXPECT_EQ(Case(kValid, 1, &imported), "");
  EXPECT_TRUE(imported);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(Case(kValid, 2, &imported), "");
  EXPECT_TRUE(imported);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
}

TEST_F(UsfFuzzTest, EveryTruncation) {
  // Lengths run from 0 to one short of the whole file, which covers cuts inside keywords, numbers
  // and line ends.
  for (std::size_t length = 0; length < kValid.size(); ++length)
    Check(kValid.substr(0, length), "cut at " + std::to_string(length));
  // Some cuts fall after sounding 1's END line, so at least one import must succeed.
  EXPECT_GT(imported_, 0);
}

TEST_F(UsfFuzzTest, EverySingleByteChange) {
  for (std::size_t at = 0; at < kValid.size(); ++at) {
    // Replacement bytes include line ends, NUL, 0xff, and the characters the format gives meaning
    // to; a byte equal to the original is skipped as no change.
    for (char value : {'\n', '\r', '\t', '\0', '\xff', 'X', '9', '-', '/', ':', '!', '"', 'E', ','}) {
      if (kValid[at] == value) continue;
      std::string text = kValid;
      text[at] = value;
      Check(text, "byte " + std::to_string(at) + " := " + std::to_string(static_cast<unsigned char>(value)));
    }
  }
  // About 14 variants per byte and two soundings each: most changes land in values and still read,
  // so successes must exceed the file length.
  EXPECT_GT(imported_, static_cast<int>(kValid.size()));  // most changes hit values
}

TEST_F(UsfFuzzTest, RandomLineInsertionsDeletionsAndDoublings) {
  const std::vector<std::string> lines = SplitTextLines(kValid);
  const std::vector<std::string> extras = {"/END",
                                           "END",
                                           "",
                                           " ",
                                           "!",
                                           "/SWEEP_NUMBER: 3",
                                           "/ARRAY: Fixed Loop TEM",
                                           "/POINTS: 5",
                                           "/SWEEPS: 4",
                                           "INDEX, TIME",
                                           "1 2 3 4 5 6 7 8 9 10 11"};
  // A fixed seed makes the 1500 files the same on every run, so a reported file number can be
  // reproduced.
  std::mt19937 random(20261214u);
  auto uniform = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int file = 0; file < 1500; ++file) {
    std::vector<std::string> v = lines;
    const int edits = uniform(1, 4);
    for (int e = 0; e < edits && !v.empty(); ++e) {
      const int at = uniform(0, static_cast<int>(v.size()) - 1);
      // Each edit inserts a line (half the time a hostile extra, otherwise a line of the file),
      // deletes a line, or doubles the line at that position.
      switch (uniform(0, 2)) {
        case 0:
          v.insert(v.begin() + at, uniform(0, 1) ? extras[uniform(0, static_cast<int>(extras.size()) - 1)]
                                                 : lines[uniform(0, static_cast<int>(lines.size()) - 1)]);
          break;
        case 1:
          v.erase(v.begin() + at);
          break;
        default:
          v.insert(v.begin() + at, v[at]);
          break;
      }
    }
    std::string text;
    // Every line gets a "\n", so these texts always end with a line end.
    for (const std::string& l : v) text += l + "\n";
    Check(text, "file " + std::to_string(file));
  }
}

// Only the first occurrence is replaced. A pattern that is not found is flagged, and the text is
// returned unchanged so the check still runs.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(UsfFuzzTest, ZeroNegativeAndHugeCounts) {
  // Zero, negative, both 32-bit limits, a value beyond 32 bits, a large count and 1, each set in
  // one count of the file at a time.
  const char* values[] = {"0", "-1", "-2147483648", "2147483647", "99999999999", "100000", "1"};
  for (const char* v : values) {
    Check(Replace(kValid, "//SOUNDINGS: 2", std::string("//SOUNDINGS: ") + v), std::string("SOUNDINGS ") + v);
    Check(Replace(kValid, "/SWEEPS: 2", std::string("/SWEEPS: ") + v), std::string("SWEEPS ") + v);
    // POINTS appears in both soundings; the SOUNDING_NAME that follows it picks which one is
    // changed.
    Check(Replace(kValid, "/POINTS: 3\n/SOUNDING_NAME: \"EM",
                  std::string("/POINTS: ") + v + "\n/SOUNDING_NAME: \"EM"),
          std::string("EM POINTS ") + v);
    Check(Replace(kValid, "/POINTS: 3\n/SOUNDING_NAME: \"T12",
                  std::string("/POINTS: ") + v + "\n/SOUNDING_NAME: \"T12"),
          std::string("TEM POINTS ") + v);
  }
  // Unlike the random tests, every one of these counts must be handled without a single problem.
  EXPECT_EQ(failures_, 0);
}

TEST_F(UsfFuzzTest, ExtraSweepNumbersAndMissingEndLines) {
  const std::vector<std::string> lines = SplitTextLines(kValid);
  for (std::size_t at = 0; at <= lines.size(); ++at) {
    // The first extra is a complete sweep header numbered beyond SWEEPS; the second is a lone
    // SWEEP_NUMBER line with no header body or END.
    for (const char* extra : {"/SWEEP_NUMBER: 3\n/CURRENT: 1.0\n/END\n", "/SWEEP_NUMBER: 2\n"}) {
      std::string text;
      for (std::size_t k = 0; k < lines.size(); ++k) text += (k == at ? extra : "") + lines[k] + "\n";
      Check(text, "SWEEP_NUMBER before line " + std::to_string(at + 1));
    }
  }
  std::string noEnds;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Each line holding END is dropped on its own. The other lines are collected to build a file
    // with no END line at all.
    if (lines[k].find("END") != std::string::npos) {
      std::string text;
      for (std::size_t m = 0; m < lines.size(); ++m)
        if (m != k) text += lines[m] + "\n";
      Check(text, "END line " + std::to_string(k + 1) + " missing");
    } else {
      noEnds += lines[k] + "\n";
    }
  }
  Check(noEnds, "no END line at all");
  // The sweep-number case that reads: sounding 2 stops at the extra sweep and is imported.
  bool imported = false;
  // With SWEEPS 1, the SWEEP_NUMBER 2 line lies beyond the count and ends the TEM block. Sounding
  // 2 is then imported with sweep 1's two points.
  EXPECT_EQ(Case(Replace(kValid, "/SWEEPS: 2", "/SWEEPS: 1"), 2, &imported), "");
  EXPECT_TRUE(imported);
}

}  // namespace
