#pragma once
// Numbers from the words of text lines, each word converted whole (never cut at
// a length): an optional sign, digits with at most one decimal point, then an
// optional exponent ("E" or "D", either case, with an optional sign). NaN or Inf
// text, anything else in the word, and a value outside single precision (an
// integer outside 32 bits) do not convert: the routines return false and leave
// the value as it was. An empty word reads 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool ReadRealWord(std::string_view word, float& value);
bool ReadIntegerWord(std::string_view word, std::int32_t& value);
// True when the word has a decimal point or an exponent.
bool HasPointOrExponent(std::string_view word);

// The blank-delimited words of a line, whole.
std::vector<std::string> SplitWords(std::string_view line);
// A word as messages quote it: at most 20 characters, non-printing ones as "?".
std::string QuotedWord(std::string_view word);
