#include "inversion/inversion_commands.h"

#include "core/core_state.h"
#include "core/ui/messages.h"
#include "core/ui/poll_cancel.h"
#include "forward/ip_forward.h"
#include "forward/select_forward.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_iteration.h"
#include "inversion/inversion_state.h"
#include "inversion/invert_iterations.h"
#include "kit/kit.h"
#include "resources/status_bar_parts.h"

namespace {

void BeginInversionCommand(SoundingRecord& s) {
  WCursorShape(kKitCursorBusy);
  DropEquivalenceResults(s);
  s.M.OccamFlag = false;  // the layered model is always inverted with ridge damping
  InversionMode = 0;
}

void StartClockAndClearCancel() {
  InversionState.StartTime = WallClockSeconds();
  InversionState.ShowProgress = false;
  PollCancel(1);
}

void Rescale(SoundingRecord& s, SoundingRecord& sm, bool byModelOnDataRule) {
  InversionHooksRecord& h = InversionHooks;
  if (byModelOnDataRule && static_cast<bool>(ViewFlags.LMODONDAT)) {
    if (h.ScaleY) h.ScaleY(s, sm);
  } else {
    if (h.LayoutGraphFrames) h.LayoutGraphFrames(s, sm);
  }
}

void Trace(int status) {
  if (InversionHooks.TraceModelStatus) InversionHooks.TraceModelStatus(status);
}

void EndInversionCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus, bool byModelOnDataRule) {
  InversionHooksRecord& h = InversionHooks;
  if (modelStatus != 0) {
    Trace(modelStatus);
  } else {
    Rescale(s, sm, byModelOnDataRule);
    ViewFlags.LAYERED = true;
    if (h.RedrawGraphs) h.RedrawGraphs(s, sm, modelStatus);
    if (modelStatus != 0) Trace(modelStatus);
  }
  if (h.UpdateViewMenuStates) h.UpdateViewMenuStates(s, sm);
  WCursorShape(kKitCursorArrow);
}

}  // namespace

void SingleIterationCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus) {
  BeginInversionCommand(s);
  StartClockAndClearCancel();
  InversionIteration(s, SelectForwardModel(s), InversionMode, modelStatus);
  PollCancel(-1);  // a cancel of one iteration is not reported further
  EndInversionCommand(s, sm, modelStatus, true);
}

void MultipleIterationsCommand(SoundingRecord& s, SoundingRecord& sm, const InversionControl& control,
                               int& modelStatus, Logical& commandCancelled) {
  BeginInversionCommand(s);
  InvertIterations(s, SelectForwardModel(s), control, InversionMode, modelStatus, kStatusPartLayeredMisfit,
                   commandCancelled);
  EndInversionCommand(s, sm, modelStatus, false);
}

void PartialInversionCommand(int command, SoundingRecord& s, SoundingRecord& sm,
                             const InversionControl& control, int& modelStatus, Logical& commandCancelled) {
  const bool ipOnly = command == kCmdSingleIterationIpOnly || command == kCmdMultipleIterationsIpOnly;
  const bool many =
      command == kCmdMultipleIterationsResistivityOnly || command == kCmdMultipleIterationsIpOnly;
  if (!ipOnly && !many && command != kCmdSingleIterationResistivityOnly) return;

  LayerModel& m = s.M;
  SoundingData& d = s.D;
  const int layers = m.LayerCount;
  const int points = d.H.PointCount;
  // Only a model with resistivity and IP values and data with both columns
  // can have one kind inverted alone.
  if (m.ValuesPerLayer < 2 || d.H.ValueCount < 2 || layers < 1 || m.LFIX.size() < 2 * layers ||
      d.LMASK.extent1() < points || d.LMASK.extent2() < 2) {
    return;
  }

  BeginInversionCommand(s);
  StartClockAndClearCancel();
  // The fixed range and the masked column: IP-only fixes the resistivities and
  // leaves the resistivity column out, resistivity-only the other way round.
  const int firstFixed = ipOnly ? 1 : layers + 1;
  const int maskedColumn = ipOnly ? 1 : 2;

  FArray<Logical> savedFix;
  FArray<Logical> savedMask;
  modelStatus = savedFix.allocate(layers);
  if (modelStatus == 0) modelStatus = savedMask.allocate(points);
  if (modelStatus != 0) {
    EndInversionCommand(s, sm, modelStatus, true);
    return;
  }
  for (int i = 1; i <= layers; ++i) {
    savedFix(i) = m.LFIX(firstFixed + i - 1);
    m.LFIX(firstFixed + i - 1) = true;
  }
  for (int i = 1; i <= points; ++i) {
    savedMask(i) = d.LMASK(i, maskedColumn);
    d.LMASK(i, maskedColumn) = true;
  }

  int runStatus = 0;
  if (many) {
    InvertIterations(s, CalcResIP, control, InversionMode, runStatus, kStatusPartLayeredMisfit,
                     commandCancelled);
  } else {
    InversionIteration(s, CalcResIP, InversionMode, runStatus);
  }

  for (int i = 1; i <= layers; ++i) m.LFIX(firstFixed + i - 1) = savedFix(i);
  for (int i = 1; i <= points; ++i) d.LMASK(i, maskedColumn) = savedMask(i);
  savedFix.deallocate();
  savedMask.deallocate();
  // A failure inside the run is kept: releasing the saves cannot fail.
  modelStatus = runStatus;
  PollCancel(-1);
  EndInversionCommand(s, sm, modelStatus, true);
}

void AnalyzeEquivalenceCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus) {
  if (!static_cast<bool>(s.InversionValid)) {
    WarningMessage("Please do inversion before analyzing equivalence");
    return;
  }
  WCursorShape(kKitCursorBusy);
  AnalyzeEquivalence(s, SelectForwardModel(s));
  WCursorShape(kKitCursorArrow);
  ViewFlags.LEQUIV = true;
  Rescale(s, sm, true);
  if (InversionHooks.RedrawGraphs) InversionHooks.RedrawGraphs(s, sm, modelStatus);
  if (InversionHooks.UpdateViewMenuStates) InversionHooks.UpdateViewMenuStates(s, sm);
}
