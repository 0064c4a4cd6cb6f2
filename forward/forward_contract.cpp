/*
 * Holds the checks and bookkeeping that the forward models share. Before a run they use
 * ForwardArraysFit and LayeredModelInvalid, and MarkInvalidModel on failure. After computing
 * SVOLT, SumSquaredResiduals walks every value through TakeSyntheticValue, which blanks uncomputed
 * ones. StoreDcMisfit then either marks no synthetic or calls StoreMisfit, which sets
 * SyntheticsValid and takes the result basis together.
 */
#include "forward/forward_contract.h"

#include <algorithm>
#include <cmath>

#include "core/result_basis.h"

bool ForwardArraysFit(const SoundingRecord& r, int ncols) {
  const int np = r.D.H.PointCount;
  const int nl = r.M.LayerCount;
  const int vpl = std::max(r.M.ValuesPerLayer, 1);
  // PAR holds nl x vpl layer values, then nl - 1 thicknesses or depths. For example, 3 layers with
  // 2 values each need 6 + 2 = 8 entries. long keeps the product from overflowing int.
  const long needPar = static_cast<long>(nl) * vpl + nl - 1;
  return r.M.PAR.size() >= needPar && r.D.TIME.extent1() >= np && r.D.TIME.extent2() >= 1 &&
         r.D.VOLTS.extent1() >= np && r.D.VOLTS.extent2() >= ncols && r.SVOLT.extent1() >= np &&
         r.SVOLT.extent2() >= ncols;
}

bool ModelDepthsInvalid(const SoundingRecord& r) {
  const int n = r.M.LayerCount;
  if (!r.M.DepthsGiven || n <= 2) return false;
  // The depths follow the layer values. With n = 4 and one value per layer, they are PAR(5..7),
  // checked as 5 < 6 and 6 < 7.
  const int base = n * r.M.ValuesPerLayer;
  for (int k = 1; k <= n - 2; ++k) {
    // The negated test also fails a pair containing a NaN.
    if (!(r.M.PAR(base + k) < r.M.PAR(base + k + 1))) return true;
  }
  return false;
}

bool LayeredModelInvalid(const SoundingRecord& r) {
  const LayerModel& m = r.M;
  const int n = m.LayerCount;
  const int base = n * std::max(m.ValuesPerLayer, 1);
  // Only indices inside PAR are judged. The negated test catches NaN as well as zero and negative
  // values.
  const auto unusable = [&m](int k) {
    return k <= m.PAR.size() && !(m.PAR(k) > 0.0f && std::isfinite(m.PAR(k)));
  };
  for (int k = 1; k <= n; ++k)
    if (unusable(k)) return true;
  for (int k = 1; k <= n - 1; ++k)
    if (unusable(base + k)) return true;
  // ModelDepthsInvalid indexes PAR without a size check, so it runs only when every thickness or
  // depth entry is present.
  return base + n - 1 <= m.PAR.size() && ModelDepthsInvalid(r);
}

void MarkNoSynthetic(SoundingRecord& r, float misfit) {
  r.LogMisfit = misfit;
  r.PercentMisfit = misfit;
  r.SyntheticsValid = false;
}

void MarkInvalidModel(SoundingRecord& r) {
  for (int i = 1; i <= r.D.H.PointCount; ++i) r.SVOLT(i, 1) = kEmptyValue;
  MarkNoSynthetic(r, kInvalidMisfit);
}

bool AnySyntheticValue(const SoundingRecord& r, int column) {
  // Bounded by SVOLT's rows in case PointCount exceeds them.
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

bool AbscissaUsable(const SoundingRecord& r, int i) {
  const float a = r.D.TIME(i, 1);
  return a > 0.0f && std::isfinite(a);
}

bool SyntheticComputed(const SoundingRecord& r, int i, int j) {
  const float v = r.SVOLT(i, j);
  if (!(std::isfinite(v) && v < kMissingValue) || !AbscissaUsable(r, i)) return false;
  return !(j == 1 && IsMtType(r.D.H.DataType) && !(v > 0.0f));
}

MisfitRole TakeSyntheticValue(SoundingRecord& r, int i, int j, bool masked) {
  const bool computed = SyntheticComputed(r, i, j);
  // The blanking comes before the mask test, so a masked uncomputed value is also set to
  // kEmptyValue.
  if (!computed) r.SVOLT(i, j) = kEmptyValue;
  if (masked) return MisfitRole::kLeftOut;
  if (!computed) return MisfitRole::kUnrates;
  const float obs = r.D.VOLTS(i, j);
  if (obs >= kMissingValue) return MisfitRole::kLeftOut;
  return std::isfinite(obs) ? MisfitRole::kTerm : MisfitRole::kUnrates;
}

float PercentFromLogMisfit(float logMisfit) {
  // |L| < 30 keeps 10^L inside float range, and a NaN fails the test. For example, L = 0.1 gives
  // (1.2589 - 1) x 100, about 25.9.
  if (!(std::fabs(logMisfit) < 30.0f)) return kUnratedMisfit;
  const float percent = (std::pow(10.0f, logMisfit) - 1.0f) * 100.0f;
  return percent < kUnratedMisfit ? percent : kUnratedMisfit;
}

void StoreMisfit(SoundingRecord& r, float logMisfit, float percentMisfit) {
  // A NaN fails the comparison and becomes kUnratedMisfit.
  const auto word = [](float x) { return std::fabs(x) < kUnratedMisfit ? x : kUnratedMisfit; };
  r.LogMisfit = word(logMisfit);
  r.PercentMisfit = word(percentMisfit);
  r.SyntheticsValid = true;
  // Every completed run passes here: the results now belong to the record as it stands.
  TakeResultBasis(r);
}

bool MisfitRated(const SoundingRecord& r) {
  return static_cast<bool>(r.SyntheticsValid) && std::fabs(r.LogMisfit) < kUnratedMisfit &&
         std::fabs(r.PercentMisfit) < kUnratedMisfit;
}

bool StoreDcMisfit(SoundingRecord& r, const MisfitSum& m, bool linear) {
  if (!AnySyntheticValue(r, 1)) {
    // 1e20 when the synthetics were NaN, else 1e10.
    MarkNoSynthetic(r, m.notANumber ? kEmptyValue : kInvalidMisfit);
    return false;
  }
  if (!m.rated) {
    StoreMisfit(r, kUnratedMisfit, kUnratedMisfit);
  } else if (m.count < 1) {
    StoreMisfit(r, 0.0f, 0.0f);
  } else {
    // A non-finite sum gives a non-finite rms, which StoreMisfit turns into kUnratedMisfit. For
    // example, sum 0.02 over 2 values gives rms 0.1 and about 25.9 percent.
    const float rms = std::sqrt(m.sum / static_cast<float>(m.count));
    if (linear) {
      StoreMisfit(r, 100.0f * rms, 100.0f * rms);
    } else {
      StoreMisfit(r, rms, PercentFromLogMisfit(rms));
    }
  }
  return true;
}

bool FormDcLogMisfit(SoundingRecord& r) {
  return StoreDcMisfit(r, SumSquaredResiduals(r, 1, LogRatioResidual), false);
}
