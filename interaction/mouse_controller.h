#pragma once
// The mouse controller of the main window: hover (point and handle under the
// cursor, cursor shape, readout), the layer drag with its live staircase and
// one forward run at the end, the zoom rubber box, clicks (point box, floating
// menus) and the commands of those menus. Positions in kit window units
// (0..10000, y from the top), times in ms. The well-log window reports through
// the same routines; a press or a move there grabs nothing.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "interaction/mouse_state.h"
#include "kit/kit.h"

// The document the mouse works on.
struct MouseDocument {
  SoundingRecord& s;
  SoundingRecord& sm;
  DataGraphFrames& dataFrames;
  ModelGraphFrames& modelFrames;
  int& modelStatus;  // status of the last forward run or redraw; non-zero is traced
};

// Milliseconds within which a release is a click and a move still hovers.
inline constexpr int kClickTimeMs = 300;

// Erases the zoom box (drawn once more in exclusive-or, in the window it was
// drawn in) and clears ZoomBoxActive; nothing when no box is shown.
void EraseZoomBox(PickStateRecord& pick);

// Button down (type 4) in window m.win. A right press in the main window first
// takes the hover at its own position and forgets a dismissed floating menu, so
// its release opens the menu of what lies there; a left press after a dismissed
// layer or boundary menu grabs nothing.
void MousePress(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m);
// Mouse move (type 6).
void MouseMoved(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m);

// What a release leaves for the caller to do: the View Properties dialog of
// the main window, or that of the well-log window.
enum class ReleaseAction { kNothing, kViewProperties, kWellLogProperties };
// Button up (type 5): zoom end, drag end, right click (floating menu or View
// Properties), left click (point box), in that order.
ReleaseAction MouseRelease(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m);

// 40099/40100 (layer value) and 40101/40102 (boundary): LFIX of PopupHandle.
// Clears PopupHandle. A handle of the menu's kind drops the inversion and
// equivalence results and redraws the graphs.
void FixOrFreeParameter(PickStateRecord& pick, MouseDocument& doc, int command);
// 40097/40098: LMASK of PickedPoint, PickedColumn: a changed flag
// drops the inversion and equivalence results of S and SM, and runs the
// forward model again on each whose synthetics are valid, so that its misfit
// rates the values now unmasked; the graphs are redrawn. Returns whether
// anything was set.
bool MaskOrUnmaskPoint(PickStateRecord& pick, MouseDocument& doc, int command);
