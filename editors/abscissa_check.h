#pragma once
// The rule for the abscissa of an MT or TEM point wherever it enters a
// sounding (the MT and TEM editors, every import of MT or TEM data): a
// frequency (Hz), a period (s) or a gate time must be positive, finite and
// within single precision's normal range. The forward models compute nothing
// at 0, below 0 or at an infinite abscissa, a sweep of gate times would be
// split at such a value, and at a sub-normal one (below 1.2e-38) the
// synthetics come out as no number, so the misfit would be left blank.

// The quantities, as the messages name them.
inline constexpr int kAbscissaFrequency = 1;
inline constexpr int kAbscissaPeriod = 2;
inline constexpr int kAbscissaTime = 3;

// The message when `value` of `quantity` breaks the rule: "Frequency must be
// positive" (0, negative or NaN; "Period ...", "Time ..." likewise),
// "Frequency beyond single precision" (infinite) or "Frequency below single
// precision" (positive but sub-normal); nullptr when it holds.
const char* AbscissaFault(float value, int quantity);

// The rule for an abscissa a reader computed in single precision from one
// that held it (a frequency from a period, a time in ms from s or us): as
// AbscissaFault, with a result of 0 (a quotient or product too small for
// single precision) "... below single precision".
const char* ConvertedAbscissaFault(float value, int quantity);
