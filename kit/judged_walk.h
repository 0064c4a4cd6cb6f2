#pragma once
// The one walk of a name that every route of the program takes before it touches
// what the name leads to: writing (kit/part_file.h), reading (kit/read_open.h) and
// entering a folder. No Qt here.
//
// The name is walked one entry at a time, as the system walks it, each folder
// reached held by its descriptor, so that every symbolic link met on the way, of
// a folder or of the end, is seen and judged by the shared folders' rule
// (KitStrangersEntry: a link in a sticky folder that everyone may write is
// followed only when it is this user's or the folder owner's), for root as for
// any user, whether or not the system applies its own protected-links rule. A
// relative link is taken from the folder that holds it, ".." from the folder held.
// What the walk hands back is held by descriptor too, so that a link, a folder or
// a device swapped in by name once the walk has judged it redirects nothing.

#include <sys/stat.h>

#include <string>

struct KitRefusal;  // kit/part_file.h

// What the end of the name is walked for.
enum KitWalkPurpose : int {
  kKitWalkToWrite = 0,  // a plain file, or nothing yet (a new file of that name)
  kKitWalkToRead = 1,   // an existing plain file, held (`entry`)
  kKitWalkToEnter = 2,  // an existing folder, held (`entry`)
};

// Where a walk ended.
enum KitWalkEnd : int {
  kKitWalkFound = 0,    // the end, as asked for
  kKitWalkMissing = 1,  // a folder on the way (or, but for writing, the end) is missing or
                        // cannot be searched: `path` is what the name was taken to be, errno why
  kKitWalkRefused = 2,  // refused: errno says why, and `refusal` when it was a rule of ours
                        // (a link not followed, a name that is not what was asked for)
};

struct KitWalked {
  int folder = -1;      // O_PATH descriptor of the end's folder (kKitWalkFound), else -1
  int entry = -1;       // O_PATH descriptor of the end itself (reading, and writing over
                        // an existing file: the plain file; entering: the folder), else -1
  std::string name;     // the end's name in `folder`
  std::string path;     // the end as a path: no link in it
  bool exists = false;  // the end exists
  struct stat end {};   // the end as judged (fstat of `entry` where there is one)
};

// Walks `target` for `purpose` into `walked` (its descriptors are the caller's to
// close, KitDropWalked). Returns a KitWalkEnd. Errors: ENOENT for an empty name or
// an end that is missing, ELOOP for a chain of more than 40 links, ENAMETOOLONG for
// a name the system refuses, EACCES for a link refused (kKitLinkNotFollowed); an
// end that is not what `purpose` asks for is refused with kKitNotAFile (named
// directly) or kKitLinkToNoFile (reached through a link) and errno EISDIR for a
// folder, ENOTDIR for a file where a folder is asked for, EACCES (writing) or ENXIO
// (reading) for anything else.
int KitWalkName(const std::string& target, int purpose, KitWalked& walked, KitRefusal* refusal = nullptr);

// Opens the plain file that `walked` holds (`entry`, found by a walk to read or to
// write) with `access` (O_RDONLY, O_RDWR, ...): that very entry, never its name
// again, so that a link, a device or a FIFO swapped in at the name since it was
// judged is never opened. Returns the descriptor (close-on-exec, never the
// controlling terminal, transfers that wait as usual), or -1 with errno set: ENXIO
// when what opened is not the plain file judged, EBADF when nothing is held, else
// the open's own error (EACCES for a file this user may not open so).
int KitOpenHeldFile(const KitWalked& walked, int access);

// Closes the descriptors of `walked`; errno is kept.
void KitDropWalked(KitWalked& walked);

// `folder` + "/" + `name` ("/" + `name` at the root, `name` alone for no folder).
std::string KitJoinedName(const std::string& folder, const std::string& name);

// Makes the folder `path` the current folder, walked as above and entered from the
// descriptor so judged: 0, or -1 with errno set (the current folder is then as it
// was). A link another user planted in a shared sticky folder is not followed
// (EACCES, `refusal` naming it); the user's own links are.
int KitEnterFolder(const std::string& path, KitRefusal* refusal = nullptr);
