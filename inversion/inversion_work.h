#pragma once
// Work storage of one inversion iteration (normal equations, sensitivities,
// the best model of the damping search). Private to the inversion steps; it
// lives at module level (InversionWork, declared in inversion_state.h) so that
// the iteration, the damping search and the resolution matrix share it, and is
// released at the end of every iteration.

#include "core/farray.h"

struct InversionWorkArrays {
  FArray<float> Residual;     // (N) weighted residual, value column 1 points 1..P, then column 2, ...
  FArray<float> Base;         // (P, V) response of the model at the start of the iteration
  FArray<float> Sensitivity;  // J (N, n): column j = d(residual measure) / d(log10 PAR(j)); fixed columns 0
  FArray<float> Normal;    // A (n, n) = J'J; afterwards its first n(n+1)/2 entries hold the packed resolution
  FArray<float> Gradient;  // g (n) = J'r
  FArray<float> System;    // W: n x n coefficients by rows, then n right-hand sides (InvertMatrix layout)
  FArray<float> Best;      // (n) model with the lowest compared misfit so far
  FArray<float> TrialSave;    // (n) model before a trial step
  int DataCount = 0;          // N = ValueCount * PointCount
  int ParameterCount = 0;     // n
  int FreeCount = 0;          // n minus the fixed parameters
  int DerivativeCount = 0;    // derivative runs so far in this iteration
  float Trace = 0;            // trace of A
  float StartingDamping = 0;  // trace / 1000
  float ChosenDamping = 0;    // damping chosen by the search, used for the resolution matrix
};

// Allocates every array for N data values and n parameters (the sensitivity
// matrix last but one, as the iteration needs them); returns the status of the
// first failed allocation, or 0.
int AllocateInversionWork(int dataCount, int parameterCount, int pointCount, int valueCount);
void ReleaseInversionWork();
