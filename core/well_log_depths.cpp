// Model depths of a well log's segment boundaries.

#include "core/well_log_depths.h"

#include <cmath>

float DownHoleSign(float firstDepth, float lastDepth) { return lastDepth < firstDepth ? -1.0f : 1.0f; }

float DownHoleSign(const WellLogRecord& log) {
  return log.SampleCount < 1 ? 1.0f : DownHoleSign(log.WellDepth(1), log.WellDepth(log.SampleCount));
}

float DownHoleSpan(const WellLogRecord& log, int a, int b) {
  return DownHoleSign(log) * (log.WellDepth(b) - log.WellDepth(a));
}

bool WellLogModelDepths(const WellLogRecord& log, std::vector<float>& depth) {
  depth.clear();
  if (!WellLogConsistent(log) || log.SegmentCount < 2) return false;
  const int n = log.SegmentCount;
  depth.resize(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const float z = log.WellDepth(log.SegmentBoundaries(k));
    if (!std::isfinite(z)) {
      depth.clear();
      return false;
    }
    depth[static_cast<std::size_t>(k - 1)] = z;
  }
  bool increasing = true, decreasing = true;
  for (std::size_t k = 1; k < depth.size(); ++k) {
    increasing = increasing && depth[k] > depth[k - 1];
    decreasing = decreasing && depth[k] < depth[k - 1];
  }
  if (!increasing && !decreasing) {
    depth.clear();
    return false;
  }
  // Depths from 0 down, as given; elevations (decreasing) and depths above 0 are
  // counted from the top of the log (its first sample).
  const float top = depth.front();
  if (increasing && top >= 0.0f) return true;
  for (float& z : depth) z = decreasing ? top - z : z - top;
  return true;
}
