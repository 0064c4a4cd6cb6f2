#pragma once
// Quick depth-resistivity transforms of an MT apparent-resistivity curve, for
// the model graph: Bostick (from the slope of log rho against log X between
// neighbouring points) and Niblett (point by point from the phase). X is the
// sounding's first abscissa row (frequency in Hz); depths come out in metres.
//
// Masks: with use_all TRUE every point is used; with use_all FALSE masked
// points are left out. Callers pass the sounding's UseMasks as use_all.
//
// Output: out(1..nout) the resistivities (ohm-m), out(nout+1..2 nout) the
// matching depths; out needs room for 2n values. Nothing is kept between calls.

#include <span>

#include "core/logical.h"

// x, rho, mask: n values each.
void BostickTransform(std::span<const float> x, std::span<const float> rho, int n, std::span<float> out,
                      int& nout, std::span<const Logical> mask, bool use_all);

// rho_phase: 2n values, rho(i) at position i and the phase (degrees) at n + i.
void NiblettTransform(std::span<const float> x, std::span<const float> rho_phase, int n, std::span<float> out,
                      int& nout, std::span<const Logical> mask, bool use_all);
