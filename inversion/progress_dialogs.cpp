/*
 * Wraps the kit calls for the inversion and equivalence progress dialogs. Every routine selects
 * its dialog first, so none depends on which dialog was selected last. ShowInversionProgress
 * reopens the inversion dialog where NoteInversionProgressPosition last recorded it.
 */
#include "inversion/progress_dialogs.h"

#include "inversion/inversion_state.h"
#include "kit/kit_dialog.h"

void ShowInversionProgress(int freeCount) {
  WDialogLoad(kDialogInversionProgress);
  WDialogSelect(kDialogInversionProgress);
  WDialogPutString(kFieldInversionProgressText, "Calculating Partial Derivatives...");
  // Both coordinates start at -1 until a position has been noted.
  WDialogShow(ProgressDialogX, ProgressDialogY, 0, kKitModeless);
  WDialogRangeProgressBar(kFieldProgressBar, 1, freeCount);
}

void InversionProgressSolvePhase() {
  WDialogSelect(kDialogInversionProgress);
  WDialogPutString(kFieldInversionProgressText, "Solve and test...");
  WDialogRangeProgressBar(kFieldProgressBar, 1, 4);
  WDialogPutProgressBar(kFieldProgressBar, 0);
}

void SetInversionProgressBar(int value) {
  // Only the inversion bar is gated by the flag; SetEquivalenceProgressBar writes unconditionally.
  if (!static_cast<bool>(InversionState.ShowProgress)) return;
  WDialogSelect(kDialogInversionProgress);
  WDialogPutProgressBar(kFieldProgressBar, value);
}

void HideInversionProgress() {
  WDialogSelect(kDialogInversionProgress);
  WDialogHide();
}

void NoteInversionProgressPosition() {
  WDialogSelect(kDialogInversionProgress);
  ProgressDialogX = KitInfoDialog(kKitDialogX);
  ProgressDialogY = KitInfoDialog(kKitDialogY);
}

void ShowEquivalenceProgress(int maximum) {
  WDialogLoad(kDialogEquivalenceProgress);
  WDialogSelect(kDialogEquivalenceProgress);
  // The equivalence dialog's position is never remembered; it always opens at the kit default.
  WDialogShow(-1, -1, 0, kKitModeless);
  WDialogRangeProgressBar(kFieldProgressBar, 1, maximum);
}

void SetEquivalenceProgressBar(int value) {
  WDialogSelect(kDialogEquivalenceProgress);
  WDialogPutProgressBar(kFieldProgressBar, value);
}

void HideEquivalenceProgress() {
  WDialogSelect(kDialogEquivalenceProgress);
  WDialogHide();
}
