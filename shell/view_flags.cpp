/*
 * Resets the long-lived settings records to their start-up values, flips the View flags the shell
 * owns while keeping menu check marks in step, and records window geometry before a window closes.
 * WMenuSetState writes to the menu of whichever window KitWindowSelect chose last, so each routine
 * selects its window before writing. ToggleZoom and CloseAndRecordWellLogWindow end with the main
 * window selected again. Position and size read back from the kit are stored only while a window's
 * state is normal, so a window closed minimized or maximized keeps its last normal position and
 * size.
 */
#include "shell/view_flags.h"

#include <cmath>
#include <utility>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "graphs/axis_title_table.h"
#include "graphs/graphs_state.h"
#include "interaction/well_log_window.h"
#include "kit/kit.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "shell/shell_state.h"

// Rounds the magnitude and restores the sign, so halves go away from zero: 2.5 gives 3, -2.5 gives
// -floor(3.0) = -3, and -2.4 gives -floor(2.9) = -2.
int NearestInt(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// The records are reset first so that the screen-dependent values below overwrite their defaults.
// For a 1920 x 1080 screen: WindowX 96, WindowW 1152, WindowH 648, DialogX NearestInt(1382.4) =
// 1382.
void SetStartupDefaults(int screenWidth, int screenHeight) {
  ViewFlags = ViewFlagsRecord{};
  WindowGeometry = WindowGeometryRecord{};
  PrintSelectionFlags = PrintSelectionFlagsRecord{};
  ImportColumnDefaults = ImportColumnDefaultsRecord{};
  PrintFontSettings = PrintFontSettingsRecord{};
  PreparedForName = "";
  AxisTitleTable = AxisTitleTableRecord{};

  WindowGeometryRecord& g = WindowGeometry;
  g.WindowX = NearestInt(0.05 * screenWidth);
  g.WindowY = -1;
  g.DialogY = -1;
  ViewFlags.LEQUIV = true;
  ViewFlags.ShowSmoothEquivalence = true;
  ViewFlags.LAYERED = true;
  g.WindowW = NearestInt(0.60 * screenWidth);
  // The well-log window starts at the main window's size.
  g.WellLogW = g.WindowW;
  g.WindowH = NearestInt(0.60 * screenHeight);
  g.WellLogH = g.WindowH;
  g.DialogX = NearestInt(0.72 * screenWidth);
  ViewFlags.LZOOM = false;
  ViewFlags.LSMOOTH = false;
  ViewFlags.LBOSTICK = false;
  ViewFlags.LNIBLETT = false;
  ViewFlags.LREDLINE = false;
}

void ToggleZoom() {
  ViewFlags.LZOOM = !static_cast<bool>(ViewFlags.LZOOM);
  // One flag serves both windows: both menus show it.
  for (int w : {kMainWindow, Shell().WellLogWindowHandle}) {
    // The main window is always written; the well-log handle is used only while it is positive.
    if (w != kMainWindow && w <= 0) continue;  // the well-log window is closed
    KitWindowSelect(w);
    WMenuSetState(kCmdZoom, kKitItemChecked, static_cast<bool>(ViewFlags.LZOOM) ? 1 : 0);
  }
  // The loop may leave the well-log window selected, so the main window is selected again for
  // later writes.
  KitWindowSelect(kMainWindow);
}

namespace {

// Writes the mark to the menu of the window selected now, so the caller selects the window first.
void Negate(Logical& flag, int item) {
  flag = !static_cast<bool>(flag);
  WMenuSetState(item, kKitItemChecked, static_cast<bool>(flag) ? 1 : 0);
}

// Forces a dependent grid flag, unlike Negate, which only flips.
void Set(Logical& flag, bool value, int item) {
  flag = value;
  WMenuSetState(item, kKitItemChecked, value ? 1 : 0);
}

}  // namespace

bool ToggleWellLogViewFlag(int command, int wellLogWindow) {
  ViewFlagsRecord& v = ViewFlags;
  // Ids outside this range return false before any window is selected.
  if (command < kCmdWellLogViewLog || command > kCmdWellLogViewLayered) return false;
  // With no open well-log window (a handle of 0 or less), the flag still flips, its mark goes to
  // the selected window's menu, and nothing is redrawn.
  if (wellLogWindow > 0) KitWindowSelect(wellLogWindow);
  switch (command) {
    case kCmdWellLogViewLog:
      Negate(v.WellLogShowLog, command);
      break;
    case kCmdWellLogViewLayered:
      Negate(v.WellLogShowLayered, command);
      break;
    case kCmdWellLogViewConductance:
      Negate(v.WellLogShowConductance, command);
      break;
    case kCmdWellLogViewConductanceSegments:
      Negate(v.WellLogShowSegments, command);
      break;
    case kCmdWellLogGridMajorLog:  // major on log
      Negate(v.LGRIDJL, command);
      // A minor grid never stays on without its major grid. If major and minor are both on,
      // switching major off clears both flags and both marks.
      if (!static_cast<bool>(v.LGRIDJL)) Set(v.LGRIDNL, false, kCmdWellLogGridMinorLog);
      break;
    case kCmdWellLogGridMinorLog:  // minor on log
      Negate(v.LGRIDNL, command);
      if (static_cast<bool>(v.LGRIDNL)) Set(v.LGRIDJL, true, kCmdWellLogGridMajorLog);
      break;
    case kCmdWellLogGridMajorConductance:  // major on conductance
      Negate(v.LGRIDJC, command);
      if (!static_cast<bool>(v.LGRIDJC)) Set(v.LGRIDNC, false, kCmdWellLogGridMinorConductance);
      break;
    case kCmdWellLogGridMinorConductance:  // minor on conductance
      Negate(v.LGRIDNC, command);
      if (static_cast<bool>(v.LGRIDNC)) Set(v.LGRIDJC, true, kCmdWellLogGridMajorConductance);
      break;
    default:
      return false;
  }
  ShellStateRecord& sh = Shell();
  if (wellLogWindow > 0) WellLogRedraw(wellLogWindow, sh.WellLog, sh.WellLogFrames);
  return true;
}

void ShowWellLogMenuMarks(int wellLogWindow) {
  if (wellLogWindow <= 0) return;
  const ViewFlagsRecord& v = ViewFlags;
  // Pairs each menu item with the flag it mirrors; the flags are read through pointers after the
  // window is selected.
  const std::pair<int, const Logical*> marks[] = {
      {kCmdWellLogViewLog, &v.WellLogShowLog},
      {kCmdWellLogViewLayered, &v.WellLogShowLayered},
      {kCmdWellLogViewConductance, &v.WellLogShowConductance},
      {kCmdWellLogViewConductanceSegments, &v.WellLogShowSegments},
      {kCmdWellLogGridMajorLog, &v.LGRIDJL},
      {kCmdWellLogGridMinorLog, &v.LGRIDNL},
      {kCmdWellLogGridMajorConductance, &v.LGRIDJC},
      {kCmdWellLogGridMinorConductance, &v.LGRIDNC},
      {kCmdZoom, &v.LZOOM},
  };
  KitWindowSelect(wellLogWindow);
  for (const auto& [item, flag] : marks)
    WMenuSetState(item, kKitItemChecked, static_cast<bool>(*flag) ? 1 : 0);
}

void CloseAndRecordWellLogWindow(int& wellLogWindowHandle) {
  if (wellLogWindowHandle <= 0) return;
  WindowGeometryRecord& g = WindowGeometry;
  KitWindowSelect(wellLogWindowHandle);
  // The state is always recorded, even when the window is minimized or maximized.
  g.WellLogState = KitInfoWindow(kKitWindowState);
  if (g.WellLogState == kKitWinNormal) {
    g.WellLogX = KitInfoWindow(kKitWindowX);
    g.WellLogY = KitInfoWindow(kKitWindowY);
    g.WellLogW = KitInfoWindow(kKitWindowWidth);
    g.WellLogH = KitInfoWindow(kKitWindowHeight);
  }
  WindowCloseChild(wellLogWindowHandle);
  // The handle is zeroed through the reference, so the caller's stored handle reads as closed.
  wellLogWindowHandle = 0;
  KitWindowSelect(kMainWindow);
}

void RecordMainWindowGeometry() {
  WindowGeometryRecord& g = WindowGeometry;
  KitWindowSelect(kMainWindow);
  g.WindowState = KitInfoWindow(kKitWindowState);
  if (g.WindowState == kKitWinNormal) {
    g.WindowX = KitInfoWindow(kKitWindowX);
    g.WindowY = KitInfoWindow(kKitWindowY);
    g.WindowW = KitInfoWindow(kKitWindowWidth);
    g.WindowH = KitInfoWindow(kKitWindowHeight) + g.FrameHeightDelta;
  }
}
