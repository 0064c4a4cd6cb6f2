// Abscissa and ordinate ranges of the data graph's frames.

#include "graphs/data_axis_scaling.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <vector>

#include "core/abs_range.h"
#include "core/core_state.h"
#include "core/numerical_library.h"
#include "core/settings_records.h"
#include "forward/penetration_depth.h"
#include "forward/tem_apparent_resistivity.h"
#include "graphs/axis_range.h"
#include "graphs/record_extents.h"
#include "graphs/voltage_view.h"

bool IsMtPreviewType(const DataTypeName& t) { return t == "MT Data xy, yx, inv."; }

namespace {

constexpr float kRangeStart = 1e30f;  // running extremes start at +-1e30

// Parameter i of the model (row 0) or of equivalent model `row` (1..2N).
float Parameter(const SoundingRecord& r, int row, int i) {
  return row == 0 ? ElementOr(r.M.PAR, i, kEmptyValue) : ValueAt(r.EQUIVA, row, i);
}

// Depth of the first layer boundary: the first entry of the boundary block.
float FirstDepth(const SoundingRecord& r, const ModelShape& m, int row) {
  return Parameter(r, row, m.boundaryStart);
}
// Depth of the top of the last layer.
float BottomDepth(const SoundingRecord& r, const ModelShape& m, int row) {
  if (static_cast<bool>(r.M.DepthsGiven)) return Parameter(r, row, m.parameters);
  float sum = 0.0f;
  for (int i = 0; i < m.layers - 1; ++i) sum += Parameter(r, row, m.boundaryStart + i);
  return sum;
}

// Widens xmin and xmax by depth; on a log axis (log) only by a depth it can place.
void WidenByDepth(float depth, bool log, float& xmin, float& xmax) {
  if (std::isnan(depth) || (log && !OnLogAxis(depth))) return;
  xmax = std::max(xmax, depth);
  xmin = std::min(xmin, depth);
}

// The equivalent models of r (rows of free parameters only) widen xmin by their
// first depth and xmax by their bottom depth.
void WidenByEquivalentDepths(const SoundingRecord& r, const ModelShape& m, bool log, float& xmin,
                             float& xmax) {
  if (!EquivalentsUsable(r)) return;
  for (int k = 1; k <= 2 * m.parameters; ++k) {
    if (ParameterFixed(r, (k + 1) / 2)) continue;
    const float first = FirstDepth(r, m, k), bottom = BottomDepth(r, m, k);
    if (!log || OnLogAxis(first)) xmin = std::min(xmin, first);
    if (!log || OnLogAxis(bottom)) xmax = std::max(xmax, bottom);
  }
}

// Abscissa row of the MaxMin sounding modes: 2 spacing, 3 height, else 1 (frequency).
int AbscissaRow(const SoundingDataHeader& h) {
  if (IsMaxMinType(h.DataType) && (h.SoundingMode == 2 || h.SoundingMode == 3)) return h.SoundingMode;
  return 1;
}

// The model values of this frame (kind `first`, or the resistivities when the
// model has fewer kinds), by magnitude (on a log axis the positive ones only),
// and those of its shown equivalent models.
void WidenByModelValues(const SoundingRecord& r, int first, bool equivalents, bool log, float& ymin,
                        float& ymax) {
  const ModelShape m = ShapeOf(r);
  if (!m.usable) return;
  const int start = first >= 1 && first <= m.kinds ? (first - 1) * m.layers + 1 : 1;
  auto widen = [&](const float* v) {
    if (log) {
      PositiveRange(v, m.layers, ymin, ymax);
    } else {
      AbsRange(v, m.layers, ymin, ymax);
    }
  };
  widen(&r.M.PAR(start));
  if (!equivalents || !EquivalentsUsable(r)) return;
  std::vector<float> row(static_cast<std::size_t>(m.layers));
  for (int k = 1; k <= 2 * m.parameters; ++k) {
    if (ParameterFixed(r, (k + 1) / 2)) continue;
    for (int i = 0; i < m.layers; ++i) row[static_cast<std::size_t>(i)] = r.EQUIVA(k, start + i);
    widen(row.data());
  }
}

// Column `column` of a (point, column) array into out (points entries).
void CopyColumn(const FArray<float>& a, int column, std::vector<float>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ValueAt(a, static_cast<int>(i) + 1, column);
}

// Column 1 of a (point, column) array as a span of its points (empty when absent).
std::span<const float> FirstColumn(const FArray<float>& a) {
  if (a.data() == nullptr) return {};
  return std::span<const float>(a.data(), static_cast<std::size_t>(a.extent1()));
}

}  // namespace

void ScaleAbscissaAxis(GraphFrame& frame, const SoundingRecord& s, const SoundingRecord& sm) {
  const ViewFlagsRecord& v = ViewFlags;
  const SoundingDataHeader& h = s.D.H;
  float xmin = kRangeStart, xmax = -kRangeStart;

  // A log abscissa is scaled from the values it can place: a depth or abscissa
  // of 0 or less, or an empty one, widens nothing.
  const bool logX = !static_cast<bool>(v.LinearTimeScale);
  const ModelShape ms = ShapeOf(s);
  if (static_cast<bool>(v.LAYERED) && static_cast<bool>(v.LMODONDAT) && ms.usable && ms.layers >= 2) {
    WidenByDepth(FirstDepth(s, ms, 0), logX, xmin, xmax);
    if (static_cast<bool>(v.LEQUIV)) WidenByEquivalentDepths(s, ms, logX, xmin, xmax);
    WidenByDepth(BottomDepth(s, ms, 0), logX, xmin, xmax);
    xmin *= 0.9f;
    xmax *= 1.1f;
  }
  const ModelShape mm = ShapeOf(sm);
  if (static_cast<bool>(v.LSMOOTH) && static_cast<bool>(v.LMODONDAT) &&
      static_cast<bool>(sm.InversionValid) && mm.usable && mm.layers >= 2) {
    WidenByDepth(FirstDepth(sm, mm, 0), logX, xmin, xmax);
    if (static_cast<bool>(v.ShowSmoothEquivalence)) WidenByEquivalentDepths(sm, mm, logX, xmin, xmax);
    WidenByDepth(BottomDepth(sm, mm, 0), logX, xmin, xmax);
    xmin *= 0.9f;
    xmax *= 1.1f;
  }

  const int points = PointsOf(s);
  if (IsEmConductivityType(h.DataType)) {
    for (int i = 1; i <= points; ++i) {
      const float spacing = ValueAt(s.D.TIME, i, 2), height = ValueAt(s.D.TIME, i, 3);
      if (h.SoundingMode > 2) {
        WidenByDepth(EffectivePenetrationDepth(spacing, height, 'V'), logX, xmin, xmax);
      } else if (h.SoundingMode == 2) {
        WidenByDepth(EffectivePenetrationDepth(spacing, height, 'H'), logX, xmin, xmax);
      } else {
        WidenByDepth(EffectivePenetrationDepth(spacing, height, 'V'), logX, xmin, xmax);
        WidenByDepth(EffectivePenetrationDepth(spacing, height, 'H'), logX, xmin, xmax);
      }
    }
    frame.AbscissaIsDepth = true;
  } else {
    const int row = AbscissaRow(h);
    const int n = std::min(points, s.D.TIME.extent1());
    if (n > 0 && row <= s.D.TIME.extent2()) {
      if (logX) {
        PositiveRange(&s.D.TIME(1, row), n, xmin, xmax);
      } else {
        FiniteRange(&s.D.TIME(1, row), n, xmin, xmax);
      }
    }
    frame.AbscissaIsDepth = false;
  }

  AxisFromRange(xmin, xmax, logX, frame.StartX, frame.StepX, frame.IntervalsX, frame.FirstDecadeX);
  frame.LogX = logX;
}

void ScaleOrdinateAxis(GraphFrame& frame, const SoundingRecord& s, const SoundingRecord& sm, int first,
                       int last, int step, int& status) {
  const ViewFlagsRecord& v = ViewFlags;
  const SoundingDataHeader& h = s.D.H;
  const int points = PointsOf(s);
  std::vector<float> obs, syn;
  try {
    obs.assign(static_cast<std::size_t>(points), kEmptyValue);
    syn.assign(static_cast<std::size_t>(points), kEmptyValue);
  } catch (const std::bad_alloc&) {
    status = 1;
    return;
  }
  status = 0;

  // A missing LOGDAT entry counts as logarithmic, the common case.
  const bool logAxis = first >= 1 && first <= s.D.LOGDAT.size() ? static_cast<bool>(s.D.LOGDAT(first)) : true;
  const bool phaseFrame = !logAxis && IsAnyMtType(h.DataType);
  float ymin = phaseFrame ? 0.0f : kRangeStart;
  float ymax = phaseFrame ? 90.0f : -kRangeStart;

  if (static_cast<bool>(v.LAYERED) && static_cast<bool>(v.LMODONDAT)) {
    WidenByModelValues(s, first, static_cast<bool>(v.LEQUIV), logAxis, ymin, ymax);
  }
  if (sm.M.LayerCount >= 1 && static_cast<bool>(v.LSMOOTH) && static_cast<bool>(v.LMODONDAT)) {
    WidenByModelValues(sm, first, static_cast<bool>(v.ShowSmoothEquivalence), logAxis, ymin, ymax);
  }

  const bool tem = IsTemType(h.DataType);
  const bool voltage = VoltageViewShown(h.DataType);
  const int columns = h.ValueCount;
  for (int j = first; step != 0 && (step > 0 ? j <= last : j >= last); j += step) {
    if (j < 1 || j > columns) continue;
    if (IsEmConductivityType(h.DataType) &&
        ((h.SoundingMode == 2 && j == 2) || (h.SoundingMode == 3 && j == 1))) {
      continue;
    }
    const int column = voltage || tem ? 1 : j;
    const bool synthetics = SyntheticsUsable(s, column);
    if (!voltage && tem) {
      // Points the transform does not convert keep the missing value and take no part.
      std::fill(obs.begin(), obs.end(), kEmptyValue);
      std::fill(syn.begin(), syn.end(), kEmptyValue);
      const float loop = h.LoopSize[0];
      TemApparentResistivity(FirstColumn(s.D.TIME), FirstColumn(s.D.VOLTS), obs, loop, points, s);
      if (synthetics)
        TemApparentResistivity(FirstColumn(s.D.TIME), FirstColumn(s.SVOLT), syn, loop, points, s);
    } else {
      CopyColumn(s.D.VOLTS, column, obs);
      if (synthetics) CopyColumn(s.SVOLT, column, syn);
    }
    if (logAxis) {
      AbsRange(obs.data(), points, ymin, ymax);
      if (synthetics) AbsRange(syn.data(), points, ymin, ymax);
    } else {
      FiniteRange(obs.data(), points, ymin, ymax);
      if (synthetics) FiniteRange(syn.data(), points, ymin, ymax);
    }
  }

  if (phaseFrame) {
    frame.StartY = 0.0f;
    frame.StepY = 45.0f;
    frame.IntervalsY = 2;
    frame.FirstDecadeY = 9;
  } else {
    AxisFromRange(ymin, ymax, logAxis, frame.StartY, frame.StepY, frame.IntervalsY, frame.FirstDecadeY);
    frame.LogY = logAxis;
  }
}
