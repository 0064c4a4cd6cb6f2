#pragma once
// Opening a chosen import file and taking its lines, with the imports' two
// messages: "FILE NOT FOUND: " or "CANNOT OPEN FILE: " followed by the path.

#include <string>
#include <vector>

// The file selector of the text imports: its open form (an existing file).
constexpr int kImportSelectorFlags = 42;

// The lines of the file at `path` without their line ends (the shared text-line
// reader). Returns false, after the message, when the file is missing or
// unreadable.
bool ReadMtFileLines(const std::string& path, std::vector<std::string>& lines);
