#pragma once
// Choosing, reading and writing the files of the flat ASCII imports and
// exports through the kit's file selector.

#include <string>
#include <string_view>

// Import side: the selector's open form (flags 42) with `filter` and `title`.
// True with the full path chosen; false when nothing was chosen or the name is
// empty (no message), or the file does not exist ("FILE NOT FOUND: " + path), or
// is refused ("CANNOT OPEN FILE: " + path and the cause, ReadRefusalLine: not a
// file, a link not followed, a file this user may not reach).
bool ChooseFlatImportFile(std::string_view filter, std::string_view title, std::string& path);

// The part of a file's text that a column dialog shows: at most its first 4 MB.
constexpr std::size_t kFlatPreviewBytes = std::size_t{4} << 20;

// Reads the first kFlatPreviewBytes of a file (all of a smaller one) for a
// column dialog of routine `routine`. The file is opened first and its length
// taken from the open file. Messages: "CANNOT OPEN FILE: " + path and the cause
// (ReadRefusalLine) when it cannot be opened for reading, "FILE HAS NO LENGTH:"
// + path when it is empty, "CANNOT ALLOCATE ARRAY IN " + routine when the text
// cannot be held. A UTF-8 byte-order mark at the start is left out (it is not
// text; exchange/text_lines.h). Returns 0, or -1 after a message.
int ReadFlatFileText(std::string_view path, std::string_view routine, std::string& text);

// Export side: the selector's save form (flags 47). True with the path chosen;
// false when cancelled or blank.
bool ChooseFlatExportFile(std::string_view filter, std::string_view title, std::string& path);

// Replaces the file at `path` with `text` through a temporary file and a
// rename (ReplaceFileText); a read-only target, or a failed write or rename,
// leaves the old file whole and says why ("CANNOT WRITE FILE: " + path and
// the reason). True when written.
bool WriteFlatExportFile(const std::string& path, const std::string& text);
