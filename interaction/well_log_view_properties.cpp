#include "interaction/well_log_view_properties.h"

#include "graphs/axis_title_table.h"
#include "graphs/graphs_state.h"
#include "graphs/redraw_graphs.h"
#include "interaction/interaction_state.h"
#include "interaction/view_properties_form.h"
#include "interaction/view_properties_frames.h"
#include "interaction/well_log_plot.h"
#include "interaction/well_log_window.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_view_properties_ids.h"

namespace {

// The page length (inches) of an axis: its count times its length per division.
float AxisLength(std::int32_t count, float length) { return static_cast<float>(count) * length; }

// Length per division keeping `total` with the axis's count (a count below 1
// keeps the length as it is).
void KeepLength(std::int32_t count, float total, float& length) {
  if (count >= 1) length = total / static_cast<float>(count);
}

// What the dialog edits that the main graphs draw too: the name height, the
// model graph's depth and resistivity captions, and their height and offset.
struct SharedWithMainGraphs {
  float nameHeight, height, offset;
  AxisCaption depth, resistivity;
  bool operator==(const SharedWithMainGraphs&) const = default;
};

SharedWithMainGraphs SharedValues() {
  const AxisTitleTableRecord& t = AxisTitleTable;
  return {t.HICNAME, t.HIMODH, t.OFFMODH, t.CLDEPT, t.CLRESM};
}

}  // namespace

void WellLogViewPropertiesDialog(const WellLogRecord& log, WellLogGraphFrames& frames, int window,
                                 MouseDocument& main, Logical& cancelled) {
  static int drawStatus = 0;  // handed to the main graphs' redraw, never examined
  GraphFrame& logPanel = frames[kLogPanel];
  GraphFrame& conductance = frames[kConductancePanel];
  const float w1 = AxisLength(logPanel.IntervalsX, logPanel.LengthX);
  const float h1 = AxisLength(logPanel.IntervalsY, logPanel.LengthY);
  const float w2 = AxisLength(conductance.IntervalsX, conductance.LengthX);

  AxisTitleTableRecord& t = AxisTitleTable;
  ViewPropertiesRunRecord& own = ViewPropertiesRun;
  constexpr PairLeave kTwin = PairLeave::kShowTwin;
  constexpr PairLeave kStore = PairLeave::kStore;
  constexpr bool kDrawn = true;  // a caption height the plots draw
  ViewPropertiesForm form;
  form.dialog = kDialogWellLogViewProperties;
  form.pairs = {
      {kDialogWellLogViewProperties, kFieldNameSizeInch, kFieldNameSizeCm, &t.HICNAME, kStore, kStore,
       kDrawn},
      {kPageWellLogDepth, kFieldWellDepthSizeInch, kFieldWellDepthSizeCm, &t.WellLogTitleHeightV, kTwin,
       kTwin, kDrawn},
      {kPageWellLogDepth, kFieldWellDepthOffsetInch, kFieldWellDepthOffsetCm, &t.WellLogTitleOffsetV, kTwin,
       kTwin},
      {kPageModelResistivity, kFieldResistivitySizeInch, kFieldResistivitySizeCm, &t.HIMODH, kStore, kStore,
       kDrawn},
      {kPageModelResistivity, kFieldResistivityOffsetInch, kFieldResistivityOffsetCm, &t.OFFMODH},
      {kPageCumulativeConductance, kFieldConductanceSizeInch, kFieldConductanceSizeCm,
       &own.ConductanceTitleHeight, kTwin, kTwin},
      {kPageCumulativeConductance, kFieldConductanceOffsetInch, kFieldConductanceOffsetCm,
       &own.ConductanceTitleOffset, kTwin, kTwin},
  };
  form.captions = {
      {kPageWellLogDepth, kFieldDepthCaption, &t.CLDEPT},
      {kPageModelResistivity, kFieldResistivityCaption, &t.CLRESM},
      {kPageCumulativeConductance, kFieldConductanceCaption, &t.CumulativeConductanceCaption},
  };
  form.divisions = {
      {kPageWellLogDepth, kFieldWellDepthMajor, kFieldWellDepthMinor, kFieldWellDepthStart,
       kFieldWellDepthStep, &logPanel, false},
      {kPageModelResistivity, kFieldResistivityDecades, kFieldResistivityFirstDecade, 0, 0, &logPanel, true},
      {kPageCumulativeConductance, kFieldConductanceMajor, kFieldConductanceMinor, kFieldConductanceStart,
       kFieldConductanceStep, &conductance, true},
  };

  WDialogLoad(kDialogWellLogViewProperties);
  WDialogSelect(kPageWellLogDepth);
  WDialogTitle("Depth");
  WDialogSelect(kPageModelResistivity);
  WDialogTitle("Resistivity");
  WDialogSelect(kPageCumulativeConductance);
  WDialogTitle("Cum Conductance");
  FillViewPropertiesForm(form);

  // The main graphs are drawn again when a value they share has changed since they were drawn.
  SharedWithMainGraphs mainDrawn = SharedValues();
  const auto redrawMainIfShared = [&] {
    if (SharedValues() == mainDrawn) return;
    RedrawGraphs(main.s, main.sm, main.dataFrames, main.modelFrames, drawStatus);
    mainDrawn = SharedValues();
  };

  ViewPropertiesActions actions;
  actions.unloadOnClose = false;
  actions.repaint = [&](int, const KitMessage& m) {
    if (m.win == kKitMainWindow) {
      RedrawGraphs(main.s, main.sm, main.dataFrames, main.modelFrames, drawStatus);
    } else {
      WellLogRedraw(window, log, frames);
    }
  };
  // After the fields are taken: each axis keeps its page length, and the conductance
  // panel takes the log panel's depth axis.
  const auto layOut = [&] {
    KeepLength(logPanel.IntervalsX, w1, logPanel.LengthX);
    KeepLength(logPanel.IntervalsY, h1, logPanel.LengthY);
    conductance.StartY = logPanel.StartY;
    conductance.StepY = logPanel.StepY;
    conductance.IntervalsY = logPanel.IntervalsY;
    conductance.FirstDecadeY = logPanel.FirstDecadeY;
    conductance.LengthY = logPanel.LengthY;
    KeepLength(conductance.IntervalsX, w2, conductance.LengthX);
  };
  // Both panels are drawn whichever the view flags show (a hidden one can be shown at
  // any time): divisions that leave either undrawable are refused.
  actions.refuse = [&] {
    return RefuseUndrawableDivisions(
        form, {{&logPanel, FrameUse::kDataPanel}, {&conductance, FrameUse::kDataPanel}}, layOut);
  };
  actions.applied = [&] {
    layOut();
    redrawMainIfShared();
    WellLogRedraw(window, log, frames);
  };
  actions.keptOnCancel = [&] {
    redrawMainIfShared();
    WellLogRedraw(window, log, frames);
  };
  RunViewPropertiesForm(form, actions, cancelled);
}
