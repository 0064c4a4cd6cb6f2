#pragma once
// Straight-line fits of the well log's cumulative conductance over one depth
// segment. Single precision throughout: the slope of a segment's line is its
// mean conductivity (siemens per metre of depth), the intercept the
// conductance the line gives at depth 0.

// The least-squares line y = a + b x through (x(i), y(i)), i = 1..n (0-based
// pointers to point 1). The sums are taken relative to x(1). n < 2, or all
// abscissae equal: b = 1, a = 0. r is the root mean square residual for n > 2
// (SegmentLineResidual), 0 otherwise.
void FitSegmentLine(const float* x, const float* y, int n, float& a, float& b, float& r);

// Root mean square of b x(i) + a - y(i) over i = 1..n: 0 for n <= 0, 9999.0
// when the sum of squares is not a number.
float SegmentLineResidual(const float* x, const float* y, int n, float a, float b);
