#pragma once
// Opening a file that the program reads: only a plain file is opened, never in a
// way that can wait, and only the file that was judged. No Qt here.
//
// Opened for reading, a FIFO waits for a writer, for good when none comes; a
// device node or a socket holds no data of the user's, and opening some devices
// does something by itself. Every reader therefore walks the name as the writers
// do (kit/judged_walk.h: each folder held by its descriptor, each link judged by
// the shared folders' rule, so that another user's link in a sticky folder that
// everyone may write is not followed, while the user's own links are), holds the
// last entry without opening it, checks that it is a plain file, and only then
// opens that same entry for reading: a name swapped for a link or a device once it
// was judged is never opened.

#include <cstddef>
#include <string>

// Why a name was not opened.
enum KitReadOpenStatus : int {
  kKitReadOpened = 0,           // a plain file, opened
  kKitReadFailed = 1,           // the system refused: errno says why (ENOENT for nothing there)
  kKitReadNotAFile = 2,         // a folder, a FIFO, a device node or a socket, or a link to one
                                // (errno EISDIR for a folder, ENXIO else)
  kKitReadLinkNotFollowed = 3,  // a link of another user in a shared sticky folder, on the way
                                // or at the end (errno EACCES): KitReadRefusedLink names it
  kKitReadNoPermission = 4,     // the system refused this user (errno EACCES or EPERM): a folder
                                // on the way that it may not search (the file may well be
                                // there), or the file itself, which it may not open as asked
};

// Opens `path` for reading, or for reading and writing when `andWrite`. Returns
// the descriptor (close-on-exec, never the controlling terminal, transfers that
// wait as usual), with `status` kKitReadOpened; or -1 with `status` saying why and
// errno set.
int KitOpenPlainFile(const std::string& path, bool andWrite, int& status);

// Reads the plain file at `path` (opened as above) into `text`, at most `most`
// bytes from its start. Returns 0, or -1 with `status` and errno saying why;
// `text` is then empty. A read that failed after the open leaves `status`
// kKitReadOpened.
int KitReadPlainFile(const std::string& path, std::size_t most, std::string& text, int& status);

// What an open of `path` would meet, without opening it: kKitReadOpened for a
// plain file, else one of the refusals above (errno set).
int KitPlainFileStatus(const std::string& path);

// The link that the last of the routines above to give kKitReadLinkNotFollowed (in
// this thread) refused, as a path; "" before any.
const std::string& KitReadRefusedLink();
