#pragma once

#include "resources/dialogs_progress_ids.h"
// The two modeless progress dialogs of the long calculations, each with a
// progress bar and a Cancel push button (whose message the cancel polls take).
//
// Dialog 106 "Inversion Progress": text 1071, progress bar 1050, button 2.
// Dialog 108 "Equivalence Analysis Progress": text 1005, progress bar 1050, button 2.

// Whether an iteration shows its dialog: the estimated time of the derivative
// runs (free parameters x seconds up to the first run) exceeds 2 s.
inline bool InversionProgressWanted(int freeCount, float currentTime, float startTime) {
  return static_cast<float>(freeCount) * (currentTime - startTime) > 2.0f;
}
// Whether the equivalence analysis shows its dialog: the first search's time
// times the number of free parameters exceeds 0.5 s.
inline bool EquivalenceProgressWanted(float elapsedSeconds, int freeCount) {
  return elapsedSeconds * static_cast<float>(freeCount) > 0.5f;
}

// Dialog 106: loads it, puts "Calculating Partial Derivatives..." into its
// text, shows it modeless at (ProgressDialogX, ProgressDialogY) and sets the
// bar's range to 1..freeCount.
void ShowInversionProgress(int freeCount);
// Text "Solve and test...", bar range 1..4, bar at 0 (the damping trials).
void InversionProgressSolvePhase();
// Sets the bar when InversionState.ShowProgress is TRUE; nothing otherwise.
void SetInversionProgressBar(int value);
// Hides dialog 106 (it stays loaded).
void HideInversionProgress();
// Notes the dialog's screen position in ProgressDialogX and ProgressDialogY.
void NoteInversionProgressPosition();

// Dialog 108: loads it, shows it modeless at the kit's default position and
// sets the bar's range to 1..maximum.
void ShowEquivalenceProgress(int maximum);
void SetEquivalenceProgressBar(int value);
// Hides dialog 108 (it stays loaded).
void HideEquivalenceProgress();
