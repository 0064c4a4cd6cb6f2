#pragma once
// Text on a printed page, in the page units the print code has set (inches):
// y is the vertical and x the horizontal position of the baseline point. Each
// call sets the kit's horizontal alignment (it stays set) and draws text(1:n)
// (nothing for n < 1; n beyond the text's length is cut to it).

#include <string_view>

// Starts at (x, y).
void PrintTextLeft(float y, float x, std::string_view text, int n);
// Centred on x.
void PrintTextCentred(float y, float x, std::string_view text, int n);
// Ends at x.
void PrintTextRight(float y, float x, std::string_view text, int n);
