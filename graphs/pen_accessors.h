#pragma once
// Small accessors of the pen state, and the conversions between page units and
// kit window units (0..10000, y from the top) of the selected window.

bool IsXorMode();
bool IsWhitePen();
void SetSymbolSizeFactor(float f);
float GetSymbolSizeFactor();
// Text aspect factors, on when both are positive; otherwise off (the factors keep their values).
void SetTextAspect(float ax, float ay);

// Page position relative to the pen origin to a window position: the aspect
// factors while on, then origin and plot factors.
void PageToPixel(float x, float y, int& ix, int& iy);
// The same with the plot factors applied before the origin is added, no aspect factors.
void PageToPixelDirect(float x, float y, int& ix, int& iy);
// A window position to page units relative to the pen origin.
void PixelToPage(float& x, float& y, int ix, int iy);
// The page origin as seen from the pen origin, and the factor 1.
void PenPageOrigin(float& x, float& y, float& f);
