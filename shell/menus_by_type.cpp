/*
 * Fits the main window's menu bar and toolbar to the sounding's data type, and reads back or
 * restores the shape actually shown. MenuPlanForDataType picks the toolbar, the separator and the
 * items to remove, and BuildMenuForDataType reloads menu 30006 and applies that plan.
 * ShownMainMenuShape records which of kRemovableItems are present as bits, and
 * PutBackMainMenuShape replays a recorded shape on a fresh reload. Reloading resets marks and
 * enable states, so UpdateViewMenuStates and UpdateResultMenuStates set them again afterwards. The
 * functions that read KitSelectedWindow select the window the caller had selected again before
 * they return.
 */
#include "shell/menus_by_type.h"

#include <cstddef>
#include <iterator>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "graphs/voltage_view.h"
#include "kit/kit.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"

namespace {

// The type names are compared whole, so a name outside these three does not take the TEM branch.
bool IsTemLoopType(const DataTypeName& t) {
  return t == "Central Loop TEM" || t == "Coincident Loop TEM" || t == "Fixed Loop TEM";
}

// Converts the Logical to the kit's 0 or 1 checked state.
void Check(int item, Logical flag) { WMenuSetState(item, kKitItemChecked, static_cast<bool>(flag) ? 1 : 0); }
void Enable(int item, bool on) { WMenuSetState(item, kKitItemEnabled, on ? 1 : 0); }

// Every item some type's menu removes, and the TEM entry points DeleteMenuItems removes.
constexpr int kRemovableItems[] = {kCmdShiftSegments,
                                   kCmdViewModelOnData,
                                   kCmdEstimateLayeredModel,
                                   kCmdViewVoltage,
                                   kCmdViewLinearTime,
                                   kCmdViewBostick,
                                   kCmdViewNiblett,
                                   kCmdViewRedLine,
                                   kCmdSingleIterationResistivityOnly,
                                   kCmdSingleIterationIpOnly,
                                   kCmdMultipleIterationsResistivityOnly,
                                   kCmdMultipleIterationsIpOnly,
                                   kCmdImportTemData,
                                   kCmdImportTemFile,
                                   kCmdNewTemSounding};
// Bit k of presentItems stands for kRemovableItems[k], so this order is part of every stored
// shape; the assert keeps 1u << k inside 32 bits.
static_assert(std::size(kRemovableItems) <= 32, "one bit of MainMenuShape::presentItems each");

}  // namespace

// Only Schlumberger keeps Shift Segments. For example, a Schlumberger sounding with ValueCount 1
// loses its 5 view items plus the 4 partial inversions, 9 items in all; with ValueCount 2 it loses
// only the 5.
MenuPlan MenuPlanForDataType(const SoundingRecord& s) {
  const DataTypeName& t = s.D.H.DataType;
  const std::vector<int> partialInversions = {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
                                              kCmdMultipleIterationsResistivityOnly,
                                              kCmdMultipleIterationsIpOnly};
  MenuPlan p;
  if (t == "Magnetotelluric Data") {
    p.toolbar = kToolbarMt;
    p.removedItems = {kCmdShiftSegments,           kCmdViewModelOnData,
                      kCmdEstimateLayeredModel,    kCmdViewVoltage,
                      kCmdViewLinearTime,          kCmdSingleIterationResistivityOnly,
                      kCmdSingleIterationIpOnly,   kCmdMultipleIterationsResistivityOnly,
                      kCmdMultipleIterationsIpOnly};
  } else if (t == "EM Conductivity Data") {
    p.toolbar = kToolbarEmConductivity;
    p.removedItems = {kCmdShiftSegments,
                      kCmdViewBostick,
                      kCmdViewNiblett,
                      kCmdViewRedLine,
                      kCmdViewVoltage,
                      kCmdViewLinearTime,
                      kCmdSingleIterationResistivityOnly,
                      kCmdSingleIterationIpOnly,
                      kCmdMultipleIterationsResistivityOnly,
                      kCmdMultipleIterationsIpOnly};
  } else if (IsTemLoopType(t)) {
    p.toolbar = kToolbarTem;
    p.removedItems = {kCmdShiftSegments,
                      kCmdViewBostick,
                      kCmdViewNiblett,
                      kCmdViewModelOnData,
                      kCmdViewRedLine,
                      kCmdEstimateLayeredModel,
                      kCmdSingleIterationResistivityOnly,
                      kCmdSingleIterationIpOnly,
                      kCmdMultipleIterationsResistivityOnly,
                      kCmdMultipleIterationsIpOnly};
  } else if (IsMaxMinType(t)) {
    p.toolbar = kToolbarMaxMin;
    // MaxMin is the only type without the separator; PutBackMainMenuShape follows the same rule by
    // checking for the MaxMin toolbar.
    p.separatorAfterEquivalence = false;
    p.removedItems = {kCmdShiftSegments,
                      kCmdViewBostick,
                      kCmdViewNiblett,
                      kCmdViewModelOnData,
                      kCmdViewRedLine,
                      kCmdEstimateLayeredModel,
                      kCmdViewVoltage,
                      kCmdViewLinearTime,
                      kCmdSingleIterationResistivityOnly,
                      kCmdSingleIterationIpOnly,
                      kCmdMultipleIterationsResistivityOnly,
                      kCmdMultipleIterationsIpOnly};
  } else {
    p.toolbar = kToolbarElectrodeArrays;
    if (t == "Schlumberger Array") {
      p.removedItems = {kCmdViewBostick, kCmdViewNiblett, kCmdViewRedLine, kCmdViewVoltage,
                        kCmdViewLinearTime};
    } else {
      p.removedItems = {kCmdShiftSegments, kCmdViewBostick, kCmdViewNiblett,
                        kCmdViewRedLine,   kCmdViewVoltage, kCmdViewLinearTime};
    }
    // The other branches always remove the partial inversions, but electrode arrays remove them
    // only when ValueCount is at most 1.
    if (s.D.H.ValueCount <= 1)
      p.removedItems.insert(p.removedItems.end(), partialInversions.begin(), partialInversions.end());
  }
  return p;
}

void BuildMenuForDataType(const SoundingRecord& s, int window) {
  KitWindowSelect(window);
  // The reload gives back every item, so each call removes items from the full menu and not from
  // an earlier type's menu.
  WMenu(kMenuMain);
  const MenuPlan p = MenuPlanForDataType(s);
  WMenuToolbar(p.toolbar, window, 1);
  if (p.separatorAfterEquivalence) WMenuItemInsert(kCmdViewEquivalence, kKitInsertSeparator);
  for (int item : p.removedItems) WMenuItemDelete(item);
  // Disabled after the reload, which would otherwise enable it again.
  Enable(kCmdEditTimeDate, false);
}

void DeleteMenuItems() {
  KitWindowSelect(kKitMainWindow);
  // These removals do not depend on the type; MainStartUp calls this after the reload of the last
  // project.
  for (int item : {kCmdImportTemData, kCmdImportTemFile, kCmdNewTemSounding}) WMenuItemDelete(item);
}

MainMenuShape ShownMainMenuShape() {
  MainMenuShape shape;
  // While the main window is closed, the result is toolbar 0 with no bits set.
  if (!KitWindowIsOpen(kKitMainWindow)) return shape;
  const int selected = KitSelectedWindow();
  KitWindowSelect(kKitMainWindow);
  shape.toolbar = KitMenuToolbar(kKitMainWindow);
  for (std::size_t k = 0; k < std::size(kRemovableItems); ++k)
    if (WMenuGetState(kRemovableItems[k], kKitItemEnabled) >= 0) shape.presentItems |= 1u << k;
  KitWindowSelect(selected);
  return shape;
}

void PutBackMainMenuShape(const MainMenuShape& shape) {
  if (!KitWindowIsOpen(kKitMainWindow)) return;
  const int selected = KitSelectedWindow();
  KitWindowSelect(kKitMainWindow);
  WMenu(kMenuMain);
  // Toolbar 0 is passed with a show flag of 0, so a shape recorded without a toolbar stays without
  // one.
  WMenuToolbar(shape.toolbar, kKitMainWindow, shape.toolbar != 0 ? 1 : 0);
  if (shape.toolbar != kToolbarMaxMin) WMenuItemInsert(kCmdViewEquivalence, kKitInsertSeparator);
  for (std::size_t k = 0; k < std::size(kRemovableItems); ++k)
    if ((shape.presentItems & (1u << k)) == 0) WMenuItemDelete(kRemovableItems[k]);
  Enable(kCmdEditTimeDate, false);
  KitWindowSelect(selected);
}

void UpdateViewMenuStates(const SoundingRecord& s, const SoundingRecord& sm) {
  KitWindowSelect(
      kKitMainWindow);  // the marks belong to the main window's menu, whichever window was drawn last
  ViewFlagsRecord& v = ViewFlags;
  const DataTypeName& t = s.D.H.DataType;
  Check(kCmdOccamsInversion, sm.M.OccamFlag);
  UpdateResultMenuStates(s, sm);
  Check(kCmdZoom, v.LZOOM);
  Check(kCmdViewEquivalence, v.LEQUIV);
  Check(kCmdViewSmooth, v.LSMOOTH);
  if (t == "Magnetotelluric Data") {
    Check(kCmdViewBostick, v.LBOSTICK);
    Check(kCmdViewNiblett, v.LNIBLETT);
    Check(kCmdViewRedLine, v.LREDLINE);
  }
  Check(kCmdViewLayered, v.LAYERED);
  // Runs before the voltage marks so that they show the flags after they have been fitted to the
  // type.
  FitVoltageViewToType(v, t);
  if (OffersVoltageView(t)) {
    Check(kCmdViewVoltage, v.ShowVoltage);
    Check(kCmdViewLinearTime, v.LinearTimeScale);
  }
  // MaxMin, MT and TEM plans remove Model on Data, so only the other types get its mark.
  if (!IsMaxMinType(t) && !(t == "Magnetotelluric Data") && !IsTemLoopType(t))
    Check(kCmdViewModelOnData, v.LMODONDAT);
  Check(kCmdGridMinorData, v.LGRIDND);
  // A minor grid turns on its major grid before the major marks are set below; with the order
  // swapped, the mark would lag behind the flag.
  if (static_cast<bool>(v.LGRIDND)) v.LGRIDJD = true;
  Check(kCmdGridMinorModel, v.LGRIDNM);
  if (static_cast<bool>(v.LGRIDNM)) v.LGRIDJM = true;
  Check(kCmdGridMajorData, v.LGRIDJD);
  Check(kCmdGridMajorModel, v.LGRIDJM);
}

void UpdateResultMenuStates(const SoundingRecord& s, const SoundingRecord& sm) {
  const int selected = KitSelectedWindow();
  KitWindowSelect(kKitMainWindow);
  Enable(kCmdExportSynthetics, static_cast<bool>(s.SyntheticsValid));
  Enable(kCmdExportSmoothSynthetics, static_cast<bool>(sm.SyntheticsValid));
  Enable(kCmdAnalyzeEquivalence, static_cast<bool>(s.InversionValid));
  for (int item : {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
                   kCmdMultipleIterationsResistivityOnly, kCmdMultipleIterationsIpOnly})
    Enable(item, s.M.ValuesPerLayer >= 2);
  KitWindowSelect(selected);
}
