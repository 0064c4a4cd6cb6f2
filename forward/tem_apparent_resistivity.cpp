/*
 * Converts TEM gate voltages to late-time apparent resistivity in one of three ways, chosen by
 * system name and then data type. TemApparentResistivity clips the point count to the shortest
 * span before it dispatches. The coincident-loop and loop branches walk the points sweep by sweep
 * through NSET, with per-sweep RAMP, AMPS and NTURNS. The grounded-wire branch converts every
 * point with a single geometric factor. Results go straight into the caller's span, and skipped
 * points keep what it held.
 */
#include "forward/tem_apparent_resistivity.h"

#include <algorithm>
#include <cmath>

#include "forward/physical_constants.h"

// Polynomial coefficients in x, lowest power first, summed in double by CoincidentLoop.
const float CoincidentLoopSeries[9] = {1.71f,  2.381f, 6.492f,  20.88f,  71.9f,
                                       255.9f, 955.9f, 3378.0f, 12361.0f};

namespace {

constexpr float kC1 = 1.1136656e-7f;   // 2.5 (4 pi)^1.5 1e-9
constexpr float kC2 = 2.010619e-7f;    // 64 pi 1e-9
constexpr float kWire = 1.047198e-9f;  // pi/3 1e-9

// A negative voltage gives -|rho|, so the sign of the reading carries into the result.
float WithSign(float rho, float v) { return v >= 0.0f ? rho : -std::fabs(rho); }

// The range of points of sweep j (1-based, inclusive), clipped to 1..n; empty
// when the sweep's last point is not after the previous sweep's.
struct Range {
  int first, last;
};
// For example NSET = {5, 12} with n = 10 gives points 6..10 for sweep 2; when NSET(j) <=
// NSET(j-1), first exceeds last and the sweep converts nothing.
Range SweepRange(const SoundingRecord& r, int j, int n) {
  const int prev = j > 1 ? r.D.NSET(j - 1) : 0;
  return {std::max(prev, 0) + 1, std::min(r.D.NSET(j), n)};
}

int UsableSweeps(const SoundingRecord& r) {
  const auto& d = r.D;
  int sweeps = d.H.SweepCount;
  // Limited to the shortest per-sweep array, so indexing NSET, RAMP, AMPS and NTURNS by sweep
  // stays in bounds.
  sweeps = std::min({sweeps, d.NSET.size(), d.RAMP.size(), d.AMPS.size(), d.NTURNS.size()});
  return std::max(sweeps, 0);
}

void GroundedWire(std::span<const float> volts, std::span<float> out, float lx, int n,
                  const SoundingRecord& r) {
  const float d = r.D.H.CoilLocation[1];
  const float u = r.D.H.CoilLocation[0];
  const float r0 = std::sqrt(u * u + d * d);
  float dist = r0;
  // Close to the wire and off its axis: the distance at which a point element
  // gives the integral of (v^2 + d^2)^-2.5 over a 0.01 element centred at u.
  if (d != 0.0f && (std::fabs(u) <= 1e-30f || std::fabs(d / u) > 0.002f) && r0 <= 1.0f) {
    // d enters the integrand as the offset across the wire and u as the position along it.
    const double dd = d;
    auto f = [dd](double v) {
      return v * (2.0 * v * v + 3.0 * dd * dd) / (3.0 * dd * dd * dd * dd * std::pow(v * v + dd * dd, 1.5));
    };
    const float g =
        static_cast<float>(f(static_cast<double>(u + 0.005f)) - f(static_cast<double>(u - 0.005f)));
    // The fifth root inverts the r^-5 falloff of a point element; a zero integral leaves dist at
    // r0.
    if (g != 0.0f) dist = std::pow(0.01f / std::fabs(g), 0.2f);
  }
  const float k = 100.0f * lx * (0.005f * d) / (kWire * (dist * dist * dist * dist * dist));
  // The 1e-30 keeps a zero factor from dividing by zero.
  for (int i = 0; i < n; ++i) out[i] = volts[i] / std::fabs(k + 1e-30f);
}

void CoincidentLoop(std::span<const float> times, std::span<const float> volts, std::span<float> out, float l,
                    int n, const SoundingRecord& r) {
  const auto& h = r.D.H;
  // Gate widths are used only when TIME has a second row reaching all n points.
  const bool widths = h.AbscissaRows > 1 && r.D.TIME.extent2() >= 2 && r.D.TIME.extent1() >= n;
  // Every Sirotem system ("Sirotem", "Sirotem MK-2", "Sirotem MK-3") has the ramp correction.
  const bool sirotem = h.SystemName.view().substr(0, 7) == "Sirotem";
  const float scale = h.VoltageUnits == "V/Amp" ? 1e6f : 1.0f;
  const int sweeps = UsableSweeps(r);
  for (int j = 1; j <= sweeps; ++j) {
    const float ramp = 0.001f * r.D.RAMP(j);
    const Range pts = SweepRange(r, j, n);
    for (int i = pts.first; i <= pts.last; ++i) {
      const float v = volts[i - 1];
      // A zero voltage gives zero resistivity without the transform.
      if (v == 0.0f) {
        out[i - 1] = 0.0f;
        continue;
      }
      float t = times[i - 1];
      if (widths) {
        const float w = r.D.TIME(i, 2);
        // Example: t = 1, w = 0.6 gives t = 1.03, then 0.6 > 0.515 adds 0.042 for t = 1.072;
        // Sirotem systems first subtract half the ramp once t exceeds 0.8 ramps.
        if (w > 0.5f * t) t += 0.05f * w;
        if (sirotem && t / ramp > 0.8f) t -= 0.5f * ramp;
        if (w > 0.5f * t) t += 0.07f * w;
      }
      // The series has no meaning before the gate opens.
      if (!(t > 0.0f)) continue;
      // The series runs in x = (|scale v| t / (2513.2 L))^(2/3).
      const float x = std::pow(std::fabs(scale * v) * t / (2513.2f * l), 0.6666667f);
      double p = 0.0;
      float xk = 1.0f;
      for (int c = 0; c < 9; ++c) {
        p += static_cast<double>(CoincidentLoopSeries[c] * xk);
        xk *= x;
      }
      const float pf = static_cast<float>(p);
      float y = x * (pf * pf);
      // Above y = 1.4 and again above 2.8 a power-law term is added to y.
      if (y >= 2.8f) {
        y += 0.004018f * std::pow(y, 4.01364f);
      } else if (y >= 1.4f) {
        y += 0.001635f * std::pow(y, 4.892f);
      }
      const float rho = 1e-4f * l * l / (t * y);
      out[i - 1] = WithSign(rho, v);
    }
  }
}

void LoopConfigurations(std::span<const float> times, std::span<const float> volts, std::span<float> out,
                        float lx, int n, const SoundingRecord& r) {
  const auto& h = r.D.H;
  enum class Kind { Radial, Horizontal, Loop };
  Kind kind = Kind::Loop;
  if (h.DataType == "Fixed Loop Radial H" || h.DataType == "Cicular Loop Rad. H") kind = Kind::Radial;
  if (h.DataType == "Fixed Loop Horiz. H") kind = Kind::Horizontal;
  const float ly = h.LoopSize[1];
  const float cx = h.CoilLocation[0], cy = h.CoilLocation[1];
  // Outside means beyond half a side in x or y, and both sides must be positive.
  const bool outside = lx > 0.0f && ly > 0.0f && (std::fabs(cx) > lx / 2.0f || std::fabs(cy) > ly / 2.0f);

  float a = 0.0f, area = 0.0f;
  if (kind != Kind::Loop) {
    a = std::sqrt(cx * cx + cy * cy);
    area = lx * ly;
  } else if (lx > 0.0f && ly > 0.0f && !outside) {
    a = (std::fabs(ly / 2.0f - cy) + std::fabs(ly / 2.0f + cy) + std::fabs(lx / 2.0f - cx) +
         std::fabs(lx / 2.0f + cx)) /
        2.0f;
    area = std::sqrt(lx * ly);
  } else if (lx > 0.0f) {
    a = cy / 2.0f;
    area = lx;
  } else {
    a = cx / 2.0f;
    area = ly;
  }

  const int sweeps = UsableSweeps(r);
  for (int j = 1; j <= sweeps; ++j) {
    const float turns = static_cast<float>(r.D.NTURNS(j));
    const float amps = r.D.AMPS(j);
    const Range pts = SweepRange(r, j, n);
    for (int i = pts.first; i <= pts.last; ++i) {
      const float t = times[i - 1];
      if (t <= 0.0f) continue;
      // Gate times are in ms, so z = mu0 / t in seconds.
      const float z = kMu0Short / (0.001f * t);
      const float v = volts[i - 1];
      const float vp = std::fabs(v) + 1e-30f;
      float rho;
      // Radial fields, and horizontal fields outside the loop, take a square root; the loop
      // formulas take the 2/3 power.
      if (kind == Kind::Radial || (kind == Kind::Horizontal && outside)) {
        rho = std::sqrt(turns * amps * area * a * (z * z * z) / (vp * kC2));
      } else if (kind == Kind::Horizontal) {
        rho = turns * amps * area * (z * z) / (vp * kC2);
      } else if (outside) {
        rho = std::pow(turns * amps * lx * ly * std::pow(z, 2.5f) / (vp * kC1), 0.666667f);
      } else {
        rho = std::pow(turns * amps * area * a * std::pow(z, 2.5f) / (vp * kC1), 0.666667f);
      }
      out[i - 1] = WithSign(rho, v);
    }
  }
}

}  // namespace

void TemApparentResistivity(std::span<const float> times, std::span<const float> voltages,
                            std::span<float> result, float loop_side, int point_count,
                            const SoundingRecord& r) {
  const int n = std::min({point_count, static_cast<int>(times.size()), static_cast<int>(voltages.size()),
                          static_cast<int>(result.size())});
  if (n <= 0) return;
  // The system name is checked before the data type, so a LOTEM Generic record is always the
  // grounded wire.
  if (r.D.H.SystemName == "LOTEM Generic") {
    GroundedWire(voltages, result, loop_side, n, r);
  } else if (r.D.H.DataType == "Coincident Loop TEM") {
    CoincidentLoop(times, voltages, result, loop_side, n, r);
  } else {
    LoopConfigurations(times, voltages, result, loop_side, n, r);
  }
}
