#include "exchange/mt_file_lines.h"

#include <filesystem>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/text_lines.h"
#include "kit/kit_dialog.h"

bool ReadMtFileLines(const std::string& path, std::vector<std::string>& lines) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    InfoMessage("FILE NOT FOUND: " + path);
    return false;
  }
  if (ReadTextLines(path, lines) != 0) {
    InfoMessage("CANNOT OPEN FILE: " + path);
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
