#include "core/data_array_fit.h"

#include <algorithm>
#include <utility>

namespace {

// Into `fitted`, a as an n1 x n2 array: the words within both extents kept,
// zero elsewhere; `fitted` stays unallocated when a already holds exactly that.
template <typename T>
int FitInto(const FArray<T>& a, long n1, long n2, FArray<T>& fitted) {
  if (HoldsExactly(a, n1, n2)) return 0;
  if (fitted.allocate(n1, n2) != 0) return 1;
  const int rows = std::min<int>(fitted.extent1(), a.extent1());
  const int columns = std::min<int>(fitted.extent2(), a.extent2());
  for (int j = 1; j <= columns; ++j)
    for (int i = 1; i <= rows; ++i) fitted(i, j) = a(i, j);
  return 0;
}

}  // namespace

int FitDataArraysToCounts(SoundingData& d) {
  const SoundingDataHeader& h = d.H;
  const auto count = [](std::int32_t v) { return v < 0 ? 0L : static_cast<long>(v); };
  const long points = count(h.PointCount), rows = count(h.AbscissaRows), values = count(h.ValueCount);
  const long voltsColumns = static_cast<bool>(h.VoltageCurrentData) ? values + 2 : values;
  const long sweeps = count(h.SweepCount), shifts = count(h.ShiftCount);

  // Each array with its extents; first every fitted array is made (none taken
  // while one may still fail), then the fitted ones are taken.
  const auto each = [&](const auto& visit) {
    visit(&SoundingData::TIME, points, rows);
    visit(&SoundingData::VOLTS, points, voltsColumns);
    visit(&SoundingData::UVOLTS, points, values);
    visit(&SoundingData::LMASK, points, values);
    visit(&SoundingData::LOGDAT, values, 1L);
    for (auto m : {&SoundingData::AMPS, &SoundingData::RAMP, &SoundingData::FREQ, &SoundingData::AREA,
                   &SoundingData::TSHIFT})
      visit(m, sweeps, 1L);
    for (auto m : {&SoundingData::NTURNS, &SoundingData::NSET, &SoundingData::SweepIntegerA,
                   &SoundingData::SweepIntegerB, &SoundingData::KCALC})
      visit(m, sweeps, 1L);
    visit(&SoundingData::ShiftFactors, shifts, 1L);
    visit(&SoundingData::ShiftSegmentStarts, shifts, 1L);
  };
  SoundingData fitted;  // unallocated where d's array already fits
  int st = 0;
  each([&](auto member, long n1, long n2) {
    if (st == 0) st = FitInto(d.*member, n1, n2, fitted.*member);
  });
  if (st != 0) return st;
  each([&](auto member, long, long) {
    if ((fitted.*member).allocated()) d.*member = std::move(fitted.*member);
  });
  return 0;
}
