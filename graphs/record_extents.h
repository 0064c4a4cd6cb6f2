#pragma once
// Reading a sounding record for drawing without trusting its counts. A record
// opened from a project file may carry counts that its arrays do not match
// (FrameCount 3, ValuesPerLayer 3, NSET beyond PointCount, a validity flag
// whose result array was never stored); the graphs clamp every count to what
// the arrays hold and read a missing element as the empty value.

#include <algorithm>

#include "core/sounding_record.h"

// Element (i, j) of a (point, column) array, or kEmptyValue outside its extents.
inline float ValueAt(const FArray<float>& a, int i, int j) {
  return (i >= 1 && i <= a.extent1() && j >= 1 && j <= a.extent2()) ? a(i, j) : kEmptyValue;
}
// Element i of a one-extent array, or fallback outside it.
template <typename T>
T ElementOr(const FArray<T>& a, int i, T fallback) {
  return (i >= 1 && i <= a.size()) ? a(i) : fallback;
}
inline bool FlagAt(const FArray<Logical>& a, int i, int j) {
  return i >= 1 && i <= a.extent1() && j >= 1 && j <= a.extent2() && static_cast<bool>(a(i, j));
}
inline bool FlagAt(const FArray<Logical>& a, int i) {
  return i >= 1 && i <= a.size() && static_cast<bool>(a(i));
}

// Data-graph frames to draw: FrameCount clamped to 0..min(2, arraySize).
inline int DrawnFrameCount(const SoundingRecord& r, int arraySize = 2) {
  return std::clamp(r.D.H.FrameCount, 0, std::clamp(arraySize, 0, 2));
}
// Model panels: ValuesPerLayer clamped to 0..2.
inline int ModelPanelCount(const SoundingRecord& r) { return std::clamp(r.M.ValuesPerLayer, 0, 2); }

// Points 1..PointCount (0 when negative).
inline int PointsOf(const SoundingRecord& r) { return std::max(r.D.H.PointCount, 0); }

// Points first..last of sweep j of r, with last clamped to `points` and first
// after the previous sweep's end; last < first for an empty (or broken) sweep.
struct SweepRange {
  int first = 1, last = 0;
  int count() const { return std::max(last - first + 1, 0); }
};
inline SweepRange SweepPoints(const SoundingRecord& r, int j, int points) {
  const int prev = j > 1 ? ElementOr(r.D.NSET, j - 1, 0) : 0;
  SweepRange s;
  s.first = std::max(prev, 0) + 1;
  s.last = std::min(ElementOr(r.D.NSET, j, 0), points);
  return s;
}
// Sweeps 1..SweepCount that have an NSET entry.
inline int SweepsOf(const SoundingRecord& r) { return std::clamp(r.D.H.SweepCount, 0, r.D.NSET.size()); }
// Colour of sweep j (KCALC); sweeps beyond KCALC take its first entry, else colour 0.
inline int SweepColour(const SoundingRecord& r, int j) {
  if (j >= 1 && j <= r.D.KCALC.size()) return r.D.KCALC(j);
  return ElementOr(r.D.KCALC, 1, 0);
}

// SyntheticsValid with an SVOLT that holds column `column` of every point.
inline bool SyntheticsUsable(const SoundingRecord& r, int column) {
  return static_cast<bool>(r.SyntheticsValid) && r.SVOLT.extent1() >= PointsOf(r) &&
         r.SVOLT.extent2() >= column;
}

// The layered model's shape when PAR holds all of it: layers, values per layer
// as stored, the position of the boundary block; usable false otherwise.
struct ModelShape {
  bool usable = false;
  int layers = 0, kinds = 0, parameters = 0, boundaryStart = 0;
};
inline ModelShape ShapeOf(const SoundingRecord& r) {
  ModelShape m;
  m.layers = r.M.LayerCount;
  m.kinds = r.M.ValuesPerLayer;
  m.parameters = r.M.ParameterCount;
  if (m.layers <= 0 || m.kinds <= 0 || m.parameters <= 0) return m;
  const long needed = static_cast<long>(m.kinds) * m.layers + m.layers - 1;
  m.boundaryStart = m.kinds * m.layers + 1;
  m.usable = needed <= m.parameters && r.M.PAR.size() >= m.parameters;
  return m;
}
// EquivalenceValid with an EQUIVA of (2 N, N), N = ParameterCount.
inline bool EquivalentsUsable(const SoundingRecord& r) {
  const int n = r.M.ParameterCount;
  return static_cast<bool>(r.EquivalenceValid) && n > 0 && r.EQUIVA.extent1() >= 2 * n &&
         r.EQUIVA.extent2() >= n;
}
// Parameter p fixed (LFIX(p)); a missing entry counts as free.
inline bool ParameterFixed(const SoundingRecord& r, int p) { return FlagAt(r.M.LFIX, p); }
