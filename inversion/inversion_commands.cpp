#include "inversion/inversion_commands.h"

#include <string>

#include "core/core_state.h"
#include "core/result_basis.h"
#include "core/ui/messages.h"
#include "core/ui/poll_cancel.h"
#include "forward/forward_command.h"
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

void RedrawAsItIs(SoundingRecord& s, SoundingRecord& sm, int& modelStatus) {
  if (InversionHooks.RedrawGraphs) InversionHooks.RedrawGraphs(s, sm, modelStatus);
  if (InversionHooks.UpdateViewMenuStates) InversionHooks.UpdateViewMenuStates(s, sm);
}

// The forward run of the starting model, before an inversion command changes
// anything (`kept` is s as it was). True when the run gives a misfit the
// inversion can compare (MisfitComparable). Otherwise the command ends here
// with one message, the graphs redrawn on their frames: without a synthetic,
// EndRunWithoutSynthetic; with synthetics whose misfit has no figure, they
// stay drawn with the misfit blank.
bool InversionStarts(SoundingRecord& s, SoundingRecord& sm, const SoundingRecord& kept, ForwardModel forward,
                     int& modelStatus) {
  s.SyntheticsValid = false;  // set again only by a run that computes a synthetic
  forward(s);
  if (MisfitComparable(s)) return true;
  std::string text;
  if (!static_cast<bool>(s.SyntheticsValid)) {
    EndRunWithoutSynthetic(s, kept);
    text = NoSyntheticText(s);
  } else {
    text = kNoMisfitToInvertText;
  }
  RedrawAsItIs(s, sm, modelStatus);
  WarningMessage(text);
  return false;
}

// A run cancelled before it changed the model computed nothing: s as it was.
void KeepRecordIfCancelledUnchanged(SoundingRecord& s, const SoundingRecord& kept, bool cancelled) {
  if (cancelled && SameModel(s.M, kept.M)) RestoreRecord(s, kept);
}

}  // namespace

void SingleIterationCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus) {
  const SoundingRecord kept = s;
  if (!InversionStarts(s, sm, kept, SelectForwardModel(s), modelStatus)) return;
  BeginInversionCommand(s);
  StartClockAndClearCancel();
  InversionIteration(s, SelectForwardModel(s), InversionMode, modelStatus);
  KeepRecordIfCancelledUnchanged(s, kept, PollCancel(0));
  PollCancel(-1);  // a cancel of one iteration is not reported further
  EndInversionCommand(s, sm, modelStatus, true);
}

void MultipleIterationsCommand(SoundingRecord& s, SoundingRecord& sm, const InversionControl& control,
                               int& modelStatus, Logical& commandCancelled) {
  const SoundingRecord kept = s;
  if (!InversionStarts(s, sm, kept, SelectForwardModel(s), modelStatus)) return;
  BeginInversionCommand(s);
  InvertIterations(s, SelectForwardModel(s), control, InversionMode, modelStatus, kStatusPartLayeredMisfit,
                   commandCancelled);
  KeepRecordIfCancelledUnchanged(s, kept, static_cast<bool>(commandCancelled));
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

  const SoundingRecord kept = s;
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
  const auto restoreFixAndMasks = [&] {
    for (int i = 1; i <= layers; ++i) m.LFIX(firstFixed + i - 1) = savedFix(i);
    for (int i = 1; i <= points; ++i) d.LMASK(i, maskedColumn) = savedMask(i);
    savedFix.deallocate();
    savedMask.deallocate();
  };

  // The starting misfit as the run sees it, its other column left out.
  s.SyntheticsValid = false;
  CalcResIP(s);
  if (!MisfitComparable(s)) {
    restoreFixAndMasks();
    // The check again on the record as the user holds it: its message and outcome.
    InversionStarts(s, sm, kept, CalcResIP, modelStatus);
    return;
  }

  BeginInversionCommand(s);
  StartClockAndClearCancel();
  int runStatus = 0;
  if (many) {
    InvertIterations(s, CalcResIP, control, InversionMode, runStatus, kStatusPartLayeredMisfit,
                     commandCancelled);
  } else {
    InversionIteration(s, CalcResIP, InversionMode, runStatus);
  }

  restoreFixAndMasks();
  // The run rated the fit of one column; the misfit kept and shown is the
  // fitted model's over the sounding's own masks.
  if (static_cast<bool>(s.SyntheticsValid)) CalcResIP(s);
  KeepRecordIfCancelledUnchanged(s, kept, many ? static_cast<bool>(commandCancelled) : PollCancel(0));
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
  const SoundingRecord kept = s;
  const int status = AnalyzeEquivalence(s, SelectForwardModel(s));
  WCursorShape(kKitCursorArrow);
  if (status != 0 || !static_cast<bool>(s.EquivalenceValid)) {
    // No analysis (arrays that cannot be had, or a cancel): nothing of it stays.
    RestoreRecord(s, kept);
    RedrawAsItIs(s, sm, modelStatus);
    return;
  }
  ViewFlags.LEQUIV = true;
  Rescale(s, sm, true);
  if (InversionHooks.RedrawGraphs) InversionHooks.RedrawGraphs(s, sm, modelStatus);
  if (InversionHooks.UpdateViewMenuStates) InversionHooks.UpdateViewMenuStates(s, sm);
}
