/*
 * Turns clicks and drags in the well-log window into edits of the log's segment boundaries and of
 * the two panels' axes, and redraws the window. Each mouse position is measured against a panel's
 * frame as WellLogPanelAsDrawn gives it, and ShownPanel moves the measurement to a panel that is
 * actually on the page. Insert and remove keep SegmentBoundaries ascending and never touch its two
 * end entries. The zoom keeps both panels on one depth axis.
 */
#include "interaction/well_log_window.h"

#include <cmath>

#include "core/numerical_library.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "interaction/well_log_plot.h"
#include "kit/kit.h"

namespace {

// The panel clicks measure on: the one drawn, the log panel when both or neither are.
int ShownPanel(int preferred) {
  const bool logShown = LogPanelShown();
  const bool conductanceShown = ConductancePanelShown();
  // Example: if conductance is preferred but hidden while the log panel is shown, the log panel is
  // used. If neither panel is shown, the preferred one is kept.
  if (preferred == kConductancePanel) return conductanceShown || !logShown ? kConductancePanel : kLogPanel;
  return logShown || !conductanceShown ? kLogPanel : kConductancePanel;
}

bool Loaded(const WellLogRecord& log) { return log.SampleCount >= 1 && WellLogConsistent(log); }

}  // namespace

void WellLogRedraw(int window, const WellLogRecord& log, WellLogGraphFrames& frames) {
  KitWindowSelect(window);
  PenPlot(1.0f, 0.0f, kPenStart);
  DrawWellLogWindow(log, frames);
}

bool InsertSegmentBoundary(WellLogRecord& log, const WellLogGraphFrames& frames, int x, int y) {
  (void)x;  // only the height counts
  if (!Loaded(log)) return false;
  const GraphFrame f = WellLogPanelAsDrawn(frames, ShownPanel(kLogPanel));
  // Heights are in page inches from the panel's origin, the same frame that DataToPageY draws
  // with.
  const float py = MouseToPageY(y) - f.OriginY;
  float best = kWellLogPickRadius;
  int nearest = 0;
  // On a tie the lower sample index is kept, since only a strictly smaller distance replaces the
  // best.
  for (int i = 1; i <= log.SampleCount; ++i) {
    const float d = std::fabs(py - DataToPageY(log.WellDepth(i), f));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // With fewer than two boundaries there is no segment to split, and a full array has no slot for
  // one more.
  if (nearest == 0 || log.SegmentCount < 2 || log.SegmentCount >= log.SegmentCapacity) return false;
  for (int j = log.SegmentCount; j >= 2; --j) {
    // A sample that already sits on a boundary is strictly inside no segment, so it is refused.
    // Example: with boundaries 1, 50, 100 and sample 70, the loop stops at j = 3 and the array
    // becomes 1, 50, 70, 100, with four boundaries.
    if (log.SegmentBoundaries(j - 1) < nearest && nearest < log.SegmentBoundaries(j)) {
      ShiftIntegerArray(&log.SegmentBoundaries(j), log.SegmentCount - j + 2, 1);
      log.SegmentBoundaries(j) = nearest;
      ++log.SegmentCount;
      return true;
    }
  }
  return false;
}

bool RemoveSegmentBoundary(WellLogRecord& log, const WellLogGraphFrames& frames, int x, int y) {
  // Three boundaries are the fewest that include an inner one. The loop runs over
  // 2..SegmentCount-1, so the two ends are never candidates.
  if (!Loaded(log) || log.SegmentCount < 3) return false;
  const int panel = ShownPanel(kConductancePanel);
  const GraphFrame f = WellLogPanelAsDrawn(frames, panel);
  const float px = MouseToPageX(x) - f.OriginX;
  const float py = MouseToPageY(y) - f.OriginY;
  float best = kWellLogPickRadius;
  int k0 = 0;
  for (int k = 2; k <= log.SegmentCount - 1; ++k) {
    const int s = log.SegmentBoundaries(k);
    const float by = DataToPageY(log.WellDepth(s), f);
    // On the log panel bx equals px, so the x term is zero and only height counts.
    const float bx = panel == kConductancePanel ? DataToPageX(log.CumulativeConductance(s), f) : px;
    const float d = std::sqrt((py - by) * (py - by) + (px - bx) * (px - bx));
    if (d < best) {
      best = d;
      k0 = k;
    }
  }
  if (k0 == 0) return false;
  // Example: removing k0 = 3 from 1, 50, 70, 100 shifts the tail down one place, which leaves 1,
  // 50, 100.
  ShiftIntegerArray(&log.SegmentBoundaries(k0), log.SegmentCount - k0 + 1, -1);
  --log.SegmentCount;
  return true;
}

void ClearSegments(WellLogRecord& log) {
  // The array needs room for the two end entries; a smaller array is left as it is.
  if (log.SegmentBoundaries.size() < 2) return;
  log.SegmentCount = 2;
  log.SegmentBoundaries(1) = 1;
  log.SegmentBoundaries(2) = log.SampleCount;
}

void ZoomWellLogToBox(WellLogGraphFrames& frames, int x1, int y1, int x2, int y2) {
  const float meanX = 0.5f * (MouseToPageX(x1) + MouseToPageX(x2));
  // The box goes to the conductance panel when its mean x lies at or to the right of that panel's
  // drawn origin.
  int panel = meanX >= WellLogPanelAsDrawn(frames, kConductancePanel).OriginX ? kConductancePanel : kLogPanel;
  panel = ShownPanel(panel);
  GraphFrame& zoomed = frames[static_cast<std::size_t>(panel)];
  GraphFrame& other = frames[static_cast<std::size_t>(panel == kLogPanel ? kConductancePanel : kLogPanel)];
  // Zoom the panel as it stands on the page, then give it back its own width.
  GraphFrame drawn = WellLogPanelAsDrawn(frames, panel);
  // This is the page width before the zoom, e.g. 4 intervals of 1 inch. If the zoom yields 5
  // intervals, LengthX becomes 0.8, so the panel stays 4 inches wide.
  const float width = static_cast<float>(zoomed.IntervalsX) * zoomed.LengthX;
  ZoomFrameToBox(x1, y1, x2, y2, drawn);
  const float originX = zoomed.OriginX;
  zoomed = drawn;
  zoomed.OriginX = originX;
  // The guard avoids a division by zero when the zoom leaves no x interval.
  if (zoomed.IntervalsX >= 1) zoomed.LengthX = width / static_cast<float>(zoomed.IntervalsX);
  SetupFrameScaleX(zoomed);
  SetupFrameScaleY(zoomed);
  // One depth scale for both panels.
  other.OriginY = zoomed.OriginY;
  other.LengthY = zoomed.LengthY;
  other.IntervalsY = zoomed.IntervalsY;
  other.FirstDecadeY = zoomed.FirstDecadeY;
  other.StartY = zoomed.StartY;
  other.StepY = zoomed.StepY;
  SetupFrameScaleY(other);
}
