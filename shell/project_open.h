#pragma once
// File > Open and the start-up reload up to the drawing: the project file is
// read into the shell's document (ProjectFileCommand "OPEN" with its file
// dialog, or "RELOAD" of the last file), built from the file alone over what a
// new document holds (nothing of the document open before stays; a header
// record lost from the file is reported), then the view is fitted to it: the
// view flags by data type, and where the file's frames cannot be used (or its
// model-on-data choice differs from the view's) the Schlumberger segments
// found, SM shown them, and the graphs scaled and laid out (a frame the file
// does not hold among them). A repaired file, or one that lost a record,
// leaves the document unsaved. Menus, cursor read-out and drawing stay with
// the caller.

#include <string_view>

// mode: "OPEN" or "RELOAD". Returns the ProjectFileCommand status; the
// document changed only for kProjectCommandDone and kProjectCommandRepaired.
int OpenProjectDocument(std::string_view mode);
