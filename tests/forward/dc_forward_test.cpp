// ForwardDc: the forward-model contract (nothing to do, invalid model, misfit,
// flags), the array dispatch, the replacements in PAR and the segment shift.

#include "forward/dc_forward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "forward/dc_filters.h"
#include "forward/dc_kernels.h"
#include "forward/forward_contract.h"
#include "forward/segment_shifts.h"
#include "tests/forward/dc_test_support.h"

namespace {

DcSoundingSpec TwoLayerSchlumberger() {
  DcSoundingSpec s;
  s.spacings = {1, 2, 5, 10, 20, 50, 100};
  s.rho = {100, 10};
  s.thick = {10};
  return s;
}

// Fills every synthetic with 7 and gives the misfits and flags values no run would produce, so
// each test can tell which of them ForwardDc wrote and which it left alone.
void Preset(SoundingRecord& r) {
  r.SVOLT.fill(7.0f);
  r.LogMisfit = 3.0f;
  r.PercentMisfit = 12.5f;
  r.SyntheticsValid = true;  // an earlier run's figure is on show
  r.Saved = true;
}

// With no points or no layers ForwardDc has nothing to do, so every value Preset wrote must still
// be there afterwards: synthetics, both misfits and both flags.
TEST(ForwardDcContract, NoPointsOrNoLayersChangesNothing) {
  for (int which = 0; which < 2; ++which) {
    SoundingRecord r = MakeDcSounding(TwoLayerSchlumberger());
    Preset(r);
    if (which == 0)
      r.D.H.PointCount = 0;
    else
      r.M.LayerCount = 0;
    ForwardDc(r);
    EXPECT_EQ(r.SVOLT(1, 1), 7.0f);
    EXPECT_EQ(r.LogMisfit, 3.0f);
    EXPECT_EQ(r.PercentMisfit, 12.5f);
    EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));  // as preset
    EXPECT_TRUE(static_cast<bool>(r.Saved));
  }
}

// With depthsGiven set, thick holds interface depths and they must rise strictly: an equal pair
// (10, 10 or 20, 20) or a fall (20 then 15) makes the model invalid. valueCount 2 gives SVOLT a
// second column, so the test can check that only column 1 is written.
TEST(ForwardDcContract, DepthsMustRiseStrictly) {
  struct Case {
    std::vector<float> rho;
    std::vector<float> depths;
    bool invalid;
  };
  const Case cases[] = {{{10, 20, 30, 40}, {10, 10, 30}, true},
                        {{10, 20, 30}, {20, 20}, true},
                        {{10, 20, 30, 40}, {10, 20, 15}, true},
                        {{10, 20}, {20}, false},
                        {{10, 20, 30, 40}, {10, 20, 30}, false}};
  for (const Case& c : cases) {
    DcSoundingSpec s = TwoLayerSchlumberger();
    s.rho = c.rho;
    s.thick = c.depths;
    s.depthsGiven = true;
    s.valueCount = 2;
    SoundingRecord r = MakeDcSounding(s);
    Preset(r);
    ForwardDc(r);
    if (c.invalid) {
      // An invalid model gets the misfit 1e10 in both figures and 1e20 at every point of column 1,
      // and SyntheticsValid is cleared while Saved stays set.
      EXPECT_EQ(r.LogMisfit, 1e10f);
      EXPECT_EQ(r.PercentMisfit, 1e10f);
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        EXPECT_EQ(r.SVOLT(i, 1), 1e20f);
        EXPECT_EQ(r.SVOLT(i, 2), 7.0f);  // other columns keep their contents
      }
      // No synthetic: the earlier figure is no longer shown, and SVOLT changed.
      EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
      EXPECT_TRUE(static_cast<bool>(r.Saved));
    } else {
      EXPECT_LT(r.SVOLT(1, 1), 1e10f);
      EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
      EXPECT_TRUE(static_cast<bool>(r.Saved));
    }
  }
}

// Depths 5 and 15 describe the same layers as thicknesses 5 and 10. Exact equality is required, so
// both inputs must reach the transform as the same numbers.
TEST(ForwardDcContract, DepthsAndThicknessesGiveTheSameResponse) {
  DcSoundingSpec s = TwoLayerSchlumberger();
  s.rho = {50, 500, 20};
  s.thick = {5, 10};
  SoundingRecord a = MakeDcSounding(s);
  s.thick = {5, 15};
  s.depthsGiven = true;
  SoundingRecord b = MakeDcSounding(s);
  ForwardDc(a);
  ForwardDc(b);
  for (int i = 1; i <= a.D.H.PointCount; ++i) EXPECT_EQ(a.SVOLT(i, 1), b.SVOLT(i, 1));
}

// One forward run gives the synthetics, and each case then builds its observed data from them, so
// the expected misfit is known in advance.
TEST(ForwardDcMisfit, LogMisfitRules) {
  SoundingRecord base = MakeDcSounding(TwoLayerSchlumberger());
  ForwardDc(base);
  const int np = base.D.H.PointCount;

  struct Case {
    const char* name;
    float observedScale;  // observed = synthetic x scale
    bool maskAll;
    bool useMasks;
    bool allMissing;
    float logMisfit;
    float percent;
  };
  // In "twice" the observed value is half the synthetic, so every log10 ratio is log10 2 =
  // 0.30103. Their root mean square is the same 0.30103, and (10^0.30103 - 1) x 100 gives the
  // percent figure of 100. Masks count only when UseMasks is set, and points that are all 1e20
  // give 0.
  const Case cases[] = {{"equal", 1.0f, false, false, false, 0.0f, 0.0f},
                        {"twice", 0.5f, false, false, false, 0.30103f, 100.0f},
                        {"all masked", 0.5f, true, true, false, 0.0f, 0.0f},
                        {"masks not used", 0.5f, true, false, false, 0.30103f, 100.0f},
                        {"all missing", 0.5f, false, false, true, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    // A copy of base, so every case starts from the same synthetics.
    SoundingRecord r = base;
    for (int i = 1; i <= np; ++i) {
      r.D.VOLTS(i, 1) = c.allMissing ? 1e20f : base.SVOLT(i, 1) * c.observedScale;
      r.D.LMASK(i, 1) = c.maskAll;
    }
    r.D.H.UseMasks = c.useMasks;
    Preset(r);
    ForwardDc(r);
    EXPECT_NEAR(r.LogMisfit, c.logMisfit, 1e-5f) << c.name;
    EXPECT_NEAR(r.PercentMisfit, c.percent, 1e-3f) << c.name;
    EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid)) << c.name;
    EXPECT_TRUE(static_cast<bool>(r.Saved)) << c.name;
  }
}

TEST(ForwardDcMisfit, OneMaskedPointIsLeftOut) {
  SoundingRecord r = MakeDcSounding(TwoLayerSchlumberger());
  ForwardDc(r);
  for (int i = 1; i <= r.D.H.PointCount; ++i) r.D.VOLTS(i, 1) = r.SVOLT(i, 1);
  // Point 3 is off by 100, which is 2 in log10. Masked, it drops out and the misfit is 0.
  // Unmasked, the misfit is sqrt(2^2 / N): with the seven spacings that is sqrt(4/7), about 0.756.
  r.D.VOLTS(3, 1) = r.SVOLT(3, 1) * 100.0f;  // off by two decades
  r.D.LMASK(3, 1) = true;
  r.D.H.UseMasks = true;
  ForwardDc(r);
  EXPECT_NEAR(r.LogMisfit, 0.0f, 1e-6f);
  r.D.H.UseMasks = false;
  ForwardDc(r);
  EXPECT_NEAR(r.LogMisfit, std::sqrt(4.0f / r.D.H.PointCount), 1e-5f);
}

// A term of the misfit that is not finite leaves every synthetic that could be
// computed, and no misfit figure: neither infinity nor the earlier one.
TEST(ForwardDcMisfit, ATermThatIsNotFiniteLeavesTheSyntheticsAndNoMisfit) {
  // Each case spoils one term of the misfit, either through the observed value or, for the dipole
  // case, through the spacing n = 0, which gives a 0/0 synthetic.
  struct Case {
    const char* what;
    int point;
    float observed;  // what point `point` holds; NaN: the geometry gives no number
  };
  const float nan = std::nanf("");
  const Case cases[] = {{"observed 0", 2, 0.0f},
                        {"observed 0 at the first point", 1, 0.0f},
                        {"observed infinite", 3, -INFINITY},
                        {"observed not a number", 3, nan},
                        {"dipole n = 0: synthetic 0/0", 2, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DcSoundingSpec s = TwoLayerSchlumberger();
    // starts_with on std::string needs C++20.
    const bool dipole = std::string(c.what).starts_with("dipole");
    if (dipole) {
      s.dataType = "Dipole-Dipole Array";
      s.spacings = {1, 0, 2};
      s.dipoleLength = 10;
    }
    SoundingRecord r = MakeDcSounding(s);
    if (!dipole) r.D.VOLTS(c.point, 1) = c.observed;
    Preset(r);
    ForwardDc(r);
    for (int i = 1; i <= r.D.H.PointCount; ++i) {
      if (dipole && i == c.point) {
        EXPECT_EQ(r.SVOLT(i, 1), 1e20f);  // no value, not drawn
      } else {
        EXPECT_TRUE(std::isfinite(r.SVOLT(i, 1)) && r.SVOLT(i, 1) > 0.0f) << i;
      }
    }
    EXPECT_EQ(r.LogMisfit, kUnratedMisfit);
    EXPECT_EQ(r.PercentMisfit, kUnratedMisfit);
    EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));  // the synthetics are drawn
    EXPECT_FALSE(MisfitRated(r));                       // no misfit is shown
    EXPECT_TRUE(static_cast<bool>(r.Saved));
    // Masked, the point takes no part and the others are rated.
    r.D.H.UseMasks = true;
    r.D.LMASK(c.point, 1) = true;
    ForwardDc(r);
    EXPECT_TRUE(MisfitRated(r));
    EXPECT_TRUE(std::isfinite(r.LogMisfit));
  }
}

// A log misfit of 30 or more has no percent figure: none is shown, rather
// than the one of the run before.
TEST(ForwardDcMisfit, APercentBeyondItsRangeIsNoFigure) {
  // 0.30103 maps to 100 percent. Each of the other listed log misfits (plus or minus 30, 19,
  // infinity, NaN) maps to kUnratedMisfit.
  EXPECT_FLOAT_EQ(PercentFromLogMisfit(0.30103f), 100.0f);
  for (float l : {30.0f, -30.0f, 19.0f, INFINITY, std::nanf("")})
    EXPECT_EQ(PercentFromLogMisfit(l), kUnratedMisfit) << l;
  SoundingRecord r = MakeDcSounding(TwoLayerSchlumberger());
  Preset(r);
  // Against synthetics between about 10 and 100 ohm-m, an observed 1e-35 puts each log ratio near
  // 36 or 37, which is beyond 30.
  for (int i = 1; i <= r.D.H.PointCount; ++i) r.D.VOLTS(i, 1) = 1e-35f;  // 1e37 times off
  ForwardDc(r);
  EXPECT_GE(r.LogMisfit, 30.0f);
  // The log misfit remains a finite number below kUnratedMisfit, so it can still be compared,
  // while the percent figure is unrated.
  EXPECT_LT(r.LogMisfit, kUnratedMisfit);  // still compared by an inversion
  EXPECT_EQ(r.PercentMisfit, kUnratedMisfit);
  EXPECT_FALSE(MisfitRated(r));
}

// No DC array, no model: every synthetic empty and no misfit, neither 0 nor
// the earlier figure.
TEST(ForwardDcArrays, TypesWithoutAModelGetNoSynthetic) {
  // Types outside the DC arrays, and a lower-case spelling, which shows the name match is
  // case-sensitive, get 1e20 at every point, 1e10 in both misfits and a cleared SyntheticsValid.
  for (const char* t :
       {"Central Loop TEM", "Grounding Impedance", "MT Data xy, yx, inv.", "schlumberger array"}) {
    DcSoundingSpec s = TwoLayerSchlumberger();
    s.dataType = t;
    SoundingRecord r = MakeDcSounding(s);
    Preset(r);
    ForwardDc(r);
    for (int i = 1; i <= r.D.H.PointCount; ++i) EXPECT_EQ(r.SVOLT(i, 1), 1e20f) << t;
    EXPECT_EQ(r.LogMisfit, 1e10f) << t;
    EXPECT_EQ(r.PercentMisfit, 1e10f) << t;
    EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid)) << t;
    EXPECT_TRUE(static_cast<bool>(r.Saved)) << t;
  }
}

// Trailing spaces still select Schlumberger. At AB/2 = 1, far above the interface at 10, the value
// is close to the top layer's 100.
TEST(ForwardDcArrays, PaddedNameSelectsSchlumberger) {
  DcSoundingSpec s = TwoLayerSchlumberger();
  s.dataType = "Schlumberger Array  ";
  SoundingRecord r = MakeDcSounding(s);
  ForwardDc(r);
  EXPECT_NEAR(r.SVOLT(1, 1), 100.0f, 1.0f);
}

// Over a 100 ohm-m half-space every array must give 100 within 0.1. The dipole arrays take
// separation factors from 1 to 12 with a dipole length of 25, and the others take 17 logarithmic
// spacings from 0.5 to 5000.
TEST(ForwardDcArrays, HalfSpaceGivesItsResistivityForEveryArray) {
  const char* arrays[] = {"Schlumberger Array", "Wenner Array",        "Pole-Pole Array",
                          "Polar Dipole Array", "Perpendicular Array", "Dipole-Dipole Array",
                          "Pole-Dipole Array"};
  for (const char* t : arrays) {
    DcSoundingSpec s;
    s.dataType = t;
    const bool dipole = std::string(t) == "Dipole-Dipole Array" || std::string(t) == "Pole-Dipole Array";
    s.spacings = dipole ? std::vector<float>{1, 2, 3, 5, 8, 12} : LogSpacings(0.5f, 5000.0f, 17);
    s.dipoleLength = 25.0f;
    s.rho = {100};
    SoundingRecord r = MakeDcSounding(s);
    ForwardDc(r);
    for (int i = 1; i <= r.D.H.PointCount; ++i)
      EXPECT_NEAR(r.SVOLT(i, 1), 100.0f, 0.1f) << t << " at " << r.D.TIME(i, 1);
  }
}

// With no MN row, b is 0.05 a. An MN of 0.1 a gives the same b, so those values must match within
// 1e-5. An MN of 0.8 a must change point 5 (a = 20) by more than 1e-3. A single zero in the row
// makes the whole row ignored, so that run matches the no-row run exactly.
TEST(ForwardDcArrays, SchlumbergerMnFromDataOnlyWhenEveryMnIsPositive) {
  DcSoundingSpec s = TwoLayerSchlumberger();
  SoundingRecord noRow = MakeDcSounding(s);  // b = 0.05 a
  for (float v : s.spacings) s.mn.push_back(0.1f * v);
  SoundingRecord tenth = MakeDcSounding(s);  // MN = 0.1 a is b = 0.05 a again
  s.mn.clear();
  for (float v : s.spacings) s.mn.push_back(0.8f * v);
  SoundingRecord wide = MakeDcSounding(s);
  s.mn[4] = 0.0f;
  SoundingRecord oneZero = MakeDcSounding(s);
  for (SoundingRecord* r : {&noRow, &tenth, &wide, &oneZero}) ForwardDc(*r);
  for (int i = 1; i <= noRow.D.H.PointCount; ++i) {
    EXPECT_NEAR(tenth.SVOLT(i, 1), noRow.SVOLT(i, 1), 1e-5f * noRow.SVOLT(i, 1));
    EXPECT_EQ(oneZero.SVOLT(i, 1), noRow.SVOLT(i, 1));
  }
  EXPECT_GT(std::fabs(wide.SVOLT(5, 1) / noRow.SVOLT(5, 1) - 1.0f), 1e-3f);
}

TEST(ForwardDcArrays, PairedTransformsEqualSingleOnes) {
  for (bool depths : {false, true}) {
    // Four resistivities followed by three thicknesses, or three rising depths (2, 9, 40) when
    // depths is true.
    std::vector<float> par = {30, 300, 5, 80, 2, depths ? 9.0f : 7.0f, 40};  // 4 layers
    DcKernelModel c;
    c.LayerCount = 4;
    c.ValuesPerLayer = 1;
    c.PAR = par.data();
    c.DepthsGiven = depths;
    ASSERT_TRUE(TransformReplacesNothing(c));
    for (float l : {1e-6f, 3e-3f, 0.01f, 0.1f, 0.77f, 5.0f, 1e3f}) {
      float t1, t2;
      // The paired call at lambda and 1.37 lambda must equal two single calls exactly, at every
      // lambda from 1e-6 to 1e3.
      ResistivityTransformPair(c, l, l * 1.37f, t1, t2);
      EXPECT_EQ(t1, ResistivityTransform(c, l)) << l;
      EXPECT_EQ(t2, ResistivityTransform(c, l * 1.37f)) << l;
    }
  }
  // With the negative resistivity in PAR, TransformReplacesNothing must return false.
  std::vector<float> bad = {30, -1, 5};
  DcKernelModel c;
  c.LayerCount = 2;
  c.ValuesPerLayer = 1;
  c.PAR = bad.data();
  EXPECT_FALSE(TransformReplacesNothing(c));
}

// At n = 1, m is 2. Dipole-dipole has G 3, so 2G/m = 3. Pole-dipole has G 2, so G/m = 1.
TEST(ForwardDcArrays, DipoleGeometricFactors) {
  DcKernelModel c;
  SetDipoleDipoleFactors(c, 1.0f);
  EXPECT_EQ(c.G, 3.0f);
  EXPECT_EQ(c.WeightM, 3.0f);  // 2G/m
  SetPoleDipoleFactors(c, 1.0f);
  EXPECT_EQ(c.G, 2.0f);
  EXPECT_EQ(c.WeightM, 1.0f);  // G/m
  EXPECT_EQ(c.WeightMinus, 2.0f);
}

TEST(ForwardDcArrays, SegmentShiftOfTheSynthetics) {
  DcSoundingSpec s = TwoLayerSchlumberger();
  // The fall from 3 back to 2 starts a second segment at point 4, and the spacings 2 and 3 occur
  // in both segments.
  s.spacings = {1, 2, 3, 2, 3, 4};
  SoundingRecord plain = MakeDcSounding(s);
  const float obs[] = {10, 20, 30, 40, 50, 80};
  for (int i = 1; i <= 6; ++i) plain.D.VOLTS(i, 1) = obs[i - 1];
  // The data must carry no shift of their own before the synthetics are shifted.
  ASSERT_EQ(SHIFTP(plain), 0);
  ForwardDc(plain);  // ShiftReference 3: no shift

  struct Case {
    int reference;
    float early;  // factor on points 1..3
    float late;   // factor on points 4..6
  };
  // Reference 1 scales the first segment by 0.6 and reference 2 scales the second by 1/0.6.
  // Reference 3, like the plain run, leaves both segments unchanged.
  for (const Case c : {Case{1, 0.6f, 1.0f}, Case{2, 1.0f, 1.0f / 0.6f}, Case{3, 1.0f, 1.0f}}) {
    SoundingRecord r = plain;
    r.D.H.ShiftReference = c.reference;
    ForwardDc(r);
    for (int i = 1; i <= 6; ++i)
      EXPECT_NEAR(r.SVOLT(i, 1), plain.SVOLT(i, 1) * (i <= 3 ? c.early : c.late), 1e-4f * plain.SVOLT(i, 1))
          << c.reference << " " << i;
  }
  // Target 1 (shift the data) leaves the synthetics alone.
  SoundingRecord r = plain;
  r.D.H.ShiftReference = 1;
  r.D.H.ShiftTarget = 1;
  ForwardDc(r);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(r.SVOLT(i, 1), plain.SVOLT(i, 1));
}

// A spacing of 0 has no response: no value there, and no misfit figure over
// the points left.
TEST(ForwardDcArrays, ZeroSpacingGivesNoSyntheticThere) {
  // A zero spacing may send a filter diagnostic, so the sink is silenced here and restored with
  // nullptr at the end.
  SetFilterDiagnosticSink([](const std::string&) {});
  DcSoundingSpec s = TwoLayerSchlumberger();
  s.spacings = {0, 10};
  SoundingRecord r = MakeDcSounding(s);
  ForwardDc(r);
  EXPECT_EQ(r.SVOLT(1, 1), 1e20f);
  EXPECT_GT(r.SVOLT(2, 1), 10.0f);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  // One point without a value leaves the misfit unrated, even though the other point is computed.
  EXPECT_FALSE(MisfitRated(r));
  SetFilterDiagnosticSink(nullptr);
}

// When PointCount exceeds what the record's arrays hold, ForwardDc writes nothing at all: the
// synthetics and the misfit keep Preset's values.
TEST(ForwardDcArrays, ArraysTooSmallForTheCountsAreNotTouched) {
  SoundingRecord r = MakeDcSounding(TwoLayerSchlumberger());
  Preset(r);
  r.D.H.PointCount = 50;  // more points than the arrays hold
  ForwardDc(r);
  EXPECT_EQ(r.SVOLT(1, 1), 7.0f);
  EXPECT_EQ(r.LogMisfit, 3.0f);
}

}  // namespace
