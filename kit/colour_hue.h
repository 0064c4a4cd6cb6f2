#pragma once
// The hue part of the HLS and HSV colour models, shared by the kit's colour table
// and the DXF colour index table. No Qt here.

struct KitRgbParts {
  double r = 0, g = 0, b = 0;
};

// Red, green and blue (each 0..c) of a colour of chroma c at hue sector position
// hp = hue / 60 degrees (0 <= hp < 6; red 0, green 2, blue 4), before the
// offset of the colour's lightness or value is added to each.
KitRgbParts KitHueChromaToRgb(double hp, double c);
