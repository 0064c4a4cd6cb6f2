#pragma once
// The dialogs_prompts resource family: its tables, with the ids it defines named in
// dialogs_prompts_ids.h.

#include <vector>

#include "resources/resource_types.h"

// 118 "Get Floating Point Number", 136 "Get Integer".
const std::vector<DialogResource>& PromptDialogs();
