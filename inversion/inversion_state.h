#pragma once
// The inversion's long-lived records, shared by the inversion driver, the
// iteration, the damping search and the equivalence analysis for the whole run
// of the program, and the one routine that puts them back to their start-up
// values.
//
//   InversionState    progress-dialog flag, timing and the best misfit of the
//                     current iteration. Written by the iteration and the
//                     damping search.
//   InversionMode     the mode word handed to every iteration. Written by
//                     every inversion command (0).
//   ProgressDialogX/Y where the user left the progress dialog. Written by the
//                     progress dialogs.
//   InversionWork     the work storage of one iteration (inversion_work.h).
//                     Written by the iteration, the damping search and the
//                     resolution matrix; released at the end of every iteration.
//   InversionHooks    the graph and menu routines the inversion calls
//                     (inversion_hooks.h). Written once by the shell at
//                     start-up (and by tests).

#include <cstdint>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_work.h"

struct InversionStateRecord {
  Logical ShowProgress;   // the progress dialog of the current iteration is up
  float CurrentTime = 0;  // wall-clock seconds at the first derivative run of an iteration
  float StartTime = 0;    // wall-clock seconds the first derivative run is measured from
  float BestMisfit = 0;   // lowest compared misfit of the current iteration so far
};
extern InversionStateRecord InversionState;

// The mode word handed to every iteration; every command sets it to 0 (the
// sensitivity matrix lives for one iteration only).
extern std::int32_t InversionMode;

// Screen position of the inversion progress dialog; -1 asks the kit for its
// default placement. Kept for the whole run so the dialog reappears where the
// user left it.
extern std::int32_t ProgressDialogX;
extern std::int32_t ProgressDialogY;

extern InversionWorkArrays InversionWork;
extern InversionHooksRecord InversionHooks;

// Every record above to its start-up value: the work storage released, the
// hooks emptied, the progress dialog's position forgotten.
void ResetInversionState();

// Wall-clock seconds, single precision, counted from the first call in the run.
float WallClockSeconds();

// The misfit an inversion compares: SecondMisfit when UseSecondMisfit, else LogMisfit.
inline float ComparedMisfit(const SoundingRecord& r) {
  return static_cast<bool>(r.UseSecondMisfit) ? r.SecondMisfit : r.LogMisfit;
}

// True when the record holds a synthetic response whose compared misfit is a
// figure (below kUnratedMisfit): an inversion can start from it.
inline bool MisfitComparable(const SoundingRecord& r) {
  return static_cast<bool>(r.SyntheticsValid) && ComparedMisfit(r) < kUnratedMisfit;
}
