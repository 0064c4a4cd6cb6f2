// Damaged and hostile files for the row reader and every flat import: every
// truncation and every single-byte change of small valid files, and lines
// that are huge, wordy, NaN-filled, NUL-filled or split by lone CRs, with
// huge column numbers. Each run ends, and leaves a record whose counts match
// its arrays (the sanitizer build watches every access).

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

#include "exchange/exchange_state.h"
#include "exchange/flat_data_imports.h"
#include "exchange/flat_model_import.h"
#include "exchange/flat_resistivity_import.h"
#include "exchange/text_lines.h"
#include "exchange/well_log_import.h"
#include "flat_test_support.h"
#include "import_fixtures.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "support/memory_limit.h"
#include "support/record_snapshot.h"

namespace {

using flattest::Columns;
using flattest::DataConsistent;

bool ModelConsistent(const SoundingRecord& s) {
  const LayerModel& m = s.M;
  return m.ParameterCount == m.LayerCount - 1 + m.LayerCount * m.ValuesPerLayer &&
         m.PAR.size() >= m.ParameterCount && m.PARU.size() >= m.ParameterCount &&
         m.LFIX.size() >= m.ParameterCount;
}

bool SweepsConsistent(const SoundingRecord& s) {
  const SoundingData& d = s.D;
  const int n = d.H.SweepCount;
  if (d.NSET.size() < n || d.KCALC.size() < n) return false;
  for (const FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT})
    if (a->size() < n) return false;
  if (d.NTURNS.size() < n) return false;
  for (int j = 1; j <= n; ++j)
    if (d.NSET(j) < 0 || d.NSET(j) > d.H.PointCount) return false;
  return true;
}

// One import over a text: the record it works on, and what must hold after.
struct Import {
  const char* name;
  const char* valid;
  std::function<void(const std::string&, SoundingRecord&, WellLogRecord&)> run;
};

const SoundingRecord& Base() {
  static const SoundingRecord base = flattest::DefaultSounding();
  return base;
}

std::vector<Import> Imports() {
  return {
      {"resistivity", "AB/2 MN V I IP\n1 0.5 2.5 1 4\n2 0.5 1.25 1 5\n4 2 0.5 1 6\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         FlatResistivityFromText(t, Columns({1, 3, 2, 4, 5}), "r", 0, s);
       }},
      {"maxmin", "F IP Q\n110 -2.5 3.25\n220 -1.5 4.75\n440 -1 5\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         s.D.H.DataType = "Horizontal Coplanar";
         s.D.H.SoundingMode = 2;
         FlatMaxMinFromText(t, Columns({1, 2, 3}), "m", s);
       }},
      {"em", "9800,10,1,12.5,20\n9800,20,1,14,22\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         FlatEmConductivityFromText(t, Columns({1, 2, 3, 4, 5}), "e", s);
       }},
      {"mt", "100 120 45 5 0 1.2\n10 150 50 6 0 1\n1 200 55\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         FlatMtFromText(t, Columns({1, 2, 3, 4, 6}), true, "t", s);
       }},
      {"tem", "1 0.1 250\n2 0.2 110\n3 0.4 40\n4 0.1 260\n5 0.2 115\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         s.D.H.DataType = "Central Loop TEM";
         FlatTemFromText(t, Columns({2, 3}), 3, "t", s);
       }},
      {"model", "1 100 10 10\n2 10 20 30\n3 1000\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         FlatModelFromText(t, Columns({4, 2, 0}), true, "m", s);
       }},
      {"ip model", "1 100 5 10\n2 10 6 20\n3 1000 7\n",
       [](const std::string& t, SoundingRecord& s, WellLogRecord&) {
         s.M.ValuesPerLayer = 2;
         AllocateModelArrays(s.M);
         FlatModelFromText(t, Columns({4, 2, 3}), false, "m", s);
       }},
      {"well log", "D G R\n10 55 50\n20 60 100\n30 58 25\n",
       [](const std::string& t, SoundingRecord&, WellLogRecord& w) {
         FlatWellLogFromText(t, Columns({1, 3}), true, "w", w);
       }},
  };
}

void RunChecked(const Import& imp, const std::string& text) {
  SoundingRecord s = Base();
  WellLogRecord w;
  KitScriptBegin();
  KitScriptAnswerMessageBox(kKitAnswerOk);  // "No layers ..." or "Fewer than two samples ..."
  imp.run(text, s, w);
  KitScriptEnd();
  ASSERT_TRUE(DataConsistent(s)) << imp.name << ": " << text;
  ASSERT_TRUE(SweepsConsistent(s)) << imp.name << ": " << text;
  if (s.M.LayerCount > 0) {
    ASSERT_TRUE(ModelConsistent(s)) << imp.name << ": " << text;
  }
  ASSERT_TRUE(WellLogConsistent(w)) << imp.name << ": " << text;
}

TEST(FlatDamagedFiles, EveryTruncationAndSingleByteChange) {
  const char replacements[] = {'\0', '\n', '\r', ',', ' ',  '-',    '.',
                               'e',  'D',  '9',  '0', '\t', '\x7f', '\xff'};
  for (const Import& imp : Imports()) {
    const std::string valid = imp.valid;
    for (std::size_t n = 0; n <= valid.size(); ++n) RunChecked(imp, valid.substr(0, n));
    for (std::size_t i = 0; i < valid.size(); ++i) {
      for (char c : replacements) {
        std::string text = valid;
        text[i] = c;
        RunChecked(imp, text);
      }
    }
  }
}

constexpr char kNulText[] = "1 2 3\0 4 5 6\n\0\0\0\n7 8 9 10 11 12\n";

TEST(FlatDamagedFiles, HugeLinesManyWordsNanNulLoneCrAndHugeColumns) {
  std::string longLine(100 * 1024, '7');
  std::string manyWords;
  for (int i = 0; i < 10000; ++i) manyWords += std::to_string(i % 97) + (i % 3 ? " " : ",");
  const std::string hostile[] = {
      longLine + "\n" + longLine + " 1 2 3\n",
      manyWords + "\n" + manyWords + "\n",
      "NaN NaN NaN NaN NaN NaN\nInf -Inf 1e39 -1e39 1e-50 0\n",
      std::string(kNulText, sizeof kNulText - 1),
      "1 0.1 5\r2 0.2 4\r3 0.3 3\r\r\n\r",
      "1e99999999999999999999 1 2 3 4 5\n1 2 3 4 5 6\n",
  };
  for (const Import& imp : Imports()) {
    for (const std::string& text : hostile) RunChecked(imp, text);
  }
  // Huge and negative column numbers and row limits never index anything.
  const auto lines = SplitTextLines(manyWords);
  for (int col : {INT_MAX, INT_MIN, -1, 0, 9999, 10000, 10001}) {
    for (int limit : {INT_MAX, INT_MIN, 0, 1}) {
      const FlatRow row = ExamineFlatRow(lines[0], 1, Columns({col, 1, col, col, 2}, limit, limit));
      EXPECT_LE(row.words, 10000);
    }
    SoundingRecord s = Base();
    FlatResistivityFromText(manyWords, Columns({col, col, col, col, col}, INT_MIN, INT_MIN), "x", 0, s);
    EXPECT_TRUE(DataConsistent(s));
  }
}

// Under a memory limit, an import whose line or whose arrays cannot be held
// says "Cannot allocate data arrays" and leaves the record as it was. Runs in
// a child process (the limit is on the address space, which the sanitizers
// reserve in bulk, so the sanitizer build skips it).
TEST(FlatDamagedFilesDeathTest, AnAllocationFailureIsReportedAndChangesNothing) {
#if !MEMORY_LIMIT_TESTS
  GTEST_SKIP() << "address-space limit under the address sanitizer";
#else
  importtest::TempDir dir;
  const std::string longLine = dir.Write("long.dat", std::string(40u << 20, '7') + " 1\n").string();
  std::string rows;
  for (int i = 0; i < 3000000; ++i) rows += "1 2\n";
  const std::string many = dir.Write("many.dat", rows).string();
  rows.clear();
  rows.shrink_to_fit();
  const auto underLimit = [&] {
    // No progress dialog however long the rows take (on a busy machine): the
    // forked child has none of Qt's painting threads and would wait forever.
    ImportProgressDelaySeconds = 1e9;
    LimitAddressSpaceToCurrentPlus(24u << 20);
    bool ok = true;
    for (const std::string& path : {longLine, many}) {
      KitScriptBegin();
      KitScriptAnswerMessageBox(kKitAnswerOk);
      SoundingRecord s = Base();
      s.D.H.VoltageCurrentData = false;
      const recordsnap::Snapshot before = recordsnap::Of(s);
      const FlatColumnChoice ch = Columns({1, 2, 0, 0});
      FlatRowSource src;
      ok = ok && OpenFlatRowSource(path, 2, src) == 0;
      const Logical st =
          RunFlatImport(src, ch, [&] { return FlatResistivityFromSource(src, ch, "x", 0, s); });
      ok = ok && static_cast<bool>(st) && recordsnap::Changed(before, recordsnap::Of(s)).empty() &&
           KitScriptMessageBoxes().size() == 1 &&
           KitScriptMessageBoxes()[0].message == "Cannot allocate data arrays";
      KitScriptEnd();
    }
    std::_Exit(ok ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
