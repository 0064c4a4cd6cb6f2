#pragma once
// A small data set for the editors' grid tests: four points of distinct positive
// values (abscissa row j of point i 10 i + j, value column j 100 i + j), errors of 5,
// one sweep, one turn and 30 for each transmitter value.

#include "core/sounding_record.h"

inline SoundingData EditorPoints(const char* type, int valueCount, int timeRows, int voltsColumns) {
  SoundingData d;
  d.H.DataType = type;
  d.H.ValueCount = valueCount;
  d.H.PointCount = 4;
  d.H.SweepCount = 1;
  d.H.AbscissaRows = timeRows;
  d.H.LoopSize = {100.0f, 100.0f};
  d.TIME.allocate(4, timeRows);
  d.VOLTS.allocate(4, voltsColumns);
  d.UVOLTS.allocate(4, voltsColumns);
  d.UVOLTS.fill(5.0f);
  d.LMASK.allocate(4, 2);
  d.LOGDAT.allocate(2);
  d.NSET.allocate(1);
  d.NSET(1) = 4;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= timeRows; ++j) d.TIME(i, j) = 10.0f * static_cast<float>(i) + static_cast<float>(j);
    for (int j = 1; j <= voltsColumns; ++j)
      d.VOLTS(i, j) = 100.0f * static_cast<float>(i) + static_cast<float>(j);
  }
  for (FArray<float>* a : {&d.FREQ, &d.RAMP, &d.AREA, &d.AMPS}) {
    a->allocate(1);
    a->fill(30.0f);
  }
  d.NTURNS.allocate(1);
  d.NTURNS.fill(1);
  return d;
}

// EditorPoints in the sounding mode given, as voltage and current data or not.
inline SoundingData EditorPointsAs(const char* type, int valueCount, int timeRows, int voltsColumns,
                                   int mode = 0, bool voltageCurrent = false) {
  SoundingData d = EditorPoints(type, valueCount, timeRows, voltsColumns);
  d.H.SoundingMode = mode;
  d.H.VoltageCurrentData = voltageCurrent;
  return d;
}

// Central-loop TEM points with a repetition frequency the times allow.
inline SoundingData EditorTemPoints() {
  SoundingData d = EditorPointsAs("Central Loop TEM", 1, 1, 1);
  d.FREQ.fill(1.0f);
  return d;
}
