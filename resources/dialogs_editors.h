#pragma once
// The dialogs_editors resource family: its tables, with the ids it defines named in
// dialogs_editors_ids.h.

#include <vector>

#include "resources/resource_types.h"

// The data editors 104, 110, 112, 117, 129, 134, 146, 148, 150,
// 152, 158, 168, the instrument table 171, the new-sounding parameters 103, 128,
// 143, 163 (ids in dialogs_editors_ids.h).
const std::vector<DialogResource>& EditorDialogs();
