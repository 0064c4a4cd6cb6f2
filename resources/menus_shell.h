#pragma once
// The menus_shell resource family: its tables, with the ids it defines named in
// menus_shell_ids.h.

#include <vector>

#include "resources/resource_types.h"

// Menu bars 30006 (main) and 30009 (well log), pop-ups 30001,
// 30003, 30005, 30007, 30008.
const std::vector<MenuResource>& ShellMenus();
