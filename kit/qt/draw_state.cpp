// The kit's drawing state and the drawing operations of kit_draw.h: each call
// updates the state or builds one primitive in user units and emits it.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "kit/colour_hue.h"
#include "kit/kit_draw.h"
#include "kit/qt/draw_internal.h"

namespace kitdraw {
namespace {

// The kit's own colour table, used until the program defines a number: the
// sixteen pen colours, 14 a light grey; numbers above 15 start black.
constexpr int kDefaultPalette[16] = {0x000000, 0x00FFFF, 0x7F007F, 0xFF00FF, 0x0000FF, 0x007F7F,
                                     0x00007F, 0x007F00, 0x00FF00, 0xFFFF00, 0x7F7F00, 0xFF0000,
                                     0x7F0000, 0x545454, 0xC0C0C0, 0xFFFFFF};

// Keeps one process-wide drawing state and turns each kit call into either a change of that state
// or one primitive. St() makes the state on first use, copying the sixteen default pen colours
// into a zero-filled palette. Drawing calls take a KitPrimitive from NewPrimitive, which copies
// the current colour, mode, widths and styles. They add coordinates in the current target's user
// units and pass it to Emit, which draws it on the hardcopy while KitGrInit("HP") is in force and
// otherwise on the selected window. Each target has its own units; the pixel conversions use a 0
// to 10000 grid of the selected window.
State MakeState() {
  State s;
  s.palette.fill(0);
  std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), s.palette.begin());
  // The drawing RGB starts as palette entry 0, black in the table above.
  s.rgb = s.palette[0];
  return s;
}

// Uppercases and also drops every blank, so "hp", " H P" and "Hp " all become "HP".
std::string Upper(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return out;
}

// A range of zero width or height is refused, since KitUnitsToPixel divides by both spans and
// character sizes would be zero; a reversed range such as left 100, right 0 is allowed.
bool ValidUnits(const Units& u) { return u.right != u.left && u.top != u.bottom; }

}  // namespace

State& St() {
  static State state = MakeState();
  return state;
}

// While hardcopy output is on it overrides the selected window for units, emitting and recording.
int CurrentTarget() { return St().toHardcopy ? kKitHardcopyTarget : St().selectedWindow; }

// Units are indexed by target, so switching between screen and hardcopy leaves each one's units as
// set.
Units& UnitsOf(int target) { return St().units[target]; }

// The font width is a fraction of the unit span: fontWidth 0.01, units 0 to 1000 and charSizeX 2
// give 20 units; fabs keeps the size positive on a reversed axis.
float CharWidthUnits(const Units& u) { return St().fontWidth * std::fabs(u.right - u.left) * St().charSizeX; }

float CharHeightUnits(const Units& u) {
  return St().fontHeight * std::fabs(u.top - u.bottom) * St().charSizeY;
}

// Takes a snapshot of the state at the time of the call, so settings changed later do not alter a
// primitive already built; the caller adds the coordinates.
KitPrimitive NewPrimitive(KitPrimitiveKind kind) {
  const State& s = St();
  KitPrimitive p;
  p.kind = kind;
  p.colour = s.colour;
  p.rgb = s.rgb;
  p.xorMode = s.xorMode;
  p.screenWidth = s.screenWidth;
  p.printWidth = s.printWidth;
  p.lineStyle = s.lineStyle;
  p.fillStyle = s.fillStyle;
  return p;
}

// The primitive is recorded under the same target it is drawn on; push_back receives the named
// parameter as an lvalue and so stores a copy.
void Emit(KitPrimitive&& p) {
  State& s = St();
  const int target = CurrentTarget();
  if (s.recording) s.record[target].push_back(p);
  if (target == kKitHardcopyTarget) {
    HardcopyDraw(p);
  } else {
    ScreenDraw(target, p);
  }
}

}  // namespace kitdraw

using kitdraw::St;

// ---- Target selection -----------------------------------------------------------------

void KitWindowSelect(int handle) { St().selectedWindow = handle; }

int KitSelectedWindow() { return St().selectedWindow; }

// Any other kind closes the hardcopy document first and only then returns output to the screen;
// "HP" itself closes nothing.
void KitGrInit(std::string_view outputKind) {
  if (kitdraw::Upper(outputKind) == "HP") {
    St().toHardcopy = true;
    return;
  }
  kitdraw::HardcopyCloseDocument();
  St().toHardcopy = false;
  // Character-size factors belong to one printed document; the screen starts afresh.
  St().charSizeX = 1.0f;
  St().charSizeY = 1.0f;
  St().digitColumns = false;
}

// ---- Units ----------------------------------------------------------------------------

void IGrUnits(float left, float bottom, float right, float top) {
  const kitdraw::Units u{left, bottom, right, top};
  // An invalid range is ignored and the previous units stay in force.
  if (!kitdraw::ValidUnits(u)) return;
  kitdraw::UnitsOf(kitdraw::CurrentTarget()) = u;
}

// Always uses the selected window's units, even while hardcopy is on. y grows downward: with units
// 0 to 100 on both axes, pixel (2500, 2500) gives (25, 75).
void KitPixelToUnits(int ix, int iy, float& x, float& y) {
  const kitdraw::Units& u = kitdraw::UnitsOf(St().selectedWindow);
  x = u.left + static_cast<float>(ix) * (u.right - u.left) / 10000.0f;
  y = u.bottom + static_cast<float>(10000 - iy) * (u.top - u.bottom) / 10000.0f;
}

void KitUnitsToPixel(float x, float y, int& ix, int& iy) {
  const kitdraw::Units& u = kitdraw::UnitsOf(St().selectedWindow);
  // The inverse of KitPixelToUnits, computed in double: (25, 75) in units 0 to 100 gives back
  // (2500, 2500).
  const double fx = (static_cast<double>(x) - u.left) / (static_cast<double>(u.right) - u.left);
  const double fy = (static_cast<double>(u.top) - y) / (static_cast<double>(u.top) - u.bottom);
  // The clamp keeps points far outside the window within int range before rounding.
  ix = static_cast<int>(std::lround(std::clamp(fx * 10000.0, -1e9, 1e9)));
  iy = static_cast<int>(std::lround(std::clamp(fy * 10000.0, -1e9, 1e9)));
}

// Only the two character-size codes are answered; every other code gives 0.
float KitInfoGraphics(int code) {
  const kitdraw::Units& u = kitdraw::UnitsOf(kitdraw::CurrentTarget());
  if (code == kKitCharacterWidth) return kitdraw::CharWidthUnits(u);
  if (code == kKitCharacterHeight) return kitdraw::CharHeightUnits(u);
  return 0.0f;
}

// ---- Colours --------------------------------------------------------------------------

void KitColourHLS(int number, int hue, int lightness, int saturation) {
  // Numbers 0 to 255 are accepted; any other number changes nothing.
  if (number < 0 || number > 255) return;
  // The kit's hue circle starts at blue (0) with red at 120 and green at 240: the
  // usual circle (red 0, green 120, blue 240) turned by 240 degrees.
  const int h = ((hue + 240) % 360 + 360) % 360;
  const double l = std::clamp(lightness, 0, 100) / 100.0;
  const double s = std::clamp(saturation, 0, 100) / 100.0;
  // Chroma as in HLS: lightness 50 and saturation 100 give c 1 and m 0, so the kit's hue 120 gives
  // pure red. Lightness 100 gives c 0 and m 1, which is white.
  const double c = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
  const auto [r, g, b] = KitHueChromaToRgb(h / 60.0, c);
  const double m = l - c / 2.0;
  // The cast truncates: v + m of 0.5 gives 127, not 128.
  auto channel = [m](double v) { return std::clamp(static_cast<int>((v + m) * 255.0), 0, 255); };
  St().palette[number] = KitRGB(channel(r), channel(g), channel(b));
  // The drawing RGB follows only when this number is the current colour; a named colour sets
  // colour to -1, so it is never changed here.
  if (St().colour == number) St().rgb = St().palette[number];
}

int KitColourValue(int number) {
  // An out-of-range number gives 0, which cannot be told apart from black.
  if (number < 0 || number > 255) return 0;
  return St().palette[number];
}

void IGrColourN(int number) {
  if (number < 0 || number > 255) return;
  St().colour = number;
  St().rgb = St().palette[number];
}

void IGrColour(std::string_view name) {
  static const std::map<std::string, int> kNamed = {
      {"BLACK", 0x000000}, {"WHITE", 0xFFFFFF}, {"RED", 0xFF0000},     {"GREEN", 0x00FF00},
      {"BLUE", 0x0000FF},  {"CYAN", 0x00FFFF},  {"MAGENTA", 0xFF00FF}, {"YELLOW", 0xFFFF00}};
  const auto it = kNamed.find(kitdraw::Upper(name));
  if (it == kNamed.end()) return;
  // Colour -1 detaches the drawing RGB from the palette, and an unknown name leaves both fields
  // unchanged.
  St().colour = -1;
  St().rgb = it->second;
}

// ---- Modes and settings ---------------------------------------------------------------

void KitDrawMode(std::string_view mode) {
  // An exclusive-or figure ends here: the same figure drawn again after it must
  // not join it (its pixels would be toggled once, not twice).
  kitdraw::ScreenFlushAll();
  // The flush above happens even for a mode other than "E" or "N", which leaves the xor setting as
  // it was.
  const std::string m = kitdraw::Upper(mode);
  if (m == "E") {
    St().xorMode = true;
  } else if (m == "N") {
    St().xorMode = false;
  }
}

void KitLineSettings(int screenWidth, int printWidth, int style) {
  // kKitKeep leaves a value unchanged, and the widths are clamped: a screen width of 0 becomes 1
  // and one of 500 becomes 100.
  if (screenWidth != kKitKeep) St().screenWidth = std::clamp(screenWidth, 1, 100);
  if (printWidth != kKitKeep) St().printWidth = std::clamp(printWidth, 1, 1000);
  // Unlike the widths, a style outside 0 to 3 is ignored rather than clamped.
  if (style != kKitKeep && style >= 0 && style <= 3) St().lineStyle = style;
}

void KitFillPattern(int style, int density, int angle) {
  St().fillStyle = style;
  St().fillDensity = density;
  St().fillAngle = angle;
}

// ---- Lines and areas ------------------------------------------------------------------

void KitMoveTo(float x, float y) {
  // The screen is told of the move with both the old and the new point; on hardcopy only the
  // current point changes.
  if (!St().toHardcopy) kitdraw::ScreenMove(St().selectedWindow, St().curX, St().curY, x, y);
  St().curX = x;
  St().curY = y;
}

void KitLineTo(float x, float y) {
  const float x0 = St().curX, y0 = St().curY;
  St().curX = x;
  St().curY = y;
  // The current point advances even when the line has zero length, but no primitive is emitted.
  if (x0 == x && y0 == y) return;
  KitPrimitive p = kitdraw::NewPrimitive(KitPrimitiveKind::kLine);
  p.x1 = x0;
  p.y1 = y0;
  p.x2 = x;
  p.y2 = y;
  kitdraw::Emit(std::move(p));
}

void KitClearArea(int rgb) {
  const kitdraw::Units& u = kitdraw::UnitsOf(kitdraw::CurrentTarget());
  KitPrimitive p = kitdraw::NewPrimitive(KitPrimitiveKind::kClear);
  // Colour -1 and xor off make the clear paint exactly this RGB whatever the current colour and
  // mode; bits above 24 are dropped.
  p.colour = -1;
  p.rgb = rgb & 0xFFFFFF;
  p.xorMode = false;
  p.x1 = u.left;
  p.y1 = u.bottom;
  p.x2 = u.right;
  p.y2 = u.top;
  kitdraw::Emit(std::move(p));
}

void KitPolygonFill(const float* x, const float* y, int n) {
  // Fewer than three points are ignored; the points are copied, so the caller's arrays may go
  // afterwards.
  if (x == nullptr || y == nullptr || n < 3) return;
  KitPrimitive p = kitdraw::NewPrimitive(KitPrimitiveKind::kPolygon);
  p.px.assign(x, x + n);
  p.py.assign(y, y + n);
  kitdraw::Emit(std::move(p));
}

void IGrTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float x[3] = {x1, x2, x3};
  const float y[3] = {y1, y2, y3};
  KitPolygonFill(x, y, 3);
}

void IGrTrapezium(float x1, float y1, float x2, float y2, float w, int kind) {
  // Kind 2 has horizontal parallel sides, bottom from x1 to x1+w and top from x2-w to x2: x1 0, x2
  // 10 and w 3 give (0,y1), (3,y1), (10,y2), (7,y2). Kind 1 is the same turned vertical; any other
  // kind draws nothing.
  if (kind == 2) {
    const float x[4] = {x1, x1 + w, x2, x2 - w};
    const float y[4] = {y1, y1, y2, y2};
    KitPolygonFill(x, y, 4);
  } else if (kind == 1) {
    const float x[4] = {x1, x1, x2, x2};
    const float y[4] = {y1, y1 + w, y2, y2 - w};
    KitPolygonFill(x, y, 4);
  }
}

// ---- Text -----------------------------------------------------------------------------

void WGrTextFont(int family, int style, float charWidth, float charHeight, int option) {
  // A value of 0 or less keeps the current setting, while the option is always replaced.
  if (family > 0) St().family = family;
  if (style > 0 && style <= 4) St().fontStyle = style;
  if (charWidth > 0.0f) St().fontWidth = charWidth;
  if (charHeight > 0.0f) St().fontHeight = charHeight;
  St().fontOption = option;
}

// The factors stay in force until KitGrInit returns to the screen and resets them to 1.
void KitCharSize(float widthFactor, float heightFactor) {
  if (widthFactor > 0.0f) St().charSizeX = widthFactor;
  if (heightFactor > 0.0f) St().charSizeY = heightFactor;
}

void KitTextJustify(int code, float angle) {
  // A code outside 0 to 2 is ignored, but the angle is always taken.
  if (code >= 0 && code <= 2) St().justify = code;
  St().angle = angle;
}

void KitTextOut(float x, float y, std::string_view text) {
  if (text.empty()) return;
  // Character sizes are fixed in the current target's units when the text is emitted, so later
  // unit changes do not resize it.
  const kitdraw::Units& u = kitdraw::UnitsOf(kitdraw::CurrentTarget());
  KitPrimitive p = kitdraw::NewPrimitive(KitPrimitiveKind::kText);
  p.x1 = x;
  p.y1 = y;
  p.text.assign(text);
  p.family = St().family;
  p.fontStyle = St().fontStyle;
  p.justify = St().justify;
  p.angle = St().angle;
  p.charWidth = kitdraw::CharWidthUnits(u);
  p.charHeight = kitdraw::CharHeightUnits(u);
  p.digitColumns = St().digitColumns;
  kitdraw::Emit(std::move(p));
}

void KitTextDigitColumns(bool on) { St().digitColumns = on; }

float KitTextLength(std::string_view text) {
  // Uses the current family and style only, without the size factors or units.
  return static_cast<float>(kitdraw::TextLengthInDigits(St().family, St().fontStyle, text));
}

// ---- Record ---------------------------------------------------------------------------

void KitDrawRecordEnable(bool on) { St().recording = on; }

const std::vector<KitPrimitive>& KitDrawRecord(int target) {
  static const std::vector<KitPrimitive> kEmpty;
  const auto it = St().record.find(target);
  // A target with nothing recorded gets a shared empty vector, never a new entry.
  return it == St().record.end() ? kEmpty : it->second;
}

// Drops the records of every target, but recording stays on or off as it was.
void KitDrawRecordClear() { St().record.clear(); }
