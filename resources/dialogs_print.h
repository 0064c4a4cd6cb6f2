#pragma once
// The dialogs_print resource family: its tables, with the ids it defines named in
// dialogs_print_ids.h.

#include <vector>

#include "resources/resource_types.h"

// 109 "Print Selection".
const std::vector<DialogResource>& PrintDialogs();
