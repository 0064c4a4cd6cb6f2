#pragma once
// What the flat-exchange tests share: a default sounding, column choices and
// the consistency check. Proofs that a failure changed nothing take a
// recordsnap::Snapshot (support/record_snapshot.h).

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/sounding_record.h"
#include "exchange/flat_rows.h"

namespace flattest {

inline SoundingRecord DefaultSounding() {
  SoundingRecord s, sm;
  BuildDefaultSounding(s, sm);
  return s;
}

inline FlatColumnChoice Columns(std::initializer_list<int> cols, int first = 0, int last = 0) {
  FlatColumnChoice c;
  int j = 0;
  for (int col : cols) c.column[j++] = col;
  c.count = j;
  c.firstRow = first;
  c.lastRow = last;
  return c;
}

// Extents and counts agree: what every reader of the record relies on.
inline bool DataConsistent(const SoundingRecord& s) {
  const SoundingDataHeader& h = s.D.H;
  const int vc = h.ValueCount + (static_cast<bool>(h.VoltageCurrentData) ? 2 : 0);
  return s.D.TIME.extent1() == h.PointCount && s.D.TIME.extent2() == h.AbscissaRows &&
         s.D.VOLTS.extent1() == h.PointCount && s.D.VOLTS.extent2() >= h.ValueCount &&
         s.D.VOLTS.extent2() <= vc && s.D.UVOLTS.extent1() == h.PointCount &&
         s.D.LMASK.extent1() == h.PointCount && s.D.LMASK.extent2() == h.ValueCount &&
         s.SVOLT.extent1() == h.PointCount && s.SVOLT.extent2() == h.ValueCount &&
         s.D.LOGDAT.size() == h.ValueCount && s.D.NSET.size() >= h.SweepCount && s.D.NSET.size() >= 1;
}

}  // namespace flattest
