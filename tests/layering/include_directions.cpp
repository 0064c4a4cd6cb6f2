/*
 * Reads the include-direction table out of markdown text and checks a source tree against it and
 * against the CMake link lines. ReadSources walks the root once per check and collects every .cpp
 * and .h with its quoted includes. Each include is resolved to the folder it names.
 * CheckIncludeDirections compares each include's folder with the row of the including file's
 * folder. CheckLibraryLinks maps include folders to library names through the nearest
 * CMakeLists.txt and compares them with the folder's vostrane_library call. Both return one
 * message per difference rather than stopping at the first.
 */
#include "include_directions.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The heading line must equal this text, apart from trailing blanks or a '\r' left by Windows line
// ends.
constexpr std::string_view kHeading = "## Include directions";

struct Include {
  int line;
  std::string text;    // as written between the quotes
  // Starts as the including file's own folder, so an include with no slash such as
  // "filter_table.h" in forward/filter.h counts as forward and always passes the direction check.
  std::string folder;  // the folder it names, relative to the root
};

struct SourceFile {
  std::string path;  // relative to the root
  // Parent of path; empty for a file directly under the root.
  std::string folder;
  bool header;
  std::vector<Include> includes;
};

// A file that cannot be opened yields an empty string, which reads as holding no lines.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits on '\n' only, so a '\r' stays at the line's end. A final newline adds no empty line, and
// empty text gives no lines. The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The words of a table cell written in backquotes.
std::vector<std::string> QuotedWords(std::string_view cell) {
  // An unmatched backquote ends the scan, and its text is dropped; "`core`, `kit` (x)" gives core
  // and kit.
  std::vector<std::string> words;
  for (;;) {
    const size_t open = cell.find('`');
    if (open == std::string_view::npos) break;
    const size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    words.emplace_back(cell.substr(open + 1, close - open - 1));
    cell.remove_prefix(close + 1);
  }
  return words;
}

// The first character is dropped unchecked. "| `core` | |" gives the cells " `core` " and " "; the
// final bar leaves an empty rest, which adds no cell.
std::vector<std::string_view> Cells(std::string_view row) {
  std::vector<std::string_view> cells;
  row.remove_prefix(1);  // the leading "|"
  while (!row.empty()) {
    const size_t bar = row.find('|');
    cells.push_back(row.substr(0, bar));
    if (bar == std::string_view::npos) break;
    row.remove_prefix(bar + 1);
  }
  return cells;
}

// The root folder, stored as an empty string, is printed as ".".
std::string Shown(const std::string& folder) { return folder.empty() ? "." : folder; }

// Hidden folders are skipped at any depth, but tests, bench and build* only directly under the
// root.
bool SkippedFolder(const fs::path& relative) {
  const std::string name = relative.filename().string();
  if (name.starts_with(".")) return true;
  if (relative.has_parent_path()) return false;
  return name == "tests" || name == "bench" || name.starts_with("build");
}

// The quoted includes of one file; angle-bracket includes (system, Qt, GTest) are not ours.
std::vector<Include> ReadIncludes(const fs::path& file, const std::string& folder) {
  std::vector<Include> includes;
  const std::string text = ReadText(file);
  int number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    // Blanks may stand before and after '#', so "  #  include" is read as an include.
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line[at] != '#') continue;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string_view::npos || line.substr(at, 7) != "include") continue;
    const size_t open = line.find('"', at + 7);
    if (open == std::string_view::npos) continue;
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) continue;
    // Line numbers count from 1, matching what an editor shows.
    Include include{number, std::string(line.substr(open + 1, close - open - 1)), folder};
    const fs::path named(include.text);
    // "./" and "../" are resolved against the including folder; "../kit/kit.h" from forward
    // normalizes to kit/kit.h, giving kit.
    if (include.text.starts_with("./") || include.text.starts_with("../")) {
      include.folder = (fs::path(folder) / named).lexically_normal().parent_path().generic_string();
    } else if (named.has_parent_path()) {
      include.folder = named.parent_path().generic_string();
    }
    includes.push_back(include);
  }
  return includes;
}

// Every .cpp and .h of the checked folders, in path order.
std::vector<SourceFile> ReadSources(const fs::path& root) {
  std::vector<SourceFile> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = it->path().lexically_relative(root);
    if (it->is_directory()) {
      // Stops the iterator from entering the skipped folder, so nothing beneath it is read.
      if (SkippedFolder(relative)) it.disable_recursion_pending();
      continue;
    }
    const std::string extension = relative.extension().string();
    // The extension must match exactly, so ".CPP" or ".hpp" files are not checked.
    if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    SourceFile file{
        relative.generic_string(), relative.parent_path().generic_string(), extension == ".h", {}};
    file.includes = ReadIncludes(it->path(), file.folder);
    files.push_back(std::move(file));
  }
  // Directory order is unspecified; sorting by path makes the order of fault messages stable.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

// The library a folder's files belong to: that of the nearest folder at or
// above it with a CMakeLists.txt, "v" and its path without the slashes.
std::string LibraryOf(const fs::path& root, const std::string& folder) {
  fs::path at(folder);
  while (!at.empty() && !fs::exists(root / at / "CMakeLists.txt")) at = at.parent_path();
  // When no folder has one, the folder itself is used: core/ui gives "vcoreui".
  if (at.empty()) at = folder;
  std::string name = "v";
  for (char c : at.generic_string())
    if (c != '/') name += c;
  return name;
}

// The vostrane_library call of a CMakeLists.txt: library name -> true where PUBLIC.
// False when the file makes no such call.
bool ReadLinkLine(const fs::path& cmake, std::string& name, std::map<std::string, bool>& links) {
  const std::string text = ReadText(cmake);
  std::string code;
  for (std::string_view line : Lines(text)) {
    // Text after '#' is dropped first, so a library named in a CMake comment is not read as a
    // link.
    code += line.substr(0, line.find('#'));
    code += '\n';
  }
  const std::string_view call = "vostrane_library(";
  const size_t open = code.find(call);
  if (open == std::string::npos) return false;
  // Only the first call in the file is read; its words end at the first ')'.
  const size_t close = code.find(')', open);
  std::istringstream words(code.substr(open + call.size(), close - open - call.size()));
  words >> name;
  // Libraries named before any keyword count as PUBLIC. A library named twice keeps the keyword of
  // its last mention.
  bool isPublic = true;
  for (std::string word; words >> word;) {
    if (word == "PUBLIC" || word == "PRIVATE") {
      isPublic = word == "PUBLIC";
    } else {
      links[word] = isPublic;
    }
  }
  return true;
}

}  // namespace

bool ReadLayerTable(std::string_view readme, LayerTable& table, std::string& error) {
  // On failure the table keeps the rows read before the faulty one.
  table.clear();
  const std::vector<std::string_view> lines = Lines(readme);
  auto line = std::find_if(lines.begin(), lines.end(), [](std::string_view l) {
    return l.starts_with(kHeading) &&
           l.substr(kHeading.size()).find_first_not_of(" \r") == std::string_view::npos;
  });
  if (line == lines.end()) {
    error = "docs/developers.md has no heading \"" + std::string(kHeading) + "\"";
    return false;
  }
  // Any text between the heading and the first line starting with '|' is skipped.
  line = std::find_if(line + 1, lines.end(), [](std::string_view l) { return l.starts_with("|"); });
  // The heading row and the rule under it come first.
  if (std::distance(line, lines.end()) < 3) {
    error = "docs/developers.md has no table under \"" + std::string(kHeading) + "\"";
    return false;
  }
  // The table ends at the first line not starting with '|', so a blank line ends it and later rows
  // are ignored.
  for (line += 2; line != lines.end() && line->starts_with("|"); ++line) {
    const std::vector<std::string_view> cells = Cells(*line);
    const std::vector<std::string> folder =
        cells.empty() ? std::vector<std::string>{} : QuotedWords(cells[0]);
    // The first cell must hold exactly one backquoted word; plain "core" or two words fail.
    if (folder.size() != 1) {
      error = "docs/developers.md: a row of the include table names no folder: " + std::string(*line);
      return false;
    }
    if (table.contains(folder[0])) {
      error = "docs/developers.md: folder " + folder[0] + " has two rows in the include table";
      return false;
    }
    // The row is created even when the second cell is empty or missing, giving a folder that may
    // include nothing.
    std::set<std::string>& allowed = table[folder[0]];
    if (cells.size() > 1)
      for (const std::string& word : QuotedWords(cells[1])) allowed.insert(word);
  }
  return true;
}

// Every file of a folder without a row is skipped. That folder is reported once, after all include
// faults.
std::vector<std::string> CheckIncludeDirections(const fs::path& root, const LayerTable& table) {
  std::vector<std::string> faults;
  std::set<std::string> folders;
  std::set<std::string> rowless;
  for (const SourceFile& file : ReadSources(root)) {
    folders.insert(file.folder);
    const auto row = table.find(file.folder);
    if (row == table.end()) {
      rowless.insert(file.folder);
      continue;
    }
    for (const Include& include : file.includes) {
      // Allowed folders match exactly, not by prefix: a row allowing core does not allow core/ui.
      if (include.folder == file.folder || row->second.contains(include.folder)) continue;
      faults.push_back(file.path + ":" + std::to_string(include.line) + " includes " + include.text +
                       ", which layer " + Shown(file.folder) + " may not use");
    }
  }
  for (const std::string& folder : rowless)
    faults.push_back(Shown(folder) + " holds sources but has no row in docs/developers.md's include table");
  // A row whose folder holds no .cpp or .h directly is reported. This includes a folder that holds
  // only subfolders or that is skipped.
  for (const auto& [folder, allowed] : table)
    if (!folders.contains(folder))
      faults.push_back("docs/developers.md's include table has a row for " + folder +
                       ", which holds no sources");
  return faults;
}

std::vector<std::string> CheckLibraryLinks(const fs::path& root) {
  std::vector<std::string> faults;
  std::map<std::string, std::vector<const SourceFile*>> byFolder;
  const std::vector<SourceFile> files = ReadSources(root);
  // The pointers refer into `files`, which stays unchanged while byFolder is in use.
  for (const SourceFile& file : files) byFolder[file.folder].push_back(&file);
  for (const auto& [folder, members] : byFolder) {
    const fs::path cmake = root / folder / "CMakeLists.txt";
    std::string name;
    std::map<std::string, bool> linked;
    // Folders without a CMakeLists.txt, or whose file makes no vostrane_library call, are not
    // checked.
    if (!fs::exists(cmake) || !ReadLinkLine(cmake, name, linked)) continue;
    const std::string where = (fs::path(folder) / "CMakeLists.txt").generic_string() + ": " + name;
    // Library -> the folder it was named by, the first file and the first header including it.
    struct Need {
      std::string folder, file, header;
    };
    std::map<std::string, Need> needed;
    for (const SourceFile* file : members) {
      for (const Include& include : file->includes) {
        const std::string library = LibraryOf(root, include.folder);
        // Includes resolving to the folder's own library, such as its own headers, need no link.
        if (library == name) continue;
        // try_emplace keeps the folder and file of the first include, in path order. The header is
        // filled by the first header that needs the library, whichever file came first.
        Need& need = needed.try_emplace(library, Need{include.folder, file->path, ""}).first->second;
        if (file->header && need.header.empty()) need.header = file->path;
      }
    }
    // Each needed library is checked three ways. It may be unlinked. It may be PRIVATE although a
    // header includes it. It may be PUBLIC although only .cpp files include it.
    for (const auto& [library, need] : needed) {
      const auto link = linked.find(library);
      if (link == linked.end()) {
        faults.push_back(where + " does not link " + library + ", but " + need.file + " includes " +
                         need.folder);
      } else if (!link->second && !need.header.empty()) {
        faults.push_back(where + " links " + library + " PRIVATE, but " + need.header + " includes " +
                         need.folder + ": make it PUBLIC");
      } else if (link->second && need.header.empty()) {
        faults.push_back(where + " links " + library + " PUBLIC, but no header of " + folder + " includes " +
                         need.folder + ": make it PRIVATE");
      }
    }
    // Links to libraries that no file of the folder needs are reported after the needed ones.
    for (const auto& [library, isPublic] : linked)
      if (!needed.contains(library))
        faults.push_back(where + " links " + library + ", which nothing in " + folder + " includes");
  }
  return faults;
}
