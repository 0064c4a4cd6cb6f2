/*
 * Builds, on the first call only, the filter weights each times kHankelWeightScale, and hands back
 * that one table by reference.
 */
#include "forward/hankel_scaled_weights.h"

#include "forward/hankel283_weights.h"

const std::array<float, 2 * kHankelPoints>& HankelScaledWeights() {
  static const std::array<float, 2 * kHankelPoints> table = [] {
    std::array<float, 2 * kHankelPoints> w{};
    for (std::size_t k = 0; k < w.size(); ++k) w[k] = HankelFilterWeights283[k] * kHankelWeightScale;
    return w;
  }();
  return table;
}
