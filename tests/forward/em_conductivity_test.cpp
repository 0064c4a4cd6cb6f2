
#include <gtest/gtest.h>

#include <cmath>

#include "em_test_records.h"
#include "forward/em_conductivity_forward.h"

namespace {

using emtest::MakeRecord;
using emtest::SetGeometry;

constexpr const char* kType = "EM Conductivity Data";

SoundingRecord Emc(std::initializer_list<float> sigma, std::initializer_list<float> t, float height,
                   bool depths = false) {
  SoundingRecord r = MakeRecord(kType, 1, 3, sigma, t, depths);
  SetGeometry(r, 6400.0f, 10.0f, height);
  return r;
}

TEST(EmConductivityHalfSpace, ClosedForms) {
  // Low induction: Q = x/2.
  EXPECT_EQ(HalfSpaceResponseA(4e-6f), 2e-6f);
  EXPECT_EQ(HalfSpaceResponseB(4e-6f), 2e-6f);
  // x = 1: Q = 0.06190 (vertical dipole) and 0.25960 (horizontal dipole).
  EXPECT_NEAR(HalfSpaceResponseA(1.0f), 0.061895, 2e-6);
  EXPECT_NEAR(HalfSpaceResponseB(1.0f), 0.259604, 2e-6);
}

TEST(CalcEmConductivity, SingleLayer) {
  // x < 5e-6 gives the layer's conductivity in both columns.
  SoundingRecord r = MakeRecord(kType, 1, 3, {10.0f}, {});
  SetGeometry(r, 1.0f, 10.0f, 0.0f);
  CalcEmConductivity(r);
  EXPECT_FLOAT_EQ(r.SVOLT(1, 1), 10.0f);
  EXPECT_FLOAT_EQ(r.SVOLT(1, 2), 10.0f);

  // x = 1: 0.5192 sigma (horizontal dipole) and 0.1238 sigma (vertical dipole).
  // x = 0.0005 omega mu0 s^2 sigma with s = 10, sigma = 10.
  const float f = 1.0f / (0.0005f * 6.283186f * 1.256637e-6f * 100.0f * 10.0f);
  SetGeometry(r, f, 10.0f, 0.0f);
  CalcEmConductivity(r);
  EXPECT_NEAR(r.SVOLT(1, 1), 5.192f, 5e-4);
  EXPECT_NEAR(r.SVOLT(1, 2), 1.238f, 5e-4);

  // 10 mS/m at 6400 Hz, s = 10 m, height 0.
  SoundingRecord w = Emc({10.0f}, {}, 0.0f);
  CalcEmConductivity(w);
  EXPECT_NEAR(w.SVOLT(1, 1), 9.155f, 0.005);
  EXPECT_NEAR(w.SVOLT(1, 2), 8.316f, 0.005);
}

TEST(CalcEmConductivity, TwoLayerWorkedValues) {
  // 10 over 100 mS/m, boundary at 5 m.
  SoundingRecord r = Emc({10.0f, 100.0f}, {5.0f}, 0.0f);
  CalcEmConductivity(r);
  EXPECT_NEAR(r.SVOLT(1, 1), 27.6f, 0.05);
  EXPECT_NEAR(r.SVOLT(1, 2), 35.0f, 0.05);
  // The same at 1 m height.
  SoundingRecord h = Emc({10.0f, 100.0f}, {5.0f}, 1.0f);
  CalcEmConductivity(h);
  EXPECT_NEAR(h.SVOLT(1, 1), 22.2f, 0.05);
  EXPECT_NEAR(h.SVOLT(1, 2), 30.8f, 0.05);
  EXPECT_TRUE(static_cast<bool>(h.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(h.Saved));
}

TEST(CalcEmConductivity, SoundingModeSelectsColumnsAndCount) {
  SoundingRecord both = Emc({10.0f, 100.0f}, {5.0f}, 1.0f);
  CalcEmConductivity(both);

  struct Case {
    int mode;
    bool col1, col2;
  };
  for (const Case c : {Case{2, true, false}, Case{3, false, true}, Case{0, true, true}}) {
    SCOPED_TRACE(c.mode);
    SoundingRecord r = Emc({10.0f, 100.0f}, {5.0f}, 1.0f);
    r.D.H.SoundingMode = c.mode;
    r.SVOLT.fill(-7.0f);
    // Observed values that are twice the calculated ones: log residual log10(0.5) each.
    r.D.VOLTS(1, 1) = 2 * both.SVOLT(1, 1);
    r.D.VOLTS(1, 2) = 2 * both.SVOLT(1, 2);
    CalcEmConductivity(r);
    // Each dipole at a positive height gives the value it gives alongside the other.
    EXPECT_EQ(r.SVOLT(1, 1), c.col1 ? both.SVOLT(1, 1) : -7.0f);
    EXPECT_EQ(r.SVOLT(1, 2), c.col2 ? both.SVOLT(1, 2) : -7.0f);
    // One residual per computed value, each counted once: a factor 2 everywhere is 100 per cent.
    EXPECT_NEAR(r.LogMisfit, (std::pow(10.0f, std::log10(2.0f)) - 1.0f) * 100.0f, 1e-3);
    EXPECT_EQ(r.PercentMisfit, r.LogMisfit);
  }
}

TEST(CalcEmConductivity, FeetConvertSpacingAndHeight) {
  SoundingRecord ft = Emc({10.0f, 100.0f}, {5.0f}, 0.0f);
  ft.D.H.LengthUnits = "(feet)";
  SetGeometry(ft, 6400.0f, 10.0f / 0.3048f, 1.0f / 0.3048f);
  SoundingRecord m = Emc({10.0f, 100.0f}, {5.0f}, 1.0f);
  CalcEmConductivity(ft);
  CalcEmConductivity(m);
  EXPECT_NEAR(ft.SVOLT(1, 1), m.SVOLT(1, 1), 1e-4);
  EXPECT_NEAR(ft.SVOLT(1, 2), m.SVOLT(1, 2), 1e-4);
}

TEST(CalcEmConductivity, Misfit) {
  SoundingRecord r = Emc({10.0f}, {}, 0.0f);
  CalcEmConductivity(r);
  // Calculated equal to observed adds 0.
  r.D.VOLTS(1, 1) = r.SVOLT(1, 1);
  r.D.VOLTS(1, 2) = r.SVOLT(1, 2);
  CalcEmConductivity(r);
  EXPECT_EQ(r.LogMisfit, 0.0f);
  EXPECT_EQ(r.PercentMisfit, 0.0f);

  // One value off by a factor 10, the other exact: r = sqrt(1/2).
  r.D.VOLTS(1, 1) = 10 * r.SVOLT(1, 1);
  CalcEmConductivity(r);
  EXPECT_NEAR(r.LogMisfit, (std::pow(10.0f, std::sqrt(0.5f)) - 1) * 100, 1e-3);

  // An empty cell is missing, not data.
  r.D.VOLTS(1, 1) = kEmptyValue;
  CalcEmConductivity(r);
  EXPECT_EQ(r.LogMisfit, 0.0f);

  // Every value masked (with UseMasks): a misfit of 0 as in the DC models, not
  // the figure of the run before.
  r.D.H.UseMasks = true;
  r.D.LMASK.fill(true);
  r.LogMisfit = 12.0f;
  r.PercentMisfit = 13.0f;
  r.SyntheticsValid = false;
  CalcEmConductivity(r);
  EXPECT_EQ(r.LogMisfit, 0.0f);
  EXPECT_EQ(r.PercentMisfit, 0.0f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));

  // A zero observation becomes 1e-20 in the data.
  r.D.VOLTS(1, 2) = 0.0f;
  CalcEmConductivity(r);
  EXPECT_EQ(r.D.VOLTS(1, 2), 1e-20f);
}

TEST(CalcEmConductivity, InvalidModels) {
  struct Case {
    const char* what;
    SoundingRecord r;
    bool invalid;
  };
  Case cases[] = {
      {"first depth 0, three layers", Emc({10.0f, 100.0f, 20.0f}, {0.0f, 5.0f}, 0.0f, true), true},
      {"depths out of order", Emc({10.0f, 100.0f, 20.0f}, {8.0f, 5.0f}, 0.0f, true), true},
      {"two layers, depth 0", Emc({10.0f, 100.0f}, {0.0f}, 0.0f, true), true},
      {"two layers, depth 5", Emc({10.0f, 100.0f}, {5.0f}, 0.0f, true), false},
      {"zero top-layer conductivity", Emc({0.0f, 100.0f}, {5.0f}, 0.0f), true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.r.SVOLT.fill(3.0f);
    CalcEmConductivity(c.r);
    if (c.invalid) {
      EXPECT_EQ(c.r.LogMisfit, 1e10f);
      EXPECT_EQ(c.r.PercentMisfit, 1e10f);
      EXPECT_EQ(c.r.SVOLT(1, 1), 1e20f);
      EXPECT_EQ(c.r.SVOLT(1, 2), 3.0f);
      EXPECT_FALSE(static_cast<bool>(c.r.SyntheticsValid));
    } else {
      EXPECT_TRUE(static_cast<bool>(c.r.SyntheticsValid));
      EXPECT_TRUE(std::isfinite(c.r.SVOLT(1, 1)));
    }
  }
}

// A point without a coil spacing has no value; the misfit over the other point
// is no figure for the curve until that point is masked.
TEST(CalcEmConductivity, PointWithoutSpacingLeavesTheMisfitUnrated) {
  SoundingRecord r = MakeRecord(kType, 2, 3, {10.0f}, {});
  SetGeometry(r, 6400.0f, 10.0f, 0.0f);
  r.D.TIME(1, 2) = 0.0f;
  r.D.VOLTS(2, 1) = 9.155f;
  r.D.VOLTS(2, 2) = 8.316f;
  CalcEmConductivity(r);
  EXPECT_EQ(r.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(1, 2), 1e20f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_EQ(r.LogMisfit, kUnratedMisfit);
  EXPECT_EQ(r.PercentMisfit, kUnratedMisfit);
  r.D.H.UseMasks = true;
  r.D.LMASK(1, 1) = true;
  r.D.LMASK(1, 2) = true;
  CalcEmConductivity(r);
  EXPECT_LT(r.LogMisfit, 0.2f);
}

}  // namespace
