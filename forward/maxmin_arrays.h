#pragma once
// The work-area record of the loop-loop (MaxMin) and EM conductivity transforms
// (a record type used across files: the layered-earth machinery fills it, the
// kernels and both forward models read it). The one instance, MaxMinWork, is
// declared in forward_state.h.

#include "core/farray.h"
#include "forward/em_complex.h"

struct MaxMinArrays {
  // Five arrays of LayerCount elements, alive during one forward call.
  FArray<float> LayerRatios;          // MaxMin rho1/rho(k); EM conductivity sigma(k)/sigma1; >= 1e-5
  FArray<float> ScaledThicknesses;    // alpha * t(k), k = 1..N-1, rewritten by every driver call
  FArray<float> Thicknesses;          // t(k) in metres, k = 1..N-1
  FArray<ComplexF> WaveNumbers;       // u(k) of the last kernel evaluation
  FArray<ComplexF> LayerExponents;    // E(k) = u(k) alpha t(k) of the last kernel evaluation
  float InductionParameter = 0;       // x of the current MaxMin point
  float TwiceInductionParameter = 0;  // X = 2x
  float EmInductionParameter = 0;     // x of the current EM conductivity point
  int LayersMinusOne = 0;
  int LayerCount = 0;
  float Order1Upper = 1e10f;  // range of x for the order-1 driver (and both EM conductivity drivers)
  float Order1Lower = 1e-10f;
  float Order0Upper = 1e5f;  // range of x for the MaxMin order-0 driver
  float Order0Lower = 1e-5f;
  float CoilHeight = 0;      // metres; a driver replaces a positive height by alpha * h in place
  float CoilSpacing = 0;     // metres
  float Tolerance = 0.001f;  // transform tolerance
};
