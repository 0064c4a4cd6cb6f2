#include "forward/segment_shifts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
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

// Storage for the kept rows of a (rows, columns) array, before anything is
// changed: `smaller` gets n rows and the array's columns. An array without
// storage, rows or columns is left as it is (`smaller` stays unallocated).
// Returns 0, or 1 when the storage cannot be had.
template <typename T>
int KeptRowsStorage(const FArray<T>& a, int n, FArray<T>& smaller) {
  if (!a.allocated() || a.extent1() == 0 || a.extent2() == 0) return 0;
  return smaller.allocate(n, a.extent2());
}

// Rows keep[0..], in that order, of `a` into `smaller` (from KeptRowsStorage;
// a kept row the array does not reach stays zero), which then replaces `a`.
template <typename T>
void MoveKeptRows(FArray<T>& a, const std::vector<int>& keep, FArray<T>& smaller) {
  if (!smaller.allocated()) return;
  const int n1 = a.extent1();
  for (int j = 1; j <= smaller.extent2(); ++j) {
    for (int i = 1; i <= smaller.extent1(); ++i) {
      if (keep[static_cast<std::size_t>(i - 1)] <= n1)
        smaller(i, j) = a(keep[static_cast<std::size_t>(i - 1)], j);
    }
  }
  a = std::move(smaller);
}

// The new storage of a data shift: the per-point arrays at the kept rows
// (only when rows go) and the two empty shift arrays.
struct ShiftStorage {
  FArray<float> time, volts, uvolts, svolt;
  FArray<Logical> lmask;
  FArray<std::int32_t> starts;
  FArray<float> factors;
};

int TakeShiftStorage(const SoundingRecord& r, int kept, bool rowsGo, ShiftStorage& st) {
  const SoundingData& d = r.D;
  if (rowsGo &&
      (KeptRowsStorage(d.TIME, kept, st.time) != 0 || KeptRowsStorage(d.VOLTS, kept, st.volts) != 0 ||
       KeptRowsStorage(d.UVOLTS, kept, st.uvolts) != 0 || KeptRowsStorage(d.LMASK, kept, st.lmask) != 0 ||
       KeptRowsStorage(r.SVOLT, kept, st.svolt) != 0))
    return 1;
  return st.starts.allocate(0) != 0 || st.factors.allocate(0) != 0 ? 1 : 0;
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

int ApplySegmentShifts(SoundingRecord& r, bool shiftData, bool matchShortSpacing) {
  SoundingData& d = r.D;
  if (d.H.ShiftCount < 1 || !IsSchlumberger(r)) return 0;
  const int np = IndexablePoints(r);
  const int bounds = std::min({d.H.ShiftCount, d.ShiftSegmentStarts.size(), d.ShiftFactors.size()});
  const int vcol = VoltageColumn(r);
  const bool haveSyn = r.SVOLT.extent1() >= np && r.SVOLT.extent2() >= 1;

  // A data shift keeps every point whose spacing is below every later
  // point's spacing: the kept spacings rise strictly and a spacing measured
  // twice keeps its later measurement. The storage for the kept points is had
  // before anything changes.
  std::vector<int> keep;
  ShiftStorage storage;
  if (shiftData) {
    try {
      keep.reserve(static_cast<std::size_t>(np));
    } catch (const std::bad_alloc&) {
      return 1;
    }
    float laterMin = 0.0f;
    for (int i = np; i >= 1; --i) {
      const float t = d.TIME(i, 1);
      if (i == np || t < laterMin) {
        keep.push_back(i);
        laterMin = t;
      }
    }
    std::reverse(keep.begin(), keep.end());
    const bool rowsGo = static_cast<int>(keep.size()) != d.H.PointCount;
    if (TakeShiftStorage(r, static_cast<int>(keep.size()), rowsGo, storage) != 0) return 1;
  }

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
    return 0;
  }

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
    MoveKeptRows(d.TIME, keep, storage.time);
    MoveKeptRows(d.VOLTS, keep, storage.volts);
    MoveKeptRows(d.UVOLTS, keep, storage.uvolts);
    MoveKeptRows(d.LMASK, keep, storage.lmask);
    MoveKeptRows(r.SVOLT, keep, storage.svolt);
    d.H.PointCount = static_cast<int>(keep.size());
  }
  d.H.ShiftCount = 0;
  d.ShiftSegmentStarts = std::move(storage.starts);
  d.ShiftFactors = std::move(storage.factors);
  return 0;
}
