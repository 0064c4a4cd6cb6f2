#pragma once
// Small soundings of every kind the USF writer serves, the same as those the
// golden files under golden/ were built from by hand.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/sounding_record.h"

namespace usftest {

inline void Fill(FArray<float>& a, int column, std::initializer_list<float> values) {
  int i = 1;
  for (float v : values) a(i++, column) = v;
}

// The header fields every fixture shares; the arrays sized from the counts.
inline SoundingData BaseSounding(const char* type, int points, int values, int rows, int sweeps = 1) {
  SoundingData d;
  SoundingDataHeader& h = d.H;
  h.DataType = type;
  h.SoundingName = "Line 3";
  h.Azimuth = 12.5f;
  h.SurveyDate = 20240115;
  h.SurveyTime = 10.5f;
  h.Easting = 1000.0f;
  h.Northing = 2000.0f;
  h.Elevation = 55.25f;
  h.LengthUnits = "(meters)";
  h.PointCount = points;
  h.ValueCount = values;
  h.AbscissaRows = rows;
  h.SweepCount = sweeps;
  h.FrameCount = 1;
  AllocateDataArrays(d);
  for (int k = 1; k <= sweeps; ++k) d.NSET(k) = points;  // a TEM fixture splits them itself
  return d;
}

inline SoundingData SchlumbergerIpMn() {
  SoundingData d = BaseSounding("Schlumberger Array", 3, 2, 2);
  d.H.IpUnits = "(mRad)";
  Fill(d.TIME, 1, {1.5f, 2.5f, 4.0f});
  Fill(d.TIME, 2, {0.5f, 0.5f, 1.0f});
  Fill(d.VOLTS, 1, {120.25f, 2500000.0f, -150000.0f});
  Fill(d.VOLTS, 2, {3.5f, 4.25f, 5.0f});
  d.LMASK(2, 1) = true;  // resistivity lines carry no mask
  return d;
}

inline SoundingData PoleDipoleInFeet() {
  SoundingData d = BaseSounding("Pole-Dipole Array", 2, 1, 1);
  d.H.SoundingName = "";
  d.H.LengthUnits = "(feet)";
  d.H.DipoleLength = 10.0f;
  Fill(d.TIME, 1, {5.0f, 10.0f});
  Fill(d.VOLTS, 1, {33.5f, 44.75f});
  return d;
}

inline SoundingData WennerVoltageCurrent() {
  SoundingData d = BaseSounding("Wenner Array", 2, 1, 1);
  d.H.VoltageCurrentData = true;
  AllocateDataArrays(d);  // three VOLTS columns: resistivity, voltage, current
  d.H.IpUnits = "(pfe)";
  Fill(d.TIME, 1, {2.0f, 4.0f});
  Fill(d.VOLTS, 1, {10.0f, 20.0f});
  Fill(d.VOLTS, 2, {0.5f, 0.25f});
  Fill(d.VOLTS, 3, {1.0f, 1.0f});
  return d;
}

inline SoundingData MaxMin(const char* type, int mode, int points) {
  SoundingData d = BaseSounding(type, points, 2, 3);
  d.H.SoundingMode = mode;
  if (points == 2) {
    Fill(d.TIME, 1, {1760.0f, 1760.0f});
    Fill(d.TIME, 2, {50.0f, 100.0f});
    Fill(d.TIME, 3, {1.0f, 1.0f});
    Fill(d.VOLTS, 1, {-5.5f, -2.0f});
    Fill(d.VOLTS, 2, {10.25f, 6.5f});
  }
  return d;
}

// Point 2 masked in the horizontal dipole, point 1 in the vertical.
inline SoundingData EmConductivity(int mode) {
  SoundingData d = BaseSounding("EM Conductivity Data", 2, 2, 3);
  d.H.SoundingMode = mode;
  Fill(d.TIME, 1, {9800.0f, 9800.0f});
  Fill(d.TIME, 2, {10.0f, 20.0f});
  Fill(d.TIME, 3, {1.0f, 1.0f});
  Fill(d.VOLTS, 1, {25.25f, 28.75f});
  Fill(d.VOLTS, 2, {31.5f, 35.0f});
  Fill(d.UVOLTS, 1, {5.0f, 6.0f});
  Fill(d.UVOLTS, 2, {5.0f, 4.5f});
  d.LMASK(2, 1) = true;
  d.LMASK(1, 2) = true;
  return d;
}

// Three sweeps, the second without points; delays and ramps; V/AMP.
inline SoundingData TemSweeps(const char* units = "(Uv/aMP)") {
  SoundingData d = BaseSounding("Central Loop TEM", 3, 1, 2, 3);
  d.H.VoltageUnits = units;
  d.H.CoilLocation = {5.0f, 6.0f};
  d.H.LoopSize = {100.0f, 50.0f};
  const float area[] = {100.0f, 100.0f, 50.0f}, amps[] = {10.0f, 2.0f, 2.5f}, ramp[] = {20.0f, 35.0f, 0.0f},
              freq[] = {25.0f, 25.0f, 6.25f}, shift[] = {2e-5f, 0.0f, 5e-6f};
  const int turns[] = {1, 2, 1}, last[] = {2, 2, 3};
  for (int k = 1; k <= 3; ++k) {
    d.AREA(k) = area[k - 1];
    d.AMPS(k) = amps[k - 1];
    d.RAMP(k) = ramp[k - 1];
    d.FREQ(k) = freq[k - 1];
    d.TSHIFT(k) = shift[k - 1];
    d.NTURNS(k) = turns[k - 1];
    d.NSET(k) = last[k - 1];
    d.KCALC(k) = 2 * k;
  }
  Fill(d.TIME, 1, {0.125f, 0.25f, 1.5f});
  float factor = units == std::string("(nV/A-m^2)") || units == std::string("(nT/sec)") ? 1000.0f : 1.0f;
  Fill(d.VOLTS, 1, {2.5f * factor, 1.25f * factor, 0.5f * factor});
  d.LMASK(3, 1) = true;
  return d;
}

}  // namespace usftest
