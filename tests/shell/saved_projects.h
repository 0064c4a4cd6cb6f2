#pragma once
// Saved projects of each data type, for the tests that damage them: a
// sounding of each type, inverted, analysed for equivalence and with a
// smooth model where its type has them, saved by File > Save As into a
// folder of its own (in memory where the system has one).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "core/document_check.h"
#include "forward/forward_state.h"
#include "graphs/graph_layout.h"
#include "projectfile/project_file_command.h"
#include "resources/command_ids.h"
#include "shell/document_reset.h"
#include "shell/project_open.h"
#include "shell_fixture.h"

namespace savedprojects {

namespace fs = std::filesystem;

struct SoundingKind {
  const char* name;
  int newCommand;  // the New Sounding command whose document reset the sounding takes
  bool model;      // the type has forward models, inversion, equivalence and a smooth model
  int shards;      // tests the sweep of its file is cut into
};

constexpr SoundingKind kKinds[] = {
    {"DC", kCmdNewDcSounding, true, 4},
    {"DCIP", kCmdNewDcIpSounding, true, 4},
    {"MT", kCmdNewMtSounding, true, 3},
    {"MaxMin", kCmdNewMaxMinSounding, true, 3},
    {"EMConductivity", kCmdNewEmConductivitySounding, true, 2},
    {"TEM", kCmdNewTemSounding, false, 1},
};

// The data part of S for a kind; the DC kind keeps the start-up sounding (22
// Schlumberger points with voltage and current).
inline void FillData(ShellStateRecord& sh, const std::string& kind) {
  SoundingData& d = sh.S.D;
  if (kind == "DC") return;
  SoundingDataHeader& h = d.H;
  h.VoltageCurrentData = false;
  h.ShiftCount = 0;
  d.ShiftFactors.deallocate();
  d.ShiftSegmentStarts.deallocate();
  h.SweepCount = 1;
  h.SoundingMode = 1;
  h.LengthUnits = "(meters)";
  if (kind == "DCIP") {
    h.DataType = "Schlumberger Array";
    h.PointCount = 14, h.ValueCount = 2, h.AbscissaRows = 2;
    h.IpUnits = "(mSec)";
  } else if (kind == "MT") {
    h.DataType = "Magnetotelluric Data";
    h.PointCount = 16, h.ValueCount = 2, h.AbscissaRows = 1;
  } else if (kind == "MaxMin") {
    h.DataType = "Horizontal Coplanar";
    h.PointCount = 8, h.ValueCount = 2, h.AbscissaRows = 3;
  } else if (kind == "EMConductivity") {
    h.DataType = "EM Conductivity Data";
    h.PointCount = 6, h.ValueCount = 2, h.AbscissaRows = 3;
  } else {  // three TEM sweeps of four gates each
    h.DataType = "Central Loop TEM";
    h.PointCount = 12, h.ValueCount = 1, h.AbscissaRows = 1, h.SweepCount = 3;
    h.VoltageUnits = "(Uv/aMP)";
    h.LoopSize = {100.0f, 100.0f};
  }
  ASSERT_EQ(AllocateDataArrays(d), 0);
  const int n = h.PointCount;
  for (int k = 1; k <= h.SweepCount; ++k) {
    d.NSET(k) = h.SweepCount == 1 ? n : 4 * k;
    d.KCALC(k) = 2 + k;
    d.AMPS(k) = 10.0f;
    d.NTURNS(k) = 1;  // a TEM loop of one turn: its readings convert to apparent resistivity
    d.AREA(k) = 10000.0f;
    d.FREQ(k) = 25.0f;
    d.RAMP(k) = 20.0f;
  }
  for (int i = 1; i <= n; ++i) {
    const float x = static_cast<float>(i - 1);
    if (kind == "DCIP") {
      d.TIME(i, 1) = 1.5f * std::pow(10.0f, 0.17f * x);
      d.TIME(i, 2) = i <= 7 ? 0.5f : 5.0f;
    } else if (kind == "MT") {
      d.TIME(i, 1) = 1000.0f * std::pow(10.0f, -0.33f * x);
    } else if (kind == "MaxMin") {
      d.TIME(i, 1) = 110.0f * std::pow(2.0f, x);
      d.TIME(i, 2) = 100.0f;
      d.TIME(i, 3) = 0.0f;
    } else if (kind == "EMConductivity") {
      d.TIME(i, 1) = 9800.0f;
      d.TIME(i, 2) = i <= 3 ? 10.0f * std::pow(2.0f, x) : 10.0f * std::pow(2.0f, x - 3.0f);
      d.TIME(i, 3) = 1.0f;
    } else {
      d.TIME(i, 1) = 0.1f * std::pow(2.0f, static_cast<float>((i - 1) % 4) + 0.5f * ((i - 1) / 4));
    }
    for (int j = 1; j <= h.ValueCount; ++j) {
      d.VOLTS(i, j) = kind == "TEM" ? 100.0f * std::pow(0.3f, x / 4.0f) : 10.0f;
      d.UVOLTS(i, j) = 5.0f;
    }
  }
  for (int j = 1; j <= h.ValueCount; ++j) d.LOGDAT(j) = j == 1 && kind != "MaxMin";
  d.LMASK(2, 1) = true;
  if (kind == "MaxMin") MaxMinFixedParameters = {0.0f, 100.0f, 110.0f};
}

// Layers of their own values, so that the data hold a structure to fit.
inline void SetModel(SoundingRecord& s, float scale) {
  LayerModel& m = s.M;
  const int layers = m.LayerCount;
  for (int k = 1; k <= m.ParameterCount; ++k) {
    const bool thickness = k > m.ValuesPerLayer * layers;
    const bool ip = !thickness && k > layers;
    m.PAR(k) = thickness ? 2.0f * static_cast<float>(k - m.ValuesPerLayer * layers) * scale
               : ip      ? 10.0f + 5.0f * static_cast<float>(k % 3)
                         : (k % 2 == 1 ? 100.0f : 20.0f) * scale;
    m.LFIX(k) = false;
  }
}

// Starts the program in a private folder for the files; BuildAndSave makes
// the saved project of a kind.
class SavedProjectTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    // Save forces each file out to the device: the damaged files live in
    // memory where the system has a folder there.
    const fs::path memory = "/dev/shm";
    folder_ =
        fs::is_directory(memory) ? memory / ("vs-sweep-" + std::to_string(::getpid())) : WorkDir() / "sweep";
    fs::create_directories(folder_);
    StartProgram();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    shelltest::ShellTest::TearDown();
  }

  // The sounding of `kind`, with its results (or, results FALSE, as saved
  // before any calculation), saved by File > Save As.
  void BuildAndSave(const SoundingKind& kind, bool results = true) {
    ShellStateRecord& sh = Shell();
    const DataTypeName previous = sh.S.D.H.DataType;
    // A document built afresh: the MaxMin fixed quantities of one built before
    // are not its own (an Open starts them afresh too).
    ResetForwardState();
    FillData(sh, kind.name);
    if (std::string(kind.name) != "DC") {
      sh.S.M.LayerCount = 4;
      sh.S.M.ValuesPerLayer = 1;
      ASSERT_EQ(AllocateModelArrays(sh.S.M), 0);
      SetModel(sh.S, 1.0f);
      DocumentReset(kind.newCommand, previous, std::string(kind.name) == "DCIP");
    }
    if (kind.model && results) {
      // Data from the model's own response, a little off, then the inversion
      // from another model.
      SetModel(sh.S, 1.0f);
      ASSERT_TRUE(Command(kCmdForward));
      ASSERT_TRUE(static_cast<bool>(sh.S.SyntheticsValid)) << kind.name;
      SoundingData& d = sh.S.D;
      for (int i = 1; i <= d.H.PointCount; ++i)
        for (int j = 1; j <= d.H.ValueCount; ++j) {
          const float wobble = 0.03f * std::sin(static_cast<float>(3 * i + j));
          d.VOLTS(i, j) = static_cast<bool>(d.LOGDAT(j)) ? sh.S.SVOLT(i, j) * (1.0f + wobble)
                                                         : sh.S.SVOLT(i, j) + 20.0f * wobble;
        }
      SetModel(sh.S, 1.4f);
      LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
      ASSERT_TRUE(Command(kCmdMultipleIterations));
      ASSERT_TRUE(static_cast<bool>(sh.S.InversionValid)) << kind.name;
      ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
      ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid)) << kind.name;
      ASSERT_TRUE(Command(kCmdEstimateSmoothModel));
      ASSERT_TRUE(static_cast<bool>(sh.SM.SyntheticsValid)) << kind.name;
      ASSERT_GT(sh.SM.M.ParameterCount, 0);
    }
    ASSERT_EQ(KitScriptMessageBoxes().size(), 0u) << KitScriptMessageBoxes()[0].message;
    KitScriptAnswerFileSelector(SoundPath().string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    sound_ = shelltest::ReadFile(SoundPath());
    ASSERT_GT(sound_.size(), 1000u);
    // The sound file opens as it was saved, with no message (arrays may come
    // back without the spare entries the file does not keep).
    const recordsnap::Snapshot saved = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    ASSERT_EQ(Open(SoundPath()), kProjectCommandDone);
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
    EXPECT_EQ(shelltest::ReopenedDifferences(saved, shelltest::DocumentSnapshot(sh), sh.S.D.H.SweepCount),
              "");
  }

  // File > Open's routine on `path`, every message box answered; its status.
  int Open(const fs::path& path) {
    KitScriptAnswerFileSelector(path.string());
    for (int k = 0; k < 8; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    return OpenProjectDocument("OPEN");
  }

  fs::path SoundPath() const { return folder_ / "Sound.ZTB"; }
  fs::path DamagedPath() const { return folder_ / "Damaged.ZTB"; }

  fs::path folder_;
  std::string sound_;
};

}  // namespace savedprojects
