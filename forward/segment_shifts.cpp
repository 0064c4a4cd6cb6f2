#include "forward/segment_shifts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numerical_library.h"

namespace {

// An observed value a factor may be taken from: positive and not missing.
bool UsableReading(float v) { return v > 0.0f && v < kMissingValue; }

// A factor that may scale values: positive and finite (a factor read from a
// damaged file counts as 1.0).
float UsableFactor(float f) { return (f > 0.0f && std::isfinite(f)) ? f : 1.0f; }

void MultiplyValue(float& v, float f) {
  if (v < kMissingValue) v *= f;
}
void DivideValue(float& v, float f) {
  if (v < kMissingValue) v /= f;
}

bool IsSchlumberger(const SoundingRecord& r) { return r.D.H.DataType == "Schlumberger Array"; }

// Points the per-point arrays can all be indexed at.
int IndexablePoints(const SoundingRecord& r) {
  const SoundingData& d = r.D;
  return std::max(0, std::min({d.H.PointCount, d.TIME.extent1(), d.VOLTS.extent1()}));
}

// Column of VOLTS holding the measured voltage, or 0 when there is none.
int VoltageColumn(const SoundingRecord& r) {
  const SoundingDataHeader& h = r.D.H;
  if (!h.VoltageCurrentData) return 0;
  const int col = std::max(h.ValueCount, 1) + 1;
  return col <= r.D.VOLTS.extent2() ? col : 0;
}

// Keeps rows keep[0..], in that order, of a (rows, columns) array: the rows are
// first gathered in place (the rest zeroed), then the array is re-dimensioned
// to the kept rows. When the smaller storage cannot be had, the array keeps its
// extents with the trailing rows zeroed.
template <typename T>
void KeepRows(FArray<T>& a, const std::vector<int>& keep) {
  const int n1 = a.extent1();
  const int n2 = a.extent2();
  if (!a.allocated() || n1 == 0 || n2 == 0) return;
  const int n = static_cast<int>(keep.size());
  for (int j = 1; j <= n2; ++j) {
    for (int i = 1; i <= n1; ++i) {
      const bool have = i <= n && keep[i - 1] <= n1;
      a(i, j) = have ? a(keep[i - 1], j) : T{};
    }
  }
  FArray<T> smaller;
  if (smaller.allocate(n, n2) != 0) return;
  for (int j = 1; j <= n2; ++j)
    for (int i = 1; i <= n; ++i) smaller(i, j) = a(i, j);
  a = std::move(smaller);
}

}  // namespace

int SHIFTP(SoundingRecord& r) {
  SoundingData& d = r.D;
  d.H.ShiftCount = 0;
  // Empty, as a file without segments reads.
  d.ShiftSegmentStarts.allocate(0);
  d.ShiftFactors.allocate(0);
  if (!IsSchlumberger(r)) return 0;
  const int np = IndexablePoints(r);

  auto restartAfter = [&](int k) { return d.TIME(k + 1, 1) <= d.TIME(k, 1); };
  int restarts = 0;
  for (int k = 1; k <= np - 1; ++k)
    if (restartAfter(k)) ++restarts;
  restarts = std::min(restarts, kMaxShiftSegments);  // the arrays hold what ShiftCount names

  if (d.ShiftSegmentStarts.allocate(restarts) != 0 || d.ShiftFactors.allocate(restarts) != 0) {
    d.ShiftSegmentStarts.deallocate();
    d.ShiftFactors.deallocate();
    return 1;
  }
  if (np < 2) return 0;

  int count = 0;
  for (int k = 1; k <= np - 1 && count < kMaxShiftSegments; ++k)
    if (restartAfter(k)) d.ShiftSegmentStarts(++count) = k;
  d.H.ShiftCount = count;

  for (int j = 1; j <= count; ++j) {
    const int e = d.ShiftSegmentStarts(j);
    const int f = j < count ? d.ShiftSegmentStarts(j + 1) : np;
    float factor = 1.0f;
    // The last matching pair in this order counts; a pair whose ratio leaves
    // single precision (beyond it, or 0) gives no factor, as a file keeps only
    // finite ones.
    for (int p = 1; p <= e; ++p) {
      for (int q = e + 1; q <= f; ++q) {
        if (!RealsEqual(d.TIME(p, 1), d.TIME(q, 1))) continue;
        const float vp = d.VOLTS(p, 1);
        const float vq = d.VOLTS(q, 1);
        if (!UsableReading(vp) || !UsableReading(vq)) continue;
        if (const float ratio = vp / vq; ratio > 0.0f && std::isfinite(ratio)) factor = ratio;
      }
    }
    d.ShiftFactors(j) = factor;
  }
  return 0;
}

void ApplySegmentShifts(SoundingRecord& r, bool shiftData, bool matchShortSpacing) {
  SoundingData& d = r.D;
  if (d.H.ShiftCount < 1 || !IsSchlumberger(r)) return;
  const int np = IndexablePoints(r);
  const int bounds = std::min({d.H.ShiftCount, d.ShiftSegmentStarts.size(), d.ShiftFactors.size()});
  const int vcol = VoltageColumn(r);
  const bool haveSyn = r.SVOLT.extent1() >= np && r.SVOLT.extent2() >= 1;

  float product = 1.0f;
  for (int k = 1; k <= bounds; ++k) {
    const float f = UsableFactor(d.ShiftFactors(k));
    const int last = std::min(d.ShiftSegmentStarts(k), np);
    for (int p = 1; p <= last; ++p) {
      if (shiftData) {
        DivideValue(d.VOLTS(p, 1), f);
        if (vcol > 0) DivideValue(d.VOLTS(p, vcol), f);
        if (haveSyn) DivideValue(r.SVOLT(p, 1), f);
      } else if (haveSyn) {
        MultiplyValue(r.SVOLT(p, 1), f);
      }
    }
    if (matchShortSpacing) product *= f;
  }

  if (!shiftData) {
    if (matchShortSpacing && haveSyn)
      for (int i = 1; i <= np; ++i) DivideValue(r.SVOLT(i, 1), product);
    return;
  }

  // Remove every point whose spacing is not below a later point's spacing:
  // the kept spacings rise strictly and a spacing measured twice keeps its
  // later measurement.
  std::vector<int> keep;
  keep.reserve(static_cast<std::size_t>(np));
  float laterMin = 0.0f;
  for (int i = np; i >= 1; --i) {
    const float t = d.TIME(i, 1);
    if (i == np || t < laterMin) {
      keep.push_back(i);
      laterMin = t;
    }
  }
  std::reverse(keep.begin(), keep.end());

  if (matchShortSpacing) {
    for (int i : keep) {
      MultiplyValue(d.VOLTS(i, 1), product);
      if (vcol > 0) MultiplyValue(d.VOLTS(i, vcol), product);
    }
  }

  // NSET(s), the last point of sweep s, becomes the number of kept points up to it.
  const int sweeps = std::min(d.H.SweepCount, d.NSET.size());
  for (int s = 1; s <= sweeps; ++s) {
    const int last = d.NSET(s);
    if (last < 1) continue;
    const int keptUpTo = static_cast<int>(std::upper_bound(keep.begin(), keep.end(), last) - keep.begin());
    d.NSET(s) = keptUpTo + std::max(0, last - np);
  }

  if (static_cast<int>(keep.size()) != d.H.PointCount) {
    KeepRows(d.TIME, keep);
    KeepRows(d.VOLTS, keep);
    KeepRows(d.UVOLTS, keep);
    KeepRows(d.LMASK, keep);
    KeepRows(r.SVOLT, keep);
    d.H.PointCount = static_cast<int>(keep.size());
  }
  d.H.ShiftCount = 0;
  d.ShiftSegmentStarts.allocate(0);
  d.ShiftFactors.allocate(0);
}
