#pragma once
// What the graphics-file writers (WMF, CGM, DXF) share: the page they write and
// the safe replacement of a file. No Qt here.

#include <string>
#include <vector>

#include "kit/kit_draw.h"
#include "kit/part_file.h"

// One drawing for a graphics file: the user-units rectangle of the page (one unit
// is one inch) and the primitives in those units, in drawing order.
struct KitMetafilePage {
  float left = 0.0f, bottom = 0.0f, right = 10.0f, top = 8.0f;
  std::vector<KitPrimitive> items;
};

// Writes `bytes` to a part file beside the file that `path` names (kit/part_file.h:
// at the end of its chain of symbolic links, which stay) and renames it over that
// file, which keeps its permissions; on any failure the old file is left whole, the
// part file removed, `error` says why, `systemError` (when given) takes the
// system's error number of the step that failed (0 for an empty path) and the
// result is non-zero. A name, a link or a file that kit/part_file.h refuses (a link
// this user may not follow, a name or a link's end that is not a plain file,
// another user's file in a shared sticky folder, a read-only file, a name changed
// while its part file was written) is left as it is: the result is 2, `error`
// names it, `refusal` (when given) says which and why, and `systemError` is the
// system's error of a file that cannot be opened for writing, else 0.
int KitReplaceFile(const std::string& path, const std::string& bytes, std::string& error,
                   int* systemError = nullptr, KitRefusal* refusal = nullptr);

// Device units per inch of a graphics file: `most`, or fewer on a page whose
// larger side would otherwise pass 32000 units (coordinates are 16-bit words).
int KitMetafileUnitsPerInch(const KitMetafilePage& page, int most);

// A line's print width (thousandths of an inch) in device units, at least 1.
int KitLineWidthUnits(int printWidth, int unitsPerInch);

// A kClear primitive as the solid polygon over its rectangle (corners bottom left,
// bottom right, top right, top left). False for a white clear: the page is white
// already and nothing is drawn.
bool KitClearAsBox(const KitPrimitive& clear, KitPrimitive& box);

// Face name for a font family code (101 monospace, 102 sans-serif, 103 serif).
const char* KitMetafileFaceName(int family);

// Cap height of the glyphs as a fraction of the character cell (ascent + descent).
inline constexpr float kKitCapHeightPerCell = 0.63f;
// Advance of a digit of the natural (unstretched) font as a fraction of the cell.
inline constexpr float kKitDigitPerCell = 0.546f;
