/*
 * Places a window frame by rectangle arithmetic: a requested corner, and a frame clamped into an
 * area.
 */
#include "kit/qt/window_fit.h"

#include <algorithm>

namespace kitqt {

PixelPoint RequestedFramePosition(int x, int y, const PixelRect& area) {
  return {x != -1 ? x : area.x, y != -1 ? y : area.y};
}

PixelRect FitFrameInArea(const PixelRect& frame, const PixelRect& area) {
  const int width = std::min(frame.width, area.width);
  const int height = std::min(frame.height, area.height);
  // For an area at x 0 and 1920 wide, a 400-wide frame at x 1900 clamps to x 1520.
  return {std::clamp(frame.x, area.x, area.x + area.width - width),
          std::clamp(frame.y, area.y, area.y + area.height - height), width, height};
}

}  // namespace kitqt
