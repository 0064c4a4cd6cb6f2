#include "graphs/axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "draw_record.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_text.h"

namespace {

TEST(LabelDecimals, Table) {
  const struct {
    float value;
    int decimals;
  } cases[] = {{0.0f, -1},         {3.0f, -1}, {-3.0f, -1}, {150.5f, 0},
               {12.5f, 1},         {2.5f, 2},  {0.25f, 3},  {std::numeric_limits<float>::quiet_NaN(), 3},
               {2147483648.0f, 0}, {3e9f, 0},  {1e6f, -1}};
  for (const auto& c : cases) EXPECT_EQ(LabelDecimals(c.value), c.decimals) << c.value;
}

class AxesTest : public PenRecordTest {
 protected:
  // Draws the frame at origin (1, 1) the way the graphs do, its bottom labels
  // as `room` says when one is given.
  void Draw(GraphFrame& f, BottomLabelRoom* room = nullptr) {
    f.OriginX = 1.0f;
    f.OriginY = 1.0f;
    f.LabelExtent = {0.0f, 0.0f, 0.0f};
    PenPlot(f.OriginX, f.OriginY, -3, f);
    KitDrawRecordClear();
    if (room != nullptr) {
      DrawAxes(f, *room);
    } else {
      DrawAxes(f);
    }
  }
  static std::vector<KitPrimitive> Vertical() {
    std::vector<KitPrimitive> out;
    for (const KitPrimitive& p : Lines()) {
      if (p.x1 == p.x2) out.push_back(p);
    }
    return out;
  }
  static const KitPrimitive* FindText(const std::string& s, int nth = 0) {
    static KitPrimitive found;
    for (const KitPrimitive& p : Texts()) {
      if (p.text == s && nth-- == 0) {
        found = p;
        return &found;
      }
    }
    return nullptr;
  }
};

// Four x decades over 5 inches, five y decades (0.1 .. 10^4) over 6 inches.
GraphFrame LogLogFrame() {
  GraphFrame f;
  f.LogX = true;
  f.FirstDecadeX = 0;
  f.IntervalsX = 4;
  f.LengthX = 1.25f;
  f.LogY = true;
  f.FirstDecadeY = -1;
  f.IntervalsY = 5;
  f.LengthY = 1.2f;
  f.TickLimit = 0.16f;
  f.TickLimitOn = true;
  f.ShowTitleX = true;
  f.ShowTitleY = true;
  SetupFrameScales(f);
  return f;
}

TEST_F(AxesTest, LogLogFrameTicksLabelsAndExtents) {
  GraphFrame f = LogLogFrame();
  Draw(f);
  const float t = 0.16f;  // 0.035 sqrt(30) = 0.19, limited to 0.16
  // The inward tick under the top edge at the second decade.
  bool topTick = false;
  for (const KitPrimitive& p : Vertical()) {
    if (std::fabs(p.x1 - 2.25f) < 1e-5f && std::fabs(p.y1 - (7.0f - t)) < 1e-5f &&
        std::fabs(p.y2 - 7.0f) < 1e-5f) {
      topTick = true;
    }
  }
  EXPECT_TRUE(topTick);
  // The left edge: plain labels 0.1 .. 1000, the top decade as the power 10 with exponent 4.
  for (const char* s : {"0.1", "1", "10", "100", "1000"}) EXPECT_NE(FindText(s), nullptr) << s;
  const std::vector<std::string> texts = TextStrings();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "4"), 2);   // exponent on both axes
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "10"), 4);  // plain label on both, and two bases
  // The plain y labels end left of the tick, the end labels moved inwards.
  const KitPrimitive* tenth = FindText("0.1");
  ASSERT_NE(tenth, nullptr);
  EXPECT_EQ(tenth->justify, 2);
  EXPECT_NEAR(tenth->x1, 1.0f - t - 0.1f * t, 1e-5f);
  EXPECT_NEAR(tenth->y1, 1.0f + 0.9375f * t, 1e-5f);
  // Extents: the farthest-left label (the power label on the left edge: "10" and
  // its exponent ending where the plain labels end), the right edge, and the
  // bottom labels' common baseline less 0.65 SIZE.
  const float base = std::max(1.3f * t, kMinGraphTextHeight / 0.75f);  // height of the "10"
  const float powerWidth = PlotTextWidth(base, "10", 0.0f, 2) + PlotTextWidth(0.75f * base, "4", 0.0f, 1);
  float least = -t - 0.1f * t - powerWidth;
  for (const char* s : {"0.1", "1", "10", "100", "1000"}) {
    least = std::min(
        least, -t - 0.1f * t - PlotTextWidth(1.3f * t, s, 0.0f, static_cast<int>(std::string(s).size())));
  }
  EXPECT_NEAR(f.LabelExtent[0], least, 1e-5f);
  EXPECT_NEAR(f.LabelExtent[1], 5.0f, 1e-5f);
  EXPECT_NEAR(f.LabelExtent[2], -0.5f * t - t - 1.2f * t - 0.65f * t, 1e-5f);
  // The x label 1000 is centred on its tick.
  const KitPrimitive* thousand = FindText("1000");
  ASSERT_NE(thousand, nullptr);
  EXPECT_EQ(thousand->justify, 2);
  EXPECT_NEAR(thousand->x1, 1.0f + 3.0f * 1.25f + 0.5f * PlotTextWidth(1.3f * t, "1000", 0.0f, 4), 1e-5f);
  EXPECT_NEAR(thousand->y1, 1.0f - 0.5f * t - t - 1.2f * t, 1e-5f);
}

// Powers of ten stand on the baseline of the plain labels, "10" at their height
// and the exponent raised beside it; the leftmost label starts at its tick,
// the last one is centred on its own.
TEST_F(AxesTest, LogXAxisLabelsShareOneBaselineAndTheLastIsCentred) {
  GraphFrame f = LogLogFrame();
  f.FirstDecadeX = 1;  // 10 .. 10^5
  f.ShowTitleY = false;
  Draw(f);
  const float t = 0.16f;
  const float baseline = 1.0f - 0.5f * t - t - 1.2f * t;
  const KitPrimitive* hundred = FindText("100");
  ASSERT_NE(hundred, nullptr);
  EXPECT_NEAR(hundred->y1, baseline, 1e-5f);
  const KitPrimitive* ten = FindText("10");
  ASSERT_NE(ten, nullptr);
  EXPECT_NEAR(ten->x1, 1.0f + PlotTextWidth(1.3f * t, "10", 0.0f, 2),
              1e-5f);  // ends one width right of x = 0

  const float base = std::max(1.3f * t, kMinGraphTextHeight / 0.75f);
  const float baseWidth = PlotTextWidth(base, "10", 0.0f, 2);
  const float width = baseWidth + PlotTextWidth(0.75f * base, "5", 0.0f, 1);
  ASSERT_NE(FindText("5"), nullptr);
  const KitPrimitive fifth = *FindText("5");
  const KitPrimitive* exponent = &fifth;
  ASSERT_NE(FindText("10", 2), nullptr);
  const KitPrimitive* tenToTheFifth = FindText("10", 2);  // the second power label's base
  const float lastTick = 1.0f + 4.0f * 1.25f;
  EXPECT_NEAR(tenToTheFifth->y1, baseline, 1e-5f);
  EXPECT_NEAR(tenToTheFifth->x1, lastTick - 0.5f * width + baseWidth, 1e-5f);
  EXPECT_NEAR(exponent->x1, lastTick + 0.5f * width, 1e-5f);
  EXPECT_GT(exponent->y1, baseline + 0.3f * base);
  EXPECT_NEAR(exponent->charHeight / tenToTheFifth->charHeight, 0.75f, 1e-4f);
  EXPECT_GE(exponent->charHeight, kMinGraphTextHeight * 0.16f * 8.0f - 1e-5f);  // never below the minimum
}

TEST_F(AxesTest, OneIntervalFrameHasNoInwardTicksAndSmallFramesGetTickLength012) {
  GraphFrame f;
  f.StepX = 1.0f;
  f.StepY = 1.0f;
  f.IntervalsX = 1;
  f.IntervalsY = 1;
  f.LengthX = 3.0f;
  f.LengthY = 2.0f;
  Draw(f);
  EXPECT_EQ(Lines().size(), 4u);  // four edges, nothing else
  EXPECT_TRUE(Texts().empty());

  GraphFrame g;
  g.StepX = 1.0f;
  g.StepY = 1.0f;
  g.IntervalsX = 2;
  g.IntervalsY = 2;
  g.LengthX = 0.5f;
  g.LengthY = 0.5f;
  Draw(g);  // 1 x 1 inch: 0.035 from the size rule, which becomes 0.12
  bool found = false;
  for (const KitPrimitive& p : Vertical()) {
    if (std::fabs(p.x1 - 1.5f) < 1e-6f) {
      EXPECT_NEAR(std::fabs(p.y2 - p.y1), 0.12f, 1e-6f);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(AxesTest, LargeFramesAreStrokedTwiceUnlessSingleTicks) {
  GraphFrame f;
  f.StepX = 1.0f;
  f.StepY = 1.0f;
  f.IntervalsX = 2;
  f.IntervalsY = 1;
  f.LengthX = 6.5f;  // 13 inches wide
  f.LengthY = 2.0f;
  Draw(f);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 10u);  // 3 vertical and 2 horizontal lines, each twice
  EXPECT_LINE(lines[1], 1.01f, 1.0f, 1.01f, 3.0f);
  f.SingleTicks = true;
  Draw(f);
  EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(AxesTest, LinearLabelsGetAnExtraDecimalThenLoseTrailingZerosAndSmallXValuesAreInThousandths) {
  GraphFrame f;
  f.StartY = 0.5f;
  f.StepY = 0.1f;
  f.IntervalsY = 3;
  f.LengthY = 1.0f;
  f.FirstDecadeY = 5;
  f.StartX = 0.0f;
  f.StepX = 0.005f;
  f.IntervalsX = 2;
  f.LengthX = 2.0f;
  f.FirstDecadeX = 5;
  f.ShowTitleX = true;
  f.ShowTitleY = true;
  f.TickLimitOn = true;
  f.TickLimit = 0.1f;
  Draw(f);
  for (const char* s : {"0.5", "0.6", "0.7", "0.8", "0", "5m", "0.01"}) EXPECT_NE(FindText(s), nullptr) << s;
  // Minor ticks: 5 per interval on both axes, half the tick length.
  int halfTicks = 0;
  for (const KitPrimitive& p : Lines()) {
    if (std::fabs(LineLength(p) - 0.5f * 0.1f) < 1e-5f) ++halfTicks;
  }
  EXPECT_EQ(halfTicks, 2 * 5 + 3 * 5);
}

TEST_F(AxesTest, CrowdedLinearXLabelsAreThinnedButEveryTickIsDrawn) {
  GraphFrame f;
  f.StartX = 1000.0f;
  f.StepX = 1000.0f;
  f.IntervalsX = 6;
  f.LengthX = 0.3f;  // labels of 4 characters need 0.72 inch: every third tick
  f.FirstDecadeX = 5;
  f.StepY = 1.0f;
  f.IntervalsY = 1;
  f.LengthY = 2.0f;
  f.ShowTitleX = true;
  Draw(f);
  EXPECT_EQ(TextStrings(), (std::vector<std::string>{"1000", "4000", "7000"}));
  int majorTicks = 0;
  for (const KitPrimitive& p : Vertical()) {
    if (std::fabs(p.y1 - 1.0f) < 1e-6f && std::fabs(p.y2 - (1.0f - 0.12f)) < 1e-6f) ++majorTicks;
  }
  EXPECT_EQ(majorTicks, 7);
  EXPECT_NEAR(f.LabelExtent[2], -0.12f - 0.12f - 1.7f * 0.12f, 1e-5f);
}

// Decades too narrow for every label: the labels stand on every second, fifth
// or tenth decade (whole multiples of the exponent), every major tick stays;
// decades wide enough keep every label.
TEST_F(AxesTest, CrowdedLogLabelsStandOnEverySecondFifthOrTenthDecade) {
  struct Case {
    int first, decades;
    float width, height;   // frame size, inches
    int strideX, strideY;  // labelled decades, bottom and left axis
  };
  const Case cases[] = {
      {0, 4, 5.0f, 6.0f, 1, 1},    {-5, 10, 2.5f, 4.5f, 2, 1},   {-5, 10, 1.2f, 1.8f, 5, 2},
      {-15, 30, 5.0f, 6.0f, 5, 2}, {-15, 30, 2.5f, 2.5f, 10, 5}, {-15, 30, 1.0f, 1.2f, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.decades) + " decades over " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    GraphFrame f = LogLogFrame();
    f.FirstDecadeX = f.FirstDecadeY = c.first;
    f.IntervalsX = f.IntervalsY = c.decades;
    f.LengthX = c.width / static_cast<float>(c.decades);
    f.LengthY = c.height / static_cast<float>(c.decades);
    SetupFrameScales(f);
    Draw(f);
    // The exponent of every label, by axis: a power's exponent text comes before
    // its larger base "10"; a plain label is 10^e itself. Bottom-axis labels
    // stand below the frame's origin at y = 1.
    const std::vector<KitPrimitive> texts = Texts();
    std::vector<int> bottom, left;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      int e = 0;
      if (k + 1 < texts.size() && texts[k + 1].text == "10" &&
          texts[k].charHeight < texts[k + 1].charHeight) {
        e = std::stoi(texts[k].text);
        ++k;
      } else {
        e = static_cast<int>(std::lround(std::log10(std::stof(texts[k].text))));
      }
      (texts[k].y1 < 1.0f ? bottom : left).push_back(e);
    }
    for (const auto& [labels, stride] : {std::pair{bottom, c.strideX}, std::pair{left, c.strideY}}) {
      int multiples = 0;
      for (int e = c.first; e <= c.first + c.decades; ++e) multiples += e % stride == 0 ? 1 : 0;
      EXPECT_EQ(static_cast<int>(labels.size()), multiples) << "stride " << stride;
      for (const int e : labels) EXPECT_EQ(e % stride, 0) << e << " at stride " << stride;
    }
    // Major ticks of the bottom axis: one per decade and its end, all drawn.
    int majorTicks = 0;
    for (const KitPrimitive& p : Vertical()) {
      if (std::fabs(p.y1 - 1.0f) < 1e-6f && p.y2 < 1.0f - 0.1f) ++majorTicks;
    }
    EXPECT_EQ(majorTicks, c.decades + 1);
  }
}

// A graph beside another: bottom labels that would come within the least gap
// of the neighbour's (left of ClearOf) are left out, their ticks stay, and
// Reach is where the labels left drawn end.
TEST_F(AxesTest, BottomLabelsKeepClearOfTheNeighboursLabels) {
  const struct {
    float clearOf;
    std::vector<std::string> labels;
  } cases[] = {
      {-1e30f, {"0", "5", "10", "15", "20", "25"}},
      {0.0f, {"5", "10", "15", "20", "25"}},
      {0.9f, {"10", "15", "20", "25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clearOf);
    GraphFrame f;
    f.StartX = 0.0f;
    f.StepX = 5.0f;
    f.IntervalsX = 5;
    f.LengthX = 0.8f;
    f.FirstDecadeX = 5;
    f.StepY = 1.0f;
    f.IntervalsY = 1;
    f.LengthY = 2.0f;
    f.ShowTitleX = true;
    BottomLabelRoom room;
    room.ClearOf = c.clearOf;
    Draw(f, &room);
    EXPECT_EQ(TextStrings(), c.labels);
    int majorTicks = 0;
    for (const KitPrimitive& p : Vertical()) {
      if (std::fabs(p.y1 - 1.0f) < 1e-6f && p.y2 < 1.0f - 0.1f) ++majorTicks;
    }
    EXPECT_EQ(majorTicks, 6);
    // "25" is centred on the last tick, at 4.0 from the origin.
    EXPECT_GT(room.Reach, 4.05f);
    EXPECT_LT(room.Reach, 4.2f);
  }
}

TEST_F(AxesTest, RightEdgeLabelsExtendTheGreatestX) {
  GraphFrame f = LogLogFrame();
  f.ShowTitleY2 = true;
  Draw(f);
  EXPECT_GT(f.LabelExtent[1], 5.0f + 0.16f);
  // The right-edge ticks point outwards.
  bool outward = false;
  for (const KitPrimitive& p : Lines()) {
    if (std::fabs(p.x1 - 6.0f) < 1e-6f && std::fabs(p.x2 - 6.16f) < 1e-5f) outward = true;
  }
  EXPECT_TRUE(outward);
}

TEST_F(AxesTest, NaNOrEmptyFrameDrawsNothingAndKeepsTheExtents) {
  GraphFrame f = LogLogFrame();
  f.IntervalsX = -4;
  f.LengthY = std::numeric_limits<float>::quiet_NaN();
  f.LabelExtent = {1.0f, 2.0f, 3.0f};
  DrawAxes(f);
  EXPECT_EQ(f.IntervalsX, 4);
  EXPECT_EQ(f.LabelExtent[2], 3.0f);
  f.LengthY = 0.0f;
  DrawAxes(f);
  EXPECT_TRUE(Record().empty());
  EXPECT_EQ(f.LabelExtent[0], 1.0f);
}

}  // namespace
