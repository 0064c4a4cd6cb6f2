// SelectForwardModel and the Forward command's calculation.

#include "forward/select_forward.h"

#include <gtest/gtest.h>

#include "forward/dc_forward.h"
#include "forward/em_conductivity_forward.h"
#include "forward/forward_command.h"
#include "forward/ip_forward.h"
#include "forward/maxmin_forward.h"
#include "forward/mt_forward.h"
#include "tests/forward/dc_test_support.h"

namespace {

TEST(SelectForwardModel, ByDataTypeThenValuesPerLayer) {
  struct Case {
    const char* type;
    int valuesPerLayer;
    ForwardModel want;
  };
  const Case cases[] = {
      {"Horizontal Coplanar", 2, CalcMaxMin}, {"Vertical Coplanar", 1, CalcMaxMin},
      {"Vertical Coaxial", 1, CalcMaxMin},    {"EM Conductivity Data", 2, CalcEmConductivity},
      {"Magnetotelluric Data", 2, CalcMT},    {"Schlumberger Array", 2, CalcResIP},
      {"Schlumberger Array", 1, ForwardDc},   {"Central Loop TEM", 1, ForwardDc},
      {"Central Loop TEM", 2, CalcResIP},     {"Grounding Impedance", 0, ForwardDc},
      {"magnetotelluric data", 1, ForwardDc}, {"MT Data xy, yx, inv.", 1, ForwardDc}};
  for (const Case& c : cases) {
    SoundingRecord r;
    r.D.H.DataType = c.type;
    r.M.ValuesPerLayer = c.valuesPerLayer;
    EXPECT_EQ(SelectForwardModel(r), c.want) << c.type << " " << c.valuesPerLayer;
  }
}

TEST(ForwardCommand, ClearsResultsAndRunsTheSelectedModel) {
  DcSoundingSpec s;
  s.dataType = "Central Loop TEM";
  s.spacings = {1, 2, 3};
  s.rho = {100, 10};
  s.thick = {5};
  SoundingRecord r = MakeDcSounding(s);
  r.InversionValid = true;
  r.EquivalenceValid = true;
  r.EquivalenceMaxDepth = 250.0f;
  r.SyntheticsValid = true;
  r.PercentMisfit = 4.0f;
  r.SVOLT.fill(9.0f);
  EXPECT_FALSE(ForwardCommand(r));
  EXPECT_FALSE(static_cast<bool>(r.InversionValid));
  EXPECT_FALSE(static_cast<bool>(r.EquivalenceValid));
  EXPECT_EQ(r.EquivalenceMaxDepth, 0.0f);  // goes with the equivalence results
  // No model for a TEM sounding: no synthetic, and no figure of the run before.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.SVOLT(i, 1), 1e20f);
  EXPECT_EQ(r.PercentMisfit, 1e10f);
  EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
  EXPECT_TRUE(static_cast<bool>(r.Saved));
  EXPECT_EQ(NoSyntheticText(r), "CANNOT COMPUTE SYNTHETICS FOR Central Loop TEM    ");

  // Without synthetics before, a run that computes none leaves the record as it was.
  SoundingRecord fresh = MakeDcSounding(s);
  fresh.SVOLT.fill(9.0f);
  fresh.PercentMisfit = 4.0f;
  EXPECT_FALSE(ForwardCommand(fresh));
  EXPECT_TRUE(static_cast<bool>(fresh.Saved));
  EXPECT_EQ(fresh.PercentMisfit, 4.0f);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(fresh.SVOLT(i, 1), 9.0f);

  // A DC sounding whose model has IP values goes through CalcResIP.
  s.dataType = "Schlumberger Array";
  s.ip = {10, 0};
  s.valueCount = 2;
  SoundingRecord ip = MakeDcSounding(s);
  EXPECT_TRUE(ForwardCommand(ip));
  EXPECT_GT(ip.SVOLT(1, 2), 0.0f);
}

}  // namespace
