// ForwardDc and CalcResIP: the default sounding (22 Schlumberger points,
// 7 layers; goal under 0.2 ms), an ordinary seven-layer earth on its spacings
// for Schlumberger, Wenner and pole-pole (goal: within 1.15 times the
// single-precision filters these arrays once took), each array on 30 points and 5 layers (goal:
// each within twice the Schlumberger array), the IP model on 30 points, a
// two-layer model of contrast 1e6 either way over 41 spacings and a 30-layer
// model of contrasts to 1e6 over 41 points for each array, which the filter
// cannot follow (goal under 5 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

#include "core/sounding_record.h"
#include "forward/dc_forward.h"
#include "forward/ip_forward.h"
#include "forward/segment_shifts.h"

namespace {

const char* const kArrays[] = {"Schlumberger Array", "Wenner Array",        "Pole-Pole Array",
                               "Polar Dipole Array", "Perpendicular Array", "Dipole-Dipole Array",
                               "Pole-Dipole Array"};

void BM_ForwardDcDefaultSounding(benchmark::State& state) {
  SoundingRecord s, sm;
  BuildDefaultSounding(s, sm);
  SHIFTP(s);
  for (auto _ : state) {
    ForwardDc(s);
    benchmark::DoNotOptimize(s.LogMisfit);
  }
}
BENCHMARK(BM_ForwardDcDefaultSounding)->Unit(benchmark::kMicrosecond);

// The default sounding's 22 spacings (AB/2 4 to 909 m) over an ordinary
// seven-layer earth: 100 / 30 / 300 / 10 / 200 / 50 / 1000 ohm-m (span 100,
// neighbours up to 30 apart), the default thicknesses 1, 3.5, 5, 10, 75 and
// 200 m. Schlumberger with the sounding's MN; Wenner and pole-pole take AB/2
// as their spacing.
void BM_ForwardDcSevenLayers(benchmark::State& state) {
  const char* type = kArrays[state.range(0)];
  state.SetLabel(type);
  SoundingRecord s, sm;
  BuildDefaultSounding(s, sm);
  SHIFTP(s);
  s.D.H.DataType = type;
  const float rho[] = {100, 30, 300, 10, 200, 50, 1000};
  for (int k = 1; k <= 7; ++k) s.M.PAR(k) = rho[k - 1];
  for (auto _ : state) {
    ForwardDc(s);
    benchmark::DoNotOptimize(s.LogMisfit);
  }
}
BENCHMARK(BM_ForwardDcSevenLayers)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// 30 points, 5 layers; dipole arrays take n = 1..30 with a 10 m dipole, the
// others spacings from 1 to 1000 m. valuesPerLayer 2 adds IP values.
SoundingRecord ThirtyPoints(const char* type, int valuesPerLayer) {
  constexpr int np = 30;
  const std::string_view t = type;
  const bool dipole = t == "Dipole-Dipole Array" || t == "Pole-Dipole Array";
  SoundingRecord r;
  SoundingDataHeader& h = r.D.H;
  h.DataType = type;
  h.PointCount = np;
  h.ValueCount = valuesPerLayer;
  h.AbscissaRows = 1;
  h.DipoleLength = 10.0f;
  h.ShiftReference = 3;
  h.IpUnits = "(mSec)";
  r.D.TIME.allocate(np, 1);
  r.D.VOLTS.allocate(np, valuesPerLayer);
  r.D.LMASK.allocate(np, valuesPerLayer);
  r.SVOLT.allocate(np, valuesPerLayer);
  for (int i = 1; i <= np; ++i) {
    r.D.TIME(i, 1) = dipole ? static_cast<float>(i) : std::pow(10.0f, 3.0f * (i - 1) / (np - 1));
    r.D.VOLTS(i, 1) = 50.0f;
    if (valuesPerLayer > 1) r.D.VOLTS(i, 2) = 8.0f;
  }
  r.M.LayerCount = 5;
  r.M.ValuesPerLayer = valuesPerLayer;
  AllocateModelArrays(r.M);
  const float rho[] = {100, 20, 300, 50, 1000};
  const float ip[] = {5, 30, 10, 2, 1};
  const float thick[] = {2, 8, 20, 60};
  int k = 1;
  for (float v : rho) r.M.PAR(k++) = v;
  if (valuesPerLayer > 1)
    for (float v : ip) r.M.PAR(k++) = v;
  for (float v : thick) r.M.PAR(k++) = v;
  return r;
}

void BM_ForwardDcArray(benchmark::State& state) {
  const char* type = kArrays[state.range(0)];
  state.SetLabel(type);
  SoundingRecord r = ThirtyPoints(type, 1);
  for (auto _ : state) {
    ForwardDc(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_ForwardDcArray)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// A record of the given type on 41 points: n = 1..41 for the dipole arrays,
// spacings from 1 m to 10 km for the others.
SoundingRecord FortyOnePoints(const char* type) {
  constexpr int np = 41;
  SoundingRecord r = ThirtyPoints(type, 1);
  const std::string_view t = type;
  const bool dipole = t == "Dipole-Dipole Array" || t == "Pole-Dipole Array";
  r.D.H.PointCount = np;
  r.D.TIME.allocate(np, 1);
  r.D.VOLTS.allocate(np, 1);
  r.D.LMASK.allocate(np, 1);
  r.SVOLT.allocate(np, 1);
  for (int i = 1; i <= np; ++i) {
    r.D.TIME(i, 1) = dipole ? static_cast<float>(i) : std::pow(10.0f, 4.0f * (i - 1) / (np - 1));
    r.D.VOLTS(i, 1) = 50.0f;
  }
  return r;
}

// 41 Schlumberger spacings from 1 m to 10 km over a 10 m top layer; range(0)
// 1: resistive below (1 / 1e6 ohm-m), 0: conductive below (1e6 / 1).
void BM_ForwardDcHighContrast(benchmark::State& state) {
  SoundingRecord r = FortyOnePoints("Schlumberger Array");
  r.M.LayerCount = 2;
  AllocateModelArrays(r.M);
  const bool resistiveBelow = state.range(0) == 1;
  r.M.PAR(1) = resistiveBelow ? 1.0f : 1e6f;
  r.M.PAR(2) = resistiveBelow ? 1e6f : 1.0f;
  r.M.PAR(3) = 10.0f;
  state.SetLabel(resistiveBelow ? "1 / 1e6" : "1e6 / 1");
  for (auto _ : state) {
    ForwardDc(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_ForwardDcHighContrast)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// 30 layers whose resistivities climb and fall between 1 and 1e6 ohm-m
// (adjacent contrasts up to 1e6), thicknesses 1 to 40 m, over 41 spacings
// (dipole arrays n = 1..41 with a 10 m dipole, the others 1 m to 10 km):
// beyond the filter, so integrated numerically (goal under 5 ms).
void BM_ForwardDcThirtyLayers(benchmark::State& state) {
  constexpr int nl = 30;
  const char* type = kArrays[state.range(0)];
  state.SetLabel(type);
  SoundingRecord r = FortyOnePoints(type);
  r.M.LayerCount = nl;
  AllocateModelArrays(r.M);
  const float rho[] = {10, 1e6f, 1, 1e4f, 3e5f, 30, 1, 1e3f, 1e6f, 300};
  for (int k = 1; k <= nl; ++k) r.M.PAR(k) = rho[(k * 7) % 10];
  for (int k = 1; k < nl; ++k) r.M.PAR(nl + k) = 1.0f + static_cast<float>((k * 13) % 40);
  for (auto _ : state) {
    ForwardDc(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_ForwardDcThirtyLayers)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// Values far below the top layer's resistivity: 30 layers of 2 m falling by 3
// from 3^29 ohm-m over 41 spacings (dipole arrays n = 1..41 with a 2 m
// dipole), most of them integrated along the complex ray.
void BM_ForwardDcFarBelowTop(benchmark::State& state) {
  constexpr int nl = 30;
  const char* type = kArrays[state.range(0)];
  state.SetLabel(type);
  SoundingRecord r = FortyOnePoints(type);
  r.D.H.DipoleLength = 2.0f;
  r.M.LayerCount = nl;
  AllocateModelArrays(r.M);
  for (int k = 1; k <= nl; ++k) r.M.PAR(k) = std::pow(3.0f, static_cast<float>(nl - k));
  for (int k = 1; k < nl; ++k) r.M.PAR(nl + k) = 2.0f;
  for (auto _ : state) {
    ForwardDc(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_ForwardDcFarBelowTop)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_CalcResIP(benchmark::State& state) {
  SoundingRecord r = ThirtyPoints("Schlumberger Array", 2);
  for (auto _ : state) {
    CalcResIP(r);
    benchmark::DoNotOptimize(r.LogMisfit);
  }
}
BENCHMARK(BM_CalcResIP)->Unit(benchmark::kMicrosecond);

}  // namespace
