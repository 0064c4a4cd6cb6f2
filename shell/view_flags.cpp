#include "shell/view_flags.h"

#include <cmath>

#include "core/settings_records.h"
#include "graphs/axis_title_table.h"
#include "kit/kit.h"
#include "kit/kit_menu.h"
#include "shell/pending_commands.h"
#include "shell/shell_state.h"

int NearestInt(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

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

void ToggleZoom(int window) {
  ViewFlags.LZOOM = !static_cast<bool>(ViewFlags.LZOOM);
  KitWindowSelect(window);
  WMenuSetState(40024, kKitItemChecked, static_cast<bool>(ViewFlags.LZOOM) ? 1 : 0);
  KitWindowSelect(kMainWindow);
}

namespace {

void Negate(Logical& flag, int item) {
  flag = !static_cast<bool>(flag);
  WMenuSetState(item, kKitItemChecked, static_cast<bool>(flag) ? 1 : 0);
}

void Set(Logical& flag, bool value, int item) {
  flag = value;
  WMenuSetState(item, kKitItemChecked, value ? 1 : 0);
}

}  // namespace

bool ToggleWellLogViewFlag(int command, int wellLogWindow) {
  ViewFlagsRecord& v = ViewFlags;
  if (command < 40078 || command > 40085) return false;
  if (wellLogWindow > 0) KitWindowSelect(wellLogWindow);
  switch (command) {
    case 40078:
      Negate(v.WellLogShowLog, command);
      break;
    case 40085:
      Negate(v.WellLogShowLayered, command);
      break;
    case 40080:
      Negate(v.WellLogShowConductance, command);
      break;
    case 40079:
      Negate(v.WellLogShowSegments, command);
      break;
    case 40081:  // major on log
      Negate(v.LGRIDJL, command);
      if (!static_cast<bool>(v.LGRIDJL)) Set(v.LGRIDNL, false, 40082);
      break;
    case 40082:  // minor on log
      Negate(v.LGRIDNL, command);
      if (static_cast<bool>(v.LGRIDNL)) Set(v.LGRIDJL, true, 40081);
      break;
    case 40083:  // major on conductance
      Negate(v.LGRIDJC, command);
      if (!static_cast<bool>(v.LGRIDJC)) Set(v.LGRIDNC, false, 40084);
      break;
    case 40084:  // minor on conductance
      Negate(v.LGRIDNC, command);
      if (static_cast<bool>(v.LGRIDNC)) Set(v.LGRIDJC, true, 40083);
      break;
    default:
      return false;
  }
  pending::DrawWellLogWindow(Shell().WellLogFrames);
  return true;
}

void CloseAndRecordWellLogWindow(int& wellLogWindowHandle) {
  if (wellLogWindowHandle <= 0) return;
  WindowGeometryRecord& g = WindowGeometry;
  KitWindowSelect(wellLogWindowHandle);
  g.WellLogState = KitInfoWindow(9);
  if (g.WellLogState == kKitWinNormal) {
    g.WellLogX = KitInfoWindow(5);
    g.WellLogY = KitInfoWindow(6);
    g.WellLogW = KitInfoWindow(1);
    g.WellLogH = KitInfoWindow(2);
  }
  WindowCloseChild(wellLogWindowHandle);
  wellLogWindowHandle = 0;
  KitWindowSelect(kMainWindow);
}

void RecordMainWindowGeometry() {
  WindowGeometryRecord& g = WindowGeometry;
  KitWindowSelect(kMainWindow);
  g.WindowState = KitInfoWindow(9);
  if (g.WindowState == kKitWinNormal) {
    g.WindowX = KitInfoWindow(5);
    g.WindowY = KitInfoWindow(6);
    g.WindowW = KitInfoWindow(1);
    g.WindowH = KitInfoWindow(2) + g.FrameHeightDelta;
  }
}
