// Window title and status-bar texts: the worked examples of their edit formats.

#include "shell/title_status.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleStatusTest, TitleKeepsTheNameAtItsFullWidth) {
  SoundingRecord s;
  s.D.H.SoundingName = "Default Data";
  const std::string title = SoundingWindowTitle(s);
  EXPECT_EQ(title, "Vostrane 1-D Sounding Inversion [Default Data            ]");
  EXPECT_EQ(title.size(), 58u);
}

TEST(TitleStatusTest, PartsFollowTheirEditFormats) {
  struct Case {
    int points, layers;
    bool synthetics;
    float misfit;
    const char* p1;
    const char* p2;
    const char* p3;
  };
  // A count or a misfit too wide for its field widens it and is shown whole;
  // one that fits keeps its text.
  for (const Case& c :
       {Case{25, 7, true, 2.5f, "  25 Points", "  7 Layers", "    2.50% RMS"},
        Case{22, 7, false, 2.5f, "  22 Points", "  7 Layers", ""},
        Case{9999, 999, false, 0.0f, "9999 Points", "999 Layers", ""},
        Case{10000, 1000, false, 0.0f, "10000 Points", "1000 Layers", ""},
        Case{100000, 12345, false, 0.0f, "100000 Points", "12345 Layers", ""},
        Case{12345, 1000, true, 123456.0f, "12345 Points", "1000 Layers", "123456.00% RMS"}}) {
    SoundingRecord s, sm;
    s.D.H.PointCount = c.points;
    s.M.LayerCount = c.layers;
    s.SyntheticsValid = c.synthetics;
    s.PercentMisfit = c.misfit;
    const StatusTexts t = StatusBarTexts(s, sm);
    auto pad = [](std::string x) {
      x.resize(20, ' ');
      return x;
    };
    EXPECT_EQ(t.part[0], pad(c.p1));
    EXPECT_EQ(t.part[1], pad(c.p2));
    EXPECT_EQ(t.part[2], pad(c.p3));
    EXPECT_EQ(t.part[3], pad(""));
    EXPECT_EQ(t.part[4], pad(""));
  }
}

TEST(TitleStatusTest, SmoothPartsAppearAndVanishTogether) {
  SoundingRecord s, sm;
  sm.M.LayerCount = 30;
  sm.PercentMisfit = 3.456f;
  sm.SyntheticsValid = true;
  StatusTexts t = StatusBarTexts(s, sm);
  EXPECT_EQ(t.part[3], " 30 Smooth Layers   ");
  EXPECT_EQ(t.part[4], "    3.46% RMS       ");
  for (auto [layers, text] : {std::pair{999, "999 Smooth Layers   "},
                              {10000, "10000 Smooth Layers "},
                              {100000, "100000 Smooth Layers"}}) {
    sm.M.LayerCount = layers;  // one smooth layer a point: as many as the points
    EXPECT_EQ(StatusBarTexts(s, sm).part[3], text);
  }
  sm.SyntheticsValid = false;
  t = StatusBarTexts(s, sm);
  EXPECT_EQ(t.part[3], std::string(20, ' '));
  EXPECT_EQ(t.part[4], std::string(20, ' '));
}

}  // namespace
