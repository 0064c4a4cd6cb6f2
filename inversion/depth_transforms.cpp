/*
 * Both transforms write resistivities into the front of one output array and the matching depths
 * behind them, then close the gap so the depths start right after the last resistivity. Bostick
 * writes one value per kept pair of neighbours. Niblett writes one per usable point and then drops
 * entries whose depth does not increase. Undersized spans or n < 1 give nout = 0 and leave out
 * untouched.
 */
#include "inversion/depth_transforms.h"

#include <cmath>

#include "core/numerical_library.h"

namespace {

bool Masked(std::span<const Logical> mask, int i, bool use_all) {
  // i is 1-based; when use_all is set, no point counts as masked.
  return !use_all && static_cast<bool>(mask[static_cast<std::size_t>(i - 1)]);
}

}  // namespace

void BostickTransform(std::span<const float> x, std::span<const float> rho, int n, std::span<float> out,
                      int& nout, std::span<const Logical> mask, bool use_all) {
  nout = 0;
  const std::size_t un = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (n < 1 || x.size() < un || rho.size() < un || mask.size() < un || out.size() < 2 * un) return;
  auto X = [&x](int i) { return x[static_cast<std::size_t>(i - 1)]; };
  auto R = [&rho](int i) { return rho[static_cast<std::size_t>(i - 1)]; };
  auto OUT = [&out](int i) -> float& { return out[static_cast<std::size_t>(i - 1)]; };

  // P: the last point that ended a pair passing the mask and spacing tests.
  float log_xp = std::log10(X(1));
  float log_rp = std::log10(R(1));
  int dropped = 0;
  for (int i = 1; i <= n - 1; ++i) {
    if (Masked(mask, i, use_all)) {
      ++dropped;
      continue;
    }
    // Abscissae within about 10 per cent of each other give no usable slope.
    if (std::fabs(2.0f * (X(i) - X(i + 1)) / (X(i) + X(i + 1))) <= 0.1f) {
      ++dropped;
      continue;
    }
    const float log_xq = std::log10(X(i + 1));
    const float log_rq = std::log10(R(i + 1));
    const float m = (log_rq - log_rp) / (log_xq - log_xp);
    const float rho_mean = std::pow(10.0f, (log_rp + log_rq) / 2.0f);
    const float x_mean = std::pow(10.0f, (log_xp + log_xq) / 2.0f);
    // P advances before the slope test, so a pair rejected for its slope still becomes the start
    // of the next one.
    log_xp = log_xq;
    log_rp = log_rq;
    // A slope near +-1 (or none, from non-positive values) has no transform.
    if (!(std::fabs(m) <= 0.999f)) {
      ++dropped;
      continue;
    }
    const int k = i - dropped;
    // Example: m = 0 gives rho_mean itself and m = 0.5 gives rho_mean/3. Because k counts only
    // kept pairs, the results stay packed from out(1).
    OUT(k) = rho_mean * (1.0f - m) / (1.0f + m);
    // Depths start at position n, after any resistivity that the n-1 pairs can write.
    OUT(k + n - 1) = 503.0f * std::sqrt(0.5f * rho_mean / x_mean);
  }
  nout = n - 1 - dropped;
  // Depths were written from position n; move them to start at nout + 1.
  if (dropped > 0 && nout > 0) ShiftRealArray(&OUT(nout + 1), n - 1, -dropped);
}

void NiblettTransform(std::span<const float> x, std::span<const float> rho_phase, int n, std::span<float> out,
                      int& nout, std::span<const Logical> mask, bool use_all) {
  nout = 0;
  const std::size_t un = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (n < 1 || x.size() < un || rho_phase.size() < 2 * un || mask.size() < un || out.size() < 2 * un) return;
  auto X = [&x](int i) { return x[static_cast<std::size_t>(i - 1)]; };
  auto OUT = [&out](int i) -> float& { return out[static_cast<std::size_t>(i - 1)]; };

  for (int i = 1; i <= 2 * n - 1; ++i) OUT(i) = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const float rho = rho_phase[static_cast<std::size_t>(i - 1)];
    const float phase = rho_phase[static_cast<std::size_t>(n + i - 1)];
    if (Masked(mask, i, use_all) || (i > 1 && RealsEqual(X(i), X(i - 1)))) {
      // -1 fails the positive test below, so the filter removes this point.
      OUT(i) = -1.0f;  // unusable point
      continue;
    }
    // Example: a phase of 45 degrees gives rho itself and 30 degrees gives 2 rho. A zero phase
    // gives a non-finite value, which the filter drops.
    OUT(i) = (90.0f / phase - 1.0f) * rho;
    OUT(n + i) = 355.88126f * std::sqrt(rho / X(i));
  }

  // Keep a strictly deepening sequence of positive, finite resistivities.
  nout = n;
  float last_depth = 0.0f;
  int k = 1;
  while (k <= nout) {
    const float res = OUT(k), depth = OUT(n + k);
    // A depth must exceed the last kept one. A failing entry is removed by moving both halves down
    // one place, and k stays put so the entry moved in is tested next.
    if (res > 0.0f && std::isfinite(res) && depth > last_depth && std::isfinite(depth)) {
      last_depth = depth;
      ++k;
      continue;
    }
    for (int j = k; j < nout; ++j) {
      OUT(j) = OUT(j + 1);
      OUT(n + j) = OUT(n + j + 1);
    }
    --nout;
  }
  // Example: n = 4 and nout = 3 move the depths from positions 5..7 to 4..6.
  if (nout < n && nout > 0) ShiftRealArray(&OUT(nout + 1), 2 * n - nout, -(n - nout));
}
