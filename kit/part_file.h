#pragma once
// Part files: a file of the program is replaced by writing the new contents to a
// part file beside it and renaming that over it once complete, so a failure at
// any step leaves the old file whole. No Qt here.
//
// A part file is named ".~" + the target's file name + "." + six characters, in
// the target's folder, and is locked (flock) for as long as its writer keeps it
// open; a writer renames it over the target before closing it. A part file that
// nobody holds locked was left by a writer that died (a save that was killed or
// lost its machine): creating a part file removes those of the same target first,
// so they never pile up beside it.

#include <string>

// Creates a new, empty part file for `target`, after removing the stale part
// files of that target (those of this user that no living writer holds). Returns
// its descriptor, open for writing and locked, and its path in `partPath`; -1 with
// errno set when the folder takes no new file. The file gets the permissions a
// new file of the user gets.
int KitCreatePartFile(const std::string& target, std::string& partPath);
