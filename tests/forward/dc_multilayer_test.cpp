// ForwardDc on earths of 2 to 30 layers against the numerical integration
// written for the tests (dc_layered_reference.h), every array: three-layer
// earths, staircases, alternating, thin and thick layers, random models; and
// no jump where a model's resistivity span crosses the point where the program
// changes its method of integration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "forward/dc_forward.h"
#include "forward/forward_contract.h"
#include "tests/forward/dc_layered_reference.h"
#include "tests/forward/dc_test_support.h"

namespace {

using dcref::LD;

struct ArrayCase {
  const char* name;
  const char* dataType;
  double mnRatio;  // Schlumberger: MN / (AB/2) in TIME row 2
  double tolerance;
};

const ArrayCase kArrays[] = {
    {"Schlumberger MN 0.001", "Schlumberger Array", 0.001, 1e-3},
    {"Schlumberger MN 0.1", "Schlumberger Array", 0.1, 1e-3},
    {"Schlumberger MN 1", "Schlumberger Array", 1.0, 1e-3},
    {"Schlumberger MN 1.9", "Schlumberger Array", 1.9, 1e-3},
    {"Wenner", "Wenner Array", 0.0, 1e-3},
    {"Pole-pole", "Pole-Pole Array", 0.0, 1e-3},
    {"Dipole-dipole", "Dipole-Dipole Array", 0.0, 1e-2},
    {"Pole-dipole", "Pole-Dipole Array", 0.0, 1e-2},
    {"Polar dipole", "Polar Dipole Array", 0.0, 1e-2},
    {"Perpendicular", "Perpendicular Array", 0.0, 1e-2},
};
constexpr int kArrayCount = sizeof(kArrays) / sizeof(kArrays[0]);

bool HasDipoleLength(const ArrayCase& c) {
  const std::string t = c.dataType;
  return t == "Dipole-Dipole Array" || t == "Pole-Dipole Array";
}

struct Model {
  std::string name;
  std::vector<float> rho;    // ohm-m
  std::vector<float> thick;  // m
};

std::string Describe(const Model& m) {
  std::string s = m.name + " (";
  for (std::size_t k = 0; k < m.rho.size(); ++k) s += (k ? " / " : "") + std::to_string(m.rho[k]);
  s += "; h";
  for (float t : m.thick) s += " " + std::to_string(t);
  return s + ")";
}

// The soundings of one array on a model: spacings from a tenth of the top
// layer's thickness to 1000 times the depth of the last interface, or for the
// dipole arrays dipole lengths 1, 5 and 20 m with n = 1 .. 20.
std::vector<DcSoundingSpec> Layouts(const ArrayCase& c, const Model& m, int points) {
  std::vector<DcSoundingSpec> out;
  if (HasDipoleLength(c)) {
    for (float d : {1.0f, 5.0f, 20.0f}) {
      DcSoundingSpec s;
      for (int n = 1; n <= 20; ++n) s.spacings.push_back(static_cast<float>(n));
      s.dipoleLength = d;
      out.push_back(s);
    }
    return out;
  }
  float depth = 0.0f;
  for (float t : m.thick) depth += t;
  DcSoundingSpec s;
  s.spacings = LogSpacings(m.thick[0] / 10, 1000 * depth, points);
  if (c.mnRatio > 0)
    for (float a : s.spacings) s.mn.push_back(static_cast<float>(c.mnRatio) * a);
  out.push_back(s);
  return out;
}

dcref::LayeredEarth EarthOf(const Model& m) {
  dcref::LayeredEarth e;
  for (float v : m.rho) e.rho.push_back(v);
  for (float v : m.thick) e.h.push_back(v);
  return e;
}

// The first six arrays of kArrays: Schlumberger, Wenner and pole-pole.
constexpr int kElectrodeArrays = 6;

// Runs every array (or the first `arrays` of them) on the model and keeps the
// largest relative error of each in worst[]; every value must be finite,
// positive and within its array's bound.
void CheckModel(const Model& m, int points, double worst[kArrayCount], int arrays = kArrayCount) {
  const dcref::Reference ref = dcref::MakeReference(EarthOf(m));
  for (int k = 0; k < arrays; ++k) {
    const ArrayCase& c = kArrays[k];
    for (DcSoundingSpec s : Layouts(c, m, points)) {
      s.dataType = c.dataType;
      s.rho = m.rho;
      s.thick = m.thick;
      SoundingRecord r = MakeDcSounding(s);
      ForwardDc(r);
      EXPECT_TRUE(MisfitRated(r)) << c.name << " " << Describe(m);
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        const LD a = r.D.TIME(i, 1);
        const LD b = c.mnRatio > 0 ? 0.5L * r.D.TIME(i, 2) : 0.0L;
        const double want = static_cast<double>(dcref::ArrayValue(c.dataType, a, b, s.dipoleLength, ref));
        const double got = r.SVOLT(i, 1);
        const double err = std::fabs(got / want - 1.0);
        worst[k] = std::max(worst[k], err);
        EXPECT_TRUE(std::isfinite(got) && got > 0.0) << c.name << " " << Describe(m);
        EXPECT_LT(err, c.tolerance) << c.name << " " << Describe(m) << " at " << r.D.TIME(i, 1) << " d "
                                    << s.dipoleLength << ": " << got << " want " << want;
      }
    }
  }
}

void PrintWorst(const char* what, const double worst[kArrayCount], int arrays = kArrayCount) {
  for (int k = 0; k < arrays; ++k)
    std::printf("[ largest error ] %-14s %-22s %.2e\n", what, kArrays[k].name, worst[k]);
}

// The integration of the tables gives the values computed for three-layer
// earths by other means (two other quadratures, to five digits).
TEST(ForwardDcMultilayer, ReferenceGivesValuesComputedOtherwise) {
  struct Case {
    std::vector<LD> rho;
    std::vector<LD> h;
    const char* dataType;
    LD n;
    LD d;
    double value;
  };
  const Case cases[] = {
      {{1, 31.6L, 998.56L}, {10, 100}, "Dipole-Dipole Array", 4, 1, 0.98701},
      {{1, 31.6L, 998.56L}, {10, 100}, "Pole-Dipole Array", 2, 1, 1.0041},
      {{1, 31.622L, 999.95L}, {10, 20}, "Dipole-Dipole Array", 1, 5, 0.95969},
      {{1, 31.622L, 999.95L}, {10, 20}, "Dipole-Dipole Array", 8, 5, 2.1468},
  };
  for (const Case& c : cases) {
    const dcref::Reference ref = dcref::MakeReference({c.rho, c.h});
    EXPECT_NEAR(static_cast<double>(dcref::ArrayValue(c.dataType, c.n, 0, c.d, ref)), c.value, 6e-5 * c.value)
        << c.dataType << " n " << static_cast<double>(c.n);
  }
}

// The integration settles: on earths whose far responses are a millionth of
// the top layer's resistivity or less (a staircase falling by 1e6, 30 layers
// alternating between 1e-3 and 1e6 ohm-m under 5000), integrated again on
// panels three times finer and summed three times further before the
// extrapolation, Schlumberger and dipole-dipole values move by less than 1e-5.
// The ideal polar dipole far out on the falling staircase, a millionth of the
// top layer's value drawn from the second derivative of the potential,
// settles to about 3e-4 only: a thirtieth of its bound.
TEST(ForwardDcMultilayer, ReferenceSettlesUnderFinerIntegration) {
  Model falling{"falling", {1e6f, 3.16e4f, 1e3f, 31.6f, 1.0f}, {5, 10, 20, 40}};
  Model stack{"stack", {5000.0f}, {}};
  for (int k = 1; k < 30; ++k) {
    stack.rho.push_back(k % 2 == 1 ? 1e-3f : 1e6f);
    stack.thick.push_back(k % 3 == 0 ? 0.3f : 8.0f);
  }
  for (const ArrayCase& c : {kArrays[0], kArrays[6], kArrays[8]}) {
    const bool ideal = std::string(c.dataType) == "Polar Dipole Array";
    double largest = 0.0;
    for (const Model& m : {falling, stack}) {
      dcref::LayeredEarth fine = EarthOf(m);
      fine.refine = 3;
      const dcref::Reference ref = dcref::MakeReference(EarthOf(m));
      const dcref::Reference check = dcref::MakeReference(fine);
      for (const DcSoundingSpec& s : Layouts(c, m, 7)) {
        if (HasDipoleLength(c) && s.dipoleLength != 20.0f) continue;
        for (std::size_t i = 0; i < s.spacings.size(); ++i) {
          const LD a = s.spacings[i];
          const LD b = c.mnRatio > 0 ? 0.5L * s.mn[i] : 0.0L;
          const LD v = dcref::ArrayValue(c.dataType, a, b, s.dipoleLength, ref);
          const LD w = dcref::ArrayValue(c.dataType, a, b, s.dipoleLength, check);
          const double diff = static_cast<double>(std::fabs(v / w - 1));
          largest = std::max(largest, diff);
          EXPECT_LT(diff, ideal ? 2e-3 : 1e-5)
              << c.name << " " << Describe(m) << " at " << static_cast<double>(a);
        }
      }
    }
    std::printf("[ largest difference ] %-22s integration against finer integration %.2e\n", c.name, largest);
  }
}

// Three- and four-layer earths on both sides of a span of 1000, where
// single-precision filters miss the bounds by far (dipole-dipole by 5 %).
TEST(ForwardDcMultilayer, ThreeAndFourLayerEarths) {
  const Model models[] = {
      {"conductive top", {1.0f, 31.6f, 998.56f}, {10, 100}},
      {"span 999.95", {1.0f, 31.622f, 999.95f}, {10, 20}},
      {"span 1000.01", {1.0f, 31.623f, 1000.01f}, {10, 20}},
      {"four layers", {29.97f, 0.585f, 3.13f, 203.0f}, {0.844f, 24.0f, 2.08f}},
      {"resistive top", {998.56f, 31.6f, 1.0f}, {10, 20}},
  };
  double worst[kArrayCount] = {};
  for (const Model& m : models) CheckModel(m, 13, worst);
  PrintWorst("three, four", worst);
}

// Staircases of 4 to 6 layers, even steps in log up to a span of 1e3 and
// 1e6, rising and falling, thicknesses doubling downwards; and alternating
// layers (contrasts 30, 1e3, 1e6 between neighbours).
TEST(ForwardDcMultilayer, StaircasesAndAlternatingLayers) {
  double worst[kArrayCount] = {};
  for (int layers : {4, 5, 6}) {
    for (double span : {1e3, 1e6}) {
      for (bool rising : {true, false}) {
        Model m{"staircase", {}, {}};
        for (int k = 0; k < layers; ++k) {
          const int step = rising ? k : layers - 1 - k;
          m.rho.push_back(static_cast<float>(std::pow(span, static_cast<double>(step) / (layers - 1))));
          if (k + 1 < layers) m.thick.push_back(5.0f * static_cast<float>(1 << k));
        }
        CheckModel(m, 11, worst);
      }
    }
  }
  PrintWorst("staircases", worst);
  std::fill(worst, worst + kArrayCount, 0.0);
  for (double contrast : {30.0, 1e3, 1e6}) {
    for (bool resistiveTop : {false, true}) {
      Model m{"alternating", {}, {}};
      for (int k = 0; k < 5; ++k) {
        m.rho.push_back(static_cast<float>((k % 2 == 0) == resistiveTop ? contrast : 1.0));
        if (k < 4) m.thick.push_back(4.0f);
      }
      CheckModel(m, 11, worst);
    }
  }
  PrintWorst("alternating", worst);
}

// Thin layers (a tenth of a metre or less under ten) and thick ones (a
// hundred times the top) in between moderate and strong contrasts.
TEST(ForwardDcMultilayer, ThinAndThickLayers) {
  const Model models[] = {
      {"thin resistive", {100, 5000, 100, 20}, {10, 0.1f, 30}},
      {"thin conductive", {100, 0.5f, 100, 1000}, {10, 0.1f, 30}},
      {"thin top", {10, 300, 30, 3}, {0.05f, 2, 20}},
      {"thick middle", {50, 5, 500}, {2, 200}},
      {"thick top", {20, 2000, 2}, {100, 1}},
      {"thin stack", {10, 1000, 10, 1000, 10, 1000}, {5, 0.2f, 0.2f, 0.2f, 0.2f}},
  };
  double worst[kArrayCount] = {};
  for (const Model& m : models) CheckModel(m, 13, worst);
  PrintWorst("thin, thick", worst);
}

// A random model: `layers` layers, each resistivity a factor of up to
// `contrast` from the one above, within 1e-3 .. 1e6 ohm-m and spanning no more
// than `span`; thicknesses 0.2 to 50 m.
Model RandomModel(std::mt19937& gen, int layers, double contrast, double span) {
  std::uniform_real_distribution<double> step(-std::log10(contrast), std::log10(contrast));
  std::uniform_real_distribution<double> logThick(std::log10(0.2), std::log10(50.0));
  std::uniform_real_distribution<double> start(-1, 4);
  Model m{"random", {}, {}};
  double lo = start(gen);
  double hi = lo;
  double v = lo;
  for (int k = 0; k < layers; ++k) {
    if (k > 0) {
      v = std::clamp(v + step(gen), -3.0, 6.0);
      v = std::clamp(v, hi - std::log10(span), lo + std::log10(span));
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    m.rho.push_back(static_cast<float>(std::pow(10.0, v)));
    if (k + 1 < layers) m.thick.push_back(static_cast<float>(std::pow(10.0, logThick(gen))));
  }
  return m;
}

// Seeded random models of 2 to 8 layers: spans up to 1000 with neighbours up
// to 100 apart, and neighbours up to 1e6 apart; then one of 12 layers
// (neighbours up to 1e3 apart) and one of 30 (up to 1e6).
TEST(ForwardDcMultilayer, RandomModels) {
  std::mt19937 gen(45);
  std::uniform_int_distribution<int> layers(2, 8);
  double worst[kArrayCount] = {};
  for (int i = 0; i < 12; ++i) CheckModel(RandomModel(gen, layers(gen), 100.0, 1e3), 9, worst);
  PrintWorst("random <= 1e3", worst);
  std::fill(worst, worst + kArrayCount, 0.0);
  for (int i = 0; i < 8; ++i) CheckModel(RandomModel(gen, layers(gen), 1e6, 1e9), 9, worst);
  PrintWorst("random <= 1e6", worst);
  std::fill(worst, worst + kArrayCount, 0.0);
  CheckModel(RandomModel(gen, 12, 1e3, 1e9), 9, worst);
  CheckModel(RandomModel(gen, 30, 1e6, 1e9), 9, worst);
  PrintWorst("random 12, 30", worst);
}

// The electrode arrays on the models of everyday work: 3 to 10 layers,
// neighbours up to 100 apart, spans up to 1000, soundings of 20 to 40
// spacings, whose points share the transform's values.
TEST(ForwardDcMultilayer, OrdinaryModelsOnSoundingsOfTwentyToFortyPoints) {
  std::mt19937 gen(50);
  std::uniform_int_distribution<int> layers(3, 10);
  std::uniform_int_distribution<int> points(20, 40);
  double worst[kArrayCount] = {};
  for (int i = 0; i < 16; ++i)
    CheckModel(RandomModel(gen, layers(gen), 100.0, 1e3), points(gen), worst, kElectrodeArrays);
  PrintWorst("ordinary", worst, kElectrodeArrays);
}

// A point's value does not hang on what was computed before it: the same
// spacings (over seven decades, beyond what a sounding's first point makes
// room for) rising, falling and one to a sounding, with another model run
// between, give the same values to the last bit.
TEST(ForwardDcMultilayer, APointsValueDoesNotHangOnThePointsBeforeIt) {
  const Model models[] = {
      {"seven layers", {100, 30, 300, 10, 200, 50, 1000}, {1, 3.5f, 5, 10, 75, 200}},
      {"three layers", {5, 400, 20}, {2, 30}},
  };
  auto run = [](const ArrayCase& c, const Model& m, const std::vector<float>& spacings) {
    DcSoundingSpec s;
    s.dataType = c.dataType;
    s.rho = m.rho;
    s.thick = m.thick;
    s.spacings = spacings;
    if (c.mnRatio > 0)
      for (float a : spacings) s.mn.push_back(static_cast<float>(c.mnRatio) * a);
    SoundingRecord r = MakeDcSounding(s);
    ForwardDc(r);
    std::vector<float> v;
    for (int i = 1; i <= r.D.H.PointCount; ++i) v.push_back(r.SVOLT(i, 1));
    return v;
  };
  const std::vector<float> rising = LogSpacings(0.01f, 1e5f, 25);
  const std::vector<float> falling(rising.rbegin(), rising.rend());
  for (int k = 0; k < kElectrodeArrays; ++k) {
    const ArrayCase& c = kArrays[k];
    for (const Model& m : models) {
      const Model& other = &m == &models[0] ? models[1] : models[0];
      const std::vector<float> up = run(c, m, rising);
      run(c, other, rising);
      const std::vector<float> down = run(c, m, falling);
      for (std::size_t i = 0; i < rising.size(); ++i) {
        run(c, other, {rising[i]});
        const std::vector<float> alone = run(c, m, {rising[i]});
        EXPECT_EQ(up[i], down[rising.size() - 1 - i]) << c.name << " " << m.name << " at " << rising[i];
        EXPECT_EQ(up[i], alone[0]) << c.name << " " << m.name << " at " << rising[i];
      }
    }
  }
}

}  // namespace

namespace {

// Runs every array on the models of a sweep (step 0 .. steps) and checks that
// between neighbouring steps every value moves by less than its array's
// bound. Printed: the largest step, and the largest second difference (the
// step's change from one step to the next), where a change of method shows.
void CheckSweep(const char* what, int steps, const std::function<Model(int)>& model) {
  for (const ArrayCase& c : kArrays) {
    std::vector<std::vector<double>> sweep;  // values of each step
    for (int step = 0; step <= steps; ++step) {
      const Model m = model(step);
      std::vector<double> values;
      for (DcSoundingSpec s : Layouts(c, m, 13)) {
        s.dataType = c.dataType;
        s.rho = m.rho;
        s.thick = m.thick;
        SoundingRecord r = MakeDcSounding(s);
        ForwardDc(r);
        for (int i = 1; i <= r.D.H.PointCount; ++i) values.push_back(r.SVOLT(i, 1));
      }
      sweep.push_back(values);
    }
    double largestStep = 0.0;
    double largestBend = 0.0;
    for (std::size_t step = 1; step < sweep.size(); ++step) {
      for (std::size_t i = 0; i < sweep[step].size(); ++i) {
        const double change = sweep[step][i] / sweep[step - 1][i] - 1.0;
        largestStep = std::max(largestStep, std::fabs(change));
        EXPECT_LT(std::fabs(change), c.tolerance)
            << c.name << " " << what << ": " << Describe(model(static_cast<int>(step))) << " point " << i;
        if (step >= 2)
          largestBend =
              std::max(largestBend, std::fabs(change - (sweep[step - 1][i] / sweep[step - 2][i] - 1.0)));
      }
    }
    std::printf("[ largest step ] %-14s %-22s step %.2e, second difference %.2e\n", what, c.name, largestStep,
                largestBend);
  }
}

// Three layers whose span crosses 1000 in steps of 0.1 ohm-m (1e-4 of it):
// the deepest layer rising from 999 to 1001 ohm-m under a conductive top, and
// the mirror, the top layer rising over a conductive basement. The earth
// itself moves a value by up to 1e-4 a step.
TEST(ForwardDcMultilayer, NoJumpWhereTheSpanCrossesAThousand) {
  auto varied = [](int step) { return 999.0f + 0.1f * static_cast<float>(step); };
  CheckSweep("conductive top", 20, [&](int step) {
    return Model{"sweep", {1.0f, 31.623f, varied(step)}, {10, 20}};
  });
  CheckSweep("resistive top", 20, [&](int step) {
    return Model{"sweep", {varied(step), 31.623f, 1.0f}, {10, 20}};
  });
}

// A two-layer earth whose lower layer passes through the top layer's 100
// ohm-m in steps of 1e-5, uniform at the middle step, where the program keeps
// the values the single-precision filters have always given a uniform earth:
// the collinear arrays step there by those filters' own error (about 2e-4),
// within their bound.
TEST(ForwardDcMultilayer, NoJumpWhereTheEarthBecomesUniform) {
  CheckSweep("uniform", 10, [](int step) {
    return Model{"sweep", {100.0f, 100.0f * (1.0f + 1e-5f * static_cast<float>(step - 5))}, {10}};
  });
}

}  // namespace
