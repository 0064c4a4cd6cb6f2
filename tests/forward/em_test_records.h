#pragma once
// Small records for the EM, MT and TEM forward-model tests.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/sounding_record.h"

namespace emtest {

// A record of the given type with `points` points of 2 value columns and
// `rows` abscissa rows, and a one-value-per-layer model: the layer values,
// then the thicknesses (or depths).
inline SoundingRecord MakeRecord(std::string_view type, int points, int rows,
                                 std::initializer_list<float> layers,
                                 std::initializer_list<float> thicknesses, bool depths = false) {
  SoundingRecord r;
  auto& h = r.D.H;
  h.DataType = type;
  h.PointCount = points;
  h.ValueCount = 2;
  h.AbscissaRows = rows;
  h.SweepCount = 1;
  h.LengthUnits = "(meters)";
  h.SoundingMode = 1;
  AllocateDataArrays(r.D);
  r.M.LayerCount = static_cast<int>(layers.size());
  r.M.ValuesPerLayer = 1;
  r.M.DepthsGiven = depths;
  AllocateModelArrays(r.M);
  int k = 1;
  for (float v : layers) r.M.PAR(k++) = v;
  for (float t : thicknesses) r.M.PAR(k++) = t;
  AllocateSynthetics(r, h);
  r.D.VOLTS.fill(1.0f);
  return r;
}

// Sets the three abscissa rows (frequency, spacing, height) of every point.
inline void SetGeometry(SoundingRecord& r, float frequency, float spacing, float height) {
  for (int i = 1; i <= r.D.H.PointCount; ++i) {
    r.D.TIME(i, 1) = frequency;
    r.D.TIME(i, 2) = spacing;
    r.D.TIME(i, 3) = height;
  }
}

}  // namespace emtest
