// File > Open of a project file with one damaged word, from the running
// program: a file whose document could not be saved again (a count that
// contradicts the others, a sounding without points, a type its columns do not
// fit) is refused with one message naming the file and the fault, and the open
// document stays exactly as it was; a damage the reader can mend is mended and
// listed in one message; whatever opens saves, and reads back as it was saved.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "core/sounding_record.h"
#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

const std::string kRepaired = "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n";

std::string Real(float v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}
std::string Padded(const fs::path& p) {
  std::string s = p.string();
  if (s.size() < 256) s.resize(256, ' ');
  return s;
}

class DamagedProjectOpenTest : public ShellTest {
 protected:
  // The default sounding (22 Schlumberger points with voltage and current, a
  // model of 7 layers, inverted and analysed) with a smooth model of 4 layers
  // and an elevation, saved.
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    ASSERT_TRUE(Command(kCmdMultipleIterations));
    ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
    ShellStateRecord& sh = Shell();
    ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
    sh.S.D.H.Elevation = 12.5f;
    sh.S.D.H.Azimuth = 30.0f;
    LayerModel& m = sh.SM.M;
    m.LayerCount = 4;
    m.ValuesPerLayer = 1;
    ASSERT_EQ(AllocateModelArrays(m), 0);
    for (int k = 1; k <= m.ParameterCount; ++k) m.PAR(k) = 10.0f * static_cast<float>(k);
    KitScriptAnswerFileSelector(SitePath().string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    sound_ = ReadFile(SitePath());
    ASSERT_NE(sound_.find("SMOOMODL"), std::string::npos);
  }

  fs::path SitePath() const { return WorkDir() / "Site.ZTB"; }
  fs::path DamagedPath() const { return WorkDir() / "Damaged.ZTB"; }

  // The sound file with `bytes` over the payload of record `tag` from `offset`.
  std::string Damaged(const char* tag, std::size_t offset, const std::string& bytes) const {
    std::string image = sound_;
    const std::size_t record = image.find(tag);
    EXPECT_NE(record, std::string::npos) << tag;
    image.replace(record + 20 + offset, bytes.size(), bytes);
    return image;
  }

  // File > Open of a file chosen in the dialog, `boxes` message boxes answered.
  void Open(const fs::path& p, int boxes) {
    KitScriptAnswerFileSelector(p.string());
    for (int k = 0; k < boxes; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    ASSERT_TRUE(Command(kCmdOpen));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }

  static std::string Status(int part) { return ShellTest::Status(part); }
  // None of r's results stands: they were computed for a model or data the file no longer gives.
  static void ExpectNoResults(const SoundingRecord& r) {
    EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
    EXPECT_FALSE(static_cast<bool>(r.InversionValid));
    EXPECT_FALSE(static_cast<bool>(r.EquivalenceValid));
    EXPECT_EQ(r.EquivalenceMaxDepth, 0.0f);
  }

  std::string sound_;
};

// Payload offsets: DATAHEAD DataType 24, ValueCount 64, PointCount 68,
// AbscissaRows 72, SweepCount 76, Elevation 108, Azimuth 112, ShiftCount 180,
// FrameCount 208; MODLHEAD and SMOOMODL LayerCount 0, ValuesPerLayer 4,
// ParameterCount 8.
TEST_F(DamagedProjectOpenTest, EachDamagedCountIsRefusedOrRepairedAndWhatOpensSaves) {
  struct Case {
    const char* what;
    const char* tag;
    std::size_t offset;
    std::string bytes;
    bool refused;
    // The refusal's reason, or lines of the repair message; "" when the file's
    // own records undo the damage and it opens as it was saved, with no message.
    std::string text;
    std::function<void(const ShellStateRecord&)> check = [](const ShellStateRecord&) {};
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::string inconsistent = "FILE HOLDS AN INCONSISTENT SOUNDING (";
  const Case cases[] = {
      {"point count 22 -> 150", "DATAHEAD", 68, "\x96", true,
       inconsistent + "NSET(1) IS 22, NOT THE POINT COUNT 150)"},
      {"point count 22 -> 0", "DATAHEAD", 68, std::string(1, '\0'), true,
       "FILE HOLDS A SOUNDING OF NO POINTS"},
      {"point count negative", "DATAHEAD", 71, "\xFF", true, "FILE HOLDS A SOUNDING OF NO POINTS"},
      {"point count 22 -> 20", "DATAHEAD", 68, "\x14", false,
       "COUNTS CUT TO THE ARRAYS THAT WERE READ\r\nRECORDS CUT OR FILLED WITH 0 TO FIT THEIR COUNTS:\r\n"
       "TIME HAS 176 BYTES, THE COUNTS GIVE 160",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.D.H.PointCount, 20);
         EXPECT_EQ(sh.S.D.VOLTS(6, 3), 24.0f);  // the currents read into their own column
       }},
      // The segments the file keeps begin past the points left.
      // Segments that begin past the points are not read: none stands, nor
      // any result computed with them.
      {"point count 22 -> 6", "DATAHEAD", 68, "\x06", false,
       "RECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A NEW DOCUMENT:\r\nSHIFTS\r\n",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.D.H.PointCount, 6);
         EXPECT_EQ(sh.S.D.H.ShiftCount, 0);
         ExpectNoResults(sh.S);
         ExpectNoResults(sh.SM);
       }},
      {"abscissa rows 2 -> 0", "DATAHEAD", 72, std::string(1, '\0'), true,
       inconsistent + "ABSCISSAROWS IS 0, Schlumberger Array NEEDS 1)"},
      {"value count 1 -> 2", "DATAHEAD", 64, "\x02", false,
       "RECORDS CUT OR FILLED WITH 0 TO FIT THEIR COUNTS:\r\nLOGDAT HAS 4 BYTES, THE COUNTS GIVE 8"},
      {"value count 1 -> 0", "DATAHEAD", 64, std::string(1, '\0'), true,
       "FILE HOLDS A SOUNDING OF NO VALUES"},
      {"abscissa rows 2 -> 3", "DATAHEAD", 72, "\x03", false,
       "RECORDS CUT OR FILLED WITH 0 TO FIT THEIR COUNTS:\r\nTIME HAS 176 BYTES, THE COUNTS GIVE 264"},
      {"sweep count 1 -> 2", "DATAHEAD", 76, "\x02", true,
       inconsistent + "NSET(2) IS 0 AFTER 22 WITH 22 POINTS)"},
      {"sweep count 1 -> 0", "DATAHEAD", 76, std::string(1, '\0'), false,
       "RECORDS CUT OR FILLED WITH 0 TO FIT THEIR COUNTS:\r\nKCALC HAS 4 BYTES, THE COUNTS GIVE 0"},
      // The segments the header counts are not those the file holds: none stands,
      // nor any result computed with them.
      {"shift count 4 -> 9", "DATAHEAD", 180, "\x09", false,
       "RECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A NEW DOCUMENT:\r\nSHIFTS\r\n",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.D.H.ShiftCount, 0);
         EXPECT_EQ(sh.S.D.ShiftFactors.size(), 0);
         ExpectNoResults(sh.S);
         ExpectNoResults(sh.SM);
       }},
      {"frame count 1 -> 7", "DATAHEAD", 208, "\x07", false, "COUNTS CUT TO THE ARRAYS THAT WERE READ",
       [](const ShellStateRecord& sh) { EXPECT_EQ(sh.S.D.H.FrameCount, 1); }},
      {"data type Central Loop TEM", "DATAHEAD", 24, "Central Loop TEM    ", true,
       inconsistent + "VOLTAGECURRENTDATA IS TRUE FOR Central Loop TEM)"},
      {"elevation NaN, azimuth infinite", "DATAHEAD", 108, Real(nan) + Real(inf), false,
       "NAN OR INFINITE HEADER VALUES SET TO 0:\r\nELEVATION\r\nAZIMUTH",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.D.H.Elevation, 0.0f);
         EXPECT_EQ(sh.S.D.H.Azimuth, 0.0f);
         EXPECT_EQ(sh.SM.D.H.Elevation, 0.0f);
       }},
      {"a sweep's current infinite", "AMPS", 0, Real(-inf), false,
       "NAN OR INFINITE HEADER VALUES SET TO 0:\r\nAMPS SWEEP 1",
       [](const ShellStateRecord& sh) { EXPECT_EQ(sh.S.D.AMPS(1), 0.0f); }},
      // No model of no layers holds parameters: it would show the fit of another.
      {"layer count 7 -> 0", "MODLHEAD", 0, std::string(1, '\0'), true,
       inconsistent + "S MODEL HAS 13 PARAMETERS FOR 0 LAYERS OF 1 VALUES)"},
      {"layer count 7 -> 6", "MODLHEAD", 0, "\x06", true,
       inconsistent + "S MODEL HAS 13 PARAMETERS FOR 6 LAYERS OF 1 VALUES)"},
      {"layer count 7 -> 9 (13 parameters hold 7)", "MODLHEAD", 0, "\x09", false,
       "LAYER COUNTS THEIR PARAMETERS CANNOT HOLD, CUT TO FIT:\r\nMODLHEAD",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.M.LayerCount, 7);
         ExpectNoResults(sh.S);
       }},
      {"values per layer 1 -> 2", "MODLHEAD", 4, "\x02", true,
       inconsistent + "S MODEL HAS 13 PARAMETERS FOR 4 LAYERS OF 2 VALUES)"},
      {"parameter count 13 -> 150", "MODLHEAD", 8, "\x96", true,
       inconsistent + "S MODEL HAS 150 PARAMETERS FOR 7 LAYERS OF 1 VALUES)"},
      {"parameter count 13 -> 11", "MODLHEAD", 8, "\x0B", false,
       "RECORDS CUT OR FILLED WITH 0 TO FIT THEIR COUNTS:\r\nS%M%PAR HAS 52 BYTES, THE COUNTS GIVE 44",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.M.LayerCount, 6);
         ExpectNoResults(sh.S);
       }},
      {"values per layer 1 -> 0", "MODLHEAD", 4, std::string(1, '\0'), false,
       "COUNTS CUT TO THE ARRAYS THAT WERE READ\r\nRESULTS OF THE LAYERED MODEL DROPPED: COMPUTED BEFORE THE "
       "REPAIR",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.S.M.ValuesPerLayer, 1);
         ExpectNoResults(sh.S);
         EXPECT_EQ(Status(kStatusPartLayeredMisfit).find_first_not_of(' '), std::string::npos);
       }},
      // The open path lays the graphs out again (and finds the segments, which
      // SM sees): the window draws the sounding, and Save As takes it.
      {"data frame length 2.0 -> 0.0", "DATAAXS1", 12, Real(0.0f), false,
       "GRAPH FRAMES THAT CANNOT BE DRAWN LAID OUT AGAIN:\r\nDATAAXS1",
       [](const ShellStateRecord& sh) {
         EXPECT_NE(sh.DataFrames[0].LengthY, 0.0f);
         EXPECT_TRUE(sh.SM.D.ShiftFactors.sharesStorageWith(sh.S.D.ShiftFactors));
         EXPECT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));  // the model and data are as they were
       }},
      {"model frame origin NaN", "MODLAXS1", 0, Real(nan), false,
       "GRAPH FRAMES THAT CANNOT BE DRAWN LAID OUT AGAIN:\r\nMODLAXS1",
       [](const ShellStateRecord& sh) { EXPECT_TRUE(std::isfinite(sh.ModelFrames[0].OriginX)); }},
      // An axis kind its fields do not fit: LogX a well-formed FALSE on a log axis (step 0).
      {"data frame LogX -1 -> 0", "DATAAXS1", 108, Real(0.0f), false,
       "GRAPH FRAMES THAT CANNOT BE DRAWN LAID OUT AGAIN:\r\nDATAAXS1",
       [](const ShellStateRecord& sh) { EXPECT_TRUE(static_cast<bool>(sh.DataFrames[0].LogX)); }},
      // The second frames are kept (this sounding draws one frame): replaced, not left NaN.
      {"second data frame start NaN", "DATAAXS2", 16, Real(nan), false,
       "GRAPH FRAMES THAT CANNOT BE DRAWN LAID OUT AGAIN:\r\nDATAAXS2",
       [](const ShellStateRecord& sh) { EXPECT_TRUE(std::isfinite(sh.DataFrames[1].StartX)); }},
      {"smooth parameter count 7 -> 8", "SMOOMODL", 8, "\x08", true,
       inconsistent + "SM MODEL HAS 8 PARAMETERS FOR 4 LAYERS OF 1 VALUES)"},
      {"smooth layer count 4 -> 5", "SMOOMODL", 0, "\x05", false,
       "LAYER COUNTS THEIR PARAMETERS CANNOT HOLD, CUT TO FIT:\r\nSMOOMODL",
       [](const ShellStateRecord& sh) {
         EXPECT_EQ(sh.SM.M.LayerCount, 4);
         ExpectNoResults(sh.SM);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitScriptEnd();
    KitScriptBegin();
    MainLoopHead();
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));
    WriteFile(DamagedPath(), Damaged(c.tag, c.offset, c.bytes));
    const recordsnap::Snapshot before = shelltest::DocumentSnapshot(Shell());
    const std::size_t boxes = c.text.empty() ? 0 : 1;
    Open(DamagedPath(), static_cast<int>(boxes));
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes);
    if (c.refused) {
      EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.text + ": \r\n" + Padded(DamagedPath()));
      EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(Shell())), "");
      continue;
    }
    if (boxes == 1) {
      const std::string& shown = KitScriptMessageBoxes()[0].message;
      EXPECT_EQ(shown.rfind(kRepaired, 0), 0u) << shown;
      EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    }
    EXPECT_EQ(static_cast<bool>(Shell().S.Saved), boxes == 0);
    EXPECT_EQ(Shell().Files.DocumentPath, DamagedPath().string());
    c.check(Shell());

    // File > Save writes it back; File > Open of that file reads it whole,
    // with no message, into the same document.
    ASSERT_TRUE(Command(kCmdSave));
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    ASSERT_TRUE(static_cast<bool>(Shell().S.Saved));
    const recordsnap::Snapshot saved = shelltest::DocumentSnapshot(Shell());
    Open(DamagedPath(), 0);
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    EXPECT_EQ(recordsnap::Changed(saved, shelltest::DocumentSnapshot(Shell())), "");

    Open(SitePath(), 0);  // the sound document for the next case
    ASSERT_EQ(Shell().S.D.H.PointCount, 22);
  }
}

}  // namespace
