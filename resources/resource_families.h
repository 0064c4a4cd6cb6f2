#pragma once
// The resource families: one file of resources/ per family, each returning its
// tables. resource_index.cpp lists every family once; a new family adds its
// function here and one line there.

#include <vector>

#include "resources/resource_types.h"

// dialogs_prompts.cpp: 118 "Get Floating Point Number", 136 "Get Integer".
const std::vector<DialogResource>& PromptDialogs();
// dialogs_progress.cpp: 106 "Inversion Progress", 108 "Equivalence Analysis Progress".
const std::vector<DialogResource>& ProgressDialogs();
// dialogs_shell.cpp: 114 About, 127 "Save Changes Dialog", 227 "Font Parameters".
const std::vector<DialogResource>& ShellDialogs();
// dialogs_print.cpp: 109 "Print Selection".
const std::vector<DialogResource>& PrintDialogs();
// menus_shell.cpp: menu bars 30006 (main) and 30009 (well log), pop-ups 30001,
// 30003, 30005, 30007, 30008.
const std::vector<MenuResource>& ShellMenus();
// toolbars_shell.cpp: toolbars 30101..30105 and the tooltip string table.
const std::vector<ToolbarResource>& ShellToolbars();
const std::vector<StringResource>& ShellStrings();
