#pragma once
// The pole value of a layered earth integrated along a ray in the complex
// wavenumber plane, in long double: for values far below the largest layer
// resistivity, where the integral along the real axis loses them.
//
// On the real axis the transform T grows from the basement's value to the
// top layer's, and where a resistive top lies over far more conductive depths
// the apparent resistivity is what is left of integrals of T against the
// oscillating J0 that are many decades larger (T - rho1 cancels against
// rho1, and the part of T linear in lambda against the oscillation). T has
// no poles where Re lambda > 0 (every layer's step maps that half-plane into
// itself), and J0 = Re H0(1) on the real axis, so the integral equals the
// real part of the integral of T H0(1)(lambda R) along lambda = s e^(i pi/4),
// s from 0 to infinity: no oscillation, a factor e^(-s R / sqrt 2) that ends
// it, and each value T computed to long double's precision. What is lost is
// about 1e-19 times the largest |T| over the result.

#include "forward/dc_array_integrals.h"

// P(R) = Re of R x the integral along the ray of B(lambda) H0(1)(lambda R),
// B = T + cD D T + cDD D^2 T (D = lambda d/dlambda), T the whole transform
// (the top layer's value included); ohm-m. For B = T it is the pole-pole
// apparent resistivity at spacing R (length unit, > 0, finite), for the
// derivative kernels the ideal dipole arrays' (dc_array_integrals.cpp). The
// model must have two layers or more.
// `magnitude` (out) is the sum of the magnitudes of the integral's parts, ohm-m:
// the value is good to about 1e-18 of it.
double RayPoleValue(const LayeredEarth& e, double R, double cD, double cDD, double& magnitude);
