#include "core/model_change.h"

#include <cstdint>
#include <cstring>

namespace {

// The stored parameter count when both arrays hold it; -1 otherwise.
int CommonParameters(const LayerModel& a, const LayerModel& b) {
  const int n = a.ParameterCount;
  if (n != b.ParameterCount || n < 0) return -1;
  for (const LayerModel* m : {&a, &b}) {
    if (m->PAR.size() < n || m->PARU.size() < n || m->PARD.size() < n || m->LFIX.size() < n ||
        m->LMTP.size() < n)
      return -1;
  }
  return n;
}

template <typename T>
bool SameArray(const FArray<T>& a, const FArray<T>& b) {
  if (a.extent1() != b.extent1() || a.extent2() != b.extent2()) return false;
  return a.empty() || std::memcmp(a.data(), b.data(), sizeof(T) * static_cast<std::size_t>(a.size())) == 0;
}

}  // namespace

void DropResultsAfterChange(SoundingRecord& r) {
  r.SyntheticsValid = false;
  DropInversionResults(r);
}

bool SameModelResponse(const LayerModel& a, const LayerModel& b) {
  if (a.LayerCount != b.LayerCount || a.ValuesPerLayer != b.ValuesPerLayer ||
      static_cast<bool>(a.DepthsGiven) != static_cast<bool>(b.DepthsGiven))
    return false;
  const int n = CommonParameters(a, b);
  if (n < 0) return false;
  for (int i = 1; i <= n; ++i)
    if (!(a.PAR(i) == b.PAR(i))) return false;
  return true;
}

bool SameModel(const LayerModel& a, const LayerModel& b) {
  if (!SameModelResponse(a, b)) return false;
  const int n = CommonParameters(a, b);
  for (int i = 1; i <= n; ++i) {
    const bool same = static_cast<bool>(a.LFIX(i)) == static_cast<bool>(b.LFIX(i)) &&
                      static_cast<bool>(a.LMTP(i)) == static_cast<bool>(b.LMTP(i)) &&
                      a.PARD(i) == b.PARD(i) && a.PARU(i) == b.PARU(i);
    if (!same) return false;
  }
  return true;
}

bool DropResultsOfModelChange(SoundingRecord& r, const LayerModel& before) {
  if (!SameModelResponse(r.M, before)) {
    DropResultsAfterChange(r);
    return true;
  }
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
