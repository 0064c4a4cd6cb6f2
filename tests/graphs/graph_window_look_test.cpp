// Whole-window renders of the main graphs on a 1280 x 900 main window: the
// default sounding before and after Forward, an MT and a TEM sounding. Each
// checks a few pixels; with VOSTRANE_GRAPH_SHOTS set to a folder the images are
// also written there as PPM files, for a person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "forward/dc_forward.h"
#include "forward/mt_forward.h"
#include "forward/physical_constants.h"
#include "forward/segment_shifts.h"
#include "forward/select_forward.h"
#include "graph_fixtures.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "inversion/equivalence_analysis.h"
#include "inversion/inversion_iteration.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"

namespace {

using graphs_test::MakeSounding;
using graphs_test::ResetGraphGlobals;
using graphs_test::SetModel;

// Window size in pixels; Render checks that the pixel buffer holds exactly width × height values.
constexpr int kWidth = 1280;
constexpr int kHeight = 900;

class GraphWindowLook : public testing::Test {
 protected:
  // Starts scripted kit mode before the window is opened; TearDown undoes both steps in reverse
  // order.
  void SetUp() override {
    ResetGraphGlobals();
    KitScriptBegin();
    graphs_test::OpenDrawingWindow(kWidth, kHeight, "Graphs");
  }
  void TearDown() override {
    KitWindowClose();
    KitScriptEnd();
    ResetGraphGlobals();
  }

  // Lays out and draws both graphs; returns the window's pixels.
  std::vector<int> Render(SoundingRecord& s, SoundingRecord& sm, const char* name) {
    DataGraphFrames data{};
    ModelGraphFrames model{};
    // SCALE_Y fills the frames that LayoutGraphFrames and RedrawGraphs then work on, so it runs
    // first.
    SCALE_Y(s, sm, data, model);
    LayoutGraphFrames(s, sm, data, model);
    int status = -1;
    RedrawGraphs(s, sm, data, model, status);
    // A status of 0 means the redraw succeeded.
    EXPECT_EQ(status, 0);
    std::vector<int> px = KitImagePixels(kKitMainWindow);
    EXPECT_EQ(static_cast<int>(px.size()), KitImageWidth(kKitMainWindow) * KitImageHeight(kKitMainWindow));
    // Images are written only when the environment variable is set, so a normal run touches no
    // files.
    if (const char* dir = std::getenv("VOSTRANE_GRAPH_SHOTS"))
      graphs_test::WriteWindowPpm(std::string(dir) + "/" + name + ".ppm");
    return px;
  }

  // Counts the pixels that exactly match the RGB value of a colour index.
  static int CountColour(const std::vector<int>& px, int colour) {
    const int rgb = KitColourValue(colour);
    int n = 0;
    for (int p : px) n += (p == rgb);
    return n;
  }
};

TEST_F(GraphWindowLook, DefaultSoundingBeforeAndAfterForward) {
  SoundingRecord s, sm;
  // The default sounding must build without error (0) before any drawing is done.
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  SHIFTP(s);
  CopyDataPartToSmooth(s, sm);
  std::vector<int> before = Render(s, sm, "default_before");
  EXPECT_GT(CountColour(before, 2), 50);   // sweep colour of the markers
  EXPECT_GT(CountColour(before, 11), 50);  // layered staircase
  EXPECT_EQ(CountColour(before, 13), 0);   // no minor grid

  // The forward run makes the synthetics valid, so the second render adds the synthetic curve.
  ForwardDc(s);
  ASSERT_TRUE(static_cast<bool>(s.SyntheticsValid));
  // These two flags turn on the grid lines that the minor-grid colour count below expects.
  ViewFlags.LGRIDJD = true;
  ViewFlags.LGRIDND = true;
  std::vector<int> after = Render(s, sm, "default_after_forward");
  EXPECT_GT(CountColour(after, 2), CountColour(before, 2));  // the synthetic curve in the sweep colour
  EXPECT_GT(CountColour(after, 13), 100);                    // minor grid lines
}

TEST_F(GraphWindowLook, MagnetotelluricSoundingWithTransforms) {
  SoundingRecord s = MakeSounding("Magnetotelluric Data", 25, 2, 2);
  SoundingRecord sm;
  s.D.LOGDAT(2) = false;
  float f = 1000.0f;
  // Twenty-five frequencies, halving from 1000 Hz.
  for (int i = 1; i <= 25; ++i) {
    s.D.TIME(i, 1) = f;
    f /= 2.0f;
  }
  SetModel(s, 1, {100.0f, 10.0f, 1000.0f}, {500.0f, 2000.0f});
  // CalcMT fills the synthetics SVOLT from the model; the data are then built from them with a 5%
  // sinusoidal scatter on column 1 and ±2 on column 2.
  CalcMT(s);
  for (int i = 1; i <= 25; ++i) {
    s.D.VOLTS(i, 1) = s.SVOLT(i, 1) * (1.0f + 0.05f * std::sin(static_cast<float>(i)));
    s.D.VOLTS(i, 2) = s.SVOLT(i, 2) + 2.0f * std::cos(static_cast<float>(i));
    s.D.UVOLTS(i, 1) = 10.0f;
    s.D.UVOLTS(i, 2) = 3.0f;
  }
  // Masks are switched on with one masked point, so masked drawing is in the image.
  s.D.LMASK(5, 1) = true;
  s.D.H.UseMasks = true;
  CopyDataPartToSmooth(s, sm);
  ViewFlags.LBOSTICK = true;
  ViewFlags.LNIBLETT = true;
  ViewFlags.LREDLINE = true;
  ViewFlags.LGRIDJM = true;
  PreparedForName = "Survey Office [internal]";
  std::vector<int> px = Render(s, sm, "mt_sounding");
  EXPECT_GT(CountColour(px, GraphColour(10)), 20);  // Bostick curve
  EXPECT_GT(CountColour(px, GraphColour(3)), 20);   // Niblett curve
  EXPECT_GT(CountColour(px, 11), 50);               // reference lines and layered staircase
}

TEST_F(GraphWindowLook, TemSoundingOfThreeSweeps) {
  SoundingRecord s = MakeSounding("Central Loop TEM", 30, 1, 1);
  SoundingRecord sm;
  s.D.H.SweepCount = 3;
  // Raising the sweep count needs the data arrays to be allocated again, which must return 0.
  ASSERT_EQ(AllocateDataArrays(s.D), 0);
  s.D.H.LoopSize = {100.0f, 100.0f};
  const int colours[3] = {4, 10, 12};
  for (int j = 1; j <= 3; ++j) {
    s.D.NSET(j) = 10 * j;
    // Each sweep gets its own colour, and the test checks for all three in the image.
    s.D.KCALC(j) = colours[j - 1];
    s.D.NTURNS(j) = 1;
    s.D.AMPS(j) = 1.0f;
  }
  s.D.LOGDAT(1) = true;
  // Voltages of an apparent resistivity that rises from about 30 to 300 ohm-m
  // (the inverse of the central-loop late-time formula), each sweep shifted in time.
  constexpr float kC1 = 1.1136656e-7f;
  auto volts = [&](float tms, float rho) {
    const float z = kMu0Short / (0.001f * tms);
    return 100.0f * 100.0f * std::pow(z, 2.5f) / (kC1 * std::pow(rho, 1.5f));
  };
  ASSERT_EQ(AllocateSynthetics(s, s.D.H), 0);
  for (int i = 1; i <= 30; ++i) {
    // Within a sweep the times step by factors of 1.3, and each sweep starts three steps later;
    // for example, i = 11 gives 0.01 × 1.3^3 ≈ 0.022.
    const float t =
        0.01f * std::pow(1.3f, static_cast<float>((i - 1) % 10) + 3.0f * static_cast<float>((i - 1) / 10));
    // rho rises from 30 × 10^(1/30) at i = 1 to 300 at i = 30.
    const float rho = 30.0f * std::pow(10.0f, static_cast<float>(i) / 30.0f);
    s.D.TIME(i, 1) = t;
    s.D.VOLTS(i, 1) = volts(t, rho * (1.0f + 0.08f * std::sin(static_cast<float>(3 * i))));
    s.D.UVOLTS(i, 1) = 15.0f;
    // The synthetics use the smooth rho, while the data carry an 8% scatter.
    s.SVOLT(i, 1) = volts(t, rho);
  }
  s.SyntheticsValid = true;
  SetModel(s, 1, {30.0f, 300.0f}, {150.0f});
  CopyDataPartToSmooth(s, sm);
  std::vector<int> px = Render(s, sm, "tem_sounding");
  for (int c : colours) EXPECT_GT(CountColour(px, c), 30) << "sweep colour " << c;

  ViewFlags.ShowVoltage = true;
  // The voltage render is only produced (and written when the variable is set); no pixels are
  // checked.
  Render(s, sm, "tem_sounding_voltage");
}

TEST_F(GraphWindowLook, FittedDefaultSoundingWithEquivalentModels) {
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  SHIFTP(s);
  CopyDataPartToSmooth(s, sm);
  const ForwardModel forward = SelectForwardModel(s);
  forward(s);
  int status = 0;
  // Six inversion iterations fit the model, and the equivalence analysis that follows must succeed
  // and leave EquivalenceValid set.
  for (int i = 0; i < 6; ++i) InversionIteration(s, forward, 0, status);
  ASSERT_EQ(AnalyzeEquivalence(s, forward), 0);
  ASSERT_TRUE(static_cast<bool>(s.EquivalenceValid));
  std::vector<int> px = Render(s, sm, "default_fitted_equivalents");
  EXPECT_GT(CountColour(px, GraphColour(5)), 50);  // equivalent models, broken lines

  ViewFlags.LMODONDAT = true;
  px = Render(s, sm, "default_fitted_model_on_data");
  EXPECT_GT(CountColour(px, GraphColour(5)), 50);
}

TEST_F(GraphWindowLook, ResistivityAndIpSoundingWithTwoPanels) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 16, 2, 2);
  SoundingRecord sm;
  s.D.LOGDAT(2) = false;
  for (int i = 1; i <= 16; ++i) {
    const float x = static_cast<float>(i);
    s.D.VOLTS(i, 1) = 50.0f + 40.0f * std::sin(0.3f * x);
    s.D.VOLTS(i, 2) = 8.0f + 5.0f * std::cos(0.4f * x);
    s.D.UVOLTS(i, 1) = 8.0f;
    s.D.UVOLTS(i, 2) = 0.6f;
  }
  // Three resistivities, three IP values and two thicknesses: a three-layer model on the two
  // panels.
  SetModel(s, 2, {60.0f, 15.0f, 200.0f, 4.0f, 14.0f, 6.0f}, {3.0f, 40.0f});
  CopyDataPartToSmooth(s, sm);
  std::vector<int> px = Render(s, sm, "resistivity_ip");
  EXPECT_GT(CountColour(px, 11), 50);  // staircases on both panels
}

}  // namespace
