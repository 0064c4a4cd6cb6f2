#pragma once
// Numerical and array library: the natural cubic spline on the shared
// 1000-point table, a strided dot product, the no-pivoting Gauss-Jordan
// solver, NaN and near-equality tests, range and mean routines that skip the
// sentinel values, Lagrange interpolation and in-place array shifts.
//
// Arrays are passed as a pointer to their first element (element 1) and a
// count, the way a section of a larger array is handed on; everything is
// single precision. StridedDotProduct, SubtractScaledVector, InvertMatrix and
// MeanOfValid never allocate (they sit in the inversion's inner loops).

#include <array>
#include <cstdint>

#include "core/logical.h"

// ---- Cubic spline --------------------------------------------------------

constexpr int kSplineCapacity = 1000;

// The one shared spline workspace. Element i (1-based) of each array is at
// index i - 1. N is the number of points in use, X strictly increasing.
// C, D and B are the quadratic, cubic and first-order coefficients of each
// interval, Y the ordinates.
struct SplineTableRecord {
  int N = 0;
  std::array<float, kSplineCapacity> X{};
  std::array<float, kSplineCapacity> C{};
  std::array<float, kSplineCapacity> D{};
  std::array<float, kSplineCapacity> B{};
  std::array<float, kSplineCapacity> Y{};
};

// Fills N, X(1..n) and Y(1..n) of SplineTable from x and y. Returns 0, or 1
// without touching the table when n < 0 or n > kSplineCapacity.
int SplineLoad(const float* x, const float* y, int n);

// Natural cubic spline through the N points of SplineTable: h = 0 takes the
// interval widths from X, mode 0 (or 1) asks for the spline whose end second
// derivatives are ends[0] and ends[1] (0, 0: the natural spline). Does
// nothing unless mode is 0 or 1, h >= 0 and 3 <= N <= kSplineCapacity.
// Returns 0 when the coefficients were set, 1 when nothing was done.
int SplineSetup(float h, int mode, const float ends[2]);

// Value of the spline at x: ((D t + C) t + B) t + Y on the first interval i
// with X(i+1) >= x, t = x - X(i). 0 when x lies outside [X(1), X(N)], when
// N < 2 or when N exceeds kSplineCapacity.
float SplineValue(float x);

// ---- Linear algebra ------------------------------------------------------

// Sum over i = 1..n of x(1 + (i-1) incx) * y(1 + (i-1) incy), accumulated in
// single precision in increasing i; 0 for n < 1. Strides must be >= 0.
float StridedDotProduct(const float* x, int incx, const float* y, int incy, int n);

// v(i) = v(i) - w(i) * c for i = 1..n.
void SubtractScaledVector(float* v, float c, const float* w, int n);

constexpr float kPivotLimit = 1e-10f;

// Solves in place the n x n system held in a for m right-hand sides, by
// Gauss-Jordan elimination without row exchanges. Layout of a: the matrix
// by rows (element (i, j) at position (i-1) n + j), then n groups of m
// values, group i holding the m right-hand-side values of equation i. On
// success the groups hold the solutions (with m = n and group i = row i of a
// matrix B they hold A^-1 B) and 0 is returned.
// When a pivot of magnitude below kPivotLimit is met at step k, the routine
// stops at once and returns k (1..n): a is left partly reduced, exactly as
// far as the elimination got, for callers that use what the groups hold.
int InvertMatrix(float* a, int n, int m);

// ---- Tests on reals ------------------------------------------------------

// True when x is an IEEE not-a-number.
bool IsNaNReal(float x);

// Near-equality with relative tolerance 1e-6: false when either is NaN;
// true when equal; against 0 true when the other's magnitude is below 1e-6;
// false when a = -b; else true when |2 (a - b) / (a + b)| <= 1e-6.
bool RealsEqual(float a, float b);

// ---- Ranges, sums and means ----------------------------------------------

// Widens amin and amax over a(1..n), skipping NaN, magnitudes above 1e15
// and non-zero magnitudes below 1e-30. The caller passes the starting range
// (usually 1e30 and -1e30).
void FiniteRange(const float* a, int n, float& amin, float& amax);

// Mean of the elements of a(1..n) that are not above 1e10 (1e10 itself
// counts); 0 when n < 1 or none counts.
float MeanOfValid(const float* a, int n);

// Sum of a(1..n); 0 for n < 1.
float SumArray(const float* a, int n);

// a(i) = max(a(i) + c, amin) for i = 1..n.
void AddAndClamp(float* a, int n, float c, float amin);

// Value at x0 of the polynomial through the n points (x(i), y(i)). An exact
// hit on an abscissa returns the ordinate of the first such point; repeated
// abscissae are left out of the denominators. 0 for n < 1.
float LagrangeInterpolate(const float* x, const float* y, float x0, int n);

// ---- Array shifts --------------------------------------------------------

// Shift a(1..n) by k places (k > 0 towards higher indices), filling the
// vacated places with 0 / 0 / false. Nothing happens when n < 1, k = 0 or
// |k| >= n. Overlap-safe.
void ShiftRealArray(float* a, int n, int k);
void ShiftIntegerArray(std::int32_t* a, int n, int k);
void ShiftLogicalArray(Logical* a, int n, int k);
