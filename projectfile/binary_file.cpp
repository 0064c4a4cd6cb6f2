// Binary file access over the kit's binary files and file services.

#include "projectfile/binary_file.h"

#include <algorithm>
#include <string>

#include "core/byte_image.h"
#include "kit/kit_files.h"

namespace {

// Bytes asked for minus bytes transferred (the kit gives -1 for a transfer
// that failed outright).
int Result(int count, int transferred) { return count - transferred; }

// Reads a 4-bit value as two's complement: 0..7 stay as they are, 8..15 become -8..-1. For
// example, 11 gives -5.
int SignedNibble(unsigned v) { return v >= 8 ? static_cast<int>(v) - 16 : static_cast<int>(v); }

// Reverses each width-byte item in place, turning count items between the two byte orders. A count
// of 0 or less leaves the buffer untouched.
void SwapItems(void* buffer, int count, int width) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  for (int k = 0; k < count; ++k) std::reverse(p + k * width, p + (k + 1) * width);
}

}  // namespace

int OpenBinaryReadWrite(std::string_view name, int* status) {
  return IFileOpen(name, kKitFileReadWrite, status);
}
int OpenBinaryReadOnly(std::string_view name, int* status) {
  return IFileOpen(name, kKitFileReadOnly, status);
}
int CreateBinaryFile(std::string_view name) { return IFileOpen(name, kKitFileCreate); }

int CloseBinary(int handle) {
  KitFileClose(handle);
  return 0;
}

// Any non-zero result from the kit's flush becomes 1.
int FlushBinary(int handle) { return IFileFlush(handle) == 0 ? 0 : 1; }

// Goes through KitFileReadBlock, while ReadValues uses IFileRead. For example, count 10 with 7
// bytes read gives 3, and a failed transfer (-1) gives 11.
int ReadBytes(int handle, void* buffer, int count) {
  if (count < 0) return 1;
  return Result(count, KitFileReadBlock(handle, buffer, count));
}
int ReadValues(int handle, void* buffer, int count) {
  if (count < 0) return 1;
  return Result(count, IFileRead(handle, buffer, count));
}
int WriteBytes(int handle, const void* buffer, int count) {
  if (count < 0) return 1;
  return Result(count, IFileWrite(handle, buffer, count));
}
int WriteChars(int handle, const char* text, int count) {
  if (count < 0) return 1;
  return Result(count, KitFileWriteBlock(handle, text, count));
}

int WriteRecordHeader(int handle, const RecordTag& tag, std::int32_t first, std::int32_t second,
                      std::int32_t third) {
  // Writes the tag's 8 characters, then each integer as 4 bytes laid out by PutInt32, 20 bytes in
  // all. The first incomplete transfer stops the writing, and its result is returned.
  if (int r = WriteChars(handle, tag.data(), 8); r != 0) return r;
  for (std::int32_t v : {first, second, third}) {
    std::uint8_t word[4];
    PutInt32(word, v);
    if (int r = WriteBytes(handle, word, 4); r != 0) return r;
  }
  return 0;
}

// whence 0 counts from the start of the file; any negative kit result becomes -1.
int SeekAbsolute(int handle, std::int64_t position) { return IFileSeek(handle, position, 0) < 0 ? -1 : 0; }

int SeekRelative(int handle, std::int64_t offset, std::int64_t& newPosition) {
  // whence 1 moves relative to the current position, so offset 0 reports the position without
  // moving.
  newPosition = IFileSeek(handle, offset, 1);
  return newPosition < 0 ? -1 : 0;
}

std::int64_t BinaryFileSize(int handle) {
  // Saves the position, seeks to the end (whence 2) to learn the size, then seeks back. For
  // example, at byte 100 of a 500-byte file it returns 500 and leaves the handle at 100.
  const std::int64_t here = IFileSeek(handle, 0, 1);
  if (here < 0) return -1;
  const std::int64_t size = IFileSeek(handle, 0, 2);
  IFileSeek(handle, here, 0);
  return size;
}

void SwapBytes2(void* buffer, int count) { SwapItems(buffer, count, 2); }
void SwapBytes4(void* buffer, int count) { SwapItems(buffer, count, 4); }
void SwapBytes8(void* buffer, int count) { SwapItems(buffer, count, 8); }

// The low nibble comes before the high one. For example, byte1 0x3F gives n1 = -1 and n2 = 3.
void UnpackNibbles(std::uint8_t byte1, std::uint8_t byte2, int& n1, int& n2, int& n3, int& n4) {
  n1 = SignedNibble(byte1 & 0x0Fu);
  n2 = SignedNibble(byte1 >> 4);
  n3 = SignedNibble(byte2 & 0x0Fu);
  n4 = SignedNibble(byte2 >> 4);
}

bool BinaryFileExists(std::string_view name) { return KitFileExists(name); }
bool RemoveBinaryFile(std::string_view name) { return IOsDeleteFile(name) == 0; }

bool BinaryFileReadOnly(std::string_view name) {
  // A missing file is reported as not read-only.
  if (!KitFileExists(name)) return false;
  // Read-only is judged by trying a read-write open: a failure counts as read-only, and a
  // successful handle is closed at once.
  const int handle = IFileOpen(name, kKitFileReadWrite);
  if (handle < 0) return true;
  KitFileClose(handle);
  return false;
}

int CreateReplacementFile(std::string_view target, std::string& tempName, std::string& replacedName,
                          KitRefusal* refusal) {
  // Both names are cleared first, so a failure leaves them empty.
  tempName.clear();
  replacedName.clear();
  // The file of exactly that name when there is one (a document opened from "T.ZTB "
  // is saved back there), else the name without its trailing blanks.
  const std::string base = KitFileNameOf(target);
  // A target that yields no name returns kNoFileHandle before any part file is made.
  if (base.empty()) return kNoFileHandle;
  return IFileCreatePart(base, tempName, replacedName, refusal);
}

int PutReplacementFile(int handle, KitRefusal* refusal) { return IFilePutPart(handle, refusal) == 0 ? 0 : 1; }
