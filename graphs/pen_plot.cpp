// The pen routine and the entries that share its state: plot start, moves and
// draws, origin, exclusive-or bracket, colours and the fill primitives.

#include "graphs/pen_plot.h"

#include <cmath>
#include <utility>

#include "graphs/graph_frame.h"
#include "graphs/pen_state.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"

PenStateRecord PenState;

void ResetPenState() { PenState = PenStateRecord{}; }

namespace {

float KitX(float x) { return (x + PenState.PenOriginX) * PenState.PlotFactorX; }
float KitY(float y) { return (y + PenState.PenOriginY) * PenState.PlotFactorY; }

void StartPlot(float x, float y) {
  PenState.XorMode = false;
  PenState.WhitePen = false;
  if (y > 0.0f) {
    // The caller has selected the hardcopy device or file beforehand.
    KitGrInit("HP");
    KitHardcopyOutput(" ");
  }
  if (x > 0.0f) {
    if (static_cast<bool>(PenState.ColoursPending)) {
      for (const PenColourHLS& c : kPenColourTable) KitColourHLS(c.number, c.hue, c.lightness, c.saturation);
      PenState.ColoursPending = false;
    }
    KitClearArea(KitRGB(255, 255, 255));
  }
  IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
  WGrTextFont(102, 1, 0.012f, 0.032f, 2);
  PenState.PlotFactorX = 1.0f;
  PenState.PlotFactorY = 1.0f;
  PenState.PenOriginX = 0.0f;
  PenState.PenOriginY = 0.0f;
}

void MoveOrDraw(float x, float y, int ipen, GraphFrame* origin) {
  if (ipen < 0) {
    PenState.PenOriginX = x;
    PenState.PenOriginY = y;
    if (origin != nullptr) {
      origin->OriginX = x;
      origin->OriginY = y;
    }
    x = 0.0f;
    y = 0.0f;
  }
  const float kx = KitX(x);
  const float ky = KitY(y);
  const int code = std::abs(ipen);
  if (code == 2) {
    // The colour is selected at every draw, so no colour chosen elsewhere carries over.
    IGrColourN(static_cast<bool>(PenState.WhitePen) ? 0 : PenState.PenColour);
    if (static_cast<bool>(PenState.XorMode)) {
      // Exclusive-or lines start from the pen's own last position: a move, not a
      // line, so that a kit position changed by other drawing (the rubber box,
      // text) leaves no stray line on the screen.
      KitMoveTo(PenState.PenLastX, PenState.PenLastY);
    }
    KitLineTo(kx, ky);
    PenState.PenLastX = kx;
    PenState.PenLastY = ky;
  } else if (code == 3) {
    KitMoveTo(kx, ky);
    PenState.PenLastX = kx;
    PenState.PenLastY = ky;
  }
}

void PenPlotAny(float x, float y, int ipen, GraphFrame* origin) {
  if (ipen == 1 || ipen == 16) {
    StartPlot(x, y);
    return;
  }
  MoveOrDraw(x, y, ipen, origin);
}

}  // namespace

void PenPlot(float x, float y, int ipen) { PenPlotAny(x, y, ipen, nullptr); }
void PenPlot(float x, float y, int ipen, GraphFrame& origin) { PenPlotAny(x, y, ipen, &origin); }

void SavePenMode() { PenState.SavedXorMode = PenState.XorMode; }

void SetXorPenMode() {
  PenState.XorMode = true;
  IGrColourN(PenState.PenColour);
  KitDrawMode("E");
}

void RestorePenMode() {
  PenState.XorMode = PenState.SavedXorMode;
  KitDrawMode(static_cast<bool>(PenState.XorMode) ? "E" : "N");
}

void SetNormalPenMode() {
  PenState.XorMode = false;
  if (static_cast<bool>(PenState.WhitePen)) {
    IGrColour("WHITE");
    IGrColourN(15);
  } else {
    IGrColourN(PenState.PenColour);
  }
  KitDrawMode("N");
}

void SetPenColour(int c) {
  if (c < 0 || c > 15) return;
  PenState.PenColour = c;
  IGrColourN(c);
}

int GetPenColour() { return PenState.PenColour; }

void SetPlotFactor(float fx, float fy) {
  PenState.PlotFactorX = fx;
  PenState.PlotFactorY = fy;
}

void PenWhiteOn() {
  PenState.WhitePen = true;
  IGrColour("WHITE");
  IGrColourN(15);
  KitDrawMode("N");
}

void PenWhiteOff() {
  PenState.WhitePen = false;
  IGrColourN(PenState.PenColour);
  KitDrawMode(static_cast<bool>(PenState.XorMode) ? "E" : "N");
}

void PenWhiteTrapezium(float x1, float y1, float x2, float y2, float w) {
  IGrColourN(15);
  // The origin only: the plot factors do not apply here.
  IGrTrapezium(x1 + PenState.PenOriginX, y1 + PenState.PenOriginY, x2 + PenState.PenOriginX,
               y2 + PenState.PenOriginY, w, 2);
}

void PenFillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int colour) {
  IGrColourN(colour);
  IGrTriangle(KitX(x1), KitY(y1), KitX(x2), KitY(y2), KitX(x3), KitY(y3));
}

void PenFillPolygon(float* x, float* y, int n, int colour) {
  IGrColourN(colour);
  for (int i = 0; i < n; ++i) {
    x[i] = KitX(x[i]);
    y[i] = KitY(y[i]);
  }
  KitPolygonFill(x, y, n);
}

void PenFillBox(float x1, float y1, float x2, float y2, float w, int colour) {
  IGrColourN(colour);
  float ax = KitX(x1);
  float ay = KitY(y1);
  float bx = KitX(x2);
  float by = KitY(y2);
  if (bx < ax) std::swap(ax, bx);
  if (by < ay) std::swap(ay, by);
  KitFillPattern(4, 1, 1);
  IGrTrapezium(ax, ay, bx, by, std::fabs(w * PenState.PlotFactorX), 2);
}
