#include "inversion/inversion_iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/cancel_flag.h"
#include "inversion/inversion_state.h"
#include "inversion/progress_dialogs.h"
#include "inversion/test_models.h"

namespace {

const std::vector<float>& kStartModel = kToyStartModel;

class InversionIterationTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetCancelRequest();
    ToyRuns = 0;
    AfterToyRun = nullptr;
    InversionState.StartTime = WallClockSeconds();
    InversionState.ShowProgress = false;
  }
  void TearDown() override {
    AfterToyRun = nullptr;
    ResetCancelRequest();
  }
};

// ---- Residuals -----------------------------------------------------------------

struct ResidualCase {
  float obs, calc;
  bool logColumn, masked, useMasks, useSecond;
  float error;
  float expected;
};

TEST(InversionResidual, Table) {
  const float kLog2 = 0.30103f;
  const std::vector<ResidualCase> cases = {
      {10, 5, true, false, true, false, 0, kLog2},     // log column: log10|obs/calc|
      {10, 5, false, false, true, false, 0, 0.5f},     // linear column: (obs - calc) / |obs|
      {-10, -5, false, false, true, false, 0, -0.5f},  // relative to |obs|
      {0, 5, true, false, true, false, 0, 0.0f},       // observed 0
      {10, 0, true, false, true, false, 0, 0.0f},      // calculated 0
      {1e10f, 5, true, false, true, false, 0, 0.0f},   // missing
      {10, 5, true, true, true, false, 0, 0.0f},       // masked with masks in use
      {10, 5, true, true, false, false, 0, kLog2},     // masks not in use
      {10, 5, true, false, true, true, 4, kLog2 / 2},  // a 4 per cent error halves it
      {10, 5, true, false, true, true, 0, kLog2},      // an error of 0 leaves it
      {10, 5, true, false, true, true, -4, kLog2},     // so does a negative one
      {10, 5, true, false, true, true, 1e20f, kLog2},  // and the empty cell's value
      {10, 5, true, false, true, false, 4, kLog2},     // errors only with the second misfit
  };
  for (const ResidualCase& c : cases) {
    SoundingRecord r = MakeRecord(1, 1);
    r.D.VOLTS(1, 1) = c.obs;
    r.SVOLT(1, 1) = c.calc;
    r.D.LOGDAT(1) = c.logColumn;
    r.D.LMASK(1, 1) = c.masked;
    r.D.H.UseMasks = c.useMasks;
    r.UseSecondMisfit = c.useSecond;
    r.D.UVOLTS(1, 1) = c.error;
    EXPECT_NEAR(InversionResidual(r, 1, 1), c.expected, 1e-6f) << c.obs << " " << c.calc;
  }
}

// The 1e-20 MaxMin and EM conductivity Forward keep in place of an observed 0 is
// that 0 (no residual, not (obs - calc) / |obs| of about 1e20); in the data of
// other types it is a value like any other.
TEST(InversionResidual, KeptZeroOnlyWhereForwardKeepsIt) {
  const struct {
    const char* type;
    float expected;
  } cases[] = {
      {"Vertical Coplanar", 0.0f},
      {"Horizontal Coplanar", 0.0f},
      {"EM Conductivity Data", 0.0f},
      {"Schlumberger Array", (1e-20f - 5.0f) / 1e-20f},
  };
  for (const auto& c : cases) {
    SoundingRecord r = MakeRecord(1, 1);
    r.D.H.DataType = c.type;
    r.D.VOLTS(1, 1) = 1e-20f;
    r.SVOLT(1, 1) = 5.0f;
    r.D.LOGDAT(1) = false;
    r.D.LMASK(1, 1) = false;
    r.D.H.UseMasks = true;
    r.UseSecondMisfit = false;
    EXPECT_FLOAT_EQ(InversionResidual(r, 1, 1), c.expected) << c.type;
  }
}

// A reading nearer 0 than the floor of its linear column (MaxMin in-phase and
// quadrature 1 %, MT phase 20 degrees) is measured against the larger of the
// floor and the calculated value; an IP reading against its unit's IP floor (5
// in "(mSec)", 0.5 in "(pfe)"). At or above the floor, and in a column without
// one, the relative difference stands.
TEST(InversionResidual, ReadingsBelowTheFloorOfTheirColumn) {
  const struct {
    const char* type;
    const char* ipUnits;
    int column;
    float obs, calc, error, expected;
  } cases[] = {
      {"Horizontal Coplanar", "", 2, 0.01f, 5, 0, (0.01f - 5) / 5},        // against the calculated value
      {"Vertical Coaxial", "", 1, -0.12f, -30, 0, (-0.12f + 30) / 30},     // either column, either sign
      {"Vertical Coplanar", "", 2, -0.12f, 0.3f, 0, (-0.12f - 0.3f) / 1},  // never against less than 1 %
      {"Horizontal Coplanar", "", 2, 1, 5, 0, (1.0f - 5) / 1},             // at the floor: as ever
      {"Horizontal Coplanar", "", 2, -4, 5, 0, (-4.0f - 5) / 4},           // above it
      {"Horizontal Coplanar", "", 2, 0, 5, 0, 0},                          // a reading of 0: none
      {"Horizontal Coplanar", "", 2, 0.01f, 5, 4, (0.01f - 5) / 5 / 2},    // then the error weight
      {"Magnetotelluric Data", "", 2, 1, 50, 0, (1.0f - 50) / 50},
      {"Magnetotelluric Data", "", 2, -0.5f, 10, 0, (-0.5f - 10) / 20},
      {"Magnetotelluric Data", "", 2, 10, 50, 0, (10.0f - 50) / 50},  // Forward's stand-in for a phase of 0
      {"Magnetotelluric Data", "", 2, 20, 50, 0, (20.0f - 50) / 20},
      {"Schlumberger Array", "(mSec)", 2, 0.01f, 20, 0, (0.01f - 20) / 5},
      {"Schlumberger Array", "(mSec)", 2, -2, 3, 0, (-2.0f - 3) / 5},
      {"Schlumberger Array", "(mSec)", 2, 8, 20, 0, (8.0f - 20) / 8},
      {"Wenner Array", "(pfe)", 2, 0.2f, 2, 0, (0.2f - 2) / 0.5f},
      {"Wenner Array", "(pfe)", 2, 0.8f, 2, 0, (0.8f - 2) / 0.8f},
      {"Schlumberger Array", "(mSec)", 1, 0.01f, 20, 0, (0.01f - 20) / 0.01f},  // no floor: relative
  };
  for (const auto& c : cases) {
    SoundingRecord r = MakeRecord(1, 1, 1, 2);
    r.D.H.DataType = c.type;
    r.D.H.IpUnits = c.ipUnits;
    r.D.LOGDAT.fill(false);
    r.D.VOLTS(1, c.column) = c.obs;
    r.SVOLT(1, c.column) = c.calc;
    r.UseSecondMisfit = c.error > 0;
    r.D.UVOLTS(1, c.column) = c.error;
    EXPECT_FLOAT_EQ(InversionResidual(r, 1, c.column), c.expected)
        << c.type << " " << c.ipUnits << " column " << c.column << ": " << c.obs << " " << c.calc;
  }
}

// ---- Derivative steps ------------------------------------------------------------

TEST(PerturbForDerivative, StepsAndDepthGuard) {
  const float kUp = 24.1588573f;
  const float kDown = -21.8542995f;
  SoundingRecord r = MakeRecord(1, 4);  // PAR 1..4 resistivities, 5..7 depths
  r.M.DepthsGiven = true;

  SetModel(r, {10, 10, 10, 10, 10, 20, 21});
  EXPECT_EQ(PerturbForDerivative(r.M, 2), kUp);
  EXPECT_FLOAT_EQ(r.M.PAR(2), 11.0f);
  // Depth 20 before 21: 22 would pass 21, and 18 stays above 10.
  EXPECT_EQ(PerturbForDerivative(r.M, 6), kDown);
  EXPECT_FLOAT_EQ(r.M.PAR(6), 18.0f);

  // Depths 10, 10.5, 11: neither step fits 10.5; 10/10.5 <= 10.5/11 takes the mean with 11.
  SetModel(r, {10, 10, 10, 10, 10, 10.5f, 11});
  const float f = PerturbForDerivative(r.M, 6);
  const float expected = std::sqrt(11.0f * 10.5f);
  EXPECT_FLOAT_EQ(r.M.PAR(6), expected);
  EXPECT_FLOAT_EQ(f, 1.0f / std::log10(expected / 10.5f + 1e-30f));

  // The first depth steps down whenever the step up reaches the next depth.
  SetModel(r, {10, 10, 10, 10, 10, 10.5f, 11});
  EXPECT_EQ(PerturbForDerivative(r.M, 5), kDown);
  EXPECT_FLOAT_EQ(r.M.PAR(5), 9.0f);
  // The last depth and thicknesses (DepthsGiven FALSE) always step up.
  SetModel(r, {10, 10, 10, 10, 10, 10.5f, 11});
  EXPECT_EQ(PerturbForDerivative(r.M, 7), kUp);
  r.M.DepthsGiven = false;
  SetModel(r, {10, 10, 10, 10, 10, 20, 21});
  EXPECT_EQ(PerturbForDerivative(r.M, 6), kUp);
}

TEST(BoundedSensitivityFactor, BetweenTenthAndHalf) {
  EXPECT_FLOAT_EQ(BoundedSensitivityFactor(100, 95, 1000), 0.1f);
  EXPECT_FLOAT_EQ(BoundedSensitivityFactor(100, 10, 1000), 0.5f);
  EXPECT_FLOAT_EQ(BoundedSensitivityFactor(100, 80, 130), 0.2f);
}

TEST(InversionProgressWanted, EstimatedDerivativeTimeAboveTwoSeconds) {
  EXPECT_TRUE(InversionProgressWanted(4, 0.6f, 0.0f));   // 2.4 > 2.0
  EXPECT_FALSE(InversionProgressWanted(4, 0.5f, 0.0f));  // 2.0 is not greater
  EXPECT_FALSE(InversionProgressWanted(0, 100.0f, 0.0f));
}

// ---- Whole iterations ---------------------------------------------------------------

TEST_F(InversionIterationTest, ImprovesTheFitAndStoresTheResolutionMatrix) {
  SoundingRecord r = ToySounding();
  r.Saved = true;
  r.EquivalenceValid = true;
  LayeredToy(r);
  const float before = r.LogMisfit;
  int status = -1;
  InversionIteration(r, CountingToy, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_LT(r.LogMisfit, before);
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
  EXPECT_FALSE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_FALSE(static_cast<bool>(r.Saved));
  ASSERT_EQ(r.RESOLV.size(), 15);
  for (int k = 1; k <= 5; ++k) {
    const float diagonal = r.RESOLV(k * (k + 1) / 2);
    EXPECT_GT(diagonal, 0.0f);
    EXPECT_LE(diagonal, 1.0001f);
  }
  // Start + 5 derivatives + 2..7 trials + the accepted model.
  EXPECT_GE(ToyRuns, 1 + 5 + 2 + 1);
  EXPECT_LE(ToyRuns, 1 + 5 + 7 + 1);
  // The record's response belongs to the model it holds.
  const float held = r.LogMisfit;
  LayeredToy(r);
  EXPECT_EQ(r.LogMisfit, held);
  EXPECT_FALSE(InversionWork.Sensitivity.allocated());
}

// A derivative that is not a number leaves a resolution matrix that no file or
// report could keep: the fit stands, but as no inversion result.
TEST_F(InversionIterationTest, AResolutionMatrixThatIsNotFiniteIsNoResult) {
  SoundingRecord r = ToySounding();
  LayeredToy(r);
  AfterToyRun = [](SoundingRecord& t) {
    if (ToyRuns == 2) t.SVOLT(1, 1) = std::nanf("");  // the first derivative run
  };
  int status = -1;
  InversionIteration(r, CountingToy, 0, status);
  AfterToyRun = nullptr;
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(r.InversionValid));
}

TEST_F(InversionIterationTest, FixedParametersStayAndEveryParameterFixedChangesNothing) {
  SoundingRecord r = ToySounding();
  r.M.LFIX(2) = true;
  r.M.LFIX(4) = true;
  int status = 0;
  InversionIteration(r, CountingToy, 0, status);
  EXPECT_EQ(r.M.PAR(2), kStartModel[1]);
  EXPECT_EQ(r.M.PAR(4), kStartModel[3]);
  EXPECT_NE(r.M.PAR(1), kStartModel[0]);

  SoundingRecord all = ToySounding();
  all.M.LFIX.fill(true);
  ToyRuns = 0;
  InversionIteration(all, CountingToy, 0, status);
  EXPECT_EQ(ToyRuns, 2);  // no derivative run, no trial
  EXPECT_EQ(Model(all), kStartModel);
  EXPECT_TRUE(static_cast<bool>(all.InversionValid));
  ASSERT_EQ(all.RESOLV.size(), 15);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(all.RESOLV(i), 0.0f);
}

TEST_F(InversionIterationTest, MaskedValuesHaveNoResidualButFullDerivatives) {
  SoundingRecord r = ToySounding();
  r.D.LMASK.fill(true);
  int status = 0;
  InversionIteration(r, CountingToy, 0, status);
  // No residual: no step can improve the (zero) misfit, so the model stays; the
  // derivatives still fill the normal matrix, so the parameters are resolved.
  EXPECT_EQ(Model(r), kStartModel);
  EXPECT_GT(r.RESOLV(1), 0.0f);
  EXPECT_GT(ToyRuns, 1 + 5 + 1);  // trials were made
}

TEST_F(InversionIterationTest, BoundsHoldAndABoundThatExcludesTheValueIsDropped) {
  SoundingRecord r = ToySounding();
  // The first layer is held within [50, 70] though the data want 100.
  r.M.LMTP(1) = true;
  r.M.PARD(1) = 50.0f;
  r.M.PARU(1) = 70.0f;
  // The second starts outside its bounds: they are dropped for good.
  r.M.LMTP(2) = true;
  r.M.PARD(2) = 1.0f;
  r.M.PARU(2) = 2.0f;
  int status = 0;
  for (int i = 0; i < 4; ++i) {
    InversionIteration(r, CountingToy, 0, status);
    EXPECT_GE(r.M.PAR(1), 50.0f);
    EXPECT_LE(r.M.PAR(1), 70.0f);
  }
  EXPECT_FALSE(static_cast<bool>(r.M.LMTP(2)));
  EXPECT_EQ(r.M.PARD(2), 0.0f);
  EXPECT_EQ(r.M.PARU(2), 0.0f);
}

TEST_F(InversionIterationTest, CancelDuringDerivativesKeepsTheStartingModel) {
  SoundingRecord r = ToySounding();
  LayeredToy(r);
  const float startMisfit = r.LogMisfit;
  AfterToyRun = [](SoundingRecord&) {
    if (ToyRuns == 3) NoteCancelPollMessage(kPushButtonMessageType);  // during the second derivative
  };
  int status = 0;
  InversionIteration(r, CountingToy, 0, status);
  EXPECT_FALSE(static_cast<bool>(r.InversionValid));
  EXPECT_EQ(Model(r), kStartModel);
  EXPECT_EQ(r.LogMisfit, startMisfit);  // the response was brought back to the model
  EXPECT_FALSE(InversionWork.Sensitivity.allocated());
  EXPECT_FALSE(InversionWork.Normal.allocated());
  EXPECT_TRUE(CancelRequested());  // the caller sees the cancel
}

TEST_F(InversionIterationTest, NothingWithoutDataOrWithAnInvalidModel) {
  SoundingRecord r = ToySounding();
  r.D.H.PointCount = 0;
  int status = 0;
  InversionIteration(r, CountingToy, 0, status);
  EXPECT_EQ(ToyRuns, 0);

  SoundingRecord invalid = ToySounding();
  invalid.InversionValid = true;
  AfterToyRun = [](SoundingRecord& rec) { rec.SyntheticsValid = false; };
  InversionIteration(invalid, CountingToy, 0, status);
  EXPECT_EQ(ToyRuns, 1);
  EXPECT_FALSE(static_cast<bool>(invalid.InversionValid));
  EXPECT_EQ(Model(invalid), kStartModel);
}

}  // namespace
