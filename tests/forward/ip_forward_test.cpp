// CalcResIP: the perturbation IP response, the IP scale by units, the log and
// linear-IP misfits, the restored model, and records without an IP column.
// Also AbsRange, which sets the linear-IP floor.

#include "forward/ip_forward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/abs_range.h"
#include "forward/dc_forward.h"
#include "tests/forward/dc_test_support.h"

namespace {

TEST(AbsRange, SkipsZeroNanAndOutOfRangeMagnitudes) {
  const float a[] = {0.0f, -3.0f, 1e-16f, 2e15f, std::numeric_limits<float>::quiet_NaN(), 7.0f};
  float lo = 1e30f, hi = -1e30f;
  AbsRange(a, 6, lo, hi);
  EXPECT_EQ(lo, 3.0f);
  EXPECT_EQ(hi, 7.0f);
  AbsRange(a, 0, lo, hi);  // nothing for n < 1
  EXPECT_EQ(lo, 3.0f);
}

DcSoundingSpec IpSounding() {
  DcSoundingSpec s;
  s.spacings = {1, 2, 5, 10, 20, 50, 100, 200};
  s.rho = {100, 20, 300};
  s.ip = {2, 25, 5};
  s.thick = {5, 20};
  s.valueCount = 2;
  return s;
}

TEST(CalcResIP, OneLayerApparentIpEqualsLayerIp) {
  struct Case {
    const char* units;
    float raised;  // resistivity of the raised model
  };
  for (const Case c : {Case{"(pfe)", 110.0f}, Case{"(mSec)", 101.0f}, Case{"(mRad)", 101.0f}}) {
    DcSoundingSpec s = IpSounding();
    s.rho = {100};
    s.ip = {10};
    s.thick = {};
    SoundingRecord r = MakeDcSounding(s);
    r.D.H.IpUnits = c.units;
    CalcResIP(r);
    for (int i = 1; i <= r.D.H.PointCount; ++i) {
      EXPECT_NEAR(r.SVOLT(i, 1), 100.0f, 0.1f) << c.units;
      EXPECT_NEAR(r.SVOLT(i, 2), 10.0f, 1e-3f) << c.units;
    }
    EXPECT_EQ(r.M.PAR(1), 100.0f);  // restored
    // The raised model of a half-space is the half-space of the raised resistivity.
    SoundingRecord raised = MakeDcSounding(s);
    raised.M.ValuesPerLayer = 1;
    raised.M.PAR(1) = c.raised;
    ForwardDc(raised);
    EXPECT_NEAR(raised.SVOLT(1, 1) / r.SVOLT(1, 1), c.raised / 100.0f, 1e-5f);
  }
}

TEST(CalcResIP, ZeroModelIpGivesZeroApparentIp) {
  DcSoundingSpec s = IpSounding();
  s.ip = {0, 0, 0};
  SoundingRecord r = MakeDcSounding(s);
  CalcResIP(r);
  for (int i = 1; i <= r.D.H.PointCount; ++i) EXPECT_EQ(r.SVOLT(i, 2), 0.0f);
}

TEST(CalcResIP, ModelIsRestored) {
  DcSoundingSpec s = IpSounding();
  s.rho = {100, 7, 300};
  SoundingRecord r = MakeDcSounding(s);
  CalcResIP(r);
  EXPECT_EQ(r.M.PAR(1), 100.0f);
  EXPECT_EQ(r.M.PAR(2), 7.0f);
  EXPECT_EQ(r.M.PAR(3), 300.0f);
  EXPECT_EQ(r.M.PAR(4), 2.0f);
  EXPECT_EQ(r.M.PAR(5), 25.0f);
}

// A record whose observed values are its own synthetics, column 2 scaled.
SoundingRecord FittedRecord(float ipScale) {
  SoundingRecord r = MakeDcSounding(IpSounding());
  CalcResIP(r);
  for (int i = 1; i <= r.D.H.PointCount; ++i) {
    r.D.VOLTS(i, 1) = r.SVOLT(i, 1);
    r.D.VOLTS(i, 2) = r.SVOLT(i, 2) * ipScale;
  }
  return r;
}

TEST(CalcResIPMisfit, LogMisfitOverBothColumnsWhenIpIsPositive) {
  SoundingRecord r = FittedRecord(2.0f);
  r.Saved = true;
  CalcResIP(r);
  const float l = std::log10(2.0f) * std::sqrt(0.5f);  // half of the values off by a factor of 2
  EXPECT_NEAR(r.LogMisfit, l, 1e-5f);
  EXPECT_NEAR(r.PercentMisfit, (std::pow(10.0f, l) - 1.0f) * 100.0f, 1e-3f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_TRUE(static_cast<bool>(r.Saved));

  // An empty IP cell is left out like a missing resistivity.
  r.D.VOLTS(4, 2) = 1e20f;
  CalcResIP(r);
  const int np = r.D.H.PointCount;
  EXPECT_NEAR(r.LogMisfit, std::log10(2.0f) * std::sqrt((np - 1.0f) / (2.0f * np - 1.0f)), 1e-5f);
}

TEST(CalcResIPMisfit, LinearIpModeFromTheFirstNonPositiveValue) {
  SoundingRecord r = FittedRecord(1.0f);
  const int np = r.D.H.PointCount;
  const float syn3 = r.SVOLT(3, 2);
  r.D.VOLTS(3, 2) = 0.0f;
  // The floor: the larger of 0.5 and the smallest magnitude from point 3 on.
  float lo = 1e30f, hi = -1e30f;
  AbsRange(&r.D.VOLTS(3, 2), np - 2, lo, hi);
  const float floor = std::max(0.5f, lo);
  CalcResIP(r);
  const float l = std::fabs(syn3 / floor) / std::sqrt(2.0f * np);
  EXPECT_NEAR(r.LogMisfit, 100.0f * l, 1e-3f);
  EXPECT_EQ(r.PercentMisfit, r.LogMisfit);
}

TEST(CalcResIPMisfit, SmallObservedIpIsDividedByTheFloor) {
  // Observed IP -0.3 at point 1 turns linear mode on; the smallest magnitude
  // 0.3 is below the "(pfe)" default, so the floor is 0.5, and the values 0.8
  // and -0.3 (magnitude 1 or less) are divided by 0.5 with their own sign.
  SoundingRecord r = FittedRecord(1.0f);
  const int np = r.D.H.PointCount;
  const float s1 = r.SVOLT(1, 2), s2 = r.SVOLT(2, 2);
  r.D.VOLTS(1, 2) = -0.3f;
  r.D.VOLTS(2, 2) = 0.8f;
  CalcResIP(r);
  const float r1 = (-0.3f - s1) / -0.5f;
  const float r2 = (0.8f - s2) / 0.5f;
  EXPECT_NEAR(r.LogMisfit, 100.0f * std::sqrt((r1 * r1 + r2 * r2) / (2.0f * np)), 1e-3f);
}

TEST(CalcResIPMisfit, MaskedIpValueIsLeftOut) {
  SoundingRecord r = FittedRecord(1.0f);
  r.D.VOLTS(5, 2) *= 3.0f;
  r.D.LMASK(5, 2) = true;
  r.D.H.UseMasks = true;
  CalcResIP(r);
  EXPECT_NEAR(r.LogMisfit, 0.0f, 1e-5f);
}

TEST(CalcResIP, InvalidModelAndTypesWithoutAModel) {
  DcSoundingSpec s = IpSounding();
  s.thick = {20, 20};
  s.depthsGiven = true;
  SoundingRecord bad = MakeDcSounding(s);
  bad.SVOLT.fill(7.0f);
  CalcResIP(bad);
  EXPECT_EQ(bad.LogMisfit, 1e10f);
  EXPECT_EQ(bad.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(bad.SVOLT(1, 2), 7.0f);
  EXPECT_FALSE(static_cast<bool>(bad.SyntheticsValid));

  // A TEM sounding has no resistivity synthetic, so no IP one either: every
  // value empty, no misfit, and the earlier run's figure no longer shown.
  s = IpSounding();
  s.dataType = "Central Loop TEM";
  SoundingRecord tem = MakeDcSounding(s);
  tem.SyntheticsValid = true;
  tem.PercentMisfit = 7.26f;
  CalcResIP(tem);
  EXPECT_EQ(tem.LogMisfit, 1e10f);
  EXPECT_EQ(tem.PercentMisfit, 1e10f);
  EXPECT_EQ(tem.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(tem.SVOLT(1, 2), 1e20f);
  EXPECT_FALSE(static_cast<bool>(tem.SyntheticsValid));
}

TEST(CalcResIP, OneValueColumnComputesResistivityOnly) {
  // Column 2 is absent, or holds the measured voltage: it is neither read nor written.
  for (bool voltageCurrent : {false, true}) {
    DcSoundingSpec s = IpSounding();
    s.valueCount = 1;
    SoundingRecord r = MakeDcSounding(s);
    if (voltageCurrent) {
      r.D.H.VoltageCurrentData = true;
      r.D.VOLTS.allocate(r.D.H.PointCount, 3);
      r.D.VOLTS.fill(-4.0f);  // voltage and current columns; column 1 set below
      for (int i = 1; i <= r.D.H.PointCount; ++i) r.D.VOLTS(i, 1) = 50.0f;
    }
    SoundingRecord dc = r;
    CalcResIP(r);
    ForwardDc(dc);
    ASSERT_EQ(r.SVOLT.extent2(), 1);
    for (int i = 1; i <= r.D.H.PointCount; ++i) {
      EXPECT_EQ(r.SVOLT(i, 1), dc.SVOLT(i, 1));
      if (voltageCurrent) {
        EXPECT_EQ(r.D.VOLTS(i, 2), -4.0f);
      }
    }
    EXPECT_EQ(r.LogMisfit, dc.LogMisfit);
    EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  }
}

}  // namespace
