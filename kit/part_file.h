#pragma once
// Part files: a file of the program is replaced by writing the new contents to a
// part file beside it and renaming that over it once complete, so a failure at
// any step leaves the old file whole. No Qt here.
//
// A part file is named ".~vostrane." + six characters (17 bytes), in the folder of
// the file it replaces: short, so that it fits beside a file of any name the file
// system takes (up to 255 bytes), and the program's own, so that no other
// program's file is taken for a stale one. It is created exclusively (never over an existing
// file) and locked (flock) for as long as its writer keeps it open; a writer
// renames it over the file before closing it. A part file that nobody holds
// locked was left by a writer that died (a save that was killed or lost its
// machine): creating a part file removes those in the same folder first, so
// they never pile up. Earlier versions named a part file ".~" + the target's
// file name + "." + six characters; those of the same target go the same way.
//
// A save to a symbolic link writes the file the link leads to and keeps the
// link: the part file goes beside the file at the end of the chain of links,
// and is renamed over that file.

#include <string>

// The file that a save to `target` replaces: `target` itself, or, when it is a
// symbolic link, the file at the end of its chain of links (a relative link is
// taken from the link's folder; the file need not exist yet). Empty with errno
// ELOOP for a chain of more than 40 links, ENAMETOOLONG for a name the system
// refuses, ENOENT for an empty target.
std::string KitReplacedFile(const std::string& target);

// Creates a new, empty part file to replace `target`, after removing the stale
// part files of its folder (those of this user that no living writer holds).
// `replaced` receives KitReplacedFile(target): the part file lies in its folder
// and is to be renamed over it. Returns the part file's descriptor, open for
// writing and locked, and its path in `partPath`; -1 with errno set when the
// folder takes no new file (`partPath` empty). The part file has the permission
// bits, and where the system lets this user give them the owner and the group,
// of the file it replaces; a new file gets the permissions a new file of the
// user gets.
int KitCreatePartFile(const std::string& target, std::string& partPath, std::string& replaced);
