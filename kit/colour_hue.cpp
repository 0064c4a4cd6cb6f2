#include "kit/colour_hue.h"

#include <cmath>

KitRgbParts KitHueChromaToRgb(double hp, double c) {
  // The middle part rises and falls across each 60-degree sector.
  const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
  switch (static_cast<int>(hp)) {
    case 0:
      return {c, x, 0};
    case 1:
      return {x, c, 0};
    case 2:
      return {0, c, x};
    case 3:
      return {0, x, c};
    case 4:
      return {x, 0, c};
    default:
      return {c, 0, x};
  }
}
