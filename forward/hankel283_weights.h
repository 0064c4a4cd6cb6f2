#pragma once
// The 283-point related J0/J1 digital Hankel filter (abscissa spacing 0.2 in
// ln): entries 1..283 are the J0 weights, 284..566 the J1 weights, unscaled,
// single precision. The abscissa of weight k (k = 1..283) for distance r is
// exp(0.2 k - 26.30668) / r.

#include <array>

constexpr int kHankelPoints = 283;
constexpr double kHankelShift = -26.30668;  // ln offset of the abscissae
constexpr double kHankelStep = 0.2;         // ln spacing of the abscissae

extern const std::array<float, 2 * kHankelPoints> HankelFilterWeights283;

// 1-based views: J0 weight k and J1 weight k, k = 1..283.
inline float HankelJ0Weight(int k) { return HankelFilterWeights283[k - 1]; }
inline float HankelJ1Weight(int k) { return HankelFilterWeights283[kHankelPoints + k - 1]; }
