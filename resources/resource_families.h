#pragma once
// The resource families: one file of resources/ per family, each returning its
// tables, with the ids it defines named in a header beside it (<family>_ids.h).
// resource_index.cpp lists every family once; a new family adds its function
// here and one line there. Command ids, shared by menus, toolbars and the
// command table, are named in command_ids.h.

#include <vector>

#include "resources/resource_types.h"

// dialogs_prompts.cpp (dialogs_prompts_ids.h): 118 "Get Floating Point Number", 136 "Get Integer".
const std::vector<DialogResource>& PromptDialogs();
// dialogs_progress.cpp (dialogs_progress_ids.h): 106 "Inversion Progress",
// 108 "Equivalence Analysis Progress".
const std::vector<DialogResource>& ProgressDialogs();
// dialogs_shell.cpp (dialogs_shell_ids.h): 114 About, 127 "Save Changes Dialog", 227 "Font Parameters".
const std::vector<DialogResource>& ShellDialogs();
// dialogs_mt_choice.cpp (dialogs_mt_choice_ids.h): 132 "Choose MT Rotation".
const std::vector<DialogResource>& MtChoiceDialogs();
// dialogs_print.cpp (dialogs_print_ids.h): 109 "Print Selection".
const std::vector<DialogResource>& PrintDialogs();
// dialogs_model.cpp (dialogs_model_ids.h): 101 "Resistivty Model", 154 "Resistivty/IP Model",
// 173 "Shift Data Options".
const std::vector<DialogResource>& ModelDialogs();
// dialogs_exchange.cpp (dialogs_exchange_ids.h): the eight "Flat File Columns" dialogs
// 102, 142, 131, 170, 141, 161, 120, 157 of the flat ASCII imports.
const std::vector<DialogResource>& ExchangeDialogs();
// menus_shell.cpp (menus_shell_ids.h): menu bars 30006 (main) and 30009 (well log), pop-ups 30001,
// 30003, 30005, 30007, 30008.
const std::vector<MenuResource>& ShellMenus();
// toolbars_shell.cpp (toolbars_shell_ids.h): toolbars 30101..30105 and the tooltip string table.
const std::vector<ToolbarResource>& ShellToolbars();
const std::vector<StringResource>& ShellStrings();
// dialogs_editors.cpp: the data editors 104, 110, 112, 117, 129, 134, 146, 148, 150,
// 152, 158, 168, the instrument table 171, the new-sounding parameters 103, 128,
// 143, 163 (ids in dialogs_editors_ids.h).
const std::vector<DialogResource>& EditorDialogs();
// dialogs_view_properties.cpp (dialogs_view_properties_ids.h): "View Properties" 125, 137,
// 144, 160 of the main graphs and 164 of the well log, with their tab pages 121-124, 133,
// 138-140, 145, 162, 166, 167.
const std::vector<DialogResource>& ViewPropertiesDialogs();
