// Hit test of the data graph.

#include "interaction/data_point_pick.h"

#include <cmath>
#include <span>
#include <vector>

#include "core/core_state.h"
#include "forward/penetration_depth.h"
#include "forward/tem_apparent_resistivity.h"
#include "graphs/record_extents.h"
#include "graphs/voltage_view.h"
#include "kit/kit.h"

namespace {

constexpr float kPickRadius = 0.1f;  // inches on the page

// Abscissa row of TIME: MaxMin spacing (2) and height (3) soundings, else frequency/spacing row 1.
int AbscissaRow(const SoundingDataHeader& h) {
  // MaxMin modes 2 and 3 use the mode number itself as the TIME row: spacing in row 2, height in
  // row 3.
  if (IsMaxMinType(h.DataType) && (h.SoundingMode == 2 || h.SoundingMode == 3)) return h.SoundingMode;
  return 1;
}

// The plotted values of column j for every point.
void PlottedValues(const SoundingRecord& s, int j, int points, std::vector<float>& out) {
  out.assign(static_cast<std::size_t>(points), kEmptyValue);
  // In the resistivity view, a TEM sounding plots the same apparent resistivities whatever j is.
  // Points past n stay kEmptyValue.
  if (!VoltageViewShown(s.D.H.DataType) && IsTemType(s.D.H.DataType)) {
    const int n = std::min({points, s.D.TIME.extent1(), s.D.VOLTS.extent1()});
    if (n <= 0 || s.D.TIME.data() == nullptr || s.D.VOLTS.data() == nullptr) return;
    TemApparentResistivity(std::span<const float>(s.D.TIME.data(), static_cast<std::size_t>(n)),
                           std::span<const float>(s.D.VOLTS.data(), static_cast<std::size_t>(n)), out,
                           s.D.H.LoopSize[0], n, s);
    return;
  }
  for (int i = 1; i <= points; ++i) out[static_cast<std::size_t>(i - 1)] = ValueAt(s.D.VOLTS, i, j);
}

}  // namespace

void FindNearestDataPoint(int x, int y, const SoundingRecord& s, const DataGraphFrames& frames, int& point,
                          int& column) {
  const SoundingDataHeader& h = s.D.H;
  // The abscissa offset is always taken from frame 1's origin. Only the ordinate is measured from
  // frame 2 for second-frame columns.
  const float dx = MouseToPageX(x) - frames[0].OriginX;
  const float dy1 = MouseToPageY(y) - frames[0].OriginY;
  const float dy2 = MouseToPageY(y) - frames[1].OriginY;
  point = 0;
  column = 0;
  const int points = PointsOf(s);
  if (points <= 0) return;
  const int row = AbscissaRow(h);
  const bool em = IsEmConductivityType(h.DataType);
  const bool twoFrames = h.FrameCount > 1;
  // Starting at the radius means only distances strictly under 0.1 inch count. The strict test
  // below keeps the earlier column and point on a tie.
  float best = kPickRadius;
  std::vector<float> values;
  for (int j = 1; j <= h.ValueCount; ++j) {
    PlottedValues(s, j, points, values);
    const bool second = j > 1 && twoFrames;
    const GraphFrame& f = second ? frames[1] : frames[0];
    const float dy = second ? dy2 : dy1;
    for (int i = 1; i <= points; ++i) {
      float abscissa = ValueAt(s.D.TIME, i, row);
      if (em) {
        const float spacing = ValueAt(s.D.TIME, i, 2), height = ValueAt(s.D.TIME, i, 3);
        // A spacing or height above kMissingValue gives no penetration depth, so that point cannot
        // be picked.
        if (spacing > kMissingValue || height > kMissingValue) continue;
        // Column 1 uses the horizontal dipole ('H') and every other column the vertical ('V').
        abscissa = EffectivePenetrationDepth(spacing, height, j == 1 ? 'H' : 'V');
      }
      const float px = DataToPageX(abscissa, frames[0]);
      const float py = DataToPageY(values[static_cast<std::size_t>(i - 1)], f);
      const float distance = std::sqrt((dx - px) * (dx - px) + (dy - py) * (dy - py));
      if (distance < best) {
        point = i;
        column = j;
        best = distance;
      }
    }
  }
  // The early return for a sounding without points leaves the cursor shape unchanged.
  WCursorShape(point > 0 ? 3 : 0);
}
