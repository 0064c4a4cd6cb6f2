#pragma once
// Opening a file that the program reads: only a plain file is opened, and never
// in a way that can wait. No Qt here.
//
// Opened for reading, a FIFO waits for a writer, for good when none comes; a
// device node or a socket holds no data of the user's. Every reader therefore
// opens the name without waiting (O_NONBLOCK, which a plain file ignores), checks
// what the descriptor is, and refuses anything but a plain file before a byte is
// read. Symbolic links are followed, as reads follow them.

#include <cstddef>
#include <string>

// Why a name was not opened.
enum KitReadOpenStatus : int {
  kKitReadOpened = 0,    // a plain file, opened
  kKitReadFailed = 1,    // the system refused: errno says why (ENOENT for nothing there,
                         // EISDIR for a folder)
  kKitReadNotAFile = 2,  // a FIFO, a device node or a socket, or a link to one
};

// Opens `path` for reading, or for reading and writing when `andWrite`. Returns
// the descriptor (close-on-exec, never the controlling terminal, transfers that
// wait as usual), with `status` kKitReadOpened; or -1 with `status` saying why and
// errno set (ENXIO for kKitReadNotAFile).
int KitOpenPlainFile(const std::string& path, bool andWrite, int& status);

// Reads the plain file at `path` (opened as above) into `text`, at most `most`
// bytes from its start. Returns 0, or -1 with `status` and errno saying why;
// `text` is then empty. A read that failed after the open leaves `status`
// kKitReadOpened.
int KitReadPlainFile(const std::string& path, std::size_t most, std::string& text, int& status);

// What an open of `path` would meet, without opening it: kKitReadOpened for a
// plain file, else kKitReadNotAFile or kKitReadFailed (errno set) as above.
int KitPlainFileStatus(const std::string& path);
