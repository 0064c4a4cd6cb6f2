#pragma once
// Range of magnitudes of an array, for logarithmic axes and IP floors.

// Widens amin and amax over the magnitudes |a(i)|, i = 1..n (nothing when n < 1).
// Values that are exactly 0 or not a number are skipped, and a magnitude is used
// only when 1e-15 < |a(i)| < 1e15. The caller presets amin and amax (typically
// 1e30 and -1e30, or the range found so far).
void AbsRange(const float* a, int n, float& amin, float& amax);

// A value a logarithmic axis can place: positive, finite and within the window
// AbsRange uses (1e-15 < v < 1e15); 0, negative values and the empty-cell 1e20
// are not.
bool OnLogAxis(float v);
// Widens amin and amax over the values a(i), i = 1..n, that OnLogAxis accepts
// (nothing when n < 1): the range a logarithmic axis is scaled to.
void PositiveRange(const float* a, int n, float& amin, float& amax);
