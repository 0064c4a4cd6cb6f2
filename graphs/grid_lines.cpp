// Grid lines of a graph: major lines at the interior interval or decade
// boundaries, minor lines inside the intervals, and the MT reference lines.

#include "graphs/grid_lines.h"

#include <cmath>

#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/pen_plot.h"

namespace {

constexpr int kRedLineColour = 11;

// Grid lines across one axis: positions along it (relative page), each line
// running from 0 to `across` on the other axis. vertical: lines of constant x.
void AxisGrid(std::int32_t intervals, float length, bool logAxis, std::int32_t subdivisions, int minorColour,
              float across, bool vertical) {
  auto line = [&](float at) {
    if (vertical) {
      PenPlot(at, 0.0f, 3);
      PenPlot(at, across, 2);
    } else {
      PenPlot(0.0f, at, 3);
      PenPlot(across, at, 2);
    }
  };
  for (std::int32_t i = 1; i <= intervals; ++i) {
    const float start = static_cast<float>(i - 1) * length;
    if (minorColour > 0) {
      SetPenColour(minorColour);
      if (logAxis) {
        for (int m = 2; m <= 9; ++m) line(start + std::log10(static_cast<float>(m)) * length);
      } else {
        // Subdivisions at or below 1 draw none (any negative count a frame may keep).
        const std::int32_t n = subdivisions;
        for (std::int32_t m = 1; m < n; ++m)
          line(start + static_cast<float>(m) * length / static_cast<float>(n));
      }
    }
    SetPenColour(GraphColour(9));
    if (i < intervals) line(static_cast<float>(i) * length);
  }
}

}  // namespace

void DrawGridLines(GraphFrame* frames, bool majorLines, int minorColourX, int minorColourY,
                   bool referenceLines, int frameCount) {
  if (frames == nullptr) return;
  for (int k = 0; k < frameCount; ++k) {
    GraphFrame& f = frames[k];
    PenPlot(f.OriginX, f.OriginY, -3, f);
    const float xEnd = static_cast<float>(f.IntervalsX) * f.LengthX;
    const float yEnd = static_cast<float>(f.IntervalsY) * f.LengthY;
    if (majorLines) {
      AxisGrid(f.IntervalsX, f.LengthX, static_cast<bool>(f.LogX), f.FirstDecadeX, minorColourX, yEnd, true);
      AxisGrid(f.IntervalsY, f.LengthY, static_cast<bool>(f.LogY), f.FirstDecadeY, minorColourY, xEnd, false);
    }
    if (referenceLines) {
      SetPenColour(kRedLineColour);
      const float x = DataToPageX(1.0f, f);
      PenPlot(x, 0.0f, 3);
      PenPlot(x, yEnd, 2);
      if (static_cast<bool>(f.LogY)) {
        const float y = DataToPageY(10.0f, f);
        PenPlot(0.0f, y, 3);
        PenPlot(xEnd, y, 2);
      }
    }
  }
}
