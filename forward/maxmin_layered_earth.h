#pragma once
// Layered-earth machinery of the loop-loop (MaxMin) model, shared with the EM
// conductivity model: the work area, the layer recursion, the transform drivers
// with their kernels, and the half-space closed forms.
//
// Lengths inside the kernels are normalised: with B = s / delta1 (delta1 the
// skin depth of the top layer) the factor alpha = 2 B / s turns metres into
// kernel lengths, and lambda is the horizontal wave number in those units.
//
// The work area (MaxMinWork, forward_state.h) is module data read by the
// kernels during a transform, so the MaxMin and EM conductivity models are not
// re-entrant.

#include <string_view>

#include "core/sounding_record.h"
#include "forward/em_complex.h"

// Obtains the five work arrays for n layers and sets the x ranges of the drivers
// to their defaults. On failure shows "Allocation error in CalcMaxMin" through the
// information-message hook, releases what was obtained and returns non-zero.
int AllocateMaxMinArrays(int n);

// Shows an information message box; the shell points it at InfoMessage.
// Default: the text goes to standard error.
using EmInfoMessage = void (*)(std::string_view text);
void SetEmInfoMessage(EmInfoMessage show);
void ReleaseMaxMinArrays();

// The layer recursion for lambda^2: the wave numbers u(k) = sqrt(lambda^2 + 2i ratio(k))
// and exponents E(k) from the top down to the first layer whose |Re E| reaches 21
// (that layer acts as the bottom), then the reflection recursion upward.
// Gives u1 and R1; the surface admittance term is Y1 = u1 R1.
void MaxMinRecursion(float lambda_squared, ComplexF& u1, ComplexF& r1);

// Transform drivers at induction parameter x (x = B^2). They rescale the
// thicknesses by alpha = 2 B / CoilSpacing, and J0 replaces a positive
// CoilHeight by alpha * CoilHeight. Outside their x range they give 0.
ComplexF MaxMinResponseJ0(float x);  // B^3 * integral K0(lambda) J0(lambda B)
ComplexF MaxMinResponseJ1(float x);  // B^2 * integral K1(lambda) J1(lambda B)

// Kernels handed to QHANKL; b is not used.
ComplexF MaxMinKernelJ0(float lambda, float b);        // 2 lambda^3 (Y1-u1) / ((lambda+u1)(lambda+Y1))
ComplexF MaxMinKernelJ1(float lambda, float b);        // 2 lambda^2 (Y1-u1) / ((lambda+u1)(lambda+Y1))
ComplexF MaxMinKernelJ0Height(float lambda, float b);  // lambda^2 a (Y1-lambda) / (Y1+lambda)

// Total field ratio of a homogeneous half-space, X = omega mu0 s^2 / rho;
// both tend to 1 + 0i as X -> 0. Evaluated in double precision (the forms
// cancel at low X), rounded to single at the end.
ComplexF HalfSpaceHorizontalCoplanar(float X);
ComplexF HalfSpaceVerticalCoplanar(float X);

// Thicknesses of the model in metres, from the N-1 entries of PAR after the
// first ValuesPerLayer * N (depths of the layer bottoms when DepthsGiven).
// Fills Thicknesses and ScaledThicknesses of the work area.
void LoadMaxMinThicknesses(const LayerModel& m);

// True when the model has depths that do not increase strictly (DepthsGiven,
// more than two layers); with require_positive also when a depth is below 1e-15.
bool MaxMinDepthsInvalid(const LayerModel& m, bool require_positive);

// The shared outcome of an invalid model: column 1 of SVOLT 1e20, then
// MarkNoSynthetic with 1e10 (misfits 1e10, SyntheticsValid FALSE).
void MarkInvalidEmModel(SoundingRecord& r);
