/*
 * Takes USF text lines apart. It has a 1-based blank-delimited tokenizer and a character replacer,
 * plus readers for the value after a keyword line's first colon: a word, an integer, or one to
 * three reals. Real tokens go through UsfRealToken, which pads, normalises with FixRealText and
 * reads. UsfHeldValue then re-reads a scaled token in double precision so ScaledWordValue rounds
 * only once. The integer and real readers first turn the caller's commas into blanks in place.
 * They report a failure through UsfErrorMessage, which builds the "Error at line" text and groups
 * faults by the message text before its first colon.
 */
#include "exchange/usf_line_parsers.h"

#include <algorithm>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "exchange/text_lines.h"
#include "kit/kit_dialog.h"

void NextToken(std::string_view line, int& position, std::string& token, int tokenLength) {
  token.clear();
  const int n = static_cast<int>(line.size());
  if (n == 0 || position < 1 || position > n) return;
  // Positions are 1-based, so character p is line[p - 1]; leading blanks are skipped before the
  // word starts.
  int start = position;
  while (start <= n && line[start - 1] == ' ') ++start;
  if (start > n) return;
  int end = start;
  while (end <= n && line[end - 1] != ' ') ++end;  // end: the blank after the word, or n + 1
  int length = end - start;
  // Only the returned text is cut; position still moves past the whole word, so a long word is
  // never split across two calls.
  if (tokenLength > 0) length = std::min(length, tokenLength);
  token.assign(line.substr(start - 1, length));
  // Skips the blank that ended the word. For "AB CD" from position 1: start 1, end 3, token "AB",
  // position 4, which is the 'C'.
  position = end + 1;
}

void ReplaceCharInLine(std::string& line, char oldChar, char newChar, int length) {
  // A length beyond the line is capped at its size; zero or a negative length changes nothing.
  const int n = std::min(length, static_cast<int>(line.size()));
  for (int i = 0; i < n; ++i)
    if (line[i] == oldChar) line[i] = newChar;
}

namespace {

// The first blank-delimited word at or after index `from` (0-based).
std::string FirstWordFrom(std::string_view line, std::size_t from) {
  // Clamping keeps a start past the end, such as npos from AfterColon, inside the view so the
  // search just finds nothing.
  const std::size_t start = line.find_first_not_of(' ', std::min(from, line.size()));
  if (start == std::string_view::npos) return {};
  const std::size_t end = line.find(' ', start);
  return std::string(
      line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Index just after the line's first colon; npos when it has none.
std::size_t AfterColon(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon == std::string_view::npos ? colon : colon + 1;
}

}  // namespace

bool UsfTextValue(std::string_view line, std::string& value) {
  const std::size_t after = AfterColon(line);
  if (after == std::string_view::npos) return false;
  const std::size_t q1 = line.find('"', after);
  // With no quote, or a quote directly after the colon, the first word is taken from the colon on.
  // For KEY:"abc" the value is "abc" with its quotes kept, since the word starts at the quote.
  if (q1 == std::string_view::npos || q1 == after) {
    value = FirstWordFrom(line, after);
    return true;
  }
  const std::size_t q2 = line.find('"', q1 + 1);
  if (q2 == q1 + 1) {
    value.clear();  // "" is a blank text
  } else if (q2 == std::string_view::npos) {
    // An opening quote without a partner gives the first word after it; blanks inside are not
    // kept.
    value = FirstWordFrom(line, q1 + 1);
  } else {
    // Between two quotes every character is kept, blanks included.
    value.assign(line.substr(q1 + 1, q2 - q1 - 1));
  }
  return true;
}

bool UsfRealToken(std::string_view token, float& value, std::string& normalised) {
  normalised.assign(token);
  // Each exponent letter may gain a point from FixRealText, hence the padding sized from this
  // count.
  const auto exponents =
      std::count_if(normalised.begin(), normalised.end(), [](char ch) { return ch == 'E' || ch == 'e'; });
  // Room for the point FixRealText adds (one per "E", or one at the end).
  normalised.append(static_cast<std::size_t>(exponents) + 1, ' ');
  FixRealText(normalised);
  while (!normalised.empty() && normalised.back() == ' ') normalised.pop_back();
  return ReadRealWord(normalised, value);
}

bool UsfRealToken(std::string_view token, float& value) {
  std::string normalised;
  return UsfRealToken(token, value, normalised);
}

bool UsfHeldValue(std::string_view token, double factor, double offset, float& held,
                  std::string& normalised) {
  float v = 0.0f;
  if (!UsfRealToken(token, v, normalised)) return false;
  // With no scaling, the single-precision reading is final; otherwise the token is re-read in
  // double so the product is rounded once.
  if (factor == 1.0 && offset == 0.0) {
    held = v;
    return true;
  }
  double exact = 0.0;
  return ReadRealWordExact(normalised, exact) && ScaledWordValue(exact, factor, offset, held);
}

bool UsfHeldValue(std::string_view token, double factor, double offset, float& held) {
  std::string normalised;
  return UsfHeldValue(token, factor, offset, held, normalised);
}

void ReadUsfInteger(std::string& line, std::int32_t& value, int& status, int lineNumber) {
  // Failure is set first so every early return reports it and value stays unchanged.
  status = kUsfFailed;
  const std::size_t after = AfterColon(line);
  if (after == std::string::npos) return;
  BlankNonPrinting(line);
  // Commas become blanks so "1,2" splits into two words.
  ReplaceCharInLine(line, ',', ' ', static_cast<int>(line.size()));
  const std::string token = FirstWordFrom(line, after);
  std::int32_t v = 0;
  if (!ReadIntegerWord(token, v)) {
    UsfErrorMessage(lineNumber, "Error reading integer value: " + WordForMessage(token));
    return;
  }
  value = v;
  status = kUsfOk;
}

namespace {

// Reads `count` reals after the colon into the targets in turn, each
// multiplied by factor.
void ReadUsfReals(std::string& line, float* const* targets, int count, float factor, int& status,
                  int lineNumber) {
  status = kUsfFailed;
  const std::size_t after = AfterColon(line);
  if (after == std::string::npos) return;
  ReplaceCharInLine(line, ',', ' ', static_cast<int>(line.size()));
  // Converts the 0-based index after the colon into NextToken's 1-based position. For "X:1", the
  // colon is at 1, after is 2 and position is 3, which is the '1'.
  int position = static_cast<int>(after) + 1;
  for (int k = 0; k < count; ++k) {
    std::string token, normalised;
    // A missing word gives an empty token, which UsfRealToken reads as 0.
    NextToken(line, position, token);
    float v = 0.0f;
    // The float factor is widened to double and no offset is applied; a failing token stops the
    // loop, so targets after it keep their values.
    if (!UsfHeldValue(token, factor, 0.0, v, normalised)) {
      UsfErrorMessage(lineNumber, "Error reading floating point value: " + WordForMessage(normalised));
      return;
    }
    *targets[k] = v;
  }
  status = kUsfOk;
}

}  // namespace

void ReadUsfReal(std::string& line, float& value, int& status, int lineNumber) {
  float* const targets[] = {&value};
  ReadUsfReals(line, targets, 1, 1.0f, status, lineNumber);
}

void ReadUsfScaledReal(std::string& line, float factor, float& value, int& status, int lineNumber) {
  float* const targets[] = {&value};
  ReadUsfReals(line, targets, 1, factor, status, lineNumber);
}

void ReadUsfReal2(std::string& line, float& x, float& y, int& status, int lineNumber) {
  float* const targets[] = {&x, &y};
  ReadUsfReals(line, targets, 2, 1.0f, status, lineNumber);
}

void ReadUsfReal3(std::string& line, float& x, float& y, float& z, int& status, int lineNumber) {
  float* const targets[] = {&x, &y, &z};
  ReadUsfReals(line, targets, 3, 1.0f, status, lineNumber);
}

std::string UsfErrorText(int lineNumber, std::string_view message) {
  // FormatI pads the line number to 6 characters; CR LF puts the message on its own line in the
  // box.
  return "Error at line " + FormatI(lineNumber, 6) + "\r\n" + std::string(message);
}

void UsfSkippedPointsMessage(int lineNumber, std::string_view message) {
  InfoMessage(UsfErrorText(lineNumber, message));
}

void UsfErrorMessage(int lineNumber, std::string_view message) {
  // Faults of one kind (the message up to its first colon) share a box while a reader collects them.
  const MessageKind kind{
      .name = message.substr(0, message.find(':')), .title = "USF File Error", .upperCase = false};
  ShowOrCollectMessage(kind, UsfErrorText(lineNumber, message));
}
