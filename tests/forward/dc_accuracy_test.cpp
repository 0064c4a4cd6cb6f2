// ForwardDc on a two-layer earth against the image series, which no filter
// shares: relative error below 0.1 % at every spacing from h/10 to 100 h, for
// resistivity contrasts from 1:10 to 10:1.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "forward/dc_forward.h"
#include "tests/forward/dc_test_support.h"

namespace {

constexpr double kH = 10.0;      // thickness of the top layer, m
constexpr double kRho1 = 100.0;  // ohm-m
const double kRho2s[] = {10, 20, 50, 200, 500, 1000};

// Potential of a unit pole at distance x on the surface of the two-layer earth,
// in units of rho1 / (2 pi): 1/x + 2 sum k^n / sqrt(x^2 + (2nh)^2).
double Pole(double x, double k) {
  long double v = 1.0L / x;
  long double kn = 1.0L;
  for (int n = 1; n < 100000; ++n) {
    kn *= k;
    if (std::fabs(static_cast<double>(kn)) < 1e-18) break;
    const long double d = 2.0L * n * kH;
    v += 2.0L * kn / std::sqrt(static_cast<long double>(x) * x + d * d);
  }
  return static_cast<double>(v);
}

// Apparent resistivity of four electrodes (A+, B-, M, N) from their distances;
// an absent electrode has distance 0 and contributes nothing.
double FourElectrode(double am, double bm, double an, double bn, double k) {
  auto f = [&](double x, bool image) { return x <= 0 ? 0.0 : (image ? Pole(x, k) : 1.0 / x); };
  const double v = f(am, true) - f(bm, true) - f(an, true) + f(bn, true);
  const double v0 = f(am, false) - f(bm, false) - f(an, false) + f(bn, false);
  return kRho1 * v / v0;
}

// Ideal Schlumberger (MN -> 0): rho1 [1 + 2 sum k^n a^3 / (a^2 + (2nh)^2)^1.5].
double SchlumbergerLimit(double a, double k) {
  long double s = 1.0L;
  long double kn = 1.0L;
  for (int n = 1; n < 100000; ++n) {
    kn *= k;
    if (std::fabs(static_cast<double>(kn)) < 1e-18) break;
    const long double d = 2.0L * n * kH;
    s += 2.0L * kn * a * a * a / std::pow(static_cast<long double>(a) * a + d * d, 1.5L);
  }
  return kRho1 * static_cast<double>(s);
}

struct ArrayCase {
  std::string name;
  const char* dataType;
  bool dipole;     // spacing column holds n; points vary n and the dipole length
  double mnRatio;  // Schlumberger: MN / a in TIME row 2 (0: no MN row)
  // Exact value for spacing a (or n with dipole length d) and reflection factor k.
  std::function<double(double a, double d, double k)> exact;
};

double WorstError(const ArrayCase& c) {
  double worst = 0.0;
  for (double rho2 : kRho2s) {
    const double k = (rho2 - kRho1) / (rho2 + kRho1);
    std::vector<std::pair<DcSoundingSpec, double>> soundings;  // layout, dipole length
    if (!c.dipole) {
      DcSoundingSpec s;
      s.spacings = LogSpacings(static_cast<float>(kH / 10), static_cast<float>(100 * kH), 31);
      if (c.mnRatio > 0)
        for (float a : s.spacings) s.mn.push_back(static_cast<float>(c.mnRatio) * a);
      soundings.push_back({s, 0.0});
    } else {
      // Dipole lengths from h/20 to 12 h, n = 1..8; separations (n + 1) d kept in h/10 .. 100 h.
      for (float d : LogSpacings(static_cast<float>(kH / 20), static_cast<float>(12 * kH), 13)) {
        DcSoundingSpec s;
        for (int n = 1; n <= 8; ++n) {
          const double sep = (n + 1) * d;
          if (sep >= kH / 10 && sep <= 100 * kH) s.spacings.push_back(static_cast<float>(n));
        }
        if (s.spacings.empty()) continue;
        s.dipoleLength = d;
        soundings.push_back({s, d});
      }
    }
    for (auto& [layout, d] : soundings) {
      layout.dataType = c.dataType;
      layout.rho = {static_cast<float>(kRho1), static_cast<float>(rho2)};
      layout.thick = {static_cast<float>(kH)};
      SoundingRecord r = MakeDcSounding(layout);
      ForwardDc(r);
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        const double want = c.exact(r.D.TIME(i, 1), d, k);
        const double err = std::fabs(r.SVOLT(i, 1) / want - 1.0);
        worst = std::max(worst, err);
        EXPECT_LT(err, 1e-3) << c.name << " rho2 " << rho2 << " spacing " << r.D.TIME(i, 1) << " d " << d;
      }
    }
  }
  return worst;
}

TEST(ForwardDcAccuracy, TwoLayerEarthAgainstImageSeries) {
  const ArrayCase cases[] = {
      {"Schlumberger MN->0", "Schlumberger Array", false, 0.01,
       [](double a, double, double k) { return SchlumbergerLimit(a, k); }},
      {"Schlumberger MN=0.1a", "Schlumberger Array", false, 0.0,
       [](double a, double, double k) {
         const double b = 0.05 * a;
         return FourElectrode(a - b, a + b, a + b, a - b, k);
       }},
      {"Wenner", "Wenner Array", false, 0.0,
       [](double a, double, double k) { return FourElectrode(a, 2 * a, 2 * a, a, k); }},
      {"Pole-pole", "Pole-Pole Array", false, 0.0,
       [](double a, double, double k) { return FourElectrode(a, 0, 0, 0, k); }},
      {"Dipole-dipole", "Dipole-Dipole Array", true, 0.0,
       [](double n, double d, double k) {
         const double m = n + 1;
         return FourElectrode(m * d, (m - 1) * d, (m + 1) * d, m * d, k);
       }},
      {"Pole-dipole", "Pole-Dipole Array", true, 0.0,
       [](double n, double d, double k) { return FourElectrode(n * d, 0, (n + 1) * d, 0, k); }},
  };
  for (const ArrayCase& c : cases) {
    const double worst = WorstError(c);
    std::printf("[ largest error ] %-22s %.2e\n", c.name.c_str(), worst);
    ::testing::Test::RecordProperty("worst_" + std::to_string(&c - cases), std::to_string(worst));
  }
}

// Schlumberger with a short MN read from the data: the kernel's p T1 - q T2
// nearly cancels, so single-precision rounding would dominate. Strong contrasts
// (1:100 and 100:1) and spacings out to 1000 h.
TEST(ForwardDcAccuracy, SchlumbergerShortMnAgainstImageSeries) {
  for (double mnRatio : {0.001, 0.01, 0.1}) {
    for (double rho2 : {1.0, 10000.0}) {
      const double k = (rho2 - kRho1) / (rho2 + kRho1);
      DcSoundingSpec s;
      s.spacings = LogSpacings(static_cast<float>(kH / 10), static_cast<float>(1000 * kH), 41);
      for (float a : s.spacings) s.mn.push_back(static_cast<float>(mnRatio * a));
      s.rho = {static_cast<float>(kRho1), static_cast<float>(rho2)};
      s.thick = {static_cast<float>(kH)};
      SoundingRecord r = MakeDcSounding(s);
      ForwardDc(r);
      double worst = 0.0;
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        const double a = r.D.TIME(i, 1);
        const double b = 0.5 * static_cast<double>(r.D.TIME(i, 2));
        const double want = FourElectrode(a - b, a + b, a + b, a - b, k);
        const double err = std::fabs(r.SVOLT(i, 1) / want - 1.0);
        worst = std::max(worst, err);
        EXPECT_LT(err, 1e-3) << "MN/(AB/2) " << mnRatio << " rho2 " << rho2 << " spacing " << a;
      }
      std::printf("[ largest error ] MN/(AB/2) %-5g rho2 %-6g %.2e\n", mnRatio, rho2, worst);
    }
  }
}

}  // namespace
