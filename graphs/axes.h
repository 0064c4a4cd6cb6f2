#pragma once
// The frame of one graph with ticks and labels: four edges, short inward ticks
// along the top and right edges, outward ticks with numeric labels along the
// bottom and the left (and, when asked, the right) edge, minor ticks between.
// Log axes get one labelled tick per decade (plain numbers for 10^-3 .. 10^3,
// powers of ten beyond: "10" on the label's own baseline with the exponent
// raised beside it) and minor ticks at 2..9; linear axes one per interval and
// FirstDecade minor ticks per interval. Labels are never lower than
// kMinGraphTextHeight; the last label of a log x axis is centred on its tick.
// Where neighbouring labels of an axis would overlap, only every second, fifth,
// tenth (20th, 50th, ...) is drawn: on a log axis those of the exponents that
// are whole multiples of that stride, on a linear one every stride-th tick from
// the first. The ticks are all drawn. A graph drawn beside another can keep its
// bottom labels clear of the neighbour's (BottomLabelRoom).

#include "graphs/graph_frame.h"

// Draws the axes of the frame around the pen origin, which the caller has made
// the frame origin. Before the call the caller sets TickLimit and TickLimitOn,
// clears LabelExtent (it is also the start value) and selects the pen colour.
// Afterwards IntervalsX and IntervalsY hold their absolute values and
// LabelExtent the least x, greatest x and least y that the frame lines and labels
// reached (relative page units). A frame of NaN or zero size draws nothing and
// leaves LabelExtent as it was.
void DrawAxes(GraphFrame& frame);

// The bottom labels of a graph whose left edge meets another graph's bottom
// labels. ClearOf (in): the greatest x the neighbour's labels reach, relative
// to this frame's origin; a label of this frame that would come nearer to it
// than the least gap between labels is left out, its tick stays. Reach (out):
// the greatest x this frame's drawn bottom labels reach, relative to its origin
// (-1e30 when none is drawn).
struct BottomLabelRoom {
  float ClearOf = -1e30f;
  float Reach = -1e30f;
};

// As DrawAxes(frame), the bottom labels kept clear of and reaching as `room` says.
void DrawAxes(GraphFrame& frame, BottomLabelRoom& room);

// Decimals of a tick label: -1 (a whole number, no point) when |value| is 0 or
// whole; else 0 from 100 up, 1 from 10, 2 from 1, 3 below 1 (and for NaN).
// Values from 2^31 up are never whole.
int LabelDecimals(float value);
