#pragma once
// An open USF file as the readers walk it: its lines, the next one to read,
// the line counter that every fault message names, and the bytes still
// unread, which bound every count the file gives (one entry per byte left).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct UsfInput {
  std::vector<std::string> lines;  // line ends removed (exchange/text_lines.h)
  std::size_t next = 0;            // index of the next line to read
  int lineCounter = 0;             // lines read so far
  std::size_t bytes = 0;           // size of the file
  std::size_t consumed = 0;        // bytes of the lines read, each with one line-end byte
  // SWEEPS as the sounding header just read wrote it (before any bound);
  // empty when that header had no SWEEPS line.
  std::optional<std::int32_t> headerSweeps;
  // A fault stopped the reading inside a data block: nothing after it can be
  // read as a sounding.
  bool stopped = false;
};

// Lines split from the text of a whole file (counter at 0).
UsfInput UsfInputFromText(const std::string& text);
// Reads the file; 0, or why not as ReadTextLines says (exchange/text_lines.h:
// kTextNotAFile for a FIFO, a device node or a socket).
int OpenUsfInput(const std::string& path, UsfInput& in);

// The next line, counted; false at the end of the file (nothing counted).
bool UsfNextLine(UsfInput& in, std::string& line);

// Bytes of the file not yet read (0 at the end).
std::size_t UsfBytesLeft(const UsfInput& in);

// Line preparation: non-printing characters become blanks; with commas TRUE
// the commas too (data lines).
void UsfPrepareLine(std::string& line, bool commas);
