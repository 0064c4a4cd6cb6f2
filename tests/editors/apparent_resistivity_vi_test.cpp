#include "editors/apparent_resistivity_vi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

SoundingData Data(const char* type, float dipole = 0.0f) {
  SoundingData d;
  d.H.DataType = type;
  d.H.DipoleLength = dipole;
  return d;
}

struct Case {
  const char* type;
  float dipole, s, mn, v, i;
  bool computed;
  float k;  // expected factor over 2 pi (when computed)
};

// Voltage-given mode: the ratio is written whenever the current is positive,
// the apparent resistivity only when a factor applies.
TEST(ApparentResistivityFromVI, FactorsByArray) {
  const Case cases[] = {
      {"Wenner Array", 0, 10, 0, 100, 50, true, 10.0f},
      {"Pole-Pole Array", 0, 5, 0, 100, 50, true, 5.0f},
      {"Schlumberger Array", 0, 10, 2, 100, 50, true, 24.75f},
      {"Schlumberger Array", 0, 10, 20, 100, 50, false, 0},  // K below 0
      {"Dipole-Dipole Array", 10, 1, 0, 100, 50, true, 30.0f},
      {"Dipole-Dipole Array", 0, 1, 0, 100, 50, false, 0},  // a = 0: undefined
      {"Pole-Dipole Array", 10, 2, 0, 100, 50, true, 1.0f / (1.0f / 20.0f - 1.0f / 30.0f)},
      {"Pole-Dipole Array", 10, 0, 0, 100, 50, false, 0},  // n = 0
      {"Grounding Impedance", 0, 3, 0, 100, 50, true, 0.15915458f},
      {"Wenner Array", 0, 0, 0, 100, 50, false, 0},    // spacing not positive
      {"Wenner Array", 0, 10, 0, -100, 50, false, 0},  // negative voltage
      {"Polar Dipole Array", 0, 10, 0, 100, 50, false, 0},
      {"Perpendicular Array", 0, 10, 0, 100, 50, false, 0},
  };
  for (const Case& c : cases) {
    SoundingData d = Data(c.type, c.dipole);
    float v = c.v, ratio = -7.0f, rho = -9.0f;
    Logical computed = true;
    ApparentResistivityFromVI(d, c.s, c.mn, v, c.i, ratio, rho, 1, computed);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ratio, c.v / c.i);
    EXPECT_EQ(v, c.v);
    EXPECT_EQ(static_cast<bool>(computed), c.computed);
    if (c.computed) {
      EXPECT_EQ(rho, c.k * (ratio * 6.2832f));
    } else {
      EXPECT_EQ(rho, -9.0f);
    }
  }
}

TEST(ApparentResistivityFromVI, WorkedNumbersInSinglePrecision) {
  // Wenner s 10, V 100, I 50: ratio 2, 10 x 6.2832 x 2.
  SoundingData w = Data("Wenner Array");
  float v = 100, ratio = 0, rho = 0;
  Logical ok;
  ApparentResistivityFromVI(w, 10.0f, 0.0f, v, 50.0f, ratio, rho, 1, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(ratio, 2.0f);
  EXPECT_FLOAT_EQ(rho, 125.664f);

  // Pole-dipole a 10, n 2: the factor is 60.000004 in single precision.
  SoundingData pd = Data("Pole-Dipole Array", 10.0f);
  float current = 1.0f;
  v = 1.0f;
  ApparentResistivityFromVI(pd, 2.0f, 0.0f, v, current, ratio, rho, 1, ok);
  ASSERT_TRUE(ok);
  const float k = rho / 6.2832f;
  EXPECT_EQ(k, 60.000004f);
  EXPECT_NE(k, 60.0f);

  // Grounding impedance: the apparent resistivity equals V/I.
  SoundingData g = Data("Grounding Impedance");
  v = 37.5f;
  ApparentResistivityFromVI(g, 1.0f, 0.0f, v, 2.5f, ratio, rho, 1, ok);
  ASSERT_TRUE(ok);
  EXPECT_FLOAT_EQ(rho, 15.0f);
}

TEST(ApparentResistivityFromVI, RatioGivenAndCurrentNotPositive) {
  SoundingData w = Data("Wenner Array");
  Logical ok = true;
  // Mode 3: the voltage comes from the ratio.
  float v = 0, ratio = 2.5f, rho = 0;
  ApparentResistivityFromVI(w, 10.0f, 0.0f, v, 4.0f, ratio, rho, 3, ok);
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(ratio, 2.5f);
  EXPECT_TRUE(ok);

  // Current 0 or negative: nothing derived, no result; the given side kept.
  for (float current : {0.0f, -1.0f}) {
    float v1 = 100, r1 = 42, rho1 = -9;
    ApparentResistivityFromVI(w, 10.0f, 0.0f, v1, current, r1, rho1, 1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(r1, 42.0f);
    EXPECT_EQ(rho1, -9.0f);
    float v3 = 100, r3 = 42;
    ApparentResistivityFromVI(w, 10.0f, 0.0f, v3, current, r3, rho1, 3, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(v3, 100.0f);
  }

  // Schlumberger without MN stops at once; the ratio is still written.
  SoundingData s = Data("Schlumberger Array");
  float v2 = 100, r2 = 0, rho2 = -9;
  ApparentResistivityFromVI(s, 10.0f, 0.0f, v2, 50.0f, r2, rho2, 1, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(r2, 2.0f);
  EXPECT_EQ(rho2, -9.0f);
}

// Nothing beyond single precision is written: a ratio, a voltage or an
// apparent resistivity that would overflow leaves its output alone, gives no
// result, and is what ApparentResistivityOverflows reports.
TEST(ApparentResistivityFromVI, NothingBeyondSinglePrecisionIsWritten) {
  struct OverflowCase {
    const char* what;
    float spacing, voltage, current, ratio;
    int mode;
    bool overflows;
  };
  const OverflowCase cases[] = {
      {"V/I overflows", 10.0f, 3.0e38f, 1.0e-3f, 7.0f, 1, true},
      {"I x ratio overflows", 10.0f, 7.0f, 1.0e30f, 1.0e30f, 3, true},
      {"the factor times V/I overflows", 1.0e30f, 1.0e20f, 1.0e-10f, 7.0f, 1, true},
      {"a large result that fits", 1.0e10f, 1.0e20f, 1.0f, 7.0f, 1, false},
  };
  const SoundingData w = Data("Wenner Array");
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.what);
    float v = c.voltage, ratio = c.ratio, rho = -9.0f;
    Logical ok = false;
    ApparentResistivityFromVI(w, c.spacing, 0.0f, v, c.current, ratio, rho, c.mode, ok);
    EXPECT_EQ(static_cast<bool>(ok), !c.overflows);
    EXPECT_TRUE(std::isfinite(v) && std::isfinite(ratio) && std::isfinite(rho));
    if (c.overflows) {
      EXPECT_EQ(rho, -9.0f);
    }
    EXPECT_EQ(ApparentResistivityOverflows(w, c.spacing, 0.0f, c.voltage, c.current, c.ratio, c.mode),
              c.overflows);
  }
}

// The cause the editors name for a point whose value is no finite positive
// REAL: the derived ratio (or, mode 3, voltage) or the apparent resistivity,
// beyond single precision or 0; nothing for a point that fits or has no
// factor, or whose operands are not positive. A dipole length whose factor
// overflows (NaN or inf in single precision) is a result beyond it.
TEST(ApparentResistivityFromVI, ViPrecisionFaultNamesTheValueAndTheWay) {
  struct FaultCase {
    const char* type;
    float dipole, spacing, voltage, current, ratio;
    int mode;
    const char* fault;  // nullptr: none
  };
  const char* ratioBeyond = "the computed V/I is beyond single precision";
  const char* ratioBelow = "the computed V/I is below single precision";
  const char* voltageBeyond = "the computed voltage is beyond single precision";
  const char* voltageBelow = "the computed voltage is below single precision";
  const char* rhoBeyond = "the computed apparent resistivity is beyond single precision";
  const char* rhoBelow = "the computed apparent resistivity is below single precision";
  const FaultCase cases[] = {
      {"Wenner Array", 0, 10, 50, 1e-40f, 0, 1, ratioBeyond},
      {"Wenner Array", 0, 10, 1e-45f, 10, 0, 1, ratioBelow},
      {"Wenner Array", 0, 10, 0, 10, 4e37f, 3, voltageBeyond},
      {"Wenner Array", 0, 10, 0, 1e-30f, 1e-30f, 3, voltageBelow},
      {"Wenner Array", 0, 20, 3e38f, 10, 0, 1, rhoBeyond},
      {"Wenner Array", 0, 1e-10f, 1e-40f, 100, 0, 1, rhoBelow},     // V/I 1e-42 is a REAL; 6.3e-52 is not
      {"Wenner Array", 0, 20, 1e37f, 10, 0, 1, nullptr},            // 1.26e38 fits
      {"Wenner Array", 0, 20, -50, 10, 0, 1, nullptr},              // not positive
      {"Schlumberger Array", 0, 10, 50, 10, 0, 1, nullptr},         // no MN: no factor
      {"Dipole-Dipole Array", 1e36f, 20, 50, 10, 0, 1, rhoBeyond},  // r^2 - a^2 is inf - inf
      {"Pole-Dipole Array", 3e38f, 20, 50, 10, 0, 1, rhoBeyond},    // a n overflows
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.voltage) + " " + std::to_string(c.current));
    const char* fault =
        ViPrecisionFault(Data(c.type, c.dipole), c.spacing, 0.0f, c.voltage, c.current, c.ratio, c.mode);
    EXPECT_STREQ(fault, c.fault);
  }
}

// A row of the voltage and current editors decided whole: what it shows and
// the first cause it has none, in the order every moment names them (a
// derived value before an empty cell, an empty cell before a value not above
// 0, the factor last). A ratio is never one of earlier cells.
TEST(ApparentResistivityFromVI, ARowIsDecidedWholeAndItsFirstCauseNamed) {
  struct RowCase {
    const char* what;
    const char* type;
    ViRowCells in;
    int mode;
    ViFault fault;
    ViCell cell;
    bool ratioShown;
    float ratio;  // shown, when ratioShown
  };
  const ViRowCells wenner{10, 0, 100, 50, 7, true, false, true, true, true};  // a ratio of earlier cells
  ViRowCells noSpacing = wenner;
  noSpacing.hasSpacing = false;
  ViRowCells hugeNoSpacing = noSpacing;
  hugeNoSpacing.voltage = 3e38f;
  hugeNoSpacing.current = 1e-3f;
  ViRowCells noVoltage = wenner;
  noVoltage.hasVoltage = false;
  ViRowCells negativeCurrent = wenner;
  negativeCurrent.current = -50;
  const ViRowCells schlumbergerNoMn{10, 0, 100, 50, 0, true, false, true, true, false};
  const ViRowCells schlumbergerWide{10, 25, 100, 50, 0, true, true, true, true, false};
  const ViRowCells ratioGiven{10, 0, 0, 4, 2.5f, true, false, false, true, true};
  const RowCase cases[] = {
      {"a result; the ratio V/I", "Wenner Array", wenner, 1, ViFault::kNone, ViCell::kNone, true, 2},
      {"no spacing: the ratio still shown", "Wenner Array", noSpacing, 1, ViFault::kEmpty, ViCell::kSpacing,
       true, 2},
      {"V/I beyond before the empty spacing", "Wenner Array", hugeNoSpacing, 1, ViFault::kPrecision,
       ViCell::kNone, false, 0},
      {"no voltage: no ratio", "Wenner Array", noVoltage, 1, ViFault::kEmpty, ViCell::kVoltage, false, 0},
      {"a current below 0: no ratio", "Wenner Array", negativeCurrent, 2, ViFault::kNotPositive,
       ViCell::kCurrent, false, 0},
      {"Schlumberger without MN", "Schlumberger Array", schlumbergerNoMn, 1, ViFault::kEmpty, ViCell::kMn,
       true, 2},
      {"MN of twice AB/2 or more", "Schlumberger Array", schlumbergerWide, 1, ViFault::kNoFactor,
       ViCell::kNone, true, 2},
      {"a ratio given derives the voltage", "Wenner Array", ratioGiven, 3, ViFault::kNone, ViCell::kNone,
       true, 2.5f},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ViRowDecision r = DecideVoltageCurrentRow(Data(c.type), c.in, c.mode);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.cell, c.cell);
    EXPECT_EQ(r.hasResult, c.fault == ViFault::kNone);
    ASSERT_EQ(r.shown.hasRatio, c.ratioShown);
    if (c.ratioShown) {
      EXPECT_EQ(r.shown.ratio, c.ratio);
    }
  }
  // The words: the cause of a derived value, and of a missing factor.
  EXPECT_STREQ(DecideVoltageCurrentRow(Data("Wenner Array"), hugeNoSpacing, 1).words,
               "the computed V/I is beyond single precision");
  EXPECT_STREQ(DecideVoltageCurrentRow(Data("Schlumberger Array"), schlumbergerWide, 1).words,
               "MN must be less than twice AB/2");
  // Mode 3: the voltage 4 x 2.5 shown, and K x T from the ratio as given.
  const ViRowDecision derived = DecideVoltageCurrentRow(Data("Wenner Array"), ratioGiven, 3);
  EXPECT_TRUE(derived.shown.hasVoltage);
  EXPECT_EQ(derived.shown.voltage, 10.0f);
  EXPECT_EQ(derived.apparentResistivity, 10.0f * (2.5f * 6.2832f));
}

}  // namespace
