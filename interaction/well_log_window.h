#pragma once
// What the well-log window does with its log beyond drawing it: the redraw
// that ends every branch, the clicks that insert and remove segment
// boundaries, Clear Segments, and the zoom end. Mouse positions are kit window
// units (0..10000, y from the top); distances page inches.

#include "core/well_log_record.h"
#include "graphs/graph_frame.h"

// Largest distance (page inches) at which a click still takes a sample or a boundary.
inline constexpr float kWellLogPickRadius = 0.3f;

// Output to the well-log window `window`, a cleared 10 x 8 inch page, the plot.
void WellLogRedraw(int window, const WellLogRecord& log, WellLogGraphFrames& frames);

// Left click at (x, y): the sample nearest in height (within 0.3 inch, on the
// shown panel) becomes a boundary of the segment that strictly contains it,
// unless the segments are at capacity. Returns whether a boundary was added.
bool InsertSegmentBoundary(WellLogRecord& log, const WellLogGraphFrames& frames, int x, int y);

// Right click at (x, y): removes the inner boundary whose point on the
// conductance panel lies nearest within 0.3 inch (measured in height alone on
// the log panel while the conductance panel is hidden). Returns whether one
// was removed; false means the click was away from every inner boundary.
bool RemoveSegmentBoundary(WellLogRecord& log, const WellLogGraphFrames& frames, int x, int y);

// Back to the two end boundaries, 1 and SampleCount.
void ClearSegments(WellLogRecord& log);

// Zoom box from press (x1, y1) to release (x2, y2): the panel under the box's
// mean x (the shown one when the other is hidden) is re-axed on the box, and
// the other panel takes over its depth axis.
void ZoomWellLogToBox(WellLogGraphFrames& frames, int x1, int y1, int x2, int y2);
