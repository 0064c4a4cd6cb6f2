#pragma once
// Where a window's frame goes on the screen (internal to kit/qt/): pure arithmetic on
// rectangles in screen pixels, the frame being the window with the title bar and
// borders a window manager puts around it. No Qt here.

namespace kitqt {

struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // top-left corner and size
  bool operator==(const PixelRect&) const = default;
};

// The top-left corner of the frame for a requested position (x, y): a coordinate of -1
// takes the free area's left or top edge; any other value stands.
PixelPoint RequestedFramePosition(int x, int y, const PixelRect& area);

// `frame` moved the least that puts it wholly inside `area`; a frame wider or higher
// than the area is first cut to the area's width or height. A frame inside the area
// comes back as it is.
PixelRect FitFrameInArea(const PixelRect& frame, const PixelRect& area);

}  // namespace kitqt
