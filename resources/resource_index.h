#pragma once
// Lookup of the program's resources by id, over every resource family (one file
// of resources/ per family, each returning its tables from a header of the same
// stem, with the ids it defines named in <family>_ids.h). A new family adds one
// line to the matching list in resource_index.cpp. Command ids, shared by menus,
// toolbars and the command table, are named in command_ids.h.

#include <vector>

#include "resources/resource_types.h"

// Lookup by id (nullptr when the program has no such resource).
const DialogResource* FindDialogResource(int id);
const MenuResource* FindMenuResource(int id);
const ToolbarResource* FindToolbarResource(int id);
// The string-table entry `id`; nullptr when there is none.
const char* FindStringResource(int id);

// The ids of the program's own dialogs, tab pages left out (they show inside theirs).
std::vector<int> ProgramDialogIds();

// Extra resources for tests: they take precedence over the program's own while the
// pointer stays valid; ClearExtraResources() forgets them all.
void AddExtraDialogResource(const DialogResource* dialog);
void AddExtraMenuResource(const MenuResource* menu);
void AddExtraToolbarResource(const ToolbarResource* toolbar);
void AddExtraStringResource(const StringResource* text);
void ClearExtraResources();
