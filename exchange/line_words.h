#pragma once
// Words of the lines of text imports: blank-delimited, each kept whole (the
// numbers in them are converted by exchange/text_lines.h).

#include <string>
#include <string_view>
#include <vector>

// The blank-delimited words of a line, whole.
std::vector<std::string> SplitWords(std::string_view line);
// True when the word has a decimal point or an exponent letter.
bool HasPointOrExponent(std::string_view word);
