/*
 * Builds a layered model from the well log's segments and, as a command, puts it into the sounding
 * and redraws the main window's graphs. LayeredModelFromWellLog fills a new LayerModel and moves
 * it into m only at the end, so a failed allocation or refused depths leave m as it was.
 * SetModelFromWellLog calls it and then invalidates results, lays out and redraws.
 */
#include "interaction/well_log_model.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/ui/messages.h"
#include "core/well_log_depths.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "interaction/well_log_plot.h"
#include "inversion/inversion_state.h"
#include "kit/kit.h"

namespace {

// What PAR holds for each parameter the log gives no value: IP values, and layers whose segment
// has no finite resistivity.
constexpr float kUnsetLayerValue = 10.0f;

}  // namespace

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
  // Values first, then one boundary per layer but the last, which has none. Example: 4 segments
  // give 3 layers; with 1 value each, 3 + 2 = 5 parameters, PAR(1..3) values and PAR(4..5)
  // boundaries.
  n.ParameterCount = n.ValuesPerLayer * n.LayerCount + n.LayerCount - 1;
  const int p = n.ParameterCount;
  // Each allocation runs only while the ones before succeeded; the first nonzero status is
  // returned.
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
      // A resistivity near zero can make 1000 / rho infinite; the finite check then keeps 10.0.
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
  // Returning here, not relying on the 0 below, keeps a short log from dropping inversion results
  // and redrawing.
  if (!WellLogConsistent(log) || log.SegmentCount < 2) return;
  const int status = LayeredModelFromWellLog(s.M, IsEmConductivityType(s.D.H.DataType), log);
  // Refused depths return before modelStatus is set, so it keeps its old value.
  if (status == kWellLogDepthsRefused) {
    InfoMessage(kWellLogDepthsMessage);
    return;
  }
  modelStatus = status;
  if (status != 0) {
    if (InversionHooks.TraceModelStatus) InversionHooks.TraceModelStatus(status);
    return;
  }
  // The layout and redraw that follow draw in the main window.
  KitWindowSelect(kKitMainWindow);
  s.SyntheticsValid = false;
  DropInversionResults(s);
  if (static_cast<bool>(ViewFlags.LMODONDAT)) {
    SCALE_Y(s, sm, dataFrames, modelFrames);
  } else {
    LayoutGraphFrames(s, sm, dataFrames, modelFrames);
  }
  RedrawGraphs(s, sm, dataFrames, modelFrames, modelStatus);
}
