#include "inversion/depth_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Result {
  std::vector<float> rho, depth;
};

Result Bostick(const std::vector<float>& x, const std::vector<float>& rho, std::vector<Logical> mask = {},
               bool use_all = true) {
  const int n = static_cast<int>(x.size());
  if (mask.empty()) mask.assign(x.size(), Logical(false));
  std::vector<float> out(2 * x.size(), -99.0f);
  int nout = -1;
  BostickTransform(x, rho, n, out, nout, mask, use_all);
  Result r;
  r.rho.assign(out.begin(), out.begin() + nout);
  r.depth.assign(out.begin() + nout, out.begin() + 2 * nout);
  return r;
}

Result Niblett(const std::vector<float>& x, const std::vector<float>& rho, const std::vector<float>& phase,
               std::vector<Logical> mask = {}, bool use_all = true) {
  const int n = static_cast<int>(x.size());
  if (mask.empty()) mask.assign(x.size(), Logical(false));
  std::vector<float> both(rho);
  both.insert(both.end(), phase.begin(), phase.end());
  std::vector<float> out(2 * x.size(), -99.0f);
  int nout = -1;
  NiblettTransform(x, both, n, out, nout, mask, use_all);
  Result r;
  r.rho.assign(out.begin(), out.begin() + nout);
  r.depth.assign(out.begin() + nout, out.begin() + 2 * nout);
  return r;
}

TEST(BostickTransform, ConstantResistivity) {
  // m = 0: rho itself at depth 503 sqrt(0.5 rho / X) with X the geometric mean.
  const Result r = Bostick({1.0f, 10.0f, 100.0f}, {100.0f, 100.0f, 100.0f});
  ASSERT_EQ(r.rho.size(), 2u);
  EXPECT_NEAR(r.rho[0], 100.0f, 1e-3);
  EXPECT_NEAR(r.depth[0], 2000.1f, 0.05f);
  EXPECT_NEAR(r.depth[1], 503.0f * std::sqrt(50.0f / std::sqrt(1000.0f)), 0.05f);
}

TEST(BostickTransform, SlopeGivesTheTransformedResistivity) {
  // rho rising by sqrt(10) per decade: m = 0.5, rho_bar (1 - m) / (1 + m).
  const Result r = Bostick({1.0f, 10.0f}, {100.0f, 316.22777f});
  ASSERT_EQ(r.rho.size(), 1u);
  EXPECT_NEAR(r.rho[0], std::sqrt(31622.777f) / 3.0f, 0.01f);
  // A rise by 10 per decade (m = 1) has no transform.
  EXPECT_TRUE(Bostick({1.0f, 10.0f}, {100.0f, 1000.0f}).rho.empty());
  // One point: nothing.
  EXPECT_TRUE(Bostick({1.0f}, {100.0f}).rho.empty());
}

TEST(BostickTransform, CloseAbscissaeWidenTheNextSlope) {
  // 1.00 and 1.05 lie within 10 per cent: that pair is dropped and the next
  // slope runs from point 1 to point 3.
  const Result r = Bostick({1.0f, 1.05f, 10.0f}, {100.0f, 5000.0f, 316.22777f});
  ASSERT_EQ(r.rho.size(), 1u);
  EXPECT_NEAR(r.rho[0], std::sqrt(31622.777f) / 3.0f, 0.01f);
  EXPECT_NEAR(r.depth[0], 503.0f * std::sqrt(0.5f * std::sqrt(31622.777f) / std::sqrt(10.0f)), 0.05f);
}

TEST(BostickTransform, MasksCountOnlyWithoutUseAll) {
  const std::vector<float> x = {1.0f, 10.0f, 100.0f};
  const std::vector<float> rho = {100.0f, 100.0f, 400.0f};
  const std::vector<Logical> mask = {Logical(true), Logical(false), Logical(false)};
  // use-all TRUE: every point is used.
  EXPECT_EQ(Bostick(x, rho, mask, true).rho.size(), 2u);
  // FALSE: the pair starting at the masked point is dropped, and the slope of
  // the next pair starts from point 1.
  const Result r = Bostick(x, rho, mask, false);
  ASSERT_EQ(r.rho.size(), 1u);
  const float m = std::log10(4.0f) / 2.0f;
  EXPECT_NEAR(r.rho[0], 200.0f * (1 - m) / (1 + m), 0.01f);
  EXPECT_NEAR(r.depth[0], 503.0f * std::sqrt(0.5f * 200.0f / 10.0f), 0.05f);
}

TEST(NiblettTransform, PhaseScalesTheResistivity) {
  const Result r =
      Niblett({1000.0f, 100.0f, 10.0f, 1.0f}, {100.0f, 100.0f, 100.0f, 100.0f}, {45.0f, 30.0f, 60.0f, 90.0f});
  // 90 degrees gives 0 and is removed.
  ASSERT_EQ(r.rho.size(), 3u);
  EXPECT_NEAR(r.rho[0], 100.0f, 1e-3);
  EXPECT_NEAR(r.rho[1], 200.0f, 1e-3);
  EXPECT_NEAR(r.rho[2], 50.0f, 1e-3);
  EXPECT_NEAR(r.depth[0], 355.88126f * std::sqrt(0.1f), 1e-3);
  EXPECT_NEAR(r.depth[2], 355.88126f * std::sqrt(10.0f), 1e-3);
}

TEST(NiblettTransform, UnusablePointsAreRemoved) {
  // Equal abscissae: the second point is removed.
  Result r = Niblett({100.0f, 100.0f, 1.0f}, {100.0f, 100.0f, 100.0f}, {45.0f, 45.0f, 45.0f});
  ASSERT_EQ(r.rho.size(), 2u);
  EXPECT_NEAR(r.depth[1], 3558.8126f, 0.01f);

  // The last point masked (use-all FALSE) is removed like any other; with
  // use-all TRUE it stays.
  const std::vector<Logical> mask = {Logical(false), Logical(false), Logical(true)};
  EXPECT_EQ(Niblett({100.0f, 10.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {45.0f, 45.0f, 45.0f}, mask, false).rho.size(),
            2u);
  EXPECT_EQ(Niblett({100.0f, 10.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {45.0f, 45.0f, 45.0f}, mask, true).rho.size(),
            3u);

  // Depths 100, 80, 150: the entry at 80 is removed and 150 stays.
  const float k = 355.88126f;
  auto x_for = [k](float depth) { return (k / depth) * (k / depth); };  // rho = 1
  r = Niblett({x_for(100.0f), x_for(80.0f), x_for(150.0f)}, {1.0f, 1.0f, 1.0f}, {30.0f, 45.0f, 60.0f});
  ASSERT_EQ(r.rho.size(), 2u);
  EXPECT_NEAR(r.depth[0], 100.0f, 0.01f);
  EXPECT_NEAR(r.depth[1], 150.0f, 0.01f);
  EXPECT_NEAR(r.rho[0], 2.0f, 1e-5);
  EXPECT_NEAR(r.rho[1], 0.5f, 1e-5);

  // A phase of 0 has no transform (it would give an infinite resistivity).
  r = Niblett({100.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 45.0f});
  ASSERT_EQ(r.rho.size(), 1u);
  EXPECT_NEAR(r.rho[0], 1.0f, 1e-6);
}

}  // namespace
