#include "forward/em_hankel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_lines;
void Capture(std::string_view line) { g_lines.emplace_back(line); }

int g_evaluations = 0;
std::vector<float> g_lambdas;

ComplexF ComplexDecay(float lambda, float) { return {std::exp(-lambda), 0.0f}; }
float RealDecay(float lambda) { return std::exp(-lambda); }
ComplexF ComplexZero(float lambda, float) {
  ++g_evaluations;
  g_lambdas.push_back(lambda);
  return {};
}
float RealZero(float lambda) {
  ++g_evaluations;
  g_lambdas.push_back(lambda);
  return 0.0f;
}
ComplexF ComplexGrowing(float lambda, float) { return {lambda * lambda, 0.0f}; }
float RealGrowing(float lambda) { return lambda * lambda; }
float RealConstant(float) { return 1.0f; }

class EmHankel : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    g_lambdas.clear();
    g_evaluations = 0;
    SetQhanklTraceWriter(Capture);
    SetHankelConsoleWriter(Capture);
  }
  void TearDown() override {
    SetQhanklTraceWriter(nullptr);
    SetHankelConsoleWriter(nullptr);
  }
};

// integral e^-l J0(l) dl = 1/sqrt(2); integral e^-l J1(l) dl = 1 - 1/sqrt(2).
TEST_F(EmHankel, ExponentialKernelGivesTheKnownIntegrals) {
  const double exact[2] = {1.0 / std::sqrt(2.0), 1.0 - 1.0 / std::sqrt(2.0)};
  for (int order = 0; order <= 1; ++order) {
    SCOPED_TRACE(order);
    const ComplexF q = QHANKL(ComplexDecay, 1.0f, 1.0f, 1e-7f, order);
    EXPECT_NEAR(q.real(), exact[order], 1e-6);
    EXPECT_EQ(q.imag(), 0.0f);
    float tol = 1e-7f;
    EXPECT_NEAR(HankelFilterAdaptive(1.0f, RealDecay, 1.0f, tol, order), exact[order], 1e-6);

    // The program's tolerance: within 0.05 per cent.
    EXPECT_NEAR(QHANKL(ComplexDecay, 1.0f, 1.0f, 0.001f, order).real(), exact[order], 5e-4 * exact[order]);
    tol = 0.001f;
    EXPECT_NEAR(HankelFilterAdaptive(1.0f, RealDecay, 1.0f, tol, order), exact[order], 5e-4 * exact[order]);
  }
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(EmHankel, ZeroKernelStopsAfterFivePasses) {
  EXPECT_EQ(QHANKL(ComplexZero, 1.0f, 1.0f, 0.001f, 0), ComplexF(0.0f, 0.0f));
  EXPECT_EQ(g_evaluations, 11);
  g_evaluations = 0;
  float tol = 0.001f;
  EXPECT_EQ(HankelFilterAdaptive(1.0f, RealZero, 1.0f, tol, 1), 0.0f);
  EXPECT_EQ(g_evaluations, 11);
}

TEST_F(EmHankel, StartNodeFollowsGuessAndDistance) {
  // G b = 1: node 132, lambda0 = 1.09781 / b.
  QHANKL(ComplexZero, 0.5f, 2.0f, 0.001f, 0);
  ASSERT_FALSE(g_lambdas.empty());
  EXPECT_NEAR(g_lambdas[0], 1.09781f / 2.0f, 1e-5);
  // G <= 0: node 141.
  g_lambdas.clear();
  float tol = 0.001f;
  HankelFilterAdaptive(0.0f, RealZero, 1.0f, tol, 0);
  ASSERT_FALSE(g_lambdas.empty());
  EXPECT_NEAR(g_lambdas[0], std::exp(0.2 * 141 - 26.30668), 1e-5);
  // Both directions advance by e^0.2 per node: up then down.
  EXPECT_NEAR(g_lambdas[1] / g_lambdas[0], 1.2214028, 1e-6);
  EXPECT_NEAR(g_lambdas[2] / g_lambdas[0], 0.8187308, 1e-6);
}

TEST_F(EmHankel, BadOrderAndStartOffTheTableGiveZeroWithALine) {
  EXPECT_EQ(QHANKL(ComplexDecay, 1.0f, 1.0f, 0.001f, 2), ComplexF(0.0f, 0.0f));
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0], "     2 HANKEL TRANSFORM NOT AVAILABLE- USE 0 OR 1");

  g_lines.clear();
  float tol = 0.001f;
  EXPECT_EQ(HankelFilterAdaptive(1e30f, RealDecay, 1.0f, tol, 0), 0.0f);
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0].rfind(" STARTING VALUE G = ", 0), 0u);
  EXPECT_NE(g_lines[0].find("1.0000000E+30 IS OFF FILTER EDGE"), std::string::npos);
}

TEST_F(EmHankel, RunningOffTheTable) {
  // A kernel that grows with lambda runs the upward index past the table's
  // end: QHANKL reports it and returns the partial sum at once.
  const ComplexF q = QHANKL(ComplexGrowing, 1.0f, 1.0f, 0.001f, 0);
  ASSERT_EQ(g_lines.size(), 2u);
  EXPECT_EQ(g_lines[0], " LOW EDGE OF FILTER (QHANKL)");
  EXPECT_EQ(g_lines[1].rfind(" STARTING VALUE G = ", 0), 0u);
  EXPECT_TRUE(std::isfinite(q.real()));

  // The real transform finishes the upward direction silently and goes on
  // downward, where this kernel adds next to nothing.
  g_lines.clear();
  float tol = 0.001f;
  EXPECT_NEAR(HankelFilterAdaptive(1.0f, RealGrowing, 1.0f, tol, 0), q.real(), 1e-3 * std::fabs(q.real()));
  EXPECT_TRUE(g_lines.empty());

  // A constant kernel decays against the weights: the J0 weights sum to 1.
  tol = 1e-7f;
  EXPECT_NEAR(HankelFilterAdaptive(1.0f, RealConstant, 1.0f, tol, 0), 1.0f, 1e-5);
}

TEST_F(EmHankel, TinyToleranceIsRaisedAndWrittenBack) {
  float tol = 1e-9f;
  HankelFilterAdaptive(1.0f, RealDecay, 1.0f, tol, 0);
  EXPECT_EQ(tol, 1e-7f);
  tol = 2e-8f;
  HankelFilterAdaptive(1.0f, RealDecay, 1.0f, tol, 0);
  EXPECT_EQ(tol, 2e-8f);
}

}  // namespace
