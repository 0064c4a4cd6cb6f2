#pragma once
// The main window's mouse state: what lies under the cursor, the press in
// progress, the layer drag, the zoom box and the floating menu waiting for a
// command. One record for the whole run, reached as Shell().Pick; every field
// starts at 0 / FALSE. Positions are kit window units (0..10000, y from the
// top), times milliseconds of the kit's message clock.

#include <cstdint>

#include "core/logical.h"

struct PickStateRecord {
  std::int32_t HoverPoint = 0, HoverColumn = 0;       // data point and value column under the cursor; 0 none
  std::int32_t HoverHandle = 0, HoverPanel = 0;       // model handle under the cursor and its panel 1 or 2
  std::int32_t PressPointX = 0, PressPointY = 0;      // position of the last button press
  std::int32_t PressTime = 0;                         // time of the last button press, ms
  std::int32_t CurrentPointX = 0, CurrentPointY = 0;  // where the box or the staircase was drawn last
  std::int32_t HeldButton = 0;                        // 1 left, 3 right; 0 once its release has been handled
  Logical DragArmed;  // the press grabbed a handle with a button other than the right one
  std::int32_t GrabbedHandle = 0, GrabbedPanel = 0;
  Logical ModelDragActive;                         // a layer drag is in progress
  Logical ZoomBoxActive;                           // a zoom rubber box stands on the screen
  std::int32_t ZoomBoxWindow = 0;                  // the window the box was drawn in
  std::int32_t PopupHandle = 0;                    // handle for which menu 30003/30008 was opened; 0 none
  float PopupDepth = 0;                            // model depth where menu 30003 was opened
  std::int32_t PickedPoint = 0, PickedColumn = 0;  // the point and column of menu 30007
};
