#pragma once
// The toolbars_shell resource family: its tables, with the ids it defines named in
// toolbars_shell_ids.h.

#include <vector>

#include "resources/resource_types.h"

// Toolbars 30101..30105 and the tooltip string table.
const std::vector<ToolbarResource>& ShellToolbars();
const std::vector<StringResource>& ShellStrings();
