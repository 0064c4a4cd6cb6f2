// The twelve symbol shapes of the data markers.

#include "graphs/plot_symbol.h"

#include <span>

#include "graphs/clip_segment.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"

namespace {

using PenFn = void (*)(float x, float y, int ipen, GraphFrame& frame);

// Pen callback for unclipped symbols: it ignores the frame and has the same signature as
// ClipSegment, so Symbol can take either one.
void Plain(float x, float y, int ipen, GraphFrame&) { PenPlot(x, y, ipen); }

// One pen call of a simple shape: the corner reached, in half-sizes from the
// point (kx sx, ky sy with kx, ky in -2..2), and the pen code: 3 move, 2 draw.
struct Stroke {
  int kx, ky, ipen;
};
// Every closed shape starts with a move (3) and ends back at its first corner. For example,
// kSquare at x = 5 with sx = 0.1 runs from x 4.9 to 5.1 and back to 4.9. kPlus and kCross are two
// separate strokes, and each begins with its own move.
constexpr Stroke kSquare[] = {{-1, -1, 3}, {1, -1, 2}, {1, 1, 2}, {-1, 1, 2}, {-1, -1, 2}};
constexpr Stroke kDiamond[] = {{-1, 0, 3}, {0, -1, 2}, {1, 0, 2}, {0, 1, 2}, {-1, 0, 2}};
constexpr Stroke kPlus[] = {{-1, 0, 3}, {1, 0, 2}, {0, -1, 3}, {0, 1, 2}};
constexpr Stroke kCross[] = {{-1, 1, 3}, {1, -1, 2}, {-1, -1, 3}, {1, 1, 2}};
constexpr Stroke kTriangleUp[] = {{-1, -1, 3}, {1, -1, 2}, {0, 1, 2}, {-1, -1, 2}};
constexpr Stroke kTriangleBelowBase[] = {{-1, 2, 3}, {1, 2, 2}, {0, 0, 2}, {-1, 2, 2}};
constexpr Stroke kTriangleRightApex[] = {{-2, 1, 3}, {0, 0, 2}, {-2, -1, 2}, {-2, 1, 2}};

// The strokes of the simple shapes 1, 2, 3, 4, 9, 10, 11; none for any other kind.
std::span<const Stroke> StrokesOf(int kind) {
  switch (kind) {
    case kMarkerSquare:
      return kSquare;
    case kMarkerDiamond:
      return kDiamond;
    case kMarkerPlus:
      return kPlus;
    case kMarkerCross:
      return kCross;
    case kMarkerTriangleUp:
      return kTriangleUp;
    case kMarkerTriangleBelowBase:
      return kTriangleBelowBase;
    case kMarkerTriangleRightApex:
      return kTriangleRightApex;
    default:
      return {};
  }
}

// v moved k half-sizes.
float Offset(float v, int k, float half) {
  // A k outside -2..2 leaves v where it is. The stroke tables only use -2..2.
  switch (k) {
    case -2:
      return v - 2.0f * half;
    case -1:
      return v - half;
    case 1:
      return v + half;
    case 2:
      return v + 2.0f * half;
    default:
      return v;
  }
}

// Each stroke is passed to the pen callback in table order, so the pen codes in the table decide
// which corners are joined.
void Shape(int kind, float x, float y, float sx, float sy, GraphFrame& f, PenFn pen) {
  for (const Stroke& s : StrokesOf(kind)) pen(Offset(x, s.kx, sx), Offset(y, s.ky, sy), s.ipen, f);
}

void Symbol(float x, float y, float sx, float sy, bool alternative, GraphFrame& f, PenFn pen) {
  struct Pair {
    int first, second;
  };
  Pair parts;
  // Kinds 5..8 draw two simple shapes over each other. A single shape uses 0 as its second part,
  // which draws nothing. 0 and any unknown kind fall to the default: a diamond when alternative is
  // set, otherwise a square.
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
  // The closing move leaves the pen, or the clip state's last point, at the data point itself, so
  // the next pen call starts from the centre.
  pen(x, y, 3, f);
}

}  // namespace

void PlotSymbol(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame) {
  Symbol(x, y, sx, sy, alternative, frame, Plain);
}

void PlotSymbolClipped(float x, float y, float sx, float sy, bool alternative, GraphFrame& frame) {
  // Every stroke goes through ClipSegment with the frame, so the clip window decides which
  // segments appear.
  Symbol(x, y, sx, sy, alternative, frame, ClipSegment);
}

// The kind is stored unchecked. A value that Symbol does not list is drawn as the default square
// or diamond.
void SetMarkerKind(int kind, GraphFrame& frame) { frame.MarkerKind = kind; }
