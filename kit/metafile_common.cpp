// What the graphics-file writers share: safe replacement of the file, device
// units, the clear as a box and the face names.

#include "kit/metafile_common.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/part_file.h"

namespace {

// A refusal in the kit's own words (the program's writers say it in theirs).
std::string RefusalText(const KitRefusal& refused, const std::string& path) {
  switch (refused.why) {
    case kKitLinkNotFollowed:
      return refused.path + " is a link this user may not follow";
    case kKitLinkToNoFile:
      return refused.path + " is a link to something that is not a file";
    case kKitNotAFile:
      return refused.path + " is not a file";
    case kKitOtherUsersFile:
      return refused.path + " is another user's file in a shared folder";
    case kKitFileChanged:
      return refused.path + " was changed by someone else while it was written";
    default:
      return refused.error == 0 ? path + " is read-only"
                                : "cannot write " + path + ": " + std::strerror(refused.error);
  }
}

}  // namespace

int KitReplaceFile(const std::string& path, const std::string& bytes, std::string& error, int* systemError,
                   KitRefusal* refusal) {
  error.clear();
  int failure = 0;  // errno of the step that failed
  if (systemError) *systemError = 0;
  if (refusal) *refusal = KitRefusal();
  if (path.empty()) {
    error = "no file name";
    return 1;
  }
  KitPartFile part;
  KitRefusal refused;
  const int fd = KitOpenPartFile(path, part, &refused);
  if (fd < 0) {
    const int why = errno;
    if (refusal) *refusal = refused;
    if (refused.why != kKitWriteAllowed) {
      // Nothing written: the name, the link or the file named as it is.
      if (systemError) *systemError = refused.error;
      error = RefusalText(refused, path);
      return 2;
    }
    const std::string target = part.replaced.empty() ? path : part.replaced;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    if (systemError) *systemError = why;
    error = "cannot create a file in " + folder + ": " + std::strerror(why);
    return 2;
  }
  size_t done = 0;
  while (failure == 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;  // a write of nothing: no room left
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (failure != 0) {
    KitAbandonPartFile(part);  // gone before the failure is said
    error = "cannot write " + path + ": " + std::strerror(failure);
  }
  // Renamed while still open: the part file's lock tells other savers it is alive.
  if (failure == 0 && KitPutPartFile(part, &refused) != 0) {
    failure = errno != 0 ? errno : EIO;
    if (refused.why != kKitWriteAllowed) {
      if (refusal) *refusal = refused;
      error = RefusalText(refused, path);
      if (systemError) *systemError = 0;
      KitDropPartFile(part);
      return 2;
    }
    error = "cannot replace " + path + ": " + std::strerror(failure);
  }
  KitDropPartFile(part);  // the data reached the device at fsync, before the rename
  if (failure != 0) {
    if (systemError) *systemError = failure;
    return 3;
  }
  return 0;
}

int KitMetafileUnitsPerInch(const KitMetafilePage& page, int most) {
  const double extent = std::max(std::fabs(page.right - page.left), std::fabs(page.top - page.bottom));
  if (!(extent > 0)) return most;
  return static_cast<int>(std::clamp(std::floor(32000.0 / extent), 1.0, static_cast<double>(most)));
}

int KitLineWidthUnits(int printWidth, int unitsPerInch) {
  return std::max(1, static_cast<int>(std::lround(printWidth / 1000.0 * unitsPerInch)));
}

bool KitClearAsBox(const KitPrimitive& clear, KitPrimitive& box) {
  if ((clear.rgb & 0xFFFFFF) == 0xFFFFFF) return false;
  box = clear;
  box.kind = KitPrimitiveKind::kPolygon;
  box.fillStyle = 4;
  box.px = {clear.x1, clear.x2, clear.x2, clear.x1};
  box.py = {clear.y1, clear.y1, clear.y2, clear.y2};
  return true;
}

const char* KitMetafileFaceName(int family) {
  switch (family) {
    case 101:
      return "Courier New";
    case 103:
      return "Times New Roman";
    default:
      return "Arial";
  }
}
