#pragma once
// The dialogs_mt_choice resource family: its tables, with the ids it defines named in
// dialogs_mt_choice_ids.h.

#include <vector>

#include "resources/resource_types.h"

// 132 "Choose MT Rotation".
const std::vector<DialogResource>& MtChoiceDialogs();
