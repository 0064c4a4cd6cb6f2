#include "forward/maxmin_forward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string_view>

#include "em_test_records.h"
#include "forward/forward_state.h"
#include "forward/maxmin_layered_earth.h"

namespace {

using emtest::MakeRecord;
using emtest::SetGeometry;

// Frequency that makes X = omega mu0 s^2 / rho = 1 for s = 10 m, rho = 100 ohm-m.
constexpr float kUnitXFrequency = 1.0f / (2.0f * 6.283186f * 6.283185e-7f);

struct CoilCase {
  const char* type;
  float in_phase, quadrature;  // percent
};

TEST(MaxMinHalfSpace, ClosedFormsAtUnitX) {
  const ComplexF hcp = HalfSpaceHorizontalCoplanar(1.0f);
  const ComplexF vcp = HalfSpaceVerticalCoplanar(1.0f);
  EXPECT_NEAR(100 * (hcp.real() - 1), 8.960, 0.005);
  EXPECT_NEAR(100 * hcp.imag(), 8.080, 0.005);
  EXPECT_NEAR(100 * (vcp.real() - 1), 5.919, 0.005);
  EXPECT_NEAR(100 * vcp.imag(), 16.090, 0.005);
  // Both tend to the free-space field 1 + 0i.
  EXPECT_NEAR(HalfSpaceHorizontalCoplanar(1e-3f).real(), 1.0f, 1e-3);
  EXPECT_NEAR(HalfSpaceVerticalCoplanar(1e-3f).real(), 1.0f, 1e-3);
}

// The closed forms in long double: the reference for low induction numbers,
// where single-precision evaluation turns into rounding noise.
std::complex<long double> HalfSpaceReference(bool horizontal, long double X) {
  const std::complex<long double> ix(0.0L, X);
  const std::complex<long double> p = std::sqrt(ix);
  if (horizontal) {
    const auto w = std::exp(-p) * (9.0L + 9.0L * p + ix * (4.0L + p));
    return {-2.0L * w.imag() / X, -2.0L * (9.0L - w.real()) / X};
  }
  const auto w = std::exp(-p) * (3.0L + 3.0L * p + ix);
  return {2.0L * (1.0L + w.imag() / X), 2.0L * (3.0L - w.real()) / X};
}

// A half-space sounding at X = 1e-4, 1e-3 and 1e-2 (25 m coils at about 20 Hz
// to 2 kHz over 1000 ohm-m): in-phase and quadrature in percent within 1e-4 of
// the primary field (0.01 %) of the closed forms in long double.
TEST(CalcMaxMin, HalfSpaceAtLowInductionNumbers) {
  for (const char* type : {"Horizontal Coplanar", "Vertical Coplanar", "Vertical Coaxial"}) {
    for (float X : {1e-4f, 1e-3f, 1e-2f}) {
      SCOPED_TRACE(testing::Message() << type << " X=" << X);
      SoundingRecord r = MakeRecord(type, 1, 3, {1000.0f}, {});
      SetGeometry(r, X * kUnitXFrequency * 1.6f, 25.0f, 0.0f);
      CalcMaxMin(r);
      const long double x = MaxMinWork.TwiceInductionParameter;
      const auto hcp = HalfSpaceReference(true, x);
      const auto vcp = HalfSpaceReference(false, x);
      std::complex<long double> secondary;
      if (std::string_view(type) == "Horizontal Coplanar") secondary = hcp - 1.0L;
      if (std::string_view(type) == "Vertical Coplanar") secondary = vcp - 1.0L;
      if (std::string_view(type) == "Vertical Coaxial") secondary = (vcp - hcp) / 2.0L;
      EXPECT_NEAR(r.SVOLT(1, 1), static_cast<double>(100.0L * secondary.real()), 1e-2);
      EXPECT_NEAR(r.SVOLT(1, 2), static_cast<double>(100.0L * secondary.imag()), 1e-2);
    }
  }
}

TEST(CalcMaxMin, OneLayerAtZeroHeightDependsOnlyOnX) {
  const CoilCase cases[] = {{"Horizontal Coplanar", 8.96f, 8.08f},
                            {"Vertical Coplanar", 5.92f, 16.09f},
                            {"Vertical Coaxial", -1.52f, 4.01f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SoundingRecord r = MakeRecord(c.type, 1, 3, {100.0f}, {});
    SetGeometry(r, kUnitXFrequency, 10.0f, 0.0f);
    CalcMaxMin(r);
    EXPECT_NEAR(r.SVOLT(1, 1), c.in_phase, 0.006);
    EXPECT_NEAR(r.SVOLT(1, 2), c.quadrature, 0.006);
    // The same X from another spacing and resistivity.
    SoundingRecord r2 = MakeRecord(c.type, 1, 3, {400.0f}, {});
    SetGeometry(r2, kUnitXFrequency, 20.0f, 0.0f);
    CalcMaxMin(r2);
    EXPECT_NEAR(r2.SVOLT(1, 1), r.SVOLT(1, 1), 1e-3);
    EXPECT_NEAR(r2.SVOLT(1, 2), r.SVOLT(1, 2), 1e-3);
  }
}

// 100 ohm-m over 10 ohm-m, boundary at 20 m, f = 1000 Hz, s = 50 m.
TEST(CalcMaxMin, TwoLayerWorkedValues) {
  struct Case {
    const char* type;
    float height;
    float in_phase, quadrature;
  };
  const Case cases[] = {{"Horizontal Coplanar", 0.0f, 9.9f, 9.2f},
                        {"Vertical Coplanar", 0.0f, 6.2f, 10.2f},
                        {"Vertical Coaxial", 0.0f, -1.9f, 0.5f},
                        {"Horizontal Coplanar", 10.0f, 7.2f, 7.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " h=" << c.height);
    SoundingRecord r = MakeRecord(c.type, 1, 3, {100.0f, 10.0f}, {20.0f});
    SetGeometry(r, 1000.0f, 50.0f, c.height);
    CalcMaxMin(r);
    EXPECT_NEAR(r.SVOLT(1, 1), c.in_phase, 0.05);
    EXPECT_NEAR(r.SVOLT(1, 2), c.quadrature, 0.05);
    EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
    EXPECT_FALSE(static_cast<bool>(r.Saved));
  }
}

TEST(CalcMaxMin, EqualLayersGiveTheHalfSpace) {
  for (const char* type : {"Horizontal Coplanar", "Vertical Coplanar", "Vertical Coaxial"}) {
    SCOPED_TRACE(type);
    SoundingRecord one = MakeRecord(type, 1, 3, {100.0f}, {});
    SoundingRecord two = MakeRecord(type, 1, 3, {100.0f, 100.0f}, {20.0f});
    SetGeometry(one, 1000.0f, 50.0f, 0.0f);
    SetGeometry(two, 1000.0f, 50.0f, 0.0f);
    CalcMaxMin(one);
    CalcMaxMin(two);
    EXPECT_NEAR(two.SVOLT(1, 1), one.SVOLT(1, 1), 1e-3);
    EXPECT_NEAR(two.SVOLT(1, 2), one.SVOLT(1, 2), 1e-3);
  }
  // At a positive height the height kernel alone gives the whole field; over a
  // deep boundary it approaches the half-space at that height, and the
  // half-space at height tends to the zero-height closed form as h -> 0.
  SoundingRecord low = MakeRecord("Horizontal Coplanar", 1, 3, {100.0f, 100.0f}, {20.0f});
  SetGeometry(low, 1000.0f, 50.0f, 0.01f);
  CalcMaxMin(low);
  SoundingRecord ground = MakeRecord("Horizontal Coplanar", 1, 3, {100.0f}, {});
  SetGeometry(ground, 1000.0f, 50.0f, 0.0f);
  CalcMaxMin(ground);
  EXPECT_NEAR(low.SVOLT(1, 1), ground.SVOLT(1, 1), 0.02);
  EXPECT_NEAR(low.SVOLT(1, 2), ground.SVOLT(1, 2), 0.02);
}

TEST(CalcMaxMin, HeightHandling) {
  auto run = [](const char* type, float height, const char* units = "(meters)", float s = 50.0f) {
    SoundingRecord r = MakeRecord(type, 1, 3, {100.0f, 10.0f}, {20.0f});
    r.D.H.LengthUnits = units;
    SetGeometry(r, 1000.0f, s, height);
    CalcMaxMin(r);
    return std::pair<float, float>(r.SVOLT(1, 1), r.SVOLT(1, 2));
  };
  // Horizontal coplanar: a negative height is height 0.
  EXPECT_EQ(run("Horizontal Coplanar", -5.0f), run("Horizontal Coplanar", 0.0f));
  // Vertical coils ignore the height row.
  EXPECT_EQ(run("Vertical Coplanar", 10.0f), run("Vertical Coplanar", 0.0f));
  EXPECT_EQ(run("Vertical Coaxial", 10.0f), run("Vertical Coaxial", 0.0f));
  // Feet: spacing 100 and height 10 are 30.48 m and 3.048 m.
  EXPECT_EQ(run("Horizontal Coplanar", 10.0f, "(feet)", 100.0f),
            run("Horizontal Coplanar", 3.048f, "(meters)", 30.48f));
}

TEST(CalcMaxMin, MisfitIsRmsDifferenceInPercent) {
  SoundingRecord r = MakeRecord("Vertical Coplanar", 2, 3, {100.0f}, {});
  SetGeometry(r, kUnitXFrequency, 10.0f, 0.0f);
  CalcMaxMin(r);
  // Observed values off by 1, 2, 3 and 4 percent: RMS sqrt(30/4).
  r.D.VOLTS(1, 1) = r.SVOLT(1, 1) + 1;
  r.D.VOLTS(1, 2) = r.SVOLT(1, 2) - 2;
  r.D.VOLTS(2, 1) = r.SVOLT(2, 1) + 3;
  r.D.VOLTS(2, 2) = r.SVOLT(2, 2) - 4;
  CalcMaxMin(r);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(7.5f), 1e-5);
  EXPECT_EQ(r.PercentMisfit, r.LogMisfit);

  // Masks count only with UseMasks.
  r.D.LMASK(2, 2) = true;
  CalcMaxMin(r);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(7.5f), 1e-5);
  r.D.H.UseMasks = true;
  CalcMaxMin(r);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(14.0f / 3.0f), 1e-5);

  // An empty cell (1e20) is a missing observation, not data.
  r.D.VOLTS(2, 1) = kEmptyValue;
  CalcMaxMin(r);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(5.0f / 2.0f), 1e-5);

  // Every value masked: misfit 0, synthetics valid.
  r.D.LMASK.fill(true);
  r.SyntheticsValid = false;
  CalcMaxMin(r);
  EXPECT_EQ(r.LogMisfit, 0.0f);
  EXPECT_EQ(r.PercentMisfit, 0.0f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
}

TEST(CalcMaxMin, ZeroObservationBecomesTiny) {
  SoundingRecord r = MakeRecord("Horizontal Coplanar", 1, 3, {100.0f}, {});
  SetGeometry(r, 1000.0f, 50.0f, 0.0f);
  r.D.VOLTS(1, 2) = 0.0f;
  CalcMaxMin(r);
  EXPECT_EQ(r.D.VOLTS(1, 2), 1e-20f);
  EXPECT_EQ(r.D.VOLTS(1, 1), 1.0f);
}

// An invalid model, or a geometry with which no point has a value: no
// synthetic, so no misfit is shown (neither 0.00 % nor the run before's).
TEST(CalcMaxMin, InvalidModelsAndEmptyGeometriesGiveNoSynthetic) {
  // Depths 10, 10 on three layers.
  SoundingRecord r = MakeRecord("Horizontal Coplanar", 2, 3, {100.0f, 10.0f, 50.0f}, {10.0f, 10.0f}, true);
  SetGeometry(r, 1000.0f, 50.0f, 0.0f);
  r.SVOLT.fill(5.0f);
  r.SyntheticsValid = true;
  r.Saved = true;
  CalcMaxMin(r);
  EXPECT_EQ(r.LogMisfit, 1e10f);
  EXPECT_EQ(r.PercentMisfit, 1e10f);
  EXPECT_EQ(r.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(2, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(1, 2), 5.0f);
  EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_TRUE(static_cast<bool>(r.Saved));

  // Spacing 0, or frequency 0, at every point.
  const float geometry[2][2] = {{1000.0f, 0.0f}, {0.0f, 50.0f}};  // frequency, spacing
  for (const auto& g : geometry) {
    SoundingRecord e = MakeRecord("Horizontal Coplanar", 2, 3, {100.0f, 10.0f}, {10.0f});
    SetGeometry(e, g[0], g[1], 0.0f);
    e.SyntheticsValid = true;
    e.PercentMisfit = 7.26f;
    CalcMaxMin(e);
    EXPECT_EQ(e.SVOLT(1, 1), 1e20f) << g[1];
    EXPECT_EQ(e.SVOLT(2, 2), 1e20f) << g[1];
    EXPECT_EQ(e.PercentMisfit, 1e10f) << g[1];
    EXPECT_FALSE(static_cast<bool>(e.SyntheticsValid)) << g[1];
  }

  // A zero resistivity has no layer ratio: the same outcome, nothing divides by zero.
  SoundingRecord z = MakeRecord("Vertical Coplanar", 1, 3, {100.0f, 0.0f}, {10.0f});
  SetGeometry(z, 1000.0f, 50.0f, 0.0f);
  CalcMaxMin(z);
  EXPECT_EQ(z.LogMisfit, 1e10f);
  EXPECT_EQ(z.SVOLT(1, 1), 1e20f);

  // Depths that rise are accepted and equal the same thicknesses.
  SoundingRecord d = MakeRecord("Vertical Coplanar", 1, 3, {100.0f, 10.0f, 50.0f}, {10.0f, 30.0f}, true);
  SoundingRecord t = MakeRecord("Vertical Coplanar", 1, 3, {100.0f, 10.0f, 50.0f}, {10.0f, 20.0f});
  SetGeometry(d, 1000.0f, 50.0f, 0.0f);
  SetGeometry(t, 1000.0f, 50.0f, 0.0f);
  CalcMaxMin(d);
  CalcMaxMin(t);
  EXPECT_EQ(d.SVOLT(1, 1), t.SVOLT(1, 1));
  EXPECT_EQ(d.SVOLT(1, 2), t.SVOLT(1, 2));
}

// A point without a frequency has no value; the misfit over the other point
// is no figure for the curve until that point is masked.
TEST(CalcMaxMin, PointWithoutFrequencyLeavesTheMisfitUnrated) {
  SoundingRecord r = MakeRecord("Horizontal Coplanar", 2, 3, {100.0f}, {});
  SetGeometry(r, 1000.0f, 50.0f, 0.0f);
  r.D.TIME(2, 1) = 0.0f;
  CalcMaxMin(r);
  EXPECT_EQ(r.SVOLT(2, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(2, 2), 1e20f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_EQ(r.LogMisfit, kUnratedMisfit);
  EXPECT_EQ(r.PercentMisfit, kUnratedMisfit);
  r.D.H.UseMasks = true;
  r.D.LMASK(2, 1) = true;
  r.D.LMASK(2, 2) = true;
  CalcMaxMin(r);
  const float d1 = r.SVOLT(1, 1) - 1.0f, d2 = r.SVOLT(1, 2) - 1.0f;
  EXPECT_NEAR(r.LogMisfit, std::sqrt((d1 * d1 + d2 * d2) / 2), 1e-5);
}

TEST(CalcMaxMin, NothingToDo) {
  SoundingRecord r = MakeRecord("Horizontal Coplanar", 1, 3, {100.0f}, {});
  r.D.H.PointCount = 0;
  r.LogMisfit = 3.0f;
  CalcMaxMin(r);
  EXPECT_EQ(r.LogMisfit, 3.0f);
  EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
}

}  // namespace
