// Observed and calculated series as clipped polylines or symbols.

#include "graphs/data_polyline.h"

#include <cmath>

#include "graphs/clip_segment.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_symbol.h"

namespace {

constexpr float kMissingAbove = 1e10f;  // a value above this is missing (1e20 marks an empty cell)

enum class Breaks {
  kTurningPoints,     // break where the abscissa turns back (the overlapping runs of a sounding)
  kNone,              // no turning-point breaks
  kIncreasingSpaced,  // abscissae taken as increasing; also break after a large spacing jump
};

struct PolylineStyle {
  Breaks breaks = Breaks::kTurningPoints;
  bool insideOnly = false;  // join only points inside the clip box, without clipping
};

// True when the line must not be drawn from point i to point i + 1 (1 < i < n, 1-based).
bool BreakAfter(const float* x, int i, int n, Breaks breaks) {
  const float xp = x[i - 2], xi = x[i - 1], xn = x[i];
  const bool localMax = xi > xp && xi > xn;
  const bool localMin = xi < xp && xi < xn;
  bool brk = false;
  switch (breaks) {
    case Breaks::kTurningPoints:
      if (x[n - 1] > x[0] && localMax) brk = true;
      if (x[0] > x[n - 1] && localMin) brk = true;
      break;
    case Breaks::kIncreasingSpaced:
      if (localMax)
        brk = true;
      else if (std::fabs((xn - xi) / (xi - xp)) > 5.0f)
        brk = true;
      break;
    case Breaks::kNone:
      break;
  }
  return brk || xn == xi;
}

void Polyline(const float* x, const float* y, int n, bool symbols, GraphFrame& f, PolylineStyle style) {
  const float area = (f.ClipXMax - f.ClipXMin) * (f.ClipYMax - f.ClipYMin);
  if (std::isnan(area) || std::fabs(area) <= 0.0f) return;
  if (PenState.SymbolSizeFactor <= 0.0f) PenState.SymbolSizeFactor = 0.01f;
  const float s = std::fmin(0.03f, std::sqrt(std::fabs(area) + 1e-30f) * PenState.SymbolSizeFactor);
  if (!(style.insideOnly && symbols)) SetClipWindow(f.ClipXMin, f.ClipXMax, f.ClipYMin, f.ClipYMax);

  int pen = 3;
  for (int i = 1; i <= n; ++i) {
    const float xi = x[i - 1];
    const float yi = y[i - 1];
    if (xi > kMissingAbove || yi > kMissingAbove) {
      pen = 3;
      continue;
    }
    const float px = DataToPageX(xi, f);
    const float py = DataToPageY(yi, f);
    if (!symbols) {
      if (style.insideOnly) {
        const bool inside = f.ClipXMin <= px && px <= f.ClipXMax && f.ClipYMin <= py && py <= f.ClipYMax;
        if (inside) {
          PenPlot(px, py, pen);
          pen = 2;
        } else {
          pen = 3;
        }
      } else {
        ClipSegment(px, py, pen, f);
        pen = 2;
      }
    } else if (0.99f * f.ClipXMin <= px && 0.99f * px <= f.ClipXMax && 0.99f * f.ClipYMin <= py &&
               0.99f * py <= f.ClipYMax) {
      const bool alternative =
          (yi < 0.0f && static_cast<bool>(f.LogY)) || static_cast<bool>(f.NegativeMarkers);
      PlotSymbol(px, py, s, s, alternative, f);
    } else {
      pen = 3;
    }
    if (i > 1 && i < n && !static_cast<bool>(f.AbscissaIsDepth) && BreakAfter(x, i, n, style.breaks)) pen = 3;
  }
}

}  // namespace

void PlotDataPolyline(const float* x, const float* y, int n, bool symbols, GraphFrame& frame) {
  Polyline(x, y, n, symbols, frame, {});
}

void PlotDataPoint(float x, float y, GraphFrame& frame) { Polyline(&x, &y, 1, true, frame, {}); }

void PlotDataSymbols(const float* x, const float* y, int n, GraphFrame& frame) {
  Polyline(x, y, n, true, frame, {});
}

void PlotDataPolylineSteps(const float* x, const float* y, int n, bool symbols, GraphFrame& frame) {
  Polyline(x, y, n, symbols, frame, {Breaks::kIncreasingSpaced, false});
}

void PlotDataPolylineJoined(const float* x, const float* y, int n, bool symbols, GraphFrame& frame) {
  const int colour = GetPenColour();
  Polyline(x, y, n, symbols, frame, {Breaks::kNone, false});
  SetPenColour(colour);
}

void PlotDataPolylineInside(const float* x, const float* y, int n, bool symbols, GraphFrame& frame) {
  Polyline(x, y, n, symbols, frame, {Breaks::kTurningPoints, true});
}
