#pragma once
// Series of data values drawn into a graph frame: clipped polylines, symbols and
// dashed curves. Every line goes through PenPlot, so the caller has moved the pen
// origin to the frame origin (PenPlot(OriginX, OriginY, -3, frame)) and positions
// here are page inches relative to it. The clip window, the last clipped point and
// the symbol size factor live in PenState and carry over between calls.
//
// Series are passed as pointers to their first element (point 1) and a count, so
// a column of a (point, column) array can be passed directly: &VOLTS(1, j).

#include "core/logical.h"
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

// Draws the series (data values) as a clipped polyline, or as symbols of the
// frame's MarkerKind. Values above 1e10 are missing and break the line; the line
// also breaks where the abscissa turns back or repeats (unless AbscissaIsDepth).
// Nothing is drawn when the frame's clip box is empty or NaN.
void PlotDataPolyline(const float* x, const float* y, int n, bool symbols, GraphFrame& frame);
void PlotDataPoint(float x, float y, GraphFrame& frame);
void PlotDataSymbols(const float* x, const float* y, int n, GraphFrame& frame);
// As PlotDataPolyline with the abscissae taken as increasing, also broken after a
// point that is no local maximum where the next spacing exceeds 5 times the last.
void PlotDataPolylineSteps(const float* x, const float* y, int n, bool symbols, GraphFrame& frame);
// As PlotDataPolyline without the turning-point breaks; the pen colour is set again at the end.
void PlotDataPolylineJoined(const float* x, const float* y, int n, bool symbols, GraphFrame& frame);
// Lines join only points inside the frame's clip box (plain draws, no clipping); a
// point outside breaks the line. With symbols no clip window is set.
void PlotDataPolylineInside(const float* x, const float* y, int n, bool symbols, GraphFrame& frame);

// Symbol of the frame's MarkerKind centred on (x, y) (relative page) with
// half-sizes sx, sy; not clipped. Ends with a move back to the centre.
void PlotSymbol(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame);
// The same shapes with every segment drawn through ClipSegment.
void PlotSymbolClipped(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame);
void SetMarkerKind(int kind, GraphFrame& frame);

// The series (data values) as a dashed line: dashes of length dash and gaps of
// length gap (page inches), the pattern running on across the vertices. A dash
// piece is drawn only when its end lies inside the clip box (the clip window when
// clipping is on, else the frame's). A NaN ends the curve. Dash 0.03 with gap 0.07
// is broken, with gap 0.0001 practically solid.
void PlotClippedCurve(const float* x, const float* y, int n, float dash, float gap, GraphFrame& frame);
// The same with x and y already relative page positions.
void PlotPageCurve(const float* x, const float* y, int n, float dash, float gap, GraphFrame& frame);
// Splits the series where its abscissa turns back or repeats and draws each
// monotone run with PlotClippedCurve.
void PlotCurvePieces(const float* x, const float* y, int n, float dash, float gap, GraphFrame& frame);

// A filled box between two window positions (kit window units), drawn in
// exclusive-or mode when xorMode is set; the kit is left in normal mode.
void FillPixelBox(int ix1, int iy1, int ix2, int iy2, int colour, bool xorMode);
