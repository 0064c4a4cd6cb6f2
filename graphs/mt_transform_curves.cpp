// Two-pass Bostick and Niblett curves for the model graph and its scaling.

#include "graphs/mt_transform_curves.h"

#include <algorithm>
#include <new>
#include <span>

#include "forward/mt_forward.h"
#include "graphs/record_extents.h"
#include "inversion/depth_transforms.h"

namespace {

// One transform of values (rho, or rho then phase for Niblett: 2 points entries).
void Transform(MtTransform kind, const std::vector<float>& x, const std::vector<float>& values, int points,
               std::vector<float>& out, int& n, const std::vector<Logical>& mask, bool useAll) {
  n = 0;
  if (kind == MtTransform::kBostick) {
    BostickTransform(x, std::span<const float>(values.data(), static_cast<std::size_t>(points)), points, out,
                     n, mask, useAll);
  } else {
    NiblettTransform(x, values, points, out, n, mask, useAll);
  }
  n = std::clamp(n, 0, points);
}

// Columns 1 and 2 of a (point, column) array, one after the other (2 points entries).
void RhoAndPhase(const FArray<float>& a, int points, std::vector<float>& out) {
  for (int i = 1; i <= points; ++i) {
    out[static_cast<std::size_t>(i - 1)] = ValueAt(a, i, 1);
    out[static_cast<std::size_t>(points + i - 1)] = ValueAt(a, i, 2);
  }
}

}  // namespace

int MtTransformCurve(const SoundingRecord& layered, MtTransform kind, std::vector<float>& out, int& n) {
  n = 0;
  const int points = PointsOf(layered);
  const SoundingDataHeader& h = layered.D.H;
  std::vector<float> x, values;
  std::vector<Logical> mask;
  try {
    out.assign(2 * static_cast<std::size_t>(points), 0.0f);
    x.resize(static_cast<std::size_t>(points));
    values.resize(2 * static_cast<std::size_t>(points));
    mask.resize(static_cast<std::size_t>(points));
  } catch (const std::bad_alloc&) {
    return 1;
  }
  if (points == 0) return 0;
  for (int i = 1; i <= points; ++i) {
    x[static_cast<std::size_t>(i - 1)] = ValueAt(layered.D.TIME, i, 1);
    mask[static_cast<std::size_t>(i - 1)] = FlagAt(layered.D.LMASK, i, 1);
  }
  const bool useAll = static_cast<bool>(h.UseMasks);

  RhoAndPhase(layered.D.VOLTS, points, values);
  Transform(kind, x, values, points, out, n, mask, useAll);
  if (n <= 2) return 0;

  // The work model: the transform points as n layers whose bottoms are the
  // first n - 1 depths. Its data part views the sounding's arrays, except the
  // observed values, which the MT forward model may rewrite (zeros): those are
  // its own copy, so drawing never changes the sounding.
  SoundingRecord work;
  CopyDataPartToSmooth(layered, work);
  try {
    work.D.VOLTS = layered.D.VOLTS;
  } catch (const std::bad_alloc&) {
    n = 0;
    return 1;
  }
  work.M.LayerCount = n;
  work.M.ValuesPerLayer = 1;
  work.M.ParameterCount = 2 * n - 1;
  work.M.DepthsGiven = true;
  if (work.M.PAR.allocate(2 * n - 1) != 0 || work.SVOLT.allocate(points, std::max(h.ValueCount, 2)) != 0) {
    n = 0;
    return 1;
  }
  for (int i = 1; i <= 2 * n - 1; ++i) work.M.PAR(i) = out[static_cast<std::size_t>(i - 1)];
  for (int j = 1; j <= work.SVOLT.extent2(); ++j) {
    for (int i = 1; i <= points; ++i) work.SVOLT(i, j) = kEmptyValue;
  }
  CalcMT(work);

  RhoAndPhase(work.SVOLT, points, values);
  Transform(kind, x, values, points, out, n, mask, useAll);
  return 0;
}
