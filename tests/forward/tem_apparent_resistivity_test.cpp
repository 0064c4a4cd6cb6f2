#include "forward/tem_apparent_resistivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "forward/physical_constants.h"

namespace {

constexpr float kC1 = 1.1136656e-7f;
constexpr float kC2 = 2.010619e-7f;

// A TEM record of one sweep (or the given sweep ends) with gate times in ms.
SoundingRecord Tem(const char* type, std::vector<float> times, std::vector<int> nset = {}) {
  SoundingRecord r;
  auto& h = r.D.H;
  h.DataType = type;
  h.PointCount = static_cast<int>(times.size());
  h.ValueCount = 1;
  h.AbscissaRows = 1;
  if (nset.empty()) nset = {h.PointCount};
  h.SweepCount = static_cast<int>(nset.size());
  AllocateDataArrays(r.D);
  for (int i = 1; i <= h.PointCount; ++i) r.D.TIME(i, 1) = times[static_cast<std::size_t>(i - 1)];
  for (int j = 1; j <= h.SweepCount; ++j) {
    r.D.NSET(j) = nset[static_cast<std::size_t>(j - 1)];
    r.D.NTURNS(j) = 1;
    r.D.AMPS(j) = 1.0f;
    r.D.RAMP(j) = 0.0f;
  }
  return r;
}

std::vector<float> Convert(const SoundingRecord& r, const std::vector<float>& volts, float fill = 1e20f) {
  std::vector<float> out(volts.size(), fill);
  std::vector<float> times(volts.size());
  for (std::size_t i = 0; i < times.size(); ++i) times[i] = r.D.TIME(static_cast<int>(i) + 1, 1);
  TemApparentResistivity(times, volts, out, r.D.H.LoopSize[0], r.D.H.PointCount, r);
  return out;
}

TEST(TemApparentResistivity, CentralLoopAtTheCentreOfASquareLoop) {
  // Side s: a = s and A = s, so A a = s^2.
  SoundingRecord r = Tem("Central Loop TEM", {0.1f, 1.0f});
  r.D.H.LoopSize = {100.0f, 100.0f};
  r.D.NTURNS(1) = 2;
  r.D.AMPS(1) = 3.0f;
  const std::vector<float> v = {5e-3f, -2e-5f};
  const auto out = Convert(r, v);
  for (int i = 0; i < 2; ++i) {
    const float z = kMu0Short / (0.001f * r.D.TIME(i + 1, 1));
    const float expected =
        std::pow(2.0f * 3.0f * 1e4f * std::pow(z, 2.5f) / (std::fabs(v[i]) * kC1), 0.666667f);
    EXPECT_NEAR(std::fabs(out[i]) / expected, 1.0f, 1e-5) << i;
  }
  // A negative voltage gives the negative of the value for its magnitude.
  EXPECT_LT(out[1], 0.0f);
  // Later gates with proportionally smaller voltage: rho ~ (t^-2.5 / V)^(2/3).
  EXPECT_GT(out[0], 0.0f);
}

TEST(TemApparentResistivity, ReceiverOutsideTheLoopAndFieldComponents) {
  SoundingRecord loop = Tem("Fixed Loop TEM", {1.0f});
  loop.D.H.LoopSize = {100.0f, 50.0f};
  loop.D.H.CoilLocation = {80.0f, 0.0f};  // |Cx| > Lx/2: outside
  const float z = kMu0Short / 0.001f;
  auto out = Convert(loop, {1e-4f});
  EXPECT_NEAR(out[0] / std::pow(5000.0f * std::pow(z, 2.5f) / (1e-4f * kC1), 0.666667f), 1.0f, 1e-5);

  SoundingRecord radial = Tem("Cicular Loop Rad. H", {1.0f});
  radial.D.H.LoopSize = {100.0f, 50.0f};
  radial.D.H.CoilLocation = {30.0f, 40.0f};  // r = 50
  out = Convert(radial, {1e-4f});
  EXPECT_NEAR(out[0] / std::sqrt(5000.0f * 50.0f * z * z * z / (1e-4f * kC2)), 1.0f, 1e-5);

  // Horizontal component: inside and outside use different formulas.
  SoundingRecord horiz = Tem("Fixed Loop Horiz. H", {1.0f});
  horiz.D.H.LoopSize = {100.0f, 50.0f};
  horiz.D.H.CoilLocation = {10.0f, 0.0f};
  out = Convert(horiz, {1e-4f});
  EXPECT_NEAR(out[0] / (5000.0f * z * z / (1e-4f * kC2)), 1.0f, 1e-5);
  horiz.D.H.CoilLocation = {0.0f, 30.0f};  // |Cy| > Ly/2: outside, radial form with r = 30
  out = Convert(horiz, {1e-4f});
  EXPECT_NEAR(out[0] / std::sqrt(5000.0f * 30.0f * z * z * z / (1e-4f * kC2)), 1.0f, 1e-5);
}

TEST(TemApparentResistivity, PointsNotConvertedKeepTheCallersValue) {
  // Sweep ends at point 2 of 4; point 1 has a gate time of 0.
  SoundingRecord r = Tem("Central Loop TEM", {0.0f, 1.0f, 2.0f, 3.0f}, {2});
  r.D.H.LoopSize = {50.0f, 50.0f};
  const auto out = Convert(r, {1e-3f, 0.0f, 1e-3f, 1e-3f}, 1e20f);
  EXPECT_EQ(out[0], 1e20f);
  // A zero voltage gives a large finite value.
  EXPECT_TRUE(std::isfinite(out[1]));
  EXPECT_GT(out[1], 1e10f);
  EXPECT_EQ(out[2], 1e20f);
  EXPECT_EQ(out[3], 1e20f);
}

TEST(TemApparentResistivity, SweepEndsBeyondThePointsAreClipped) {
  SoundingRecord r = Tem("Coincident Loop TEM", {1.0f, 2.0f}, {1, 500});
  r.D.H.LoopSize = {50.0f, 50.0f};
  const auto out = Convert(r, {1e-3f, 1e-3f}, 1e20f);
  EXPECT_NE(out[0], 1e20f);
  EXPECT_NE(out[1], 1e20f);
  // Per-sweep arrays shorter than SweepCount are not read past their end.
  r.D.H.SweepCount = 5;
  const auto again = Convert(r, {1e-3f, 1e-3f}, 1e20f);
  EXPECT_EQ(again, out);
}

TEST(TemApparentResistivity, CoincidentLoop) {
  SoundingRecord r = Tem("Coincident Loop TEM", {1.0f, 1.0f, 1.0f});
  r.D.H.LoopSize = {100.0f, 100.0f};
  const auto out = Convert(r, {0.0f, 2e-3f, -2e-3f});
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_GT(out[1], 0.0f);
  EXPECT_EQ(out[2], -out[1]);
  // The series: x = (|V| t / (2513.2 L))^(2/3), y = x P(x)^2; rho = 1e-4 L^2 / (t y).
  const float x = std::pow(2e-3f * 1.0f / (2513.2f * 100.0f), 0.6666667f);
  double p = 0;
  for (int c = 0; c < 9; ++c) p += CoincidentLoopSeries[c] * std::pow(x, c);
  EXPECT_NEAR(out[1] / (1e-4f * 1e4f / (1.0f * x * static_cast<float>(p * p))), 1.0f, 1e-5);

  // "V/Amp" voltages are scaled by 1e6 before the series; other units are not.
  r.D.H.VoltageUnits = "V/Amp";
  const auto scaled = Convert(r, {0.0f, 2e-9f, -2e-9f});
  EXPECT_NEAR(scaled[1] / out[1], 1.0f, 1e-5);
}

TEST(TemApparentResistivity, CoincidentLoopGateCorrections) {
  SoundingRecord r = Tem("Coincident Loop TEM", {1.0f, 1.0f});
  r.D.H.LoopSize = {100.0f, 100.0f};
  const auto plain = Convert(r, {2e-3f, 2e-3f});
  // One abscissa row: times used as they stand.
  r.D.H.AbscissaRows = 2;
  AllocateDataArrays(r.D);
  r.D.NSET(1) = 2;
  r.D.NTURNS(1) = 1;
  r.D.AMPS(1) = 1;
  r.D.RAMP(1) = 1.0f;  // microseconds-scale ramp: tr = 0.001 ms
  r.D.TIME(1, 1) = 1.0f;
  r.D.TIME(2, 1) = 1.0f;
  r.D.TIME(1, 2) = 0.1f;  // narrow gate: no correction
  r.D.TIME(2, 2) = 1.0f;  // wide gate: t = 1 + 0.05, then 1.05 + 0.07
  const auto corrected = Convert(r, {2e-3f, 2e-3f});
  EXPECT_EQ(corrected[0], plain[0]);
  SoundingRecord late = Tem("Coincident Loop TEM", {1.12f});
  late.D.H.LoopSize = {100.0f, 100.0f};
  EXPECT_NEAR(corrected[1] / Convert(late, {2e-3f})[0], 1.0f, 1e-6);
  // The ramp correction applies to every Sirotem system: t = 1.05 - 0.0005, then + 0.07.
  late.D.TIME(1, 1) = 1.05f - 0.0005f + 0.07f;
  for (const char* system : {"Sirotem", "Sirotem MK-2", "Sirotem MK-3"}) {
    r.D.H.SystemName = system;
    const auto sirotem = Convert(r, {2e-3f, 2e-3f});
    EXPECT_NEAR(sirotem[1] / Convert(late, {2e-3f})[0], 1.0f, 1e-6) << system;
  }
  r.D.H.SystemName = "Geonics";
  EXPECT_EQ(Convert(r, {2e-3f, 2e-3f})[1], corrected[1]);
}

TEST(TemApparentResistivity, GroundedWire) {
  // "LOTEM Generic" wins over every data type, the coincident loop included.
  SoundingRecord r = Tem("Coincident Loop TEM", {1.0f, 2.0f});
  r.D.H.SystemName = "LOTEM Generic";
  r.D.H.LoopSize = {1000.0f, 0.0f};
  r.D.H.CoilLocation = {3.0f, 4.0f};  // offset 5 > 1: R = R0
  const float k = 100.0f * 1000.0f * (0.005f * 4.0f) / (1.047198e-9f * 3125.0f);
  auto out = Convert(r, {2e-3f, -1e-3f});
  EXPECT_NEAR(out[0] / (2e-3f / k), 1.0f, 1e-6);
  EXPECT_NEAR(out[1] / (-1e-3f / k), 1.0f, 1e-6);

  // On the wire's axis K = 0: the voltage over 1e-30.
  r.D.H.CoilLocation = {3.0f, 0.0f};
  out = Convert(r, {2e-3f, 0.0f});
  EXPECT_NEAR(out[0], 2e27f, 1e21f);

  // Close to the wire: the distance comes from the element integral. A receiver
  // beside the element's centre at 0.5 has G ~ 0.01 / d^5, so R stays near d.
  r.D.H.CoilLocation = {0.0f, 0.5f};
  out = Convert(r, {2e-3f, 0.0f});
  const float knear = 100.0f * 1000.0f * (0.005f * 0.5f) / (1.047198e-9f * std::pow(0.5f, 5.0f));
  EXPECT_NEAR(out[0] / (2e-3f / knear), 1.0f, 1e-3);
}

}  // namespace
