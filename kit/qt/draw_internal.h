#pragma once
// Internal state and back ends of the kit's drawing (kit/qt only).
//
// Every drawing call becomes a KitPrimitive in user units; Emit() appends it to
// the record (when recording) and hands it to the back end of the current target:
// the selected window's image (draw_screen.cpp) or the hardcopy job (hardcopy.cpp:
// printer/PDF through QPainter, metafiles through the writers in kit/).

#include <array>
#include <map>
#include <vector>

#include "kit/kit_draw.h"

class QPainter;
class QFont;

namespace kitdraw {

struct Units {
  float left = 0.0f, bottom = 0.0f, right = 1.0f, top = 1.0f;
};

struct State {
  int selectedWindow = 0;
  bool toHardcopy = false;
  std::map<int, Units> units;  // per target: window handle or kKitHardcopyTarget
  std::array<int, 256> palette{};
  int colour = 0;  // colour number, -1 for a named colour
  int rgb = 0;     // packed RGB of the current colour
  bool xorMode = false;
  int screenWidth = 1, printWidth = 1, lineStyle = 0;
  int fillStyle = 4, fillDensity = 1, fillAngle = 1;
  int family = 102, fontStyle = 1, fontOption = 2;
  float fontWidth = 0.012f, fontHeight = 0.032f;  // fractions of the units extent
  float charSizeX = 1.0f, charSizeY = 1.0f;
  int justify = 0;
  float angle = 0.0f;
  bool digitColumns = false;
  float curX = 0.0f, curY = 0.0f;
  bool recording = false;
  std::map<int, std::vector<KitPrimitive>> record;
};

State& St();
int CurrentTarget();
Units& UnitsOf(int target);
// Character cell of the current font in user units of `u` (size factors applied).
float CharWidthUnits(const Units& u);
float CharHeightUnits(const Units& u);
// A primitive pre-filled with the current colour, mode and line/fill/font settings.
KitPrimitive NewPrimitive(KitPrimitiveKind kind);
void Emit(KitPrimitive&& p);

// ---- Rendering through QPainter (screen and printer) -------------------------------
// Device position = ((x - left) * sx + ox, (top - y) * sy + oy).
struct DeviceMap {
  double sx = 1, sy = 1, ox = 0, oy = 0;
  double left = 0, top = 0;
  double pixelsPerInch = 96;  // for line widths on paper (1/1000 inch units)
  bool screen = true;         // screen: pixel widths, integer positions, XOR honoured
  double X(double x) const { return (x - left) * sx + ox; }
  double Y(double y) const { return (top - y) * sy + oy; }
};
DeviceMap ScreenMap(const Units& u, int widthPixels, int heightPixels);
void RenderPrimitive(QPainter& painter, const KitPrimitive& p, const DeviceMap& map);
// Line pen and font for a primitive on a device.
void ApplyLinePen(QPainter& painter, const KitPrimitive& p, const DeviceMap& map);
void RenderText(QPainter& painter, const KitPrimitive& p, const DeviceMap& map);
// Length of `text` in digit advances for a font family and style.
double TextLengthInDigits(int family, int style, std::string_view text);
// Colour seen on the image where XOR drawing of `rgb` happens: the value XORed.
int XorSourceRgb(int rgb);

// ---- Back ends ----------------------------------------------------------------------
void ScreenDraw(int handle, const KitPrimitive& p);
// Ends every pending exclusive-or figure (a change of draw mode ends a figure).
void ScreenFlushAll();
// The current position moves on window `handle` from (x0, y0) to (x, y): this ends
// the pending exclusive-or figure unless the move only bridges a gap within the
// figure's last pixel (a curve drawn as dashes with tiny gaps stays one figure).
void ScreenMove(int handle, float x0, float y0, float x, float y);
void HardcopyDraw(const KitPrimitive& p);
// Called when drawing returns to the screen (KitGrInit other than "HP").
void HardcopyCloseDocument();

}  // namespace kitdraw
