// A filled box between two window positions.

#include "graphs/pixel_box.h"

#include "graphs/pen_accessors.h"
#include "graphs/pen_plot.h"
#include "kit/kit_draw.h"

// The first corner pairs ix1 with iy2 and the second ix2 with iy1, because window y runs down from
// the top: with iy2 below iy1, (x1, y1) is the lower-left page corner.
void FillPixelBox(int ix1, int iy1, int ix2, int iy2, int colour, bool xorMode) {
  KitDrawMode(xorMode ? "E" : "N");
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  PixelToPage(x1, y1, ix1, iy2);
  PixelToPage(x2, y2, ix2, iy1);
  PenFillBox(x1, y1, x2, y2, x2 - x1, colour);
  KitDrawMode("N");
}
