/*
 * Ends a mouse press in the well-log window. A model drag goes on to the main controller. A zoom
 * box is finished and the panels zoomed. A short click inserts or removes a segment boundary at
 * the press point. Every path but the drag reselects the main window.
 */
#include "interaction/well_log_mouse.h"

#include "interaction/well_log_window.h"

ReleaseAction WellLogMouseRelease(PickStateRecord& pick, MouseDocument& doc, WellLogRecord& log,
                                  WellLogGraphFrames& frames, const KitMessage& m) {
  const int window = m.win;
  if (static_cast<bool>(pick.ModelDragActive)) return MouseRelease(pick, doc, m);
  if (static_cast<bool>(pick.ZoomBoxActive)) {
    // A box drawn in another window is only erased, with no zoom.
    const bool here = pick.ZoomBoxWindow == window;
    EraseZoomBox(pick);
    if (here) {
      ZoomWellLogToBox(frames, pick.PressPointX, pick.PressPointY, pick.CurrentPointX, pick.CurrentPointY);
      WellLogRedraw(window, log, frames);
    }
    pick.ZoomBoxActive = false;
    pick.HeldButton = 0;
    KitWindowSelect(kKitMainWindow);
    return ReleaseAction::kNothing;
  }
  ReleaseAction action = ReleaseAction::kNothing;
  // Time from the press tells a click from a hold; a slow release does nothing.
  const bool click = m.time - pick.PressTime < kClickTimeMs;
  if (click && m.value1 == 1) {
    InsertSegmentBoundary(log, frames, pick.PressPointX, pick.PressPointY);
    WellLogRedraw(window, log, frames);
  } else if (click && m.value1 == 3) {
    if (RemoveSegmentBoundary(log, frames, pick.PressPointX, pick.PressPointY)) {
      WellLogRedraw(window, log, frames);
    } else {
      // No inner boundary lay within reach, so the caller opens the window's View Properties
      // dialog.
      action = ReleaseAction::kWellLogProperties;
    }
  }
  pick.HeldButton = 0;
  pick.ModelDragActive = false;
  KitWindowSelect(kKitMainWindow);
  return action;
}
