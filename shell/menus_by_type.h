#pragma once
// Menus and toolbar of the main window by the data type of the sounding: the
// menu bar is reloaded from menu 30006, one of toolbars 30101..30105 is shown
// and the items that do not apply to the type are removed; check marks and
// enable states follow the view flags and the records.

#include <cstdint>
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

// Rebuilds menu bar and toolbar of `window` (the callers pass 0, the main
// window). Edit > Time and Date (40095) has no work to do and is shown disabled.
void BuildMenuForDataType(const SoundingRecord& s, int window);

// Removes the TEM entry points 40086, 40087 and 40073 from the main menu.
void DeleteMenuItems();

// The shape of the main window's menu bar and toolbar as shown: the toolbar
// resource (0 when none) and which of the items that a type's menu or a
// document reset may remove are there, in a fixed order. The same type can be
// shown in more than one shape (a TEM import keeps the TEM entry points), so
// the shape is read from the window, not from the document.
struct MainMenuShape {
  int toolbar = 0;
  std::uint32_t presentItems = 0;  // bit k set: the k-th of those items is there
  bool operator==(const MainMenuShape&) const = default;
};
// The main window's shape now (nothing allocated); the caller's window
// selection is kept. Empty (toolbar 0, no item) while the main window is not
// open.
MainMenuShape ShownMainMenuShape();
// Rebuilds the main window's menu bar and toolbar in `shape`, as
// BuildMenuForDataType builds them (the separator after View > Equivalence on
// every toolbar but MaxMin's, Edit > Time and Date disabled); every mark and
// enable state is reset, and the caller sets them again (UpdateViewMenuStates).
// The caller's window selection is kept.
void PutBackMainMenuShape(const MainMenuShape& shape);

// Check marks of the View and Calculate items from the view flags and the
// records, and the enable states of UpdateResultMenuStates. Makes ShowVoltage
// follow LinearTimeScale, and both false for a sounding whose menu has no Voltage
// item (FitVoltageViewToType); the major grid flags follow the minor ones.
void UpdateViewMenuStates(const SoundingRecord& s, const SoundingRecord& sm);

// Enables the main window's items that need a result only while the records
// hold it: the synthetics exports (40017 S's, 40018 SM's SyntheticsValid),
// Analyze Equivalence (40004, S's InversionValid), and the resistivity-only and
// IP-only inversions (40089, 40091..40093) only for a model with two values per
// layer, the one they can work on. The loop head runs it after every message
// from the main window, so a drag, a Fix or Free or any other change of the
// model shows at once.
void UpdateResultMenuStates(const SoundingRecord& s, const SoundingRecord& sm);
