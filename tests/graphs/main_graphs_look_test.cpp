// The main graphs of the default sounding once it is fitted (Multiple
// Iterations), its equivalent models found and its smooth model estimated,
// with every grid on: the grid lies under the curves, markers and staircases,
// no tick label or title collides with another or with a frame, and no text is
// too small to read. With VOSTRANE_GRAPH_SHOTS set to a folder the sample
// sheets (768 x 559, the drawing area of the default window, and 1280 x 900)
// are written there as PPM files, for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/logical.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "forward/select_forward.h"
#include "graph_fixtures.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/graphs_state.h"
#include "graphs/pen_plot.h"
#include "graphs/redraw_graphs.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_control.h"
#include "inversion/smooth_commands.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "label_boxes.h"

namespace {

using graphs_test::Box;
using graphs_test::LabelBoxes;
using graphs_test::Overlap;
using graphs_test::ResetGraphGlobals;
using graphs_test::TextBox;

constexpr int kWhite = 0xFFFFFF;

struct Size {
  int width, height;
};
constexpr Size kDefaultArea{768, 559};  // drawing area of the window at its default size
constexpr Size kLargeArea{1280, 900};

// A frame line of the record: a horizontal or vertical line of the frame colour
// as long as a frame edge.
bool CrossesFrameLine(const Box& b, const KitPrimitive& line) {
  const float xl = std::min(line.x1, line.x2), xh = std::max(line.x1, line.x2);
  const float yl = std::min(line.y1, line.y2), yh = std::max(line.y1, line.y2);
  return xl < b.x1 && b.x0 < xh && yl < b.y1 && b.y0 < yh;
}

class MainGraphsLook : public testing::Test {
 protected:
  void SetUp() override {
    ResetGraphGlobals();
    KitScriptBegin();
  }
  void TearDown() override {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    ResetGraphGlobals();
  }

  // The default sounding fitted by Multiple Iterations, with its equivalent
  // models when asked, and its smooth model estimated.
  void Fit(bool equivalence) {
    ASSERT_EQ(BuildDefaultSounding(s_, sm_), 0);
    SHIFTP(s_);
    CopyDataPartToSmooth(s_, sm_);
    int status = 0;
    Logical cancelled;
    MultipleIterationsCommand(s_, sm_, InversionControl{}, status, cancelled);
    ASSERT_EQ(status, 0);
    if (equivalence) {
      ASSERT_EQ(AnalyzeEquivalence(s_, SelectForwardModel(s_)), 0);
      ASSERT_TRUE(static_cast<bool>(s_.EquivalenceValid));
    }
    EstimateSmoothModelCommand(s_, sm_, InversionControl{}, status, cancelled);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(static_cast<bool>(sm_.SyntheticsValid));
    ViewFlags.LAYERED = true;
    ViewFlags.LSMOOTH = true;
    ViewFlags.LEQUIV = equivalence;
  }

  static void Grids(bool on) {
    ViewFlags.LGRIDJD = on;
    ViewFlags.LGRIDND = on;
    ViewFlags.LGRIDJM = on;
    ViewFlags.LGRIDNM = on;
  }

  // Lays out and draws both graphs in a drawing area of the given size; the
  // window's pixels.
  std::vector<int> Render(Size area, const char* shot = nullptr) {
    if (!KitWindowIsOpen(kKitMainWindow)) graphs_test::OpenDrawingWindow(area.width, area.height, "Graphs");
    KitScriptUserResizeDrawingArea(kKitMainWindow, area.width, area.height);
    KitScriptProcessEvents();
    SCALE_Y(s_, sm_, data_, model_);
    LayoutGraphFrames(s_, sm_, data_, model_);
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    int status = -1;
    RedrawGraphs(s_, sm_, data_, model_, status);
    EXPECT_EQ(status, 0);
    if (shot != nullptr) {
      if (const char* dir = std::getenv("VOSTRANE_GRAPH_SHOTS"))
        graphs_test::WriteWindowPpm(std::string(dir) + "/" + shot + ".ppm");
    }
    return KitImagePixels(kKitMainWindow);
  }

  SoundingRecord s_, sm_;
  DataGraphFrames data_{};
  ModelGraphFrames model_{};
};

TEST_F(MainGraphsLook, GridLinesLieUnderModelsCurvesAndMarkers) {
  Fit(false);
  for (const Size area : {kDefaultArea, kLargeArea}) {
    SCOPED_TRACE(area.width);
    Grids(false);
    const std::vector<int> bare = Render(area);
    Grids(true);
    const std::vector<int> gridded = Render(area);
    ASSERT_EQ(bare.size(), gridded.size());
    int drawn = 0, lost = 0, grid = 0;
    for (std::size_t i = 0; i < bare.size(); ++i) {
      if (bare[i] != kWhite) {
        ++drawn;
        lost += gridded[i] != bare[i];
      } else {
        grid += gridded[i] != kWhite;
      }
    }
    EXPECT_GT(drawn, 5000);
    EXPECT_GT(grid, 2000);  // the grid is there
    EXPECT_EQ(lost, 0) << "pixels of the graphs changed by the grid";
  }
}

// Every text of both graphs: none overlaps another or crosses a frame line,
// and no digit is drawn less than 9 pixels high at the default size.
TEST_F(MainGraphsLook, TextsNeitherCollideNorCrossFramesAndStayReadable) {
  Fit(true);
  Grids(true);
  for (const Size area : {kDefaultArea, kLargeArea}) {
    SCOPED_TRACE(area.width);
    Render(area);
    const std::vector<KitPrimitive>& rec = KitDrawRecord(kKitMainWindow);
    std::vector<Box> texts;
    std::vector<std::string> names;
    std::vector<const KitPrimitive*> frameLines;
    bool joinNext = false;
    for (std::size_t k = 0; k < rec.size(); ++k) {
      const KitPrimitive& p = rec[k];
      if (p.kind == KitPrimitiveKind::kText) {
        // A power of ten is one label: its exponent, then the base "10".
        const Box b = TextBox(p);
        if (joinNext) {
          Box& u = texts.back();
          u = {std::min(u.x0, b.x0), std::max(u.x1, b.x1), std::min(u.y0, b.y0), std::max(u.y1, b.y1)};
          names.back() = "10^" + names.back();
          joinNext = false;
        } else {
          texts.push_back(b);
          names.push_back(p.text);
          joinNext = k + 1 < rec.size() && rec[k + 1].kind == KitPrimitiveKind::kText &&
                     rec[k + 1].text == "10" && p.charHeight < rec[k + 1].charHeight;
        }
        // Page units are inches: the page's 8 inches fill the area's height.
        const float cellPixels = p.charHeight * static_cast<float>(area.height) / 8.0f;
        if (area.width == kDefaultArea.width) {
          EXPECT_GE(0.66f * cellPixels, 9.0f) << p.text;
        }
      } else if (p.kind == KitPrimitiveKind::kLine && p.colour == GraphColour(9)) {
        const float len = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
        if (len > 0.9f) frameLines.push_back(&p);  // edges and grid lines, not ticks
      }
    }
    ASSERT_GT(texts.size(), 20u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(Overlap(texts[i], texts[j])) << "\"" << names[i] << "\" and \"" << names[j] << "\"";
      for (const KitPrimitive* line : frameLines)
        EXPECT_FALSE(CrossesFrameLine(texts[i], *line)) << "\"" << names[i] << "\" crosses a frame line";
    }
  }
}

// One axis of a frame set to a range of log decades or linear intervals, the
// frame keeping its size on the page (as View Properties does).
struct AxisRange {
  bool log;
  int first;          // log: exponent of the first decade; linear: minor subdivisions
  int count;          // decades or intervals
  float start, step;  // linear only
};

void SetAxis(GraphFrame& f, bool x, const AxisRange& r) {
  Logical& log = x ? f.LogX : f.LogY;
  std::int32_t& n = x ? f.IntervalsX : f.IntervalsY;
  std::int32_t& first = x ? f.FirstDecadeX : f.FirstDecadeY;
  float& length = x ? f.LengthX : f.LengthY;
  float& start = x ? f.StartX : f.StartY;
  float& step = x ? f.StepX : f.StepY;
  const float total = length * static_cast<float>(n);
  log = r.log;
  n = r.count;
  first = r.first;
  length = total / static_cast<float>(r.count);
  start = r.log ? start : r.start;
  step = r.log ? 0.0f : r.step;
  SetupFrameScales(f);
}

// Log axes of 1 to 30 decades and linear axes of 1 to 30 intervals on both
// axes of the data graph and the model graph, at both sizes, on the screen and
// on the printed graph page: no two texts overlap, labels remain, and every
// major tick is drawn.
TEST_F(MainGraphsLook, AxisLabelsNeverOverlapAtAnyRange) {
  ASSERT_EQ(BuildDefaultSounding(s_, sm_), 0);
  SHIFTP(s_);
  CopyDataPartToSmooth(s_, sm_);
  std::vector<AxisRange> ranges;
  for (int n : {1, 2, 3, 4, 6, 8, 10, 11, 13, 16, 20, 24, 27, 30}) ranges.push_back({true, -n / 2, n, 0, 0});
  ranges.push_back({true, -5, 10, 0, 0});  // 10^-5 .. 10^5, as equivalence leaves the model axes
  ranges.push_back({true, 0, 6, 0, 0});
  for (int n : {1, 3, 5, 10, 20, 30}) {
    ranges.push_back({false, 5, n, 0.0f, 0.25f});
    ranges.push_back({false, 2, n, -1000.0f, 250.0f});
    ranges.push_back({false, 4, n, 100000.0f, 25000.0f});
    ranges.push_back({false, 5, n, 0.001f, 0.0005f});
  }
  const std::string pdf = testing::TempDir() + "axis_ranges.pdf";
  for (const bool printed : {false, true}) {
    for (const Size area : {kDefaultArea, kLargeArea}) {
      if (printed && area.width != kDefaultArea.width) continue;  // the paper is one size
      Render(area);
      const DataGraphFrames data = data_;
      const ModelGraphFrames model = model_;
      for (const AxisRange& r : ranges) {
        SCOPED_TRACE(std::string(printed ? "printed " : "screen ") + std::to_string(area.width) +
                     (r.log ? " log " : " linear ") + std::to_string(r.first) + " " +
                     std::to_string(r.count) + " " + std::to_string(r.start));
        data_ = data;
        model_ = model;
        for (GraphFrame* f : {&data_[0], &model_[0]}) {
          SetAxis(*f, true, r);
          SetAxis(*f, false, r);
        }
        KitDrawRecordClear();
        int status = 0;
        int target = kKitMainWindow;
        if (printed) {
          KitHardcopySelect(1, kKitDevicePrinter);
          KitHardcopySetPdfFile(pdf);
          PenPlot(0.0f, 1.0f, 1);
          RedrawGraphs(s_, sm_, data_, model_, status);
          ASSERT_EQ(IGrHardCopy("S"), 0);
          KitGrInit(" ");
          KitHardcopySetPdfFile("");
          target = kKitHardcopyTarget;
        } else {
          RedrawGraphs(s_, sm_, data_, model_, status);
          // Sheets for a person: ten and thirty decades on every axis.
          const char* dir = std::getenv("VOSTRANE_GRAPH_SHOTS");
          if (dir != nullptr && r.log && (r.count == 10 || r.count == 30))
            graphs_test::WriteWindowPpm(std::string(dir) + "/axes_" + std::to_string(r.first) + "_" +
                                        std::to_string(r.count) + "_decades_" + std::to_string(area.width) +
                                        ".ppm");
        }
        const std::vector<KitPrimitive>& rec = KitDrawRecord(target);
        std::vector<std::string> names;
        const std::vector<Box> boxes = LabelBoxes(rec, names);
        ASSERT_GT(boxes.size(), 8u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "\"" << names[i] << "\" and \"" << names[j] << "\"";
        }
        // Every major tick of the model graph's depth axis is drawn: its ticks
        // and frame lines at each decade or interval from the origin.
        const GraphFrame& m = model_[0];
        int ticks = 0;
        for (const KitPrimitive& p : rec) {
          if (p.kind != KitPrimitiveKind::kLine || p.y1 != p.y2) continue;
          const float rel = (p.y1 - m.OriginY) / m.LengthY;
          const float x = std::min(p.x1, p.x2);
          if (std::fabs(rel - std::round(rel)) < 1e-3f && x < m.OriginX && x > m.OriginX - 0.3f) ++ticks;
        }
        EXPECT_GE(ticks, m.IntervalsY + 1);
      }
    }
  }
  std::remove(pdf.c_str());
}

// The sample sheets for a person: the fitted default sounding with its
// equivalent and smooth models and every grid, at both sizes.
TEST_F(MainGraphsLook, SampleSheetsOfTheFittedDefaultSounding) {
  Fit(true);
  Grids(true);
  const std::vector<int> small = Render(kDefaultArea, "main_graphs_768x559");
  const std::vector<int> large = Render(kLargeArea, "main_graphs_1280x900");
  EXPECT_EQ(static_cast<int>(small.size()), kDefaultArea.width * kDefaultArea.height);
  EXPECT_EQ(static_cast<int>(large.size()), kLargeArea.width * kLargeArea.height);
}

}  // namespace
