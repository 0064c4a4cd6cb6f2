#pragma once
// Opening a chosen import file and taking its lines, with the imports' two
// messages: "FILE NOT FOUND: " or "CANNOT OPEN FILE: " followed by the path (and
// the cause, ReadRefusalLine, when the name was refused or the file may not be
// reached).

#include <string>
#include <string_view>
#include <vector>

#include "core/sounding_record.h"

// The file selector of the text imports: its open form (an existing file).
constexpr int kImportSelectorFlags = 42;

// The lines of the file at `path` without their line ends (the shared text-line
// reader). Returns false, after the message, when the file is missing or
// unreadable.
bool ReadMtFileLines(const std::string& path, std::vector<std::string>& lines);

// The opening of the EMI and TBL imports: the file selector's open form with
// `filter` and `title`, the lines of the chosen file, and the MT work record
// (StartMtWorkRecord) named from the file's base name. False when no file is
// chosen, its base name is blank, it cannot be read (after the message) or the
// record cannot be had; only `lines` and `work` are touched.
bool OpenMtImportFile(const char* filter, const char* title, std::vector<std::string>& lines,
                      SoundingRecord& work);

// The message of a line word that does not convert (or overflows once scaled)
// in the EMI and TBL files: "ILLEGAL DATA VALUE " + the word quoted in 20
// characters + ";AT LINE " + the line number (1 for the first line) in 4.
std::string IllegalDataValueMessage(std::string_view word, int lineNumber);
