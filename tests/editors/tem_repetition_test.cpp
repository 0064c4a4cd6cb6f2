// The repetition-frequency check of TEM sweeps and its message.

#include <string>

#include "editor_fixture.h"
#include "editors/data_editor_tem.h"

namespace {

class TemRepetitionTest : public EditorTest {};

SoundingData TwoSweeps(float freq1, float freq2) {
  SoundingData d;
  d.H.SweepCount = 2;
  d.TIME.allocate(5, 1);
  const float t[5] = {1, 5, 10, 0.5f, 2};
  for (int i = 1; i <= 5; ++i) d.TIME(i, 1) = t[i - 1];
  d.NSET.allocate(2);
  d.NSET(1) = 3;  // sweep 1 ends at 10 ms: limit 25 Hz
  d.NSET(2) = 5;  // sweep 2 ends at 2 ms: limit 125 Hz
  d.FREQ.allocate(2);
  d.FREQ(1) = freq1;
  d.FREQ(2) = freq2;
  return d;
}

TEST_F(TemRepetitionTest, MessageOfTheFirstSweepOverItsLimit) {
  const std::string m = TemRepetitionMessage(1, 30.0f, 25.0f);
  EXPECT_EQ(m.size(), 101u);
  EXPECT_EQ(
      m,
      "FOR SWEEP     1, REPETITION FREQUENCY     30.000\r\n IS GREATER THAN MAX ALLOWABLE FREQUENCY     "
      "25.000");
  struct Case {
    float f1, f2;
    bool over;
    const char* shown;  // "" for no message
  };
  const Case cases[] = {
      {30, 200, true, "FOR SWEEP     1,"},  // only the first is reported
      {25, 125, false, ""},                 // equal to the limit passes
      {20, 130, true, "FOR SWEEP     2,"},
  };
  for (const Case& c : cases) {
    KitScriptEnd();
    KitScriptBegin();
    if (*c.shown) KitScriptAnswerMessageBox(kKitAnswerOk);
    EXPECT_EQ(CheckTemRepetitionFrequency(TwoSweeps(c.f1, c.f2)), c.over);
    ASSERT_EQ(KitScriptMessageBoxes().size(), *c.shown ? 1u : 0u);
    if (*c.shown) {
      EXPECT_EQ(KitScriptMessageBoxes()[0].message.substr(0, 16), c.shown);
    }
  }
  // A sweep without points is skipped.
  SoundingData d = TwoSweeps(1000, 1);
  d.NSET(1) = 0;
  d.NSET(2) = 0;
  EXPECT_FALSE(CheckTemRepetitionFrequency(d));
}

}  // namespace
