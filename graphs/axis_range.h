#pragma once
// Turning a range of data values into the axis fields of a graph frame: whole
// decades for a logarithmic axis, a rounded linear axis of at most five
// intervals. All arithmetic is single precision; the rounding decides what
// every axis of the program looks like. (AbsRange, the range of magnitudes of
// an array, lives in core/abs_range.h.)

#include <cstdint>

#include "graphs/graph_frame.h"

// 10 to an integer power, in single precision.
float PowerOfTen(int e);

// Whole decades covering the magnitudes of a and b: 10^first .. 10^last, last > first.
// A value on a power of ten gets a whole decade of room (upper value 10 gives last 2);
// 0 gives the decades -21 .. -20.
void LogDecades(float a, float b, int& first, int& last);

// A rounded linear axis start, start + step, ..., start + n * step covering a..b
// with at most 5 intervals; subdivisions (minor ticks per interval) is always 5.
// An empty range becomes 20 units around the value, a reversed or NaN range
// 0..1, and so does one whose step or far end would round to infinity. The
// ticks always keep apart, whichever way the axis runs (LinearTickValues): a
// range too narrow for single precision to divide at its values (its ticks
// lost, or the range missed by more than a hundredth of a step) becomes the
// empty range of its middle value, or a tenth of that value either side where
// 10 units either side are lost in the rounding as well.
void NiceLinearAxis(float a, float b, float& start, float& step, int& n, int& subdivisions);

// The fields of one axis from a range: on a log axis LogDecades (first = the
// first decade, intervals = last - first, step = 0; start untouched), else
// NiceLinearAxis (first = its subdivisions).
void AxisFromRange(float a, float b, bool log, float& start, float& step, std::int32_t& intervals,
                   std::int32_t& first);

// Axis of a frame from a range, log or linear as the frame's axis is.
void SetFrameRangeX(float a, float b, GraphFrame& f);
void SetFrameRangeY(float a, float b, GraphFrame& f);

// Powers of two around a range (log2 as log10 / 0.30103); no widening when last <= first.
void OctaveRange(float a, float b, int& first, int& last);
// Widens imin and imax over the n values at i (nothing for n < 1).
void IntegerRange(const std::int32_t* i, int n, std::int32_t& imin, std::int32_t& imax);

inline int ZeroInteger() { return 0; }
inline float ZeroReal() { return 0.0f; }
