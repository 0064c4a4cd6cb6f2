#include "exchange/mt_file_lines.h"

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/read_refusal_words.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/text_lines.h"
#include "kit/kit_dialog.h"
#include "kit/read_open.h"

bool ReadMtFileLines(const std::string& path, std::vector<std::string>& lines) {
  // A folder, a FIFO, a device node or a socket, or another user's link in a shared
  // folder, is refused before it is opened (and by the open itself, should the name
  // change in between).
  const int kind = KitPlainFileStatus(path);
  if (kind == kKitReadFailed) {
    InfoMessage("FILE NOT FOUND: " + path);
    return false;
  }
  const int read = kind != kKitReadOpened ? kind : ReadTextLines(path, lines);
  if (read != 0) {
    InfoMessage("CANNOT OPEN FILE: " + path + ReadRefusalLine(read));
    return false;
  }
  return true;
}

bool OpenMtImportFile(const char* filter, const char* title, std::vector<std::string>& lines,
                      SoundingRecord& work) {
  std::string name;
  WSelectFile(filter, kImportSelectorFlags, name, title);
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk) return false;
  const std::string_view base = MtBaseName(name);
  if (TrimmedLength(base) == 0) return false;
  if (!ReadMtFileLines(name, lines)) return false;
  return StartMtWorkRecord(work, SoundingNameFromFileName(base)) == 0;
}

std::string IllegalDataValueMessage(std::string_view word, int lineNumber) {
  std::string quoted = WordForMessage(word);
  quoted.resize(20, ' ');
  return "ILLEGAL DATA VALUE " + quoted + ";AT LINE " + FormatI(lineNumber, 4);
}
