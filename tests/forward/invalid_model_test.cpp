// Every forward model takes the invalid-model exit for a layer value or a
// thickness or depth that is 0, negative or not finite, whatever brought it
// in: no synthetic, no misfit, and the model left exactly as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "em_test_records.h"
#include "forward/em_conductivity_forward.h"
#include "forward/forward_contract.h"
#include "forward/ip_forward.h"
#include "forward/maxmin_forward.h"
#include "forward/mt_forward.h"
#include "forward/select_forward.h"
#include "tests/forward/dc_test_support.h"

namespace {

using emtest::MakeRecord;
using emtest::SetGeometry;

// Three layers: values 100, 10, 1000 and thicknesses 5, 20 (depths 5, 25).
struct ModelKind {
  const char* name;
  std::function<SoundingRecord(bool depths)> make;
};

std::vector<ModelKind> Kinds() {
  const auto dc = [](bool depths, bool ip) {
    DcSoundingSpec s;
    s.spacings = {1, 3, 10, 30, 100};
    s.rho = {100, 10, 1000};
    s.thick = depths ? std::vector<float>{5, 25} : std::vector<float>{5, 20};
    s.depthsGiven = depths;
    if (ip) {
      s.ip = {5, 20, 1};
      s.valueCount = 2;
    }
    SoundingRecord r = MakeDcSounding(s);
    r.D.VOLTS.fill(50.0f);
    return r;
  };
  const auto em = [](const char* type, bool depths) {
    SoundingRecord r = MakeRecord(type, 2, 3, {100, 10, 1000}, {5, depths ? 25.0f : 20.0f}, depths);
    if (std::string(type) == "Magnetotelluric Data") {
      r.D.TIME(1, 1) = 10.0f;
      r.D.TIME(2, 1) = 0.1f;
    } else {
      SetGeometry(r, 1000.0f, 50.0f, 0.0f);
    }
    return r;
  };
  return {{"DC", [dc](bool d) { return dc(d, false); }},
          {"DC with IP", [dc](bool d) { return dc(d, true); }},
          {"MT", [em](bool d) { return em("Magnetotelluric Data", d); }},
          {"MaxMin", [em](bool d) { return em("Horizontal Coplanar", d); }},
          {"EM conductivity", [em](bool d) { return em("EM Conductivity Data", d); }}};
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(InvalidModel, EveryForwardModelRefusesAValueThatIsNotPositiveAndFinite) {
  const float nan = std::nanf("");
  struct Damage {
    const char* what;
    int parameter;  // PAR index in the three-layer model of one value per layer
    float value;
    bool depths = false;
  };
  const Damage damages[] = {{"first layer 0", 1, 0.0f},
                            {"second layer -5", 2, -5.0f},
                            {"half-space not a number", 3, nan},
                            {"second layer infinite", 2, INFINITY},
                            {"first thickness 0", 4, 0.0f},
                            {"second thickness -5", 5, -5.0f},
                            {"first thickness not a number", 4, nan},
                            {"first depth 0", 4, 0.0f, true},
                            {"last depth -5", 5, -5.0f, true}};
  for (const ModelKind& kind : Kinds()) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(kind.name) + ", " + d.what);
      SoundingRecord r = kind.make(d.depths);
      // The undamaged model is computed.
      SoundingRecord good = r;
      SelectForwardModel(good)(good);
      ASSERT_TRUE(MisfitRated(good));
      // IP values follow the layer values: the parameter's index moves past them.
      const int at = d.parameter > 3 ? d.parameter + (r.M.ValuesPerLayer - 1) * 3 : d.parameter;
      r.M.PAR(at) = d.value;
      const std::vector<float> model(r.M.PAR.data(), r.M.PAR.data() + r.M.PAR.size());
      r.SVOLT.fill(7.0f);
      r.SyntheticsValid = true;
      r.PercentMisfit = 6.4f;
      SelectForwardModel(r)(r);
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        EXPECT_EQ(r.SVOLT(i, 1), 1e20f) << i;
        if (r.SVOLT.extent2() >= 2) {
          EXPECT_EQ(r.SVOLT(i, 2), 7.0f) << i;  // the other columns are kept
        }
      }
      EXPECT_EQ(r.LogMisfit, kInvalidMisfit);
      EXPECT_EQ(r.PercentMisfit, kInvalidMisfit);
      EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
      EXPECT_FALSE(MisfitRated(r));
      for (int k = 1; k <= r.M.PAR.size(); ++k) EXPECT_TRUE(SameBits(r.M.PAR(k), model[k - 1])) << k;
    }
  }
}

// A half-space needs a positive value too; an IP value may be anything.
TEST(InvalidModel, AHalfSpaceNeedsAPositiveValueAndIpValuesAreFree) {
  DcSoundingSpec s;
  s.spacings = {1, 10, 100};
  s.rho = {-5};
  SoundingRecord one = MakeDcSounding(s);
  CalcResIP(one);
  EXPECT_EQ(one.SVOLT(1, 1), 1e20f);
  EXPECT_EQ(one.M.PAR(1), -5.0f);

  s.rho = {100, 10};
  s.thick = {5};
  s.ip = {-20, 0};
  s.valueCount = 2;
  SoundingRecord ip = MakeDcSounding(s);
  CalcResIP(ip);
  EXPECT_TRUE(MisfitRated(ip));
}

}  // namespace
