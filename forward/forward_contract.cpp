#include "forward/forward_contract.h"

#include <algorithm>
#include <cmath>

bool ForwardArraysFit(const SoundingRecord& r, int ncols) {
  const int np = r.D.H.PointCount;
  const int nl = r.M.LayerCount;
  const int vpl = std::max(r.M.ValuesPerLayer, 1);
  const long needPar = static_cast<long>(nl) * vpl + nl - 1;
  return r.M.PAR.size() >= needPar && r.D.TIME.extent1() >= np && r.D.TIME.extent2() >= 1 &&
         r.D.VOLTS.extent1() >= np && r.D.VOLTS.extent2() >= ncols && r.SVOLT.extent1() >= np &&
         r.SVOLT.extent2() >= ncols;
}

bool ModelDepthsInvalid(const SoundingRecord& r) {
  const int n = r.M.LayerCount;
  if (!r.M.DepthsGiven || n <= 2) return false;
  const int base = n * r.M.ValuesPerLayer;
  for (int k = 1; k <= n - 2; ++k) {
    if (!(r.M.PAR(base + k) < r.M.PAR(base + k + 1))) return true;
  }
  return false;
}

void MarkNoSynthetic(SoundingRecord& r, float misfit) {
  r.LogMisfit = misfit;
  r.PercentMisfit = misfit;
  r.SyntheticsValid = false;
  r.Saved = false;
}

void MarkInvalidModel(SoundingRecord& r) {
  for (int i = 1; i <= r.D.H.PointCount; ++i) r.SVOLT(i, 1) = kEmptyValue;
  MarkNoSynthetic(r, kInvalidMisfit);
}

bool AnySyntheticValue(const SoundingRecord& r, int column) {
  const int np = std::min(r.D.H.PointCount, r.SVOLT.extent1());
  if (column < 1 || column > r.SVOLT.extent2()) return false;
  for (int i = 1; i <= np; ++i) {
    const float v = r.SVOLT(i, column);
    if (std::isfinite(v) && v < kMissingValue) return true;
  }
  return false;
}

bool ValueMasked(const SoundingRecord& r, int i, int j) {
  if (!r.D.H.UseMasks) return false;
  const FArray<Logical>& m = r.D.LMASK;
  if (i > m.extent1() || j > m.extent2()) return false;
  return static_cast<bool>(m(i, j));
}

float PercentFromLogMisfit(float logMisfit, float previous) {
  if (std::fabs(logMisfit) < 30.0f) return (std::pow(10.0f, logMisfit) - 1.0f) * 100.0f;
  return previous;
}

bool FormDcLogMisfit(SoundingRecord& r) {
  const int np = r.D.H.PointCount;
  int count = np;
  float sum = 0.0f;
  for (int i = 1; i <= np; ++i) {
    if (ValueMasked(r, i, 1)) {
      --count;
      continue;
    }
    const float syn = r.SVOLT(i, 1);
    if (std::isnan(syn)) {
      MarkNoSynthetic(r, kEmptyValue);
      return false;
    }
    const float obs = r.D.VOLTS(i, 1);
    if (obs >= kMissingValue) {
      --count;
      continue;
    }
    const float res = std::log10(std::fabs(syn / obs) + 1e-30f);
    sum += res * res;
  }
  if (!AnySyntheticValue(r, 1)) {
    MarkNoSynthetic(r, kInvalidMisfit);
    return false;
  }
  if (count < 1) {
    r.LogMisfit = 0.0f;
    r.PercentMisfit = 0.0f;
  } else {
    r.LogMisfit = std::sqrt(sum / static_cast<float>(count));
    r.PercentMisfit = PercentFromLogMisfit(r.LogMisfit, r.PercentMisfit);
  }
  r.SyntheticsValid = true;
  r.Saved = false;
  return true;
}
