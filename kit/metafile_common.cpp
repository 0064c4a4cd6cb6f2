// What the graphics-file writers share: safe replacement of the file, device
// units, the clear as a box and the face names.

#include "kit/metafile_common.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

int KitReplaceFile(const std::string& path, const std::string& bytes, std::string& error, int* systemError) {
  namespace fs = std::filesystem;
  error.clear();
  int failure = 0;  // errno of the step that failed
  if (systemError) *systemError = 0;
  if (path.empty()) {
    error = "no file name";
    return 1;
  }
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A name of our own in the same folder, so that the rename cannot cross file systems.
  std::string pattern = (folder / (".~" + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    if (systemError) *systemError = errno;
    error = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    return 2;
  }
  const std::string temp(name.data());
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
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) error = "cannot write " + temp + ": " + std::strerror(failure);
  if (failure == 0) {
    // mkstemp makes the file private; a graphics file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
      failure = ec.value() != 0 ? ec.value() : EIO;
      error = "cannot replace " + path + ": " + ec.message();
    }
  }
  if (failure != 0) {
    if (systemError) *systemError = failure;
    std::error_code ec;
    fs::remove(temp, ec);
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
