// ForwardDc at strong resistivity contrasts, against references written for the
// tests: the image series of a two-layer earth (contrasts 10 to 1e9 either
// way) and the numerical integration of dc_layered_reference.h for three-layer
// earths with a thin resistive or conductive middle layer; and that
// integration against the image series. Every array, spacings from h/10 to
// 1000 h.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "forward/dc_forward.h"
#include "forward/forward_contract.h"
#include "forward/ip_forward.h"
#include "tests/forward/dc_layered_reference.h"
#include "tests/forward/dc_test_support.h"

namespace {

using LD = long double;
constexpr double kH = 10.0;  // thickness of the top layer, m

// Sum over n >= 1 of k^n phi(n), phi smooth in n: terms up to n = 4000
// directly, the rest from the smooth tail, G(t) = |k|^t phi(t): Euler-Maclaurin
// (k > 0, the integral of G by Gauss-Legendre in ln t) or Euler-Boole (k < 0).
LD ImageSum(LD k, const std::function<LD(LD)>& phi) {
  constexpr int kDirect = 4000;
  LD s = 0.0L;
  LD kn = 1.0L;
  for (int n = 1; n < kDirect; ++n) {
    kn *= k;
    if (std::fabs(kn) < 1e-24L) return s;
    s += kn * phi(n);
  }
  const LD beta = -std::log(std::fabs(k));
  auto g = [&](LD t) { return std::exp(-beta * t) * phi(t); };
  const LD n0 = kDirect;
  const LD g0 = g(n0);
  const LD g1 = g(n0 + 0.5L) - g(n0 - 0.5L);  // G'(n0)
  if (k < 0) return s + (kDirect % 2 == 0 ? 1.0L : -1.0L) * (g0 / 2 - g1 / 4);
  // Integral of G from n0 on, t = n0 e^u, panels of 0.25 in u up to e^-60.
  static const LD x8[] = {-0.9602898564975363L, -0.7966664774136267L, -0.5255324099163290L,
                          -0.1834346424956498L, 0.1834346424956498L,  0.5255324099163290L,
                          0.7966664774136267L,  0.9602898564975363L};
  static const LD w8[] = {0.1012285362903763L, 0.2223810344533745L, 0.3137066458778873L, 0.3626837833783620L,
                          0.3626837833783620L, 0.3137066458778873L, 0.2223810344533745L, 0.1012285362903763L};
  LD integral = 0.0L;
  for (LD u = 0.0L; n0 * std::exp(u) * beta < 60.0L; u += 0.25L)
    for (int i = 0; i < 8; ++i) {
      const LD t = n0 * std::exp(u + 0.125L * (1 + x8[i]));
      integral += 0.125L * w8[i] * g(t) * t;
    }
  return s + integral + g0 / 2 - g1 / 12;
}

// Two-layer earth, top layer kH thick: rho1 and the reflection factor k.
struct TwoLayer {
  LD rho1;
  LD k;
  // Potential of a unit pole at distance x, in units of rho1 / (2 pi).
  LD Pole(LD x) const {
    return 1.0L / x +
           2.0L * ImageSum(k, [&](LD n) { return 1.0L / std::sqrt(x * x + 4.0L * n * n * kH * kH); });
  }
  // Minus the slope of Pole: 1/x^2 + 2 sum k^n x / s^3 with s^2 = x^2 + (2nh)^2.
  LD Field(LD x) const {
    return 1.0L / (x * x) + 2.0L * ImageSum(k, [&](LD n) {
                              const LD s2 = x * x + 4.0L * n * n * kH * kH;
                              return x / (s2 * std::sqrt(s2));
                            });
  }
  // Ideal dipoles: equatorial a^3/s^3 and axial a^3/s^3 - 1.5 a^3 d^2/s^5 per image.
  LD Dipole(LD a, LD axialPart) const {
    return rho1 * (1.0L + 2.0L * ImageSum(k, [&](LD n) {
                            const LD d2 = 4.0L * n * n * kH * kH;
                            const LD s2 = a * a + d2;
                            const LD s3 = s2 * std::sqrt(s2);
                            return a * a * a / s3 - axialPart * a * a * a * d2 / (s3 * s2);
                          }));
  }
};

using dcref::FourElectrode;
using dcref::Reference;

struct ArrayCase {
  std::string name;
  const char* dataType;
  double mnRatio;  // Schlumberger: MN / (AB/2) in TIME row 2; 0: no row (MN = 0.1 AB/2)
  double tolerance;
};

const ArrayCase kArrays[] = {
    {"Schlumberger", "Schlumberger Array", 0.0, 1e-3},
    {"Schlumberger MN 0.001", "Schlumberger Array", 0.001, 1e-3},
    {"Schlumberger MN 1", "Schlumberger Array", 1.0, 1e-3},
    {"Schlumberger MN 1.9", "Schlumberger Array", 1.9, 1e-3},
    {"Wenner", "Wenner Array", 0.0, 1e-3},
    {"Pole-pole", "Pole-Pole Array", 0.0, 1e-3},
    {"Dipole-dipole", "Dipole-Dipole Array", 0.0, 1e-2},
    {"Pole-dipole", "Pole-Dipole Array", 0.0, 1e-2},
    {"Polar dipole", "Polar Dipole Array", 0.0, 1e-2},
    {"Perpendicular", "Perpendicular Array", 0.0, 1e-2},
};

bool IsDipole(const ArrayCase& c) {
  const std::string t = c.dataType;
  return t == "Dipole-Dipole Array" || t == "Pole-Dipole Array";
}

// The soundings of one array over spacings h/10 .. 1000 h: one sounding, or
// for the dipole arrays one per dipole length with n = 1, 2, 4, 8.
std::vector<DcSoundingSpec> Layouts(const ArrayCase& c, int pointsPerSounding) {
  std::vector<DcSoundingSpec> out;
  if (!IsDipole(c)) {
    DcSoundingSpec s;
    s.spacings = LogSpacings(static_cast<float>(kH / 10), static_cast<float>(1000 * kH), pointsPerSounding);
    if (c.mnRatio > 0)
      for (float a : s.spacings) s.mn.push_back(static_cast<float>(c.mnRatio) * a);
    out.push_back(s);
    return out;
  }
  for (float d : LogSpacings(static_cast<float>(kH / 20), static_cast<float>(100 * kH), 6)) {
    DcSoundingSpec s;
    s.spacings = {1, 2, 4, 8};
    s.dipoleLength = d;
    out.push_back(s);
  }
  return out;
}

// The reference value at point i of record r.
LD ReferenceValue(const ArrayCase& c, const SoundingRecord& r, int i, const Reference& ref) {
  const LD a = r.D.TIME(i, 1);
  const LD b = c.mnRatio > 0 ? 0.5L * r.D.TIME(i, 2) : 0.05L * a;
  return dcref::ArrayValue(c.dataType, a, b, r.D.H.DipoleLength, ref);
}

// Worst relative error of ForwardDc against the reference over the layouts of c.
double WorstError(const ArrayCase& c, const std::vector<float>& rho, const std::vector<float>& thick,
                  const Reference& ref, int points, double tolerance, const std::string& label) {
  double worst = 0.0;
  for (DcSoundingSpec s : Layouts(c, points)) {
    s.dataType = c.dataType;
    s.rho = rho;
    s.thick = thick;
    SoundingRecord r = MakeDcSounding(s);
    ForwardDc(r);
    EXPECT_TRUE(MisfitRated(r)) << label;
    for (int i = 1; i <= r.D.H.PointCount; ++i) {
      const double want = static_cast<double>(ReferenceValue(c, r, i, ref));
      const double got = r.SVOLT(i, 1);
      const double err = std::fabs(got / want - 1.0);
      worst = std::max(worst, err);
      EXPECT_LT(err, tolerance) << label << " at " << r.D.TIME(i, 1) << " d " << s.dipoleLength << ": " << got
                                << " want " << want;
      EXPECT_TRUE(std::isfinite(got) && got > 0.0f) << label << " at " << r.D.TIME(i, 1);
    }
  }
  return worst;
}

Reference TwoLayerReference(LD rho1, LD rho2) {
  const TwoLayer e{rho1, (rho2 - rho1) / (rho2 + rho1)};
  return {rho1, [e](LD x) { return e.Pole(x); }, [e](LD a) { return e.Dipole(a, 0.0L); },
          [e](LD a) { return e.Dipole(a, 1.5L); }, [e](LD x) { return e.Field(x); }};
}

// Contrasts 10 to 1e6 either way: within 1e-3 (Schlumberger at every MN the
// editors accept, Wenner, pole-pole) or 1e-2 (the dipole arrays) of the image
// series, positive and finite.
TEST(ForwardDcContrast, TwoLayerTableAgainstImageSeries) {
  for (const ArrayCase& c : kArrays) {
    double worst[2] = {0.0, 0.0};  // contrasts up to 100, and beyond
    for (double contrast : {10.0, 100.0, 1e3, 1e4, 1e5, 1e6}) {
      for (bool resistiveBelow : {true, false}) {
        const double rho1 = resistiveBelow ? 1.0 : contrast;
        const double rho2 = resistiveBelow ? contrast : 1.0;
        const std::string label = c.name + " " + std::to_string(rho1) + " / " + std::to_string(rho2);
        double& w = worst[contrast > 100.0 ? 1 : 0];
        w = std::max(
            w, WorstError(c, {static_cast<float>(rho1), static_cast<float>(rho2)}, {static_cast<float>(kH)},
                          TwoLayerReference(rho1, rho2), 21, c.tolerance, label));
      }
    }
    std::printf("[ largest error ] %-22s contrast <= 100 %.2e, 1e3 .. 1e6 %.2e\n", c.name.c_str(), worst[0],
                worst[1]);
  }
}

// Contrasts of 1e7 to 1e9: every value finite and positive, and for the
// collinear arrays between the two resistivities (the dipole arrays
// overshoot them by nature: their image series leaves the range too).
TEST(ForwardDcContrast, ExtremeContrastsStayFinitePositiveAndInRange) {
  for (const ArrayCase& c : kArrays) {
    const std::string t = c.dataType;
    const bool bounded = t == "Schlumberger Array" || t == "Wenner Array" || t == "Pole-Pole Array";
    for (double contrast : {1e7, 1e8, 1e9}) {
      for (bool resistiveBelow : {true, false}) {
        const float rho1 = static_cast<float>(resistiveBelow ? 1.0 : contrast);
        const float rho2 = static_cast<float>(resistiveBelow ? contrast : 1.0);
        for (DcSoundingSpec s : Layouts(c, 41)) {
          s.dataType = c.dataType;
          s.rho = {rho1, rho2};
          s.thick = {static_cast<float>(kH)};
          SoundingRecord r = MakeDcSounding(s);
          ForwardDc(r);
          EXPECT_TRUE(MisfitRated(r)) << c.name << " " << rho1 << " / " << rho2;
          for (int i = 1; i <= r.D.H.PointCount; ++i) {
            const float v = r.SVOLT(i, 1);
            EXPECT_TRUE(std::isfinite(v) && v > 0.0f && v < 1e10f)
                << c.name << " " << rho1 << " / " << rho2 << " at " << r.D.TIME(i, 1) << ": " << v;
            if (bounded) {
              EXPECT_GE(v, std::min(rho1, rho2) * (1 - 1e-6f)) << c.name << " " << rho1 << " / " << rho2;
              EXPECT_LE(v, std::max(rho1, rho2) * (1 + 1e-6f)) << c.name << " " << rho1 << " / " << rho2;
            }
          }
        }
      }
    }
  }
}

// Staircases whose adjacent layers differ by 100 but whose range is 1e8:
// every array finite and positive.
TEST(ForwardDcContrast, WideStaircasesStayFiniteAndPositive) {
  const std::vector<float> up = {1, 100, 1e4f, 1e6f, 1e8f};
  const std::vector<float> down = {1e8f, 1e6f, 1e4f, 100, 1};
  for (const ArrayCase& c : kArrays) {
    for (const std::vector<float>& rho : {up, down}) {
      for (DcSoundingSpec s : Layouts(c, 41)) {
        s.dataType = c.dataType;
        s.rho = rho;
        s.thick = {10, 20, 40, 80};
        SoundingRecord r = MakeDcSounding(s);
        ForwardDc(r);
        EXPECT_TRUE(MisfitRated(r)) << c.name;
        for (int i = 1; i <= r.D.H.PointCount; ++i)
          EXPECT_TRUE(std::isfinite(r.SVOLT(i, 1)) && r.SVOLT(i, 1) > 0.0f && r.SVOLT(i, 1) < 1e10f)
              << c.name << " from " << rho[0] << " at " << r.D.TIME(i, 1) << ": " << r.SVOLT(i, 1);
      }
    }
  }
}

// Random models as the editors accept them (2 to 30 layers, 1e-3 to 1e6
// ohm-m, thicknesses 0.01 to 1000 m): every array finite and positive.
TEST(ForwardDcContrast, RandomModelsStayFiniteAndPositive) {
  std::mt19937 gen(42);
  std::uniform_real_distribution<double> logRho(-3, 6);
  std::uniform_real_distribution<double> logThick(-2, 3);
  std::uniform_int_distribution<int> layers(2, 30);
  for (int model = 0; model < 24; ++model) {
    const int n = layers(gen);
    std::vector<float> rho;
    std::vector<float> thick;
    for (int k = 0; k < n; ++k) rho.push_back(static_cast<float>(std::pow(10.0, logRho(gen))));
    for (int k = 0; k < n - 1; ++k) thick.push_back(static_cast<float>(std::pow(10.0, logThick(gen))));
    for (const ArrayCase& c : kArrays) {
      DcSoundingSpec s;
      s.dataType = c.dataType;
      s.spacings = IsDipole(c) ? std::vector<float>{1, 2, 3, 5, 8, 12, 20} : LogSpacings(0.1f, 1e4f, 21);
      if (c.mnRatio > 0)
        for (float a : s.spacings) s.mn.push_back(static_cast<float>(c.mnRatio) * a);
      s.dipoleLength = static_cast<float>(std::pow(10.0, logThick(gen)));
      s.rho = rho;
      s.thick = thick;
      SoundingRecord r = MakeDcSounding(s);
      ForwardDc(r);
      EXPECT_TRUE(MisfitRated(r)) << c.name << " model " << model;
      for (int i = 1; i <= r.D.H.PointCount; ++i)
        EXPECT_TRUE(std::isfinite(r.SVOLT(i, 1)) && r.SVOLT(i, 1) > 0.0f && r.SVOLT(i, 1) < 1e10f)
            << c.name << " model " << model << " at " << r.D.TIME(i, 1) << ": " << r.SVOLT(i, 1);
    }
  }
}

// A thin layer (1 m under 10 m) a million times more or less resistive than
// its neighbours, against the numerical integration.
TEST(ForwardDcContrast, ThinMiddleLayerAgainstNumericalIntegration) {
  for (float middle : {1e8f, 1e-4f}) {
    const Reference ref = dcref::MakeReference({{100.0L, middle, 100.0L}, {10.0L, 1.0L}});
    for (const ArrayCase& c : kArrays) {
      const std::string label = c.name + " middle " + std::to_string(middle);
      const double worst =
          WorstError(c, {100.0f, middle, 100.0f}, {10.0f, 1.0f}, ref, 13, c.tolerance, label);
      std::printf("[ largest error ] %-22s middle %-6g %.2e\n", c.name.c_str(), middle, worst);
    }
  }
}

// The numerical integration of the multi-layer tables against the image
// series, on two layers at contrasts 10 to 1e6 either way: both references
// agree a hundred times below the bounds they check. (The ideal dipole arrays
// far out on a top layer 1e6 times more resistive, where the response is a
// millionth of the top layer's, agree to about 1e-5; every other value to
// about 1e-7.)
TEST(ForwardDcContrast, LayeredReferenceAgreesWithImageSeries) {
  double worst = 0.0;
  for (const ArrayCase& c : kArrays) {
    for (double contrast : {10.0, 1e3, 1e6}) {
      for (bool resistiveBelow : {true, false}) {
        const LD rho1 = resistiveBelow ? 1.0L : contrast;
        const LD rho2 = resistiveBelow ? contrast : 1.0L;
        const Reference images = TwoLayerReference(rho1, rho2);
        const Reference integral = dcref::MakeReference({{rho1, rho2}, {kH}});
        for (DcSoundingSpec s : Layouts(c, 11)) {
          s.dataType = c.dataType;
          s.rho = {1, 1};
          s.thick = {1};
          const SoundingRecord r = MakeDcSounding(s);
          for (int i = 1; i <= r.D.H.PointCount; ++i) {
            const LD want = ReferenceValue(c, r, i, images);
            const double err = static_cast<double>(std::fabs(ReferenceValue(c, r, i, integral) / want - 1));
            worst = std::max(worst, err);
            EXPECT_LT(err, c.tolerance / 100)
                << c.name << " " << static_cast<double>(rho1) << " / " << static_cast<double>(rho2) << " at "
                << r.D.TIME(i, 1) << " d " << s.dipoleLength;
          }
        }
      }
    }
  }
  std::printf("[ largest difference ] integration against image series %.2e\n", worst);
}

}  // namespace

namespace {

// The default sounding (a uniform earth of 15 ohm-m, 22 Schlumberger points)
// keeps, bit for bit, the values the single-precision filter has always given
// it: 14.997283 everywhere but 14.997282 at AB/2 7.
TEST(ForwardDcContrast, TheDefaultSoundingKeepsTheFilterValues) {
  constexpr float kMost = 0x1.dfe9bep+3f;
  constexpr float kAtSeven = 0x1.dfe9bcp+3f;
  SoundingRecord s, sm;
  BuildDefaultSounding(s, sm);
  ForwardDc(s);
  ASSERT_EQ(s.D.H.PointCount, 22);
  for (int i = 1; i <= s.D.H.PointCount; ++i) EXPECT_EQ(s.SVOLT(i, 1), i == 3 ? kAtSeven : kMost) << i;
}

}  // namespace

namespace {

// Resistivity with IP: the apparent IP of a two-layer earth against the image
// series of the raised and the plain model, where the raised model alone
// spans more than 1000, where the numerical integration takes over (1 / 800
// raised to 1 / 1200), and where both do (1 / 1e5).
TEST(ForwardDcContrast, ApparentIpAgainstImageSeries) {
  struct Case {
    float rho2;
    float ip1;
    float ip2;
  };
  for (const Case c : {Case{800.0f, 0.0f, 50.0f}, Case{1e5f, 10.0f, 2.0f}}) {
    DcSoundingSpec s;
    s.spacings = LogSpacings(static_cast<float>(kH / 10), static_cast<float>(1000 * kH), 21);
    s.rho = {1.0f, c.rho2};
    s.ip = {c.ip1, c.ip2};
    s.thick = {static_cast<float>(kH)};
    s.valueCount = 2;
    SoundingRecord r = MakeDcSounding(s);
    CalcResIP(r);  // "(pfe)": rho' = rho (1 + m / 100)
    const Reference plain = TwoLayerReference(1.0L, c.rho2);
    const Reference raised = TwoLayerReference(1.0L + c.ip1 / 100.0L, c.rho2 * (1.0L + c.ip2 / 100.0L));
    const ArrayCase schlumberger = kArrays[0];
    for (int i = 1; i <= r.D.H.PointCount; ++i) {
      const LD rhoA = ReferenceValue(schlumberger, r, i, plain);
      const LD ip = 100.0L * (ReferenceValue(schlumberger, r, i, raised) - rhoA) / rhoA;
      EXPECT_NEAR(r.SVOLT(i, 1), static_cast<double>(rhoA), 1e-5 * static_cast<double>(rhoA))
          << c.rho2 << " " << i;
      EXPECT_NEAR(r.SVOLT(i, 2), static_cast<double>(ip), 1e-3 * std::fabs(static_cast<double>(ip)) + 1e-4)
          << c.rho2 << " at " << r.D.TIME(i, 1);
    }
    EXPECT_EQ(r.M.PAR(2), c.rho2);  // the resistivities are given back
  }
}

}  // namespace
