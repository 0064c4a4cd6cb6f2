#pragma once
// Help > Contents (40057) and Help > About (40047).

#include <string>

// The help file: the program's own path with its extension replaced by ".HLP"
// (".HLP" appended when the name has none).
std::string HelpFilePath();

// Opens the help file in the kit's help viewer at its contents; when it does not
// exist, "HELP FILE NOT FOUND:", a line break and the path.
void HelpContents();

// The About box (dialog 114), modal; OK closes it.
void AboutDialog();
