// The filter tables: check rows of the 283-point J0/J1 table, the coefficient
// sums, and analytic transform pairs through the plain (unlagged) filter sum.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "forward/dc_filters.h"
#include "forward/hankel283_weights.h"

namespace {

// Spot-checks weights near both ends and around the middle of the J0 and J1 tables, then finds
// where each table peaks in magnitude.
TEST(FilterTables, HankelCheckRows) {
  struct Row {
    bool j1;
    int k;
    double w;
  };
  const Row rows[] = {{false, 1, 2.19691e-11},      {false, 2, 4.120116e-09},  {false, 3, -6.132298e-09},
                      {false, 141, 0.3827372},      {false, 142, 0.22014118},  {false, 143, -0.47342635},
                      {false, 283, -1.7064872e-13}, {true, 1, -4.2129715e-16}, {true, 2, 5.3667031e-15},
                      {true, 3, -7.1183962e-15},    {true, 142, 0.47014633},   {true, 283, -8.2740936e-11}};
  for (const Row& r : rows) {
    const double w = r.j1 ? HankelJ1Weight(r.k) : HankelJ0Weight(r.k);
    // The tolerance is relative to each expected weight, so rows of about 1e-16 and about 0.4 are
    // held to the same six significant digits.
    EXPECT_NEAR(w, r.w, std::fabs(r.w) * 1e-6) << (r.j1 ? "J1 " : "J0 ") << r.k;
  }
  // The largest magnitudes sit at 143 (J0) and 142 (J1).
  int bigJ0 = 1, bigJ1 = 1;
  // Strict greater-than keeps the lowest index when two magnitudes tie, and the search starts from
  // point 1.
  for (int k = 1; k <= kHankelPoints; ++k) {
    if (std::fabs(HankelJ0Weight(k)) > std::fabs(HankelJ0Weight(bigJ0))) bigJ0 = k;
    if (std::fabs(HankelJ1Weight(k)) > std::fabs(HankelJ1Weight(bigJ1))) bigJ1 = k;
  }
  EXPECT_EQ(bigJ0, 143);
  EXPECT_EQ(bigJ1, 142);
}

TEST(FilterTables, CoefficientSumsAreOne) {
  double j0 = 0.0;
  for (int k = 1; k <= kHankelPoints; ++k) j0 += HankelJ0Weight(k);
  EXPECT_NEAR(j0, 1.0, 1e-6);
  // Accumulating from 0.0 sums the float coefficients in double, so rounding in the sum does not
  // eat into the tolerances below.
  auto sum = [](const auto& c) { return std::accumulate(c.begin(), c.end(), 0.0); };
  EXPECT_NEAR(sum(kLinearFilter34Coefficients), 1.0, 1e-5);
  EXPECT_NEAR(sum(kPolarDipoleFilter23Coefficients), 1.0, 1e-4);
  EXPECT_NEAR(sum(kPerpendicularFilter21Coefficients), 1.0, 1e-4);
  // Exact float comparisons against float literals pin the stored end and interior coefficients
  // bit for bit.
  EXPECT_EQ(kLinearFilter34Coefficients.front(), 0.00023894f);
  EXPECT_EQ(kLinearFilter34Coefficients.back(), 0.00066512f);
  EXPECT_EQ(kPolarDipoleFilter23Coefficients[6], -11.3323f);
  EXPECT_EQ(kPerpendicularFilter21Coefficients[6], -7.9613f);
}

// Integral of K(l) J_order(l r) dl by the full 283-point sum:
// sum of K(y_k) w_k / r with y_k = exp(0.2 k - 26.30668) / r.
template <typename K>
double PlainHankel(K kernel, double r, bool j1) {
  double sum = 0.0;
  for (int k = 1; k <= kHankelPoints; ++k) {
    const double y = std::exp(kHankelStep * k + kHankelShift) / r;
    sum += kernel(y) * (j1 ? HankelJ1Weight(k) : HankelJ0Weight(k));
  }
  // Dividing by r accounts for the abscissae having been scaled by 1/r at the line above.
  return sum / r;
}

TEST(FilterTables, AnalyticPairsThroughPlainSum) {
  struct Pair {
    const char* name;
    bool j1;
    double (*kernel)(double l, double a);
    double (*exact)(double r, double a);
  };
  const Pair pairs[] = {
      {"exp(-al) J0", false, [](double l, double a) { return std::exp(-a * l); },
       [](double r, double a) { return 1.0 / std::hypot(a, r); }},
      {"exp(-al) J1", true, [](double l, double a) { return std::exp(-a * l); },
       [](double r, double a) { return (std::hypot(a, r) - a) / (r * std::hypot(a, r)); }},
      {"l exp(-al) J1", true, [](double l, double a) { return l * std::exp(-a * l); },
       [](double r, double a) { return r / std::pow(a * a + r * r, 1.5); }},
  };
  for (const Pair& p : pairs) {
    double worst = 0.0;
    for (double a : {0.5, 1.0, 2.0}) {
      for (int i = 0; i <= 40; ++i) {
        // Forty-one distances, ten per decade: i = 0 gives 0.01, i = 20 gives 1, i = 40 gives 100.
        const double r = 0.01 * std::pow(10.0, i / 10.0);  // 0.01 .. 100
        const double got = PlainHankel([&](double l) { return p.kernel(l, a); }, r, p.j1);
        const double want = p.exact(r, a);
        // A relative error is used; every exact form here is positive for a > 0 and r > 0, so the
        // division is defined.
        worst = std::max(worst, std::fabs(got / want - 1.0));
      }
    }
    // Only the worst relative error over all a and r for each pair is checked.
    EXPECT_LT(worst, 1e-5) << p.name;
  }
}

}  // namespace
