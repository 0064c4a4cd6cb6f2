// The model graph: per panel the axes, the depth title and the value title,
// then the model curves. With the model on the data graph the data frames
// already carry axes and titles: only the curves are drawn into them.

#include "graphs/model_graph.h"

#include <cmath>

#include "core/core_state.h"
#include "core/string_library.h"
#include "graphs/axes.h"
#include "graphs/axis_title_table.h"
#include "graphs/clip_segment.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/grid_lines.h"
#include "graphs/model_staircase.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_text.h"
#include "graphs/record_extents.h"
#include "kit/kit_draw.h"

namespace {

constexpr float kTickLimit = 0.16f;

void Caption(float x, float y, float height, const AxisCaption& text, float angle) {
  PlotText(x, y, height, text.view(), angle, TrimmedLength(text.data(), static_cast<int>(text.size())));
}

}  // namespace

void DrawModelGraph(SoundingRecord& layered, SoundingRecord& smooth, std::array<GraphFrame, 2>& frames,
                    bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                    bool drawSmoothEquivalents, const GridRequest* grid) {
  if (layered.M.LayerCount <= 0 && smooth.M.LayerCount <= 0) return;
  KitWindowSelect(ViewFlags.MainWindowNumber);  // the main window's, whoever drew last
  const AxisTitleTableRecord& t = AxisTitleTable;
  KitLineSettings(t.LineWidth, 5 * t.LineWidth);
  // Axis titles never smaller than the readable minimum.
  const float himodv = ReadableHeight(t.HIMODV);
  const float himodh = ReadableHeight(t.HIMODH);
  const bool onData = static_cast<bool>(ViewFlags.LMODONDAT);
  const int panels = ModelPanelCount(layered);
  for (int k = 1; k <= panels; ++k) {
    GraphFrame& f = frames[static_cast<std::size_t>(k - 1)];
    f.TickLimit = kTickLimit;
    f.TickLimitOn = true;
    if (onData) {
      PenPlot(f.OriginX, f.OriginY, -3, f);
      continue;
    }
    f.LabelExtent = {0.0f, 0.0f, 0.0f};
    PenPlot(f.OriginX, f.OriginY, -3, f);
    // First, so that the grid lies under the axes and staircases.
    if (grid != nullptr)
      DrawGridLines(&f, grid->majorLines, grid->minorColourX, grid->minorColourY, grid->referenceLines, 1);
    SetPenColour(GraphColour(9));
    DrawAxes(f);
    SetupFrameScaleX(f);
    SetupFrameScaleY(f);

    const float midY = static_cast<float>(f.IntervalsY) * 0.5f * f.LengthY;
    if (static_cast<bool>(f.ShowTitleY)) {
      Caption(f.LabelExtent[0] - 0.5f * himodv + t.OFFMODV, midY, himodv, t.CLDEPT, 90.0f);
    }
    if (static_cast<bool>(f.ShowTitleY2)) {
      Caption(f.LabelExtent[1] + 0.5f * himodv - t.OFFMODV, midY, himodv, t.CLDEPT, 90.0f);
    }
    if (static_cast<bool>(f.ShowTitleX)) {
      const AxisCaption& title = IsEmConductivityType(smooth.D.H.DataType) ? t.ConductivityCaption
                                 : k == 1                                  ? t.CLRESM
                                                                           : t.CLPFEM;
      Caption(static_cast<float>(f.IntervalsX) * 0.5f * f.LengthX,
              f.LabelExtent[2] - 0.75f * himodh + t.OFFMODH, himodh, title, 0.0f);
    }
    if (static_cast<bool>(f.LogY)) {
      f.LengthY = -std::fabs(f.LengthY);
      f.OffsetY = 0.0f;
      SetupFrameScaleY(f);
      SetClipWindow(0.0f, static_cast<float>(f.IntervalsX) * f.LengthX,
                    static_cast<float>(f.IntervalsY) * f.LengthY, 0.0f);
    }
  }
  DrawModelCurves(layered, smooth, frames, drawLayered, drawLayeredEquivalents, drawSmooth,
                  drawSmoothEquivalents);
}
