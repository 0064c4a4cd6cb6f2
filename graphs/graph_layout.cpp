// Page layout of the data graph (SCALE_Y) and of the model graph's panels.

#include "graphs/graph_layout.h"

#include <algorithm>
#include <cmath>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "core/ui/messages.h"
#include "graphs/data_axis_scaling.h"
#include "graphs/model_axis_scaling.h"
#include "graphs/record_extents.h"
#include "kit/kit.h"
#include "resources/status_bar_parts.h"

namespace {

// Interval counts as divisors: a frame never scaled (0 intervals) is laid out
// as one interval, so no length becomes infinite.
float Per(float length, std::int32_t intervals) {
  return length / static_cast<float>(std::max(intervals, 1));
}

// Depth axis of a model panel, 6 inches high, depth increasing downwards.
void LayoutDepthAxis(GraphFrame& f) {
  if (static_cast<bool>(f.LogY)) {
    const float decade = std::fabs(Per(6.0f, f.IntervalsY));
    f.LengthY = -decade;
    f.OriginY = 1.25f + static_cast<float>(f.IntervalsY) * decade;
  } else {
    f.LengthY = Per(6.0f, f.IntervalsY);
    f.OriginY = 1.25f;
    f.StartY = f.StartY + static_cast<float>(f.IntervalsY) * f.StepY;
    f.StepY = -f.StepY;
  }
}

// One model panel `width` inches wide at page x originX, with its depth axis;
// titleY: the panel shows the depth tick labels and title at its left edge.
void LayoutModelPanel(GraphFrame& p, float originX, float width, bool titleY) {
  p.OriginX = originX;
  p.LengthX = Per(width, p.IntervalsX);
  p.ClipXMin = 0.0f;
  p.ClipXMax = width;
  p.ClipYMin = 0.0f;
  p.ClipYMax = 6.0f;
  p.ShowTitleX = true;
  p.ShowTitleY2 = false;
  p.ShowTitleY = titleY;
  LayoutDepthAxis(p);
}

}  // namespace

void ClearCursorReadout() {
  KitStatusBarText(kStatusPartCursorX, "");
  KitStatusBarText(kStatusPartCursorY, "");
}

void SCALE_Y(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
             ModelGraphFrames& /*modelFrames*/) {
  ClearCursorReadout();
  const SoundingDataHeader& h = s.D.H;
  const bool onData = static_cast<bool>(ViewFlags.LMODONDAT);
  GraphFrame& f1 = dataFrames[0];
  GraphFrame& f2 = dataFrames[1];
  int status = 0;

  ScaleAbscissaAxis(f1, s, sm);
  f1.ShowTitleX = h.FrameCount == 1;
  f1.ShowTitleY2 = false;
  f1.ShowTitleY = true;
  f1.OriginX = 1.25f;
  f1.OriginY = 1.25f;
  f1.ClipXMin = 0.0f;
  f1.ClipXMax = 8.0f;
  f1.ClipYMin = 0.0f;
  f1.ClipYMax = 3.0f;

  if (h.FrameCount != h.ValueCount) {
    ScaleOrdinateAxis(f1, s, sm, 1, h.ValueCount, 1, status);
    f1.LengthX = Per(onData ? 8.5f : 5.0f, f1.IntervalsX);
    f1.LengthY = Per(6.0f, f1.IntervalsY);
  } else {
    // One frame per value column; the page has two frames, so a count above 2
    // (from a damaged file) lays out the first two.
    const int frames = std::min(h.ValueCount, 2);
    for (int k = 1; k <= frames; ++k) {
      GraphFrame& f = dataFrames[static_cast<std::size_t>(k - 1)];
      if (k >= 2) f = f1;
      ScaleOrdinateAxis(f, s, sm, k, k, 1, status);
      if (k != 1) continue;
      if (onData) {
        f1.LengthX = Per(8.5f, f1.IntervalsX);
        if (h.FrameCount == 2) {
          f1.OriginY = 3.25f;
          f1.LengthY = Per(4.0f, f1.IntervalsY);
        } else {
          f1.LengthY = Per(6.0f, f1.IntervalsY);
        }
      } else if (IsMtType(h.DataType)) {
        f1.LengthX = -Per(5.0f, f1.IntervalsX);
        f1.OriginX = 6.25f;
        f1.LengthY = Per(4.0f, f1.IntervalsY);
        f1.OriginY = 3.25f;
      } else if (h.FrameCount == 2) {
        f1.LengthX = Per(5.0f, f1.IntervalsX);
        f1.LengthY = Per(4.0f, f1.IntervalsY);
        f1.OriginY = 3.25f;
      } else {
        f1.LengthX = Per(5.0f, f1.IntervalsX);
        f1.LengthY = Per(6.0f, f1.IntervalsY);
      }
    }
  }
  if (status != 0) InfoMessage("ALLOCATION ERROR IN SCALE_Y");

  if (IsMtType(h.DataType) || h.FrameCount == 2) {
    f2.LengthY = Per(2.0f, f2.IntervalsY);
    f2.OriginY = 1.25f;
    // The MT phase axis is linear (its scaling leaves LogY as frame 1's); an
    // ordinate scaled from its column keeps the kind its column gives.
    if (IsMtType(h.DataType) || h.FrameCount != h.ValueCount) f2.LogY = false;
  } else {
    f2.LengthY = Per(3.0f, f2.IntervalsY);
  }
  f2.ShowTitleX = true;
  f2.ShowTitleY2 = false;
  f2.ShowTitleY = true;
}

void LayoutGraphFrames(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& /*dataFrames*/,
                       ModelGraphFrames& modelFrames) {
  const ViewFlagsRecord& v = ViewFlags;
  AutoscaleModelGraph(modelFrames, s, static_cast<bool>(s.EquivalenceValid) && static_cast<bool>(v.LEQUIV),
                      true);
  if (static_cast<bool>(v.LSMOOTH) && static_cast<bool>(sm.SyntheticsValid)) {
    AutoscaleModelGraph(modelFrames, sm,
                        static_cast<bool>(sm.EquivalenceValid) && static_cast<bool>(v.ShowSmoothEquivalence),
                        false);
  }
  LayoutGraphFramesDefault(modelFrames, s.M.ValuesPerLayer);
}

void LayoutGraphFramesDefault(ModelGraphFrames& modelFrames, int panelCount) {
  ClearCursorReadout();
  // One panel 2.5 inches wide, or two (the resistivity and the IP panel) of half that.
  const bool twoPanels = panelCount >= 2;
  LayoutModelPanel(modelFrames[0], 7.25f, twoPanels ? 1.25f : 2.5f, true);
  if (twoPanels) LayoutModelPanel(modelFrames[1], 8.5f, 1.25f, false);
}
