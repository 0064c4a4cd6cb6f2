#pragma once
// Small records for the page tests, built in code.

#include <initializer_list>
#include <string>

#include "core/sounding_record.h"

namespace reporttest {

// A model of nlay layers with nkind values per layer (and one extra parameter
// after the thicknesses when extra): PAR(i) = values given, the rest 0; the
// results arrays sized for it.
inline SoundingRecord ModelRecord(int nlay, int nkind, std::initializer_list<float> par, bool extra = false) {
  SoundingRecord r;
  r.D.H.SoundingName = "Test Site";
  r.D.H.DataType = "Schlumberger Array";
  r.D.H.LengthUnits = "(meters)";
  r.D.H.ValueUnits = "(ohm-m)";
  r.D.H.IpUnits = "(mSec)";
  r.M.LayerCount = nlay;
  r.M.ValuesPerLayer = nkind;
  const int npar = nkind * nlay + nlay - 1 + (extra ? 1 : 0);
  r.M.ParameterCount = npar;
  r.M.PAR.allocate(npar);
  r.M.LFIX.allocate(npar);
  r.PARMIN.allocate(npar);
  r.PARMAX.allocate(npar);
  r.RESOLV.allocate(npar * (npar + 1) / 2);
  int i = 1;
  for (float v : par) {
    if (i > npar) break;
    r.M.PAR(i++) = v;
  }
  for (int p = 1; p <= npar; ++p) {
    r.PARMIN(p) = r.M.PAR(p) * 0.5f;
    r.PARMAX(p) = r.M.PAR(p) * 2.0f;
  }
  for (int k = 1; k <= npar * (npar + 1) / 2; ++k) r.RESOLV(k) = 0.01f * static_cast<float>(k);
  return r;
}

// A data record of n points and ncol value columns of type `type`.
inline SoundingRecord DataRecord(const char* type, int n, int ncol, int rows = 3) {
  SoundingRecord r;
  r.D.H.SoundingName = "Test Site";
  r.D.H.DataType = type;
  r.D.H.LengthUnits = "(meters)";
  r.D.H.ValueUnits = "(ohm-m)";
  r.D.H.IpUnits = "(mSec)";
  r.D.H.PointCount = n;
  r.D.H.ValueCount = ncol;
  r.D.H.AbscissaRows = rows;
  r.D.H.SweepCount = 1;
  AllocateDataArrays(r.D);
  AllocateSynthetics(r, r.D.H);
  for (int i = 1; i <= n; ++i) {
    for (int row = 1; row <= rows; ++row) r.D.TIME(i, row) = static_cast<float>(10 * i + row);
    for (int k = 1; k <= ncol; ++k) {
      r.D.VOLTS(i, k) = 100.0f * static_cast<float>(k);
      r.SVOLT(i, k) = 90.0f * static_cast<float>(k);
    }
  }
  return r;
}

}  // namespace reporttest
