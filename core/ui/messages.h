#pragma once
// The two message boxes of the whole program: one OK button, the title
// "Vostrane Library Message", modal. The text is shown over its whole length.

#include <string_view>

// Information icon.
void InfoMessage(std::string_view text);
// Exclamation icon.
void WarningMessage(std::string_view text);
