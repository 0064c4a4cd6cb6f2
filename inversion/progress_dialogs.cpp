#include "inversion/progress_dialogs.h"

#include "inversion/inversion_state.h"
#include "kit/kit_dialog.h"

void ShowInversionProgress(int freeCount) {
  WDialogLoad(kInversionProgressDialog);
  WDialogSelect(kInversionProgressDialog);
  WDialogPutString(kInversionProgressText, "Calculating Partial Derivatives...");
  WDialogShow(ProgressDialogX, ProgressDialogY, 0, kKitModeless);
  WDialogRangeProgressBar(kProgressBarField, 1, freeCount);
}

void InversionProgressSolvePhase() {
  WDialogSelect(kInversionProgressDialog);
  WDialogPutString(kInversionProgressText, "Solve and test...");
  WDialogRangeProgressBar(kProgressBarField, 1, 4);
  WDialogPutProgressBar(kProgressBarField, 0);
}

void SetInversionProgressBar(int value) {
  if (!static_cast<bool>(InversionState.ShowProgress)) return;
  WDialogSelect(kInversionProgressDialog);
  WDialogPutProgressBar(kProgressBarField, value);
}

void HideInversionProgress() {
  WDialogSelect(kInversionProgressDialog);
  WDialogHide();
}

void NoteInversionProgressPosition() {
  WDialogSelect(kInversionProgressDialog);
  ProgressDialogX = KitInfoDialog(6);
  ProgressDialogY = KitInfoDialog(7);
}

void ShowEquivalenceProgress(int maximum) {
  WDialogLoad(kEquivalenceProgressDialog);
  WDialogSelect(kEquivalenceProgressDialog);
  WDialogShow(-1, -1, 0, kKitModeless);
  WDialogRangeProgressBar(kProgressBarField, 1, maximum);
}

void SetEquivalenceProgressBar(int value) {
  WDialogSelect(kEquivalenceProgressDialog);
  WDialogPutProgressBar(kProgressBarField, value);
}

void HideEquivalenceProgress() {
  WDialogSelect(kEquivalenceProgressDialog);
  WDialogHide();
}
