#pragma once
// Ground-conductivity meter response of a layered earth: the quadrature of the
// secondary field of a horizontal dipole (coils vertical, value column 1) and
// a vertical dipole (coils horizontal, column 2), turned into apparent
// conductivity (mS/m) by the low-induction-number rule sigma_a = 4000 Q / K,
// K = omega mu0 s^2. Layer values are conductivities in mS/m. Uses the work
// area and recursion of maxmin_layered_earth.h (layer ratios sigma(k)/sigma1).

#include "core/sounding_record.h"

// The one-argument forward-model form (see select_forward.h): computes the
// synthetic response at the record's points into SVOLT, rates the fit in
// LogMisfit and PercentMisfit, and on completion sets SyntheticsValid TRUE.
// Outcomes are in the record only.
// An observed value of 0 becomes kZeroObservation (1e-20) in the data, and an
// unmasked one of either leaves the misfit unrated (forward_contract.h).
void CalcEmConductivity(SoundingRecord& r);  // EM conductivity meters

// Transform drivers at x = B^2 = omega mu0 sigma1 s^2 / 2 (sigma1 in S/m); 0
// outside [1e-10, 1e10]. A positive work-area CoilHeight is replaced by
// alpha * CoilHeight and the height kernel is used.
float EmConductivityHankelA(float x);  // order 0, vertical dipole: B^3 * transform
float EmConductivityHankelB(float x);  // order 1, horizontal dipole: B^2 * transform

// The four integrands (imaginary parts of the MaxMin kernels; order 1 with
// height has no MaxMin counterpart).
float EmConductivityKernelJ0(float lambda);        // Im[2 l^3 (Y1-u1) / ((l+u1)(l+Y1))]
float EmConductivityKernelJ0Height(float lambda);  // l^2 a Im[(Y1-l) / (Y1+l)]
float EmConductivityKernelJ1(float lambda);        // Im[2 l^2 (Y1-u1) / ((l+u1)(l+Y1))]
float EmConductivityKernelJ1Height(float lambda);  // l a Im[(Y1-l) / (Y1+l)]

// Closed-form quadrature of a homogeneous half-space (double precision inside):
// x/2 for x < 5e-6.
float HalfSpaceResponseA(float x);  // vertical dipole
float HalfSpaceResponseB(float x);  // horizontal dipole
