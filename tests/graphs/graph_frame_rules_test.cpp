// The rule for the frames the graphs keep and draw, field by field.

#include "graphs/graph_frame_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

// The data graph's first frame as the layout leaves it for a Schlumberger
// sounding: log x 10^0..10^4 from (1.25, 1.25), 1.25 inches a decade; log y
// 10^1..10^4, 2 inches a decade.
GraphFrame DataPanel() {
  GraphFrame f;
  f.OriginX = f.OriginY = 1.25f;
  f.LengthX = 1.25f;
  f.LengthY = 2.0f;
  f.IntervalsX = 4;
  f.IntervalsY = 3;
  f.FirstDecadeY = 1;
  f.LogX = f.LogY = true;
  f.ShowTitleX = f.ShowTitleY = true;
  SetupFrameScales(f);
  return f;
}

// The MT phase panel: log x running left from 6.25, linear y 0..90 degrees.
GraphFrame PhasePanel() {
  GraphFrame f = DataPanel();
  f.OriginX = 6.25f;
  f.LengthX = -1.25f;
  f.FirstDecadeX = -2;
  f.LogY = false;
  f.StartY = 0.0f;
  f.StepY = 45.0f;
  f.IntervalsY = 2;
  f.LengthY = 1.0f;
  f.FirstDecadeY = 9;
  SetupFrameScales(f);
  return f;
}

// A model panel: log resistivity 10^1..10^3, log depth 10^0..10^3 downwards from 7.25.
GraphFrame ModelPanel() {
  GraphFrame f = DataPanel();
  f.OriginX = 7.25f;
  f.IntervalsX = 2;
  f.FirstDecadeX = 1;
  f.OriginY = 7.25f;
  f.LengthY = -2.0f;
  f.FirstDecadeY = 0;
  SetupFrameScales(f);
  return f;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

TEST(GraphFrameRules, TheLayoutsOwnFramesServe) {
  EXPECT_EQ(GraphFrameFault(DataPanel(), FrameUse::kDataPanel), "");
  EXPECT_EQ(GraphFrameFault(PhasePanel(), FrameUse::kDataPanel), "");
  EXPECT_EQ(GraphFrameFault(ModelPanel(), FrameUse::kModelPanel), "");
  // A zeroed frame (never laid out) may be kept, not drawn.
  EXPECT_EQ(GraphFrameFault(GraphFrame{}, FrameUse::kKept), "");
  EXPECT_EQ(GraphFrameFault(GraphFrame{}, FrameUse::kDataPanel), "IntervalsX");
}

TEST(GraphFrameRules, EachFieldIsNamedWhereItsUseCannotTakeIt) {
  struct Case {
    const char* what;
    std::function<GraphFrame()> frame;
    FrameUse use;
    std::string fault;  // "" when the frame serves
  };
  auto with = [](GraphFrame (*base)(), std::function<void(GraphFrame&)> change) {
    return [base, change] {
      GraphFrame f = base();
      change(f);
      return f;
    };
  };
  const Case cases[] = {
      // Every real finite, whatever the use (the writer never writes another).
      {"NaN origin of a kept frame", with(DataPanel, [](GraphFrame& f) { f.OriginX = kNaN; }),
       FrameUse::kKept, "OriginX"},
      {"NaN start of a log axis", with(DataPanel, [](GraphFrame& f) { f.StartY = kNaN; }),
       FrameUse::kDataPanel, "StartY"},
      {"infinite computed scale", with(DataPanel, [](GraphFrame& f) { f.ScaleX = -kInf; }), FrameUse::kKept,
       "ScaleX"},
      {"NaN label extent", with(DataPanel, [](GraphFrame& f) { f.LabelExtent[1] = kNaN; }), FrameUse::kKept,
       "LabelExtent(2)"},
      // A finite start nobody reads on a log axis is taken; computed words are set again by the drawing.
      {"huge start of a log axis", with(DataPanel, [](GraphFrame& f) { f.StartX = 3e38f; }),
       FrameUse::kDataPanel, ""},
      {"stale offset", with(DataPanel, [](GraphFrame& f) { f.OffsetY = -2.1e38f; }), FrameUse::kDataPanel,
       ""},
      // Logical words: -1 or 0, as written; two are always written 0.
      {"LogX 0", with(DataPanel, [](GraphFrame& f) { f.LogX = false; }), FrameUse::kDataPanel, "StepX"},
      {"LogX 2 (reads as false)", with(DataPanel, [](GraphFrame& f) { f.LogX = Logical::fromWord(2); }),
       FrameUse::kKept, "LogX"},
      {"ShowTitleY ' '", with(DataPanel, [](GraphFrame& f) { f.ShowTitleY = Logical::fromWord(0x20); }),
       FrameUse::kKept, "ShowTitleY"},
      {"LogY 1", with(DataPanel, [](GraphFrame& f) { f.LogY = Logical::fromWord(1); }), FrameUse::kKept,
       "LogY"},
      {"SingleTicks -1", with(DataPanel, [](GraphFrame& f) { f.SingleTicks = true; }), FrameUse::kKept,
       "SingleTicks"},
      {"NegativeMarkers -1", with(DataPanel, [](GraphFrame& f) { f.NegativeMarkers = true; }),
       FrameUse::kKept, "NegativeMarkers"},
      // Counts within what the drawing loops take.
      {"501 intervals", with(DataPanel, [](GraphFrame& f) { f.IntervalsY = 501; }), FrameUse::kKept,
       "IntervalsY"},
      {"decade 10^61", with(DataPanel, [](GraphFrame& f) { f.FirstDecadeX = 61; }), FrameUse::kKept,
       "FirstDecadeX"},
      {"decade of the smallest integer",
       with(DataPanel, [](GraphFrame& f) { f.FirstDecadeX = std::numeric_limits<std::int32_t>::min(); }),
       FrameUse::kKept, "FirstDecadeX"},
      {"decades beyond single precision", with(DataPanel, [](GraphFrame& f) { f.FirstDecadeY = 37; }),
       FrameUse::kDataPanel, "FirstDecadeY"},
      {"no interval", with(DataPanel, [](GraphFrame& f) { f.IntervalsX = 0; }), FrameUse::kDataPanel,
       "IntervalsX"},
      // Lengths and origins: the frame lies on the 10 x 8 inch page and is no sliver.
      {"length 0", with(DataPanel, [](GraphFrame& f) { f.LengthY = 0.0f; }), FrameUse::kDataPanel, "LengthY"},
      {"tiny length", with(DataPanel, [](GraphFrame& f) { f.LengthX = 1e-45f; }), FrameUse::kDataPanel,
       "LengthX"},
      {"huge length", with(DataPanel, [](GraphFrame& f) { f.LengthX = -2.1e38f; }), FrameUse::kDataPanel,
       "LengthX"},
      {"axis running left off the page", with(DataPanel, [](GraphFrame& f) { f.LengthX = -1.25f; }),
       FrameUse::kDataPanel, "LengthX"},
      {"origin off the page", with(DataPanel, [](GraphFrame& f) { f.OriginY = 3e38f; }), FrameUse::kDataPanel,
       "OriginY"},
      {"origin at the page edge", with(DataPanel, [](GraphFrame& f) { f.OriginX = 0.0f; }),
       FrameUse::kDataPanel, ""},
      // The axis kind the logical word chooses, and the labels the step chooses, agree.
      {"log axis with a step", with(DataPanel, [](GraphFrame& f) { f.StepX = 2.0f; }), FrameUse::kDataPanel,
       "StepX"},
      {"linear axis of step 0", with(PhasePanel, [](GraphFrame& f) { f.StepY = 0.0f; }), FrameUse::kDataPanel,
       "StepY"},
      {"linear axis with LogY", with(PhasePanel, [](GraphFrame& f) { f.LogY = true; }), FrameUse::kDataPanel,
       "StepY"},
      {"linear start lost in the step", with(PhasePanel, [](GraphFrame& f) { f.StartY = 3e38f; }),
       FrameUse::kDataPanel, "StartY"},
      {"linear labels beyond single precision", with(PhasePanel, [](GraphFrame& f) { f.StepY = 3e38f; }),
       FrameUse::kDataPanel, "StepY"},
      {"linear step too small to scale", with(PhasePanel, [](GraphFrame& f) { f.StepY = 1e-45f; }),
       FrameUse::kDataPanel, "StepY"},
      {"tiny linear start", with(PhasePanel, [](GraphFrame& f) { f.StartY = 1e-45f; }), FrameUse::kDataPanel,
       ""},
      {"geometric labels beyond single precision",
       with(PhasePanel, [](GraphFrame& f) { f.FirstDecadeY = 0, f.StartY = 1.0f, f.StepY = 1e30f; }),
       FrameUse::kDataPanel, "StepY"},
      {"kept frame with an undrawable axis", with(PhasePanel, [](GraphFrame& f) { f.StepY = 0.0f; }),
       FrameUse::kKept, ""},
      // The model graph draws its log depth axis downwards.
      {"model depth axis upwards",
       with(ModelPanel, [](GraphFrame& f) { f.LengthY = 2.0f, f.OriginY = 1.25f; }), FrameUse::kModelPanel,
       "LengthY"},
      {"the same frame in the data graph",
       with(ModelPanel, [](GraphFrame& f) { f.LengthY = 2.0f, f.OriginY = 1.25f; }), FrameUse::kDataPanel,
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GraphFrameFault(c.frame(), c.use), c.fault) << c.what;
}
