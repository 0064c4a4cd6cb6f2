/*
 * Drives repeated inversion iterations on one record. An opening forward run must give a
 * comparable misfit. Then each InversionIteration is followed by a cancel poll, a status check,
 * the running misfit on the status bar, a redraw through InversionHooks and the stop rules. A
 * closing forward run gives the model the record ends with its response, whichever way the loop
 * ended.
 */
#include "inversion/invert_iterations.h"

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/ui/poll_cancel.h"
#include "forward/forward_contract.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_iteration.h"
#include "inversion/inversion_state.h"
#include "kit/kit.h"

namespace {

// The running misfit; blank while no figure rates the record's synthetic.
void ShowRunningMisfit(const SoundingRecord& r, int statusPart) {
  KitStatusBarText(statusPart, MisfitRated(r) ? RunningMisfitText(r.PercentMisfit) : "");
}

// The record alone, as the layered model with its synthetic curve: no
// equivalent or smooth models during a run.
void RedrawRecord(SoundingRecord& r, int& status) {
  InversionHooksRecord& h = InversionHooks;
  const bool onData = static_cast<bool>(ViewFlags.LMODONDAT);
  if (onData) {
    if (h.ScaleY) h.ScaleY(r, r);
  } else {
    if (h.AutoscaleModelGraph) h.AutoscaleModelGraph(r, false, true);
  }
  if (h.LayoutGraphFramesDefault) h.LayoutGraphFramesDefault(r.M.ValuesPerLayer);
  if (h.DrawDataGraph) h.DrawDataGraph(r, r, status, true, false, false);
  if (h.DrawModelGraph) h.DrawModelGraph(r, r, onData, true, false, false, false);
}

}  // namespace

std::string RunningMisfitText(float percentMisfit) { return FormatFWidened(percentMisfit, 8, 2) + "% RMS"; }

bool InversionRunStops(const InversionControl& control, float misfitBefore, float misfitAfter,
                       float percentMisfit, int iteration) {
  // With ImprovementRatio 0.95 and a misfit of 10 before the step, an after of 9.6 stops the run;
  // 9.5 does not.
  if (misfitAfter > control.ImprovementRatio * misfitBefore) return true;
  if (control.MinimumPercentMisfit > percentMisfit) return true;
  return iteration >= control.MaximumIterations;
}

void InvertIterations(SoundingRecord& record, ForwardModel forward, const InversionControl& control, int mode,
                      int& status, int statusPart, Logical& cancelled) {
  if (record.D.H.PointCount <= 0 || record.M.LayerCount <= 0) return;
  // Timing starts before the opening forward run, so that run's time is part of what is measured.
  InversionState.StartTime = WallClockSeconds();
  InversionState.ShowProgress = false;
  forward(record);
  // Returning here leaves cancelled unwritten and needs no closing poll, since the poll bracket (1
  // ... -1) opens only below.
  if (!MisfitComparable(record)) return;
  ShowRunningMisfit(record, statusPart);

  int type = 0;
  KitMessage message;
  PollCancelWithEvent(1, type, message);
  // With no iteration budget the loop is skipped, but the closing poll and forward run still
  // happen.
  if (control.MaximumIterations > 0) {
    for (int i = 1;; ++i) {
      const float before = ComparedMisfit(record);
      InversionIteration(record, forward, mode, status);
      // Cancel is checked before status and before the redraw, so a cancelled step's model is not
      // drawn here.
      if (PollCancelWithEvent(0, type, message)) break;
      if (status != 0) break;
      ShowRunningMisfit(record, statusPart);
      RedrawRecord(record, status);
      if (InversionRunStops(control, before, ComparedMisfit(record), record.PercentMisfit, i)) break;
    }
  }
  // A cancel seen by this final poll also sets cancelled, even after a normal stop.
  cancelled = PollCancelWithEvent(0, type, message);
  PollCancelWithEvent(-1, type, message);
  forward(record);
}
