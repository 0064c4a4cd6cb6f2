#include "inversion/resolution_matrix.h"

#include <gtest/gtest.h>

#include <vector>

#include "inversion/inversion_state.h"

namespace {

// Puts a symmetric n x n normal matrix (given by rows) into the work storage
// and returns the packed resolution matrix for the damping.
std::vector<float> Resolve(int n, const std::vector<float>& a, float damping) {
  InversionWork.Normal.allocate(n, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) InversionWork.Normal(i, j) = a[(i - 1) * n + (j - 1)];
  }
  Logical done;
  EXPECT_EQ(ResolutionMatrix(damping, done, n), 0);
  EXPECT_TRUE(static_cast<bool>(done));
  const float* p = InversionWork.Normal.data();
  return std::vector<float>(p, p + n * (n + 1) / 2);
}

TEST(ResolutionMatrix, WorkedValues) {
  EXPECT_FLOAT_EQ(Resolve(1, {4}, 4)[0], 0.5f);
  const std::vector<float> r = Resolve(2, {9, 0, 0, 1}, 1);
  EXPECT_FLOAT_EQ(r[0], 0.9f);
  EXPECT_FLOAT_EQ(r[1], 0.0f);
  EXPECT_FLOAT_EQ(r[2], 0.5f);
}

TEST(ResolutionMatrix, PacksTheUpperTriangleColumnByColumn) {
  // R = (A + I)^-1 A for A = [[2, 1], [1, 2]]: (A + I)^-1 = [[3, -1], [-1, 3]] / 8,
  // R = [[5, 1], [1, 5]] / 8, packed R(1,1), R(1,2), R(2,2).
  const std::vector<float> r = Resolve(2, {2, 1, 1, 2}, -1);  // a negative damping counts as its size
  EXPECT_NEAR(r[0], 0.625f, 1e-6f);
  EXPECT_NEAR(r[1], 0.125f, 1e-6f);
  EXPECT_NEAR(r[2], 0.625f, 1e-6f);
}

TEST(ResolutionMatrix, FixedParameterHasZeroRowAndColumn) {
  const std::vector<float> r = Resolve(3, {4, 0, 1, 0, 0, 0, 1, 0, 3}, 0.5f);
  EXPECT_FLOAT_EQ(r[2], 0.0f);  // (2,2)
  EXPECT_FLOAT_EQ(r[1], 0.0f);  // (1,2)
  EXPECT_FLOAT_EQ(r[4], 0.0f);  // (2,3)
  EXPECT_GT(r[0], 0.5f);
}

TEST(ResolutionMatrix, TinyDampingApproachesIdentityAndZeroSystemGivesZeros) {
  const std::vector<float> r = Resolve(2, {5, 2, 2, 3}, 1e-6f);
  EXPECT_NEAR(r[0], 1.0f, 1e-5f);
  EXPECT_NEAR(r[1], 0.0f, 1e-5f);
  EXPECT_NEAR(r[2], 1.0f, 1e-5f);
  // Every parameter fixed: A = 0 and no damping; the first pivot fails and R stays 0.
  for (float v : Resolve(3, std::vector<float>(9, 0.0f), 0.0f)) EXPECT_EQ(v, 0.0f);
}

}  // namespace
