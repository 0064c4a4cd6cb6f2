// The twelve symbol shapes of the data markers.

#include "graphs/data_curves.h"
#include "graphs/pen_state.h"

namespace {

using PenFn = void (*)(float x, float y, int ipen, GraphFrame& frame);

void Plain(float x, float y, int ipen, GraphFrame&) { PenPlot(x, y, ipen); }

// One of the simple shapes 1, 2, 3, 4, 9, 10, 11 as moves (3) and draws (2).
void Shape(int kind, float x, float y, float sx, float sy, GraphFrame& f, PenFn pen) {
  const float x1 = x - sx, x2 = x + sx, y1 = y - sy, y2 = y + sy;
  switch (kind) {
    case kMarkerSquare:
      pen(x1, y1, 3, f);
      pen(x2, y1, 2, f);
      pen(x2, y2, 2, f);
      pen(x1, y2, 2, f);
      pen(x1, y1, 2, f);
      break;
    case kMarkerDiamond:
      pen(x1, y, 3, f);
      pen(x, y1, 2, f);
      pen(x2, y, 2, f);
      pen(x, y2, 2, f);
      pen(x1, y, 2, f);
      break;
    case kMarkerPlus:
      pen(x1, y, 3, f);
      pen(x2, y, 2, f);
      pen(x, y1, 3, f);
      pen(x, y2, 2, f);
      break;
    case kMarkerCross:
      pen(x1, y2, 3, f);
      pen(x2, y1, 2, f);
      pen(x1, y1, 3, f);
      pen(x2, y2, 2, f);
      break;
    case kMarkerTriangleUp:
      pen(x1, y1, 3, f);
      pen(x2, y1, 2, f);
      pen(x, y2, 2, f);
      pen(x1, y1, 2, f);
      break;
    case kMarkerTriangleBelowBase:
      pen(x1, y + 2.0f * sy, 3, f);
      pen(x2, y + 2.0f * sy, 2, f);
      pen(x, y, 2, f);
      pen(x1, y + 2.0f * sy, 2, f);
      break;
    case kMarkerTriangleRightApex:
      pen(x - 2.0f * sx, y2, 3, f);
      pen(x, y, 2, f);
      pen(x - 2.0f * sx, y1, 2, f);
      pen(x - 2.0f * sx, y2, 2, f);
      break;
    default:
      break;
  }
}

void Symbol(float x, float y, float sx, float sy, bool alternative, GraphFrame& f, PenFn pen) {
  struct Pair {
    int first, second;
  };
  Pair parts;
  switch (f.MarkerKind) {
    case kMarkerSquare:
    case kMarkerDiamond:
    case kMarkerPlus:
    case kMarkerCross:
    case kMarkerTriangleUp:
    case kMarkerTriangleBelowBase:
    case kMarkerTriangleRightApex:
      parts = {f.MarkerKind, 0};
      break;
    case kMarkerSquareCross:
      parts = {kMarkerSquare, kMarkerCross};
      break;
    case kMarkerDiamondSquare:
      parts = {kMarkerDiamond, kMarkerSquare};
      break;
    case kMarkerPlusDiamond:
      parts = {kMarkerPlus, kMarkerDiamond};
      break;
    case kMarkerCrossPlus:
      parts = {kMarkerCross, kMarkerPlus};
      break;
    default:
      parts = {alternative ? kMarkerDiamond : kMarkerSquare, 0};
      break;
  }
  Shape(parts.first, x, y, sx, sy, f, pen);
  Shape(parts.second, x, y, sx, sy, f, pen);
  pen(x, y, 3, f);
}

}  // namespace

void PlotSymbol(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame) {
  Symbol(x, y, sx, sy, alternative, frame, Plain);
}

void PlotSymbolClipped(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame) {
  Symbol(x, y, sx, sy, alternative, frame, ClipSegment);
}

void SetMarkerKind(int kind, GraphFrame& frame) { frame.MarkerKind = kind; }
