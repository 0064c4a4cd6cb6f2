#include "core/model_change.h"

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

}  // namespace

void DropResultsAfterChange(SoundingRecord& r) {
  r.SyntheticsValid = false;
  DropInversionResults(r);
  r.Saved = false;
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

bool DropResultsOfModelChange(SoundingRecord& r, const LayerModel& before) {
  if (!SameModelResponse(r.M, before)) {
    DropResultsAfterChange(r);
    return true;
  }
  const LayerModel& m = r.M;
  const int n = CommonParameters(m, before);
  for (int i = 1; i <= n; ++i) {
    const bool same = static_cast<bool>(m.LFIX(i)) == static_cast<bool>(before.LFIX(i)) &&
                      static_cast<bool>(m.LMTP(i)) == static_cast<bool>(before.LMTP(i)) &&
                      m.PARD(i) == before.PARD(i) && m.PARU(i) == before.PARU(i);
    if (!same) {
      DropInversionResults(r);
      r.Saved = false;
      return true;
    }
  }
  return false;
}
