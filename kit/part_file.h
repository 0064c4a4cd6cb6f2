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
// they never pile up. A part file is known by more than its name: it carries a
// mark from its making (a user extended attribute holding its inode number, which
// leaves the bytes written as they are, and which goes once the file is renamed
// over its target); a file of that name without the mark is the user's and stays,
// and where the file system keeps no such mark nothing is removed. Earlier
// versions named a part file ".~" + the target's file name + "." + six characters,
// without a mark: such files cannot be told from the user's own and stay too.
//
// A save to a symbolic link writes the file the link leads to and keeps the
// link: the part file goes beside the file at the end of the chain of links,
// and is renamed over that file.
//
// The links are followed by hand (the rename replaces the name it is given, never
// what a link leads to), so the rule the system applies when it opens a name
// (protected symbolic links) is applied here too, to every link of the chain and
// of the folders on the way, for root as for any user: a link that lies in a
// folder that everyone may write and only owners may delete from (sticky, such as
// the shared temporary folder) is followed only when it belongs to this user or to
// the folder's owner. Anyone may plant a link there, under a name another user is
// about to save to; followed, it would let that save overwrite any file of the
// saver's that the planter chose. The folders are walked by their descriptors
// (kit/judged_walk.h, the walk the readers and the entry of a folder take too),
// and the part file is made and renamed in the folder so reached, so that a link
// or a folder swapped in by name once the walk has judged it redirects nothing;
// just before the rename the name must still be what was judged (nothing, or the
// same plain file), else nothing is replaced.
//
// A name that is not a plain file (a folder, pipe, device or socket), named
// directly or at the end of a link, is refused: the rename would put a plain file
// in its place. The same rule the system has for files (protected regular files)
// holds too, judged from the owners: in such a shared sticky folder a file that
// belongs neither to this user nor to the folder's owner is not replaced, root
// included (the replaced file would carry this user's data under that user's name
// and permissions). And a file marked read-only (no write permission for anyone),
// or one this user may not open for writing, is not replaced: every writer
// refuses it as Save does. In each case nothing is written and the link and the
// file stay as they were.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// Why a writer refused a file before replacing anything, for the writer to say in
// its own message.
enum KitWriteRefusal : int {
  kKitWriteAllowed = 0,
  kKitLinkNotFollowed = 1,  // `path` is a link in a shared sticky folder, of another user
  kKitLinkToNoFile = 2,     // `path` is a link whose end is not a plain file
  kKitReadOnlyFile = 3,     // `path` is marked read-only (`error` 0) or cannot be opened for writing
  kKitNotAFile = 4,         // `path` names a folder, pipe, device or socket, not a plain file
  kKitOtherUsersFile = 5,   // `path` is another user's file in a shared sticky folder
  kKitFileChanged = 6,      // `path` was changed by someone else while its part file was written
};

struct KitRefusal {
  int why = kKitWriteAllowed;
  std::string path;  // the link refused, or the name given, or the file (at the end of the links)
  int error = 0;     // for kKitReadOnlyFile: the system's errno of the open, 0 when marked read-only
};

// The file that a save to `target` replaces: `target` itself, or, when it is a
// symbolic link, the file at the end of its chain of links (a relative link is
// taken from the link's folder; the file need not exist yet); links among the
// folders of the name are followed too. Empty with errno ELOOP for a chain of
// more than 40 links, ENAMETOOLONG for a name the system refuses, ENOENT for an
// empty target, EACCES for a link refused or a name that is not a plain file
// (above), and then `refusal` (when given) says which and why. A folder on the way
// that is missing or cannot be searched gives the name as it was taken.
std::string KitReplacedFile(const std::string& target, KitRefusal* refusal = nullptr);

// One part file being written: the folder it lies in (held open), its name there,
// and what it replaces as judged when it was made.
struct KitPartFile {
  int fd = -1;             // the part file, open for writing and locked
  int folder = -1;         // descriptor of the folder of the part file and the replaced file
  std::string name;        // the replaced file's name in that folder
  std::string part;        // the part file's name in that folder
  std::string partPath;    // the part file as a path
  std::string replaced;    // the replaced file as a path: KitReplacedFile(target)
  bool replacing = false;  // an existing file is replaced (dev, ino), else a new one made
  dev_t dev = 0;
  ino_t ino = 0;
  bool put = false;  // renamed over the replaced file
};

// Creates a new, empty part file to replace `target` in `part`, after removing the
// stale part files of its folder (those of this user, marked as the program's, that
// no living writer holds). An existing file is tried for writing through the entry
// the walk judged (kit/judged_walk.h, KitOpenHeldFile): should the name no longer
// be that file, kKitFileChanged.
// `part.replaced` receives the path of the file replaced (KitReplacedFile). Returns
// the part file's descriptor (`part.fd`), open for writing and locked; -1 with
// errno set when the folder takes no new file, or when the name, the link or the
// file is refused (above: errno EACCES, or the open's error for a file this user may
// not open for writing; `refusal` says why). The part file has the permission bits,
// and where the system lets this user give them the owner and the group, of the
// file it replaces; a new file gets the permissions a new file of the user gets.
int KitOpenPartFile(const std::string& target, KitPartFile& part, KitRefusal* refusal = nullptr);

// Renames the part file over the file it replaces, in the folder held: 0, or -1
// with errno set (kKitFileChanged in `refusal` when the name is no longer what was
// judged: then nothing is replaced). Done while the part file is still open, so
// that its lock tells other writers it is alive.
int KitPutPartFile(KitPartFile& part, KitRefusal* refusal = nullptr);

// Closes the part file and its folder; a part file not renamed is removed. errno
// is kept. `part` is empty afterwards.
void KitDropPartFile(KitPartFile& part);

// Removes the part file from its folder at once, kept open: a write, a flush or
// a rename of it failed, and the failure is said while its writer still holds it
// (a message shown before the writer closes it, or the program ending while that
// message is up, must find the folder as it was). Only the file this writer made
// is removed, as KitDropPartFile removes it; it can no longer be put. errno is kept.
void KitAbandonPartFile(KitPartFile& part);

// A folder everyone may write and only owners may delete from (sticky), such as
// the shared temporary folder.
bool KitSharedStickyFolder(const struct stat& folder);

// The shared folders' rule, judged from the owners for root too (the system's
// protected links and files, off on some machines): TRUE when `entry` (a link, or
// a file, as lstat/fstat gave it) lies in such a folder `folder` and belongs
// neither to this user (its effective id) nor to the folder's owner. Such a link
// is not followed and such a file is not written.
bool KitStrangersEntry(const struct stat& entry, const struct stat& folder);
