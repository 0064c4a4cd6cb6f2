#pragma once
// Drawing operations of the GUI kit: one drawing path for every graphics target
// (a window's image, the printer or a PDF file, and the WMF, CGM and DXF files).
//
// Coordinates are "user units" (page units): a rectangle set by IGrUnits on the
// current target, x to the right, y UPWARDS. The graph page is 0..10 x 0..8 and a
// printed text page 0..7.5 x 0..12; on paper one unit is one inch when the page fits
// the printable area (it is scaled down to fit otherwise, aspect kept, centred).
// On a window the units rectangle spans the whole client area.
//
// Window positions ("kit pixels") are window units 0..10000 across each axis,
// y from the TOP, the same units that the mouse messages carry.
//
// State (colour, draw mode, line settings, font, text alignment, current position,
// character-size factors) is kit-wide and stays as set until changed; the units
// rectangle is kept per target.
//
// Colours: numbers 0..255 with a definable palette (the program defines 0..13 and
// 15; the kit's own table gives the rest), or a named colour.  Packed RGB values
// are 0xRRGGBB (KitRGB).

#include <string>
#include <string_view>
#include <vector>

// The target of the drawing record for hardcopy output (printer, PDF and graphics
// files); windows are recorded under their handle (>= 0, see kit/kit.h).
inline constexpr int kKitHardcopyTarget = -2;

// Argument value meaning "leave the current setting" where a Fortran-style call
// would omit the argument.
inline constexpr int kKitKeep = -1;

// ---- Target selection ------------------------------------------------------------
// Select window `handle` as the current window; screen drawing goes to its image.
void KitWindowSelect(int handle);
// The window currently selected (kKitMainWindow at start).
int KitSelectedWindow();
// "HP": later drawing goes to the hardcopy device (see kit_hardcopy.h); any other
// text (" ", "P"): later drawing goes to the selected window (closing a printed
// document that is still open: it is sent to the printer or written as PDF).
void KitGrInit(std::string_view outputKind);

// ---- Units and conversions --------------------------------------------------------
// User units of the current target: left, bottom, right, top (right != left and
// top != bottom, else ignored). Default 0, 0, 1, 1.
void IGrUnits(float left, float bottom, float right, float top);
// Window units (0..10000, y from the top) to user units of the selected window.
void KitPixelToUnits(int ix, int iy, float& x, float& y);
// User units of the selected window to window units (rounded to the nearest).
void KitUnitsToPixel(float x, float y, int& ix, int& iy);
// Information on the graphics state: code 4 = current character height in user
// units of the current target (font height x character-size factor x units height);
// code 3 = the current character width likewise. Other codes: 0.
inline constexpr int kKitCharacterWidth = 3;
inline constexpr int kKitCharacterHeight = 4;
float KitInfoGraphics(int code);

// ---- Colours ----------------------------------------------------------------------
inline constexpr int KitRGB(int red, int green, int blue) {
  return ((red & 255) << 16) | ((green & 255) << 8) | (blue & 255);
}
// Define colour number `number` (0..255) by hue (degrees 0..360; 0 blue, 120 red,
// 240 green), lightness and saturation (percent 0..100). Each channel is truncated
// to a whole number 0..255.
void KitColourHLS(int number, int hue, int lightness, int saturation);
// The packed RGB of colour number `number` (0..255; others give black).
int KitColourValue(int number);
// Select colour number `number` (0..255; others ignored) for lines, text and fills.
void IGrColourN(int number);
// Select a named colour: "BLACK", "WHITE", "RED", "GREEN", "BLUE", "CYAN",
// "MAGENTA", "YELLOW" (case-insensitive, blanks ignored); other names ignored.
void IGrColour(std::string_view name);

// ---- Modes and line settings ------------------------------------------------------
// "E": exclusive-or on a window image (printer, PDF and files draw normally).
// Lines of one pen that follow on from each other form one figure whose pixels
// are each toggled once (no gaps at joins or corners); a move elsewhere, a change
// of mode or pen, or any other primitive ends the figure. Drawing the same figure
// again restores every pixel. On white a line shows in its own colour; white,
// which would XOR to nothing, inverts instead. Areas and text are toggled as they
// are drawn. "N": normal. Other texts ignored.
void KitDrawMode(std::string_view mode);
// Line settings: `screenWidth` in pixels on a window (<1 means 1), `printWidth` in
// thousandths of an inch on paper and in graphics files (<1 means 1), `style`
// 0 solid, 1 dotted, 2 dashed, 3 dash-dot. kKitKeep leaves a setting as it is.
void KitLineSettings(int screenWidth, int printWidth = kKitKeep, int style = kKitKeep);
// Fill settings for polygons, triangles and trapezia: style 0 outline only, any
// other style solid; density and angle are accepted and kept for the record.
void KitFillPattern(int style, int density, int angle);

// ---- Lines and areas --------------------------------------------------------------
void KitMoveTo(float x, float y);
// A line from the current position to (x, y) in the current colour, mode and line
// settings; the current position becomes (x, y). A zero-length line draws nothing.
void KitLineTo(float x, float y);
// Clear the whole area of the current target to `rgb` (packed, see KitRGB).
void KitClearArea(int rgb);
// Filled polygon through n points (n < 3 draws nothing); arrays are 0-based here.
void KitPolygonFill(const float* x, const float* y, int n);
// Filled triangle through three points.
void IGrTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
// Filled trapezium. kind 2: its parallel sides are horizontal, at y1 from x1 to
// x1 + w and at y2 from x2 - w to x2 (so (xmin, ymin, xmax, ymax, xmax - xmin, 2)
// fills that box); kind 1: parallel sides vertical, at x1 from y1 to y1 + w and at
// x2 from y2 - w to y2. Other kinds draw nothing.
void IGrTrapezium(float x1, float y1, float x2, float y2, float w, int kind);

// ---- Text -------------------------------------------------------------------------
// Text font. family 101 monospace, 102 sans-serif, 103 serif (others sans-serif);
// style 1 normal, 2 italic, 3 bold, 4 bold italic; kKitKeep keeps the current
// family or style. `charWidth` and `charHeight` are fractions of the units width
// and height of the target (a character cell: line height, and the advance of a
// digit); values <= 0 keep the current size. `option` is accepted and recorded.
void WGrTextFont(int family, int style, float charWidth, float charHeight, int option = 2);
// Factors applied on top of the font's character width and height (1.0, 1.0 at start).
void KitCharSize(float widthFactor, float heightFactor);
// Horizontal alignment for KitTextOut: 0 start at the point, 1 centred, 2 end at
// the point; `angle` of the baseline in degrees counter-clockwise. The point is
// always on the baseline. Both stay set.
void KitTextJustify(int code, float angle);
void KitTextOut(float x, float y, std::string_view text);
// Column text for printed tables: while on, a text is drawn run by run (runs of
// non-blank characters), each run ending where it would end if every character
// of the text were one digit wide, so that right-aligned numbers, the asterisks
// of a field too narrow for its value and headings stand in columns whatever the
// font's letter widths (a run that would come closer than one blank to the run
// before it, as wide letters can, moves right). Meant for table lines only:
// prose drawn this way gets uneven word gaps. Off at start and at the start of
// every printed document; KitGrInit back to the screen turns it off.
void KitTextDigitColumns(bool on);
// Length of `text` in character widths of the current font (a digit counts 1.0).
float KitTextLength(std::string_view text);

// ---- Pixels of a window's image (for tests and benchmarks) ---------------------------
// Pending drawing is done first. Size 0 x 0 when the window has no image.
int KitImageWidth(int handle);
int KitImageHeight(int handle);
// Packed RGB of pixel (x, y) (0-based, y from the top); -1 outside the image.
int KitImagePixel(int handle, int x, int y);
// All pixels, row by row from the top, packed RGB.
std::vector<int> KitImagePixels(int handle);

// ---- Record of primitives (for tests) ---------------------------------------------
enum class KitPrimitiveKind { kLine, kText, kPolygon, kClear };

struct KitPrimitive {
  KitPrimitiveKind kind = KitPrimitiveKind::kLine;
  // kLine: (x1, y1) to (x2, y2); kText: the point (x1, y1); kClear: the units
  // rectangle (x1, y1) bottom left to (x2, y2) top right. User units.
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<float> px, py;  // kPolygon: the corners (triangles and trapezia too)
  int colour = 0;             // colour number, or -1 for a named colour / clear
  int rgb = 0;                // packed RGB actually used
  bool xorMode = false;
  int screenWidth = 1, printWidth = 1, lineStyle = 0;  // kLine
  int fillStyle = 4;                                   // kPolygon
  std::string text;                                    // kText
  int family = 102, fontStyle = 1, justify = 0;
  float angle = 0;                      // degrees, counter-clockwise
  float charWidth = 0, charHeight = 0;  // user units, size factors applied
  bool digitColumns = false;            // kText: placed run by run (KitTextDigitColumns)
};

// Recording is off at start; while on, every primitive drawn is appended to the
// record of its target (a window handle or kKitHardcopyTarget).
void KitDrawRecordEnable(bool on);
const std::vector<KitPrimitive>& KitDrawRecord(int target);
void KitDrawRecordClear();
