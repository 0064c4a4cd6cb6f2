// What the view does after Open and the start-up reload.

#include "projectfile/project_open_rules.h"

#include <gtest/gtest.h>

namespace {

struct Flags {
  bool voltage, linearTime, modelOnData;
};

Flags After(const char* type, int valuesPerLayer, bool startupReload) {
  ViewFlagsRecord v;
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

TEST(ProjectOpenRules, RescaleWhenTheStoredFramesCannotBeUsed) {
  DataGraphFrames data{};
  ModelGraphFrames model{};
  for (GraphFrame* f : {&data[0], &model[0]}) f->LengthX = f->LengthY = 1.5f;
  EXPECT_EQ(RescaleNeededAfterOpen(data, model, 1, true, true), kKeepStoredLayout);
  EXPECT_EQ(RescaleNeededAfterOpen(data, model, 1, false, true), kRescaleAndLayout);
  data[1].LengthX = 0;  // only the first frames count
  EXPECT_EQ(RescaleNeededAfterOpen(data, model, 1, false, false), kKeepStoredLayout);
  for (float* length : {&data[0].LengthX, &data[0].LengthY, &model[0].LengthX, &model[0].LengthY}) {
    const float kept = *length;
    *length = 0;
    EXPECT_EQ(RescaleNeededAfterOpen(data, model, 1, true, true), kFindSegmentsRescaleAndLayout);
    *length = kept;
  }
  // The IP panel of a model with IP values must have been laid out.
  EXPECT_EQ(RescaleNeededAfterOpen(data, model, 2, true, true), kRescaleAndLayout);
  model[1].LengthX = model[1].LengthY = 1.5f;
  EXPECT_EQ(RescaleNeededAfterOpen(data, model, 2, true, true), kKeepStoredLayout);
}

TEST(ProjectOpenRules, StartupProjectName) {
  EXPECT_EQ(StartupProjectBaseName("Site 7"), "Site 7");
  EXPECT_EQ(StartupProjectBaseName("Site\x01 7\x7F"), "Site  7");
  EXPECT_EQ(StartupProjectBaseName("../../home/x/.config/evil"), "evil");
  EXPECT_EQ(StartupProjectBaseName("                        "), "");
}
