/*
 * Builds and runs the View Properties dialog of the main window. One of four dialogs is chosen
 * from the data type and the values per layer, and its tabs are listed, each an axis role with a
 * page, a label and a caption number. Every tab is then bound to a form: caption, size and offset
 * pairs tied to the axis-title table or to the dialog's own heights, and division fields tied to a
 * graph frame's axis. The page length of each axis is recorded before the dialog opens, and Apply
 * and refusal restore it against any new division count. Apply redraws the graphs and reports
 * changed divisions through set.
 */
#include "interaction/view_properties_dialog.h"

#include <array>

#include "graphs/axis_title_table.h"
#include "graphs/graph_layout.h"
#include "graphs/graphs_state.h"
#include "graphs/redraw_graphs.h"
#include "interaction/interaction_state.h"
#include "interaction/view_properties_form.h"
#include "interaction/view_properties_frames.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_view_properties_ids.h"

namespace {

// Caption n (1..19) of the caption table, in the order the dialogs number them.
AxisCaption& CaptionNumber(int n) {
  AxisTitleTableRecord& t = AxisTitleTable;
  // Rebuilt on every call. Entry n is index n-1, so the caption number 19 used by the Rho-A tab is
  // CLRES and number 1 is the apparent-conductivity caption.
  std::array<AxisCaption*, 19> all = {&t.ApparentConductivityCaption,
                                      &t.ConductivityCaption,
                                      &t.PenetrationCaption,
                                      &t.CLNSPC,
                                      &t.CumulativeResistanceCaption,
                                      &t.CumulativeConductanceCaption,
                                      &t.CLPFEM,
                                      &t.CLPFE,
                                      &t.CLHITE,
                                      &t.CLINQD,
                                      &t.CLSPACE,
                                      &t.CLPHAS,
                                      &t.CLRESM,
                                      &t.CLDEPT,
                                      &t.CLVOLT,
                                      &t.CLFREQ,
                                      &t.CLPER,
                                      &t.CLTIME,
                                      &t.CLRES};
  return *all[static_cast<std::size_t>(n - 1)];
}

// The fields of a tab page: caption, size and offset pairs, count, minor (or first
// decade), start and step (0 on a log page).
struct PageFields {
  // page is the tab's page id and the rest are field ids on that page; start and step are 0 on
  // pages without linear start and step fields.
  int page, caption, sizeInch, sizeCm, offsetInch, offsetCm, count, minor, start, step;
};

// Several pages share fields. The Frequency page reuses the spacing fields, the MaxMin depth and
// resistivity pages reuse the model ones, and the in-phase page takes the Rho-A size, offset and
// decade fields with its own start and step. The phase and model IP pages put their major count in
// count and share one linear minor field.
constexpr std::array<PageFields, 10> kPages = {{
    {kPageApparentResistivity, kFieldRhoACaption, kFieldRhoASizeInch, kFieldRhoASizeCm, kFieldRhoAOffsetInch,
     kFieldRhoAOffsetCm, kFieldRhoADecades, kFieldRhoAFirstDecade, 0, 0},
    {kPageSpacing, kFieldSpacingCaption, kFieldSpacingSizeInch, kFieldSpacingSizeCm, kFieldSpacingOffsetInch,
     kFieldSpacingOffsetCm, kFieldSpacingDecades, kFieldSpacingFirstDecade, 0, 0},
    {kPageFrequency, kFieldSpacingCaption, kFieldSpacingSizeInch, kFieldSpacingSizeCm,
     kFieldSpacingOffsetInch, kFieldSpacingOffsetCm, kFieldSpacingDecades, kFieldSpacingFirstDecade, 0, 0},
    {kPageModelDepth, kFieldDepthCaption, kFieldDepthSizeInch, kFieldDepthSizeCm, kFieldDepthOffsetInch,
     kFieldDepthOffsetCm, kFieldDepthDecades, kFieldDepthFirstDecade, 0, 0},
    {kPageMaxMinDepth, kFieldDepthCaption, kFieldDepthSizeInch, kFieldDepthSizeCm, kFieldDepthOffsetInch,
     kFieldDepthOffsetCm, kFieldDepthDecades, kFieldDepthFirstDecade, 0, 0},
    {kPageModelResistivity, kFieldResistivityCaption, kFieldResistivitySizeInch, kFieldResistivitySizeCm,
     kFieldResistivityOffsetInch, kFieldResistivityOffsetCm, kFieldResistivityDecades,
     kFieldResistivityFirstDecade, 0, 0},
    {kPageMaxMinResistivity, kFieldResistivityCaption, kFieldResistivitySizeInch, kFieldResistivitySizeCm,
     kFieldResistivityOffsetInch, kFieldResistivityOffsetCm, kFieldResistivityDecades,
     kFieldResistivityFirstDecade, 0, 0},
    {kPageInPhaseQuadrature, kFieldInPhaseCaption, kFieldRhoASizeInch, kFieldRhoASizeCm, kFieldRhoAOffsetInch,
     kFieldRhoAOffsetCm, kFieldRhoADecades, kFieldRhoAFirstDecade, kFieldInPhaseStart, kFieldInPhaseStep},
    {kPagePhase, kFieldPhaseCaption, kFieldPhaseSizeInch, kFieldPhaseSizeCm, kFieldPhaseOffsetInch,
     kFieldPhaseOffsetCm, kFieldPhaseMajor, kFieldLinearMinor, kFieldPhaseStart, kFieldPhaseStep},
    {kPageModelIp, kFieldModelIpCaption, kFieldModelIpSizeInch, kFieldModelIpSizeCm, kFieldModelIpOffsetInch,
     kFieldModelIpOffsetCm, kFieldModelIpMajor, kFieldLinearMinor, kFieldModelIpStart, kFieldModelIpStep},
}};

const PageFields& FieldsOf(int page) {
  for (const PageFields& p : kPages)
    if (p.page == page) return p;
  // A page not in the table falls back to the apparent-resistivity entry.
  return kPages[0];
}

bool IsDipoleArray(const SoundingRecord& s) {
  return s.D.H.DataType == "Dipole-Dipole Array" || s.D.H.DataType == "Pole-Dipole Array";
}

// Tab label and caption of the data graph's abscissa; label nullptr: the page's own.
void AbscissaCaption(const SoundingRecord& s, const char*& label, int& caption) {
  const auto& type = s.D.H.DataType;
  label = nullptr;
  if (IsMaxMinType(type)) {
    if (s.D.H.SoundingMode == 3) {
      label = "Height";
      caption = 9;
    } else if (s.D.H.SoundingMode == 2) {
      label = "Spacing";
      caption = 11;
    } else {
      label = "Frequency";
      caption = 16;
    }
  } else if (IsMtType(type)) {
    label = "Frequency";
    caption = 16;
  } else if (IsTemType(type)) {
    label = "Time";
    caption = 18;
  } else if (IsEmConductivityType(type)) {
    label = "Effective Depth";
    caption = 3;
  } else {
    if (s.M.ValuesPerLayer > 1) label = "Spacing";
    caption = IsDipoleArray(s) ? 4 : 11;
  }
}

// What a role edits: the frame and which of its axes, and the caption size and
// offset (inches).
struct RoleAxis {
  GraphFrame* frame;
  bool xAxis;
  float* size;
  float* offset;
};

// The data Y2 and model IP roles keep their title height (and, for the IP role, its offset) in
// ViewPropertiesRun rather than in the axis-title table.
RoleAxis AxisOf(ViewAxisRole role, DataGraphFrames& data, ModelGraphFrames& model) {
  AxisTitleTableRecord& t = AxisTitleTable;
  ViewPropertiesRunRecord& own = ViewPropertiesRun;
  switch (role) {
    case ViewAxisRole::kDataY:
      return {&data[0], false, &t.HIDATV, &t.OFFDATV};
    case ViewAxisRole::kDataY2:
      return {&data[1], false, &own.DataFrame2TitleHeight, &t.OFFDATP};
    case ViewAxisRole::kDataX:
      return {&data[0], true, &t.HIDATH, &t.OFFDATH};
    case ViewAxisRole::kDepth:
      return {&model[0], false, &t.HIMODV, &t.OFFMODV};
    case ViewAxisRole::kValue:
      return {&model[0], true, &t.HIMODH, &t.OFFMODH};
    case ViewAxisRole::kModelIp:
      break;
  }
  // kModelIp: the IP abscissa of model frame 2, with the dialog's own size and offset.
  return {&model[1], true, &own.ModelIpTitleHeight, &own.ModelIpTitleOffset};
}

constexpr std::array<ViewAxisRole, 6> kAllRoles = {ViewAxisRole::kDataY, ViewAxisRole::kDataY2,
                                                   ViewAxisRole::kDataX, ViewAxisRole::kDepth,
                                                   ViewAxisRole::kValue, ViewAxisRole::kModelIp};

// Page length of one axis: count x length per division.
struct AxisLength {
  GraphFrame* frame;
  bool xAxis;
  float total;
};

// Records count times length per division for all six roles, whether or not the dialog shows their
// tabs. Example: 4 intervals of 2.5 record a total of 10.
std::array<AxisLength, 6> RecordAxisLengths(DataGraphFrames& data, ModelGraphFrames& model) {
  std::array<AxisLength, 6> a{};
  for (std::size_t k = 0; k < kAllRoles.size(); ++k) {
    const RoleAxis r = AxisOf(kAllRoles[k], data, model);
    a[k] = {r.frame, r.xAxis,
            r.xAxis ? static_cast<float>(r.frame->IntervalsX) * r.frame->LengthX
                    : static_cast<float>(r.frame->IntervalsY) * r.frame->LengthY};
  }
  return a;
}

// Each axis keeps its recorded page length with its new count (an axis without
// divisions keeps its length per division).
void KeepAxisLengths(const std::array<AxisLength, 6>& lengths) {
  for (const AxisLength& l : lengths) {
    const int count = l.xAxis ? l.frame->IntervalsX : l.frame->IntervalsY;
    // An axis with no divisions is skipped, which avoids dividing by zero. Example: a total of 10
    // with a new count of 5 gives 2 per division.
    if (count < 1) continue;
    (l.xAxis ? l.frame->LengthX : l.frame->LengthY) = l.total / static_cast<float>(count);
  }
}

}  // namespace

MainFrameDivisions DivisionsOf(const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames) {
  // A snapshot of each frame's counts, first decades, starts and steps, in the order data 1, data
  // 2, model 1, model 2; lengths are not part of it.
  const auto of = [](const GraphFrame& f) {
    return FrameDivisions{f.IntervalsX, f.IntervalsY, f.FirstDecadeX, f.FirstDecadeY,
                          f.StartX,     f.StartY,     f.StepX,        f.StepY};
  };
  return {of(dataFrames[0]), of(dataFrames[1]), of(modelFrames[0]), of(modelFrames[1])};
}

int ViewPropertiesDialogFor(const SoundingRecord& s) {
  // The tests run in a fixed order, so a MaxMin type always gets its own dialog, and an MT
  // sounding with IP values gets the IP dialog rather than the MT one.
  if (IsMaxMinType(s.D.H.DataType)) return kDialogViewPropertiesMaxMin;
  if (s.M.ValuesPerLayer > 1) return kDialogViewPropertiesIp;
  if (IsMtType(s.D.H.DataType)) return kDialogViewPropertiesMt;
  return kDialogViewProperties;
}

std::vector<ViewPropertiesTab> ViewPropertiesTabsFor(const SoundingRecord& s) {
  const auto& type = s.D.H.DataType;
  const int dialog = ViewPropertiesDialogFor(s);
  const bool emc = IsEmConductivityType(type);

  ViewPropertiesTab dataY{ViewAxisRole::kDataY, kPageApparentResistivity, "Rho-A", 19};
  // MaxMin data read on the in-phase/quadrature page with caption 10; an EM conductivity type
  // keeps the page but changes the label and caption.
  if (IsMaxMinType(type)) dataY = {ViewAxisRole::kDataY, kPageInPhaseQuadrature, "Field", 10};
  if (emc) {
    dataY.label = "Apparent Conductivity";
    dataY.caption = 1;
  }

  const bool frequencyPage = dialog == kDialogViewPropertiesMaxMin || dialog == kDialogViewPropertiesMt;
  ViewPropertiesTab dataX{ViewAxisRole::kDataX, frequencyPage ? kPageFrequency : kPageSpacing,
                          frequencyPage ? "Frequency" : "Spacing", 0};
  const char* label = nullptr;
  AbscissaCaption(s, label, dataX.caption);
  if (label) dataX.label = label;

  const bool maxMin = dialog == kDialogViewPropertiesMaxMin;
  const ViewPropertiesTab depth{ViewAxisRole::kDepth, maxMin ? kPageMaxMinDepth : kPageModelDepth, "Depth",
                                14};
  const ViewPropertiesTab value{ViewAxisRole::kValue, maxMin ? kPageMaxMinResistivity : kPageModelResistivity,
                                emc ? "Conductivity" : "Rho", emc ? 2 : 13};

  switch (dialog) {
    case kDialogViewPropertiesMaxMin:
      return {dataY, dataX, depth, value};
    // Six tabs here. Example: an MT sounding with IP values labels the second data axis "IP value"
    // with caption 12; other types use "IP" with caption 8.
    case kDialogViewPropertiesIp: {
      const bool mt = IsMtType(type);
      return {dataY, dataX, {ViewAxisRole::kDataY2, kPagePhase, mt ? "IP value" : "IP", mt ? 12 : 8},
              depth, value, {ViewAxisRole::kModelIp, kPageModelIp, "IP Value", 7}};
    }
    case kDialogViewPropertiesMt:
      return {dataY, dataX, {ViewAxisRole::kDataY2, kPagePhase, "Phase", 12}, depth, value};
    default:
      return {dataY, dataX, depth, value};
  }
}

void ViewPropertiesDialog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                          ModelGraphFrames& modelFrames, MainFrameDivisions& set, Logical& cancelled) {
  static int drawStatus = 0;  // handed to the redraw, never examined
  // Taken before any field can change, so every Apply and every refusal restores lengths against
  // the state the dialog opened with.
  const std::array<AxisLength, 6> lengths = RecordAxisLengths(dataFrames, modelFrames);

  const int dialog = ViewPropertiesDialogFor(s);
  const std::vector<ViewPropertiesTab> tabs = ViewPropertiesTabsFor(s);
  ViewPropertiesForm form;
  form.dialog = dialog;
  form.lineWidth = &AxisTitleTable.LineWidth;
  // The first pair is the name caption height, bound to the dialog's own page id rather than to a
  // tab page.
  form.pairs.push_back({.page = dialog,
                        .inchField = kFieldNameSizeInch,
                        .cmField = kFieldNameSizeCm,
                        .inches = &AxisTitleTable.HICNAME,
                        .drawnHeight = true});
  for (const ViewPropertiesTab& tab : tabs) {
    const PageFields& f = FieldsOf(tab.page);
    const bool ownTab = tab.role == ViewAxisRole::kModelIp;  // taken by OK and Apply, but its cm size
    const RoleAxis axis = AxisOf(tab.role, dataFrames, modelFrames);
    InchCmPair size{tab.page, f.sizeInch, f.sizeCm, axis.size};
    // The dialog's own heights (the second data frame's, the IP axis') are drawn by nothing.
    size.drawnHeight = tab.role != ViewAxisRole::kDataY2 && !ownTab;
    InchCmPair offset{tab.page, f.offsetInch, f.offsetCm, axis.offset};
    // For the model IP tab, the inch size and both offset fields are given kNothing on leave; only
    // the cm size keeps the default handling.
    if (ownTab) {
      size.inchLeave = PairLeave::kNothing;
      offset.inchLeave = PairLeave::kNothing;
      offset.cmLeave = PairLeave::kNothing;
    }
    form.pairs.push_back(size);
    form.pairs.push_back(offset);
    form.captions.push_back({tab.page, f.caption, &CaptionNumber(tab.caption), !ownTab});
    form.divisions.push_back({.page = f.page,
                              .countField = f.count,
                              .minorField = f.minor,
                              .startField = f.start,
                              .stepField = f.step,
                              .frame = axis.frame,
                              .xAxis = axis.xAxis});
  }

  WDialogLoad(dialog);
  // Each tab page is selected in turn to set its label, before the form fills the fields.
  for (const ViewPropertiesTab& tab : tabs) {
    WDialogSelect(tab.page);
    WDialogTitle(tab.label);
  }
  FillViewPropertiesForm(form);

  ViewPropertiesActions actions;
  actions.repaint = [&](int, const KitMessage&) { RedrawGraphs(s, sm, dataFrames, modelFrames, drawStatus); };
  // The divisions before OK or Apply took the fields: an OK that changed none of
  // them (after a zoom, say) sets nothing.
  MainFrameDivisions before = DivisionsOf(dataFrames, modelFrames);
  actions.applied = [&] {
    // Lengths are restored before the divisions are compared; the comparison is against the last
    // reported state, so set changes only when this Apply altered the divisions.
    KeepAxisLengths(lengths);
    if (const MainFrameDivisions now = DivisionsOf(dataFrames, modelFrames); now != before) {
      set = now;
      before = now;
    }
    ClearCursorReadout();  // read on the axes just changed
    RedrawGraphs(s, sm, dataFrames, modelFrames, drawStatus);
  };
  actions.keptOnCancel = [&] { RedrawGraphs(s, sm, dataFrames, modelFrames, drawStatus); };
  // Divisions that leave a frame the graphs draw undrawable, by the rule Open and Save apply.
  actions.refuse = [&] {
    // A refusal is handed the length restore so that the frames it rejects return to their
    // recorded page lengths.
    return RefuseUndrawableDivisions(form, MainFramesInUse(s, sm, dataFrames, modelFrames),
                                     [&] { KeepAxisLengths(lengths); });
  };
  RunViewPropertiesForm(form, actions, cancelled);
}
