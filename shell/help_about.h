#pragma once
// Help > Contents (40057) and Help > About (40047).

#include <string>

// The help file: the program's own path with its extension replaced by ".HLP"
// (".HLP" appended when the name has none).
std::string HelpFilePath();

// Opens the help file `path` in the kit's help viewer at its contents; when it
// cannot be read, "HELP FILE NOT FOUND:", a line break and the path in 255
// characters, then the cause when it is known (core/ui/read_refusal_words.h).
void OpenHelpContents(const std::string& path);

// Help > Contents: the help file (HelpFilePath) opened as above.
void HelpContents();

// The About box (dialog 114), modal; OK closes it.
void AboutDialog();
