#pragma once
// The dialogs_progress resource family: its tables, with the ids it defines named in
// dialogs_progress_ids.h.

#include <vector>

#include "resources/resource_types.h"

// 106 "Inversion Progress",
// 108 "Equivalence Analysis Progress".
const std::vector<DialogResource>& ProgressDialogs();
