#pragma once
// Runs the whole program in process, offscreen, under the kit's test script:
// a private settings folder (XDG_CONFIG_HOME) and a private working directory
// per test, so the settings file and the trace file of one test never meet
// another's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "core/core_state.h"
#include "core/data_array_fit.h"
#include "core/document_check.h"
#include "editors/editors_state.h"
#include "forward/em_hankel.h"
#include "forward/forward_state.h"
#include "forward/select_forward.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_frame_image.h"
#include "inversion/inversion_control.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/resource_types.h"
#include "shell/document_changes.h"
#include "shell/document_check_after_command.h"
#include "shell/main_program.h"
#include "shell/shell_state.h"
#include "support/document_snapshot.h"

namespace shelltest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

// The whole document as the shell holds it (recordsnap::OfDocument: S and SM
// field by field, SM's shared data, the graph frames, the inversion settings,
// the document's file and the last file), with what the shell keeps beside
// it: the well log and its frames, the view flags that the commands set, the
// MaxMin fixed quantities and TEM time unit that the parameter dialogs
// write, and the main window's title. Compare two with
// recordsnap::Changed(before, after), which names what changed.
inline recordsnap::Snapshot DocumentSnapshot(const ShellStateRecord& sh) {
  recordsnap::Snapshot out = recordsnap::OfDocument(
      {sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, sh.Files.DocumentPath, sh.Files.LastFileName});
  std::uint8_t frame[kGraphFrameBytes];
  for (std::size_t k = 0; k < sh.WellLogFrames.size(); ++k) {
    PackGraphFrame(sh.WellLogFrames[k], frame);
    out.AddBytes("WellLogFrames[" + std::to_string(k) + "]", frame, sizeof frame);
  }
  out.Append(recordsnap::Of(sh.WellLog, "WellLog."));
  const ViewFlagsRecord& v = ViewFlags;
  const std::pair<const char*, Logical> flags[] = {{"LZOOM", v.LZOOM},
                                                   {"LEQUIV", v.LEQUIV},
                                                   {"LAYERED", v.LAYERED},
                                                   {"LSMOOTH", v.LSMOOTH},
                                                   {"LMODONDAT", v.LMODONDAT},
                                                   {"ShowVoltage", v.ShowVoltage},
                                                   {"LinearTimeScale", v.LinearTimeScale}};
  for (const auto& [name, flag] : flags)
    out.AddText(std::string("ViewFlags.") + name, recordsnap::Value(flag));
  const MaxMinFixedRecord& f = MaxMinFixedParameters;
  out.AddText("MaxMinFixed", recordsnap::Value(f.Height) + " " + recordsnap::Value(f.Spacing) + " " +
                                 recordsnap::Value(f.Frequency));
  out.AddText("TimeUnitCode", std::to_string(TimeUnitCode));
  out.AddText("title", KitWindowIsOpen(kKitMainWindow) ? KitScriptWindowTitle(kKitMainWindow) : "");
  return out;
}

// While it lives, the main loop's document check says nothing: for a test
// that takes a document it broke on purpose (a value that is not finite, a
// flag without its arrays) through the loop.
class BrokenDocumentAllowed {
 public:
  BrokenDocumentAllowed() : was_(BrokenDocumentResponseInForce()) {
    SetBrokenDocumentResponse(BrokenDocumentResponse::kIgnore);
  }
  ~BrokenDocumentAllowed() { SetBrokenDocumentResponse(was_); }
  BrokenDocumentAllowed(const BrokenDocumentAllowed&) = delete;
  BrokenDocumentAllowed& operator=(const BrokenDocumentAllowed&) = delete;

 private:
  BrokenDocumentResponse was_;
};

// The result arrays of r's model, zero, so that a test may set InversionValid
// and EquivalenceValid on a document that stays consistent.
inline void GiveResultArrays(SoundingRecord& r) {
  const int n = std::max(r.M.ParameterCount, 0), layers = std::max(r.M.LayerCount, 0);
  r.RESOLV.allocate(n * (n + 1) / 2);
  r.EQUIVA.allocate(2 * n, n);
  r.PARMIN.allocate(n);
  r.PARMAX.allocate(n);
  r.ERER.allocate(2 * n);
  r.ZNMIN.allocate(layers);
  r.ZNMAX.allocate(layers);
}

// A step for the TEM editor a flat TEM import opens: a loop of 100 m by 100 m and
// the one sweep (25 Hz, coil area 5 m2, 5 A, 5 turns) typed, then OK.
inline void AddTemLoopAndSweepStep() {
  KitScriptAddStep([] {
    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
    KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
    for (int column : {2, 4, 5, 6})
      KitScriptUserGridCell(kDialogTemData, kGridTemSweeps, column, 1, column == 2 ? "25" : "5");
    KitScriptUserClick(kDialogTemData, kButtonOk);
  });
}

// The answers File > Import > DC Resistivity/IP Data asks for to read `file`
// as a Schlumberger sounding of apparent resistivity with IP in PFE, its
// columns AB/2, MN, apparent resistivity and IP (1 to 4).
inline void AnswerSchlumbergerIpImport(const fs::path& file) {
  KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                        {{kRadioSchlumberger, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
  KitScriptAnswerFileSelector(file.string());
  KitScriptAnswerDialog(kDialogFlatColumnsResistivityIp, kButtonOk,
                        {{kFieldFlatSpacingColumn, "1"},
                         {kFieldFlatMnColumn, "2"},
                         {kFieldFlatValueColumn, "3"},
                         {kFieldFlatIpColumn, "4"}});
}

// "" when SM's data part is S's; else the fields that differ.
inline std::string SmoothDataPartDifferences(const ShellStateRecord& sh) {
  return recordsnap::Changed(recordsnap::Of(sh.S.D), recordsnap::Of(sh.SM.D));
}

// "" when r holds no valid synthetics, or synthetics and misfit words that a
// forward run of its model on its data part, as they now stand, gives again
// (within 1e-5 of the value, or of 1 for values below 1); else the first value
// that differs. A misfit word of kUnratedMisfit claims no figure (it is never
// shown; Open puts it in place of a word that is not finite) and passes. The
// run is made on a copy, with the trace file's writer silenced, so the check
// changes nothing.
inline std::string StaleSynthetics(const SoundingRecord& r) {
  if (!static_cast<bool>(r.SyntheticsValid)) return "";
  SoundingRecord fresh = r;
  fresh.SyntheticsValid = false;
  const HankelLineWriter trace = QhanklTraceWriter();
  SetQhanklTraceWriter(nullptr);
  SelectForwardModel(fresh)(fresh);
  SetQhanklTraceWriter(trace);
  if (!static_cast<bool>(fresh.SyntheticsValid)) return "a forward run computes no synthetic";
  const auto near = [](float a, float b) {
    if (a == b || (std::isnan(a) && std::isnan(b))) return true;
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
  };
  const auto text = [](float held, float now) {
    return " holds " + recordsnap::Value(held) + ", a forward run gives " + recordsnap::Value(now);
  };
  const int points = r.D.H.PointCount, columns = r.D.H.ValueCount;
  if (r.SVOLT.extent1() < points || r.SVOLT.extent2() < columns) return "SVOLT smaller than the data";
  for (int j = 1; j <= columns; ++j)
    for (int i = 1; i <= points; ++i)
      if (!near(r.SVOLT(i, j), fresh.SVOLT(i, j)))
        return "SVOLT(" + std::to_string(i) + "," + std::to_string(j) + ")" +
               text(r.SVOLT(i, j), fresh.SVOLT(i, j));
  const std::pair<const char*, float SoundingRecord::*> words[] = {
      {"LogMisfit", &SoundingRecord::LogMisfit},
      {"PercentMisfit", &SoundingRecord::PercentMisfit},
      {"SecondMisfit", &SoundingRecord::SecondMisfit}};
  for (const auto& [name, word] : words)
    if (r.*word != kUnratedMisfit && !near(r.*word, fresh.*word)) return name + text(r.*word, fresh.*word);
  return "";
}

// What a forward run leaves in r, in place of a test's bare SyntheticsValid:
// its model's response to its data part, rated. True when it computed one.
inline bool ComputeSynthetics(SoundingRecord& r) {
  r.SyntheticsValid = false;
  SelectForwardModel(r)(r);
  return static_cast<bool>(r.SyntheticsValid);
}

// S's data type changed by a test (to see a command refuse it), with SM seeing
// the same and no voltage and current columns claimed, or held, for data that
// have none. The coil types get the three abscissa rows (frequency, spacing,
// height) and two values they read at every point; synthetics of another
// value count are sized anew and hold no results.
inline void SetDataType(ShellStateRecord& sh, const char* type) {
  SoundingDataHeader& h = sh.S.D.H;
  h.DataType = type;
  if (!IsDcType(h.DataType)) h.VoltageCurrentData = false;
  if (IsMaxMinType(h.DataType) || IsEmConductivityType(h.DataType)) {
    h.AbscissaRows = std::max(h.AbscissaRows, 3);
    h.ValueCount = std::max(h.ValueCount, 2);
  }
  ASSERT_EQ(FitDataArraysToCounts(sh.S.D), 0);
  for (SoundingRecord* r : {&sh.S, &sh.SM}) {
    if (r->SVOLT.extent2() == h.ValueCount) continue;
    ASSERT_EQ(AllocateSynthetics(*r, h), 0);
    r->SyntheticsValid = false;
    DropInversionResults(*r);
  }
  CopyDataPartToSmooth(sh.S, sh.SM);
}

// True when field `name` of a picture is a result array (RESOLV, or one of
// the equivalence arrays, of S or SM) that the validity flag of its record in
// that picture does not claim: Save writes no such array, and Open holds none.
inline bool UnclaimedResultArray(const recordsnap::Snapshot& picture, const std::string& name) {
  for (const std::string record : {"S.", "SM."}) {
    if (!name.starts_with(record)) continue;
    const std::string word = name.substr(record.size());
    const char* flag = word == "RESOLV" ? "InversionValid"
                       : word == "EQUIVA" || word == "PARMIN" || word == "PARMAX" || word == "ERER" ||
                               word == "ZNMIN" || word == "ZNMAX"
                           ? "EquivalenceValid"
                           : nullptr;
    return flag != nullptr && picture.Get(record + flag) == "0";
  }
  return false;
}

// What differs between two pictures of a record, one taken before Save As and
// one after Open of that file, leaving out what a project file cannot tell
// apart: an array never allocated and one of no elements; a result array that
// no validity flag claims in either picture, which the file does not store;
// the TEM file integers, which the file does not store; the per-sweep entries
// past the sweep count; columns past the value count.
inline std::string ReopenedDifferences(const recordsnap::Snapshot& was, const recordsnap::Snapshot& now,
                                       int sweeps) {
  const auto perSweep = [](const std::string& name) {
    for (const char* a : {"AMPS", "RAMP", "FREQ", "AREA", "TSHIFT", "NTURNS", "NSET", "KCALC"})
      if (name.ends_with(std::string(".") + a)) return true;
    return false;
  };
  recordsnap::Snapshot a, b;
  for (const recordsnap::Field& f : was.fields) {
    bool same = f.name.ends_with("SweepIntegerA") || f.name.ends_with("SweepIntegerB") ||
                (UnclaimedResultArray(was, f.name) && UnclaimedResultArray(now, f.name));
    for (const recordsnap::Field& g : now.fields) {
      if (g.name != f.name) continue;
      if (f.bytes.empty() && g.bytes.empty() && f.elementBytes > 0) same = true;
      const std::size_t used = 4 * static_cast<std::size_t>(sweeps);
      if (perSweep(f.name) && f.bytes.size() >= used && g.bytes.size() >= used &&
          f.bytes.compare(0, used, g.bytes, 0, used) == 0)
        same = true;
      // Entries past what the file keeps (the result arrays may be longer
      // than the model needs): the entries it keeps agree.
      const recordsnap::Field& shorter = f.bytes.size() < g.bytes.size() ? f : g;
      const recordsnap::Field& longer = f.bytes.size() < g.bytes.size() ? g : f;
      const bool columns = f.n1 == g.n1 || (f.n2 <= 1 && g.n2 <= 1);
      if (columns && f.elementBytes > 0 && longer.bytes.compare(0, shorter.bytes.size(), shorter.bytes) == 0)
        same = true;
    }
    if (same) continue;
    a.fields.push_back(f);
    for (const recordsnap::Field& g : now.fields)
      if (g.name == f.name) b.fields.push_back(g);
  }
  return recordsnap::Changed(a, b);
}

// A fresh folder under the system's temporary folder, removed by the destructor.
class ScratchDir {
 public:
  // Short names: settings keep directories of up to 80 characters.
  explicit ScratchDir(const std::string& tag) {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("vs-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : config_("config"), work_("work") {}

  void SetUp() override {
    oldCwd_ = fs::current_path();
    fs::current_path(work_.path());
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) oldXdg_ = x;
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    KitScriptBegin();
  }

  void TearDown() override {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    fs::current_path(oldCwd_);
    if (oldXdg_.empty()) {
      unsetenv("XDG_CONFIG_HOME");
    } else {
      setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    }
  }

  fs::path SettingsPath() const { return config_.path() / "Vostrane" / "ZOLT.INI"; }
  fs::path WorkDir() const { return work_.path(); }

  void WriteSettings(const std::string& text) {
    fs::create_directories(SettingsPath().parent_path());
    WriteFile(SettingsPath(), text);
  }

  // Starts the program and runs the loop head once.
  void StartProgram() {
    ASSERT_EQ(MainStartUp(), 0);
    MainLoopHead();
    ExpectConsistentDocument();
  }

  // Injects one command from the main window and runs the loop over the queue;
  // the document must be consistent afterwards, whatever the command did.
  // A document a test marked Saved by hand, which nothing took as saved, is
  // taken as the one its file holds; one the program holds as saved is not
  // taken again: what changed since (the file replaced or removed, a record
  // set by hand) counts at this command.
  // File > Import > ASCII Model File of `text` (a value and a thickness a row,
  // the half-space a row of the value alone), written beside the work as `name`.
  void ImportModelText(const std::string& text, const char* name = "model.txt") {
    const std::string path = (WorkDir() / name).string();
    WriteFile(path, text);
    KitScriptAnswerFileSelector(path);
    KitScriptAnswerDialog(
        kDialogFlatColumnsModel, kButtonOk,
        {{kFieldFlatValueColumn, "1"}, {kFieldModelDistanceColumn, "2"}, {kFieldModelThickness, "x"}});
    ASSERT_TRUE(Command(kCmdImportModel));
  }

  // A small sounding of `kind` ("MaxMin", "EM conductivity", "MT" or "TEM")
  // written beside the work and imported through File > Import, its dialogs
  // answered: four or three points, one sweep.
  void ImportSmallSounding(const std::string& kind) {
    const auto file = [this](const char* name, const char* text) {
      WriteFile(WorkDir() / name, text);
      KitScriptAnswerFileSelector((WorkDir() / name).string());
    };
    if (kind == "MaxMin") {
      KitScriptPresetDialog(kDialogNewMaxMin,
                            {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "100"}, {kFieldFixed2, "1"}});
      KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
      file("maxmin.dat", "100 -5 3\n400 -8 6\n1600 -12 10\n6400 -20 15\n");
      KitScriptAnswerDialog(kDialogFlatColumnsMaxMin, kButtonOk,
                            {{kFieldMaxMinAbscissaColumn, "1"},
                             {kFieldMaxMinInPhaseColumn, "2"},
                             {kFieldMaxMinQuadratureColumn, "3"}});
      ASSERT_TRUE(Command(kCmdImportMaxMinData));
    } else if (kind == "EM conductivity") {
      file("em.dat", "9800 10 1 30 40\n9800 20 1 32 44\n9800 40 1 35 47\n9800 80 1 38 50\n");
      KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk,
                            {{kFieldEmFrequencyColumn, "1"},
                             {kFieldEmSpacingColumn, "2"},
                             {kFieldEmHeightColumn, "3"},
                             {kFieldEmHmdColumn, "4"},
                             {kFieldEmVmdColumn, "5"}});
      ASSERT_TRUE(Command(kCmdImportEmConductivityData));
    } else if (kind == "MT") {
      file("mt.dat", "100 120 45 5 1\n10 150 50 6 1\n1 200 55 5 2\n0.1 260 52 4 2\n");
      KitScriptAnswerDialog(kDialogFlatColumnsMt, kButtonOk,
                            {{kFieldMtFrequencyColumn, "1"},
                             {kFieldMtResistivityColumn, "2"},
                             {kFieldMtPhaseColumn, "3"},
                             {kFieldMtRhoErrorColumn, "4"},
                             {kFieldMtPhaseErrorColumn, "5"}});
      ASSERT_TRUE(Command(kCmdImportMtData));
    } else if (kind == "TEM") {
      KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioCentralLoop, "x"}, {kRadioMilliseconds, "x"}});
      file("tem.dat", "0.1 500\n0.2 200\n0.4 80\n");
      KitScriptAnswerDialog(kDialogFlatColumnsTem, kButtonOk,
                            {{kFieldTemTimeColumn, "1"}, {kFieldTemVoltageColumn, "2"}});
      AddTemLoopAndSweepStep();
      ASSERT_TRUE(Command(kCmdImportTemData));
    } else {
      FAIL() << kind;
    }
  }

  bool Command(int id, int window = kKitMainWindow) {
    if (static_cast<bool>(Shell().S.Saved) && !Shell().SavedContentTaken) TakeSavedDocument();
    KitScriptCommand(id, window);
    const bool ran = MainRunQueuedMessages();
    SCOPED_TRACE("after command " + std::to_string(id));
    ExpectConsistentDocument();
    return ran;
  }

  // File > Import > Well Log File of a five-sample log ("five.log" in the work folder:
  // depths 10 to 50 m, resistivities 1, 10, 10, 100 and 100): the well-log window opens.
  void ImportFiveSampleWellLog() {
    WriteFile(WorkDir() / "five.log", "DEPTH RES\n10 1\n20 10\n30 10\n40 100\n50 100\n");
    KitScriptAnswerFileSelector((WorkDir() / "five.log").string());
    KitScriptAnswerDialog(
        kDialogFlatColumnsWellLog, kButtonOk,
        {{kFieldWellDepthColumn, "1"}, {kFieldFlatValueColumn, "2"}, {kFieldWellTimes1000, "0"}});
    ASSERT_TRUE(Command(kCmdImportWellLog));
    ASSERT_GT(Shell().WellLogWindowHandle, 0);
  }

  // Every invariant of S and SM holds (the check the project-file writer makes),
  // SM's copy of S's data header is S's header as it now stands, and the
  // synthetics of both that count as valid are their models' response now.
  static void ExpectConsistentDocument() {
    EXPECT_EQ(DocumentInconsistency(Shell().S, Shell().SM), "") << "the document after a command";
    EXPECT_EQ(SmoothDataPartDifferences(Shell()), "") << "SM's data part after a command";
    ExpectCurrentSynthetics();
  }
  // The synthetics and misfits of S and SM that count as valid are what their
  // models give on the data now (StaleSynthetics). Also after the release
  // that ends a mouse gesture; not while a layer is dragged, when the model
  // follows the mouse and its response waits for the release.
  static void ExpectCurrentSynthetics() {
    EXPECT_EQ(StaleSynthetics(Shell().S), "") << "S's synthetics after a command";
    EXPECT_EQ(StaleSynthetics(Shell().SM), "") << "SM's synthetics after a command";
  }

  static std::string Status(int part) { return KitScriptStatusBarText(kKitMainWindow, part); }
  static int Checked(int item) { return KitScriptMenuState(kKitMainWindow, item, kKitItemChecked); }
  static int Enabled(int item) { return KitScriptMenuState(kKitMainWindow, item, kKitItemEnabled); }

  ScratchDir config_;
  ScratchDir work_;
  fs::path oldCwd_;
  std::string oldXdg_;
};

}  // namespace shelltest
