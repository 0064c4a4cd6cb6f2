// ForwardDc where the apparent resistivity lies many decades below the top
// layer's (resistive tops over far more conductive depths, staircases of 30
// layers), and the dipole arrays at every separation factor, against the ray
// integration of dc_ray_reference.h, which takes nothing away from the
// transform and so does not cancel. Every value is within the bound of its
// array (1e-3 Schlumberger, Wenner, pole-pole; 1e-2 the dipole arrays) or is
// not computed (1e20, unrated); none is 0 or less.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "forward/dc_forward.h"
#include "forward/forward_contract.h"
#include "tests/forward/dc_ray_reference.h"
#include "tests/forward/dc_test_support.h"

namespace {

using LD = long double;

const char* const kEveryArray[] = {"Schlumberger Array", "Wenner Array",        "Pole-Pole Array",
                                   "Polar Dipole Array", "Perpendicular Array", "Dipole-Dipole Array",
                                   "Pole-Dipole Array"};

bool IsDipoleArray(const std::string& type) {
  return type != "Schlumberger Array" && type != "Wenner Array" && type != "Pole-Pole Array";
}

struct Earth {
  const char* name;
  std::vector<float> rho;
  std::vector<float> thick;
};

// Values of one array over an earth: how many were checked, how many not
// computed, and the largest relative difference of the others.
struct Outcome {
  int checked = 0;
  int notComputed = 0;
  double worst = 0.0;
};

// ForwardDc of `type` at the points `at` (spacings, or separation factors n
// with dipole length d) against the ray reference; every value within the
// array's bound or 1e20, none at or below 0. Schlumberger MN is 0.1 AB/2.
dcref::Reference RayReference(const Earth& m) {
  return dcray::MakeRayReference(dcray::RayEarth(std::vector<LD>(m.rho.begin(), m.rho.end()),
                                                 std::vector<LD>(m.thick.begin(), m.thick.end())));
}

Outcome Check(const Earth& m, const dcref::Reference& ref, const char* type, const std::vector<float>& at,
              float d = 1.0f) {
  DcSoundingSpec s;
  s.dataType = type;
  s.rho = m.rho;
  s.thick = m.thick;
  s.spacings = at;
  s.dipoleLength = d;
  SoundingRecord r = MakeDcSounding(s);
  ForwardDc(r);
  const double bound = IsDipoleArray(type) ? 1e-2 : 1e-3;
  const double largest = *std::max_element(m.rho.begin(), m.rho.end());
  Outcome o;
  for (int i = 1; i <= r.D.H.PointCount; ++i) {
    const float a = at[i - 1];
    const float v = r.SVOLT(i, 1);
    ++o.checked;
    const LD b = std::string(type) == "Schlumberger Array" ? 0.05f * a : 0.0f;
    const double want = static_cast<double>(dcref::ArrayValue(type, a, b, d, ref));
    if (v == kEmptyValue) {
      // Only a value of 1e10 or more, or one beyond 1e-13 of the largest
      // resistivity, is left uncomputed.
      ++o.notComputed;
      EXPECT_TRUE(want >= 1e10 || want < 1e-13 * largest)
          << m.name << " " << type << " at " << a << ": " << want;
      continue;
    }
    const double diff = std::fabs(v / want - 1.0);
    EXPECT_GT(v, 0.0f) << m.name << " " << type << " at " << a;
    EXPECT_LE(diff, bound) << m.name << " " << type << " at " << a << ": " << v << " against " << want;
    o.worst = std::fmax(o.worst, diff);
  }
  return o;
}

std::vector<float> Staircase(float top, float ratio, int layers) {
  std::vector<float> rho;
  for (int k = 0; k < layers; ++k) rho.push_back(top * std::pow(ratio, static_cast<float>(k)));
  return rho;
}

// The models where the values sat on a floor of about 6.6e-13 of the top
// layer's resistivity: each is computed, and right. (The last lies 2.5e-15
// below its top layer.)
TEST(ForwardDcFarBelowTop, ValuesFarBelowTheTopLayerAreComputed) {
  struct Case {
    Earth earth;
    const char* type;
    float at;
  };
  const Case cases[] = {
      {{"1e7/1e3/1e-3", {1e7f, 1e3f, 1e-3f}, {10, 30}}, "Schlumberger Array", 1819.0f},
      {{"1e12/1e6/1", {1e12f, 1e6f, 1.0f}, {5, 20}}, "Pole-Pole Array", 275.0f},
      {{"3^29 down by 3", Staircase(std::pow(3.0f, 29.0f), 1.0f / 3.0f, 30), std::vector<float>(29, 2.0f)},
       "Pole-Pole Array",
       307.0f},
      {{"3.6 down by 1e-4", Staircase(3.6f, 1e-4f, 9), std::vector<float>(8, 120.0f)},
       "Wenner Array",
       2796.0f},
  };
  for (const Case& c : cases) {
    const Outcome o = Check(c.earth, RayReference(c.earth), c.type, {c.at});
    EXPECT_EQ(o.notComputed, 0) << c.earth.name;
    std::printf("[ far below the top ] %s, %s at %g: within %.1e\n", c.earth.name, c.type, c.at, o.worst);
  }
}

// The class: resistive tops over far more conductive depths and staircases
// of 30 layers falling by 3 and by 10, every array from spacings near the
// top layer's thickness to far beyond the last interface (dipole arrays: n
// from 1 to 1000 with the top layer's thickness as dipole length).
TEST(ForwardDcFarBelowTop, ResistiveTopsAndStaircasesEveryArray) {
  const Earth earths[] = {
      {"1e7/1e-3", {1e7f, 1e-3f}, {10}},
      {"1e9/1e3/1e-2", {1e9f, 1e3f, 1e-2f}, {3, 40}},
      {"1e6/1e-6/1e2", {1e6f, 1e-6f, 1e2f}, {5, 50}},
      {"1e12/1e6/1", {1e12f, 1e6f, 1.0f}, {5, 20}},
      {"3^29 down by 3", Staircase(std::pow(3.0f, 29.0f), 1.0f / 3.0f, 30), std::vector<float>(29, 2.0f)},
      {"1e9 down by 10", Staircase(1e9f, 0.1f, 30), std::vector<float>(29, 3.0f)},
      {"3.6 down by 1e-4", Staircase(3.6f, 1e-4f, 9), std::vector<float>(8, 120.0f)},
  };
  for (const Earth& m : earths) {
    const float top = m.thick[0];
    const dcref::Reference ref = RayReference(m);
    for (const char* type : kEveryArray) {
      const bool dipole =
          std::string(type) == "Dipole-Dipole Array" || std::string(type) == "Pole-Dipole Array";
      const Outcome o = dipole ? Check(m, ref, type, {1, 10, 100, 1000}, top)
                               : Check(m, ref, type, LogSpacings(top, 1e4f * top, 4));
      std::printf("[ far below the top ] %-16s %-20s within %.1e, %d of %d not computed\n", m.name, type,
                  o.worst, o.notComputed, o.checked);
    }
  }
}

// Dipole-dipole and pole-dipole over the separation factors the editors take
// (any positive n): against the reference up to n = 1e6, beyond it the
// basement's value (n d far beyond the last interface); right or 1e20, never
// 0 or less.
TEST(ForwardDcFarBelowTop, DipoleArraysAtEverySeparation) {
  const Earth earths[] = {{"1e6/1", {1e6f, 1.0f}, {1}}, {"1/1e6/1e-3", {1.0f, 1e6f, 1e-3f}, {1, 10}}};
  for (const Earth& m : earths) {
    const dcref::Reference ref = RayReference(m);
    for (const char* type : {"Dipole-Dipole Array", "Pole-Dipole Array"}) {
      for (float d : {0.001f, 1.0f}) {
        const Outcome o = Check(m, ref, type, {0.5f, 1, 30, 298, 299, 300, 999, 3e4f, 1e5f, 1e6f}, d);
        EXPECT_EQ(o.notComputed, 0) << m.name << " " << type << " " << d;
        std::printf("[ dipoles ] %-10s %-20s d %g: within %.1e\n", m.name, type, d, o.worst);

        const std::vector<float> far = {1e10f, 1e20f, 3e38f};
        DcSoundingSpec s;
        s.dataType = type;
        s.rho = m.rho;
        s.thick = m.thick;
        s.spacings = far;
        s.dipoleLength = d;
        SoundingRecord r = MakeDcSounding(s);
        ForwardDc(r);
        for (int i = 1; i <= 3; ++i) {
          const float v = r.SVOLT(i, 1);
          EXPECT_GT(v, 0.0f) << far[i - 1];
          if (v != kEmptyValue) {
            EXPECT_NEAR(v, m.rho.back(), 1e-2 * m.rho.back()) << type << " n " << far[i - 1];
          }
        }
      }
    }
  }
}

// A value the method cannot carry (here 1e-18 of the top layer's resistivity,
// beyond long double's digits over the transform) is not computed: 1e20 at
// that point, the others computed, and the misfit unrated until the point is
// masked.
TEST(ForwardDcFarBelowTop, AValueBeyondTheMethodIsNotComputedAndNotRated) {
  DcSoundingSpec s;
  s.dataType = "Wenner Array";
  s.rho = Staircase(3.6f, 1e-4f, 9);
  s.thick = std::vector<float>(8, 100.0f);
  s.spacings = {10, 2796, 100};
  SoundingRecord r = MakeDcSounding(s);
  ForwardDcWith(r, DcMethod::kQuadrature);
  EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_EQ(r.SVOLT(2, 1), kEmptyValue);
  for (int i : {1, 3}) EXPECT_TRUE(SyntheticComputed(r, i, 1)) << r.SVOLT(i, 1);
  EXPECT_EQ(r.LogMisfit, kUnratedMisfit);
  EXPECT_FALSE(MisfitRated(r));
  r.D.H.UseMasks = true;
  r.D.LMASK(2, 1) = true;
  ForwardDcWith(r, DcMethod::kQuadrature);
  EXPECT_TRUE(MisfitRated(r)) << r.LogMisfit;
}

}  // namespace
