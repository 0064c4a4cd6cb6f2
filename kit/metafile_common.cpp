// What the graphics-file writers share: safe replacement of the file, device
// units, the clear as a box and the face names.

#include "kit/metafile_common.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "kit/part_file.h"

int KitReplaceFile(const std::string& path, const std::string& bytes, std::string& error, int* systemError,
                   KitRefusal* refusal) {
  namespace fs = std::filesystem;
  error.clear();
  int failure = 0;  // errno of the step that failed
  if (systemError) *systemError = 0;
  if (path.empty()) {
    error = "no file name";
    return 1;
  }
  std::string temp;
  std::string replaced;  // path, or the file at the end of its links
  KitRefusal refused;
  const int fd = KitCreatePartFile(path, temp, replaced, &refused);
  if (refusal) *refusal = refused;
  if (fd < 0 && refused.why != kKitWriteAllowed) {
    // Nothing written: the link or the file named as it is.
    if (systemError) *systemError = refused.error;
    switch (refused.why) {
      case kKitLinkNotFollowed:
        error = refused.path + " is a link this user may not follow";
        break;
      case kKitLinkToNoFile:
        error = refused.path + " is a link to something that is not a file";
        break;
      default:
        error = refused.error == 0 ? path + " is read-only"
                                   : "cannot write " + path + ": " + std::strerror(refused.error);
        break;
    }
    return 2;
  }
  if (fd < 0) {
    const int why = errno;
    const fs::path target(replaced.empty() ? path : replaced);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (systemError) *systemError = why;
    error = "cannot create a file in " + folder.string() + ": " + std::strerror(why);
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
  if (failure != 0) error = "cannot write " + path + ": " + std::strerror(failure);
  if (failure == 0) {
    // Renamed while still open: the part file's lock tells other savers it is alive.
    std::error_code ec;
    fs::rename(temp, replaced, ec);
    if (ec) {
      failure = ec.value() != 0 ? ec.value() : EIO;
      error = "cannot replace " + path + ": " + ec.message();
    }
  }
  if (failure != 0) {
    if (systemError) *systemError = failure;
    std::error_code ec;
    fs::remove(temp, ec);
    ::close(fd);
    return 3;
  }
  ::close(fd);  // the data reached the device at fsync, before the rename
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
