#include "interaction/well_log_model.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/ui/messages.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "interaction/well_log_plot.h"
#include "inversion/inversion_state.h"
#include "kit/kit.h"

namespace {

constexpr float kUnsetLayerValue = 10.0f;

}  // namespace

bool WellLogModelDepths(const WellLogRecord& log, std::vector<float>& depth) {
  depth.clear();
  if (!WellLogConsistent(log) || log.SegmentCount < 2) return false;
  const int n = log.SegmentCount;
  depth.resize(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const float z = log.WellDepth(log.SegmentBoundaries(k));
    if (!std::isfinite(z)) return false;
    depth[static_cast<std::size_t>(k - 1)] = z;
  }
  bool increasing = true, decreasing = true;
  for (std::size_t k = 1; k < depth.size(); ++k) {
    increasing = increasing && depth[k] > depth[k - 1];
    decreasing = decreasing && depth[k] < depth[k - 1];
  }
  if (!increasing && !decreasing) return false;
  // Depths from 0 down, as given; elevations (decreasing) and depths above 0 are
  // counted from the top of the log (its first sample).
  const float top = depth.front();
  if (increasing && top >= 0.0f) return true;
  for (float& z : depth) z = decreasing ? top - z : z - top;
  return true;
}

int LayeredModelFromWellLog(LayerModel& m, bool conductivity, const WellLogRecord& log) {
  if (!WellLogConsistent(log) || log.SegmentCount < 2) return 0;
  std::vector<float> depth;
  if (!WellLogModelDepths(log, depth)) return kWellLogDepthsRefused;
  LayerModel n;
  n.LayerCount = log.SegmentCount - 1;
  n.ValuesPerLayer = m.ValuesPerLayer >= 1 ? m.ValuesPerLayer : 1;
  n.DepthsGiven = m.DepthsGiven;
  n.OccamFlag = m.OccamFlag;
  n.Reserved12 = m.Reserved12;
  n.ParameterCount = n.ValuesPerLayer * n.LayerCount + n.LayerCount - 1;
  const int p = n.ParameterCount;
  int status = n.PAR.allocate(p);
  if (status == 0) status = n.PARU.allocate(p);
  if (status == 0) status = n.PARD.allocate(p);
  if (status == 0) status = n.LMTP.allocate(p);
  if (status == 0) status = n.LFIX.allocate(p);
  if (status != 0) return status;
  n.PAR.fill(kUnsetLayerValue);
  n.LFIX.fill(Logical(false));
  n.LMTP.fill(Logical(false));
  const bool depths = static_cast<bool>(n.DepthsGiven);
  for (int i = 1; i <= n.LayerCount; ++i) {
    float rho = 0.0f;
    if (SegmentResistivity(log, i, rho)) {
      const float value = conductivity ? 1000.0f / rho : rho;
      if (std::isfinite(value)) n.PAR(i) = value;
    }
    if (i < n.LayerCount) {
      const float za = depth[static_cast<std::size_t>(i - 1)];
      const float zb = depth[static_cast<std::size_t>(i)];
      // Layer 1 starts at the surface: its thickness is the depth of its lower end.
      n.PAR(n.ValuesPerLayer * n.LayerCount + i) = depths || i == 1 ? zb : zb - za;
    }
  }
  m = std::move(n);
  return 0;
}

void SetModelFromWellLog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                         ModelGraphFrames& modelFrames, int& modelStatus, const WellLogRecord& log) {
  if (!WellLogConsistent(log) || log.SegmentCount < 2) return;
  const int status = LayeredModelFromWellLog(s.M, IsEmConductivityType(s.D.H.DataType), log);
  if (status == kWellLogDepthsRefused) {
    InfoMessage(kWellLogDepthsMessage);
    return;
  }
  modelStatus = status;
  if (status != 0) {
    if (InversionHooks.TraceModelStatus) InversionHooks.TraceModelStatus(status);
    return;
  }
  KitWindowSelect(kKitMainWindow);
  s.SyntheticsValid = false;
  s.InversionValid = false;
  s.EquivalenceValid = false;
  s.Saved = false;
  if (static_cast<bool>(ViewFlags.LMODONDAT)) {
    SCALE_Y(s, sm, dataFrames, modelFrames);
  } else {
    LayoutGraphFrames(s, sm, dataFrames, modelFrames);
  }
  RedrawGraphs(s, sm, dataFrames, modelFrames, modelStatus);
}
