// Estimate Smooth Model and the Occam's Inversion toggle.

#include "inversion/smooth_commands.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/logical.h"
#include "core/ui/messages.h"
#include "forward/dc_forward.h"
#include "forward/em_conductivity_forward.h"
#include "forward/forward_command.h"
#include "forward/ip_forward.h"
#include "forward/maxmin_forward.h"
#include "forward/mt_forward.h"
#include "forward/select_forward.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_control.h"
#include "inversion/inversion_state.h"
#include "inversion/invert_iterations.h"
#include "inversion/smooth_start.h"
#include "kit/kit.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/status_bar_parts.h"

namespace {

void Trace(int status) {
  if (status != 0 && InversionHooks.TraceModelStatus) InversionHooks.TraceModelStatus(status);
}

void Redraw(SoundingRecord& s, SoundingRecord& sm, int& status) {
  if (InversionHooks.RedrawGraphs) InversionHooks.RedrawGraphs(s, sm, status);
}

// The three runs of a resistivity/IP smooth model: resistivities alone (the
// IP values fixed and the IP column left out of the misfit), then the IP
// values alone, then both. Returns false when a cancel or a failed run ends
// the command between runs.
bool InvertResistivityAndIp(SoundingRecord& s, SoundingRecord& sm, const InversionControl& control,
                            int& modelStatus, Logical& commandCancelled) {
  LayerModel& m = sm.M;
  SoundingData& d = sm.D;  // shares S's arrays: the masks set here are S's
  const int n = m.LayerCount;
  const int values = m.ValuesPerLayer * n;
  const int points = d.H.PointCount;
  const bool ipColumn = d.LMASK.extent1() >= points && d.LMASK.extent2() >= 2;

  std::vector<Logical> userMasks;
  if (ipColumn) {
    userMasks.resize(static_cast<std::size_t>(points));
    for (int i = 1; i <= points; ++i) {
      userMasks[static_cast<std::size_t>(i - 1)] = d.LMASK(i, 2);
      d.LMASK(i, 2) = true;
    }
  }
  for (int k = n + 1; k <= values; ++k) m.LFIX(k) = true;
  InvertIterations(sm, CalcResIP, SmoothInversionControl, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                   commandCancelled);
  for (int k = n + 1; k <= values; ++k) m.LFIX(k) = false;
  if (ipColumn) {
    for (int i = 1; i <= points; ++i) d.LMASK(i, 2) = userMasks[static_cast<std::size_t>(i - 1)];
  }
  if (static_cast<bool>(commandCancelled) || modelStatus != 0) return false;

  for (int k = 1; k <= n; ++k) m.LFIX(k) = true;
  Redraw(s, sm, modelStatus);
  sm.SyntheticsValid = false;
  InvertIterations(sm, CalcResIP, SmoothInversionControl, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                   commandCancelled);
  for (int k = 1; k <= n; ++k) m.LFIX(k) = false;
  if (static_cast<bool>(commandCancelled) || modelStatus != 0) return false;

  Redraw(s, sm, modelStatus);
  sm.SyntheticsValid = false;
  InvertIterations(sm, CalcResIP, control, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                   commandCancelled);
  return true;
}

// SM as `kept` holds it, from before the command: model and results, and the
// observed values, which it shares with S (a forward run rewrites an observed
// 0); its data part S's again. kept's model and results are moved, not
// copied: a copy could itself fail after a refusal's message.
void GiveSmoothBack(const SoundingRecord& s, SoundingRecord& sm, SoundingRecord& kept) {
  RestoreRecord(sm, std::move(kept));
  CopyDataPartToSmooth(s, sm);
}

// The forward run of the smooth starting model over every value column. When
// it gives no misfit to compare, SM goes back to `kept` (as it was before the
// command; its data part S's again), the graphs are redrawn on their frames and
// one message says why: nothing is estimated. True when the estimate can run.
bool SmoothModelStarts(SoundingRecord& s, SoundingRecord& sm, SoundingRecord& kept, int& modelStatus) {
  sm.SyntheticsValid = false;
  SelectForwardModel(sm)(sm);
  if (MisfitComparable(sm)) return true;
  const std::string text =
      static_cast<bool>(sm.SyntheticsValid) ? kNoMisfitToInvertText : NoSyntheticText(sm);
  GiveSmoothBack(s, sm, kept);
  Redraw(s, sm, modelStatus);
  if (InversionHooks.UpdateViewMenuStates) InversionHooks.UpdateViewMenuStates(s, sm);
  WarningMessage(text);
  return false;
}

}  // namespace

void EstimateSmoothModelCommand(SoundingRecord& s, SoundingRecord& sm, const InversionControl& control,
                                int& modelStatus, Logical& commandCancelled) {
  SoundingRecord kept = sm;
  WCursorShape(kKitCursorBusy);
  commandCancelled = false;
  sm.M.ValuesPerLayer = s.M.ValuesPerLayer;
  // SM's response array follows S's data extents. Without storage for it the
  // command ends as memory running out does (the caller gives SM back).
  const SoundingDataHeader& h = s.D.H;
  if (sm.SVOLT.extent1() < h.PointCount || sm.SVOLT.extent2() < h.ValueCount) {
    if (AllocateSynthetics(sm, h) != 0) {
      WCursorShape(kKitCursorArrow);
      throw std::bad_alloc();
    }
  }

  StartSmooth(sm, control, modelStatus);
  if (modelStatus != 0) {
    // No smooth model (too few data, arrays that cannot be had; StartSmooth
    // said which): the one SM had stays, with its results.
    GiveSmoothBack(s, sm, kept);
    int drawStatus = 0;
    Redraw(s, sm, drawStatus);
    WCursorShape(kKitCursorArrow);
    return;
  }
  if (!SmoothModelStarts(s, sm, kept, modelStatus)) {
    WCursorShape(kKitCursorArrow);
    return;
  }
  KitStatusBarText(kStatusPartSmoothLayers, SmoothLayersText(sm.M.LayerCount));
  InversionMode = 0;

  const DataTypeName& type = sm.D.H.DataType;
  if (IsMaxMinType(s.D.H.DataType)) {
    InvertIterations(sm, CalcMaxMin, control, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                     commandCancelled);
  } else if (type == "EM Conductivity Data") {
    InvertIterations(sm, CalcEmConductivity, control, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                     commandCancelled);
  } else if (type == "Magnetotelluric Data") {
    InvertIterations(sm, CalcMT, control, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                     commandCancelled);
  } else if (sm.M.ValuesPerLayer > 1) {
    if (!InvertResistivityAndIp(s, sm, control, modelStatus, commandCancelled)) {
      // Ended between runs: SM keeps the model reached, though nothing is redrawn.
      WCursorShape(kKitCursorArrow);
      return;
    }
  } else {
    InvertIterations(sm, ForwardDc, control, InversionMode, modelStatus, kStatusPartSmoothMisfit,
                     commandCancelled);
  }

  if (modelStatus != 0) {
    Trace(modelStatus);
  } else {
    ViewFlags.LSMOOTH = true;
    WMenuSetState(kCmdViewSmooth, kKitItemChecked, 1);
    if (InversionHooks.ScaleY) InversionHooks.ScaleY(s, sm);
    if (InversionHooks.LayoutGraphFrames) InversionHooks.LayoutGraphFrames(s, sm);
    Redraw(s, sm, modelStatus);
    Trace(modelStatus);
  }
  WCursorShape(kKitCursorArrow);
  if (InversionHooks.UpdateViewMenuStates) InversionHooks.UpdateViewMenuStates(s, sm);
}

void OccamsInversionCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus) {
  sm.M.OccamFlag = !static_cast<bool>(sm.M.OccamFlag);
  WMenuSetState(kCmdOccamsInversion, kKitItemChecked, static_cast<bool>(sm.M.OccamFlag) ? 1 : 0);
  sm.SyntheticsValid = false;
  Redraw(s, sm, modelStatus);
  Trace(modelStatus);
}
