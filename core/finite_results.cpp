#include "core/finite_results.h"

#include <algorithm>
#include <cmath>

bool FiniteValues(const FArray<float>& a, std::int64_t count) {
  const std::int64_t n = std::clamp<std::int64_t>(count, 0, a.size());
  return n == 0 || std::all_of(a.data(), a.data() + n, [](float v) { return std::isfinite(v); });
}

bool ResolutionFinite(const SoundingRecord& r) {
  const std::int64_t n = std::max(r.M.ParameterCount, 0);
  return FiniteValues(r.RESOLV, n * (n + 1) / 2);
}

bool EquivalenceFinite(const SoundingRecord& r) {
  const std::int64_t n = std::max(r.M.ParameterCount, 0), layers = std::max(r.M.LayerCount, 0);
  return std::isfinite(r.EquivalenceMaxDepth) && FiniteValues(r.EQUIVA, 2 * n * n) &&
         FiniteValues(r.PARMIN, n) && FiniteValues(r.PARMAX, n) && FiniteValues(r.ERER, 2 * n) &&
         FiniteValues(r.ZNMIN, layers) && FiniteValues(r.ZNMAX, layers);
}
