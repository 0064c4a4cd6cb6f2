// Each flat import asks for its file with its own filter and title in the
// selector's open form; a cancelled selector leaves the record whole.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "editors/editors_state.h"
#include "exchange/flat_data_imports.h"
#include "exchange/flat_model_import.h"
#include "exchange/flat_resistivity_import.h"
#include "exchange/well_log_import.h"
#include "flat_test_support.h"
#include "kit/kit_script.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/resource_types.h"
#include "support/record_snapshot.h"

namespace {

TEST(FlatImportFileChoice, FiltersTitlesAndCancel) {
  struct Case {
    const char* label;
    const char* pattern;
    // Every import takes both records so sounding and well-log imports share one table. Each
    // function makes the record changes that select its file kind before it calls the import.
    std::function<void(SoundingRecord&, WellLogRecord&, Logical&)> run;
  };
  const Case cases[] = {
      {"Flat ASCII Resistivity Data File", "*.DAT",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatResistivityData(s, st); }},
      {"Flat ASCII Resistivity/IP Data File", "*.DAT",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatResistivityIpData(s, st); }},
      {"Flat ASCII MaxMin Data File", "*.DAT",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatMaxMinData(s, st); }},
      {"Flat ASCII EM Conductivity Data File", "*.DAT",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatEmConductivityData(s, st); }},
      {"Flat ASCII MT Data File", "*.DAT",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatMtData(s, st); }},
      {"Flat ASCII TEM Data File", "*.DAT",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatTemData(s, st); }},
      {"Flat ASCII Resistivity Model File", "*.MDL",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) { ImportFlatModelFile(s, st); }},
      {"Flat ASCII Resistivity/IP Model File", "*.MDL",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) {
         // Two values per layer is what makes the model import ask for the resistivity/IP model
         // file instead of the plain model file.
         s.M.ValuesPerLayer = 2;
         ImportFlatModelFile(s, st);
       }},
      {"Flat ASCII Conductivity Model File", "*.MDL",
       [](SoundingRecord& s, WellLogRecord&, Logical& st) {
         // The EM conductivity data type selects the conductivity model file's filter and title.
         s.D.H.DataType = "EM Conductivity Data";
         ImportFlatModelFile(s, st);
       }},
      {"Flat ASCII Well Log File", "*.LOG",
       [](SoundingRecord&, WellLogRecord& w, Logical& st) { ImportFlatWellLogFile(w, st); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    KitScriptBegin();
    // Queues a cancel for the next file selector, so the import is cancelled before any file is
    // read.
    KitScriptCancelFileSelector();
    SoundingRecord s = flattest::DefaultSounding();
    WellLogRecord w;
    Logical status;
    c.run(s, w, status);
    const recordsnap::Snapshot after = recordsnap::Of(s), afterLog = recordsnap::Of(w);
    // A cancelled selector is reported as refused, not as success.
    EXPECT_TRUE(static_cast<bool>(status));
    ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
    const KitScriptFileSelector& f = KitScriptFileSelectors()[0];
    // The filter is the label and then the pattern, each followed by a bar.
    EXPECT_EQ(f.filter, std::string(c.label) + "|" + c.pattern + "|");
    EXPECT_EQ(f.title, c.label);
    EXPECT_EQ(f.flags, 42);
    // The comparison record gets the same pre-call changes the case function made, so any
    // remaining difference is the import's own.
    SoundingRecord fresh = flattest::DefaultSounding();
    WellLogRecord freshLog;
    Logical unused;
    if (std::string(c.label).find("IP Model") != std::string::npos) fresh.M.ValuesPerLayer = 2;
    if (std::string(c.label).find("Conductivity Model") != std::string::npos)
      fresh.D.H.DataType = "EM Conductivity Data";
    EXPECT_EQ(recordsnap::Changed(recordsnap::Of(fresh), after), "");
    EXPECT_EQ(recordsnap::Changed(recordsnap::Of(freshLog), afterLog), "");
    KitScriptEnd();
  }
}

// The time unit chosen in the new TEM sounding dialog is the one the import
// converts by: times in seconds become milliseconds, microseconds too.
TEST(FlatImportFileChoice, TemTimesFollowTheChosenTimeUnit) {
  namespace fs = std::filesystem;
  // The process id in the name keeps concurrent runs from sharing one file.
  const fs::path file = fs::temp_directory_path() / ("vs-tem-units-" + std::to_string(::getpid()) + ".DAT");
  std::ofstream(file) << "0.0015 100\n0.0025 50\n";
  struct Case {
    int unit;
    float first, second;  // ms
  } const cases[] = {{3, 1.5f, 2.5f}, {1, 0.0000015f, 0.0000025f}, {2, 0.0015f, 0.0025f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    KitScriptBegin();
    // TimeUnitCode is a global that the TEM import reads, so it is set before the import runs.
    TimeUnitCode = c.unit;
    // The answers are queued in the order the import asks: the file first, then the column dialog
    // with time in column 1 and voltage in column 2.
    KitScriptAnswerFileSelector(file.string());
    KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                          {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
    SoundingRecord s = flattest::DefaultSounding();
    s.D.H.DataType = "Central Loop TEM";
    Logical status;
    ImportFlatTemData(s, status);
    ASSERT_FALSE(static_cast<bool>(status));
    ASSERT_EQ(s.D.H.PointCount, 2);
    EXPECT_FLOAT_EQ(s.D.TIME(1, 1), c.first);
    EXPECT_FLOAT_EQ(s.D.TIME(2, 1), c.second);
    KitScriptEnd();
  }
  // The global outlives the test, so it is left at 2, the unit that keeps values unchanged.
  TimeUnitCode = 2;
  fs::remove(file);
}

}  // namespace
