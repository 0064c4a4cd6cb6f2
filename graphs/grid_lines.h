#pragma once
// Grid lines of the main window's graphs.

#include "graphs/graph_frame.h"

// The grid of one graph, drawn inside each frame before its axes and curves, so
// that the grid lies under everything else (see DrawGridLines).
struct GridRequest {
  bool majorLines = false;
  int minorColourX = 0;
  int minorColourY = 0;
  bool referenceLines = false;
};

// Grid lines over frames[0 .. frameCount-1]: major lines at the interior interval
// or decade boundaries (colour GraphColours(9)), minor lines inside each interval
// in minorColourX / minorColourY (0 or less: none; only together with major
// lines), and referenceLines: the MT lines at 1 Hz and 10 ohm-m in colour 11.
void DrawGridLines(GraphFrame* frames, bool majorLines, int minorColourX, int minorColourY,
                   bool referenceLines, int frameCount);
