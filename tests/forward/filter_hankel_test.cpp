// HankelFilterLagged (start index, walks, store, restart search, diagnostic
// line) and the three short linear filters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "forward/dc_filters.h"

namespace {

std::vector<std::string> g_lines;
void Capture(const std::string& line) { g_lines.push_back(line); }

class HankelFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    SetFilterDiagnosticSink(Capture);
    ResetHankelCache();
  }
  void TearDown() override { SetFilterDiagnosticSink(nullptr); }
};

// Abscissa of filter point k for distance r.
float Abscissa(int k, float r) { return std::exp(0.2f * k - 26.30668f) / r; }

TEST_F(HankelFilter, ConstantKernelGivesValueOverDistance) {
  for (float r : {0.01f, 1.0f, 37.0f, 1000.0f}) {
    ResetHankelCache();
    float g = 1.0f / r;
    const float v = HankelFilterLagged(
        g, [](float) { return 100.0f; }, r, 1e-4f);
    EXPECT_NEAR(v * r / 100.0f, 1.0f, 1e-3f) << r;
    EXPECT_EQ(g, 1.0f / r);  // no restart
  }
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(HankelFilter, StartIndexAndWalkExtent) {
  // With G = 1/r the walk starts at point 152 and reaches at least 152 + 8 and
  // 152 - 7 before it may stop; with G <= 0 it starts at point 141.
  struct Case {
    float g;
    int k0;
  };
  for (const Case c : {Case{0.5f, 152}, Case{0.0f, 141}, Case{-3.0f, 141}}) {
    ResetHankelCache();
    std::vector<float> seen;
    float g = c.g;
    HankelFilterLagged(
        g,
        [&](float l) {
          seen.push_back(l);
          return 100.0f;
        },
        2.0f, 1e-4f);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front() / Abscissa(c.k0, 2.0f), 1.0f, 1e-5f) << c.g;
    EXPECT_NEAR(seen[1] / Abscissa(c.k0 + 1, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(seen[2] / Abscissa(c.k0 - 1, 2.0f), 1.0f, 1e-5f);
    EXPECT_GE(seen.size(), 16u);
  }
}

TEST_F(HankelFilter, StoreKeepsValuesUntilReset) {
  int calls = 0;
  auto kernel = [&](float l) {
    ++calls;
    return 1.0f / (1.0f + l);
  };
  float g = 1.0f;
  const float first = HankelFilterLagged(g, kernel, 1.0f, 1e-4f);
  const int firstCalls = calls;
  EXPECT_GT(firstCalls, 0);
  g = 1.0f;
  EXPECT_EQ(HankelFilterLagged(g, kernel, 1.0f, 1e-4f), first);
  EXPECT_EQ(calls, firstCalls);  // every value came from the store
  ResetHankelCache();
  g = 1.0f;
  HankelFilterLagged(g, kernel, 1.0f, 1e-4f);
  EXPECT_EQ(calls, 2 * firstCalls);
}

TEST_F(HankelFilter, RestartSearchFindsGaussianTransform) {
  // lambda exp(-lambda^2) vanishes around the start point for r = 1: the first
  // test finds a zero sum and the search restarts lower; the exact transform is
  // 0.5 exp(-0.25) = 0.38940.
  float g = 1.0f;
  const float v = HankelFilterLagged(
      g, [](float l) { return l * std::exp(-l * l); }, 1.0f, 1e-4f);
  EXPECT_NEAR(v, 0.3894f, 5e-5f);
  EXPECT_NE(g, 1.0f);  // the new start is written back
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(HankelFilter, ZeroKernelGivesZeroAfterOneSearch) {
  int calls = 0;
  float g = 1.0f;
  const float v = HankelFilterLagged(
      g,
      [&](float) {
        ++calls;
        return 0.0f;
      },
      1.0f, 1e-4f);
  EXPECT_EQ(v, 0.0f);
  // The start, 5 forward and 5 backward values up to the first test (the
  // backward walk's, at 5 steps), then the 10 samples of the search.
  EXPECT_EQ(calls, 11 + 10);
  EXPECT_EQ(g, 1.0f);
}

TEST_F(HankelFilter, OffEdgeStartWritesDiagnosticAndSearches) {
  // G x r with start index 284: one diagnostic line, then the search restarts
  // on the table and the transform is found.
  const float r = 2.0f;
  float g = std::exp((284.2f - 0.5f) / 5.0f - 30.302513f) / r;
  const float v = HankelFilterLagged(
      g, [](float) { return 100.0f; }, r, 1e-4f);
  ASSERT_EQ(g_lines.size(), 1u);
  // A list-directed record: the texts with G between them.
  EXPECT_EQ(g_lines[0].rfind("  STARTING VALUE G = ", 0), 0u) << g_lines[0];
  EXPECT_EQ(g_lines[0].substr(g_lines[0].size() - 19), " IS OFF FILTER EDGE") << g_lines[0];
  EXPECT_NEAR(v * r / 100.0f, 1.0f, 1e-3f);
}

TEST_F(HankelFilter, ZeroDistanceGivesZeroWithTwoDiagnostics) {
  float g = 1.0f / 0.0f;
  const float v = HankelFilterLagged(
      g, [](float) { return 100.0f; }, 0.0f, 1e-4f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(g_lines.size(), 2u);
}

TEST(LinearFilters, ConstantKernelAndAbscissae) {
  struct Case {
    const char* name;
    float first;  // lambda of the first coefficient for length 2
    int n;
    float (*run)(float, KernelRef);
  };
  const Case cases[] = {{"34", 1.0f / (2.0f * 4861.722f), 34, LinearFilter34},
                        {"polar 23", 1.0f / (2.0f * 1.60015f), 23, PolarDipoleFilter23},
                        {"perpendicular 21", 1.0f / (2.0f * 1.61559f), 21, PerpendicularFilter21}};
  for (const Case& c : cases) {
    std::vector<float> seen;
    const float v = c.run(2.0f, [&](float l) {
      seen.push_back(l);
      return 100.0f;
    });
    EXPECT_NEAR(v, 100.0f, 1e-2f) << c.name;
    ASSERT_EQ(static_cast<int>(seen.size()), c.n) << c.name;
    EXPECT_FLOAT_EQ(seen.front(), c.first) << c.name;
    EXPECT_NEAR(seen.back() / seen.front(), std::pow(10.0f, (c.n - 1) / 6.0f),
                1e-3f * seen.back() / seen.front());
  }
}

}  // namespace
