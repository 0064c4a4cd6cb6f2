#pragma once
// Clipping of pen lines against a clip window. The clip window and the last
// clipped point live in PenState and carry over between calls. Positions are
// page inches relative to the pen origin.

#include "graphs/graph_frame.h"

// Clip window in relative page units; clipping on.
void SetClipWindow(float xmin, float xmax, float ymin, float ymax);
// Clipping off (ClipSegment draws everything, PlotClippedCurve uses +-1e10).
void ClearClipWindow();
// PenPlot with clipping against the clip window (pen codes 2 and 3 are clipped;
// pen code 1 switches clipping off and starts a plot; others go straight through).
void ClipSegment(float x, float y, int ipen, GraphFrame& frame);
// Clips the segment (x1, y1)-(x2, y2) to box = {xmin, xmax, ymin, ymax}. Returns
// false when nothing is visible (the coordinates are then unchanged). A segment
// lying on the maximum edge, or with a NaN end, is not visible.
bool ClipLine(float& x1, float& y1, float& x2, float& y2, const float box[4]);
