// Safe replacement of graphics files and the face names of the writers.

#include "kit/metafile_common.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

int KitReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
  namespace fs = std::filesystem;
  error.clear();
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
    error = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    return 2;
  }
  const std::string temp(name.data());
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      error = "cannot write " + temp + ": " + std::strerror(errno);
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = "cannot write " + temp + ": " + std::strerror(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = "cannot write " + temp + ": " + std::strerror(errno);
  }
  if (ok) {
    // mkstemp makes the file private; a graphics file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
      ok = false;
      error = "cannot replace " + path + ": " + ec.message();
    }
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(temp, ec);
    return 3;
  }
  return 0;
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
