#pragma once
// State shared by the inversion driver, the iteration, the damping search and
// the equivalence analysis for the whole run of the program.

#include <cstdint>

#include "core/logical.h"
#include "core/sounding_record.h"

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

// Wall-clock seconds, single precision, counted from the first call in the run.
float WallClockSeconds();

// The misfit an inversion compares: SecondMisfit when UseSecondMisfit, else LogMisfit.
inline float ComparedMisfit(const SoundingRecord& r) {
  return static_cast<bool>(r.UseSecondMisfit) ? r.SecondMisfit : r.LogMisfit;
}
