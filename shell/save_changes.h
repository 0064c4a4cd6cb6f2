#pragma once
// The save-changes prompt (dialog 127) that guards every command that would
// replace or abandon an unsaved sounding: New, Open, the imports, Exit and the
// main window's close request.

#include <string_view>

#include "core/logical.h"

// Dialog 127 "Save Changes Dialog" showing `name` (the callers pass the
// sounding name in 256 characters). Yes gives (true, false), No (false, false),
// Cancel or closing the dialog (false, true).
void SaveChangesDialog(std::string_view name, Logical& yes, Logical& cancelled);

// Runs the prompt when S is not saved. Yes saves through the project file's
// "SAVE" (which asks for a name when the sounding has none); the command may go
// on only when S is saved afterwards. No goes on without saving; Cancel, or a
// save that did not complete, abandons the command. Returns true to go on.
bool PromptSaveChanges();
