// Reals that are not finite, through File > Open and File > Save: every one
// the reader takes is repaired and named in the one REPAIRED message, and what
// opens saves with finite words and reopens equal, with no message; Save
// refuses a document that holds such a word.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "project_file_test_support.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const std::string kRepaired = "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n";

int Command(Document& d, std::string_view mode) {
  return ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, mode, d.modelOnData, d.paths);
}

// The offset of the payload of record `tag` (blank-padded to 8) in a file image.
std::size_t PayloadOf(const Bytes& file, std::string_view tag) {
  std::string padded(tag);
  padded.resize(8, ' ');
  const auto at = std::search(file.begin(), file.end(), padded.begin(), padded.end());
  EXPECT_NE(at, file.end()) << tag;
  return static_cast<std::size_t>(at - file.begin()) + kRecordHeaderBytes;
}

void PutRealAt(Bytes& file, std::size_t at, float v) { std::memcpy(file.data() + at, &v, 4); }

// One real of the file replaced: word `word` (0-based) of record `tag`.
struct Poke {
  const char* tag;
  int word;
  float value;
};

class ProjectFileFiniteTest : public ProjectFileTest {
 protected:
  // The full document (control 0.95, 2.5, 12; voltages and currents; three
  // segments; results of both models) saved by the command as "Site 7.ZTB".
  void SetUp() override {
    ProjectFileTest::SetUp();
    BuildFullDocument(saved_);
    ASSERT_EQ(Command(saved_, "SAVE"), kProjectCommandDone);
    sound_ = ReadAll(Path("Site 7.ZTB"));
  }

  // File > Open of the sound file with the pokes made, one message box answered
  // when `repaired`; the document opened.
  Document Open(const std::vector<Poke>& pokes, int expected) {
    Bytes image = sound_;
    for (const Poke& p : pokes) PutRealAt(image, PayloadOf(image, p.tag) + 4 * p.word, p.value);
    WriteAll(Path("Damaged.ZTB"), image);
    Document e;
    BuildPlainDocument(e);
    KitScriptAnswerFileSelector(Path("Damaged.ZTB"));
    if (expected == kProjectCommandRepaired) ExpectBoxes(1);
    EXPECT_EQ(Command(e, "OPEN"), expected);
    return e;
  }

  // File > Save of the document opened, then File > Open of what it wrote:
  // every real word finite, no message, and the document reopened saves the
  // same file again (what it holds is what was saved).
  void ExpectSavesFiniteAndReopensEqual(Document& e) {
    const std::size_t boxes = Shown().size();
    ASSERT_EQ(Command(e, "SAVE"), kProjectCommandDone);
    EXPECT_EQ(e.paths.DocumentPath, Path("Damaged.ZTB"));
    const Bytes written = ReadAll(Path("Damaged.ZTB"));
    const std::size_t control = PayloadOf(written, "INVRTPAR");
    for (int k = 0; k < 2; ++k) {
      float v;
      std::memcpy(&v, written.data() + control + 4 * k, 4);
      EXPECT_TRUE(std::isfinite(v)) << k;
    }
    Document g;
    BuildPlainDocument(g);
    KitScriptAnswerFileSelector(Path("Damaged.ZTB"));
    EXPECT_EQ(Command(g, "OPEN"), kProjectCommandDone);
    EXPECT_EQ(Shown().size(), boxes);
    EXPECT_EQ(g.control.ImprovementRatio, e.control.ImprovementRatio);
    EXPECT_EQ(g.control.MinimumPercentMisfit, e.control.MinimumPercentMisfit);
    ASSERT_EQ(Command(g, "SAVE"), kProjectCommandDone);
    EXPECT_EQ(ReadAll(Path("Damaged.ZTB")), written);
  }

  Document saved_;
  Bytes sound_;
};

}  // namespace

// INVRTPAR's two reals, each NaN, +inf and -inf: the control takes the
// program's default and is named with it; the other control, the iteration
// budget and every result stay as the file gave them. (The record is read and
// repaired apart from the sounding, whatever its type.)
TEST_F(ProjectFileFiniteTest, InversionControlsThatAreNotFiniteTakeTheirDefaults) {
  const InversionControl defaults;
  for (int word : {0, 1}) {
    for (float bad : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(std::to_string(word) + " " + std::to_string(bad));
      KitScriptEnd();
      KitScriptBegin();
      Document e = Open({{"INVRTPAR", word, bad}}, kProjectCommandRepaired);
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_EQ(Shown()[0], kRepaired + "NAN OR INFINITE INVERSION CONTROLS SET TO THEIR DEFAULTS:\r\n" +
                                (word == 0 ? "IMPROVEMENT RATIO 0.98" : "MINIMUM PERCENT MISFIT 1"));
      EXPECT_EQ(e.control.ImprovementRatio, word == 0 ? defaults.ImprovementRatio : 0.95f);
      EXPECT_EQ(e.control.MinimumPercentMisfit, word == 1 ? defaults.MinimumPercentMisfit : 2.5f);
      EXPECT_EQ(e.control.MaximumIterations, 12);
      EXPECT_FALSE(static_cast<bool>(e.S.Saved));
      EXPECT_TRUE(static_cast<bool>(e.S.EquivalenceValid));  // a stop test computed nothing
      ExpectSavesFiniteAndReopensEqual(e);
    }
  }
}

// Voltage and current data of a file written before the editors refused such
// values: a voltage or current that is not finite, or a current so small that
// V/I leaves single precision (1e-40 mA; 3e38 mV over 0.5 mA), leaves the
// point's apparent resistivity computed from other readings. The voltage,
// current and apparent resistivity of such a point become the empty value,
// its values masked; the results computed from the old values go. A current
// of 0 gives no ratio at all and is left alone; the other points are untouched.
TEST_F(ProjectFileFiniteTest, VoltageCurrentOrVIThatIsNotFiniteEmptiesThePoint) {
  // VOLTAGE and CURRENT hold one word per point (one value column).
  Document e = Open({{"VOLTAGE", 2, kInf},
                     {"CURRENT", 4, kNaN},
                     {"CURRENT", 6, 1e-40f},
                     {"VOLTAGE", 8, 3e38f},
                     {"CURRENT", 8, 0.5f},
                     {"CURRENT", 11, 0.0f}},
                    kProjectCommandRepaired);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], kRepaired +
                            "NAN OR INFINITE VOLTAGE, CURRENT OR V/I: VOLTAGE, CURRENT AND APPARENT "
                            "RESISTIVITY SET EMPTY, THEIR POINTS MASKED:\r\n"
                            "VOLTAGE POINT 3\r\nCURRENT POINT 5\r\nV/I POINT 7\r\nV/I POINT 9\r\n"
                            "RESULTS OF THE LAYERED MODEL DROPPED: COMPUTED BEFORE THE REPAIR\r\n"
                            "RESULTS OF THE SMOOTH MODEL DROPPED: COMPUTED BEFORE THE REPAIR");
  const SoundingData& d = e.S.D;
  const SoundingData& was = saved_.S.D;
  ASSERT_EQ(d.VOLTS.extent2(), 3);
  for (int i = 1; i <= d.H.PointCount; ++i) {
    SCOPED_TRACE(i);
    const bool emptied = i == 3 || i == 5 || i == 7 || i == 9;
    for (int j = 1; j <= 3; ++j) {
      const float expected = emptied ? kEmptyValue : i == 12 && j == 3 ? 0.0f : was.VOLTS(i, j);
      EXPECT_EQ(d.VOLTS(i, j), expected) << j;
    }
    EXPECT_EQ(static_cast<bool>(d.LMASK(i, 1)), emptied || static_cast<bool>(was.LMASK(i, 1)));
  }
  EXPECT_FALSE(static_cast<bool>(e.S.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(e.S.InversionValid));
  ExpectSavesFiniteAndReopensEqual(e);
}

// The other reals Open takes that nothing checked: a segment's shift factor
// becomes 1.0, the factor that shifts nothing (the shifts took it so already,
// so the results stay).
TEST_F(ProjectFileFiniteTest, AShiftFactorThatIsNotFiniteBecomesOne) {
  Document e = Open({{"SHIFTS", 1, -kInf}}, kProjectCommandRepaired);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], kRepaired + "NAN OR INFINITE SHIFT FACTORS SET TO 1.0:\r\nSHIFTS FACTOR 2");
  ASSERT_EQ(e.S.D.ShiftFactors.size(), 3);
  EXPECT_EQ(e.S.D.ShiftFactors(1), saved_.S.D.ShiftFactors(1));
  EXPECT_EQ(e.S.D.ShiftFactors(2), 1.0f);
  EXPECT_TRUE(e.SM.D.ShiftFactors.sharesStorageWith(e.S.D.ShiftFactors));
  EXPECT_TRUE(static_cast<bool>(e.S.EquivalenceValid));
  ExpectSavesFiniteAndReopensEqual(e);
}

// A document holding a real the file would keep that is not finite is not
// saved: one message names the word, and the old file stays whole.
TEST_F(ProjectFileFiniteTest, SaveRefusesAWordThatIsNotFinite) {
  struct Case {
    const char* word;
    std::function<void(Document&)> damage;
  };
  const Case cases[] = {
      {"INVRTPAR MINIMUM PERCENT MISFIT", [](Document& d) { d.control.MinimumPercentMisfit = kInf; }},
      {"VOLTS (3, 2)", [](Document& d) { d.S.D.VOLTS(3, 2) = kNaN; }},
      {"SHIFTS 3", [](Document& d) { d.S.D.ShiftFactors(3) = -kInf; }},
      {"SM%M%PAR 2", [](Document& d) { d.SM.M.PAR(2) = kNaN; }},
      {"LAYRHEAD PERCENT MISFIT", [](Document& d) { d.S.PercentMisfit = kInf; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Document d;
    BuildFullDocument(d);
    c.damage(d);
    ExpectBoxes(1);
    const std::size_t before = Shown().size();
    EXPECT_EQ(Command(d, "SAVE"), kProjectCommandFailed);
    ASSERT_EQ(Shown().size(), before + 1);
    EXPECT_EQ(Shown().back(), std::string("CANNOT SAVE A VALUE THAT IS NOT FINITE: ") + c.word);
    EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), sound_);
    EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  }
}
