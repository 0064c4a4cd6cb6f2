// Text and number primitives of the pen layer over the kit's text routines.

#include "graphs/plot_text.h"

#include <cmath>
#include <string>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "forward/physical_constants.h"
#include "graphs/pen_plot.h"
#include "kit/kit_draw.h"

namespace {

// Width factors of the character cell per unit of 4 x height.
constexpr float kCentredWidth = 0.0114f;  // PlotText
constexpr float kEdgeWidth = 0.0108f;     // PlotTitleText, PlotNumberText, PlotTextWidth

// Switches the aspect factors off when either is not positive; returns the
// factor for the font size (sqrt of both while on, else 1).
float AspectSizeFactor() {
  if (!(PenState.TextAspectX > 0.0f) || !(PenState.TextAspectY > 0.0f)) PenState.TextAspectOn = false;
  if (static_cast<bool>(PenState.TextAspectOn)) return std::sqrt(PenState.TextAspectX * PenState.TextAspectY);
  return 1.0f;
}

void SetFont(float widthFactor, float height, float aspect) {
  const float fourH = 4.0f * height * aspect;
  WGrTextFont(kKitKeep, kKitKeep, widthFactor * fourH, 0.04f * fourH, 2);
}

std::string_view Leading(std::string_view text, int n) {
  return text.substr(0,
                     static_cast<std::size_t>(n) < text.size() ? static_cast<std::size_t>(n) : text.size());
}

void DrawText(float x, float y, float height, std::string_view text, float angle, int n, int justify,
              float widthFactor, bool halfHeightMove) {
  const float aspect = AspectSizeFactor();
  float px = PenState.PenOriginX + x;
  float py = PenState.PenOriginY + y;
  if (static_cast<bool>(PenState.TextAspectOn)) {
    px = px * PenState.TextAspectX;
    py = py * PenState.TextAspectY;
  }
  if (halfHeightMove) {
    const float s = std::sin(angle / kPenDegreesPerRadian);
    const float c = std::cos(angle / kPenDegreesPerRadian);
    px = px + 0.5f * height * s;
    py = py + 0.5f * height * c;
  }
  if (n <= 0) return;
  SetFont(widthFactor, height, aspect);
  KitTextJustify(justify, angle);
  KitTextOut(px, py, Leading(text, n));
}

}  // namespace

void PlotText(float x, float y, float height, std::string_view text, float angle, int n) {
  DrawText(x, y, height, text, angle, n, 1, kCentredWidth, false);
}

void PlotTitleText(float x, float y, float height, std::string_view text, float angle, int n) {
  DrawText(x, y, height, text, angle, n, 2, kEdgeWidth, false);
}

void PlotNumberText(float x, float y, float height, std::string_view text, float angle, int n) {
  DrawText(x, y, height, text, angle, n, 0, kEdgeWidth, true);
}

void PlotNumber(float x, float y, float height, float value, float angle, int ndec) {
  char text[20];
  int count = ndec;
  FormatPlotNumber(value, text, 20, count);
  PlotNumberText(x, y, height, std::string_view(text, 20), angle, count);
}

void PlotNumberCentred(float x, float y, float height, float value, float angle, int ndec) {
  char text[20];
  int count = ndec;
  FormatPlotNumber(value, text, 20, count);
  PlotText(x, y, height, std::string_view(text, 20), angle, count);
}

void PlotTextFitted(float x, float y, float height, std::string_view text, float angle, int n, float maxlen) {
  if (n < 0) n = 0;
  const float w = static_cast<float>(n) * 0.5f * height;
  PlotText(x, y, w > maxlen ? height * maxlen / w : height, text, angle, n);
}

void FormatPlotNumber(float value, char* text, int len, int& ndec) {
  int d = ndec;
  if (ndec > 9) {
    ndec = 9;
    d = 9;
  } else if (ndec <= 0) {
    d = 0;
  }
  // Two blanks and the value right-justified in 48 characters, as "(2H  ,F48.d)" writes it;
  // the point is written even with no decimals.
  const std::string work = "  " + FormatF(value, 48, d);
  int ipos = 1;
  NextWord(work.data(), static_cast<int>(work.size()), ipos, text, len);
  int n = TrimmedLength(text, len);
  if (ndec < 0 && n > 0) n = n - 1;  // drops the point written after the integer digits
  ndec = n;
}

float PlotTextWidth(float height, std::string_view text, float angle, int n) {
  if (n <= 0) return 0.0f;
  SetFont(kEdgeWidth, height, AspectSizeFactor());
  KitTextJustify(0, angle);
  return 0.43f * height * KitTextLength(Leading(text, n));
}
