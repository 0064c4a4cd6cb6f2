#pragma once
// Small sounding records for the DC forward-model tests.

#include <cmath>
#include <vector>

#include "core/sounding_record.h"

struct DcSoundingSpec {
  const char* dataType = "Schlumberger Array";
  std::vector<float> spacings;  // TIME row 1
  std::vector<float> mn;        // TIME row 2 (AbscissaRows 2 when given)
  std::vector<float> rho;       // layer resistivities, ohm-m
  std::vector<float> thick;     // thicknesses (or depths with depthsGiven)
  std::vector<float> ip;        // layer IP values (ValuesPerLayer 2 when given)
  int valueCount = 1;
  bool depthsGiven = false;
  float dipoleLength = 0.0f;
};

// A record with the given points and model: observed values 1.0, no masks,
// UseMasks FALSE, no segment shift (ShiftReference 3), flags FALSE, Saved TRUE.
inline SoundingRecord MakeDcSounding(const DcSoundingSpec& s) {
  SoundingRecord r;
  SoundingDataHeader& h = r.D.H;
  const int np = static_cast<int>(s.spacings.size());
  h.DataType = s.dataType;
  h.PointCount = np;
  h.ValueCount = s.valueCount;
  h.AbscissaRows = s.mn.empty() ? 1 : 2;
  h.SweepCount = 1;
  h.DipoleLength = s.dipoleLength;
  h.ShiftReference = 3;
  h.ShiftTarget = 2;
  h.IpUnits = "(pfe)";
  r.D.TIME.allocate(np, h.AbscissaRows);
  r.D.VOLTS.allocate(np, s.valueCount);
  r.D.UVOLTS.allocate(np, s.valueCount);
  r.D.LMASK.allocate(np, s.valueCount);
  r.D.NSET.allocate(1);
  r.D.NSET(1) = np;
  r.SVOLT.allocate(np, s.valueCount);
  r.D.VOLTS.fill(1.0f);
  for (int i = 1; i <= np; ++i) {
    r.D.TIME(i, 1) = s.spacings[i - 1];
    if (!s.mn.empty()) r.D.TIME(i, 2) = s.mn[i - 1];
  }
  LayerModel& m = r.M;
  m.LayerCount = static_cast<int>(s.rho.size());
  m.ValuesPerLayer = s.ip.empty() ? 1 : 2;
  m.ParameterCount = m.ValuesPerLayer * m.LayerCount + m.LayerCount - 1;
  m.DepthsGiven = s.depthsGiven;
  AllocateModelArrays(m);
  int k = 1;
  for (float v : s.rho) m.PAR(k++) = v;
  for (float v : s.ip) m.PAR(k++) = v;
  for (float v : s.thick) m.PAR(k++) = v;
  r.Saved = true;
  return r;
}

// n spacings spread evenly in log from lo to hi.
inline std::vector<float> LogSpacings(float lo, float hi, int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(lo * std::pow(hi / lo, static_cast<float>(i) / (n - 1)));
  return v;
}
