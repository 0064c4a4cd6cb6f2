#pragma once
// Menus and toolbar of the main window by the data type of the sounding: the
// menu bar is reloaded from menu 30006, one of toolbars 30101..30105 is shown
// and the items that do not apply to the type are removed; check marks and
// enable states follow the view flags and the records.

#include <vector>

#include "core/sounding_record.h"
#include "resources/toolbars_shell_ids.h"

// What BuildMenuForDataType does for a record: the toolbar, whether a separator
// follows View > Equivalence (40012), and the items removed.
struct MenuPlan {
  int toolbar = kToolbarElectrodeArrays;
  bool separatorAfterEquivalence = true;
  std::vector<int> removedItems;
};
MenuPlan MenuPlanForDataType(const SoundingRecord& s);

// Rebuilds menu bar and toolbar of `window` (the callers pass 0, the main window).
void BuildMenuForDataType(const SoundingRecord& s, int window);

// Removes the TEM entry points 40086, 40087 and 40073 from the main menu.
void DeleteMenuItems();

// Check marks of the View and Calculate items from the view flags and the
// records, and the enable state of Analyze Equivalence. Makes ShowVoltage
// follow LinearTimeScale and the major grid flags follow the minor ones.
void UpdateViewMenuStates(const SoundingRecord& s, const SoundingRecord& sm);
