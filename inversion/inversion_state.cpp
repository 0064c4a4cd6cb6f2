/*
 * Defines the inversion's shared records at their start-up values, a routine that returns them all
 * to those values, and a monotonic wall clock for timing the derivative runs.
 */
#include "inversion/inversion_state.h"

#include <chrono>

InversionStateRecord InversionState;
std::int32_t InversionMode = 0;
std::int32_t ProgressDialogX = -1;
std::int32_t ProgressDialogY = -1;
InversionWorkArrays InversionWork;
InversionHooksRecord InversionHooks;

void ResetInversionState() {
  InversionState = InversionStateRecord{};
  InversionMode = 0;
  ProgressDialogX = -1;
  ProgressDialogY = -1;
  // The work arrays are released through their own deallocate before the record is replaced by a
  // fresh one.
  ReleaseInversionWork();
  InversionWork = InversionWorkArrays{};
  InversionHooks = InversionHooksRecord{};
}

float WallClockSeconds() {
  using Clock = std::chrono::steady_clock;
  // Set by the first call only.
  static const Clock::time_point origin = Clock::now();
  const std::chrono::duration<double> elapsed = Clock::now() - origin;
  return static_cast<float>(elapsed.count());
}
