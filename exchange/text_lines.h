#pragma once
// Text files read whole into lines, and number words converted whole: the
// one line reader and the one number-word reader of every text import.
//
// Lines: a line ends at LF, and a CR just before the LF belongs to the line
// end. The last line counts whether or not a line end follows it; a final
// line end adds no empty line, so an empty file has no lines. No line is cut
// at any column; a lone CR elsewhere stays in its line as an ordinary byte.
// A UTF-8 byte-order mark at the start of a text (spreadsheets write one
// before a "CSV UTF-8" file) is not text: every reader here drops it, so the
// first line reads like any other; the bytes it takes still count in sizes
// and offsets.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 byte-order mark (EF BB BF).
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// `text` without the byte-order mark at its start (unchanged when it has none).
std::string_view WithoutByteOrderMark(std::string_view text);

// Splits text into lines by the rule above (line ends removed).
std::vector<std::string> SplitTextLines(std::string_view text);

// Why a text file was not read (0: it was): the kit's read statuses
// (kit/read_open.h), so that a reader says them with ReadRefusalLine.
inline constexpr int kTextFileUnreadable = 1;   // it cannot be opened or read
inline constexpr int kTextNotAFile = 2;         // a folder, a FIFO, a device node or a socket, or
                                                // a link to one: refused before anything could wait
inline constexpr int kTextLinkNotFollowed = 3;  // another user's link in a shared sticky folder
inline constexpr int kTextNoPermission = 4;     // the system refused this user: a folder on the way
                                                // it may not search, or the file it may not read

// Reads the whole file at path and splits it into lines. Returns 0, or one of the
// words above (lines is then empty). bytes receives the file's size, which bounds
// every count a reader takes from the file.
int ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t& bytes);
int ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// A text read line by line by the rule above, as it goes, from a file or from
// a text in memory: only the current line is held, so a reader can stop at
// any line of a file of any size. A read error ends the lines like the end of
// the file does (failed is then set).
struct TextLineReader {
  std::FILE* file = nullptr;  // owned; closed by the destructor
  std::string_view text;      // read from memory when file is null
  std::uint64_t size = 0;     // bytes of the file or text
  std::uint64_t offset = 0;   // bytes taken so far (the current line included)
  std::vector<char> buffer;
  std::size_t at = 0, end = 0;
  bool failed = false;
  TextLineReader() = default;
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;
  ~TextLineReader();
};

// Opens the file at path for reading (0), or one of the words above.
int OpenTextLineReader(const std::string& path, TextLineReader& r);
// Reads the lines of `text`, which must outlive the reader.
void TextLineReaderFromText(std::string_view text, TextLineReader& r);
// The next line into `line` (line end removed); false at the end.
bool NextTextLine(TextLineReader& r, std::string& line);
// Back to the first line.
void RewindTextLineReader(TextLineReader& r);

// A real number word converted whole, into single precision: optional sign,
// digits with an optional decimal point (at least one digit), then an
// optional exponent, "E" or "D" in either case with an optional sign and any
// number of digits. Leading and trailing blanks are ignored and an all-blank
// word reads as 0. NaN or Inf text, any other character, and a value beyond
// the range of single precision do not convert (false, value unchanged); a
// value too small for single precision reads as 0.
bool ReadRealWord(std::string_view word, float& value);
// The word that ReadRealWord converts, with its decimal value in double
// precision (0 of its sign for a value too small for single precision), for a
// reader that converts it into its record's unit before it rounds it once to
// single precision (ScaledWordValue).
bool ReadRealWordExact(std::string_view word, double& value);

// A number word read as the readers of abscissae (frequencies, periods, gate
// times) take it: what ReadRealWord converts, and also NaN and Inf text
// ("nan", "inf", "infinity" in any case, with an optional sign) and a value
// beyond the range of single precision, so that such a word is refused under
// the abscissa rule (editors/abscissa_check.h) and not taken for a heading.
// value receives the single-precision value that stands for the word under
// that rule: the value read; NaN for NaN text; an infinity of the word's sign
// for Inf text or a value too large; the smallest sub-normal value of its
// sign for a non-zero value too small (which ReadRealWord reads as 0). False
// (value unchanged) when the word is no number at all.
bool ReadWideRealWord(std::string_view word, float& value);

// A number as a reader stores it after its unit scaling: value x factor in
// single precision. False (scaled unchanged) when the product lies beyond
// single precision, so the reader refuses the value as it refuses a word that
// does not convert.
bool ScaledValue(float value, float factor, float& scaled);
// The same for a word's exact value (ReadRealWordExact) and a unit change
// with an offset: (value + offset) x factor in double precision, rounded once
// to the nearest single value, so that a writer that converts a stored value
// back in double precision writes the decimal text it was read from (6.6244
// ms written as seconds is 6.624400E-03, not 6.624401E-03). False (scaled
// unchanged) when the result lies beyond single precision.
bool ScaledWordValue(double value, double factor, double offset, float& scaled);

// An integer word converted whole: optional sign and digits, blanks around it
// ignored, an all-blank word reads as 0. A value outside 32 bits, or any other
// character, does not convert (false, value unchanged).
bool ReadIntegerWord(std::string_view word, std::int32_t& value);

// A word as a message quotes it: its first 20 characters, every character
// outside the printable ASCII range (32 to 126) shown as "?".
std::string WordForMessage(std::string_view word);
