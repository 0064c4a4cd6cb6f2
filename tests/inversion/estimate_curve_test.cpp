// The work curve of the layered-model estimate: preparation of the observed
// curve, extrapolation along the master curves, and the inverse filter.

#include "inversion/estimate_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "inversion/estimate_test_support.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"

namespace {

// The master-curve values the tests read, 1-based as printed.
constexpr double A(int i) {
  constexpr double a[] = {0,      10.053, 10.075, 10.104, 10.146, 10.204, 10.285, 10.394, 10.545, 10.747,
                          11.019, 11.379, 11.849, 12.453, 13.217, 14.166, 15.321, 16.699, 18.312, 20.165,
                          22.264, 24.61,  27.206, 30.057, 33.173, 36.562, 40.235, 44.201, 48.467};
  return a[i];
}
constexpr double B(int i) {
  constexpr double b[] = {0,      99.699, 99.574, 99.41,  99.175, 98.848, 98.397, 97.78,
                          96.938, 95.801, 94.281, 92.277, 89.674, 86.358, 82.22,  77.196,
                          71.264, 64.501, 57.07,  49.243, 41.363, 33.818, 26.963, 21.088,
                          16.345, 12.76,  10.225, 8.554,  7.5213, 6.9217, 6.5832};
  return b[i];
}
// A master curve read `frac` of the way from sample i to sample i + 1 (log-linear).
double Between(double ci, double cnext, double frac) { return ci * std::pow(cnext / ci, frac); }

const float kRatio = std::pow(10.0f, 1.0f / 6.0f);

FArray<float> Curve(const std::vector<float>& v) {
  FArray<float> y;
  y.allocate(static_cast<int>(v.size()));
  for (int i = 1; i <= y.size(); ++i) y(i) = v[static_cast<std::size_t>(i - 1)];
  return y;
}

// Three samples whose last step rises by `endSlope` decades per decade and whose
// first step by `startSlope`.
FArray<float> ThreeSamples(float startSlope, float endSlope) {
  const float y1 = 50.0f;
  const float y2 = y1 * std::pow(10.0f, startSlope / 6.0f);
  return Curve({y1, y2, y2 * std::pow(10.0f, endSlope / 6.0f)});
}

TEST(MasterCurves, TablesAndTheirSlopes) {
  EXPECT_FLOAT_EQ(RisingMasterCurve[0], 10.053f);
  EXPECT_FLOAT_EQ(RisingMasterCurve[69], 199.6f);
  EXPECT_FLOAT_EQ(FallingMasterCurve[0], 99.699f);
  EXPECT_FLOAT_EQ(FallingMasterCurve[49], 6.0036f);
  // Steepest step of A at 21, of B at 23.
  const auto& da = RisingMasterSlopes();
  const auto& db = FallingMasterSlopes();
  EXPECT_EQ(std::max_element(da.begin(), da.end()) - da.begin(), 20);
  EXPECT_EQ(std::min_element(db.begin(), db.end()) - db.begin(), 22);
  EXPECT_NEAR(da[20], std::log10(27.206 / 24.61) / 0.05, 1e-4);
  const double sum = std::accumulate(InverseFilterCoefficients.begin(), InverseFilterCoefficients.end(), 0.0);
  EXPECT_NEAR(sum, 1.0, 1e-6);
}

TEST(InverseFilter, ConstantCurveGivesTheConstantAndTheFrontRepeatsTheFirstValue) {
  FArray<float> x = Curve(std::vector<float>(30, 42.0f));
  FArray<float> y;
  int m = 0;
  InverseFilter25(30, x, y, m);
  ASSERT_EQ(m, 20);
  for (int i = 1; i <= m; ++i) EXPECT_NEAR(y(i), 42.0f, 42e-6f) << i;

  // A ramp: output 1 reads x(1) in place of x(-13) .. x(0); coefficient 15 multiplies x(I).
  std::vector<float> ramp(30);
  for (int i = 0; i < 30; ++i) ramp[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
  x = Curve(ramp);
  InverseFilter25(30, x, y, m);
  double first = 0.0, fifth = 0.0;
  for (int c = 1; c <= 25; ++c) {
    first += InverseFilterCoefficients[c - 1] * std::max(c - 14, 1);
    fifth += InverseFilterCoefficients[c - 1] * std::max(5 - 15 + c, 1);
  }
  EXPECT_NEAR(y(1), first, 1e-5);
  EXPECT_NEAR(y(5), fifth, 1e-5);
  InverseFilter25(10, x, y, m);
  EXPECT_EQ(m, 0);
}

struct BackCase {
  const char* name;
  float endSlope;
  double first;   // expected Y(N+1) / Y(N)
  double second;  // expected Y(N+2) / Y(N)
};

TEST(ExtrapolateCurveEnds, BackEndFollowsTheMatchingMasterCurve) {
  // dx = 1/6 decade = 3 1/3 master steps: one sample on lies 1/3 of a step
  // past sample j + 3, the next 2/3 of a step past j + 6.
  const BackCase cases[] = {
      // Steeper than every rising slope from 21 on: matched at 21.
      {"steep rise", 3.0f, Between(A(24), A(25), 1.0 / 3) / A(21), Between(A(27), A(28), 2.0 / 3) / A(21)},
      // Steeper than every falling slope: matched at 23.
      {"steep fall", -3.0f, Between(B(26), B(27), 1.0 / 3) / B(23), Between(B(29), B(30), 2.0 / 3) / B(23)},
      // Flatter than every falling slope from 23 on: matched at 49, past the end at once.
      {"slow fall", -0.0012f, 1.0, 1.0},
      // Flat: copies of the last value.
      {"flat", 0.005f, 1.0, 1.0},
  };
  for (const BackCase& c : cases) {
    FArray<float> y = ThreeSamples(0.0f, c.endSlope);
    int front = -1;
    ASSERT_EQ(ExtrapolateCurveEnds(y, 3, kRatio, 8, front), 0);
    EXPECT_EQ(front, 0) << c.name;  // flat start
    ASSERT_GE(y.size(), 11);
    const double last = y(3);
    EXPECT_NEAR(y(4) / last, c.first, 1e-4 * c.first) << c.name;
    EXPECT_NEAR(y(5) / last, c.second, 1e-4 * c.second) << c.name;
    if (c.first == 1.0) {
      for (int k = 4; k <= 11; ++k) EXPECT_EQ(y(k), y(3)) << c.name;
    }
  }
}

TEST(ExtrapolateCurveEnds, FrontWalksBackAlongTheMasterCurve) {
  struct FrontCase {
    const char* name;
    float startSlope;
    double nearest;  // expected value next to the data / Y(1)
  };
  // The first value lies one sample (3 1/3 steps) before the matching index:
  // 2/3 of a step past sample j - 4.
  const FrontCase cases[] = {
      {"steep rise", 3.0f, Between(A(17), A(18), 2.0 / 3) / A(21)},
      {"steep fall", -3.0f, Between(B(19), B(20), 2.0 / 3) / B(23)},
  };
  for (const FrontCase& c : cases) {
    FArray<float> y = ThreeSamples(c.startSlope, 0.0f);
    const float y1 = y(1), y2 = y(2), y3 = y(3);
    int front = 0;
    ASSERT_EQ(ExtrapolateCurveEnds(y, 3, kRatio, 8, front), 0);
    ASSERT_GE(front, 4) << c.name;
    ASSERT_GE(y.size(), front + 11);
    EXPECT_NEAR(y(front) / y1, c.nearest, 1e-4 * c.nearest) << c.name;
    // The data moved up by the front count, the back values after them.
    EXPECT_EQ(y(front + 1), y1);
    EXPECT_EQ(y(front + 2), y2);
    EXPECT_EQ(y(front + 3), y3);
    EXPECT_EQ(y(front + 11), y3);
    // Further from the data, further along the master curve.
    for (int k = 1; k < front; ++k) {
      EXPECT_TRUE(c.startSlope > 0 ? y(k) < y(k + 1) : y(k) > y(k + 1)) << c.name << " " << k;
    }
  }
}

TEST(ExtendResampledCurve, SpacingsContinueTheGeometricStep) {
  EstimateWorkCurve curve;
  ASSERT_EQ(ReserveWorkCurve(curve, 5), 0);
  const std::vector<float> values = {50.0f, 50.0f * std::pow(10.0f, 0.5f), 100.0f, 100.0f, 100.0f};
  for (int i = 1; i <= 5; ++i) {
    curve.X(i) = 2.0f * std::pow(kRatio, static_cast<float>(i - 1));
    curve.Y(i) = values[static_cast<std::size_t>(i - 1)];
  }
  curve.N = 5;
  int front = 0;
  ASSERT_EQ(ExtendResampledCurve(curve, 6, front), 0);
  ASSERT_GT(front, 0);
  EXPECT_EQ(curve.N, 5 + 8 + front);
  EXPECT_FLOAT_EQ(curve.X(front + 1), 2.0f);
  for (int k = 2; k <= curve.N; ++k) EXPECT_NEAR(curve.X(k) / curve.X(k - 1), kRatio, 1e-5f) << k;
  for (int k = front + 6; k <= curve.N; ++k) EXPECT_EQ(curve.Y(k), 100.0f);  // flat end
}

class PrepareEstimateDataTest : public MessageBoxTest {};

// f(x) = 50 x^0.3 is a straight line in log-log axes, which the natural
// spline reproduces exactly: every resampled value must lie on it.
float PowerLaw(float x) { return 50.0f * std::pow(x, 0.3f); }

void ExpectOnPowerLaw(const EstimateWorkCurve& c, float scale = 1.0f) {
  for (int k = 1; k <= c.N; ++k) EXPECT_NEAR(c.Y(k), PowerLaw(c.X(k) * scale), 2e-4f * c.Y(k)) << k;
}

TEST_F(PrepareEstimateDataTest, OverlappingSchlumbergerSegmentsJoinAtTheLaterLevel) {
  // Segment 1 at AB/2 10^(k/6), k = 0..5, reads twice the truth; segment 2
  // restarts at k = 4 and repeats k = 4 and 5.
  std::vector<float> ab2, rho;
  for (int k = 0; k <= 5; ++k) {
    ab2.push_back(std::pow(10.0f, k / 6.0f));
    rho.push_back(2.0f * PowerLaw(ab2.back()));
  }
  for (int k = 4; k <= 10; ++k) {
    ab2.push_back(std::pow(10.0f, k / 6.0f));
    rho.push_back(PowerLaw(ab2.back()));
  }
  SoundingRecord s = DcSounding("Schlumberger Array", ab2, rho);
  EstimateWorkCurve curve;
  Logical failed = true;
  PrepareEstimateData(s, 6, curve, failed);
  EXPECT_FALSE(static_cast<bool>(failed));
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(s.D.H.ShiftCount, 1);
  EXPECT_GE(curve.N, 10);
  EXPECT_NEAR(curve.X(curve.N), ab2.back(), 1e-4f);
  ExpectOnPowerLaw(curve);
  for (int k = 2; k <= curve.N; ++k) EXPECT_NEAR(curve.X(k) / curve.X(k - 1), kRatio, 1e-4f);
}

TEST_F(PrepareEstimateDataTest, GroundingImpedanceHalvesSpacingsAndMeasuresFromTheReference) {
  std::vector<float> a, r;
  for (int k = 0; k <= 6; ++k) {
    a.push_back(2.0f * std::pow(10.0f, k / 6.0f));
    r.push_back(100.0f / (1.0f + a.back()));
  }
  SoundingRecord s = DcSounding("Grounding Impedance", a, r);
  EstimateWorkCurve curve;
  Logical failed = true;
  PrepareEstimateData(s, 6, curve, failed);
  ASSERT_FALSE(static_cast<bool>(failed));
  const float rmax = r.front();
  EXPECT_FLOAT_EQ(curve.ReferenceResistance, 1.05f * rmax);
  EXPECT_NEAR(curve.X(curve.N), a.back() / 2.0f, 1e-4f);
  EXPECT_NEAR(curve.X(1), a.front() / 2.0f, 1e-4f);
  // The largest resistance maps to 3.1416 (a/2) 0.05 Rmax.
  EXPECT_NEAR(curve.Y(1), 3.1416f * (a.front() / 2.0f) * 0.05f * rmax, 1e-3f * curve.Y(1));
  EXPECT_NEAR(curve.Y(curve.N), 3.1416f * (a.back() / 2.0f) * (1.05f * rmax - r.back()),
              1e-3f * curve.Y(curve.N));
}

TEST_F(PrepareEstimateDataTest, DipoleSeparationsBecomeLengths) {
  std::vector<float> n, rho;
  for (int k = 1; k <= 8; ++k) {
    n.push_back(static_cast<float>(k));
    rho.push_back(PowerLaw((k + 1) * 10.0f));
  }
  for (const char* type : {"Dipole-Dipole Array", "Pole-Dipole Array"}) {
    SoundingRecord s = DcSounding(type, n, rho);
    s.D.H.DipoleLength = 10.0f;
    EstimateWorkCurve curve;
    Logical failed = true;
    PrepareEstimateData(s, 6, curve, failed);
    ASSERT_FALSE(static_cast<bool>(failed)) << type;
    EXPECT_NEAR(curve.X(curve.N), 90.0f, 1e-3f) << type;
    ExpectOnPowerLaw(curve);
  }
}

TEST_F(PrepareEstimateDataTest, MissingAndNonPositiveValuesAreLeftOut) {
  std::vector<float> ab2, rho;
  for (int k = 0; k <= 12; ++k) {
    ab2.push_back(std::pow(10.0f, k / 6.0f));
    rho.push_back(PowerLaw(ab2.back()));
  }
  rho[3] = 1e10f;
  rho[7] = 0.0f;
  rho[9] = kEmptyValue;
  SoundingRecord s = DcSounding("Wenner Array", ab2, rho);
  EstimateWorkCurve curve;
  Logical failed = true;
  PrepareEstimateData(s, 6, curve, failed);
  ASSERT_FALSE(static_cast<bool>(failed));
  ExpectOnPowerLaw(curve);
}

TEST_F(PrepareEstimateDataTest, RefusalsShowTheirMessage) {
  struct Case {
    const char* name;
    std::vector<float> spacings;
    std::vector<float> values;
    const char* message;
    int icon;
  };
  const Case cases[] = {
      // The removal of overtaken points leaves two equal neighbours.
      {"duplicates",
       {1, 2, 1, 1, 3, 4},
       {10, 11, 10, 10, 12, 13},
       kDuplicateSpacingsMessage,
       kKitInformationIcon},
      // Two usable values only.
      {"too few usable", {1, 2, 3, 4}, {10, 1e10f, -1, 12}, kTooFewPointsMessage, kKitExclamationIcon},
      // Less than a third of a decade: fewer than three samples.
      {"too narrow", {1.0f, 1.1f, 1.2f, 1.3f}, {10, 11, 12, 13}, kTooFewPointsMessage, kKitExclamationIcon},
  };
  for (const Case& c : cases) {
    KitScriptAnswerMessageBox(kKitAnswerOk);
    SoundingRecord s = DcSounding("Wenner Array", c.spacings, c.values);
    EstimateWorkCurve curve;
    Logical failed = false;
    PrepareEstimateData(s, 6, curve, failed);
    EXPECT_TRUE(static_cast<bool>(failed)) << c.name;
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u) << c.name;
    EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.message) << c.name;
    EXPECT_EQ(KitScriptMessageBoxes()[0].icon, c.icon) << c.name;
    RestartScript();
  }
  EXPECT_EQ(std::string(kDuplicateSpacingsMessage).size(), 134u);
}

TEST_F(PrepareEstimateDataTest, OrderLeftByOnePassIsMendedByFurtherPasses) {
  // One removal pass leaves 4, 1, 5 of 3, 4, 1, 5 ...: the curve must still
  // reach the spline with rising spacings.
  SoundingRecord s = DcSounding("Wenner Array", {3, 4, 1, 5, 8, 13, 20}, {30, 32, 25, 33, 36, 40, 45});
  EstimateWorkCurve curve;
  Logical failed = true;
  PrepareEstimateData(s, 6, curve, failed);
  ASSERT_FALSE(static_cast<bool>(failed));
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  for (int k = 2; k <= curve.N; ++k) EXPECT_GT(curve.X(k), curve.X(k - 1));
  for (int k = 1; k <= curve.N; ++k) EXPECT_TRUE(std::isfinite(curve.Y(k)) && curve.Y(k) > 0.0f);
}

}  // namespace
