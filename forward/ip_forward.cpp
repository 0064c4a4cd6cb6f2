// CalcResIP: apparent resistivity and apparent IP by the resistivity-perturbation
// method: ForwardDc on the model with every resistivity raised by its IP value,
// then on the plain model; the apparent IP is the scaled relative difference.

#include "forward/ip_forward.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/abs_range.h"
#include "forward/dc_forward.h"
#include "forward/forward_contract.h"

namespace {

// Misfit over value columns 1..ncols (SumSquaredResiduals). Column 1 always,
// and every column outside linear-IP mode, by log ratio; IP columns in
// linear-IP mode by difference over the observed value (floored).
void FormResIpMisfit(SoundingRecord& r, int ncols, bool linearIp, float ipFloor) {
  const MisfitSum m = SumSquaredResiduals(r, ncols, [&](int, int j, float syn, float obs) {
    if (j < 2 || !linearIp) return LogRatioResidual(0, j, syn, obs);
    float d = obs == 0.0f ? ipFloor : obs;
    if (std::fabs(d) <= 1.0f) d = std::copysign(ipFloor, d);
    return (obs - syn) / d;
  });
  // The IP synthetic derives from the resistivity one: without it, nothing.
  StoreDcMisfit(r, m, linearIp);
}

}  // namespace

float IpFloorDefault(const SoundingDataHeader& h) { return h.IpUnits == "(pfe)" ? 0.5f : 5.0f; }

void CalcResIP(SoundingRecord& r) {
  const SoundingDataHeader& h = r.D.H;
  LayerModel& m = r.M;
  const int np = h.PointCount;
  const int n = m.LayerCount;
  if (np <= 0 || n <= 0) return;
  // Without an IP column (one value per point) or without IP values in the
  // model, only the apparent resistivity is computed.
  if (h.ValueCount < 2 || m.ValuesPerLayer < 2) {
    ForwardDc(r);
    return;
  }
  if (!ForwardArraysFit(r, 2)) return;
  if (LayeredModelInvalid(r)) {
    MarkInvalidModel(r);
    return;
  }

  const bool pfe = h.IpUnits == "(pfe)";
  const float scale = pfe ? 100.0f : 1000.0f;
  const float floorDefault = IpFloorDefault(h);

  // Linear-IP mode from the first non-positive observed IP value; the floor is
  // the smallest usable magnitude from that point on, or the default if larger.
  bool linearIp = false;
  float ipFloor = floorDefault;
  for (int i = 1; i <= np; ++i) {
    if (r.D.VOLTS(i, 2) <= 0.0f) {
      linearIp = true;
      float amin = 1e30f;
      float amax = -1e30f;
      AbsRange(&r.D.VOLTS(i, 2), np - i + 1, amin, amax);
      ipFloor = std::max(floorDefault, amin);
      break;
    }
  }

  static std::vector<float> savedRho;
  static std::vector<float> raisedRhoA;
  savedRho.assign(static_cast<std::size_t>(n), 0.0f);
  raisedRhoA.assign(static_cast<std::size_t>(np), 0.0f);
  // Both runs one way, the one that reaches the further of the two models.
  DcMethod method = DcMethodFor(r);
  for (int k = 1; k <= n; ++k) {
    savedRho[k - 1] = m.PAR(k);
    m.PAR(k) = (m.PAR(n + k) + scale) * m.PAR(k) / scale;
  }
  method = std::max(method, DcMethodFor(r));
  ForwardDcWith(r, method);
  for (int i = 1; i <= np; ++i) raisedRhoA[i - 1] = r.SVOLT(i, 1);
  for (int k = 1; k <= n; ++k) m.PAR(k) = savedRho[k - 1];
  ForwardDcWith(r, method);
  for (int i = 1; i <= np; ++i) {
    const float rhoA = r.SVOLT(i, 1);
    const bool empty = rhoA >= kMissingValue || raisedRhoA[i - 1] >= kMissingValue;
    r.SVOLT(i, 2) = empty ? kEmptyValue : scale * (raisedRhoA[i - 1] - rhoA) / rhoA;
  }

  // Columns beyond 2 get no synthetic here, so they take no part in the misfit.
  FormResIpMisfit(r, 2, linearIp, ipFloor);
}
