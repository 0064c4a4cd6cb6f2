// Where a window's frame goes: a requested position with the kit's -1 for "choose",
// and a frame moved (or cut) onto the free area of a screen.

#include "kit/qt/window_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kitqt::PixelPoint;
using kitqt::PixelRect;

std::string Describe(const PixelRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

bool Contains(const PixelRect& area, const PixelRect& r) {
  return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
         r.y + r.height <= area.y + area.height;
}

TEST(WindowFit, FrameIsMovedTheLeastThatPutsItWhollyInTheArea) {
  struct Case {
    const char* what;
    PixelRect frame, area, fitted;
  };
  const PixelRect screen(0, 0, 1280, 900);
  const PixelRect belowPanel(0, 30, 1280, 870);     // a panel along the top
  const PixelRect rightScreen(1280, 0, 1024, 768);  // a second screen to the right
  const Case cases[] = {
      {"inside, kept", {64, 0, 770, 565}, screen, {64, 0, 770, 565}},
      {"touching every edge, kept", {0, 0, 1280, 900}, screen, {0, 0, 1280, 900}},
      {"title bar above the top", {63, -20, 770, 565}, screen, {63, 0, 770, 565}},
      {"left of the screen", {-300, 100, 770, 565}, screen, {0, 100, 770, 565}},
      {"from a larger screen, off right and bottom", {1500, 1000, 770, 565}, screen, {510, 335, 770, 565}},
      {"one pixel past the right edge", {511, 10, 770, 565}, screen, {510, 10, 770, 565}},
      {"larger than the screen: cut to it", {100, 50, 1602, 1125}, screen, {0, 0, 1280, 900}},
      {"wider only: cut in width, height kept", {200, 100, 1400, 500}, screen, {0, 100, 1280, 500}},
      {"under a panel", {64, 0, 770, 565}, belowPanel, {64, 30, 770, 565}},
      {"taller than the room under a panel", {64, 0, 770, 900}, belowPanel, {64, 30, 770, 870}},
      {"on a second screen, past its right edge", {2200, 100, 400, 300}, rightScreen, {1904, 100, 400, 300}},
      {"left of a second screen", {1000, 100, 400, 300}, rightScreen, {1280, 100, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PixelRect fitted = kitqt::FitFrameInArea(c.frame, c.area);
    EXPECT_EQ(fitted, c.fitted) << Describe(fitted);
    EXPECT_TRUE(Contains(c.area, fitted)) << Describe(fitted);
    EXPECT_EQ(kitqt::FitFrameInArea(fitted, c.area), fitted);  // a fitted frame stays where it is
  }
}

TEST(WindowFit, MinusOneTakesTheAreasEdgeAndOtherValuesStand) {
  struct Case {
    int x, y, atX, atY;
  };
  const PixelRect area{0, 30, 1280, 870};
  const Case cases[] = {{-1, -1, 0, 30},
                        {64, -1, 64, 30},  // the main window's default
                        {-1, 200, 0, 200},
                        {-20, -40, -20, -40}};  // left for the fit to move on
  for (const Case& c : cases) {
    const PixelPoint at = kitqt::RequestedFramePosition(c.x, c.y, area);
    EXPECT_EQ(at.x, c.atX) << c.x << "," << c.y;
    EXPECT_EQ(at.y, c.atY) << c.x << "," << c.y;
  }
}

}  // namespace
