// The well-log window as drawn, on the screen at two sizes and on the printed
// page, for logs of several depth and resistivity ranges: no two texts
// overlap, where the two panels meet above all, and the conductance axis keeps
// every label but the one that would meet the resistivity axis's last label.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "interaction/well_log_plot.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "tests/graphs/graph_fixtures.h"
#include "tests/graphs/label_boxes.h"
#include "tests/interaction/well_log_fixture.h"

using graphs_test::Box;

namespace {

constexpr float kSeamX = 5.25f;    // page x where the log panel ends and the conductance panel begins
constexpr float kBottomY = 1.25f;  // page y of both panels' bottom edge

struct Size {
  int width, height;
};

// A log of 51 samples: depths evenly from `top` to `bottom`, resistivities
// growing geometrically from `lo` to `hi`.
WellLogRecord RangeLog(float top, float bottom, float lo, float hi) {
  std::vector<float> depth, resistivity;
  for (int i = 0; i <= 50; ++i) {
    const float t = static_cast<float>(i) / 50.0f;
    depth.push_back(top + t * (bottom - top));
    resistivity.push_back(lo * std::pow(hi / lo, t));
  }
  return welllogtest::MakeWellLog(depth, resistivity);
}

class WellLogLook : public testing::Test {
 protected:
  void SetUp() override {
    graphs_test::ResetGraphGlobals();
    KitScriptBegin();
  }
  void TearDown() override {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitDrawRecordEnable(false);
    KitScriptEnd();
    graphs_test::ResetGraphGlobals();
  }
};

TEST_F(WellLogLook, LabelsOfBothPanelsNeverOverlapAtAnyRange) {
  struct Case {
    float top, bottom, lo, hi;  // depths (m) and resistivities (ohm-m)
  };
  const std::vector<Case> cases = {
      {0, 100, 1, 100},   {0, 1000, 10, 1000}, {0, 1000, 1, 100},
      {0, 100, 10, 1000}, {5, 60, 3, 700},     {0, 1000, 0.01f, 100000},
  };
  const std::string pdf = testing::TempDir() + "well_log_look.pdf";
  for (const bool printed : {false, true}) {
    for (const Size area : {Size{768, 559}, Size{1280, 900}}) {
      if (printed && area.width != 768) continue;  // the paper is one size
      if (!KitWindowIsOpen(kKitMainWindow))
        graphs_test::OpenDrawingWindow(area.width, area.height, "Well Log");
      KitScriptUserResizeDrawingArea(kKitMainWindow, area.width, area.height);
      KitScriptProcessEvents();
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(printed ? "printed " : "screen ") + std::to_string(area.width) + " depths " +
                     std::to_string(c.top) + ".." + std::to_string(c.bottom) + " ohm-m " +
                     std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const WellLogRecord log = RangeLog(c.top, c.bottom, c.lo, c.hi);
        WellLogGraphFrames frames{};
        ComputeWellLogRanges(frames, log);
        KitDrawRecordEnable(true);
        KitDrawRecordClear();
        int target = kKitMainWindow;
        KitWindowSelect(kKitMainWindow);
        if (printed) {
          // As Print in the well-log window draws its page.
          KitHardcopySelect(1, kKitDevicePrinter);
          KitHardcopySetPdfFile(pdf);
          PenPlot(0.0f, 1.0f, 1);
          DrawWellLogWindow(log, frames);
          ASSERT_EQ(IGrHardCopy("S"), 0);
          KitGrInit(" ");
          KitHardcopySetPdfFile("");
          target = kKitHardcopyTarget;
        } else {
          DrawWellLogWindow(log, frames);
        }
        const std::vector<KitPrimitive>& rec = KitDrawRecord(target);
        std::vector<std::string> names;
        const std::vector<Box> boxes = graphs_test::LabelBoxes(rec, names);
        ASSERT_GT(boxes.size(), 10u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(graphs_test::Overlap(boxes[i], boxes[j]))
                << "\"" << names[i] << "\" and \"" << names[j] << "\"";
        }
        // Every conductance label right of the seam stays: one per tick after the first.
        int conductanceLabels = 0, seamTicks = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
          if (boxes[i].x0 > kSeamX && boxes[i].y1 < kBottomY &&
              names[i].find_first_not_of("0123456789.") == std::string::npos)
            ++conductanceLabels;
        EXPECT_EQ(conductanceLabels, frames[kConductancePanel].IntervalsX);
        // The tick under the seam is drawn.
        for (const KitPrimitive& p : rec)
          if (p.kind == KitPrimitiveKind::kLine && std::fabs(p.x1 - kSeamX) < 1e-3f &&
              std::fabs(p.x2 - kSeamX) < 1e-3f && std::fmin(p.y1, p.y2) < kBottomY - 0.05f)
            ++seamTicks;
        EXPECT_GE(seamTicks, 1);
      }
    }
  }
  std::remove(pdf.c_str());
}

}  // namespace
