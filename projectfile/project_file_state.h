#pragma once
// The project file's long-lived record, and the one routine that puts it back
// to its start-up value.
//
//   ProjectFileNameText  the file of the last Open, Save or Save As as the
//                        messages show it: the full path, blank-padded to at
//                        least 256 characters (ProjectFileName() reads it).
//                        Written by the project-file command.

#include <string>

extern std::string ProjectFileNameText;

// ProjectFileNameText to 256 blanks.
void ResetProjectFileState();
