// The graph-frame records of a saved project of each data type damaged in
// turn, from the running program: each byte of a record's payload set to '9',
// 'X', '-' and 0, and each four-byte word set to NaN, +-infinity, 0, 3e38,
// -2.1e38, 1e-45 and (as integers) 1, 2 and -1, wherever it held another value.
// Each damaged file is opened by File > Open and
// - opens with no message, or with the one repair message that names the
//   damaged record among the frames laid out again;
// - is drawn with the data and the model it holds: each frame the graphs draw
//   shows data (a model panel the model staircase) wherever the values drawn
//   from the undamaged file lie within the axes that frame labels;
// - is written by File > Save with no message, and read back by File > Open
//   with no message, equal to what was saved.
//
// One test per data type, record and third of the record, so that ctest runs
// them side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "graphs/graphs_state.h"
#include "graphs/record_extents.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit_draw.h"
#include "saved_projects.h"

namespace {

using savedprojects::kKinds;
using shelltest::WriteFile;
namespace fs = std::filesystem;

constexpr const char* kFrameTags[] = {"DATAAXS1", "DATAAXS2", "MODLAXS1", "MODLAXS2"};
// Each record's 144 bytes in shards of twelve words.
constexpr int kShards = 3;
constexpr std::size_t kShardBytes = kGraphFrameBytes / kShards;
const std::string kRepairedFrames =
    "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nGRAPH FRAMES THAT CANNOT BE DRAWN LAID OUT AGAIN:";

// One axis of a frame as its labels show it: decades where the step is 0,
// else start + k step (relative page position along the axis).
struct LabelledAxis {
  bool log;
  float origin, length, start, step;
  int intervals, first;

  float Page(float v) const {
    return log ? origin + (std::log10(std::fabs(v)) - static_cast<float>(first)) * length
               : origin + (v - start) / step * length;
  }
  float Data(float p) const {
    const float t = (p - origin) / length;
    return log ? std::pow(10.0f, t + static_cast<float>(first)) : start + t * step;
  }
  // Well inside the axis: not within 5 % of its ends.
  bool Inside(float v) const {
    const float t = (Page(v) - origin) / (static_cast<float>(intervals) * length);
    return t > 0.05f && t < 0.95f;
  }
  bool OnPage(float p) const {
    const float end = origin + static_cast<float>(intervals) * length;
    return p >= std::min(origin, end) && p <= std::max(origin, end);
  }
};

LabelledAxis AxisX(const GraphFrame& f) {
  return {f.StepX == 0.0f, f.OriginX, f.LengthX, f.StartX, f.StepX, f.IntervalsX, f.FirstDecadeX};
}
LabelledAxis AxisY(const GraphFrame& f) {
  return {f.StepY == 0.0f, f.OriginY, f.LengthY, f.StartY, f.StepY, f.IntervalsY, f.FirstDecadeY};
}

struct DataPoint {
  float x, y;
};

// The lines of the main window's record drawn inside frame f (by their
// middles) that are curves, not frame or grid: of colour `colour`, or of any
// colour but the frame's, the grid's and the MT reference lines' when colour < 0.
std::vector<DataPoint> CurvePoints(const GraphFrame& f, int colour) {
  const LabelledAxis ax = AxisX(f), ay = AxisY(f);
  std::vector<DataPoint> points;
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow)) {
    if (p.kind != KitPrimitiveKind::kLine || p.xorMode) continue;
    const bool curve = colour >= 0 ? p.colour == colour : p.colour != GraphColour(9) && p.colour != 13;
    const float x = 0.5f * (p.x1 + p.x2), y = 0.5f * (p.y1 + p.y2);
    if (curve && ax.OnPage(x) && ay.OnPage(y)) points.push_back({ax.Data(x), ay.Data(y)});
  }
  return points;
}

// The frames the graphs draw, each with the colour of what must show in it
// (-1: any curve): the data graph's frames, and the model graph's panels with
// the layered model's staircase when the model has its own graph.
std::vector<std::pair<const GraphFrame*, int>> DrawnFrames(const ShellStateRecord& sh) {
  std::vector<std::pair<const GraphFrame*, int>> frames;
  for (int k = 0; k < DrawnFrameCount(sh.S); ++k)
    frames.emplace_back(&sh.DataFrames[static_cast<std::size_t>(k)], -1);
  if (!static_cast<bool>(ViewFlags.LMODONDAT))
    for (int k = 0; k < ModelPanelCount(sh.S); ++k)
      frames.emplace_back(&sh.ModelFrames[static_cast<std::size_t>(k)], GraphColour(6));
  return frames;
}

std::string Word(std::int32_t v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}
std::string Word(float v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

class FrameDamageSweepTest : public savedprojects::SavedProjectTest,
                             public ::testing::WithParamInterface<std::tuple<int, int, int>> {
 protected:
  // File > Open's routine on `path` (the save-changes prompt is the menu's
  // alone), every message box answered, then the window drawn as File > Open
  // draws it, into a fresh record.
  int OpenAndDraw(const fs::path& path) {
    KitScriptBegin();
    const int st = Open(path);
    ShellStateRecord& sh = Shell();
    KitDrawRecordClear();
    KitWindowSelect(kKitMainWindow);
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
    return st;
  }

  // What the undamaged file draws in each frame, in data values.
  void TakeReference() {
    ASSERT_EQ(OpenAndDraw(SoundPath()), kProjectCommandDone);
    ASSERT_TRUE(KitScriptMessageBoxes().empty());
    for (const auto& [frame, colour] : DrawnFrames(Shell()))
      reference_.push_back(CurvePoints(*frame, colour));
    ASSERT_FALSE(reference_.empty());
    for (const std::vector<DataPoint>& r : reference_) EXPECT_FALSE(r.empty()) << "the undamaged file draws";
  }

  // The rule for one damaged file of record `tag`; "" when it holds.
  std::string Check(const std::string& image, const char* tag, bool& repaired) {
    ShellStateRecord& sh = Shell();
    WriteFile(DamagedPath(), image);
    const int st = OpenAndDraw(DamagedPath());
    const std::vector<KitScriptMessageBox> boxes = KitScriptMessageBoxes();
    if (st != kProjectCommandDone && st != kProjectCommandRepaired) return "status " + std::to_string(st);
    repaired = !boxes.empty();
    if (boxes.size() > 1) return std::to_string(boxes.size()) + " messages";
    if (repaired) {
      const std::string& text = boxes[0].message;
      if (text.rfind(kRepairedFrames, 0) != 0 || text.find(tag) == std::string::npos)
        return "repaired with the message " + text;
      if (static_cast<bool>(sh.S.Saved)) return "repaired yet saved";
    }
    const std::vector<std::pair<const GraphFrame*, int>> frames = DrawnFrames(sh);
    if (frames.size() != reference_.size()) return "draws another count of frames";
    for (std::size_t k = 0; k < frames.size(); ++k) {
      const GraphFrame& f = *frames[k].first;
      const LabelledAxis ax = AxisX(f), ay = AxisY(f);
      const bool inRange = std::any_of(reference_[k].begin(), reference_[k].end(),
                                       [&](const DataPoint& p) { return ax.Inside(p.x) && ay.Inside(p.y); });
      if (inRange && CurvePoints(f, frames[k].second).empty())
        return "frame " + std::to_string(k + 1) + " drawn without what it holds";
    }

    // File > Save's routine, then File > Open's on what it wrote.
    KitScriptBegin();
    Logical modelOnData = ViewFlags.LMODONDAT;
    const int saved = ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, "SAVE",
                                         modelOnData, sh.Files);
    if (!KitScriptMessageBoxes().empty())
      return "saved with the message " + KitScriptMessageBoxes()[0].message;
    if (saved != kProjectCommandDone || sh.Files.DocumentPath != DamagedPath().string()) return "not saved";
    const recordsnap::Snapshot written = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    if (Open(DamagedPath()) != kProjectCommandDone) return "the saved file does not reopen";
    if (!KitScriptMessageBoxes().empty())
      return "the saved file reopens with the message " + KitScriptMessageBoxes()[0].message;
    const std::string changed = recordsnap::Changed(written, shelltest::DocumentSnapshot(sh));
    return changed.empty() ? "" : "the saved file reopens changed: " + changed.substr(0, 300);
  }

  std::vector<std::vector<DataPoint>> reference_;
};

TEST_P(FrameDamageSweepTest, EveryDamagedFrameOpensDrawsSavesAndReopens) {
  const savedprojects::SoundingKind& kind = kKinds[std::get<0>(GetParam())];
  const char* tag = kFrameTags[std::get<1>(GetParam())];
  const std::size_t from = kShardBytes * static_cast<std::size_t>(std::get<2>(GetParam())),
                    to = from + kShardBytes;
  BuildAndSave(kind);
  if (HasFatalFailure()) return;
  const std::size_t record = sound_.find(tag);
  ASSERT_NE(record, std::string::npos);
  const std::size_t payload = record + 20;
  KitDrawRecordEnable(true);
  TakeReference();
  if (HasFatalFailure()) return;

  // The damages of this shard's bytes: each byte, then each word.
  std::vector<std::pair<std::size_t, std::string>> damages;
  for (std::size_t at = from; at < to; ++at)
    for (const char value : {'9', 'X', '-', '\0'}) damages.emplace_back(at, std::string(1, value));
  const float inf = std::numeric_limits<float>::infinity();
  for (std::size_t at = from; at < to; at += 4) {
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 0.0f, 3e38f, -2.1e38f, 1e-45f})
      damages.emplace_back(at, Word(v));
    for (const std::int32_t v : {1, 2, -1}) damages.emplace_back(at, Word(v));
  }

  int cases = 0, repairs = 0, failures = 0;
  for (const auto& [at, bytes] : damages) {
    if (sound_.compare(payload + at, bytes.size(), bytes) == 0) continue;
    std::string image = sound_;
    image.replace(payload + at, bytes.size(), bytes);
    ++cases;
    bool repaired = false;
    const std::string problem = Check(image, tag, repaired);
    repairs += repaired ? 1 : 0;
    if (problem.empty()) continue;
    if (++failures <= 12) {
      std::string shown;
      for (const char c : bytes) shown += std::to_string(static_cast<unsigned char>(c)) + " ";
      ADD_FAILURE() << kind.name << " " << tag << " byte " << at << " := " << shown << ": " << problem;
    }
  }
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  EXPECT_EQ(failures, 0) << "of " << cases << " damaged files";
  // Most damage leaves a frame that can be drawn; some needs a new layout.
  EXPECT_GT(repairs, 0);
  EXPECT_LT(repairs, cases);
}

// File > Save of a document whose frames the graphs cannot take (values a
// dialog or an older layout left): they are laid out again before the write,
// the window shows them, and the file holds no value that is not finite and
// reopens with no message.
class SaveFramesTest : public savedprojects::SavedProjectTest {};

TEST_F(SaveFramesTest, FramesTheGraphsCannotTakeAreLaidOutAgainBeforeTheWrite) {
  ShellStateRecord& sh = Shell();
  KitScriptAnswerFileSelector(SoundPath().string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  sh.DataFrames[0].LogX = Logical::fromWord(2);                       // reads as FALSE on a log axis
  sh.DataFrames[1].StartX = std::numeric_limits<float>::quiet_NaN();  // kept, not drawn
  sh.ModelFrames[0].StepY = std::numeric_limits<float>::infinity();
  sh.S.Saved = false;
  KitScriptBegin();
  KitDrawRecordEnable(true);
  KitDrawRecordClear();
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_FALSE(KitDrawRecord(kKitMainWindow).empty()) << "the window shows the frames laid out again";
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  const std::string file = shelltest::ReadFile(SoundPath());
  for (const char* tag : kFrameTags) {
    const std::size_t at = file.find(tag);
    ASSERT_NE(at, std::string::npos) << tag;
    for (std::size_t word = 0; word < 20; ++word) {  // the reals of the record
      float v = 0;
      std::memcpy(&v, file.data() + at + 20 + 4 * word, 4);
      EXPECT_TRUE(std::isfinite(v)) << tag << " word " << word;
    }
  }
  EXPECT_TRUE(static_cast<bool>(sh.DataFrames[0].LogX));
  const recordsnap::Snapshot written = shelltest::DocumentSnapshot(sh);
  KitScriptBegin();
  EXPECT_EQ(Open(SoundPath()), kProjectCommandDone);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  // Drawn as the window was after the save (the drawing sets the computed words).
  KitWindowSelect(kKitMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  EXPECT_EQ(shelltest::ReopenedDifferences(written, shelltest::DocumentSnapshot(sh), sh.S.D.H.SweepCount),
            "");
}

std::vector<std::tuple<int, int, int>> Shards() {
  std::vector<std::tuple<int, int, int>> all;
  for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind)
    for (int record = 0; record < 4; ++record)
      for (int shard = 0; shard < kShards; ++shard) all.emplace_back(kind, record, shard);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameDamageSweepTest, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int, int>>& p) {
                           return std::string(kKinds[std::get<0>(p.param)].name) + "_" +
                                  kFrameTags[std::get<1>(p.param)] + "_" +
                                  std::to_string(std::get<2>(p.param));
                         });

}  // namespace
