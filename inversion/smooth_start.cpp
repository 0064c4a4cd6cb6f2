// The starting model of the smooth estimate: layer count, depth range and
// starting values from the data.

#include "inversion/smooth_start.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fortran_format.h"
#include "core/logical.h"
#include "core/numerical_library.h"
#include "core/ui/messages.h"
#include "forward/maxmin_forward.h"
#include "forward/penetration_depth.h"
#include "inversion/inversion_control.h"
#include "inversion/invert_iterations.h"
#include "kit/kit.h"
#include "resources/status_bar_parts.h"

namespace {

// Kept from one call to the next (0 before the first): the half-space value
// of the last MaxMin trials and the IP starting value.
float g_halfSpaceValue = 0.0f;
// Written only by the last branch below, when the data have two or more value columns, and read
// only when the model carries a second value per layer; otherwise the value from an earlier call,
// or 0, is used.
float g_ipStartingValue = 0.0f;

// MeanOfValid of the first `points` values of a value column (0 for a column the data lack).
float ColumnMean(const SoundingData& d, int column, int points) {
  if (column < 1 || column > d.VOLTS.extent2()) return 0.0f;
  return MeanOfValid(&d.VOLTS(1, column), points);
}

void FreeModel(LayerModel& m) {
  m.ParameterCount = 0;
  m.PAR.deallocate();
  m.PARU.deallocate();
  m.PARD.deallocate();
  m.LMTP.deallocate();
  m.LFIX.deallocate();
}

bool DataArraysFit(const SoundingData& d) {
  const int p = d.H.PointCount;
  const int v = std::max(d.H.ValueCount, 1);
  return d.TIME.extent1() >= p && d.TIME.extent2() >= 1 && d.VOLTS.extent1() >= p && d.VOLTS.extent2() >= v;
}

}  // namespace

void DropModel(SoundingRecord& r) {
  FreeModel(r.M);
  r.M.LayerCount = 0;
  r.SyntheticsValid = false;
  DropInversionResults(r);
}

std::string SmoothLayersText(int n) {
  std::string text = FormatIWidened(n, 3) + " Smooth Layers";  // a wide count is never cut
  if (text.size() < 20) text.resize(20, ' ');
  return text;
}

void StartSmooth(SoundingRecord& record, const InversionControl& control, int& status) {
  SoundingData& d = record.D;
  LayerModel& m = record.M;
  const int points = d.H.PointCount;
  if (points < 1 || !DataArraysFit(d)) return;
  const DataTypeName& type = d.H.DataType;
  const bool maxMin = IsMaxMinType(type);
  const bool emConductivity = type == "EM Conductivity Data";
  const int mode = d.H.SoundingMode;

  // Range of the data: penetration depths, or the abscissae.
  float lo = 1e30f;
  float hi = -1e30f;
  if (emConductivity) {
    // Without columns 2 and 3 no depth is found, so lo stays 1e30 and hi -1e30, and the range
    // check below refuses the model.
    if (d.TIME.extent2() >= 3) {
      auto widen = [&lo, &hi](float depth) {
        if (!std::isfinite(depth)) return;
        lo = std::min(lo, depth);
        hi = std::max(hi, depth);
      };
      for (int i = 1; i <= points; ++i) {
        // Mode 3 skips the 'H' depth and mode 2 the 'V' depth; any other mode widens the range
        // with both.
        if (mode != 3) widen(EffectivePenetrationDepth(d.TIME(i, 2), d.TIME(i, 3), 'H'));
        if (mode != 2) widen(EffectivePenetrationDepth(d.TIME(i, 2), d.TIME(i, 3), 'V'));
      }
    }
    lo *= 1.5f;
    hi *= 1.5f;
  } else {
    FiniteRange(&d.TIME(1, 1), points, lo, hi);
  }
  // Example: abscissae 1..100 give lo 0.5 and hi 50 here, and lo 0.25 after the second halving
  // below.
  lo *= 0.5f;
  hi *= 0.5f;

  // One layer per value for MaxMin data and for EM conductivity data in mode 1: 10 points of 2
  // values give 20 layers.
  const int n = (maxMin || (emConductivity && mode == 1)) ? points * d.H.ValueCount : points;
  const int v = std::max(m.ValuesPerLayer, 1);
  // v values per layer plus n - 1 depths: v 1 and n 20 give 39 parameters, v 2 gives 59.
  const int total = (v + 1) * n - 1;

  FreeModel(m);
  status = 0;
  if (n <= 3) {
    DropModel(record);
    InfoMessage(kInsufficientSmoothDataMessage);
    status = 1;
    return;
  }
  // Each array is allocated only while every earlier one succeeded, so status holds the first
  // failure.
  status = m.PAR.allocate(total);
  if (status == 0) status = m.PARU.allocate(total);
  if (status == 0) status = m.PARD.allocate(total);
  if (status == 0) status = m.LMTP.allocate(total);
  if (status == 0) status = m.LFIX.allocate(total);
  if (status != 0) {
    DropModel(record);
    InfoMessage(kSmoothAllocationMessage);
    return;
  }

  m.ValuesPerLayer = v;
  m.LayerCount = n;
  m.ParameterCount = total;
  m.LMTP.fill(false);
  for (int k = 1; k <= v * n; ++k) m.LFIX(k) = false;
  for (int k = v * n + 1; k <= total; ++k) m.LFIX(k) = true;
  m.DepthsGiven = true;
  record.SyntheticsValid = false;
  DropInversionResults(record);

  lo *= 0.5f;  // the lower end is halved a second time

  float value = 0.0f;
  if (maxMin) {
    // Half-space trials of 1 to 100000 ohm-m; the best fit gives the value.
    m.LayerCount = 1;
    m.ParameterCount = 1;
    KitStatusBarText(kStatusPartSmoothLayers, SmoothLayersText(1));
    float best = 1e20f;
    // i from 0 to 5 tries 1, 10, ..., 100000 as the start; a cancelled trial stops the search and
    // a misfit under 1 percent ends it early.
    for (int i = 0; i <= 5; ++i) {
      m.PAR(1) = std::pow(10.0f, static_cast<float>(i));
      record.SyntheticsValid = false;
      Logical trialCancelled;
      InvertIterations(record, CalcMaxMin, control, 0, status, kStatusPartSmoothMisfit, trialCancelled);
      if (static_cast<bool>(trialCancelled)) break;
      if (record.PercentMisfit < best) {
        best = record.PercentMisfit;
        g_halfSpaceValue = m.PAR(1);
        if (best < 1.0f) break;
      }
    }
    // If no trial finished (the first one cancelled), this is the value kept from an earlier call,
    // or 0; with 0 both ends become 0 and the check below refuses the model.
    value = g_halfSpaceValue;
    const float oldLo = lo;
    const float oldHi = hi;
    // Each end comes from the opposite one, since sqrt(value / depth) falls as depth grows: value
    // 100 with lo 0.25 and hi 50 gives hi 33 * 20 = 660 and lo 3 * sqrt(2), about 4.24.
    hi = 33.0f * std::sqrt(value / oldLo);
    lo = 3.0f * std::sqrt(value / oldHi);
    // The trials' response, resolution and equivalence belong to the half-space.
    record.SyntheticsValid = false;
    DropInversionResults(record);
    m.LayerCount = n;
    m.ParameterCount = total;
  } else if (emConductivity) {
    if (mode == 3) {
      value = ColumnMean(d, 2, points);
    } else if (mode == 2) {
      value = ColumnMean(d, 1, points);
    } else {
      std::vector<float> both(static_cast<std::size_t>(2 * points));
      for (int i = 1; i <= points; ++i) {
        both[static_cast<std::size_t>(i - 1)] = d.VOLTS(i, 1);
        both[static_cast<std::size_t>(points + i - 1)] = d.VOLTS.extent2() >= 2 ? d.VOLTS(i, 2) : kEmptyValue;
      }
      value = MeanOfValid(both.data(), 2 * points);
    }
  } else if (type == "Magnetotelluric Data") {
    value = ColumnMean(d, 1, points);
    const float oldLo = lo;
    const float oldHi = hi;
    hi = 100.0f * std::sqrt(value / oldLo);
    lo = 3.0f * std::sqrt(value / oldHi);
  } else {
    const int last = std::max(d.H.ValueCount, 1);
    value = (ColumnMean(d, 1, points) + ColumnMean(d, last, points)) * 0.5f;
    if (d.H.ValueCount >= 2) g_ipStartingValue = ColumnMean(d, 2, points);
  }

  // Depths need a positive, finite, widening range.
  const float ratio = std::exp(std::log(hi / lo) / static_cast<float>(n - 1));
  // Written as negations so that a NaN in lo, hi or ratio also refuses.
  if (!(lo > 0.0f) || !(hi > lo) || !std::isfinite(hi) || !std::isfinite(ratio)) {
    DropModel(record);
    InfoMessage(kInsufficientSmoothDataMessage);
    if (status == 0) status = 1;
    return;
  }

  KitStatusBarText(kStatusPartSmoothLayers, SmoothLayersText(n));
  for (int k = 1; k <= n; ++k) m.PAR(k) = value;
  if (v >= 2) {
    for (int k = n + 1; k <= 2 * n; ++k) m.PAR(k) = g_ipStartingValue;
  }
  float depth = lo;
  // The n - 1 depths are lo, lo * ratio, ..., lo * ratio^(n - 2), so the last one lies one step
  // below hi.
  for (int k = v * n + 1; k <= total; ++k) {
    m.PAR(k) = depth;
    depth *= ratio;
  }
}
