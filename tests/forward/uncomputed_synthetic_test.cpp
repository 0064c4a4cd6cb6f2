// A point whose synthetic cannot be computed (an abscissa of 0, negative, not a
// number or infinite), for every forward model: that point gets no value in
// any column (1e20, not drawn), the other points keep theirs, and the misfit
// words rate nothing until the point is masked.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "dc_test_support.h"
#include "em_test_records.h"
#include "forward/dc_filters.h"
#include "forward/forward_contract.h"
#include "forward/select_forward.h"
#include "tests/forward/dc_layered_reference.h"

namespace {

struct Kind {
  const char* name;
  std::function<SoundingRecord()> make;  // three points, every one computable
};

SoundingRecord Dc(const char* type) {
  DcSoundingSpec s;
  s.dataType = type;
  s.spacings = {2, 6, 20};
  s.rho = {100, 10};
  s.thick = {5};
  s.dipoleLength = 1;
  return MakeDcSounding(s);
}

SoundingRecord DcIp() {
  DcSoundingSpec s;
  s.spacings = {2, 6, 20};
  s.rho = {100, 10};
  s.ip = {5, 20};
  s.thick = {5};
  s.valueCount = 2;
  SoundingRecord r = MakeDcSounding(s);
  for (int i = 1; i <= 3; ++i) r.D.VOLTS(i, 2) = 8.0f;
  return r;
}

SoundingRecord Coils(const char* type, float frequency) {
  SoundingRecord r = emtest::MakeRecord(type, 3, 3, {100.0f, 10.0f}, {10.0f});
  emtest::SetGeometry(r, frequency, 20.0f, 0.0f);
  return r;
}

SoundingRecord Mt() {
  SoundingRecord r = emtest::MakeRecord("Magnetotelluric Data", 3, 1, {100.0f, 10.0f}, {500.0f});
  const float f[] = {0.1f, 1.0f, 10.0f};
  for (int i = 1; i <= 3; ++i) {
    r.D.TIME(i, 1) = f[i - 1];
    r.D.VOLTS(i, 1) = 50.0f;
    r.D.VOLTS(i, 2) = 45.0f;
  }
  return r;
}

TEST(UncomputedSynthetic, AnyPointWithoutAResponseLeavesTheMisfitUnrated) {
  SetFilterDiagnosticSink([](const std::string&) {});
  const Kind kinds[] = {{"Schlumberger", [] { return Dc("Schlumberger Array"); }},
                        {"Wenner", [] { return Dc("Wenner Array"); }},
                        {"Polar dipole", [] { return Dc("Polar Dipole Array"); }},
                        {"Dipole-dipole", [] { return Dc("Dipole-Dipole Array"); }},
                        {"DC with IP", DcIp},
                        {"MaxMin", [] { return Coils("Horizontal Coplanar", 1000.0f); }},
                        {"EM conductivity", [] { return Coils("EM Conductivity Data", 6400.0f); }},
                        {"MT", Mt}};
  for (const Kind& k : kinds) {
    for (float abscissa : {0.0f, -5.0f, std::nanf(""), INFINITY}) {
      SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(abscissa));
      SoundingRecord r = k.make();
      const int columns = r.D.H.ValueCount;
      r.D.TIME(2, 1) = abscissa;
      SelectForwardModel(r)(r);
      EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
      for (int j = 1; j <= columns; ++j) {
        EXPECT_EQ(r.SVOLT(2, j), kEmptyValue) << j;
        for (int i : {1, 3}) EXPECT_TRUE(SyntheticComputed(r, i, j)) << i << " " << j << " " << r.SVOLT(i, j);
      }
      EXPECT_EQ(r.LogMisfit, kUnratedMisfit);
      EXPECT_EQ(r.PercentMisfit, kUnratedMisfit);
      EXPECT_FALSE(MisfitRated(r));

      // The point masked: the others are rated, as without the point.
      r.D.H.UseMasks = true;
      for (int j = 1; j <= columns; ++j) r.D.LMASK(2, j) = true;
      SelectForwardModel(r)(r);
      EXPECT_TRUE(MisfitRated(r)) << r.LogMisfit;
    }
  }
  SetFilterDiagnosticSink(nullptr);
}

// A Schlumberger point whose MN is twice AB/2 or more (M and N on or beyond A
// and B: the editors refuse it, a project file may hold it) has no response:
// no value in any column, never a negative one, and the misfit stays unrated
// until the point is masked. The other points keep their values, right also at
// MN = 1.99 AB/2. Resistivity alone and with IP, on a model the filter takes
// and on one the integration takes.
TEST(UncomputedSynthetic, SchlumbergerMnOfTwiceAbHalfOrMoreHasNoSynthetic) {
  const std::vector<float> spacings = {10, 20, 30, 40, 50, 60};
  const std::vector<float> ratios = {0.1f, 2.0f, 1.99f, 3.0f, 1.0f, 2.5f};  // MN / (AB/2)
  const bool none[] = {false, true, false, true, false, true};
  for (float deep : {300.0f, 1e5f}) {
    for (bool ip : {false, true}) {
      SCOPED_TRACE(std::to_string(deep) + (ip ? " with IP" : ""));
      DcSoundingSpec s;
      s.spacings = spacings;
      for (std::size_t i = 0; i < spacings.size(); ++i) s.mn.push_back(ratios[i] * spacings[i]);
      s.rho = {100, deep};
      s.thick = {15};
      if (ip) {
        s.ip = {5, 20};
        s.valueCount = 2;
      }
      SoundingRecord r = MakeDcSounding(s);
      const int columns = r.D.H.ValueCount;
      SelectForwardModel(r)(r);
      EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid));
      const dcref::Reference ref = dcref::MakeReference({{100, deep}, {15}});
      for (int i = 1; i <= r.D.H.PointCount; ++i) {
        for (int j = 1; j <= columns; ++j) {
          if (none[i - 1]) {
            EXPECT_EQ(r.SVOLT(i, j), kEmptyValue) << i << " " << j;
          } else {
            EXPECT_TRUE(SyntheticComputed(r, i, j)) << i << " " << j;
          }
        }
        if (none[i - 1]) continue;
        const double want = static_cast<double>(
            dcref::ArrayValue("Schlumberger Array", r.D.TIME(i, 1), 0.5L * r.D.TIME(i, 2), 0, ref));
        EXPECT_NEAR(r.SVOLT(i, 1), want, 1e-3 * want) << i;
      }
      EXPECT_EQ(r.LogMisfit, kUnratedMisfit);
      EXPECT_FALSE(MisfitRated(r));

      r.D.H.UseMasks = true;
      for (int i = 1; i <= r.D.H.PointCount; ++i)
        for (int j = 1; j <= columns; ++j) r.D.LMASK(i, j) = none[i - 1];
      SelectForwardModel(r)(r);
      EXPECT_TRUE(MisfitRated(r)) << r.LogMisfit;
    }
  }
}

// A frequency of -5 Hz gives the MT recursion a finite but negative apparent
// resistivity: no response either.
TEST(UncomputedSynthetic, ANegativeMtApparentResistivityIsNoValue) {
  SoundingRecord r = Mt();
  r.D.TIME(2, 1) = -5.0f;
  r.SVOLT(2, 1) = -31.0f;
  EXPECT_FALSE(SyntheticComputed(r, 2, 1));
  r.D.TIME(2, 1) = 5.0f;
  EXPECT_FALSE(SyntheticComputed(r, 2, 1));
  r.SVOLT(2, 1) = 31.0f;
  EXPECT_TRUE(SyntheticComputed(r, 2, 1));
  r.SVOLT(2, 2) = -31.0f;  // a phase may be negative
  EXPECT_TRUE(SyntheticComputed(r, 2, 2));
}

// Every point without a response: no synthetic at all.
TEST(UncomputedSynthetic, NoPointWithAResponseGivesNoSynthetic) {
  SetFilterDiagnosticSink([](const std::string&) {});
  for (const std::function<SoundingRecord()>& make : std::initializer_list<std::function<SoundingRecord()>>{
           [] { return Dc("Schlumberger Array"); }, DcIp, [] { return Coils("Vertical Coplanar", 1000.0f); },
           [] { return Coils("EM Conductivity Data", 6400.0f); }, Mt}) {
    SoundingRecord r = make();
    SCOPED_TRACE(r.D.H.DataType.str());
    for (int i = 1; i <= 3; ++i) r.D.TIME(i, 1) = -1.0f;
    r.D.VOLTS(1, 1) = 0.0f;
    SelectForwardModel(r)(r);
    EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
    EXPECT_FALSE(MisfitRated(r));
    EXPECT_EQ(r.D.VOLTS(1, 1), 0.0f);  // no observed 0 rewritten for a point never computed
  }
  SetFilterDiagnosticSink(nullptr);
}

}  // namespace
