#pragma once
// Texts and numbers at page positions, in the manner of the pen-plotter text and
// number calls. Positions (x, y) and heights are page inches relative to the pen
// origin; angle is the baseline angle in degrees; n is the number of leading
// characters of text to draw (nothing is drawn, and no kit call made, for n <= 0).
// Texts are drawn in the current pen colour and drawing mode and leave the kit's
// font, alignment and angle as they set them.

#include <string_view>

// The smallest height (page inches) of a graph's tick labels and titles: digits
// about 9 pixels high in the main window at its default size (a 768 x 559
// drawing area).
inline constexpr float kMinGraphTextHeight = 0.165f;

// A graph text height as asked for, but never below kMinGraphTextHeight.
inline float ReadableHeight(float height) {
  return height < kMinGraphTextHeight ? kMinGraphTextHeight : height;
}

// Centred on the point (character width factor 0.0114).
void PlotText(float x, float y, float height, std::string_view text, float angle, int n);
// Ending at the point (factor 0.0108).
void PlotTitleText(float x, float y, float height, std::string_view text, float angle, int n);
// Starting at the point, first moved by half the height across the baseline
// (at angle 0: raised by height / 2) (factor 0.0108).
void PlotNumberText(float x, float y, float height, std::string_view text, float angle, int n);
// value with ndec decimals (negative: no decimal point) drawn with PlotNumberText;
// the caller's ndec is not changed.
void PlotNumber(float x, float y, float height, float value, float angle, int ndec);
// The same drawn centred with PlotText (no half-height move).
void PlotNumberCentred(float x, float y, float height, float value, float angle, int ndec);
// PlotText with the height reduced so that the text, at half its height per
// character, fits maxlen; a negative n counts as 0.
void PlotTextFitted(float x, float y, float height, std::string_view text, float angle, int n, float maxlen);

// value in fixed point with ndec decimals (0..9; negative: as 0 and without the
// point) into text(1:len), blank-padded; on return ndec is the number of
// characters of the number. A number longer than len is cut to len characters.
void FormatPlotNumber(float value, char* text, int len, int& ndec);

// Page width of text(1:n) at height: 0.43 * height per character width of the
// kit's current font. 0 for n <= 0. Leaves the font of PlotNumberText set.
float PlotTextWidth(float height, std::string_view text, float angle, int n);
