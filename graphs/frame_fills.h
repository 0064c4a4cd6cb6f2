#pragma once
// Further frame drawing beside the axes: lines to data points, fills and
// symbol series (page positions relative to the pen origin).

#include "core/logical.h"
#include "graphs/graph_frame.h"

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
