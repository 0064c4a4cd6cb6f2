#pragma once
// The line that a reader's open-failure message ends with when the name is refused
// for what it is: a folder, a FIFO, a device node or a socket, or a link to one (no
// reader opens such a thing (kit/read_open.h), since a FIFO would wait for a writer
// for good), or a link of another user in a shared sticky folder, which no reader
// follows (kit/judged_walk.h); or when the system refuses this user the file, which
// is then not said to be missing.

#include <string>

inline constexpr char kNotAFileWords[] = "IT IS NOT A FILE";
inline constexpr char kNoPermissionWords[] = "PERMISSION DENIED";

// The reason for the kit's read status `status` (kit/read_open.h), after a CR LF:
// "\r\nIT IS NOT A FILE" for kKitReadNotAFile, "\r\n" + the link (KitReadRefusedLink)
// + " IS A LINK THIS USER MAY NOT FOLLOW" (the writers' words) for
// kKitReadLinkNotFollowed, "\r\nPERMISSION DENIED" for kKitReadNoPermission (a folder
// on the way that this user may not search, or a file it may not read), "" for any
// other.
std::string ReadRefusalLine(int status);
