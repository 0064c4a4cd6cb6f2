#pragma once
// The dialogs_model resource family: its tables, with the ids it defines named in
// dialogs_model_ids.h.

#include <vector>

#include "resources/resource_types.h"

// 101 "Resistivty Model", 154 "Resistivty/IP Model",
// 173 "Shift Data Options".
const std::vector<DialogResource>& ModelDialogs();
