#pragma once
// Data symbols: the shapes of a frame's MarkerKind drawn around a point, plain
// or clipped. Positions are page inches relative to the pen origin.

#include "graphs/graph_frame.h"

// Symbol shapes (GraphFrame::MarkerKind); 0 and any other value: diamond when the
// alternative flag is set, else square.
enum MarkerShape : int {
  kMarkerSquare = 1,
  kMarkerDiamond = 2,
  kMarkerPlus = 3,
  kMarkerCross = 4,
  kMarkerSquareCross = 5,
  kMarkerDiamondSquare = 6,
  kMarkerPlusDiamond = 7,
  kMarkerCrossPlus = 8,
  kMarkerTriangleUp = 9,
  kMarkerTriangleBelowBase = 10,  // apex at the point, base 2 sy above it
  kMarkerTriangleRightApex = 11,  // apex at the point, base 2 sx to its left
};

// Symbol of the frame's MarkerKind centred on (x, y) (relative page) with
// half-sizes sx, sy; not clipped. Ends with a move back to the centre.
void PlotSymbol(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame);
// The same shapes with every segment drawn through ClipSegment.
void PlotSymbolClipped(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame);
void SetMarkerKind(int kind, GraphFrame& frame);
