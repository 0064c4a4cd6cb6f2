#include "exchange/mt_file_lines.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/messages.h"

bool ReadMtFileLines(const std::string& path, std::vector<std::string>& lines) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    InfoMessage("FILE NOT FOUND: " + path);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InfoMessage("CANNOT OPEN FILE: " + path);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  lines = SplitTextLines(all.str());
  return true;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::size_t stop = end;
    if (!last && stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}
