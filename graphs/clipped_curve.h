#pragma once
// Series of data values drawn into a graph frame as dashed curves.
// Every line goes through PenPlot, so the caller has moved the pen origin to the
// frame origin (PenPlot(OriginX, OriginY, -3, frame)) and positions here are
// page inches relative to it.
//
// Series are passed as pointers to their first element (point 1) and a count, so
// a column of a (point, column) array can be passed directly: &VOLTS(1, j).

#include "graphs/graph_frame.h"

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
