#pragma once
// Small layered models for the model editor's tests.

#include <vector>

#include "core/sounding_record.h"

namespace modeltest {

// A model of the given layer values (resistivities, then IP values when ip is given)
// and boundaries (thicknesses, or depths with depthsGiven); every bound 0, every flag off.
inline void SetModel(SoundingRecord& r, const std::vector<float>& rho, const std::vector<float>& boundaries,
                     bool depthsGiven = false, const std::vector<float>& ip = {}) {
  LayerModel& m = r.M;
  m.LayerCount = static_cast<int>(rho.size());
  m.ValuesPerLayer = ip.empty() ? 1 : 2;
  m.DepthsGiven = depthsGiven;
  AllocateModelArrays(m);
  int j = 1;
  for (float v : rho) m.PAR(j++) = v;
  for (float v : ip) m.PAR(j++) = v;
  for (float v : boundaries) m.PAR(j++) = v;
}

inline std::vector<float> Values(const FArray<float>& a) {
  std::vector<float> out;
  for (int i = 1; i <= a.size(); ++i) out.push_back(a(i));
  return out;
}

inline std::vector<bool> Flags(const FArray<Logical>& a) {
  std::vector<bool> out;
  for (int i = 1; i <= a.size(); ++i) out.push_back(static_cast<bool>(a(i)));
  return out;
}

}  // namespace modeltest
