/*
 * Decides which results of a record survive a change of its model, and whether two data parts
 * match bit for bit. The response test runs before the full-model test, because a changed response
 * drops more than a changed model does. Data comparison packs both headers and compares the bytes,
 * then compares every array.
 */
#include "core/model_change.h"

#include <cstdint>
#include <cstring>

#include "core/result_basis.h"

namespace {

template <typename T>
bool SameArray(const FArray<T>& a, const FArray<T>& b) {
  if (a.extent1() != b.extent1() || a.extent2() != b.extent2()) return false;
  // memcmp compares raw bytes, so 0.0 and -0.0 count as different, and NaNs count as equal when
  // their bits are equal. Empty arrays with equal extents are equal without their data being read.
  return a.empty() || std::memcmp(a.data(), b.data(), sizeof(T) * static_cast<std::size_t>(a.size())) == 0;
}

}  // namespace

void DropResultsAfterChange(SoundingRecord& r) {
  r.SyntheticsValid = false;
  DropInversionResults(r);
}

bool DropResultsOfModelChange(SoundingRecord& r, const LayerModel& before) {
  if (!SameModelResponse(r.M, before)) {
    DropResultsAfterChange(r);
    return true;
  }
  // When only this test fails, the synthetics stay valid and only the inversion results are
  // dropped.
  if (!SameModel(r.M, before)) {
    DropInversionResults(r);
    return true;
  }
  return false;
}

bool SameSoundingData(const SoundingData& a, const SoundingData& b) {
  std::uint8_t ha[kDataHeaderBytes], hb[kDataHeaderBytes];
  PackDataHeader(a.H, ha);
  PackDataHeader(b.H, hb);
  if (std::memcmp(ha, hb, sizeof ha) != 0) return false;
  return SameArray(a.TIME, b.TIME) && SameArray(a.VOLTS, b.VOLTS) && SameArray(a.UVOLTS, b.UVOLTS) &&
         SameArray(a.AMPS, b.AMPS) && SameArray(a.RAMP, b.RAMP) && SameArray(a.FREQ, b.FREQ) &&
         SameArray(a.AREA, b.AREA) && SameArray(a.TSHIFT, b.TSHIFT) &&
         SameArray(a.ShiftFactors, b.ShiftFactors) && SameArray(a.ShiftSegmentStarts, b.ShiftSegmentStarts) &&
         SameArray(a.NTURNS, b.NTURNS) && SameArray(a.NSET, b.NSET) &&
         SameArray(a.SweepIntegerA, b.SweepIntegerA) && SameArray(a.SweepIntegerB, b.SweepIntegerB) &&
         SameArray(a.KCALC, b.KCALC) && SameArray(a.LMASK, b.LMASK) && SameArray(a.LOGDAT, b.LOGDAT);
}
