#pragma once
// The dialogs_exchange resource family: its tables, with the ids it defines named in
// dialogs_exchange_ids.h.

#include <vector>

#include "resources/resource_types.h"

// The eight "Flat File Columns" dialogs
// 102, 142, 131, 170, 141, 161, 120, 157 of the flat ASCII imports.
const std::vector<DialogResource>& ExchangeDialogs();
