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
#include <cstdlib>
#include <string>
#include <vector>

#include "core/logical.h"
#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "forward/select_forward.h"
#include "graph_fixtures.h"
#include "graphs/axis_title_table.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_control.h"
#include "inversion/smooth_commands.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"

namespace {

using graphs_test::ResetGraphGlobals;

constexpr int kWhite = 0xFFFFFF;

struct Size {
  int width, height;
};
constexpr Size kDefaultArea{768, 559};  // drawing area of the window at its default size
constexpr Size kLargeArea{1280, 900};

// The page box of a recorded text (page inches): its advance along the
// baseline and, across it, the digit height (0.66 of the cell) above the
// baseline, or for texts with letters ascenders and brackets (0.8) above and
// descenders (0.25) below.
struct Box {
  float x0, x1, y0, y1;
};

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

Box TextBox(const KitPrimitive& p) {
  WGrTextFont(p.family, p.fontStyle, 0.0f, 0.0f);
  const float w = KitTextLength(p.text) * p.charWidth;
  const float a0 = p.justify == 0 ? 0.0f : (p.justify == 1 ? -0.5f * w : -w);
  const float a1 = a0 + w;
  const bool letters = p.text.find_first_not_of("0123456789.-+") != std::string::npos;
  const float c0 = letters ? -0.25f * p.charHeight : 0.0f;
  const float c1 = (letters ? 0.8f : 0.66f) * p.charHeight;
  const float rad = p.angle * 3.14159265f / 180.0f;
  const float ca = std::cos(rad), sa = std::sin(rad);
  Box b{1e30f, -1e30f, 1e30f, -1e30f};
  for (float a : {a0, a1}) {
    for (float c : {c0, c1}) {
      const float x = p.x1 + a * ca - c * sa;
      const float y = p.y1 + a * sa + c * ca;
      b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
    }
  }
  return b;
}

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
