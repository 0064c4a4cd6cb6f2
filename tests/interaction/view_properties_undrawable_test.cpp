// View Properties against the frame rule, on the real dialogs driven by scripted user
// steps: a step of 0 or -0, a first decade beyond single precision's decades, a number
// of decades past them, minor divisions past 500, a start whose ticks are lost in the
// rounding, labels beyond single precision, typed into every page of the main graphs'
// dialog (data frames 1 and 2, model frames 1 and 2 of a resistivity/IP sounding) and
// of the well-log dialog. OK names the field and keeps the dialog open with the focus
// in it, the document as it was; the next value typed is taken and leaves every frame
// drawable by the rule Open and Save apply.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graph_frame_rules.h"
#include "graphs/graph_layout.h"
#include "graphs/graphs_state.h"
#include "graphs/unusable_frames.h"
#include "interaction/interaction_state.h"
#include "interaction/view_properties_dialog.h"
#include "interaction/well_log_plot.h"
#include "interaction/well_log_view_properties.h"
#include "interaction_fixture.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "support/document_snapshot.h"
#include "well_log_fixture.h"

namespace {

// One undrawable value: typed into `field` of `page`, then OK; what OK says of it; the
// value typed next, which OK takes, and where it lands.
struct Undrawable {
  const char* what;
  int page, field;
  const char* text;
  std::string says;
  const char* next;
  std::function<bool()> tookNext;
};

// What the user saw after OK on an undrawable value.
struct Seen {
  std::string message;
  bool open = false;
  int focus = 0;
  std::string changed;
};

std::string LastMessage() {
  return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
}

// Each case typed and OK, then the next value typed and OK: `run` opens the dialog.
void TypeEachThenTheNext(int dialog, const std::vector<Undrawable>& cases,
                         const std::function<recordsnap::Snapshot()>& snapshot,
                         const std::function<bool(const std::function<void()>&)>& run) {
  for (const Undrawable& c : cases) {
    SCOPED_TRACE(c.what);
    const recordsnap::Snapshot before = snapshot();
    const std::size_t boxes = KitScriptMessageBoxes().size();
    Seen seen;
    KitScriptAnswerMessageBox(kKitAnswerOk);
    const bool cancelled = run([&] {
      KitScriptUserEnter(c.page, c.field, c.text);
      KitScriptUserClick(dialog, kButtonOk);
      KitScriptAddStep([&] {
        seen.message = LastMessage();
        seen.open = KitDialogIsVisible(dialog);
        seen.focus = KitScriptFocusField(dialog);
        seen.changed = recordsnap::Changed(before, snapshot());
        KitScriptUserEnter(c.page, c.field, c.next);
        KitScriptUserClick(dialog, kButtonOk);
      });
    });
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(seen.message, c.says);
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.focus, c.field);
    EXPECT_EQ(seen.changed, "");
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(c.tookNext());
  }
}

std::string Range(int a, int b) {
  return "the value must lie from " + std::to_string(a) + " to " + std::to_string(b);
}

// A Schlumberger sounding with IP (14 points, two columns, two data frames) and a
// four-layer model with IP, laid out and drawn as the main window shows it.
class UndrawableMainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    KitWindowSpec layout;
    layout.width = 800;
    layout.height = 600;
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    ResetCoreState();
    ResetGraphsState();
    ResetInteractionState();
    SoundingDataHeader& h = s.D.H;
    h.DataType = "Schlumberger Array";
    h.PointCount = 14, h.ValueCount = 2, h.AbscissaRows = 2, h.SweepCount = 1, h.FrameCount = 2;
    h.IpUnits = "(mSec)";
    h.LengthUnits = "(meters)";
    ASSERT_EQ(AllocateDataArrays(s.D), 0);
    s.D.NSET(1) = h.PointCount;
    s.D.KCALC(1) = 3;
    for (int i = 1; i <= h.PointCount; ++i) {
      const float x = static_cast<float>(i - 1);
      s.D.TIME(i, 1) = 1.5f * std::pow(10.0f, 0.17f * x);
      s.D.TIME(i, 2) = i <= 7 ? 0.5f : 5.0f;
      s.D.VOLTS(i, 1) = 100.0f * std::pow(0.9f, x);
      s.D.VOLTS(i, 2) = 5.0f + 0.5f * x;
      s.D.UVOLTS(i, 1) = s.D.UVOLTS(i, 2) = 5.0f;
    }
    s.D.LOGDAT(1) = true;
    s.D.LOGDAT(2) = false;
    LayerModel& m = s.M;
    m.LayerCount = 4;
    m.ValuesPerLayer = 2;
    m.ParameterCount = 3 * m.LayerCount - 1;
    ASSERT_EQ(AllocateModelArrays(m), 0);
    for (int k = 1; k <= m.LayerCount; ++k) {
      m.PAR(k) = k % 2 == 1 ? 100.0f : 20.0f;
      m.PAR(m.LayerCount + k) = 5.0f * static_cast<float>(k);
    }
    for (int b = 1; b < m.LayerCount; ++b) m.PAR(2 * m.LayerCount + b) = 3.0f * static_cast<float>(b);
    CopyDataPartToSmooth(s, sm);
    SCALE_Y(s, sm, data, model);
    LayoutGraphFrames(s, sm, data, model);
    int status = 0;
    RedrawGraphs(s, sm, data, model, status);
    s.Saved = true;
  }
  void TearDown() override {
    ResetCoreState();
    ResetGraphsState();
    ResetInteractionState();
    KitScriptEnd();
    KitWindowClose();
  }
  recordsnap::Snapshot Snapshot() const {
    return recordsnap::OfDocument({s, sm, data, model, control, path, path});
  }
  bool Run(const std::function<void()>& user) {
    KitScriptAddStep(user);
    Logical cancelled = true;
    MainFrameDivisions set{};
    ViewPropertiesDialog(s, sm, data, model, set, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    return static_cast<bool>(cancelled);
  }
  // Every frame the graphs draw is drawable by the rule Open and Save apply.
  void ExpectDrawable() {
    const std::array<FrameUse, 4> uses = FrameUses(s, sm);
    const GraphFrame* frames[] = {&data[0], &data[1], &model[0], &model[1]};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(GraphFrameFault(*frames[k], uses[k]), "") << k;
  }
  SoundingRecord s, sm;
  DataGraphFrames data{};
  ModelGraphFrames model{};
  InversionControl control{};
  std::string path;
};

TEST_F(UndrawableMainFrameTest, EveryPageRefusesAFrameTheRuleRefusesThenTakesTheNextValue) {
  // Every frame of this document is drawn, and drawable as laid out.
  ASSERT_EQ(ViewPropertiesDialogFor(s), kDialogViewPropertiesIp);
  for (FrameUse use : FrameUses(s, sm)) ASSERT_NE(use, FrameUse::kKept);
  ExpectDrawable();
  ASSERT_TRUE(static_cast<bool>(data[0].LogY) && static_cast<bool>(data[0].LogX));
  ASSERT_FALSE(static_cast<bool>(data[1].LogY) || static_cast<bool>(model[1].LogX));

  const int rhoDecades = data[0].IntervalsY;
  const int spacingDecades = data[0].IntervalsX;
  const int depthDecades = model[0].IntervalsY, valueDecades = model[0].IntervalsX;
  const std::string startingWith = "Starting with 10**: ";
  const std::vector<Undrawable> cases = {
      // Data frame 1: apparent resistivity (y) and spacing (x), log axes.
      {"rho-a first decade 50", kPageApparentResistivity, kFieldRhoAFirstDecade, "50",
       startingWith + Range(-45, 39 - rhoDecades), "-1", [&] { return data[0].FirstDecadeY == -1; }},
      {"rho-a first decade -50", kPageApparentResistivity, kFieldRhoAFirstDecade, "-50",
       startingWith + Range(-45, 39 - rhoDecades), "-45", [&] { return data[0].FirstDecadeY == -45; }},
      // The count alone changed, after a first decade of -45: the count is named.
      {"rho-a decades past 10^39", kPageApparentResistivity, kFieldRhoADecades, "500",
       "Decades: " + Range(1, 39 + 45), "84", [&] { return data[0].IntervalsY == 84; }},
      {"spacing first decade past 10^39", kPageSpacing, kFieldSpacingFirstDecade, "39",
       startingWith + Range(-45, 39 - spacingDecades), "2", [&] { return data[0].FirstDecadeX == 2; }},
      // Data frame 2: the IP values, a linear axis.
      {"IP step 0", kPagePhase, kFieldPhaseStep, "0", "Incrementing in: the value must not be 0", "2.5",
       [&] { return data[1].StepY == 2.5f; }},
      {"IP step -0", kPagePhase, kFieldPhaseStep, "-0", "Incrementing in: the value must not be 0", "-2",
       [&] { return data[1].StepY == -2.0f; }},
      {"IP start where the step is lost", kPagePhase, kFieldPhaseStart, "1e30",
       "Starting at: the axis cannot be drawn with this value", "40",
       [&] { return data[1].StartY == 40.0f; }},
      {"IP minor divisions past 500", kPagePhase, kFieldLinearMinor, "501",
       "Minor Divisons: the value must not exceed 500", "4", [&] { return data[1].FirstDecadeY == 4; }},
      // Model frame 1: depth (y) and resistivity (x), log axes.
      {"depth first decade 50", kPageModelDepth, kFieldDepthFirstDecade, "50",
       startingWith + Range(-45, 39 - depthDecades), "0", [&] { return model[0].FirstDecadeY == 0; }},
      {"resistivity first decade -50", kPageModelResistivity, kFieldResistivityFirstDecade, "-50",
       startingWith + Range(-45, 39 - valueDecades), "1", [&] { return model[0].FirstDecadeX == 1; }},
      // Model frame 2: the model's IP values, a linear axis.
      {"model IP step 0", kPageModelIp, kFieldModelIpStep, "0", "Incrementing in: the value must not be 0",
       "10", [&] { return model[1].StepX == 10.0f; }},
      {"model IP labels beyond single precision", kPageModelIp, kFieldModelIpStep, "3e38",
       "Incrementing in: the axis cannot be drawn with this value", "20",
       [&] { return model[1].StepX == 20.0f; }},
  };
  TypeEachThenTheNext(
      kDialogViewPropertiesIp, cases, [&] { return Snapshot(); },
      [&](const std::function<void()>& user) { return Run(user); });
  // What was taken is drawn as set: every frame passes the rule, so nothing lays it out again.
  ExpectDrawable();
  EXPECT_EQ(UnusableFrames(s, sm, data, model), 0u);
}

// A frame the graphs only keep (the IP data frame of a sounding drawn on one frame)
// is held to the rule Open and Save keep it by: a step of 0 is taken, as a kept frame
// may hold it, more than 500 minor divisions are not.
TEST_F(UndrawableMainFrameTest, AFrameOnlyKeptIsHeldToTheRuleOfAKeptFrame) {
  s.D.H.FrameCount = 1;
  ASSERT_EQ(FrameUses(s, sm)[1], FrameUse::kKept);
  const std::vector<Undrawable> cases = {
      {"IP minor divisions past 500", kPagePhase, kFieldLinearMinor, "501",
       "Minor Divisons: the value must not exceed 500", "500", [&] { return data[1].FirstDecadeY == 500; }},
  };
  TypeEachThenTheNext(
      kDialogViewPropertiesIp, cases, [&] { return Snapshot(); },
      [&](const std::function<void()>& user) { return Run(user); });
  const bool cancelled = Run([] {
    KitScriptUserEnter(kPagePhase, kFieldPhaseStep, "0");
    KitScriptUserClick(kDialogViewPropertiesIp, kButtonOk);
  });
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(data[1].StepY, 0.0f);
  EXPECT_EQ(UnusableFrames(s, sm, data, model), 0u);
}

// The well-log window's panels: the depth axis of both (linear), the resistivity axis
// of the log panel (log) and the conductance axis (linear).
class UndrawableWellLogFrameTest : public interactiontest::DefaultSoundingTest {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    KitWindowSpec layout;
    layout.width = 800;
    layout.height = 600;
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    wellWindow = WindowOpenChild(layout);
    ASSERT_GT(wellWindow, 0);
    ResetGraphsState();
    ResetInteractionState();
    DefaultSoundingTest::SetUp();
    log = welllogtest::FiveSampleLog();
    ComputeWellLogRanges(frames, log);
  }
  void TearDown() override {
    DefaultSoundingTest::TearDown();
    ResetGraphsState();
    ResetInteractionState();
    KitScriptEnd();
    KitWindowClose();
  }
  recordsnap::Snapshot Snapshot() const {
    recordsnap::Snapshot out = recordsnap::OfDocument({s, sm, data, model, control, path, path});
    std::uint8_t frame[kGraphFrameBytes];
    for (std::size_t k = 0; k < frames.size(); ++k) {
      PackGraphFrame(frames[k], frame);
      out.AddBytes("WellLogFrames[" + std::to_string(k) + "]", frame, sizeof frame);
    }
    out.Append(recordsnap::Of(log, "WellLog."));
    return out;
  }
  bool Run(const std::function<void()>& user) {
    KitScriptAddStep(user);
    MouseDocument main{s, sm, data, model, status};
    Logical cancelled = true;
    WellLogViewPropertiesDialog(log, frames, wellWindow, main, cancelled);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    return static_cast<bool>(cancelled);
  }
  void ExpectDrawable() {
    for (int k : {kLogPanel, kConductancePanel})
      EXPECT_EQ(GraphFrameFault(frames[static_cast<std::size_t>(k)], FrameUse::kDataPanel), "") << k;
  }
  int wellWindow = 0;
  int status = 0;
  WellLogRecord log;
  WellLogGraphFrames frames{};
  InversionControl control{};
  std::string path;
};

TEST_F(UndrawableWellLogFrameTest, EveryPageRefusesAFrameTheRuleRefusesThenTakesTheNextValue) {
  ExpectDrawable();
  GraphFrame& logPanel = frames[kLogPanel];
  GraphFrame& conductance = frames[kConductancePanel];
  ASSERT_TRUE(static_cast<bool>(logPanel.LogX));
  ASSERT_FALSE(static_cast<bool>(logPanel.LogY) || static_cast<bool>(conductance.LogX));
  const int rhoDecades = logPanel.IntervalsX;
  const std::vector<Undrawable> cases = {
      {"depth step 0", kPageWellLogDepth, kFieldWellDepthStep, "0",
       "Incrementing in: the value must not be 0", "5",
       [&] { return logPanel.StepY == 5.0f && conductance.StepY == 5.0f; }},
      {"depth step -0", kPageWellLogDepth, kFieldWellDepthStep, "-0",
       "Incrementing in: the value must not be 0", "-5",
       [&] { return logPanel.StepY == -5.0f && conductance.StepY == -5.0f; }},
      {"depth start where the step is lost", kPageWellLogDepth, kFieldWellDepthStart, "1e30",
       "Starting at: the axis cannot be drawn with this value", "60",
       [&] { return logPanel.StartY == 60.0f && conductance.StartY == 60.0f; }},
      {"resistivity first decade 50", kPageModelResistivity, kFieldResistivityFirstDecade, "50",
       "Starting with 10**: " + Range(-45, 39 - rhoDecades), "-1",
       [&] { return logPanel.FirstDecadeX == -1; }},
      {"resistivity first decade -50", kPageModelResistivity, kFieldResistivityFirstDecade, "-50",
       "Starting with 10**: " + Range(-45, 39 - rhoDecades), "1", [&] { return logPanel.FirstDecadeX == 1; }},
      {"resistivity decades past 10^39", kPageModelResistivity, kFieldResistivityDecades, "40",
       "Decades: " + Range(1, 38), "3", [&] { return logPanel.IntervalsX == 3; }},
      {"conductance step 0", kPageCumulativeConductance, kFieldConductanceStep, "0",
       "Incrementing in: the value must not be 0", "0.5", [&] { return conductance.StepX == 0.5f; }},
      {"conductance labels beyond single precision", kPageCumulativeConductance, kFieldConductanceStep,
       "3e38", "Incrementing in: the axis cannot be drawn with this value", "1",
       [&] { return conductance.StepX == 1.0f; }},
  };
  TypeEachThenTheNext(
      kDialogWellLogViewProperties, cases, [&] { return Snapshot(); },
      [&](const std::function<void()>& user) { return Run(user); });
  ExpectDrawable();
}

}  // namespace
