/*
 * Sets up the header and per-sweep arrays of a new sounding and brings a header's words in line
 * with its data type. FreshSoundingHeader starts from a default header, copies the sizes and type
 * from the chosen one, and copies only the extra words that the type uses. FreshSweepArrays
 * allocates every sweep array into locals and moves them into the data only when all allocations
 * succeed. ConformFormWords resets or fills the words that the type does not use.
 * ErrorsWeighTheData reports whether MT data carries error weights.
 */
#include "core/new_sounding_header.h"

#include <algorithm>
#include <cstdint>

SoundingDataHeader FreshSoundingHeader(const SoundingDataHeader& chosen) {
  SoundingDataHeader h;  // every word 0 or blank, reserved bytes zero
  h.SoundingName = chosen.SoundingName;
  h.DataType = chosen.DataType;
  h.ValueCount = chosen.ValueCount;
  h.PointCount = chosen.PointCount;
  h.AbscissaRows = chosen.AbscissaRows;
  h.SweepCount = chosen.SweepCount;
  h.ShiftCount = chosen.ShiftCount;
  h.FrameCount = chosen.FrameCount;
  h.UseMasks = chosen.UseMasks;
  h.ValueUnits = "(ohm-m)";
  h.LengthUnits = "(meters)";
  h.ShiftReference = 1;
  h.ShiftTarget = 2;
  const DataTypeName& t = chosen.DataType;
  // A blank type name is kept out of this branch and is tested against the other types instead.
  if (IsDcType(t) && !t.trimmed().empty()) {
    h.VoltageCurrentData = chosen.VoltageCurrentData;
    h.IpUnits = chosen.IpUnits;
  } else if (IsMaxMinType(t)) {
    h.LengthUnits = chosen.LengthUnits;
    h.SoundingMode = chosen.SoundingMode;
  } else if (IsEmConductivityType(t)) {
    h.SoundingMode = chosen.SoundingMode;
  } else if (IsTemType(t)) {
    h.VoltageUnits = chosen.VoltageUnits;
    h.LengthUnits = chosen.LengthUnits;
  }
  return h;
}

int FreshSweepArrays(SoundingData& d, int sweeps) {
  // Zero or a negative count still gives one sweep.
  sweeps = std::max(sweeps, 1);
  FArray<float> amps, ramp, freq, area, tshift;
  FArray<std::int32_t> nturns, nset, a, b, kcalc;
  int st = 0;
  for (FArray<float>* x : {&amps, &ramp, &freq, &area, &tshift})
    if (st == 0) st = x->allocate(sweeps);
  for (FArray<std::int32_t>* x : {&nturns, &nset, &a, &b})
    if (st == 0) st = x->allocate(sweeps);
  if (st == 0) st = kcalc.allocate(sweeps);
  if (st != 0) return st;
  nturns.fill(1);
  // KCALC repeats with period 7: j = 1 gives 2, 6 gives 12, 7 gives 0 and 8 gives 2 again.
  for (int j = 1; j <= sweeps; ++j) kcalc(j) = (2 * j) % 14;
  d.AMPS = std::move(amps);
  d.RAMP = std::move(ramp);
  d.FREQ = std::move(freq);
  d.AREA = std::move(area);
  d.TSHIFT = std::move(tshift);
  d.NTURNS = std::move(nturns);
  d.NSET = std::move(nset);
  d.SweepIntegerA = std::move(a);
  d.SweepIntegerB = std::move(b);
  d.KCALC = std::move(kcalc);
  d.H.SweepCount = sweeps;
  return 0;
}

void ConformFormWords(SoundingData& d) {
  SoundingDataHeader& h = d.H;
  const DataTypeName& t = h.DataType;
  const bool dc = IsDcType(t), mt = IsMtType(t), tem = IsTemType(t);
  h.VoltageCurrentData =
      static_cast<bool>(h.VoltageCurrentData) && dc && d.VOLTS.extent2() >= h.ValueCount + 2;
  // MT data always gets 2 frames. DC data gets ValueCount clamped to 1..2, so 0 gives 1 and 3
  // gives 2. All other types get 1.
  h.FrameCount = mt ? 2 : (dc ? std::clamp(h.ValueCount, 1, 2) : 1);
  h.AbscissaRows = std::clamp(h.AbscissaRows, 0, d.TIME.extent2());
  // Outside TEM data every sweep ends at the last point.
  if (!tem)
    for (int j = 1; j <= h.SweepCount && j <= d.NSET.size(); ++j) d.NSET(j) = h.PointCount;
  if (mt || tem) {
    h.SoundingMode = 1;
  } else if (!dc && (h.SoundingMode < 1 || h.SoundingMode > 3)) {
    h.SoundingMode = 1;
  }
  if (!tem) h.TemImportFlag = false;
  // IP units belong only to DC data with two values, and such data gets "(pfe)" when its units are
  // blank.
  if (!(dc && h.ValueCount == 2)) {
    h.IpUnits = "";
  } else if (h.IpUnits.trimmed().empty()) {
    h.IpUnits = "(pfe)";
  }
  if (!tem) {
    h.VoltageUnits = "";
  } else if (h.VoltageUnits.trimmed().empty()) {
    h.VoltageUnits = "nV/m**2";
  }
  if (h.ValueUnits.trimmed().empty()) h.ValueUnits = "(ohm-m)";
  if (h.LengthUnits.trimmed().empty()) h.LengthUnits = "(meters)";
}

bool ErrorsWeighTheData(const SoundingData& d) {
  if (!IsMtType(d.H.DataType)) return false;
  // Taking the minimum of the header counts and the array extents keeps the loops inside both
  // arrays.
  const int p = std::min({d.H.PointCount, d.UVOLTS.extent1(), d.VOLTS.extent1()});
  const int v = std::min({d.H.ValueCount, d.UVOLTS.extent2(), d.VOLTS.extent2()});
  for (int j = 1; j <= v; ++j)
    for (int i = 1; i <= p; ++i)
      if (d.VOLTS(i, j) < kMissingValue && IsErrorWeight(d.UVOLTS(i, j))) return true;
  return false;
}
