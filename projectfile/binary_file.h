#pragma once
// Binary file access by handle: bytes move between memory and the file exactly
// as they lie in memory, nothing is converted. Positions count bytes from 0 at
// the start of the file.
//
// Transfer result: the number of bytes asked for minus the number transferred;
// 0 means complete. A transfer that failed outright counts as -1 bytes
// transferred (result = count + 1). A negative count transfers nothing and
// counts as a failure.
//
// Names: trailing blanks are ignored (callers pass blank-padded 256-character
// buffers). A thin layer over the kit's binary files, whose transfers are
// unbuffered: a failed write is seen by the write that failed. One thread.

#include <cstdint>
#include <string_view>

#include "projectfile/project_file_format.h"

struct KitRefusal;  // kit/part_file.h

constexpr int kNoFileHandle = -1;

// Opens an existing file for reading and writing; -1 when it does not exist or
// cannot be written (a read-only file). Only a plain file is opened: `status`
// (when given) receives the kit's word for why not (kit/read_open.h:
// kKitReadNotAFile for a FIFO, a device node or a socket, or a link to one).
int OpenBinaryReadWrite(std::string_view name, int* status = nullptr);
// Opens an existing file for reading only; -1 on failure; `status` as above.
int OpenBinaryReadOnly(std::string_view name, int* status = nullptr);
// Creates the file for writing, emptying an existing one; -1 on failure.
int CreateBinaryFile(std::string_view name);
// Always 0.
int CloseBinary(int handle);
// Forces what was written through handle out to the storage device: 0, or
// non-zero when that failed (written data may be lost).
int FlushBinary(int handle);

// Transfers; results as above.
int ReadBytes(int handle, void* buffer, int count);
int ReadValues(int handle, void* buffer, int count);
int WriteBytes(int handle, const void* buffer, int count);
int WriteChars(int handle, const char* text, int count);
// Reads count characters into text (at most its length); count < 0 reads nothing.
template <std::size_t N>
int ReadChars(int handle, FixedText<N>& text, int count) {
  if (count < 0) count = 0;
  if (count > static_cast<int>(N)) count = static_cast<int>(N);
  return ReadBytes(handle, text.data(), count);
}

// The 20-byte record header: tag (8 characters), then the three integers.
// Returns the result of the first transfer that was not complete, else 0.
int WriteRecordHeader(int handle, const RecordTag& tag, std::int32_t first, std::int32_t second,
                      std::int32_t third);

// Moves to an absolute position: 0, or -1 when the move failed.
int SeekAbsolute(int handle, std::int64_t position);
// Moves by a signed offset from the current position; the new position is
// returned in newPosition (-1 on failure). Result 0, or negative on failure.
// Offset 0 only reports the position.
int SeekRelative(int handle, std::int64_t offset, std::int64_t& newPosition);
// Size of the open file in bytes, -1 when unknown.
std::int64_t BinaryFileSize(int handle);

// Byte-order helpers (in place; nothing for count < 1).
void SwapBytes2(void* buffer, int count);
void SwapBytes4(void* buffer, int count);
void SwapBytes8(void* buffer, int count);
// Four signed nibbles (-8..7): low and high of byte 1, then low and high of byte 2.
void UnpackNibbles(std::uint8_t byte1, std::uint8_t byte2, int& n1, int& n2, int& n3, int& n4);

// File-system services the project-file commands use.
bool BinaryFileExists(std::string_view name);
bool RemoveBinaryFile(std::string_view name);
// TRUE when the file exists and the system marks it read-only.
bool BinaryFileReadOnly(std::string_view name);
// Creates a new, empty part file next to the file that a save to target replaces
// (kit/part_file.h: target, or the file at the end of its chain of symbolic links,
// whose permissions the part file takes), meant to be renamed over that file once
// complete and only then closed: it stays locked while open, and the program's own
// part files that interrupted saves of this user left in that folder (plain, this
// user's, locked by no one) are removed first. No other file is removed: a file
// named like the part files of earlier versions (<target>.tmp, .tmp1, ...) stays,
// whoever made it. Returns its handle, or -1 (errno says why; `refusal`, when
// given, names a link this user may not follow, a name that is not a plain file or
// a file it may not replace, which are left as they are); tempName receives its
// name, replacedName the file it is to be renamed over. Closing the handle before
// PutReplacementFile removes it.
int CreateReplacementFile(std::string_view target, std::string& tempName, std::string& replacedName,
                          KitRefusal* refusal = nullptr);
// Renames the part file of `handle` (CreateReplacementFile) over the file it
// replaces, in the folder judged when it was made: 0, or non-zero (errno says why;
// `refusal`, when given, says so when the name was changed by someone else since,
// and nothing is replaced).
int PutReplacementFile(int handle, KitRefusal* refusal = nullptr);
