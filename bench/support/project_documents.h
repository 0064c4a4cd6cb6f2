#pragma once
// The documents the project benchmarks measure: the start-up document (the
// default sounding with its segments, SM sharing its data), and a sounding of
// 1000 Schlumberger points with a 30-layer model (its synthetics, inversion and
// equivalence results valid) and a smooth model of one layer per point (its
// synthetics and resolution matrix valid). Each builder returns false when an
// allocation failed.

#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "inversion/inversion_control.h"

namespace benchdocs {

struct Document {
  SoundingRecord S, SM;
  InversionControl control;
};

inline void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.001f * static_cast<float>(k);
}

inline bool StartUpDocument(Document& d) {
  if (BuildDefaultSounding(d.S, d.SM) != 0) return false;
  SHIFTP(d.S);
  CopyDataPartToSmooth(d.S, d.SM);
  return true;
}

inline bool Model(SoundingRecord& r, const SoundingDataHeader& h, int layers, bool equivalence) {
  r.M.LayerCount = layers;
  r.M.ValuesPerLayer = 1;
  if (AllocateModelArrays(r.M) != 0 || AllocateSynthetics(r, h) != 0) return false;
  Fill(r.M.PAR, 15.0f);
  Fill(r.M.PARU, 1000.0f);
  Fill(r.M.PARD, 0.1f);
  Fill(r.SVOLT, 12.0f);
  r.SyntheticsValid = true;
  const int n = r.M.ParameterCount;
  r.RESOLV.allocate(n * (n + 1) / 2);
  Fill(r.RESOLV, 0.5f);
  r.InversionValid = true;
  if (equivalence) {
    r.EQUIVA.allocate(2 * n, n);
    r.PARMIN.allocate(n);
    r.PARMAX.allocate(n);
    r.ERER.allocate(2 * n);
    r.ZNMIN.allocate(layers);
    r.ZNMAX.allocate(layers);
    for (auto* a : {&r.EQUIVA, &r.PARMIN, &r.PARMAX, &r.ERER, &r.ZNMIN, &r.ZNMAX}) Fill(*a, 1.0f);
    r.EquivalenceValid = true;
  }
  return true;
}

inline bool LargeDocument(Document& d) {
  constexpr int kPoints = 1000;
  if (BuildDefaultSounding(d.S, d.SM) != 0) return false;
  SoundingDataHeader& h = d.S.D.H;
  h.PointCount = kPoints;  // Schlumberger, voltage and current: VOLTS has 3 columns
  if (AllocateDataArrays(d.S.D) != 0) return false;
  Fill(d.S.D.TIME, 1.0f);
  Fill(d.S.D.VOLTS, 10.0f);
  Fill(d.S.D.UVOLTS, 2.0f);
  d.S.D.NSET(1) = kPoints;
  if (!Model(d.S, h, 30, true) || !Model(d.SM, h, kPoints, false)) return false;
  CopyDataPartToSmooth(d.S, d.SM);
  return true;
}

}  // namespace benchdocs
