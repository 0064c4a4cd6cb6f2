#pragma once
// The rule for the abscissa of an MT or TEM point wherever it enters a
// sounding (the MT and TEM editors, every import of MT or TEM data): a
// frequency (Hz), a period (s) or a gate time must be positive and finite.
// The forward models compute nothing at 0, below 0 or at an infinite
// abscissa, and a sweep of gate times would be split at such a value.

// The quantities, as the messages name them.
inline constexpr int kAbscissaFrequency = 1;
inline constexpr int kAbscissaPeriod = 2;
inline constexpr int kAbscissaTime = 3;

// The message when `value` of `quantity` breaks the rule: "Frequency must be
// positive" (0, negative or NaN; "Period ...", "Time ..." likewise) or
// "Frequency beyond single precision" (infinite); nullptr when it holds.
const char* AbscissaFault(float value, int quantity);
