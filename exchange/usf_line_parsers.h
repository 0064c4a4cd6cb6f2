#pragma once
// Taking USF lines apart: the token splitter, the character replacer, the
// readers of a keyword line's value (after the line's first colon: one word,
// one integer, one, two or three reals), the number-token readers of data
// lines, and the fault box that names the line.
//
// Status words: kUsfFailed (-1, logical TRUE) or kUsfOk (0). A value reader
// given a line without a colon fails without a message and changes nothing.
// The value readers blank the line's commas (ReadUsfInteger also its
// non-printing characters): callers pass a line they no longer need as it was.
// Numbers are read whole (no cut at any length); a number that does not read
// is reported with its token, at most 20 characters of it.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

inline constexpr int kUsfFailed = -1;
inline constexpr int kUsfOk = 0;

// From `position` (1-based, in and out) the next run of non-blank characters
// of line: token receives it, cut to tokenLength characters when tokenLength
// > 0, and position moves just after the blank that ends the run (past the
// line's end when none follows), so a cut word is still skipped whole. Token
// empty and position unchanged when position lies outside the line or only
// blanks remain.
void NextToken(std::string_view line, int& position, std::string& token, int tokenLength = 0);

// Replaces every oldChar among the first `length` characters of line by newChar.
void ReplaceCharInLine(std::string& line, char oldChar, char newChar, int length);

// The word value of a keyword line: the first blank-delimited word after the
// colon, or, when a double quote stands after the colon but not directly after
// it, the text between it and the next double quote. Two quotes side by side
// give a blank text; a quote with no partner, or one directly after the colon,
// gives the first word after the quote (first case: after the colon). False
// when the line has no colon.
bool UsfTextValue(std::string_view line, std::string& value);

// ReadUsfText into a fixed field: the word value cut or blank-padded to N.
template <std::size_t N>
void ReadUsfText(std::string_view line, FixedText<N>& text, int& status) {
  status = kUsfFailed;
  std::string value;
  if (!UsfTextValue(line, value)) return;
  text = value;
  status = kUsfOk;
}

// One integer after the colon. "Error reading integer value: " + the token.
void ReadUsfInteger(std::string& line, std::int32_t& value, int& status, int lineNumber);
// One real after the colon; the token is upper-cased and given a point
// (FixRealText) first. "Error reading floating point value: " + that token.
void ReadUsfReal(std::string& line, float& value, int& status, int lineNumber);
// ReadUsfReal with a unit scaling: value receives the number x factor. A
// product beyond single precision is refused like a number that does not read
// (the same message; value unchanged).
void ReadUsfScaledReal(std::string& line, float factor, float& value, int& status, int lineNumber);
// Two or three reals in turn; the first that does not read stops with its
// message (values read before it stay stored, later ones untouched). A missing
// word reads as 0.0.
void ReadUsfReal2(std::string& line, float& x, float& y, int& status, int lineNumber);
void ReadUsfReal3(std::string& line, float& x, float& y, float& z, int& status, int lineNumber);

// A real number token by the USF syntax: upper case, a point given where it
// has none (FixRealText), then read whole. normalised receives the token as
// read (for messages). An empty token reads as 0.
bool UsfRealToken(std::string_view token, float& value, std::string& normalised);
bool UsfRealToken(std::string_view token, float& value);
// A real token as the import stores it in its record's unit: (value + offset)
// x factor, converted from the token's decimal value in double precision and
// rounded once to single precision (ScaledWordValue); with factor 1 and offset
// 0 the token read as UsfRealToken reads it. A gate time in s read as ms takes
// factor 1000 and the time delay in s as offset; a voltage the unit factor.
// False (held unchanged) for a token that does not read or a result beyond
// single precision. The USF export writes its values through this reading.
bool UsfHeldValue(std::string_view token, double factor, double offset, float& held, std::string& normalised);
bool UsfHeldValue(std::string_view token, double factor, double offset, float& held);

// The fault box text: "Error at line " + the number in 6 characters (six
// asterisks beyond 999999) + CR LF + message.
std::string UsfErrorText(int lineNumber, std::string_view message);
// Shows it with one OK button, icon 4, default button 1, title "USF File Error";
// inside a MessageCollectingScope (the header readers) faults of one kind
// share one box: the first few and "and n more".
void UsfErrorMessage(int lineNumber, std::string_view message);
// The box of the points a data block held but the reader did not take
// (SkippedPointsMessage), which is no error: the same text at its line, in
// the program's information box (title "Vostrane Library Message").
void UsfSkippedPointsMessage(int lineNumber, std::string_view message);
