#include "exchange/mt_file_lines.h"

#include <filesystem>

#include "core/ui/messages.h"
#include "exchange/text_lines.h"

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
