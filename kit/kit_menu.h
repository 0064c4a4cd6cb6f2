#pragma once
// Menus and toolbars of the GUI kit, built from the menu and toolbar resources
// (resources/). They act on the selected window (KitWindowSelect). A chosen menu
// item, toolbar button or floating-menu item arrives as a message of type 2
// (kKitMenuSelect) with the command id in value1 and the window in win. The hint
// of the highlighted menu item shows in the window's status bar.

#include <string_view>

// Replaces the selected window's menu bar by menu resource `menu` (all items enabled
// and unchecked).
void WMenu(int menu);
// Shows toolbar resource `toolbar` in window `window` (replacing the one it had);
// `on` 0 removes the window's toolbar. The tooltips come from the string table.
void WMenuToolbar(int toolbar, int window, int on = 1);
// The toolbar resource window `window` shows (0 when none).
int KitMenuToolbar(int window);

// Item states: code 1 enabled, code 2 checked; value 1 or 0. Applies to the menu item
// and the toolbar button of that command id; an id the window lacks is ignored.
inline constexpr int kKitItemEnabled = 1;
inline constexpr int kKitItemChecked = 2;
void WMenuSetState(int item, int code, int value);
// The state of an item of the selected window: 1 or 0; -1 when the menu lacks it.
int WMenuGetState(int item, int code);

// Inserts after item `afterItem` of the selected window's menu either a separator
// (type kKitInsertSeparator; `item` and `text` unused) or an item with its id and text.
inline constexpr int kKitInsertItem = 0;
inline constexpr int kKitInsertSeparator = 1;
void WMenuItemInsert(int afterItem, int type, int item = 0, std::string_view text = {});
// Removes item `item` from the selected window's menu bar; an absent item is ignored.
void WMenuItemDelete(int item);

// Shows floating menu resource `menu` at (x, y) in window units (0..10000, y from the
// top) of the selected window and returns when it is closed; the chosen item (if any)
// is queued as a command message. `flags` is accepted for form's sake.
void WMenuFloating(int menu, int x, int y, int flags = 0);
