#pragma once
// The invariant MT mode from the xy and yx modes: the mean of the two
// impedances sqrt(rho) e^(i phase), in single precision.

// For i = 1..n: rhoInvErr(i) and phaseInvErr(i) are the plain means of the xy
// and yx errors; rhoInv(i) = (rx + ry + 2 sqrt(rx ry) cos(c (px - py))) / 4
// (ohm-m) and phaseInv(i) = d atan2(sqrt(rx) sin(c px) + sqrt(ry) sin(c py),
// sqrt(rx) cos(c px) + sqrt(ry) cos(c py)) (degrees), with c = 0.0175 and
// d = 57.296 (the program's own degree factors). A row whose resistivity is
// missing (>= 1e10) or negative, or whose phase is missing, gets the missing
// value 1e20 for both invariant values. Nothing is written when n < 1. The
// outputs must not alias the inputs.
void ComputeMtInvariant(const float* rhoXy, const float* rhoYx, const float* rhoXyErr, const float* rhoYxErr,
                        const float* phaseXy, const float* phaseYx, const float* phaseXyErr,
                        const float* phaseYxErr, float* rhoInv, float* rhoInvErr, float* phaseInv,
                        float* phaseInvErr, int n);
