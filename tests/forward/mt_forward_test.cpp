#include "forward/mt_forward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "em_test_records.h"

namespace {

using emtest::MakeRecord;

constexpr const char* kType = "Magnetotelluric Data";

// An MT record with the given frequencies (Hz).
SoundingRecord Mt(std::initializer_list<float> rho, std::initializer_list<float> t,
                  std::initializer_list<float> freqs, bool depths = false) {
  SoundingRecord r = MakeRecord(kType, static_cast<int>(freqs.size()), 1, rho, t, depths);
  int i = 1;
  for (float f : freqs) r.D.TIME(i++, 1) = f;
  return r;
}

TEST(CalcMT, HalfSpaceAtEveryFrequency) {
  SoundingRecord r = Mt({100.0f}, {}, {1e-3f, 0.1f, 1.0f, 100.0f, 1e4f});
  CalcMT(r);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    // The recursion's mu0 (1.2566e-6) against the divisor's 4 pi 1e-7.
    EXPECT_NEAR(r.SVOLT(i, 1), 99.997f, 0.001f);
    EXPECT_NEAR(r.SVOLT(i, 2), 45.0f, 0.001f);
  }
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(r.Saved));
}

TEST(CalcMT, LayeredEarthLimits) {
  // 10 ohm-m over 1000 ohm-m, boundary at 100 m: high frequencies see the top
  // layer, low frequencies the resistive basement (phase below 45 degrees).
  LayerModel m = Mt({10.0f, 1000.0f}, {100.0f}, {1.0f}).M;
  EXPECT_NEAR(MtApparentResistivity(1.0f / 1e5f, m), 10.0f, 0.01f);
  EXPECT_NEAR(MtPhase(1.0f / 1e5f, m), 45.0f, 0.01f);
  EXPECT_NEAR(MtApparentResistivity(1e6f, m), 1000.0f, 20.0f);
  EXPECT_LT(MtPhase(10.0f, m), 45.0f);
  // A conductor under a resistive cover: the phase rises above 45 degrees where
  // the apparent resistivity falls towards the conductor.
  LayerModel c = Mt({1000.0f, 10.0f, 1000.0f}, {500.0f, 100.0f}, {1.0f}).M;
  float largest = 0.0f;
  for (float t = 1e-5f; t < 100.0f; t *= 2.0f) largest = std::max(largest, MtPhase(t, c));
  EXPECT_GT(largest, 60.0f);
}

TEST(CalcMT, MisfitOverResistivityAndPhase) {
  SoundingRecord r = Mt({100.0f}, {}, {1.0f, 10.0f});
  CalcMT(r);
  // Resistivity observed at twice the synthetic, phase at 45 when the synthetic is 45:
  // residuals log10(0.5), 0 per point.
  for (int i = 1; i <= 2; ++i) {
    r.D.VOLTS(i, 1) = 2 * r.SVOLT(i, 1);
    r.D.VOLTS(i, 2) = r.SVOLT(i, 2);
  }
  CalcMT(r);
  const float lr = std::log10(2.0f);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(2 * lr * lr / 4), 1e-6);
  EXPECT_NEAR(r.PercentMisfit, (std::pow(10.0f, r.LogMisfit) - 1) * 100, 1e-4);

  // Phases enter through +45 degrees: observed 15 against 45 gives log10(90/60).
  r.D.VOLTS(1, 1) = r.SVOLT(1, 1);
  r.D.VOLTS(2, 1) = r.SVOLT(2, 1);
  r.D.VOLTS(1, 2) = 15.0f;
  CalcMT(r);
  const float lp = std::log10((r.SVOLT(1, 2) + 45.0f) / 60.0f);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(lp * lp / 4), 1e-6);

  // A zero observed phase becomes 10 in the data before its residual.
  r.D.VOLTS(1, 2) = 0.0f;
  CalcMT(r);
  EXPECT_EQ(r.D.VOLTS(1, 2), 10.0f);
  const float l10 = std::log10((r.SVOLT(1, 2) + 45.0f) / 55.0f);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(l10 * l10 / 4), 1e-6);

  // A masked value is left out even with UseMasks FALSE; a missing one too.
  r.D.LMASK(1, 2) = true;
  r.D.VOLTS(2, 1) = kEmptyValue;
  CalcMT(r);
  EXPECT_EQ(r.LogMisfit, 0.0f);
  EXPECT_EQ(r.PercentMisfit, 0.0f);

  // Every value masked: both misfits 0 and the synthetics valid.
  r.D.LMASK.fill(true);
  r.LogMisfit = r.PercentMisfit = 4.0f;
  r.SyntheticsValid = false;
  CalcMT(r);
  EXPECT_EQ(r.LogMisfit, 0.0f);
  EXPECT_EQ(r.PercentMisfit, 0.0f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
}

TEST(CalcMT, SecondMisfitIsErrorWeighted) {
  SoundingRecord r = Mt({100.0f}, {}, {1.0f, 10.0f});
  CalcMT(r);
  r.D.VOLTS(1, 1) = 2 * r.SVOLT(1, 1);   // residual log10(0.5), error 5 %
  r.D.VOLTS(1, 2) = r.SVOLT(1, 2);       // 0, error 10 %
  r.D.VOLTS(2, 1) = 10 * r.SVOLT(2, 1);  // -1, error 0: in the first misfit only
  r.D.VOLTS(2, 2) = r.SVOLT(2, 2);       // 0, error 0
  r.D.UVOLTS(1, 1) = 5.0f;
  r.D.UVOLTS(1, 2) = 10.0f;
  r.UseSecondMisfit = true;
  r.SecondMisfit = -1.0f;
  CalcMT(r);
  const float a = std::log10(2.0f);
  const float w1 = 1 / 25.0f, w2 = 1 / 100.0f;
  EXPECT_NEAR(r.SecondMisfit, std::sqrt(a * a * w1 / (w1 + w2)), 1e-6);
  EXPECT_NEAR(r.LogMisfit, std::sqrt((a * a + 1) / 4), 1e-6);

  // Without errors there is no second misfit, never the earlier one: 0,
  // negative and empty (1e20) errors weigh nothing.
  for (float none : {0.0f, -5.0f, 1e20f}) {
    r.D.UVOLTS.fill(none);
    r.SecondMisfit = -1.0f;
    CalcMT(r);
    EXPECT_EQ(r.SecondMisfit, kUnratedMisfit) << none;
  }
  // Not asked for: not touched.
  r.D.UVOLTS(1, 1) = 5.0f;
  r.UseSecondMisfit = false;
  r.SecondMisfit = -1.0f;
  CalcMT(r);
  EXPECT_EQ(r.SecondMisfit, -1.0f);
}

TEST(CalcMT, DepthsNotRisingMakeTheModelInvalid) {
  SoundingRecord r = Mt({100.0f, 10.0f, 100.0f}, {100.0f, 50.0f}, {1.0f, 10.0f}, true);
  r.SVOLT.fill(7.0f);
  r.Saved = true;
  CalcMT(r);
  EXPECT_EQ(r.LogMisfit, 1e10f);
  EXPECT_EQ(r.PercentMisfit, 1e10f);
  EXPECT_EQ(r.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(2, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(1, 2), 7.0f);
  EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_TRUE(static_cast<bool>(r.Saved));

  // Rising depths give the same response as the matching thicknesses.
  SoundingRecord d = Mt({100.0f, 10.0f, 100.0f}, {100.0f, 150.0f}, {1.0f}, true);
  SoundingRecord t = Mt({100.0f, 10.0f, 100.0f}, {100.0f, 50.0f}, {1.0f});
  CalcMT(d);
  CalcMT(t);
  EXPECT_EQ(d.SVOLT(1, 1), t.SVOLT(1, 1));
  EXPECT_EQ(d.SVOLT(1, 2), t.SVOLT(1, 2));
}

TEST(CalcMT, UnusableSyntheticIsMarkedAndLeavesTheMisfitUnrated) {
  // Frequency 0: infinite period, no response.
  SoundingRecord r = Mt({100.0f}, {}, {0.0f, 1.0f});
  r.D.VOLTS(2, 1) = 99.997f;
  r.D.VOLTS(2, 2) = 45.0f;
  r.UseSecondMisfit = true;
  r.D.UVOLTS.fill(5.0f);
  CalcMT(r);
  EXPECT_EQ(r.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(r.SVOLT(1, 2), 1e20f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  for (float misfit : {r.LogMisfit, r.PercentMisfit, r.SecondMisfit}) EXPECT_EQ(misfit, kUnratedMisfit);
  // Masked (masks always apply to MT), the point takes no part.
  r.D.LMASK(1, 1) = true;
  r.D.LMASK(1, 2) = true;
  CalcMT(r);
  EXPECT_LT(r.LogMisfit, 1e-4f);
  EXPECT_LT(r.SecondMisfit, 1e-4f);
}

TEST(CalcMT, NoLayersOrPointsChangesNothing) {
  SoundingRecord r = Mt({100.0f}, {}, {1.0f});
  r.M.LayerCount = 0;
  r.LogMisfit = 2.0f;
  CalcMT(r);
  EXPECT_EQ(r.LogMisfit, 2.0f);
  EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
}

}  // namespace
