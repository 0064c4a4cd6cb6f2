#include "shell/menus_by_type.h"

#include "core/settings_records.h"
#include "kit/kit.h"
#include "kit/kit_menu.h"

namespace {

constexpr int kMainMenu = 30006;
constexpr int kEquivalenceItem = 40012;

bool IsTemLoopType(const DataTypeName& t) {
  return t == "Central Loop TEM" || t == "Coincident Loop TEM" || t == "Fixed Loop TEM";
}

void Check(int item, Logical flag) { WMenuSetState(item, kKitItemChecked, static_cast<bool>(flag) ? 1 : 0); }

}  // namespace

MenuPlan MenuPlanForDataType(const SoundingRecord& s) {
  const DataTypeName& t = s.D.H.DataType;
  const std::vector<int> partialInversions = {40089, 40091, 40092, 40093};
  MenuPlan p;
  if (t == "Magnetotelluric Data") {
    p.toolbar = 30103;
    p.removedItems = {40001, 40042, 40027, 40071, 40072, 40089, 40091, 40092, 40093};
  } else if (t == "EM Conductivity Data") {
    p.toolbar = 30105;
    p.removedItems = {40001, 30106, 40061, 40050, 40071, 40072, 40089, 40091, 40092, 40093};
  } else if (IsTemLoopType(t)) {
    p.toolbar = 30104;
    p.removedItems = {40001, 30106, 40061, 40042, 40050, 40027, 40089, 40091, 40092, 40093};
  } else if (IsMaxMinType(t)) {
    p.toolbar = 30102;
    p.separatorAfterEquivalence = false;
    p.removedItems = {40001, 30106, 40061, 40042, 40050, 40027, 40071, 40072, 40089, 40091, 40092, 40093};
  } else {
    p.toolbar = 30101;
    if (t == "Schlumberger Array") {
      p.removedItems = {30106, 40061, 40050, 40071, 40072};
    } else {
      p.removedItems = {40001, 30106, 40061, 40050, 40071, 40072};
    }
    if (s.D.H.ValueCount <= 1)
      p.removedItems.insert(p.removedItems.end(), partialInversions.begin(), partialInversions.end());
  }
  return p;
}

void BuildMenuForDataType(const SoundingRecord& s, int window) {
  KitWindowSelect(window);
  WMenu(kMainMenu);
  const MenuPlan p = MenuPlanForDataType(s);
  WMenuToolbar(p.toolbar, window, 1);
  if (p.separatorAfterEquivalence) WMenuItemInsert(kEquivalenceItem, kKitInsertSeparator);
  for (int item : p.removedItems) WMenuItemDelete(item);
}

void DeleteMenuItems() {
  KitWindowSelect(0);
  for (int item : {40086, 40087, 40073}) WMenuItemDelete(item);
}

void UpdateViewMenuStates(const SoundingRecord& s, const SoundingRecord& sm) {
  KitWindowSelect(0);  // the marks belong to the main window's menu, whichever window was drawn last
  ViewFlagsRecord& v = ViewFlags;
  const DataTypeName& t = s.D.H.DataType;
  Check(40014, sm.M.OccamFlag);
  WMenuSetState(40004, kKitItemEnabled, static_cast<bool>(s.InversionValid) ? 1 : 0);
  Check(40024, v.LZOOM);
  Check(40012, v.LEQUIV);
  Check(40019, v.LSMOOTH);
  if (t == "Magnetotelluric Data") {
    Check(30106, v.LBOSTICK);
    Check(40061, v.LNIBLETT);
    Check(40050, v.LREDLINE);
  }
  Check(40026, v.LAYERED);
  v.ShowVoltage = static_cast<bool>(v.ShowVoltage) || static_cast<bool>(v.LinearTimeScale);
  if (IsTemLoopType(t)) {
    Check(40071, v.ShowVoltage);
    Check(40072, v.LinearTimeScale);
  }
  if (!IsMaxMinType(t) && !(t == "Magnetotelluric Data") && !IsTemLoopType(t)) Check(40042, v.LMODONDAT);
  Check(40054, v.LGRIDND);
  if (static_cast<bool>(v.LGRIDND)) v.LGRIDJD = true;
  Check(40055, v.LGRIDNM);
  if (static_cast<bool>(v.LGRIDNM)) v.LGRIDJM = true;
  Check(40053, v.LGRIDJD);
  Check(40056, v.LGRIDJM);
}
