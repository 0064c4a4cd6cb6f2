/*
 * Holds a USF file as split lines and walks it forward. UsfNextLine hands out each line once and
 * counts the line and its bytes. UsfBytesLeft turns those bytes into the bound on any count that
 * the file states.
 */
#include "exchange/usf_input.h"

#include "core/string_library.h"
#include "exchange/text_lines.h"
#include "exchange/usf_line_parsers.h"

UsfInput UsfInputFromText(const std::string& text) {
  UsfInput in;
  in.lines = SplitTextLines(text);
  in.bytes = text.size();
  return in;
}

int OpenUsfInput(const std::string& path, UsfInput& in) {
  in = UsfInput{};
  return ReadTextLines(path, in.lines, in.bytes);
}

bool UsfNextLine(UsfInput& in, std::string& line) {
  if (in.next >= in.lines.size()) return false;
  line = in.lines[in.next++];
  // One byte is added for the line end that the split removed, so "abc" counts as 4.
  in.consumed += line.size() + 1;
  ++in.lineCounter;
  return true;
}

// This never wraps below zero; it stays 0 once the counted bytes reach the file size.
std::size_t UsfBytesLeft(const UsfInput& in) { return in.consumed >= in.bytes ? 0 : in.bytes - in.consumed; }

void UsfPrepareLine(std::string& line, bool commas) {
  BlankNonPrinting(line);
  if (commas) ReplaceCharInLine(line, ',', ' ', static_cast<int>(line.size()));
}
