#pragma once
// The dialogs_shell resource family: its tables, with the ids it defines named in
// dialogs_shell_ids.h.

#include <vector>

#include "resources/resource_types.h"

// 114 About, 127 "Save Changes Dialog", 227 "Font Parameters".
const std::vector<DialogResource>& ShellDialogs();
