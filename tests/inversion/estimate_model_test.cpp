// The layered-model estimate: layer stripping of exact transforms, the model
// written into the record, the IP wrapper, the refusals and the command.

#include "inversion/estimate_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "forward/dc_forward.h"
#include "forward/ip_forward.h"
#include "inversion/estimate_curve.h"
#include "inversion/estimate_stripping.h"
#include "inversion/estimate_test_support.h"
#include "inversion/inversion_state.h"
#include "inversion/test_models.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"

namespace {

// Wavenumbers 1/(1.89 x) of spacings 0.1 .. 1000 at six a decade.
std::vector<float> Wavenumbers() {
  // Twenty-five wavenumbers for k = -6 .. 18, in descending order: the spacing 0.1 gives 1/(1.89 x
  // 0.1) ≈ 5.29 and the spacing 1000 gives about 5.3e-4.
  std::vector<float> lambda;
  for (int k = -6; k <= 18; ++k) lambda.push_back(1.0f / (1.89f * std::pow(10.0f, k / 6.0f)));
  return lambda;
}

// The exact resistivity transform of a layered earth (resistivities rho,
// thicknesses h) at wavenumber lambda, by the upward recursion.
float Transform(const std::vector<float>& rho, const std::vector<float>& h, float lambda) {
  // The recursion starts from the basement, rho.back(), and folds in each layer from the deepest
  // up. h holds one entry fewer than rho, and an empty h returns the half-space resistivity. The
  // arithmetic runs in double and is rounded to float once at the end.
  double t = rho.back();
  for (int l = static_cast<int>(h.size()) - 1; l >= 0; --l) {
    const double th = std::tanh(static_cast<double>(lambda) * h[static_cast<std::size_t>(l)]);
    const double r = rho[static_cast<std::size_t>(l)];
    // With tanh near 1 (large lambda h) the result tends to the layer's own r, and with tanh near
    // 0 it keeps the value from below: for rho {100, 20} and h {10}, lambda 5.29 gives about 100
    // and lambda 5.3e-4 gives about 20.5.
    t = (t + r * th) / (1.0 + t * th / r);
  }
  return static_cast<float>(t);
}

std::vector<float> Samples(const std::vector<float>& rho, const std::vector<float>& h,
                           const std::vector<float>& lambda) {
  std::vector<float> t;
  // One transform per wavenumber, in the same order as lambda.
  for (float l : lambda) t.push_back(Transform(rho, h, l));
  return t;
}

// Each case passes the top resistivity to StripLayers and expects it back unchanged as rho[0]. The
// cases cover a conductive second layer, a resistive second layer and a thick layer over a tenfold
// lower basement, with the basement and the thickness held to 0.1%.
TEST(StripLayers, ExactTwoLayerTransformComesBackInOnePass) {
  struct Case {
    float rho1, rho2, h;
  };
  for (const Case& c : {Case{100, 20, 10}, Case{100, 400, 5}, Case{50, 200, 2}, Case{30, 3, 40}}) {
    const std::vector<float> lambda = Wavenumbers();
    const StrippedLayers out = StripLayers(Samples({c.rho1, c.rho2}, {c.h}, lambda), lambda, c.rho1);
    ASSERT_EQ(out.count, 2) << c.rho2;
    EXPECT_EQ(out.passes, 1) << c.rho2;
    EXPECT_FLOAT_EQ(out.rho[0], c.rho1);
    EXPECT_NEAR(out.rho[1], c.rho2, 1e-3f * c.rho2) << c.rho2;
    EXPECT_NEAR(out.h[0], c.h, 1e-3f * c.h) << c.rho2;
  }
}

TEST(StripLayers, FlatTransformIsAHalfSpace) {
  const std::vector<float> lambda = Wavenumbers();
  // A transform of 70 at every wavenumber leaves nothing to peel: the result is one layer of
  // exactly 70 after a single pass.
  const StrippedLayers out = StripLayers(std::vector<float>(lambda.size(), 70.0f), lambda, 70.0f);
  EXPECT_EQ(out.count, 1);
  EXPECT_EQ(out.passes, 1);
  EXPECT_EQ(out.rho[0], 70.0f);
}

TEST(StripLayers, ThreeLayersArePeeledTopFirst) {
  const std::vector<float> lambda = Wavenumbers();
  const std::vector<float> rho = {100, 10, 300};
  const std::vector<float> h = {4, 20};
  const StrippedLayers out = StripLayers(Samples(rho, h, lambda), lambda, rho[0]);
  ASSERT_EQ(out.count, 3);
  // All resistivities and the top thickness are held to 15%. The second thickness, found only
  // after the first layer is stripped, is allowed 30%.
  for (int l = 0; l < 3; ++l) EXPECT_NEAR(out.rho[l] / rho[l], 1.0f, 0.15f) << l;
  EXPECT_NEAR(out.h[0] / h[0], 1.0f, 0.15f);
  EXPECT_NEAR(out.h[1] / h[1], 1.0f, 0.3f);
}

TEST(StripLayers, ReflectionCoefficientOfOneOrMoreClosesWithPointNineEight) {
  // ln|(T - rho)/(T + rho)| = ln 1.5 - 2 h lambda: a fitted k of 1.5, kept to
  // the wavenumbers where the transform is still positive.
  const float rho1 = 100.0f, h = 30.0f;
  std::vector<float> lambda, t;
  for (float l : Wavenumbers()) {
    // q rises as lambda falls along the descending list. With h = 30 it stays at or below 0.95
    // down to lambda ≈ 0.0076, which keeps the spacings 0.1 .. 68 (k = -6 .. 11), that is 18
    // samples.
    const float q = 1.5f * std::exp(-2.0f * h * l);
    if (q > 0.95f) break;
    lambda.push_back(l);
    t.push_back(rho1 * (1.0f + q) / (1.0f - q));
  }
  ASSERT_GE(lambda.size(), 8u);
  const StrippedLayers out = StripLayers(t, lambda, rho1);
  ASSERT_EQ(out.count, 2);
  // A coefficient capped at 0.98 gives rho2 = 100 x 1.98 / 0.02 = 9900, accepted within 1% of 99
  // rho1, that is ±99.
  EXPECT_NEAR(out.rho[1], rho1 * 1.98f / 0.02f, 0.01f * rho1 * 99.0f);
  // The thickness is refitted for the smaller coefficient: shallower, still positive.
  EXPECT_GT(out.h[0], 0.0f);
  EXPECT_LT(out.h[0], h);
}

TEST(StripLayers, RejectionOnTheLastSampleRepeatsWithAWiderBand) {
  const std::vector<float> lambda = Wavenumbers();
  std::vector<float> t = Samples({100, 20}, {10}, lambda);
  // Tripling the sample at the smallest wavenumber, the widest spacing, breaks the two-layer shape
  // at the end of the band, so the stripping has to go round at least twice.
  t.back() *= 3.0f;
  const StrippedLayers out = StripLayers(t, lambda, 100.0f);
  EXPECT_GE(out.passes, 2);
  EXPECT_GE(out.count, 1);
  // The last layer is the basement and has no thickness, hence l + 1 < count.
  for (int l = 0; l + 1 < out.count; ++l) EXPECT_GT(out.h[l], 0.0f);
}

// A synthetic sounding of thick layers: 100, 20 and 200 ohm-m with boundaries
// at 10 m and 50 m, AB/2 from 1 m to 1000 m at six a decade.
SoundingRecord ThreeLayerSchlumberger() {
  SoundingRecord s = MakeSchlumberger(3);
  // The five values are three resistivities followed by two thicknesses. The synthetic data are
  // the ForwardDc response of that model.
  SetModel(s, {100, 20, 200, 10, 40});
  MakeSyntheticData(s, ForwardDc);
  return s;
}

class EstimateModelTest : public MessageBoxTest {};

TEST_F(EstimateModelTest, ThickLayersAreFoundWithinAFactorOfTwo) {
  SoundingRecord s = ThreeLayerSchlumberger();
  s.M.OccamFlag = true;
  // status enters true, so a success shows as it being cleared to false.
  Logical status = true;
  EstimateModel(s, status);
  ASSERT_FALSE(static_cast<bool>(status));
  // An empty message-box log means the estimate raised no box.
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  const LayerModel& m = s.M;
  ASSERT_EQ(m.LayerCount, 3);
  EXPECT_EQ(m.ParameterCount, 5);
  ASSERT_EQ(m.PAR.size(), 5);
  const float truth[] = {100, 20, 200};
  for (int l = 1; l <= 3; ++l) {
    EXPECT_GT(m.PAR(l), truth[l - 1] / 2.0f) << l;
    EXPECT_LT(m.PAR(l), truth[l - 1] * 2.0f) << l;
  }
  // PAR(4) and PAR(5) are thicknesses here, so the second boundary is their sum. The bounds 5 ..
  // 20 and 25 .. 100 are the true 10 m and 50 m within a factor of two.
  const float top = m.PAR(4);
  const float bottom = m.PAR(4) + m.PAR(5);
  EXPECT_GT(top, 5.0f);
  EXPECT_LT(top, 20.0f);
  EXPECT_GT(bottom, 25.0f);
  EXPECT_LT(bottom, 100.0f);
  // LFIX and LMTP come out cleared for each of the five parameters.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(static_cast<bool>(m.LFIX(k)));
    EXPECT_FALSE(static_cast<bool>(m.LMTP(k)));
  }
  // The model words the estimate does not own stay.
  EXPECT_TRUE(static_cast<bool>(m.OccamFlag));
  // The estimate fits the data it came from.
  ForwardDc(s);
  EXPECT_LT(s.PercentMisfit, 10.0f);
}

// Both records are estimated from the same data. With DepthsGiven, the second entry holds the
// depth of the second boundary, compared exactly. The estimate itself is therefore the same, and
// only its storage differs.
TEST_F(EstimateModelTest, WithDepthsGivenTheBoundariesAreCumulative) {
  SoundingRecord thick = ThreeLayerSchlumberger();
  SoundingRecord deep = ThreeLayerSchlumberger();
  deep.M.DepthsGiven = true;
  Logical a = true, b = true;
  EstimateModel(thick, a);
  EstimateModel(deep, b);
  ASSERT_FALSE(static_cast<bool>(a));
  ASSERT_FALSE(static_cast<bool>(b));
  ASSERT_EQ(deep.M.LayerCount, 3);
  EXPECT_EQ(deep.M.PAR(4), thick.M.PAR(4));
  EXPECT_EQ(deep.M.PAR(5), thick.M.PAR(4) + thick.M.PAR(5));
}

TEST_F(EstimateModelTest, ThicknessesScaleWithTheArray) {
  const SoundingRecord reference = ThreeLayerSchlumberger();
  SoundingRecord schlumberger = reference;
  Logical status = true;
  EstimateModel(schlumberger, status);
  ASSERT_FALSE(static_cast<bool>(status));
  // The Schlumberger estimate is the reference: each other array, fed the same numbers, must give
  // the same layer count and resistivities, and thicknesses scaled by its case's factor.
  const int nl = schlumberger.M.LayerCount;

  struct Case {
    const char* type;
    float factor;
    float dipoleLength;  // > 0: the spacings become separations n with (n + 1) a = AB/2
  };
  const Case cases[] = {{"Wenner Array", 1.3f, 0},           {"Pole-Pole Array", 2.0f, 0},
                        {"Polar Dipole Array", 0.6667f, 0},  {"Perpendicular Array", 0.667f, 0},
                        {"Dipole-Dipole Array", 1.0f, 2.0f}, {"Pole-Dipole Array", 1.0f, 4.0f}};
  for (const Case& c : cases) {
    SoundingRecord s = reference;
    s.D.H.DataType = c.type;
    if (c.dipoleLength > 0) {
      s.D.H.DipoleLength = c.dipoleLength;
      // AB/2 turns into n = AB/2 / a - 1: for AB/2 = 100 and a = 4, n = 24, and (24 + 1) x 4 =
      // 100. These cases then expect the Schlumberger thicknesses unscaled.
      for (int i = 1; i <= s.D.H.PointCount; ++i) s.D.TIME(i, 1) = s.D.TIME(i, 1) / c.dipoleLength - 1.0f;
    }
    status = true;
    EstimateModel(s, status);
    ASSERT_FALSE(static_cast<bool>(status)) << c.type;
    ASSERT_EQ(s.M.LayerCount, nl) << c.type;
    for (int l = 1; l <= nl; ++l)
      EXPECT_NEAR(s.M.PAR(l), schlumberger.M.PAR(l), 1e-3f * s.M.PAR(l)) << c.type;
    // Entries nl + 1 .. 2 nl - 1 are the nl - 1 thicknesses; with nl = 3 they are PAR(4) and
    // PAR(5).
    for (int l = nl + 1; l <= 2 * nl - 1; ++l) {
      EXPECT_NEAR(s.M.PAR(l), c.factor * schlumberger.M.PAR(l), 1e-3f * s.M.PAR(l)) << c.type;
    }
  }
}

TEST_F(EstimateModelTest, GroundingImpedanceKeepsTheReferenceResistanceAfterTheModel) {
  std::vector<float> a, r;
  for (int k = 0; k <= 18; ++k) {
    // Nineteen spacings from 2 to 2000 at six a decade, with resistances 200 / (1 + a) falling
    // from 200/3 ≈ 66.7.
    a.push_back(2.0f * std::pow(10.0f, k / 6.0f));
    r.push_back(200.0f / (1.0f + a.back()));
  }
  SoundingRecord s = DcSounding("Grounding Impedance", a, r);
  Logical status = true;
  EstimateModel(s, status);
  ASSERT_FALSE(static_cast<bool>(status));
  const LayerModel& m = s.M;
  // Grounding Impedance gets one entry past the layered parameters: ParameterCount stays 2 n - 1,
  // while PAR holds one more.
  EXPECT_EQ(m.ParameterCount, 2 * m.LayerCount - 1);
  ASSERT_EQ(m.PAR.size(), m.ParameterCount + 1);
  // The extra entry is 1.05 times the first resistance: 1.05 x 66.67 = 70.
  EXPECT_FLOAT_EQ(m.PAR(m.ParameterCount + 1), 1.05f * r.front());
}

TEST_F(EstimateModelTest, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    const char* name;
    const char* type;
    int points;
    std::string message;
    int icon;
  };
  // Two points is too few for an estimate. The MT and TEM cases keep the 19 points of the
  // sounding, which are enough for a Schlumberger estimate, and are refused by data type.
  const Case cases[] = {
      {"two points", "Schlumberger Array", 2, kTooFewPointsMessage, kKitExclamationIcon},
      {"MT", "Magnetotelluric Data", 19, "CANNOT ESTIMATE MODEL FOR Magnetotelluric Data",
       kKitInformationIcon},
      {"TEM", "Central Loop TEM", 19, "CANNOT ESTIMATE MODEL FOR Central Loop TEM    ", kKitInformationIcon},
  };
  for (const Case& c : cases) {
    SoundingRecord s = ThreeLayerSchlumberger();
    s.D.H.DataType = c.type;
    s.D.H.PointCount = c.points;
    const std::vector<float> before = Model(s);
    // The OK answer is queued before the call, since the box opens inside EstimateModel.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    // status enters false, and a refusal sets it to true.
    Logical status = false;
    EstimateModel(s, status);
    EXPECT_TRUE(static_cast<bool>(status)) << c.name;
    EXPECT_EQ(Model(s), before) << c.name;
    EXPECT_EQ(s.M.LayerCount, 3) << c.name;
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u) << c.name;
    EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.message) << c.name;
    EXPECT_EQ(KitScriptMessageBoxes()[0].icon, c.icon) << c.name;
    // Restarting the script empties the message-box log, so each case counts only its own box.
    RestartScript();
  }
  // Both refusal texts are 46 characters: a 26-character prefix plus the data type in a field of
  // 20. The 16-character "Central Loop TEM" therefore carries four trailing spaces.
  EXPECT_EQ(cases[1].message.size(), 46u);
  EXPECT_EQ(cases[2].message.size(), 46u);
}

// A resistivity/IP sounding made from a three-layer model.
SoundingRecord ThreeLayerResIp() {
  SoundingRecord s = MakeSchlumberger(3, 2, 2);
  // The eight values are the resistivities 100, 20 and 200, the IP values 5, 40 and 10, and the
  // thicknesses 10 and 40. The synthetics fill VOLTS(:, 1) with resistivities and VOLTS(:, 2) with
  // IP values.
  SetModel(s, {100, 20, 200, 5, 40, 10, 10, 40});
  MakeSyntheticData(s, CalcResIP);
  return s;
}

TEST_F(EstimateModelTest, IpEstimateKeepsTheResistivitiesOfAModelOfTheSameSize) {
  SoundingRecord s = ThreeLayerResIp();
  // This start model has the same three layers as the estimate, so the IP estimate is expected to
  // keep 80, 30 and 150.
  SetModel(s, {80, 30, 150, 1, 1, 1, 3, 20});
  const std::vector<float> observed = [&] {
    std::vector<float> v;
    for (int i = 1; i <= s.D.H.PointCount; ++i) v.push_back(s.D.VOLTS(i, 1));
    return v;
  }();
  // What EstimateModel makes of the raised curve: 1000 for "(mSec)".
  SoundingRecord raised = s;
  for (int i = 1; i <= raised.D.H.PointCount; ++i) {
    // Each apparent resistivity is raised by (IP + 1000) / 1000: a point of 50 ohm-m with 20 mSec
    // becomes 50 x 1020 / 1000 = 51.
    raised.D.VOLTS(i, 1) = s.D.VOLTS(i, 1) * (s.D.VOLTS(i, 2) + 1000.0f) / 1000.0f;
  }
  Logical status = true;
  EstimateModel(raised, status);
  ASSERT_FALSE(static_cast<bool>(status));
  ASSERT_EQ(raised.M.LayerCount, 3);
  for (int l = 4; l <= 6; ++l) EXPECT_EQ(raised.M.PAR(l), 5.0f);  // the IP entries of a bare estimate

  status = true;
  EstimateModelIP(s, status);
  ASSERT_FALSE(static_cast<bool>(status));
  ASSERT_EQ(s.M.LayerCount, 3);
  const float before[] = {80, 30, 150};
  for (int l = 1; l <= 3; ++l) {
    EXPECT_EQ(s.M.PAR(l), before[l - 1]);
    // Each IP entry is the relative rise of the raised estimate over the kept resistivity, times
    // 1000: an estimate of 84 over 80 gives 1000 x 4 / 80 = 50.
    EXPECT_FLOAT_EQ(s.M.PAR(3 + l), 1000.0f * (raised.M.PAR(l) - before[l - 1]) / before[l - 1]);
  }
  // The thicknesses are taken from the estimate of the raised curve.
  EXPECT_EQ(s.M.PAR(7), raised.M.PAR(7));
  EXPECT_EQ(s.M.PAR(8), raised.M.PAR(8));
  // The resistivity column ends exactly as observed.
  for (int i = 1; i <= s.D.H.PointCount; ++i) EXPECT_EQ(s.D.VOLTS(i, 1), observed[i - 1]);
}

TEST_F(EstimateModelTest, IpEstimateOfAnotherLayerCountGivesTheModelBack) {
  SoundingRecord s = ThreeLayerResIp();
  const SoundingRecord original = s;
  // Only the model comes from a two-layer record. The data stay the three-layer synthetics, so the
  // estimate finds 3 layers against a model of 2.
  SoundingRecord two = MakeSchlumberger(2, 2, 2);
  s.M = two.M;
  // The five values are the resistivities 80 and 30, the IP values 1 and 2, and the thickness 7.
  SetModel(s, {80, 30, 1, 2, 7});
  s.M.LFIX(2) = true;
  const std::vector<float> before = Model(s);
  // A missing IP value leaves its point's resistivity as it is.
  s.D.VOLTS(4, 2) = kEmptyValue;
  Logical status = true;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  EstimateModelIP(s, status);
  // Nothing done: the command goes no further.
  EXPECT_TRUE(static_cast<bool>(status));
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes().back().message,
            "Cannot estimate IP values: the estimate has 3 layers, the model 2");
  EXPECT_EQ(s.M.LayerCount, 2);
  EXPECT_EQ(s.M.ParameterCount, 5);
  EXPECT_EQ(Model(s), before);
  EXPECT_TRUE(static_cast<bool>(s.M.LFIX(2)));
  for (int i = 1; i <= s.D.H.PointCount; ++i) EXPECT_EQ(s.D.VOLTS(i, 1), original.D.VOLTS(i, 1));
}

// Counts of each graph hook the command calls.
struct CommandLog {
  int redraws = 0, layouts = 0, scales = 0, menus = 0;
};

TEST_F(EstimateModelTest, CommandShowsTheNewModelWithItsResponse) {
  SoundingRecord s;
  SoundingRecord sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  // Both flags are set so that the command's clearing of them can be seen.
  s.InversionValid = true;
  s.EquivalenceValid = true;
  CommandLog log;
  InversionHooks.RedrawGraphs = [&log](SoundingRecord& a, SoundingRecord& b, int&) {
    ++log.redraws;
    // SM reads S's data at the redraw.
    EXPECT_TRUE(b.D.VOLTS.sharesStorageWith(a.D.VOLTS));
  };
  InversionHooks.LayoutGraphFrames = [&log](SoundingRecord&, SoundingRecord&) { ++log.layouts; };
  InversionHooks.ScaleY = [&log](SoundingRecord&, SoundingRecord&) { ++log.scales; };
  InversionHooks.UpdateViewMenuStates = [&log](SoundingRecord&, SoundingRecord&) { ++log.menus; };
  // ViewFlags outlives the test. LAYERED starts false so the command can be seen switching it on,
  // and LMODONDAT starts false, so no rescale is expected.
  ViewFlags.LAYERED = false;
  ViewFlags.LMODONDAT = false;
  int modelStatus = 0;
  Logical cancelled = true;
  EstimateLayeredModelCommand(s, sm, modelStatus, cancelled);
  EXPECT_FALSE(static_cast<bool>(cancelled));
  EXPECT_EQ(modelStatus, 0);
  EXPECT_GE(s.M.LayerCount, 2);
  EXPECT_TRUE(static_cast<bool>(s.SyntheticsValid));
  EXPECT_LT(s.PercentMisfit, 20.0f);
  EXPECT_FALSE(static_cast<bool>(s.InversionValid));
  EXPECT_FALSE(static_cast<bool>(s.EquivalenceValid));
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LAYERED));
  EXPECT_EQ(log.redraws, 1);
  EXPECT_EQ(log.layouts, 1);
  // With the model kept off the data graph, the command lays out the frames and does not rescale.
  EXPECT_EQ(log.scales, 0);
  EXPECT_EQ(log.menus, 1);
  // The default sounding has overlapping segments: found again for S.
  EXPECT_GE(s.D.H.ShiftCount, 1);

  ViewFlags.LMODONDAT = true;
  // With the model on the data graph, the second run rescales once, and the layout count stays at
  // one.
  EstimateLayeredModelCommand(s, sm, modelStatus, cancelled);
  EXPECT_EQ(log.scales, 1);
  EXPECT_EQ(log.layouts, 1);
  // Restored because ViewFlags outlives the test.
  ViewFlags.LMODONDAT = false;
}

TEST_F(EstimateModelTest, RefusedCommandDoesNothingMore) {
  SoundingRecord s = ThreeLayerSchlumberger();
  s.D.H.DataType = "Magnetotelluric Data";
  // SyntheticsValid starts false and has to stay so: no response is computed after the refusal.
  s.SyntheticsValid = false;
  SoundingRecord sm;
  int redraws = 0;
  InversionHooks.RedrawGraphs = [&redraws](SoundingRecord&, SoundingRecord&, int&) { ++redraws; };
  ViewFlags.LAYERED = false;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  int modelStatus = 0;
  Logical cancelled = false;
  EstimateLayeredModelCommand(s, sm, modelStatus, cancelled);
  EXPECT_TRUE(static_cast<bool>(cancelled));
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LAYERED));
  EXPECT_FALSE(static_cast<bool>(s.SyntheticsValid));
  // Nothing is copied into sm: its VOLTS are never allocated.
  EXPECT_FALSE(sm.D.VOLTS.allocated());
  // LAYERED is left true, as the inversion command tests leave it.
  ViewFlags.LAYERED = true;
}

}  // namespace
