#pragma once
// The frame of one graph with ticks and labels: four edges, short inward ticks
// along the top and right edges, outward ticks with numeric labels along the
// bottom and the left (and, when asked, the right) edge, minor ticks between.
// Log axes get one labelled tick per decade (plain numbers for 10^-3 .. 10^3,
// powers of ten beyond: "10" on the label's own baseline with the exponent
// raised beside it) and minor ticks at 2..9; linear axes one per interval and
// FirstDecade minor ticks per interval. Labels are never lower than
// kMinGraphTextHeight; the last label of a log x axis is centred on its tick.

#include "graphs/graph_frame.h"

// Draws the axes of the frame around the pen origin, which the caller has made
// the frame origin. Before the call the caller sets TickLimit and TickLimitOn,
// clears LabelExtent (it is also the start value) and selects the pen colour.
// Afterwards IntervalsX and IntervalsY hold their absolute values and
// LabelExtent the least x, greatest x and least y that the frame lines and labels
// reached (relative page units). A frame of NaN or zero size draws nothing and
// leaves LabelExtent as it was.
void DrawAxes(GraphFrame& frame);

// Decimals of a tick label: -1 (a whole number, no point) when |value| is 0 or
// whole; else 0 from 100 up, 1 from 10, 2 from 1, 3 below 1 (and for NaN).
// Values from 2^31 up are never whole.
int LabelDecimals(float value);

// Further frame drawing (page positions relative to the pen origin).
// A line to, or a move to, a data point of the frame.
void DrawToData(float x, float y, const GraphFrame& frame);
void MoveToData(float x, float y, const GraphFrame& frame);
// A line of the given slope through the middle of a linear frame.
void DrawSlopeLine(const GraphFrame& frame, float slope);
// The whole 10 x 8 page filled white.
void ClearPage();
// The rectangle (x1, y1)-(x2, y2), cut to the frame's clip box, filled in colour;
// width returns its width.
void FillFrameRect(float& x1, float& y1, float& x2, float& y2, float& width, int colour,
                   const GraphFrame& frame);
// The polygon through the data points (kept inside the clip box) filled in colour.
void FillDataPolygon(const float* x, const float* y, int n, int colour, const GraphFrame& frame);
// Symbols at the data points inside the clip box: masked points as crosses, the
// others in the frame's MarkerKind, half-height from size (the value's error).
void PlotSizedSymbols(const float* x, const float* y, int n, const Logical* masked, const float* size,
                      GraphFrame& frame);
// Squares, or crosses where bit 0 of kind is set, at the points inside the clip box.
void PlotKindSymbols(const float* x, const float* y, int n, const int* kind, GraphFrame& frame);
// Symbols (or a line through the points inside the clip box) coloured by class:
// colours[c] with c = class + 1 (class mod 5 + 1 beyond 5) for classes >= 0.
void PlotClassSeries(const float* x, const float* y, int n, const int* classes, const int colours[5],
                     bool symbols, GraphFrame& frame);
// PlotKindSymbols coloured by class from fifteen colours.
void PlotClassSymbols(const float* x, const float* y, int n, const int* classes, const int colours[15],
                      const int* kind, GraphFrame& frame);
