// The main window's mouse controller.

#include "interaction/mouse_controller.h"

#include "core/core_state.h"
#include "forward/select_forward.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/pen_plot.h"
#include "graphs/redraw_graphs.h"
#include "graphs/rubber_lines.h"
#include "interaction/cursor_readout.h"
#include "interaction/data_point_info.h"
#include "interaction/data_point_pick.h"
#include "interaction/model_handle_pick.h"
#include "inversion/inversion_state.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"

namespace {

// Pen colour chosen only when a zoom box is first drawn in a window; the later redraws of that box
// in MouseMoved and EraseZoomBox set no colour of their own.
constexpr int kRubberColour = 13;

// With View > Model on Data the model's handles lie on the data frames, which changes the frame
// DragFrame returns, where HoverTest looks for handles, and which cursor shape it gives each kind
// of handle.
bool ModelOnData() { return static_cast<bool>(ViewFlags.LMODONDAT); }

// Handles 1..N*K are the layer values: for N = 3 layers and K = 2 values per layer that is 1..6,
// the resistivities first and then the IP values.
int LayerValueCount(const LayerModel& m) { return m.LayerCount * m.ValuesPerLayer; }
bool IsBoundaryHandle(const LayerModel& m, int h) {
  // Boundary handles follow the values, one fewer than the layers: with N = 3 and K = 2 they are
  // 7..8 (N*K+1 up to N*(K+1)-1); with K = 1 they are 4..5.
  return h > LayerValueCount(m) && h <= m.LayerCount * (m.ValuesPerLayer + 1) - 1;
}
// Handles PAR and LFIX both hold.
bool IsModelHandle(const LayerModel& m, int h) {
  // Also bounded by PAR's extent, so a handle remembered from a press is rejected once the model
  // has shrunk, before PAR or LFIX is indexed with it.
  return h >= 1 && h <= m.ParameterCount && h <= m.PAR.extent1();
}

GraphFrame& DragFrame(MouseDocument& doc, int panel) {
  // Panel 2 (IP values) maps to frame index 1 and anything else to index 0, on either the data or
  // the model frames.
  const std::size_t k = panel == 2 ? 1 : 0;
  return ModelOnData() ? doc.dataFrames[k] : doc.modelFrames[k];
}

// Draws (or, the second time, erases) the dragged staircase at CurrentPoint.
void DrawDragStaircase(PickStateRecord& pick, MouseDocument& doc) {
  GraphFrame& f = DragFrame(doc, pick.GrabbedPanel);
  // Moving the pen origin to the frame's origin is the precondition DragModelHandle states. The
  // staircase is drawn in exclusive-or, so the same call at the same CurrentPoint erases it again;
  // each call also writes PAR from that point.
  PenPlot(f.OriginX, f.OriginY, -3);
  const std::size_t k = pick.GrabbedPanel == 2 ? 1 : 0;
  DragModelHandle(doc.s, pick.GrabbedHandle, pick.CurrentPointX, pick.CurrentPointY, doc.dataFrames[k],
                  doc.modelFrames[k]);
}

void Redraw(MouseDocument& doc) {
  // The main window is selected first because the zoom box may have left another window selected.
  KitWindowSelect(kKitMainWindow);
  RedrawGraphs(doc.s, doc.sm, doc.dataFrames, doc.modelFrames, doc.modelStatus);
}

// Sets HoverPoint, HoverColumn, HoverHandle and HoverPanel and the cursor shape for the position
// in m. When the cursor is inside a data frame, the nearest data point is found there, and handles
// are picked only when the model is drawn on the data. Outside the data frames, the point is
// cleared and handles are picked on the model frames.
void HoverTest(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  if (m.win != kKitMainWindow) {
    // Hover belongs to the main window.
    pick.HoverPoint = 0;
    pick.HoverColumn = 0;
    pick.HoverHandle = 0;
    WCursorShape(0);
    return;
  }
  const float pageX = MouseToPageX(m.x), pageY = MouseToPageY(m.y);
  const GraphFrame& d1 = doc.dataFrames[0];
  // Both tests convert the page x through frame 1 and only y through each frame's own axis, which
  // relies on the two data frames sharing their abscissa (ZoomEnd copies it across with
  // CopyFrameAxisX).
  const float x = PageToDataX(pageX, d1);
  bool inData = static_cast<bool>(PointInFrame(x, PageToDataY(pageY, d1), d1));
  if (!inData && doc.s.D.H.FrameCount > 1) {
    const GraphFrame& d2 = doc.dataFrames[1];
    inData = static_cast<bool>(PointInFrame(x, PageToDataY(pageY, d2), d2));
  }
  if (inData) {
    FindNearestDataPoint(m.x, m.y, doc.s, doc.dataFrames, pick.HoverPoint, pick.HoverColumn);
    if (ModelOnData()) {
      PickModelHandle(m.x, m.y, doc.dataFrames, doc.modelFrames, doc.s, pick.HoverHandle, pick.HoverPanel);
      const LayerModel& lm = doc.s.M;
      const int h = pick.HoverHandle;
      if (h >= 1 && h <= LayerValueCount(lm)) {
        WCursorShape(7);
      } else if (IsBoundaryHandle(lm, h)) {
        WCursorShape(8);
      } else if (pick.HoverPoint == 0) {
        WCursorShape(0);
      }
    } else {
      pick.HoverHandle = 0;  // a press here must not grab the layer the cursor left
    }
    return;
  }
  pick.HoverPoint = 0;
  pick.HoverColumn = 0;
  PickModelHandle(m.x, m.y, doc.dataFrames, doc.modelFrames, doc.s, pick.HoverHandle, pick.HoverPanel);
  const LayerModel& lm = doc.s.M;
  const int h = pick.HoverHandle;
  const bool swap = ModelOnData();
  if (h >= 1 && h <= LayerValueCount(lm)) {
    // The shapes for layer values and boundaries are exchanged when the model is drawn on the
    // data.
    WCursorShape(swap ? 7 : 8);
  } else if (IsBoundaryHandle(lm, h)) {
    WCursorShape(swap ? 8 : 7);
  } else {
    WCursorShape(0);
  }
}

void DragStep(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  // One move of an armed drag. On the first move, the inversion results are dropped, the
  // synthetics are marked invalid, and the graphs are redrawn before any staircase is drawn, so
  // that the exclusive-or staircase sits on the final picture. On later moves, the staircase at
  // the old point is first erased. Then the new point is recorded and the staircase is drawn
  // there.
  if (!IsModelHandle(doc.s.M, pick.GrabbedHandle)) {
    // A handle left from a larger model: the drag ends before anything is touched.
    if (static_cast<bool>(pick.ModelDragActive)) DrawDragStaircase(pick, doc);
    pick.ModelDragActive = false;
    pick.DragArmed = false;
    return;
  }
  KitWindowSelect(kKitMainWindow);
  if (static_cast<bool>(pick.ModelDragActive)) {
    DrawDragStaircase(pick, doc);
  } else {
    DropInversionResults(doc.s);
    doc.s.SyntheticsValid = false;
    Redraw(doc);
  }
  pick.CurrentPointX = m.x;
  pick.CurrentPointY = m.y;
  DrawDragStaircase(pick, doc);
  pick.ModelDragActive = true;
}

// The box is erased before the redraw so that no exclusive-or trace survives it; a box that ended
// in another window is only erased. The frame to zoom is chosen from the page mean of the press
// and release points. Example: a mean x right of model frame 1's origin zooms model frame 2 only
// when there are IP values (K > 1) and the mean is also right of frame 2's origin. The box corners
// come from CurrentPoint, the last position drawn, not from the release position.
void ZoomEnd(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  const int window = pick.ZoomBoxWindow;
  EraseZoomBox(pick);
  if (window == kKitMainWindow) {
    KitWindowSelect(kKitMainWindow);
    const float meanX = 0.5f * (MouseToPageX(pick.PressPointX) + MouseToPageX(m.x));
    const float meanY = 0.5f * (MouseToPageY(pick.PressPointY) + MouseToPageY(m.y));
    if (meanX >= doc.modelFrames[0].OriginX) {
      const bool second = doc.s.M.ValuesPerLayer > 1 && meanX >= doc.modelFrames[1].OriginX;
      GraphFrame& zoomed = doc.modelFrames[second ? 1 : 0];
      GraphFrame& other = doc.modelFrames[second ? 0 : 1];
      ZoomFrameToBox(pick.PressPointX, pick.PressPointY, pick.CurrentPointX, pick.CurrentPointY, zoomed);
      // The other model frame takes the zoomed depth axis so that both panels keep the same
      // depths; on the data side, it is the shared abscissa that is copied.
      CopyFrameAxisY(other, zoomed);
    } else {
      const bool first = doc.dataFrames[0].OriginY < meanY;
      GraphFrame& zoomed = doc.dataFrames[first ? 0 : 1];
      GraphFrame& other = doc.dataFrames[first ? 1 : 0];
      ZoomFrameToBox(pick.PressPointX, pick.PressPointY, pick.CurrentPointX, pick.CurrentPointY, zoomed);
      CopyFrameAxisX(other, zoomed);
    }
    ClearCursorReadout();  // read on the axes the zoom replaced
    Redraw(doc);
  }
  pick.ZoomBoxActive = false;
  pick.HeldButton = 0;
}

// The value written is the one from the last move, because erasing the staircase at CurrentPoint
// writes it once more. The forward model chosen by SelectForwardModel then runs once, and a
// non-zero status is traced if a hook is set.
void DragEnd(PickStateRecord& pick, MouseDocument& doc) {
  // A handle the model no longer has (it shrank during the drag) ends the drag
  // with nothing run: the results stay valid.
  if (IsModelHandle(doc.s.M, pick.GrabbedHandle)) {
    KitWindowSelect(kKitMainWindow);
    DrawDragStaircase(pick, doc);
    DropInversionResults(doc.s);
    SelectForwardModel(doc.s)(doc.s);
    Redraw(doc);
    if (doc.modelStatus != 0 && InversionHooks.TraceModelStatus)
      InversionHooks.TraceModelStatus(doc.modelStatus);
  }
  pick.HeldButton = 0;
  pick.ModelDragActive = false;
  pick.DragArmed = false;
  pick.GrabbedHandle = 0;
}

// Only a release within kClickTimeMs in the main window counts as a click. GrabbedHandle was set
// at the press from a hover taken at the press position. Only handles 1..LayerCount (the first
// group of values) open the layer menu, which also records the model depth read on model frame 1.
// Clearing GrabbedHandle and DragArmed while PopupHandle stays set lets the next press recognise a
// dismissed menu.
ReleaseAction RightClick(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  ReleaseAction action = ReleaseAction::kNothing;
  if (m.time - pick.PressTime < kClickTimeMs && m.win == kKitMainWindow) {
    const LayerModel& lm = doc.s.M;
    const int h = pick.GrabbedHandle;
    KitWindowSelect(kKitMainWindow);
    if (h >= 1 && h <= lm.LayerCount && IsModelHandle(lm, h)) {
      pick.PopupHandle = h;
      pick.PopupDepth = PageToDataY(MouseToPageY(m.y), doc.modelFrames[0]);
      pick.GrabbedHandle = 0;
      pick.DragArmed = false;
      WMenuFloating(kMenuLayer, m.x, m.y);
    } else if (IsBoundaryHandle(lm, h) && IsModelHandle(lm, h)) {
      pick.PopupHandle = h;
      pick.GrabbedHandle = 0;
      pick.DragArmed = false;
      WMenuFloating(kMenuBoundary, m.x, m.y);
    } else if (pick.HoverPoint >= 1 && pick.HoverPoint <= doc.s.D.H.PointCount) {
      pick.PickedPoint = pick.HoverPoint;
      pick.PickedColumn = pick.HoverColumn;
      pick.HoverPoint = 0;
      WMenuFloating(kMenuDataPoint, m.x, m.y);
    } else {
      action = ReleaseAction::kViewProperties;
    }
  }
  pick.ModelDragActive = false;
  pick.HeldButton = 0;
  return action;
}

}  // namespace

void EraseZoomBox(PickStateRecord& pick) {
  // Drawing the same box again in exclusive-or removes it, so a box is drawn here only while
  // ZoomBoxActive is set.
  if (!static_cast<bool>(pick.ZoomBoxActive)) return;
  KitWindowSelect(pick.ZoomBoxWindow);
  DrawRubberBox(pick.PressPointX, pick.PressPointY, pick.CurrentPointX, pick.CurrentPointY);
  pick.ZoomBoxActive = false;
  KitWindowSelect(kKitMainWindow);
}

void MousePress(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  pick.PressTime = m.time;
  pick.PressPointX = m.x;
  pick.PressPointY = m.y;
  pick.HeldButton = m.value1;
  pick.ModelDragActive = false;
  // The release of a right press relies on this fresh hover, and clearing PopupHandle here is what
  // keeps the test below from catching right presses.
  if (m.win == kKitMainWindow && m.value1 == 3) {
    // A right click answers for where it is: the hover is taken at the press, as
    // no move need reach the window after a floating menu closed; and a menu
    // still pending was dismissed (a chosen item's command ran before this press).
    HoverTest(pick, doc, m);
    pick.PopupHandle = 0;
  }
  // PopupHandle is still set only after a left press that follows a floating menu closed without a
  // command, which would otherwise grab the handle under the cursor.
  if (m.win == kKitMainWindow && pick.HoverHandle > 0 && pick.PopupHandle > 0) {
    // A floating menu was dismissed without a choice: this press grabs nothing.
    pick.PopupHandle = 0;
    pick.DragArmed = false;
    pick.GrabbedHandle = 0;
    return;
  }
  if (m.win == kKitMainWindow && IsModelHandle(doc.s.M, pick.HoverHandle) && pick.PopupHandle <= 0) {
    pick.GrabbedHandle = pick.HoverHandle;
    pick.GrabbedPanel = pick.HoverPanel;
    pick.DragArmed = m.value1 != 3;
    return;
  }
  // No handle of the model under the cursor: nothing is armed.
  pick.GrabbedHandle = 0;
  pick.DragArmed = false;
  // With zoom on, the kit is asked for move messages so that a held left button can grow the
  // rubber box.
  if (static_cast<bool>(ViewFlags.LZOOM)) KitMessageEnable(kKitMouseMove, 1);
}

void MouseMoved(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  if (m.win == kKitMainWindow) {
    ShowCursorReadout(MouseToPageX(m.x), MouseToPageY(m.y), doc.s, doc.dataFrames, doc.modelFrames);
  }
  // An armed left drag takes every move, even one within kClickTimeMs, ahead of zoom and hover.
  if (pick.HeldButton == 1 && static_cast<bool>(pick.DragArmed)) {
    DragStep(pick, doc, m);
    return;
  }
  if (pick.HeldButton == 1 && m.time - pick.PressTime > kClickTimeMs) {
    if (!static_cast<bool>(ViewFlags.LZOOM)) return;
    // The box from the last move is erased in the window it was drawn in; on the first move, that
    // window is recorded and the rubber colour set.
    if (static_cast<bool>(pick.ZoomBoxActive)) {
      KitWindowSelect(pick.ZoomBoxWindow);
      DrawRubberBox(pick.PressPointX, pick.PressPointY, pick.CurrentPointX, pick.CurrentPointY);
    } else {
      pick.ZoomBoxWindow = m.win;
      KitWindowSelect(m.win);
      SetPenColour(kRubberColour);
    }
    pick.CurrentPointX = m.x;
    pick.CurrentPointY = m.y;
    DrawRubberBox(pick.PressPointX, pick.PressPointY, pick.CurrentPointX, pick.CurrentPointY);
    pick.ZoomBoxActive = true;
    KitWindowSelect(kKitMainWindow);
    return;
  }
  HoverTest(pick, doc, m);
}

ReleaseAction MouseRelease(PickStateRecord& pick, MouseDocument& doc, const KitMessage& m) {
  // HeldButton takes the released button and is cleared by whichever handler runs. Example: a
  // release ending a zoom box never reaches the click cases below.
  pick.HeldButton = m.value1;
  if (static_cast<bool>(pick.ZoomBoxActive)) {
    ZoomEnd(pick, doc, m);
    return ReleaseAction::kNothing;
  }
  if (static_cast<bool>(pick.ModelDragActive)) {
    DragEnd(pick, doc);
    return ReleaseAction::kNothing;
  }
  if (m.value1 == 3) return RightClick(pick, doc, m);
  if (m.value1 == 1 && m.time - pick.PressTime < kClickTimeMs && m.win == kKitMainWindow) {
    // HoverPoint may be 0 here when no point was hovered.
    ShowDataPointInfo(pick.HoverPoint, pick.HoverColumn, doc.s);
  }
  pick.HeldButton = 0;
  return ReleaseAction::kNothing;
}

void FixOrFreeParameter(PickStateRecord& pick, MouseDocument& doc, int command) {
  SoundingRecord& s = doc.s;
  const LayerModel& m = s.M;
  const int h = pick.PopupHandle;
  pick.PopupHandle = 0;
  const bool layerCommand = command == kCmdFixLayerResistivity || command == kCmdFreeLayerResistivity;
  // The handle must match the kind of menu the command belongs to. Example: with N = 3 and K = 1,
  // the layer commands take handles 1..3 and the boundary commands 4..5.
  const bool fits = layerCommand ? (h >= 1 && h <= m.LayerCount) : IsBoundaryHandle(m, h);
  if (!fits || h > s.M.LFIX.extent1()) return;
  const bool fix = command == kCmdFixLayerResistivity || command == kCmdFixLayerThickness;
  // The results no longer belong to the parameter set being solved for, even when
  // the flag already had this value.
  // The equivalent models drawn over both graphs went with them: drawn again at once.
  DropInversionResults(s);
  // The flag is written only after this redraw, and only when it changes.
  Redraw(doc);
  if (static_cast<bool>(s.M.LFIX(h)) == fix) return;
  s.M.LFIX(h) = fix;
}

bool MaskOrUnmaskPoint(PickStateRecord& pick, MouseDocument& doc, int command) {
  SoundingRecord& s = doc.s;
  const int p = pick.PickedPoint, c = pick.PickedColumn;
  // Point and column must lie within both the header counts and LMASK's extents; otherwise nothing
  // changes and false is returned.
  if (p < 1 || p > s.D.H.PointCount || c < 1 || c > s.D.H.ValueCount) return false;
  if (p > s.D.LMASK.extent1() || c > s.D.LMASK.extent2()) return false;
  const bool mask = command == kCmdMaskPoint;
  if (static_cast<bool>(s.D.LMASK(p, c)) != mask) {
    s.D.LMASK(p, c) = mask;
    // The values in use changed (SM reads the same masks): an inversion or
    // equivalence analysis fitted others, and the misfits of the synthetics
    // that stand are rated again (their values come out the same).
    for (SoundingRecord* r : {&doc.s, &doc.sm}) {
      DropInversionResults(*r);
      if (static_cast<bool>(r->SyntheticsValid)) SelectForwardModel (*r)(*r);
    }
  }
  Redraw(doc);
  // True is returned once the indices are valid, whether or not the flag changed.
  return true;
}
