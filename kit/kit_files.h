#pragma once
// Binary file access, operating-system services and the help viewer of the GUI kit.
// File names may carry trailing blanks (fixed-length fields); they are ignored.

#include <cstdint>
#include <string>
#include <string_view>

struct KitRefusal;  // kit/part_file.h

// ---- Binary files ---------------------------------------------------------------------
// Open modes.
inline constexpr int kKitFileReadOnly = 0;  // an existing file, reading only
// A new file for writing: the name itself, never a link's end. An existing plain file
// is emptied, once it is known to be one; a link, a folder, a FIFO, a device node or a
// socket is refused without being opened for writing, and so is another user's file
// in a shared sticky folder (kit/part_file.h).
inline constexpr int kKitFileCreate = 1;
inline constexpr int kKitFileReadWrite = 2;  // an existing file, reading and writing; fails when
                                             // the file is marked read-only
// Opens a file; returns its handle (> 0), or -1 when it cannot be opened. An
// existing file is opened only when it is a plain file, through the judged walk,
// and never waits (kit/read_open.h): `status` (when given) receives
// kKitReadOpened, or why not: kKitReadNotAFile for a folder, a FIFO, a device node
// or a socket (or a link to one), kKitReadLinkNotFollowed for another user's link
// in a shared sticky folder, kKitReadNoPermission when the system refuses this user
// (a folder on the way it may not search, a file it may not open as asked),
// kKitReadFailed otherwise (a file marked read-only opened for writing too), with
// errno set.
int IFileOpen(std::string_view name, int mode, int* status = nullptr);
// Creates the part file that is to replace `target` (kit/part_file.h: a new file
// beside the file replaced, with its permissions, the stale part files of that folder
// removed first) and returns its handle for writing, or -1 with errno set; `partName`
// receives its name, `replacedName` the file it replaces: `target`, or the file at
// the end of its chain of symbolic links. The part file stays locked while the
// handle is open: put it over the replaced file (IFilePutPart) before closing. A
// name, a link or a file that kit/part_file.h refuses gives -1 with `refusal` (when
// given) saying which and why. A write, flush or put of the handle that fails
// removes the part file at once (KitAbandonPartFile), before the writer can say so:
// the handle stays open, and the folder holds what it held before the save.
int IFileCreatePart(std::string_view target, std::string& partName, std::string& replacedName,
                    KitRefusal* refusal = nullptr);
// Renames the part file of `handle` (IFileCreatePart) over the file it replaces, in
// the folder judged when it was made: 0, or -1 with errno set; `refusal` (when
// given) says kKitFileChanged when the name is no longer what was judged, and then
// nothing is replaced.
int IFilePutPart(int handle, KitRefusal* refusal = nullptr);
// Closes a handle; returns 0 (also for a handle that is not open). A part file
// that was not put over the file it replaces is removed.
int KitFileClose(int handle);
// Transfers `count` bytes between the file and `buffer` as they lie in memory, at the
// file's position, which moves on by the bytes transferred. Returns the number of bytes
// transferred: fewer than `count` at the end of the file, -1 when the transfer failed
// before anything was transferred (bad handle, negative count, a read-only handle
// written). A count of 0 transfers nothing and returns 0.
int IFileRead(int handle, void* buffer, int count);
int IFileWrite(int handle, const void* buffer, int count);
// Block forms of the same transfers (character data); identical results.
int KitFileReadBlock(int handle, void* buffer, int count);
int KitFileWriteBlock(int handle, const void* buffer, int count);
// Moves the file position: mode 0 from the start of the file, 1 from the current
// position, 2 from the end. Returns the new position from the start, -1 when it
// cannot move there (a negative position, a bad handle).
std::int64_t IFileSeek(int handle, std::int64_t offset, int mode);
// Forces what was written through `handle` out to the storage device (transfers are
// unbuffered, so this waits for the device itself). Returns 0, or non-zero when it
// failed: a bad handle, or a device error that may have lost written data.
int IFileFlush(int handle);
// The file a name from a name field or a chooser stands for: `name` as it is when a
// plain file of exactly that name exists (trailing blanks included: "T.ZTB " is the
// file "T.ZTB " when there is one), else without its trailing blanks and NULs, as
// the program's blank-padded fields hold names. IFileOpen (to read) and
// IFileCreatePart take names so.
std::string KitFileNameOf(std::string_view name);
// Information on a file by name: item 1 its length in bytes (-1 when it does not
// exist or is not a regular file); other items -1.
std::int64_t KitFileInfo(std::string_view name, int item);
// What tells a file from another and from itself rewritten, by name (links
// followed, so every spelling of one file gives the same): its device and inode
// (a file replaced by a part file renamed over it has another), its length and
// its last modification (ns since the epoch; a file rewritten in place has
// another). `exists` FALSE, and every number 0, when the name leads to no file.
struct KitFileIdentity {
  bool exists = false;
  std::uint64_t device = 0, inode = 0;
  std::int64_t length = 0, modified = 0;
  bool operator==(const KitFileIdentity&) const = default;
};
KitFileIdentity KitFileIdentityOf(std::string_view name);
// The length in bytes of the file open as `handle`, from the open file itself (not
// its name, which may lead elsewhere by now); -1 for a handle that is not open.
std::int64_t KitFileLength(int handle);

// ---- Operating-system services ------------------------------------------------------
// Argument n of the command line; 0 gives the program's own full path. "" beyond the end.
std::string KitCommandLineArg(int n);
// The login name of the user.
std::string IOsUserName();
// The current directory.
std::string IOsDirName();
// These return 0 on success and a non-zero error number otherwise.
// The folder is entered by the judged walk (kit/judged_walk.h): never through a
// link of another user in a shared sticky folder (EACCES).
int IOsDirChange(std::string_view directory);
int IOsDirMake(std::string_view directory);    // one level; an existing folder is success
int IOsDirDelete(std::string_view directory);  // an empty folder
int IOsDeleteFile(std::string_view name);
// Renames (moves) a file, replacing a file of the new name.
int IOsRenameFile(std::string_view from, std::string_view to);
bool KitDirExists(std::string_view directory);
bool KitFileExists(std::string_view name);  // a regular file

// ---- Help viewer ------------------------------------------------------------------------
// Opens the help viewer on `file` at its contents (an HTML or a plain text file), in a
// window of its own. `topic` and `command` are accepted for form's sake. Returns 0,
// or -1 when the file cannot be read.
int WHelpFile(std::string_view file, int topic = 0, int command = 0);
