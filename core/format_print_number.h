#pragma once
// The number form of the printed tables: a value in a 12-character field
// whose leading NCHAR characters are printed, so that it keeps its position
// and shows 1 to 5 decimals by its size (cut from the 5-decimal form, never
// rounded again), or four significant digits where those would show a value
// that is not 0 as 0.0.

#include <string>

// Writes x into text with F12.5 (right-aligned in its first 12 characters;
// text is made 12 characters long when shorter, and characters beyond 12 are
// blanked) and returns in nchar how many leading characters to print:
// 8 (one decimal) for 0 and for three or more integer digits, else 9..12 for
// |x| >= 1, 0.1, 0.01, 0.001. A value too wide for F12.5 is written again
// with F12.1 and nchar is 12 (twelve asterisks when it does not fit that
// either); a value below 0.001 in size (not 0), which F12.1 would show as
// 0.0, is written with 1PE12.3 (four significant digits, "   8.394E-04"),
// nchar 12. The 5-decimal field holds the shortest decimal that reads back
// as x (159.9f shows 159.9, not 159.8). A NaN or an infinity gives twelve
// asterisks, nchar 12.
void FormatPrintNumber(std::string& text, float x, int& nchar);

// The printed text itself: the first nchar characters of the above.
std::string PrintNumberText(float x);

// x as F<width>.<decimals>, or, when x is not 0 but that field would show it
// as 0 (0.00, -0.0), as 1PE<width>.3 in the same width: four significant
// digits ("   4.000E-03" for width 12) of the shortest decimal that reads
// back as x. A value too wide keeps the field's asterisks.
std::string FormatFixedShowingDigits(float x, int width, int decimals);
