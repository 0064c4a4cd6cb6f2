// The inversion with the real DC forward model: a Schlumberger sounding made
// from a known three-layer model is fitted again from a perturbed start.

#include <gtest/gtest.h>

#include <vector>

#include "core/cancel_flag.h"
#include "forward/dc_forward.h"
#include "inversion/invert_iterations.h"
#include "inversion/test_models.h"

namespace {

TEST(SchlumbergerInversion, ConvergesToTheTrueThreeLayerModel) {
  const std::vector<float> truth = {50, 5, 200, 3, 15};  // ohm-m; thicknesses in m
  SoundingRecord r = MakeSchlumberger(3);
  SetModel(r, truth);
  MakeSyntheticData(r, ForwardDc);
  ASSERT_TRUE(static_cast<bool>(r.SyntheticsValid));
  ASSERT_LT(r.PercentMisfit, 1e-3f);

  SetModel(r, {80, 12, 120, 5, 10});
  ForwardDc(r);
  ASSERT_GT(r.PercentMisfit, 10.0f);
  ResetCancelRequest();
  const InversionControl control;
  int status = -1;
  Logical cancelled = true;
  InvertIterations(r, ForwardDc, control, 0, status, 3, cancelled);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(static_cast<bool>(cancelled));
  EXPECT_LT(r.PercentMisfit, control.MinimumPercentMisfit);
  EXPECT_TRUE(static_cast<bool>(r.InversionValid));
  // The well-determined parameters come back close to the truth.
  EXPECT_NEAR(r.M.PAR(1) / truth[0], 1.0f, 0.05f);
  EXPECT_NEAR(r.M.PAR(3) / truth[2], 1.0f, 0.1f);
  EXPECT_NEAR(r.M.PAR(4) / truth[3], 1.0f, 0.1f);
}

}  // namespace
