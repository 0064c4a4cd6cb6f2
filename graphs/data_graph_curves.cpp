// Observed markers, error bars and synthetic curves of the data graph.

#include "graphs/data_graph_curves.h"

#include <cmath>
#include <new>
#include <span>
#include <vector>

#include "core/core_state.h"
#include "forward/penetration_depth.h"
#include "forward/tem_apparent_resistivity.h"
#include "graphs/data_axis_scaling.h"
#include "graphs/data_polyline.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_symbol.h"
#include "graphs/record_extents.h"
#include "graphs/voltage_view.h"

namespace {

constexpr float kMarkerHalfSize = 0.03f;  // inches from the centre to each side
constexpr float kShortestBar = 0.025f;    // half-lengths up to this draw no bar

enum MarkerKindOf : int { kAfterPass = 0, kNormal = 1, kNegative = 2, kSecond = 3, kMasked = 4 };

// The four work arrays of one call, points entries each.
struct WorkArrays {
  std::vector<float> observed, layered, smooth, abscissa;
};

std::span<const float> FirstColumn(const FArray<float>& a) {
  if (a.data() == nullptr) return {};
  return std::span<const float>(a.data(), static_cast<std::size_t>(a.extent1()));
}

void CopyColumn(const FArray<float>& a, int column, std::vector<float>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ValueAt(a, static_cast<int>(i) + 1, column);
}

// Columns shown in frame k (1-based) of a record drawn into frameCount frames.
std::vector<int> ColumnsOfFrame(const SoundingDataHeader& h, int k, int frameCount) {
  std::vector<int> columns;
  if (frameCount == 1) {
    for (int c = 1; c <= h.ValueCount; ++c) columns.push_back(c);
  } else if (IsMtPreviewType(h.DataType)) {
    for (int c = k; c <= h.ValueCount; c += 2) columns.push_back(c);
  } else if (k <= h.ValueCount) {
    // A record of one column drawn into two frames shows nothing in the second.
    columns.push_back(k);
  }
  return columns;
}

struct ColumnPass {
  const SoundingRecord& s;
  const SoundingRecord& sm;
  GraphFrame& frame;
  int column;
  int row;  // abscissa row of TIME
  bool layeredFilled, smoothFilled;
  WorkArrays& w;
};

void FillWorkArrays(ColumnPass& p, bool smoothFlag) {
  const SoundingDataHeader& h = p.s.D.H;
  const int points = PointsOf(p.s);
  const bool voltage = VoltageViewShown(h.DataType);
  const int column = voltage ? 1 : p.column;
  p.layeredFilled = SyntheticsUsable(p.s, column);
  p.smoothFilled = smoothFlag && SyntheticsUsable(p.sm, column);
  if (!voltage && IsTemType(h.DataType)) {
    // Points the transform does not convert stay missing: no marker, a break in the curve.
    const float loop = h.LoopSize[0];
    std::fill(p.w.observed.begin(), p.w.observed.end(), kEmptyValue);
    TemApparentResistivity(FirstColumn(p.s.D.TIME), FirstColumn(p.s.D.VOLTS), p.w.observed, loop, points,
                           p.s);
    if (p.layeredFilled) {
      std::fill(p.w.layered.begin(), p.w.layered.end(), kEmptyValue);
      TemApparentResistivity(FirstColumn(p.s.D.TIME), FirstColumn(p.s.SVOLT), p.w.layered, loop, points, p.s);
    }
    if (p.smoothFilled) {
      std::fill(p.w.smooth.begin(), p.w.smooth.end(), kEmptyValue);
      TemApparentResistivity(FirstColumn(p.sm.D.TIME), FirstColumn(p.sm.SVOLT), p.w.smooth, loop, points,
                             p.s);
    }
    return;
  }
  CopyColumn(p.s.D.VOLTS, column, p.w.observed);
  if (p.layeredFilled) CopyColumn(p.s.SVOLT, column, p.w.layered);
  if (p.smoothFilled) CopyColumn(p.sm.SVOLT, column, p.w.smooth);
}

// Abscissa of every point of the pass: effective penetration depths of the
// column's dipole orientation for EM conductivity, else TIME(., row).
void FillAbscissae(ColumnPass& p) {
  const bool emConductivity = IsEmConductivityType(p.s.D.H.DataType);
  const char orientation = p.column == 2 ? 'V' : 'H';
  std::fill(p.w.abscissa.begin(), p.w.abscissa.end(), kEmptyValue);
  for (std::size_t i = 0; i < p.w.abscissa.size(); ++i) {
    const int point = static_cast<int>(i) + 1;
    if (emConductivity) {
      const float spacing = ValueAt(p.s.D.TIME, point, 2), height = ValueAt(p.s.D.TIME, point, 3);
      if (spacing > kMissingValue || height > kMissingValue) continue;
      p.w.abscissa[i] = EffectivePenetrationDepth(spacing, height, orientation);
    } else {
      p.w.abscissa[i] = ValueAt(p.s.D.TIME, point, p.row);
    }
  }
}

int ChooseMarkerKind(const SoundingDataHeader& h, const SoundingRecord& s, int i, int c, float v) {
  if (static_cast<bool>(h.UseMasks) && FlagAt(s.D.LMASK, i, c)) return kMasked;
  if (IsMtPreviewType(h.DataType)) return (c + 1) / 2;
  if (v < 0.0f) return kNegative;
  const bool em = IsEmConductivityType(h.DataType);
  if (em && ((h.SoundingMode == 2 && c == 2) || (h.SoundingMode == 3 && c == 1))) return -1;  // not shown
  if ((em || IsMaxMinType(h.DataType)) && c == 2) return kSecond;
  return kNormal;
}

// Whether a marker at page position p (one coordinate) is drawn: inside the clip
// box, its limits included, or with its value on the axis. The second catches the
// values on an axis end that the box leaves out: the box of a leftward axis stops
// 0.051 inch short of the origin, and a linear transform whose start is many steps
// from 0 can round a value on an end by more than the box's 0.001 inch margin. A
// position that is not finite (an axis that cannot be drawn) is never on the axis.
bool MarkerInside(float p, float clipMin, float clipMax, bool onAxis) {
  return !(p < clipMin || p > clipMax) || (onAxis && std::isfinite(p));
}

void DrawMarkers(ColumnPass& p) {
  const SoundingDataHeader& h = p.s.D.H;
  GraphFrame& f = p.frame;
  const int points = PointsOf(p.s);
  const bool em = IsEmConductivityType(h.DataType);
  if (IsMtPreviewType(h.DataType)) f.MarkerKind = (p.column + 1) / 2;
  for (int j = 1; j <= SweepsOf(p.s); ++j) {
    const SweepRange sweep = SweepPoints(p.s, j, points);
    if (sweep.count() == 0) continue;
    SetPenColour(SweepColour(p.s, j));
    for (int i = sweep.first; i <= sweep.last; ++i) {
      const float v = p.w.observed[static_cast<std::size_t>(i - 1)];
      if (v > kMissingValue) continue;
      const float abscissa = p.w.abscissa[static_cast<std::size_t>(i - 1)];
      const float x = DataToPageX(abscissa, f);
      if (em) SetPenColour(SweepColour(p.s, p.column));
      if (!MarkerInside(x, f.ClipXMin, f.ClipXMax, OnAxisX(abscissa, f))) continue;
      const float y = DataToPageY(v, f);
      if (!MarkerInside(y, f.ClipYMin, f.ClipYMax, OnAxisY(v, f))) continue;
      const int kind = ChooseMarkerKind(h, p.s, i, p.column, v);
      if (kind < 0) continue;
      f.MarkerKind = kind;
      PlotSymbol(x, y, kMarkerHalfSize, kMarkerHalfSize, false, f);

      const float u = ValueAt(p.s.D.UVOLTS, i, p.column);
      if (u <= 0.0f || u > kMissingValue) continue;
      const float half = ErrorBarHalfLength(u, f);
      if (!(half > kShortestBar)) continue;
      PenPlot(x, std::fmin(y + half, f.ClipYMax), 3);
      PenPlot(x, std::fmax(y - half, f.ClipYMin), 2);
      PenPlot(x, y, 3);
    }
  }
  f.MarkerKind = kAfterPass;
  SetPenColour(GraphColour(6));
}

// One line per sweep through the values; each sweep's line stands alone.
void SweepCurves(ColumnPass& p, const SoundingRecord& sweeps, const std::vector<float>& values, bool smooth) {
  const int points = PointsOf(p.s);
  const bool em = IsEmConductivityType(p.s.D.H.DataType);
  for (int j = 1; j <= SweepsOf(sweeps); ++j) {
    const SweepRange sweep = SweepPoints(sweeps, j, points);
    if (sweep.count() == 0) continue;
    SetPenColour(smooth ? GraphColour(2) : SweepColour(p.s, em ? p.column : j));
    const std::size_t at = static_cast<std::size_t>(sweep.first - 1);
    PlotDataPolyline(&p.w.abscissa[at], &values[at], sweep.count(), false, p.frame);
  }
}

}  // namespace

float ErrorBarHalfLength(float u, const GraphFrame& frame) {
  if (static_cast<bool>(frame.LogY)) {
    float h = std::log10(1.0f + 0.01f * u) * frame.LengthY;
    if (frame.ScaleY > 0.0f) h *= frame.ScaleY;
    return h;
  }
  return u * frame.ScaleY;
}

void DrawDataCurves(GraphFrame* frames, int frameCount, const SoundingRecord& s, const SoundingRecord& sm,
                    int& status, bool drawLayered, bool drawSmooth) {
  const std::size_t points = static_cast<std::size_t>(PointsOf(s));
  WorkArrays w;
  try {
    w.observed.resize(points);
    w.layered.resize(points);
    w.smooth.resize(points);
    w.abscissa.resize(points);
  } catch (const std::bad_alloc&) {
    status = 1;
    return;
  }
  status = 0;
  const bool smoothFlag = drawSmooth && static_cast<bool>(sm.SyntheticsValid);
  const SoundingDataHeader& h = s.D.H;
  const int row =
      IsMaxMinType(h.DataType) && (h.SoundingMode == 2 || h.SoundingMode == 3) ? h.SoundingMode : 1;

  for (int k = 1; k <= frameCount; ++k) {
    GraphFrame& f = frames[k - 1];
    PenPlot(f.OriginX, f.OriginY, -3, f);
    for (int c : ColumnsOfFrame(h, k, frameCount)) {
      ColumnPass p{s, sm, f, c, row, false, false, w};
      FillWorkArrays(p, smoothFlag);
      FillAbscissae(p);
      DrawMarkers(p);
      if (drawLayered && p.layeredFilled && h.SweepCount >= 1) SweepCurves(p, s, w.layered, false);
      if (p.smoothFilled && sm.D.H.SweepCount >= 1) SweepCurves(p, sm, w.smooth, true);
    }
  }
}
