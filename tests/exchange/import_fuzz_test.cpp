// Damaged files in bulk, per reader: every truncation and every single-byte
// change of a small valid file, each line deleted, doubled or replaced by an
// empty one, and huge, zero and negative counts. Whatever the file holds the
// reader ends (no crash, no endless loop, nothing outside an array: the
// sanitizer build watches), and what it hands on is consistent: counts match
// the arrays, no NaN and no unset value, and a failed TEM reading leaves the
// sounding untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/sounding_record.h"
#include "exchange/edi_import.h"
#include "exchange/emi_import.h"
#include "exchange/mt_file_lines.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/tbl_import.h"
#include "exchange/text_lines.h"
#include "exchange/varno_tem_import.h"
#include "import_fixtures.h"

namespace {

// Every damaged variant of a text, handed to `check` with a description.
void ForEachDamage(const std::string& text,
                   const std::function<void(const std::string&, const std::string&)>& check) {
  // Every prefix from the empty text up to one byte short of the whole is checked; the full text
  // is not, so the count of checks here equals the text's length.
  for (std::size_t n = 0; n < text.size(); ++n) check(text.substr(0, n), "truncated at " + std::to_string(n));
  // The replacement bytes include NUL, a tab and a high byte. The NUL is appended as a char
  // because a NUL inside the literal would end the C string there.
  const std::string bytes = std::string("9-X. E\n\r>") + '\0' + '\t' + '\xff';
  // Each position gets each replacement byte except the one it already holds, so no variant equals
  // the base text.
  for (std::size_t k = 0; k < text.size(); ++k) {
    for (char b : bytes) {
      if (text[k] == b) continue;
      std::string t = text;
      t[k] = b;
      check(t, "byte " + std::to_string(k) + " = " + std::to_string(static_cast<int>(b)));
    }
  }
  // The line-level damage works on the split lines and joins them again. Because join ends every
  // line with "\n", these variants always have a final line end, even when the base text had none.
  const std::vector<std::string> lines = SplitTextLines(text);
  auto join = [](const std::vector<std::string>& ls) {
    std::string t;
    for (const std::string& l : ls) t += l + "\n";
    return t;
  };
  // Three variants per line k: the line removed, the line inserted twice, and an empty line
  // inserted before it. The descriptions count lines from 1.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::vector<std::string> deleted = lines, doubled = lines, emptied = lines;
    deleted.erase(deleted.begin() + static_cast<long>(k));
    doubled.insert(doubled.begin() + static_cast<long>(k), lines[k]);
    emptied.insert(emptied.begin() + static_cast<long>(k), "");
    check(join(deleted), "line " + std::to_string(k + 1) + " deleted");
    check(join(doubled), "line " + std::to_string(k + 1) + " doubled");
    check(join(emptied), "empty line before " + std::to_string(k + 1));
  }
}

// std::isfinite rejects NaN and both infinities, so a value that was never set or was computed
// from garbage fails.
bool Defined(float v) { return std::isfinite(v); }

// A work record the readers hand to the MT steps, and each mode's transfer.
void CheckWorkRecord(SoundingRecord& w, const std::string& what) {
  // All indices below are 1-based, as the record's arrays are used throughout.
  const SoundingData& d = w.D;
  const int n = d.H.PointCount;
  ASSERT_GE(n, 1) << what;
  // The point count must lie in 1..kMtWorkRows, and the first set's end index must equal it,
  // before any column is read.
  ASSERT_LE(n, kMtWorkRows) << what;
  ASSERT_EQ(d.NSET(1), n) << what;
  // The invariant is computed here, so columns 5 and 6 are filled before all six columns are
  // checked.
  ComputeWorkInvariant(w);
  for (int i = 1; i <= n; ++i) {
    // The frequency in TIME must be a real positive value below the missing marker; a row holding
    // the marker fails.
    ASSERT_TRUE(d.TIME(i, 1) > 0.0f && d.TIME(i, 1) < kMissingValue) << what;
    for (int c = 1; c <= 6; ++c) {
      ASSERT_TRUE(Defined(d.VOLTS(i, c))) << what << " row " << i << " column " << c;
      ASSERT_TRUE(Defined(d.UVOLTS(i, c))) << what << " row " << i << " column " << c;
    }
  }
  // Each mode that has values is transferred to a separate record. That record must have n rows
  // everywhere and two value columns.
  for (int mode = kMtModeXy; mode <= kMtModeInvariant; ++mode) {
    if (!MtModeHasValues(w, mode)) continue;
    SoundingRecord s;
    ASSERT_EQ(TransferMtMode(w, mode, s), 0) << what;
    ASSERT_EQ(s.D.TIME.extent1(), n) << what;
    ASSERT_EQ(s.D.VOLTS.extent1(), n) << what;
    ASSERT_EQ(s.D.VOLTS.extent2(), 2) << what;
    ASSERT_EQ(s.D.UVOLTS.extent1(), n) << what;
    ASSERT_EQ(s.D.LMASK.extent1(), n) << what;
    ASSERT_EQ(s.SVOLT.extent1(), n) << what;
  }
}

// Selects the reader that FuzzMt calls, so the three MT formats share one damage loop.
enum class Mt { kEdi, kEmi, kTbl };

void FuzzMt(Mt format, const std::string& base) {
  // Counts the variants from which something was read. The final EXPECT_GT stops the test from
  // passing only because every variant was refused.
  int imported = 0;
  // An ASSERT failing inside the lambda returns from the lambda only, so the loop goes on with the
  // next variant.
  ForEachDamage(base, [&](const std::string& text, const std::string& what) {
    SoundingRecord w;
    // A fresh work record for each variant, so nothing read from one variant reaches the next.
    ASSERT_EQ(StartMtWorkRecord(w, "F"), 0);
    std::vector<std::string> messages;
    EmiExtras extras;
    // The text is split in memory rather than through LinesOf, so no temporary file is written per
    // variant.
    const std::vector<std::string> lines = SplitTextLines(text);
    bool nothing = true;
    switch (format) {
      case Mt::kEdi:
        nothing = ReadEdiLines(lines, 1, w, messages);
        break;
      case Mt::kEmi:
        nothing = ReadEmiLines(lines, w, extras, messages);
        // One xy flag is kept per point read, so the flags can never outnumber the work rows.
        ASSERT_LE(static_cast<int>(extras.xyFlags.size()), kMtWorkRows) << what;
        break;
      case Mt::kTbl:
        nothing = ReadTblLines(lines, w, messages);
        break;
    }
    // Messages echo words from the file; however long a damaged word is, each message must stay
    // under 200 characters.
    for (const std::string& m : messages) ASSERT_LT(m.size(), 200u) << what;
    // A reader that returns true has handed on nothing, so the record is not checked.
    if (nothing) return;
    ++imported;
    CheckWorkRecord(w, what);
  });
  EXPECT_GT(imported, 0);
}

TEST(ImportFuzz, Edi) { FuzzMt(Mt::kEdi, importtest::kSite7Edi); }
TEST(ImportFuzz, Emi) { FuzzMt(Mt::kEmi, importtest::kSite12Emi); }
TEST(ImportFuzz, Tbl) { FuzzMt(Mt::kTbl, importtest::kSiteATbl); }

// The header is preset to values a TEM file cannot produce. If the reader reports nothing, it must
// have left them untouched.
void CheckVarno(const std::string& text, const std::string& what) {
  SoundingRecord s;
  s.D.H.SoundingName = "BEFORE";
  s.D.H.PointCount = 500;  // more than a TEM file can give
  s.D.H.SweepCount = 7;
  std::vector<std::string> messages;
  const bool nothing = ReadVarnoLines(SplitTextLines(text), "F.TEM", s, messages);
  if (nothing) {
    ASSERT_EQ(s.D.H.SoundingName, "BEFORE") << what;
    ASSERT_EQ(s.D.H.PointCount, 500) << what;
    ASSERT_EQ(s.D.H.SweepCount, 7) << what;
    return;
  }
  const SoundingData& d = s.D;
  // n points and m sweeps; every array sized by them is checked against them below.
  const int n = d.H.PointCount, m = d.H.SweepCount;
  ASSERT_GE(n, 1) << what;
  ASSERT_LE(n, kVarnoMaxPoints) << what;
  ASSERT_GE(m, 1) << what;
  ASSERT_LE(m, kVarnoMaxSweeps) << what;
  ASSERT_EQ(d.TIME.extent1(), n) << what;
  ASSERT_EQ(d.TIME.extent2(), 2) << what;
  ASSERT_EQ(d.VOLTS.extent1(), n) << what;
  ASSERT_EQ(d.UVOLTS.extent1(), n) << what;
  ASSERT_EQ(s.SVOLT.extent1(), n) << what;
  // Per-sweep arrays, float and integer alike, hold exactly m entries.
  for (const FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT})
    ASSERT_EQ(a->size(), m) << what;
  for (const FArray<std::int32_t>* a : {&d.NTURNS, &d.NSET, &d.KCALC, &d.SweepIntegerA, &d.SweepIntegerB})
    ASSERT_EQ(a->size(), m) << what;
  // NSET holds the end index of each sweep's points. The indices rise strictly and the last one is
  // the point count.
  ASSERT_EQ(d.NSET(m), n) << what;
  for (int k = 2; k <= m; ++k) ASSERT_GT(d.NSET(k), d.NSET(k - 1)) << what;
  for (int i = 1; i <= n; ++i)
    ASSERT_TRUE(Defined(d.TIME(i, 1)) && Defined(d.VOLTS(i, 1)) && Defined(d.UVOLTS(i, 1))) << what;
  for (int k = 1; k <= m; ++k) ASSERT_TRUE(Defined(d.AMPS(k)) && Defined(d.AREA(k))) << what;
}

// CheckVarno already has the (text, description) signature, so it serves directly as the check.
TEST(ImportFuzz, Varno) { ForEachDamage(importtest::kStn101Tem, CheckVarno); }

// Counts far beyond the arrays, and zero and negative ones.
TEST(ImportFuzz, HugeZeroAndNegativeCounts) {
  // Replaces the first occurrence of `from`; the patterns used here are all present in the base
  // EDI text.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  std::string values;
  // 2000 values on a single line, more than the largest count used except the huge ones.
  for (int i = 1; i <= 2000; ++i) values += std::to_string(i) + ".0 ";
  // Counts above the array size, zero, negative, and one too large for a 32-bit int.
  for (const char* count : {"//5000", "//0", "//-3", "//2000", "//99999999999"}) {
    std::string text =
        replaced(importtest::kSite7Edi, ">FREQ //4\n", std::string(">FREQ ") + count + "\n" + values + "\n");
    text = replaced(text, ">RHOXY ROT=ZROT //4\n", std::string(">RHOXY ") + count + "\n" + values + "\n");
    SoundingRecord w;
    ASSERT_EQ(StartMtWorkRecord(w, "F"), 0);
    std::vector<std::string> messages;
    // Only a record the reader reports as read is checked. Refusing the file is an allowed outcome
    // for these counts.
    if (!ReadEdiLines(SplitTextLines(text), 1, w, messages)) CheckWorkRecord(w, count);
  }
  // Sections of 2000 lines stop at 1000 with one message.
  std::string section;
  // EMI data lines with nine fields and frequencies rising from 1.0 to 2000.0.
  for (int i = 1; i <= 2000; ++i) section += std::to_string(i) + ".0 100.0 0 0.05 45 0 1 0 1\n";
  {
    SoundingRecord w;
    ASSERT_EQ(StartMtWorkRecord(w, "F"), 0);
    std::vector<std::string> messages;
    EmiExtras extras;
    // Both sections are cut at 1000 points, and the reading still succeeds.
    ASSERT_FALSE(
        ReadEmiLines(SplitTextLines("ZXY MODE\n" + section + "ZYX MODE\n" + section), w, extras, messages));
    EXPECT_EQ(w.D.H.PointCount, 1000);
    EXPECT_EQ(messages.size(), 2u);  // one per section
    CheckWorkRecord(w, "EMI 2000 lines");
  }
  std::string rows;
  for (int i = 1; i <= 2000; ++i) rows += std::to_string(i) + ".0 100 90 45 40\n";
  // TBL text made of a count line, 2000 value rows, the same count line and 2000 rows read as
  // errors.
  for (const char* count : {"N= 9999", "N= 0", "N= -5", "N= 2000"}) {
    SoundingRecord w;
    ASSERT_EQ(StartMtWorkRecord(w, "F"), 0);
    std::vector<std::string> messages;
    const std::string text = std::string(count) + "\n" + rows + count + "\n" + rows;
    const bool nothing = ReadTblLines(SplitTextLines(text), w, messages);
    // A count of 9999 with only 2000 error rows ends as a premature end of file, so nothing is
    // read.
    if (std::string(count) == "N= 9999") {
      EXPECT_TRUE(nothing);
      continue;
    }
    ASSERT_FALSE(nothing) << count;
    EXPECT_EQ(w.D.H.PointCount, 1000) << count;
    EXPECT_EQ(messages.size(), 1u) << count;
    CheckWorkRecord(w, count);
  }
  // 200 TEM data lines: 90 are read.
  std::string tem = importtest::kStn101Tem;
  // find gives the first newline of the blank line pair; +1 keeps the line end of the 3rd data
  // line and drops the blank line and the second sweep.
  tem = tem.substr(0, tem.find("\n\n") + 1);
  // Adds 197 lines, all numbered 4 with time 1.0, giving 200 data lines in the single sweep.
  for (int i = 4; i <= 200; ++i) tem += "    4       1.0000      12.3456       8.0000\n";
  CheckVarno(tem, "200 data lines");
  // CheckVarno keeps its record to itself, so the text is read again here to see the count and
  // messages.
  SoundingRecord s;
  std::vector<std::string> messages;
  ASSERT_FALSE(ReadVarnoLines(SplitTextLines(tem), "F.TEM", s, messages));
  // Of the 200 data lines, 90 are kept, and keeping them raises no message.
  EXPECT_EQ(s.D.H.PointCount, 90);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
