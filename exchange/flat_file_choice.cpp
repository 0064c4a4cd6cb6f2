#include "exchange/flat_file_choice.h"

#include <algorithm>
#include <new>

#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/read_refusal_words.h"
#include "core/ui/replace_file_text.h"
#include "exchange/text_lines.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "kit/read_open.h"
#include "projectfile/binary_file.h"

namespace {

constexpr int kReadFlags = kKitAnyName + kKitDirChange + kKitAppendExtension;  // 42
constexpr int kWriteFlags =
    kKitSaveDialog + kKitAnyName + kKitConfirmReplace + kKitDirChange + kKitAppendExtension;  // 47

}  // namespace

bool ChooseFlatImportFile(std::string_view filter, std::string_view title, std::string& path) {
  path.clear();
  WSelectFile(filter, kReadFlags, path, title);
  if (KitInfoDialog(4) != 1) return false;
  path = KitFileNameOf(path);  // trailing blanks kept only for a file that has them
  if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
  // A folder, a FIFO, a device node or a socket, or another user's link in a shared
  // folder, is refused before it is opened (and by every open of it, should the name
  // change in between); so is a file that the system does not let this user reach,
  // which is not called missing.
  const int kind = KitPlainFileStatus(path);
  if (kind == kKitReadFailed) {
    InfoMessage("FILE NOT FOUND: " + path);
    return false;
  }
  if (kind != kKitReadOpened) {
    InfoMessage("CANNOT OPEN FILE: " + path + ReadRefusalLine(kind));
    return false;
  }
  return true;
}

int ReadFlatFileText(std::string_view path, std::string_view routine, std::string& text) {
  const std::string name(path);
  text.clear();
  // The length is the opened file's: the name, walked once by the open, may lead
  // elsewhere (or nowhere) by now.
  int status = kKitReadOpened;
  const int handle = OpenBinaryReadOnly(name, &status);
  if (handle < 0) {
    InfoMessage("CANNOT OPEN FILE: " + name + ReadRefusalLine(status));
    return -1;
  }
  const std::int64_t length = KitFileLength(handle);
  if (length < 1) {
    CloseBinary(handle);
    InfoMessage("FILE HAS NO LENGTH:" + name);
    return -1;
  }
  try {
    text.resize(std::min(static_cast<std::size_t>(length), kFlatPreviewBytes));
  } catch (const std::exception&) {
    CloseBinary(handle);
    text.clear();
    InfoMessage("CANNOT ALLOCATE ARRAY IN " + std::string(routine));
    return -1;
  }
  // The file may have shrunk since its length was taken: keep what was read.
  std::size_t done = 0;
  while (done < text.size()) {
    const int want = static_cast<int>(std::min<std::size_t>(text.size() - done, std::size_t{1} << 30));
    const int missing = ReadBytes(handle, text.data() + done, want);
    const int got = missing < 0 || missing > want ? 0 : want - missing;
    done += static_cast<std::size_t>(got);
    if (got < want) break;
  }
  text.resize(done);
  CloseBinary(handle);
  // The preview shows what the import reads: a byte-order mark is not text.
  text.erase(0, text.size() - WithoutByteOrderMark(text).size());
  return 0;
}

bool ChooseFlatExportFile(std::string_view filter, std::string_view title, std::string& path) {
  path.clear();
  WSelectFile(filter, kWriteFlags, path, title);
  if (KitInfoDialog(4) != 1) return false;
  path.resize(static_cast<std::size_t>(TrimmedLength(path)));
  return !path.empty();
}

bool WriteFlatExportFile(const std::string& path, const std::string& text) {
  const std::string why = ReplaceFileText(path, text);
  if (why.empty()) return true;
  InfoMessage(why);
  return false;
}
