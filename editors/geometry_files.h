#pragma once
// Geometry (.GEO) and timebase (.TIM) files of the data editors: text, one
// point per record, each record `fields` numbers of `width` characters with
// `decimals` decimals (F10.2 geometry fields, F14.6 frequencies and gate times),
// right-aligned, no header; read by the Fortran Fw.d input rules.

#include <string>
#include <string_view>
#include <vector>

struct GeometryFileLayout {
  int fields = 1;
  int width = 10;
  int decimals = 2;
  int maxRecords = 1000;
};

// Reads up to maxRecords records into buffers[0..fields-1] (each resized to
// maxRecords and preset to -999.0). A record shorter than the layout reads its
// missing fields as 0.0; the end of the file or a record that cannot be read
// ends the reading, keeping the records before it. A line ends at LF (a CR
// before it belongs to the line end); the last line counts without one.
// Returns the number of records read, or -1 when the file cannot be opened
// (no file is created), or kGeometryNotAFile when the name is, or leads to, a
// folder, a FIFO, a device node or a socket (refused before anything could
// wait), or kGeometryLinkNotFollowed for a link of another user in a shared
// sticky folder (kit/read_open.h: KitReadRefusedLink names it), or
// kGeometryNoPermission when the system refuses this user the file (a folder on
// the way it may not search, a file it may not read).
inline constexpr int kGeometryNotAFile = -2;
inline constexpr int kGeometryLinkNotFollowed = -3;
inline constexpr int kGeometryNoPermission = -4;
int ReadGeometryFile(std::string_view path, const GeometryFileLayout& layout,
                     std::vector<std::vector<float>>& buffers);

// Writes `records` records from columns[0..fields-1] (entries 0..records-1),
// each field Fw.d where that keeps seven significant digits, else the value
// in exponent form in the same width that Fortran input reads back (FormatFOrE
// under NumberReading::kImpliedDecimals), each record ended by LF. The file is
// written whole to a temporary file in the same folder and renamed over the
// old one (ReplaceFileText); with records < 1 nothing is written and an
// existing file is left alone. Returns "", or the message that says why the
// file could not be written ("CANNOT WRITE FILE: " + path and the reason; the
// old file is then whole, and a file marked read-only is refused).
std::string WriteGeometryFile(std::string_view path, const GeometryFileLayout& layout,
                              const std::vector<std::vector<float>>& columns, int records);
