#pragma once
// The 283-point Hankel filter weights of hankel283_weights.h, held scaled.

#include <array>

#include "forward/hankel283_weights.h"

// The weights held scaled by 1e20, in the order of HankelFilterWeights283, so that products with
// small kernel values stay clear of single-precision underflow; a filter sum
// over them is scaled back by kHankelWeightUnscale.
inline constexpr float kHankelWeightScale = 1e20f;
inline constexpr float kHankelWeightUnscale = 1e-20f;
const std::array<float, 2 * kHankelPoints>& HankelScaledWeights();
