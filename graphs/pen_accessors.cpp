// Pen-state accessors and page/window conversions.

#include "graphs/pen_accessors.h"

#include "graphs/pen_plot.h"
#include "kit/kit_draw.h"

bool IsXorMode() { return static_cast<bool>(PenState.XorMode); }
bool IsWhitePen() { return static_cast<bool>(PenState.WhitePen); }
void SetSymbolSizeFactor(float f) { PenState.SymbolSizeFactor = f; }
float GetSymbolSizeFactor() { return PenState.SymbolSizeFactor; }

void SetTextAspect(float ax, float ay) {
  // With either factor zero or negative the aspect is switched off, and the old factors stay.
  if (ax > 0.0f && ay > 0.0f) {
    PenState.TextAspectX = ax;
    PenState.TextAspectY = ay;
    PenState.TextAspectOn = true;
  } else {
    PenState.TextAspectOn = false;
  }
}

void PageToPixel(float x, float y, int& ix, int& iy) {
  if (static_cast<bool>(PenState.TextAspectOn)) {
    x = x * PenState.TextAspectX;
    y = y * PenState.TextAspectY;
  }
  // The origin is added before the plot factors apply, as in the pen routine. For example, x = 1
  // with origin 2 and factor 0.5 gives 1.5 here but 2.5 in PageToPixelDirect.
  KitUnitsToPixel((x + PenState.PenOriginX) * PenState.PlotFactorX,
                  (y + PenState.PenOriginY) * PenState.PlotFactorY, ix, iy);
}

void PageToPixelDirect(float x, float y, int& ix, int& iy) {
  KitUnitsToPixel(x * PenState.PlotFactorX + PenState.PenOriginX,
                  y * PenState.PlotFactorY + PenState.PenOriginY, ix, iy);
}

void PixelToPage(float& x, float& y, int ix, int iy) {
  float kx = 0.0f;
  float ky = 0.0f;
  KitPixelToUnits(ix, iy, kx, ky);
  if (static_cast<bool>(PenState.TextAspectOn)) {
    // Aspect factors that are not positive switch the aspect off as a side effect.
    if (PenState.TextAspectX > 0.0f && PenState.TextAspectY > 0.0f) {
      kx = kx / PenState.TextAspectX;
      ky = ky / PenState.TextAspectY;
    } else {
      PenState.TextAspectOn = false;
    }
  }
  // Divides by the plot factors, then subtracts the origin.
  x = kx / PenState.PlotFactorX - PenState.PenOriginX;
  y = ky / PenState.PlotFactorY - PenState.PenOriginY;
}

void PenPageOrigin(float& x, float& y, float& f) {
  x = -PenState.PenOriginX;
  y = -PenState.PenOriginY;
  f = 1.0f;
}
