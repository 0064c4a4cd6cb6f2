#pragma once
// The default sounding laid out as the main window shows it, and mouse
// positions (kit window units) of data and model values on its frames.

#include <gtest/gtest.h>

#include <cmath>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"

namespace interactiontest {

struct MousePos {
  int x, y;
};

// The window position of data value (vx, vy) on frame f.
inline MousePos At(float vx, float vy, const GraphFrame& f) {
  return {static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(vx, f)))),
          static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(vy, f))))};
}

class DefaultSoundingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewFlags = ViewFlagsRecord{};
    ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
    SHIFTP(s);
    CopyDataPartToSmooth(s, sm);
    SCALE_Y(s, sm, data, model);
    LayoutGraphFrames(s, sm, data, model);
    int status = 0;
    RedrawGraphs(s, sm, data, model, status);  // the drawing sets the frames' scales
  }
  void TearDown() override { ViewFlags = ViewFlagsRecord{}; }
  // Depth of the bottom of layer k of a thickness model.
  float BottomOf(int k) const {
    float z = 0;
    for (int b = 1; b <= k; ++b) z += s.M.PAR(s.M.LayerCount * s.M.ValuesPerLayer + b);
    return z;
  }
  SoundingRecord s, sm;
  DataGraphFrames data{};
  ModelGraphFrames model{};
};

}  // namespace interactiontest
