/*
 * Allocates and releases the work arrays of one iteration in InversionWork. Allocation first
 * releases whatever an earlier call left, then stops at the first failure, keeping the arrays it
 * already allocated and leaving the counts unchanged.
 */
#include "inversion/inversion_work.h"

#include "inversion/inversion_state.h"

int AllocateInversionWork(int dataCount, int parameterCount, int pointCount, int valueCount) {
  InversionWorkArrays& w = InversionWork;
  ReleaseInversionWork();
  const long n = parameterCount;
  int st = 0;
  if ((st = w.Residual.allocate(dataCount)) != 0) return st;
  if ((st = w.Base.allocate(pointCount, valueCount)) != 0) return st;
  if ((st = w.Gradient.allocate(n)) != 0) return st;
  if ((st = w.Sensitivity.allocate(dataCount, n)) != 0) return st;
  if ((st = w.Best.allocate(n)) != 0) return st;
  if ((st = w.Normal.allocate(n, n)) != 0) return st;
  // n(n+1) entries: n*n coefficients, then n right-hand sides; n = 3 gives 12.
  if ((st = w.System.allocate(n * (n + 1))) != 0) return st;
  if ((st = w.TrialSave.allocate(n)) != 0) return st;
  // Written only once every allocation has succeeded.
  w.DataCount = dataCount;
  w.ParameterCount = parameterCount;
  return 0;
}

void ReleaseInversionWork() {
  InversionWorkArrays& w = InversionWork;
  w.Sensitivity.deallocate();
  w.Best.deallocate();
  w.Residual.deallocate();
  w.Base.deallocate();
  w.Normal.deallocate();
  w.Gradient.deallocate();
  w.System.deallocate();
  w.TrialSave.deallocate();
}
