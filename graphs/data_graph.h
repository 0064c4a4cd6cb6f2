#pragma once
// The data graph (left of the main window): frames, axes, titles, observed
// values and synthetic curves. Drawing only reads the frames' axis fields (see
// graph_layout.h). It selects the main window (ViewFlags.MainWindowNumber)
// itself, whatever window was drawn last, and so goes to that window's image,
// or to the hardcopy output when a printed page is open.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "graphs/grid_lines.h"

// The data graph: starts a screen plot (clears the window), draws the frames
// with their grid (when grid is given) under the axes and titles, the page
// title, the observed values with error bars and the synthetic curves.
// frameArraySize is the number of frames the caller's array holds (2). status
// returns 0, or the code of a failed work-array allocation.
void DrawDataGraph(DataGraphFrames& frames, SoundingRecord& s, SoundingRecord& sm, int frameArraySize,
                   int& status, bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                   const GridRequest* grid = nullptr);
