#pragma once
// The file dialog of the project-file commands: filter "ZOLT Binary File|*.ZTB|",
// title "ZOLT Binary File".

#include <string>

constexpr int kOpenProjectDialogFlags = 42;  // Open and Reload: the file must exist
constexpr int kSaveProjectDialogFlags = 47;  // Save As: asks before an existing file is replaced

// Shows the dialog; TRUE with the chosen file's full path, FALSE when cancelled.
bool SelectProjectFile(int flags, std::string& path);
