#pragma once
// The well-log record: one imported resistivity log of a borehole with its
// running sums and the segment boundaries picked in the well-log window. One
// instance for the whole run, owned by the shell; kept neither in the project
// file nor in the settings file.
//
// Invariants once a log is loaded (SampleCount >= 2): SegmentBoundaries(1) = 1,
// SegmentBoundaries(SegmentCount) = SampleCount, the entries in use strictly
// increase, and 2 <= SegmentCount <= SegmentCapacity. Segment k runs from
// sample SegmentBoundaries(k) to SegmentBoundaries(k + 1), both included.
//
// The running sums are taken down the hole (DownHoleSign, core/well_log_depths.h):
// each sample adds its step down the hole over (conductance) or times
// (resistance) its resistivity, so an elevation log sums as the depth log of
// the same layers does.

#include <cstdint>

#include "core/farray.h"
#include "core/fixed_text.h"
#include "core/logical.h"

constexpr int kWellLogSegmentCapacity = 100;

struct WellLogRecord {
  FixedText<24> WellName;                  // base name of the imported file
  std::int32_t SampleCount = 0;            // 0 until the first import
  std::int32_t SegmentCount = 0;           // boundaries in use
  std::int32_t SegmentCapacity = 0;        // extent of SegmentBoundaries (100 once imported)
  Logical StopAtDepthReversal;             // import option; nothing sets it (FALSE)
  FArray<float> WellResistivity;           // (SampleCount) ohm-m, always above 0
  FArray<float> WellDepth;                 // (SampleCount) as read from the file
  FArray<float> CumulativeConductance;     // (SampleCount) siemens, 0 at sample 1
  FArray<float> CumulativeResistance;      // (SampleCount) ohm-m^2, 0 at sample 1
  FArray<std::int32_t> SegmentBoundaries;  // (SegmentCapacity) sample numbers, 1-based
};

// True when the counts agree with the array extents and every boundary in
// use is a sample number: what every reader of the record may rely on.
inline bool WellLogConsistent(const WellLogRecord& w) {
  if (w.SampleCount < 0 || w.SegmentCount < 0) return false;
  if (w.WellResistivity.size() < w.SampleCount || w.WellDepth.size() < w.SampleCount ||
      w.CumulativeConductance.size() < w.SampleCount || w.CumulativeResistance.size() < w.SampleCount)
    return false;
  if (w.SegmentCount > w.SegmentCapacity || w.SegmentBoundaries.size() < w.SegmentCapacity) return false;
  for (int k = 1; k <= w.SegmentCount; ++k) {
    const int b = w.SegmentBoundaries(k);
    if (b < 1 || b > w.SampleCount) return false;
  }
  return true;
}
