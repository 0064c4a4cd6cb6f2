#include "core/ui/replace_file_text.h"

#include <cerrno>

#include "core/file_error_words.h"
#include "kit/kit_files.h"
#include "kit/metafile_common.h"

std::string ReplaceFileText(const std::string& path, const std::string& text) {
  errno = 0;
  if (KitFileExists(path)) {
    // A file marked read-only, or one on a file system that takes no writes, is left as it is.
    const int handle = IFileOpen(path, kKitFileReadWrite);
    if (handle < 0) {
      const int error = errno;
      return error == 0 ? CannotWriteText(path, 0) + "\r\nFILE IS READ-ONLY!" : CannotWriteText(path, error);
    }
    KitFileClose(handle);
  }
  std::string why;
  int error = 0;
  if (KitReplaceFile(path, text, why, &error) == 0) return {};
  return CannotWriteText(path, error != 0 ? error : EIO);
}
