#pragma once
// Layer stripping of the resistivity transform for the automatic layered-model
// estimate (estimate_model.h).

#include <vector>

// The layer table the stripping produces: resistivities rho(1..count) in
// ohm-m and unscaled thicknesses h(1..count-1) (h(count) is unused), stored
// at index i - 1.
struct StrippedLayers {
  std::vector<float> rho;
  std::vector<float> h;
  int count = 0;
  int passes = 0;  // passes run, the last one the result
};

// Layer stripping of transform samples t(1..m) at wavenumbers lambda(1..m)
// (1/length, decreasing), vectors indexed from 0. rho1 is the resistivity of
// the top layer (> 0). The tolerance band starts at 1 percent and widens by
// half at every repeat until a pass gives only positive thicknesses. The
// table is sized to the samples: at most m + 1 layers.
StrippedLayers StripLayers(const std::vector<float>& t, const std::vector<float>& lambda, float rho1);
