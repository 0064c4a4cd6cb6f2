#pragma once
// Series of data values drawn into a graph frame as clipped polylines or
// symbols. Every line goes through PenPlot, so the caller has moved the pen
// origin to the frame origin (PenPlot(OriginX, OriginY, -3, frame)) and
// positions here are page inches relative to it. The clip window, the last
// clipped point and the symbol size factor live in PenState and carry over
// between calls.
//
// Series are passed as pointers to their first element (point 1) and a count, so
// a column of a (point, column) array can be passed directly: &VOLTS(1, j).

#include "graphs/graph_frame.h"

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
