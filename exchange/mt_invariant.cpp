/*
 * Builds the invariant MT mode row by row from the xy and yx resistivities and phases. Errors are
 * averaged in their own loop over every row. Values are computed only where all four inputs are
 * present and both resistivities are non-negative, since their square roots are taken.
 */
#include "exchange/mt_invariant.h"

#include <cmath>

#include "core/sounding_record.h"

namespace {

constexpr float kDegToRad = 0.0175f;
constexpr float kRadToDeg = 57.296f;

bool Missing(float v) { return !(v < kMissingValue); }  // NaN counts as missing

}  // namespace

void ComputeMtInvariant(const float* rhoXy, const float* rhoYx, const float* rhoXyErr, const float* rhoYxErr,
                        const float* phaseXy, const float* phaseYx, const float* phaseXyErr,
                        const float* phaseYxErr, float* rhoInv, float* rhoInvErr, float* phaseInv,
                        float* phaseInvErr, int n) {
  if (n < 1) return;
  for (int i = 0; i < n; ++i) {
    // The errors are averaged even on rows whose values are missing, so a missing error of 1e20
    // yields a mean near 1e20.
    rhoInvErr[i] = (rhoXyErr[i] + rhoYxErr[i]) * 0.5f;
    phaseInvErr[i] = (phaseXyErr[i] + phaseYxErr[i]) * 0.5f;
  }
  for (int i = 0; i < n; ++i) {
    const float rx = rhoXy[i];
    const float ry = rhoYx[i];
    const float px = phaseXy[i];
    const float py = phaseYx[i];
    if (Missing(rx) || Missing(ry) || Missing(px) || Missing(py) || rx < 0.0f || ry < 0.0f) {
      rhoInv[i] = kEmptyValue;
      phaseInv[i] = kEmptyValue;
      continue;
    }
    const float sx = std::sqrt(rx);
    const float sy = std::sqrt(ry);
    // Example: rx = ry = 100 and px = py = 45 give (100 + 100 + 2 * 100 * cos 0) / 4 = 100, and
    // atan2(20 sin 45, 20 cos 45) gives 45 degrees.
    rhoInv[i] = (rx + ry + 2.0f * std::sqrt(rx * ry) * std::cos(kDegToRad * (px - py))) * 0.25f;
    const float y = sx * std::sin(kDegToRad * px) + sy * std::sin(kDegToRad * py);
    const float x = sx * std::cos(kDegToRad * px) + sy * std::cos(kDegToRad * py);
    phaseInv[i] = kRadToDeg * std::atan2(y, x);
  }
}
