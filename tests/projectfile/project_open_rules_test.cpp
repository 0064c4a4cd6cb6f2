// What the view does after Open and the start-up reload.

#include "projectfile/project_open_rules.h"

#include <gtest/gtest.h>

namespace {

// The three view flags as read back after the call, one per flag the test checks.
struct Flags {
  bool voltage, linearTime, modelOnData;
};

Flags After(const char* type, int valuesPerLayer, bool startupReload) {
  ViewFlagsRecord v;
  // All three flags start true, so a false in an expected row means SetViewFlagsAfterOpen cleared
  // that flag.
  v.ShowVoltage = v.LinearTimeScale = v.LMODONDAT = true;
  SoundingRecord s;
  s.D.H.DataType = type;
  s.M.ValuesPerLayer = valuesPerLayer;
  SetViewFlagsAfterOpen(v, s, startupReload);
  return {static_cast<bool>(v.ShowVoltage), static_cast<bool>(v.LinearTimeScale),
          static_cast<bool>(v.LMODONDAT)};
}

}  // namespace

TEST(ProjectOpenRules, ViewFlagsByDataType) {
  struct Case {
    const char* type;
    int valuesPerLayer;
    bool reload;
    Flags expected;
  };
  // Schlumberger with one value per layer turns voltage and linear time on only in the start-up
  // reload, and with two values per layer they stay off even then. The TEM rows get both flags
  // whether reloading or not. Model-on-data stays set only for the Schlumberger and Fixed Loop
  // Radial H rows.
  const Case cases[] = {
      {"Vertical Coplanar", 1, false, {false, false, false}},
      {"Horizontal Coplanar", 1, true, {false, false, false}},
      {"Magnetotelluric Data", 1, true, {false, false, false}},
      {"Fixed Loop TEM", 1, true, {true, true, false}},
      {"Central Loop TEM", 1, false, {true, true, false}},
      {"Schlumberger Array", 1, false, {false, false, true}},
      {"Schlumberger Array", 1, true, {true, true, true}},
      {"Schlumberger Array", 2, true, {false, false, true}},
      {"Fixed Loop Radial H", 1, false, {false, false, true}},
  };
  for (const Case& c : cases) {
    const Flags f = After(c.type, c.valuesPerLayer, c.reload);
    EXPECT_EQ(f.voltage, c.expected.voltage) << c.type << " " << c.reload;
    EXPECT_EQ(f.linearTime, c.expected.linearTime) << c.type << " " << c.reload;
    EXPECT_EQ(f.modelOnData, c.expected.modelOnData) << c.type << " " << c.reload;
  }
}

TEST(ProjectOpenRules, RescaleWhenAFrameTheGraphsDrawCannotBeUsed) {
  // Log-log panels: the data graph's at (1.25, 1.25), the model graph's at
  // 7.25 with its depth axis down from 7.25.
  GraphFrame data1;
  data1.OriginX = data1.OriginY = 1.25f;
  data1.LengthX = 1.25f;
  data1.LengthY = 2.0f;
  data1.IntervalsX = 4;
  data1.IntervalsY = 3;
  data1.LogX = data1.LogY = true;
  GraphFrame model1 = data1;
  model1.OriginX = model1.OriginY = 7.25f;
  model1.LengthY = -2.0f;
  model1.IntervalsX = 2;
  const DataGraphFrames data{data1, GraphFrame{}};
  ModelGraphFrames model{model1, GraphFrame{}};
  SoundingRecord s, sm;
  s.D.H.PointCount = 5;
  s.D.H.FrameCount = 1;
  s.M.LayerCount = 3;
  s.M.ValuesPerLayer = 1;
  // One frame, one value per layer and frames that can be drawn keep the stored layout; the fifth
  // argument false alone turns the result into kRescaleAndLayout.
  EXPECT_EQ(RescaleNeededAfterOpen(s, sm, data, model, true, true), kKeepStoredLayout);
  EXPECT_EQ(RescaleNeededAfterOpen(s, sm, data, model, false, true), kRescaleAndLayout);
  // A second frame the graphs draw: the data graph's of two frames, the IP panel of a model with IP values.
  s.D.H.FrameCount = 2;
  // Two frames make the graphs use data[1], which is a default GraphFrame here, so a rescale is
  // needed.
  EXPECT_EQ(RescaleNeededAfterOpen(s, sm, data, model, true, true), kRescaleAndLayout);
  s.D.H.FrameCount = 1;
  s.M.ValuesPerLayer = 2;
  EXPECT_EQ(RescaleNeededAfterOpen(s, sm, data, model, true, true), kRescaleAndLayout);
  // Giving model[1] a real frame makes the two-values-per-layer record keep its stored layout
  // again.
  model[1] = model1;
  model[1].OriginX = 8.5f;
  model[1].LengthX = 0.5f;
  EXPECT_EQ(RescaleNeededAfterOpen(s, sm, data, model, true, true), kKeepStoredLayout);
  // A first frame that cannot be drawn: the segments are found again as well.
  for (float DataGraphFrames::value_type::*length : {&GraphFrame::LengthX, &GraphFrame::LengthY}) {
    DataGraphFrames d = data;
    d[0].*length = 0.0f;
    EXPECT_EQ(RescaleNeededAfterOpen(s, sm, d, model, true, true), kFindSegmentsRescaleAndLayout);
    ModelGraphFrames m = model;
    m[0].*length = 0.0f;
    EXPECT_EQ(RescaleNeededAfterOpen(s, sm, data, m, true, true), kFindSegmentsRescaleAndLayout);
  }
}

TEST(ProjectOpenRules, StartupProjectName) {
  EXPECT_EQ(StartupProjectBaseName("Site 7"), "Site 7");
  // The inner control character becomes a space and the trailing one is dropped, giving two spaces
  // between "Site" and "7".
  EXPECT_EQ(StartupProjectBaseName("Site\x01 7\x7F"), "Site  7");
  // Only the last path component is kept, and non-ASCII UTF-8 bytes pass through unchanged.
  EXPECT_EQ(StartupProjectBaseName("../../home/x/.config/evil"), "evil");
  EXPECT_EQ(StartupProjectBaseName("/d/Messung M\xC3\xBCller/Profil_\xC3\xA4 \xE6\xB5\x8B"),
            "Profil_\xC3\xA4 \xE6\xB5\x8B");
  EXPECT_EQ(StartupProjectBaseName("                        "), "");
}
