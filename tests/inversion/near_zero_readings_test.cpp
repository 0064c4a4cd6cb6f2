// A reading near 0 in a column fitted by relative difference (a MaxMin
// quadrature of a few hundredths of a per cent, an MT phase of a degree or
// less) no longer stops an inversion at its start: Multiple Iterations and the
// smooth estimate with Occam's damping fit such a sounding about as well as the
// model its other readings came from allows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/logical.h"
#include "core/model_change.h"
#include "forward/maxmin_forward.h"
#include "forward/mt_forward.h"
#include "forward/select_forward.h"
#include "inversion/estimate_test_support.h"
#include "inversion/inversion_commands.h"
#include "inversion/smooth_commands.h"
#include "inversion/test_models.h"

namespace {

// Horizontal coplanar coils 100 m apart, 1 m above ground, at ten frequencies
// from 110 Hz doubling; readings of a three-layer earth (100, 10, 300 ohm-m;
// 15 and 30 m), the model a 100 ohm-m half-space.
SoundingRecord MaxMinSounding() {
  SoundingRecord r = MakeRecord(10, 3, 1, 2);
  r.D.H.DataType = "Horizontal Coplanar";
  r.D.H.AbscissaRows = 3;
  r.D.TIME.allocate(10, 3);
  for (int i = 1; i <= 10; ++i) {
    r.D.TIME(i, 1) = 110.0f * std::pow(2.0f, static_cast<float>(i - 1));
    r.D.TIME(i, 2) = 100.0f;
    r.D.TIME(i, 3) = 1.0f;
  }
  r.D.LOGDAT.fill(false);
  SetModel(r, {100, 10, 300, 15, 30});
  MakeSyntheticData(r, CalcMaxMin);
  SetModel(r, {100, 100, 100, 10, 10});
  return r;
}

// Apparent resistivity and phase at 13 frequencies from 1000 Hz down by half
// decades; readings of a three-layer earth (100, 10, 1000 ohm-m; 500 and
// 2000 m), the model a 50 ohm-m half-space.
SoundingRecord MtSounding() {
  SoundingRecord r = MakeRecord(13, 3, 1, 2);
  r.D.H.DataType = "Magnetotelluric Data";
  for (int i = 1; i <= 13; ++i) r.D.TIME(i, 1) = std::pow(10.0f, 3.0f - 0.5f * static_cast<float>(i - 1));
  r.D.LOGDAT(2) = false;
  SetModel(r, {100, 10, 1000, 500, 2000});
  MakeSyntheticData(r, CalcMT);
  SetModel(r, {50, 50, 50, 300, 1000});
  return r;
}

// The misfit of the model the readings came from, on the readings as they are.
float TrueModelMisfit(SoundingRecord r, const std::vector<float>& truth, ForwardModel forward) {
  SetModel(r, truth);
  forward(r);
  return r.PercentMisfit;
}

struct Reading {
  const char* kind;
  int point;  // the reading replaced: value column 2 of this point
  float value;
  bool errors;  // MT: errors given, the second misfit compared
};

class NearZeroReadingTest : public MessageBoxTest {
 protected:
  // The sounding of the case, with its reading in place of the one there (or not).
  SoundingRecord Sounding(const Reading& c, bool replaced = true) {
    SoundingRecord r = std::string(c.kind) == "MaxMin" ? MaxMinSounding() : MtSounding();
    if (replaced) r.D.VOLTS(c.point, 2) = c.value;
    if (c.errors) {
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        r.D.UVOLTS(i, 1) = 5.0f;  // per cent
        r.D.UVOLTS(i, 2) = 2.0f;  // degrees
      }
      r.UseSecondMisfit = true;
    }
    return r;
  }
  static std::vector<float> Truth(const Reading& c) {
    return std::string(c.kind) == "MaxMin" ? std::vector<float>{100, 10, 300, 15, 30}
                                           : std::vector<float>{100, 10, 1000, 500, 2000};
  }
  static ForwardModel Forward(const Reading& c) {
    return std::string(c.kind) == "MaxMin" ? CalcMaxMin : CalcMT;
  }
  int status = 0;
  Logical cancelled;
};

// The model the readings came from misses the replaced reading by its own
// value (4.7 % of the primary field; about 50 degrees of phase at point 3), so
// about 1 % (MaxMin) and 16 % (MT) is the fit to expect. Without the floor
// the runs ended at 13 % and more, most where they began (29 %, 122 %).
TEST_F(NearZeroReadingTest, MultipleIterationsFitAroundAReadingNearZero) {
  const Reading cases[] = {
      {"MaxMin", 1, -0.12f, false}, {"MaxMin", 1, 0.01f, false}, {"MaxMin", 1, -0.01f, false},
      {"MaxMin", 1, 0.0f, false},  // a reading of 0: no residual, as before
      {"MT", 3, 1.0f, false},       {"MT", 3, 0.5f, false},      {"MT", 3, -1.0f, true},
  };
  for (const Reading& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
    SoundingRecord s = Sounding(c);
    SoundingRecord sm;
    const float best = TrueModelMisfit(s, Truth(c), Forward(c));
    Forward(c)(s);
    const float start = s.PercentMisfit;
    MultipleIterationsCommand(s, sm, InversionControl{}, status, cancelled);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(static_cast<bool>(s.InversionValid));
    EXPECT_LT(s.PercentMisfit, 2.0f * best + 1.0f) << "from " << start << ", best " << best;
  }
}

// The smooth model with Occam's damping, one smooth layer per MaxMin value or
// MT point: with such a reading it fits within half again of the estimate with
// the reading's own value, or within twice the misfit of the model the
// readings came from (the Occam estimate of the MaxMin readings stops near
// 14 %, of the MT readings near 5 %). Without the floor the MaxMin estimate
// ended near 29 %, the MT estimates above 100 %.
TEST_F(NearZeroReadingTest, OccamsSmoothEstimateFitsAroundAReadingNearZero) {
  const Reading cases[] = {{"MaxMin", 4, 0.01f, false}, {"MT", 4, 0.1f, false}, {"MT", 7, -1.2f, false}};
  const auto smoothMisfit = [this](const SoundingRecord& s) {
    SoundingRecord copy = s;
    SoundingRecord sm;
    CopyDataPartToSmooth(copy, sm);
    AllocateSynthetics(sm, copy.D.H);
    sm.M.ValuesPerLayer = 1;
    sm.M.OccamFlag = true;
    EstimateSmoothModelCommand(copy, sm, InversionControl{}, status, cancelled);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(static_cast<bool>(sm.InversionValid));
    return sm.PercentMisfit;
  };
  for (const Reading& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
    SoundingRecord s = Sounding(c);
    const float best = TrueModelMisfit(s, Truth(c), Forward(c));
    const float ordinary = smoothMisfit(Sounding(c, false));
    EXPECT_LT(smoothMisfit(s), std::fmax(1.5f * ordinary, 2.0f * best + 1.0f))
        << "own value " << ordinary << ", best " << best;
  }
}

}  // namespace
