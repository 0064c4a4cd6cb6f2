// Page layout of the data graph (SCALE_Y) and the model panels, and the axis
// ranges the data-graph scaling chooses per data type.

#include "graphs/graph_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/core_state.h"
#include "forward/penetration_depth.h"
#include "graph_fixtures.h"
#include "graphs/axis_range.h"
#include "graphs/data_axis_scaling.h"

namespace {

using graphs_test::MakeSounding;
using graphs_test::ResetGraphGlobals;
using graphs_test::SetModel;
using graphs_test::SetSynthetics;

// Both SetUp and TearDown call ResetGraphGlobals, so every test starts from the same globals
// whichever test ran before it; several tests below change ViewFlags.
class GraphLayout : public testing::Test {
 protected:
  void SetUp() override { ResetGraphGlobals(); }
  void TearDown() override { ResetGraphGlobals(); }
  // Second record handed to SCALE_Y, ScaleAbscissaAxis and ScaleOrdinateAxis; it stays default
  // except where a test builds a model in it and marks its inversion valid.
  SoundingRecord sm;
  // The {} value-initialises the frames, so any field the layout does not set reads as zero, as
  // NeverScaledPanelsGetFiniteLengths relies on.
  DataGraphFrames data{};
  ModelGraphFrames model{};
};

// Drawn extent in page inches: intervals times inches per interval; a negative LengthX gives a
// negative width, which the MT test uses to see a right-to-left axis.
float Width(const GraphFrame& f) { return static_cast<float>(f.IntervalsX) * f.LengthX; }
float Height(const GraphFrame& f) { return static_cast<float>(f.IntervalsY) * f.LengthY; }

TEST_F(GraphLayout, SchlumbergerSoundingFillsOneFrame) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 12, 1, 1);
  // One value column and one frame: the single frame is placed at (1.25, 1.25) and given the whole
  // 5 by 6 inch area.
  SCALE_Y(s, sm, data, model);
  const GraphFrame& f = data[0];
  EXPECT_FLOAT_EQ(f.OriginX, 1.25f);
  EXPECT_FLOAT_EQ(f.OriginY, 1.25f);
  // Five inches over the four decades below gives 1.25 inches per decade; six inches over one
  // decade gives LengthY 6.
  EXPECT_NEAR(Width(f), 5.0f, 1e-5f);
  EXPECT_NEAR(Height(f), 6.0f, 1e-5f);
  EXPECT_TRUE(static_cast<bool>(f.ShowTitleX));
  EXPECT_TRUE(static_cast<bool>(f.ShowTitleY));
  EXPECT_FALSE(static_cast<bool>(f.ShowTitleY2));
  EXPECT_TRUE(static_cast<bool>(f.LogX));
  EXPECT_TRUE(static_cast<bool>(f.LogY));
  // Abscissae 1 .. 2048: decades 10^0 .. 10^4; values 100 everywhere: 10^2 .. 10^3.
  EXPECT_EQ(f.FirstDecadeX, 0);
  // Twelve doubling abscissae end at 2^11 = 2048, and log10(2048) is about 3.3, so the axis runs
  // over four decades from 10^0.
  EXPECT_EQ(f.IntervalsX, 4);
  EXPECT_EQ(f.FirstDecadeY, 2);
  EXPECT_EQ(f.IntervalsY, 1);
  // Frame 2 is laid out (3 inches per interval, never scaled: one) although it is not drawn.
  EXPECT_FLOAT_EQ(data[1].LengthY, 3.0f);
  EXPECT_TRUE(static_cast<bool>(data[1].ShowTitleX));
}

// Ten points, with value column 2 holding the IP values and plotted linearly.
TEST_F(GraphLayout, ResistivityAndIpStackTwoFramesSharingTheAbscissa) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 10, 2, 2);
  s.D.LOGDAT(2) = false;
  for (int i = 1; i <= 10; ++i) s.D.VOLTS(i, 2) = static_cast<float>(i);  // IP 1 .. 10
  SCALE_Y(s, sm, data, model);
  const GraphFrame& f1 = data[0];
  const GraphFrame& f2 = data[1];
  // The six inches are split: the resistivity frame takes the upper four (3.25 .. 7.25), the IP
  // frame the lower two (1.25 .. 3.25).
  EXPECT_FLOAT_EQ(f1.OriginY, 3.25f);
  EXPECT_NEAR(f1.OriginY + Height(f1), 7.25f, 1e-5f);
  EXPECT_FLOAT_EQ(f2.OriginY, 1.25f);
  EXPECT_NEAR(f2.OriginY + Height(f2), 3.25f, 1e-5f);
  EXPECT_FALSE(static_cast<bool>(f2.LogY));
  // Only the bottom frame carries the abscissa title, because the two frames share one abscissa.
  EXPECT_FALSE(static_cast<bool>(f1.ShowTitleX));
  EXPECT_TRUE(static_cast<bool>(f2.ShowTitleX));
  EXPECT_EQ(f2.FirstDecadeX, f1.FirstDecadeX);
  EXPECT_EQ(f2.IntervalsX, f1.IntervalsX);
  EXPECT_FLOAT_EQ(f2.LengthX, f1.LengthX);
  EXPECT_FLOAT_EQ(f2.OriginX, f1.OriginX);
  float start = 0, step = 0;
  int n = 0, sub = 0;
  // The expected IP axis comes from NiceLinearAxis itself on the range 1 .. 10, so the check does
  // not depend on how that function rounds.
  NiceLinearAxis(1.0f, 10.0f, start, step, n, sub);
  EXPECT_FLOAT_EQ(f2.StartY, start);
  EXPECT_FLOAT_EQ(f2.StepY, step);
  EXPECT_EQ(f2.IntervalsY, n);
}

TEST_F(GraphLayout, MagnetotelluricAbscissaRunsRightToLeftOnBothFrames) {
  SoundingRecord s = MakeSounding("Magnetotelluric Data", 8, 2, 2);
  s.D.LOGDAT(2) = false;
  // The phases -10 and 100 lie outside 0 .. 90, yet the checks below expect the fixed phase axis.
  s.D.VOLTS(1, 2) = -10.0f;
  s.D.VOLTS(2, 2) = 100.0f;
  SCALE_Y(s, sm, data, model);
  const GraphFrame& f1 = data[0];
  const GraphFrame& f2 = data[1];
  // Origin at the right edge, 1.25 + 5 = 6.25, with a negative LengthX, so the width is -5 and
  // values grow to the left.
  EXPECT_FLOAT_EQ(f1.OriginX, 6.25f);
  EXPECT_LT(f1.LengthX, 0.0f);
  EXPECT_NEAR(Width(f1), -5.0f, 1e-5f);
  // The stacked split is the same as for resistivity and IP: four inches above, two below.
  EXPECT_FLOAT_EQ(f1.OriginY, 3.25f);
  EXPECT_NEAR(Height(f1), 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(f2.OriginX, 6.25f);
  EXPECT_FLOAT_EQ(f2.LengthX, f1.LengthX);
  EXPECT_FLOAT_EQ(f2.OriginY, 1.25f);
  EXPECT_NEAR(Height(f2), 2.0f, 1e-5f);
  // The phase frame is 0 .. 90 degrees in two steps, whatever the phases.
  EXPECT_FLOAT_EQ(f2.StartY, 0.0f);
  EXPECT_FLOAT_EQ(f2.StepY, 45.0f);
  EXPECT_EQ(f2.IntervalsY, 2);
  // On a linear axis FirstDecade holds the subdivision count that NiceLinearAxis returns (LinearOf
  // stores it there the same way), so 9 is that count for the phase axis.
  EXPECT_EQ(f2.FirstDecadeY, 9);
  EXPECT_FALSE(static_cast<bool>(f2.LogY));
}

TEST_F(GraphLayout, MaxMinInPhaseAndQuadratureShareOneTallFrame) {
  // Value columns 1 and 2 are both made linear below, so a single linear axis has to cover both of
  // them.
  SoundingRecord s = MakeSounding("Horizontal Coplanar", 6, 2, 1, 3);
  s.D.LOGDAT(1) = false;
  s.D.LOGDAT(2) = false;
  for (int i = 1; i <= 6; ++i) {
    s.D.VOLTS(i, 1) = 10.0f;
    s.D.VOLTS(i, 2) = -35.0f;  // the quadrature column widens the one frame's axis
  }
  SCALE_Y(s, sm, data, model);
  const GraphFrame& f = data[0];
  // The two columns share one 5 by 6 inch frame rather than being stacked, and its axis runs from
  // at most -35 to at least 10.
  EXPECT_NEAR(Height(f), 6.0f, 1e-5f);
  EXPECT_NEAR(Width(f), 5.0f, 1e-5f);
  EXPECT_LE(f.StartY, -35.0f);
  EXPECT_GE(f.StartY + static_cast<float>(f.IntervalsY) * f.StepY, 10.0f);
}

TEST_F(GraphLayout, ModelOnDataWidensTheFirstFrameToTheRightEdge) {
  // With the model drawn on the data graph, the first frame is widened.
  ViewFlags.LMODONDAT = true;
  SoundingRecord s = MakeSounding("Schlumberger Array", 8, 1, 1);
  SCALE_Y(s, sm, data, model);
  // The right edge moves out to 9.75, so the single frame is 8.5 inches wide instead of 5.
  EXPECT_NEAR(data[0].OriginX + Width(data[0]), 9.75f, 1e-5f);

  SoundingRecord ip = MakeSounding("Schlumberger Array", 8, 2, 2);
  ip.D.LOGDAT(2) = false;
  SCALE_Y(ip, sm, data, model);
  // With two frames, the first frame takes the same 8.5 inch width and keeps the upper four-inch
  // band.
  EXPECT_NEAR(Width(data[0]), 8.5f, 1e-5f);
  EXPECT_FLOAT_EQ(data[0].OriginY, 3.25f);
  EXPECT_NEAR(Height(data[0]), 4.0f, 1e-5f);
}

TEST_F(GraphLayout, DamagedFrameCountLaysOutTwoFramesOnly) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 5, 3, 3);
  SCALE_Y(s, sm, data, model);  // three value columns with three frames: no third frame exists
  // The test passes when SCALE_Y still lays out the first two frames normally although three
  // columns and three frames are asked for.
  EXPECT_FLOAT_EQ(data[0].OriginX, 1.25f);
  EXPECT_GT(data[1].IntervalsY, 0);
}

TEST_F(GraphLayout, LogDepthAxisHangsFromTheTopEdge) {
  // Only LogY and the interval counts are set; LayoutGraphFramesDefault derives the lengths and
  // origins from them.
  model[0].LogY = true;
  model[0].IntervalsX = 2;
  model[0].IntervalsY = 3;
  LayoutGraphFramesDefault(model, 1);
  // Three decades at -2 inches each hang six inches down from the top edge at 7.25, ending at
  // 1.25.
  EXPECT_FLOAT_EQ(model[0].LengthY, -2.0f);
  EXPECT_FLOAT_EQ(model[0].OriginY, 7.25f);
  EXPECT_FLOAT_EQ(model[0].OriginX, 7.25f);
  EXPECT_FLOAT_EQ(model[0].LengthX, 1.25f);
  // The clip limit equals the panel width: 2 intervals × 1.25 = 2.5.
  EXPECT_FLOAT_EQ(model[0].ClipXMax, 2.5f);
}

TEST_F(GraphLayout, TwoPanelsShareTheWidthAndOnlyTheFirstCarriesDepthLabels) {
  for (GraphFrame& f : model) {
    f.LogY = true;
    f.IntervalsX = 1;
    f.IntervalsY = 2;
  }
  LayoutGraphFramesDefault(model, 2);
  EXPECT_FLOAT_EQ(model[0].OriginX, 7.25f);
  EXPECT_FLOAT_EQ(model[0].LengthX, 1.25f);
  EXPECT_FLOAT_EQ(model[0].ClipXMax, 1.25f);
  // The second panel starts where the first ends: 7.25 + 1 × 1.25 = 8.5.
  EXPECT_FLOAT_EQ(model[1].OriginX, 8.5f);
  EXPECT_FLOAT_EQ(model[1].LengthX, 1.25f);
  EXPECT_TRUE(static_cast<bool>(model[0].ShowTitleY));
  EXPECT_FALSE(static_cast<bool>(model[1].ShowTitleY));
  EXPECT_FLOAT_EQ(model[1].OriginY, 7.25f);
  // Two decades at -3 inches each fill the same six inches as three decades at -2 do.
  EXPECT_FLOAT_EQ(model[1].LengthY, -3.0f);
}

TEST_F(GraphLayout, LinearDepthAxisIsTurnedToRunDownwards) {
  GraphFrame& f = model[0];
  f.LogY = false;
  f.StartY = 0.0f;
  f.StepY = 20.0f;
  f.IntervalsY = 4;
  f.IntervalsX = 1;
  LayoutGraphFramesDefault(model, 1);
  // The axis is turned round rather than the frame: StartY becomes 0 + 4 × 20 = 80 at the bottom
  // (1.25), and the step becomes -20, so depth 0 reads at the top (1.25 + 4 × 1.5 = 7.25).
  EXPECT_FLOAT_EQ(f.StartY, 80.0f);
  EXPECT_FLOAT_EQ(f.StepY, -20.0f);
  EXPECT_FLOAT_EQ(f.LengthY, 1.5f);
  EXPECT_FLOAT_EQ(f.OriginY, 1.25f);
}

TEST_F(GraphLayout, NeverScaledPanelsGetFiniteLengths) {
  // These panels keep zero intervals from value-initialisation, yet their lengths must still come
  // out finite, not infinite or NaN.
  LayoutGraphFramesDefault(model, 2);
  EXPECT_TRUE(std::isfinite(model[0].LengthX));
  EXPECT_TRUE(std::isfinite(model[1].LengthY));
}

// ---- Abscissa scaling ---------------------------------------------------------------

// The linear axis NiceLinearAxis makes of a range, to compare ranges exactly.
GraphFrame LinearOf(float a, float b) {
  GraphFrame f;
  // The fourth output, the subdivision count, goes into FirstDecadeX, which ExpectSameLinearX does
  // not compare.
  NiceLinearAxis(a, b, f.StartX, f.StepX, f.IntervalsX, f.FirstDecadeX);
  return f;
}
// Compares only start, step and interval count; both sides come from NiceLinearAxis, so equal
// ranges give exactly equal values.
void ExpectSameLinearX(const GraphFrame& f, const GraphFrame& expected) {
  EXPECT_FLOAT_EQ(f.StartX, expected.StartX);
  EXPECT_FLOAT_EQ(f.StepX, expected.StepX);
  EXPECT_EQ(f.IntervalsX, expected.IntervalsX);
}

TEST_F(GraphLayout, AbscissaOfNothingIsTheDecadeFromTenToTheThirty) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 0, 1, 1);
  GraphFrame f;
  // Without any abscissa the axis falls back to one decade from 10^30, with StepX left at 0.
  ScaleAbscissaAxis(f, s, sm);
  EXPECT_EQ(f.FirstDecadeX, 30);
  EXPECT_EQ(f.IntervalsX, 1);
  EXPECT_FLOAT_EQ(f.StepX, 0.0f);
  EXPECT_FALSE(static_cast<bool>(f.AbscissaIsDepth));
}

TEST_F(GraphLayout, ModelDepthsOnTheDataGraphWidenTheAbscissa) {
  ViewFlags.LMODONDAT = true;
  ViewFlags.LinearTimeScale = true;  // a linear axis shows the exact range
  SoundingRecord s = MakeSounding("Schlumberger Array", 4, 1, 1);
  const float spacings[4] = {10.0f, 20.0f, 50.0f, 100.0f};
  for (int i = 1; i <= 4; ++i) s.D.TIME(i, 1) = spacings[i - 1];
  // The thicknesses 5 and 20 put the boundaries at depths 5 and 25; with the 0.9 and 1.1 margins
  // these become 4.5 and 27.5.
  SetModel(s, 1, {20.0f, 150.0f, 700.0f}, {5.0f, 20.0f});
  GraphFrame f;
  ScaleAbscissaAxis(f, s, sm);
  EXPECT_FALSE(static_cast<bool>(f.LogX));
  // 4.5 lies below the smallest spacing, 10, so it sets the start; 27.5 lies below the largest
  // spacing, 100, so the data sets the end.
  ExpectSameLinearX(f, LinearOf(5.0f * 0.9f, 100.0f));  // model [4.5, 27.5] widened by the data
}

TEST_F(GraphLayout, BothModelsOnTheDataGraphCompoundTheMargins) {
  ViewFlags.LMODONDAT = true;
  ViewFlags.LSMOOTH = true;
  ViewFlags.LinearTimeScale = true;
  SoundingRecord s = MakeSounding("Schlumberger Array", 0, 1, 1);
  SetModel(s, 1, {10.0f, 10.0f, 10.0f}, {10.0f, 100.0f}, true);
  SetModel(sm, 1, {10.0f, 10.0f, 10.0f}, {20.0f, 50.0f}, true);
  sm.InversionValid = true;
  GraphFrame f;
  ScaleAbscissaAxis(f, s, sm);
  // Only the record's model range 10 .. 100 shows in the result, with both margins applied: 10 ×
  // 0.81 = 8.1 and 100 × 1.21 = 121.
  ExpectSameLinearX(f, LinearOf(10.0f * 0.9f * 0.9f, 100.0f * 1.1f * 1.1f));  // [8.1, 121]

  sm.InversionValid = false;  // the smooth model's depths count only after an estimate
  ScaleAbscissaAxis(f, s, sm);
  // With one model counted, one margin applies: 9 .. 110.
  ExpectSameLinearX(f, LinearOf(10.0f * 0.9f, 100.0f * 1.1f));
}

TEST_F(GraphLayout, EquivalentModelsOfFixedParametersArePassedOver) {
  ViewFlags.LMODONDAT = true;
  ViewFlags.LinearTimeScale = true;
  SoundingRecord s = MakeSounding("Schlumberger Array", 0, 1, 1);
  SetModel(s, 1, {10.0f, 10.0f, 10.0f}, {10.0f, 20.0f});  // bottom depth 30
  const int n = s.M.ParameterCount;                       // 5
  // Two rows per parameter, each of n values; allocate returns 0 on success.
  ASSERT_EQ(s.EQUIVA.allocate(2 * n, n), 0);
  // Each row starts as a copy of the model, so only the two cells changed below differ from it.
  for (int k = 1; k <= 2 * n; ++k) {
    for (int i = 1; i <= n; ++i) s.EQUIVA(k, i) = s.M.PAR(i);
  }
  s.EQUIVA(9, 4) = 2.0f;    // row of parameter 5: first thickness 2
  s.EQUIVA(10, 5) = 80.0f;  // row of parameter 5: bottom depth 10 + 80
  s.EquivalenceValid = true;
  GraphFrame f;
  ScaleAbscissaAxis(f, s, sm);
  // The edited rows set the range: 2 × 0.9 = 1.8 at the top and (10 + 80) × 1.1 = 99 at the
  // bottom.
  ExpectSameLinearX(f, LinearOf(2.0f * 0.9f, 90.0f * 1.1f));
  // Once parameter 5 is fixed, both of its rows (9 and 10) are skipped, and the range returns to
  // the model's own 10 .. 30 with margins: 9 .. 33.
  s.M.LFIX(5) = true;
  ScaleAbscissaAxis(f, s, sm);
  ExpectSameLinearX(f, LinearOf(10.0f * 0.9f, 30.0f * 1.1f));
}

TEST_F(GraphLayout, AbscissaRowAndPenetrationDepthsByDataType) {
  // A MaxMin height sounding spans row 3, a frequency sounding row 1.
  SoundingRecord mm = MakeSounding("Vertical Coplanar", 3, 2, 1, 3);
  for (int i = 1; i <= 3; ++i) {
    mm.D.TIME(i, 1) = 500.0f;
    mm.D.TIME(i, 3) = 0.5f * static_cast<float>(i);  // heights 0.5 .. 1.5
  }
  GraphFrame f;
  mm.D.H.SoundingMode = 3;
  // Mode 3 reads the heights in row 3, 0.5 .. 1.5, which span 10^-1 .. 10^1: two decades.
  ScaleAbscissaAxis(f, mm, sm);
  EXPECT_EQ(f.FirstDecadeX, -1);
  EXPECT_EQ(f.IntervalsX, 2);
  mm.D.H.SoundingMode = 1;
  // Mode 1 reads row 1, where every value is 500, so the axis starts at 10^2.
  ScaleAbscissaAxis(f, mm, sm);
  EXPECT_EQ(f.FirstDecadeX, 2);

  // EM conductivity: depths, AbscissaIsDepth even without points; mode 2 horizontal dipoles only.
  SoundingRecord em = MakeSounding("EM Conductivity Data", 0, 2, 1, 3);
  ScaleAbscissaAxis(f, em, sm);
  EXPECT_TRUE(static_cast<bool>(f.AbscissaIsDepth));
  em = MakeSounding("EM Conductivity Data", 1, 2, 1, 3);
  em.D.TIME(1, 2) = 10.0f;
  em.D.TIME(1, 3) = 0.0f;
  em.D.H.SoundingMode = 2;
  ViewFlags.LinearTimeScale = true;
  ScaleAbscissaAxis(f, em, sm);
  // The expected depths come from EffectivePenetrationDepth itself; in mode 2 only the 'H' depth
  // counts, so the range shrinks to one value.
  const float h = EffectivePenetrationDepth(10.0f, 0.0f, 'H');
  ExpectSameLinearX(f, LinearOf(h, h));
  em.D.H.SoundingMode = 1;
  ScaleAbscissaAxis(f, em, sm);
  const float v = EffectivePenetrationDepth(10.0f, 0.0f, 'V');
  // In mode 1 both orientations count, so the axis spans the smaller to the larger of the two
  // depths.
  ExpectSameLinearX(f, LinearOf(std::fmin(h, v), std::fmax(h, v)));
}

TEST_F(GraphLayout, EmptyAbscissaCellsDoNotWidenTheAxis) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 3, 1, 1);  // 1, 2, 4
  // With the third abscissa (4) emptied, only 1 and 2 remain, which fit in the single decade 10^0
  // .. 10^1.
  s.D.TIME(3, 1) = kEmptyValue;
  GraphFrame f;
  ScaleAbscissaAxis(f, s, sm);
  EXPECT_EQ(f.FirstDecadeX, 0);
  EXPECT_EQ(f.IntervalsX, 1);
}

// An empty gate (time 0), a negative abscissa, and a model boundary at depth 0
// on the data graph leave a log abscissa as the other values make it; a linear
// one takes them.
TEST_F(GraphLayout, ZeroAndNegativeAbscissaeNeverWidenALogAxis) {
  SoundingRecord s = MakeSounding("Central Loop TEM", 4, 1, 1);  // 1, 2, 4, 8
  s.D.TIME(1, 1) = 0.0f;
  s.D.TIME(2, 1) = -2.0f;
  GraphFrame f;
  ScaleAbscissaAxis(f, s, sm);
  EXPECT_EQ(f.FirstDecadeX, 0);
  // On the log axis the gates 0 and -2 are dropped, so the remaining 4 and 8 give one decade from
  // 10^0.
  EXPECT_EQ(f.IntervalsX, 1);  // 4 .. 8
  ViewFlags.LMODONDAT = true;
  // The boundaries come at depths 0 and 5; the 0 is passed over on the log axis, and 5 × 1.1 = 5.5
  // stays inside 10^0 .. 10^1.
  SetModel(s, 1, {20.0f, 150.0f, 700.0f}, {0.0f, 5.0f});
  ScaleAbscissaAxis(f, s, sm);
  EXPECT_EQ(f.FirstDecadeX, 0);
  EXPECT_EQ(f.IntervalsX, 1);  // 4 .. 8, and the bottom depth 5 x 1.1
  ViewFlags.LinearTimeScale = true;
  ScaleAbscissaAxis(f, s, sm);
  // On the linear axis the negative abscissa is used, so the axis reaches down to at least -2.
  EXPECT_LE(f.StartX, -2.0f);
}

// ---- Ordinate scaling ---------------------------------------------------------------

TEST_F(GraphLayout, OrdinateTakesSyntheticsOnlyWhileValid) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 4, 1, 1);
  // The synthetics are 5000 while the data are 100, so the axis has to reach 10^4.
  SetSynthetics(s, 5000.0f);
  GraphFrame f;
  int status = -1;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  // A status of 0 means the scaling succeeded.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(f.FirstDecadeY, 2);
  EXPECT_EQ(f.IntervalsY, 2);  // 100 .. 5000
  s.SyntheticsValid = false;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  // Once the synthetics are invalid, only the data value 100 counts: one decade.
  EXPECT_EQ(f.IntervalsY, 1);
}

TEST_F(GraphLayout, OrdinateSkipsEmptyCellsAndTakesMagnitudesOnALogAxis) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 4, 1, 1);
  s.D.VOLTS(1, 1) = kEmptyValue;
  s.D.VOLTS(2, 1) = -2000.0f;  // by magnitude
  s.D.VOLTS(3, 1) = 0.0f;      // passed over on a log axis
  GraphFrame f;
  int status = -1;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  // The remaining values 100 and |-2000| span 10^2 .. 10^4.
  EXPECT_EQ(f.FirstDecadeY, 2);
  EXPECT_EQ(f.IntervalsY, 2);
  // A masked point counts like any other.
  s.D.LMASK(4, 1) = true;
  s.D.H.UseMasks = true;
  s.D.VOLTS(4, 1) = 20.0f;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  // The masked value 20 pulls the axis down one decade, to 10^1.
  EXPECT_EQ(f.FirstDecadeY, 1);
  // On a linear axis a zero takes part.
  s.D.LOGDAT(1) = false;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  EXPECT_FALSE(static_cast<bool>(f.LogY));
  // On the linear axis the signed -2000 counts, not its magnitude.
  EXPECT_LE(f.StartY, -2000.0f);
}

TEST_F(GraphLayout, EmConductivityOfOneOrientationLeavesTheOtherColumnOut) {
  SoundingRecord s = MakeSounding("EM Conductivity Data", 3, 2, 1, 3);
  for (int i = 1; i <= 3; ++i) s.D.VOLTS(i, 2) = 1.0e5f;
  // Mode 2 leaves column 2 (1e5) out, so only the 100s of column 1 remain: one decade.
  s.D.H.SoundingMode = 2;
  GraphFrame f;
  int status = -1;
  ScaleOrdinateAxis(f, s, sm, 1, 2, 1, status);
  EXPECT_EQ(f.FirstDecadeY, 2);
  EXPECT_EQ(f.IntervalsY, 1);
  s.D.H.SoundingMode = 1;
  ScaleOrdinateAxis(f, s, sm, 1, 2, 1, status);
  // In mode 1 both columns count, and the range 100 .. 1e5 takes four decades.
  EXPECT_EQ(f.IntervalsY, 4);
}

TEST_F(GraphLayout, IpFrameWithTheModelOnDataTakesTheModelsIpValues) {
  ViewFlags.LMODONDAT = true;
  SoundingRecord s = MakeSounding("Schlumberger Array", 3, 2, 2);
  s.D.LOGDAT(2) = false;
  for (int i = 1; i <= 3; ++i) s.D.VOLTS(i, 2) = 5.0f;
  // Two layers, with two resistivities followed by two IP values, and one thickness.
  SetModel(s, 2, {100.0f, 100.0f, -40.0f, 2.0f}, {10.0f});  // IP values -40 (magnitude 40) and 2
  GraphFrame f;
  int status = -1;
  // The linear IP axis has to hold the data value 5 together with the model's 2 and 40.
  ScaleOrdinateAxis(f, s, sm, 2, 2, 1, status);
  EXPECT_FALSE(static_cast<bool>(f.LogY));
  EXPECT_LE(f.StartY, 2.0f);
  EXPECT_GE(f.StartY + static_cast<float>(f.IntervalsY) * f.StepY, 40.0f);
  // A model of resistivities only: the resistivities are used for column 2.
  SetModel(s, 1, {300.0f, 1.0f}, {10.0f});
  ScaleOrdinateAxis(f, s, sm, 2, 2, 1, status);
  EXPECT_GE(f.StartY + static_cast<float>(f.IntervalsY) * f.StepY, 300.0f);
}

TEST_F(GraphLayout, TemOrdinateShowsApparentResistivityOrVoltages) {
  SoundingRecord s = MakeSounding("Central Loop TEM", 3, 1, 1);
  // The loop size is needed to turn the voltages into apparent resistivities.
  s.D.H.LoopSize = {100.0f, 100.0f};
  s.D.TIME(1, 1) = 0.0f;  // not converted: takes no part
  s.D.VOLTS(1, 1) = 2e-9f;
  s.D.TIME(2, 1) = 0.1f;
  s.D.TIME(3, 1) = 1.0f;
  s.D.VOLTS(2, 1) = 1000.0f;
  s.D.VOLTS(3, 1) = 10.0f;
  GraphFrame f;
  int status = -1;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  // The resistivity axis's first decade is kept so it can be compared with the voltage axis below.
  const int resistivityFirst = f.FirstDecadeY;
  EXPECT_LE(f.IntervalsY, 3);  // two apparent resistivities, not the huge one of the zero gate
  ViewFlags.ShowVoltage = true;
  ScaleOrdinateAxis(f, s, sm, 1, 1, 1, status);
  EXPECT_EQ(f.FirstDecadeY, -9);  // 2e-9 .. 1000 as they are
  EXPECT_NE(f.FirstDecadeY, resistivityFirst);
}

}  // namespace
