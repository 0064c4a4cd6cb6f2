/*
 * Reads record payloads with bounds taken from the file itself. ReadPayloadInto reads only what
 * fits its destination and hands the rest to SkipPayload. SkipPayload refuses any move past the
 * end, measured by BytesLeftInFile from BinaryFileSize and the current position. AllocationBudget
 * and AllocationFits cap arrays sized from counts stored in the file.
 */
#include "projectfile/payload_io.h"

#include <algorithm>
#include <limits>

#include "projectfile/binary_file.h"

int ReadPayloadInto(int handle, void* dest, std::int64_t capacityBytes, std::int32_t length) {
  if (length < 0) return 1;
  // take is the capacity clamped to 0..length. For example, capacity 40 and length 100 read 40
  // bytes and skip 60. Capacity 0 reads nothing and skips the whole payload.
  const std::int64_t take = std::clamp<std::int64_t>(capacityBytes, 0, length);
  if (take > 0 && ReadValues(handle, dest, static_cast<int>(take)) != 0) return 1;
  return SkipPayload(handle, length - take);
}

int SkipPayload(int handle, std::int64_t bytes) {
  if (bytes < 0) return 1;
  if (bytes == 0) return 0;
  if (bytes > BytesLeftInFile(handle)) return 1;
  std::int64_t position = 0;
  return SeekRelative(handle, bytes, position) == 0 ? 0 : 1;
}

std::int64_t BytesLeftInFile(int handle) {
  std::int64_t position = 0;
  const std::int64_t size = BinaryFileSize(handle);
  if (size < 0 || SeekRelative(handle, 0, position) != 0) return 0;
  return std::max<std::int64_t>(0, size - position);
}

std::int64_t AllocationBudget(int handle) {
  constexpr std::int64_t kSlack = std::int64_t{1} << 20;
  // Four times the file size plus 1 MiB. For example, a 1000-byte file allows 4000 + 1048576 =
  // 1052576 bytes.
  return 4 * std::max<std::int64_t>(0, BinaryFileSize(handle)) + kSlack;
}

bool AllocationFits(std::int64_t elements, std::int64_t elementBytes, std::int64_t budget) {
  if (elements < 0) return false;
  // FArray keeps its extents and element count in int.
  if (elements > std::numeric_limits<int>::max() / 2) return false;
  return elements * elementBytes <= budget;
}
