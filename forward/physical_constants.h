#pragma once
// The physical and angular constants of the forward models, in single
// precision. Each keeps exactly the digits the models have always computed
// with: the tested responses (and the byte-exact drawings made from them)
// depend on the float each literal rounds to, so two near-equal values below
// are not merged.

// Magnetic permeability of free space, H/m.
// Five digits (1.2566e-6, not 4 pi 1e-7): the MT impedance recursion and the
// TEM late-time apparent resistivity are computed with this short value.
inline constexpr float kMu0Short = 1.2566e-6f;
// 4 pi 1e-7 to seven digits: the EM conductivity induction number.
inline constexpr float kMu0 = 1.256637e-6f;
// mu0 / 2 = 2 pi 1e-7: the MaxMin induction number omega mu0 s^2 / (2 rho).
inline constexpr float kHalfMu0 = 6.283185e-7f;
// 2 pi mu0 = 8 pi^2 1e-7: the divisor of the MT apparent resistivity |Z|^2 T / (2 pi mu0).
inline constexpr float kTwoPiMu0 = 7.895684e-6f;

// 2 pi, the float nearest to it (6.2831855): MT angular frequency 2 pi / T.
inline constexpr float kTwoPi = 6.2831855f;
// 2 pi written 6.283186, one float step above kTwoPi: the angular frequency of
// the coil soundings (MaxMin, EM conductivity), whose responses carry it.
inline constexpr float kTwoPiCoil = 6.283186f;

// Degrees per radian to five digits (57.296): the MT phase.
inline constexpr float kDegreesPerRadian = 57.296f;
// Degrees per radian as the pen layer's rotated text has always used it
// (57.293, slightly low): the half-height move of a text at an angle.
inline constexpr float kPenDegreesPerRadian = 57.293f;
