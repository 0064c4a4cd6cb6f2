// Multiple Iterations on dipole-dipole data of a three-layer earth whose
// resistivities span just over 1000 (1 / 31.623 / 1000.01 ohm-m, 10 and 20 m;
// d = 2 m, n = 1 .. 20), the data from the numerical integration written for
// the tests, not from the program. Started on a model whose span is under
// 1000, where ForwardDc takes the other method, the run fits the data and not
// a method's error: the top layer comes back within 1 %.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/cancel_flag.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_state.h"
#include "inversion/test_models.h"
#include "tests/forward/dc_layered_reference.h"

namespace {

TEST(DcDipoleInversion, RecoversTheTopLayerFromTheOtherSideOfTheSwitch) {
  constexpr float kDipole = 2.0f;  // m
  constexpr int kPoints = 20;
  const std::vector<float> truth = {1.0f, 31.623f, 1000.01f, 10.0f, 20.0f};  // ohm-m, then m
  const dcref::Reference ref = dcref::MakeReference({{truth[0], truth[1], truth[2]}, {truth[3], truth[4]}});
  SoundingRecord s = MakeRecord(kPoints, 3);
  s.D.H.DataType = "Dipole-Dipole Array";
  s.D.H.DipoleLength = kDipole;
  for (int i = 1; i <= kPoints; ++i) {
    s.D.TIME(i, 1) = static_cast<float>(i);  // n
    s.D.VOLTS(i, 1) = static_cast<float>(dcref::ArrayValue("Dipole-Dipole Array", i, 0, kDipole, ref));
  }
  SetModel(s, {1.2f, 30.0f, 900.0f, 10.0f, 20.0f});  // a span of 750
  ResetCancelRequest();
  ResetInversionState();
  SoundingRecord sm;
  int status = 0;
  Logical cancelled;
  MultipleIterationsCommand(s, sm, InversionControl{}, status, cancelled);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(static_cast<bool>(cancelled));
  EXPECT_TRUE(static_cast<bool>(s.InversionValid));
  EXPECT_LT(s.PercentMisfit, 1.0f);
  EXPECT_NEAR(s.M.PAR(1), truth[0], 0.01f * truth[0]);
  std::printf("[ recovered ] %g / %g / %g ohm-m, h %g / %g m, %.3f %% RMS\n", s.M.PAR(1), s.M.PAR(2),
              s.M.PAR(3), s.M.PAR(4), s.M.PAR(5), s.PercentMisfit);
  ResetInversionState();
}

}  // namespace
