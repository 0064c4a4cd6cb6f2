#pragma once
// The pen routine and its modes: every line the program draws (screen, printed
// page, graphics files) goes through PenPlot, in page inches relative to a
// movable origin, translated into the kit's primitives (kit/kit_draw.h) on the
// 10 x 8 inch page, y upwards. The state lives in PenState (pen_state.h).

#include <array>

#include "graphs/graph_frame.h"
#include "graphs/pen_state.h"

extern PenStateRecord PenState;

// Back to the values at program start (for tests and a fresh run).
void ResetPenState();

// The sixteen pen colours: hue, lightness, saturation as the kit defines them
// (hue 0 blue, 120 red, 240 green). Colour 14 is not defined by the program and
// keeps the kit's own.
struct PenColourHLS {
  int number, hue, lightness, saturation;
};
inline constexpr std::array<PenColourHLS, 15> kPenColourTable{{
    {0, 0, 0, 100},      // black
    {1, 300, 50, 100},   // cyan
    {2, 60, 25, 100},    // dark magenta
    {3, 60, 50, 100},    // magenta
    {4, 0, 50, 100},     // blue
    {5, 300, 25, 100},   // dark cyan
    {6, 0, 25, 100},     // dark blue
    {7, 240, 25, 100},   // dark green
    {8, 240, 50, 100},   // green
    {9, 180, 50, 100},   // yellow
    {10, 180, 25, 100},  // olive
    {11, 120, 50, 100},  // red
    {12, 120, 25, 100},  // dark red
    {13, 0, 33, 0},      // grey
    {15, 0, 100, 0},     // white
}};

// Pen codes of PenPlot.
inline constexpr int kPenStart = 1;        // also 16: start a plot (x > 0 screen, y > 0 hardcopy)
inline constexpr int kPenDraw = 2;         // line from the current position to the point
inline constexpr int kPenMove = 3;         // move to the point
inline constexpr int kPenOriginMove = -3;  // origin := (x, y), then move there
inline constexpr int kPenOriginDraw = -2;  // origin := (x, y), then a line there
inline constexpr int kPenOriginOnly = -1;  // also -16: origin := (x, y)

// The pen routine. A negative code makes (x, y) the new origin (page inches,
// not added to the old one) and writes it into origin's OriginX and OriginY
// (callers pass the frame being drawn with its own origin). Codes 0 and every
// other value do nothing.
void PenPlot(float x, float y, int ipen);
void PenPlot(float x, float y, int ipen, GraphFrame& origin);

// Exclusive-or bracket for feedback drawn while the mouse moves.
void SavePenMode();     // SavedXorMode := XorMode
void SetXorPenMode();   // XorMode on, kit colour PenColour, kit draw mode "E"
void RestorePenMode();  // XorMode := SavedXorMode, kit draw mode to match
void SetNormalPenMode();

// Colour 0..15; any other value is ignored.
void SetPenColour(int c);
int GetPenColour();
void SetPlotFactor(float fx, float fy);
void PenWhiteOn();
void PenWhiteOff();

// Fills (in kit positions of the page points).
void PenWhiteTrapezium(float x1, float y1, float x2, float y2, float w);
void PenFillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int colour);
// x and y are replaced by their kit positions (n points, 0-based arrays).
void PenFillPolygon(float* x, float* y, int n, int colour);
void PenFillBox(float x1, float y1, float x2, float y2, float w, int colour);
