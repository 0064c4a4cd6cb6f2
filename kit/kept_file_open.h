#pragma once
// Opening a file that the program keeps open for a run and rewrites in place
// (the trace file), under the rules every writer follows. No Qt here.
//
// The name is opened itself, never what it leads to: a symbolic link of that
// name is not used at all, whoever made it, so no link planted in a shared folder
// can make the program empty and write another file, and no file is created at a
// dangling link's end. Only a plain file is opened, without waiting (a FIFO, a
// device node, a socket or a folder is refused). A file marked read-only (no
// write permission for anyone) is refused even where the system would let this
// user write it. In a folder that everyone may write and only owners may delete
// from (sticky, such as the shared temporary folder), a file that belongs to
// neither this user nor the folder's owner is refused (the system's
// protected-regular rule, applied whether or not the system applies it), and so
// is a file with more than one name there (a hard link that another user may
// have made to a file of this user's). The folder is walked and held as every
// name is (kit/judged_walk.h: another user's link in a shared sticky folder is not
// followed on the way, the user's own links are), and an existing file is held
// without being opened, judged, and only that entry opened (KitOpenHeldFile): a
// device node or a FIFO put at the name in between is never opened.

#include <string>

// Opens the file at `path` for reading and writing, creating it (empty, with the
// permissions a new file of the user gets) when there is none; its contents are
// kept. Returns the descriptor (close-on-exec, transfers that wait as usual), or
// -1 with errno set: ELOOP for a link, ENXIO for something that is not a plain
// file, EISDIR for a folder, EACCES for a file refused by the rules above (or a
// link on the way refused), EEXIST when the name kept changing, or the system's
// own error.
int KitOpenKeptFile(const std::string& path);
