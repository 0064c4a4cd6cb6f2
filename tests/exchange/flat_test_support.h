#pragma once
// What the flat-exchange tests share: a default sounding, a byte snapshot of a
// record to prove that a failure changed nothing, and column choices.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/sounding_record.h"
#include "core/well_log_record.h"
#include "exchange/flat_rows.h"

namespace flattest {

inline SoundingRecord DefaultSounding() {
  SoundingRecord s, sm;
  BuildDefaultSounding(s, sm);
  return s;
}

template <typename T>
void Append(std::string& out, const FArray<T>& a) {
  out += std::to_string(a.extent1()) + "x" + std::to_string(a.extent2()) + ":";
  if (a.size() > 0)
    out.append(reinterpret_cast<const char*>(a.data()), sizeof(T) * static_cast<std::size_t>(a.size()));
}

// Every byte of the record that an import may touch.
inline std::string Snapshot(const SoundingRecord& s) {
  std::string out(kDataHeaderBytes + kModelHeaderBytes + kStateWordsBytes, '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(out.data());
  PackDataHeader(s.D.H, p);
  PackModelHeader(s.M, p + kDataHeaderBytes);
  PackStateWords(s, p + kDataHeaderBytes + kModelHeaderBytes);
  const SoundingData& d = s.D;
  for (const FArray<float>* a : {&d.TIME, &d.VOLTS, &d.UVOLTS, &d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT,
                                 &d.ShiftFactors, &s.SVOLT, &s.M.PAR, &s.M.PARU, &s.M.PARD})
    Append(out, *a);
  for (const FArray<std::int32_t>* a : {&d.NTURNS, &d.NSET, &d.KCALC, &d.ShiftSegmentStarts}) Append(out, *a);
  for (const FArray<Logical>* a : {&d.LMASK, &d.LOGDAT, &s.M.LFIX, &s.M.LMTP}) Append(out, *a);
  return out;
}

inline std::string Snapshot(const WellLogRecord& w) {
  std::string out = w.WellName.str() + std::to_string(w.SampleCount) + "/" + std::to_string(w.SegmentCount) +
                    "/" + std::to_string(w.SegmentCapacity);
  for (const FArray<float>* a :
       {&w.WellDepth, &w.WellResistivity, &w.CumulativeConductance, &w.CumulativeResistance})
    Append(out, *a);
  Append(out, w.SegmentBoundaries);
  return out;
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
