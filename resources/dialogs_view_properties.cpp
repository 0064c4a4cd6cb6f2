// The View Properties dialogs: 125, 137, 144 and 160 of the main graphs and 164 of
// the well-log window, with their tab pages, one page per axis. A log-axis page
// holds the caption, its size and offset (inch and cm), and the decades; a
// linear-axis page the caption, size, offset, minor and major divisions, start and
// increment. The texts keep the resources' spelling ("Divisons").

#include "resources/dialogs_view_properties.h"

#include "resources/dialogs_view_properties_ids.h"

namespace {

// The five field ids that CaptionRows puts on every axis page, in the order the page shows them.
// Several constants below share members: kInPhase takes the Rho-A size and offset ids, and
// kWellDepth takes the model-depth caption, so the pages built from them answer to the same ids.
struct AxisPageIds {
  int caption, sizeInch, sizeCm, offsetInch, offsetCm;
};

// Heading, caption, "Label size (height):" and "Label offset (towards graph):" rows.
std::vector<DialogField> CaptionRows(const char* heading, const AxisPageIds& f) {
  // Builds the eight fields that open every log and linear page: the heading text, a 40-character
  // caption edit, then a size row and an offset row. Each of those rows is a static label followed
  // by an inch edit and a cm edit flagged kSameRow. Only the edits take ids from f; the static
  // texts have none.
  return {
      {.kind = FieldKind::kStaticText, .text = heading},
      {.id = f.caption, .kind = FieldKind::kStringEdit, .max = 40},
      {.kind = FieldKind::kStaticText, .text = "Label size (height):"},
      {.id = f.sizeInch,
       .kind = FieldKind::kRealEdit,
       .label = "inch",
       .flags = kSameRow,
       .name = "Label size (inch)"},
      {.id = f.sizeCm,
       .kind = FieldKind::kRealEdit,
       .label = "cm",
       .flags = kSameRow,
       .name = "Label size (cm)"},
      {.kind = FieldKind::kStaticText, .text = "Label offset (towards graph):"},
      {.id = f.offsetInch,
       .kind = FieldKind::kRealEdit,
       .label = "inch",
       .flags = kSameRow,
       .name = "Label offset (inch)"},
      {.id = f.offsetCm,
       .kind = FieldKind::kRealEdit,
       .label = "cm",
       .flags = kSameRow,
       .name = "Label offset (cm)"},
  };
}

// "Axis has [decades] Decades, starting with 10**[exponent]".
DialogResource LogPage(int id, const char* tab, const char* heading, const AxisPageIds& f, int decades,
                       int exponent) {
  // Starts from the eight caption fields and adds four, twelve in all. For the Rho-A page the ids
  // are caption 1078, size 1091/1092, offset 1093/1099, decades 1081 and exponent 1082.
  DialogResource page{.id = id, .title = tab, .fields = CaptionRows(heading, f)};
  page.fields.push_back({.kind = FieldKind::kStaticText, .text = "Axis has"});
  // The decades count is held to 1 through 500; the exponent spin pushed after it gets no min or
  // max here.
  page.fields.push_back({.id = decades,
                         .kind = FieldKind::kIntegerSpin,
                         .flags = kSameRow,
                         .min = 1,
                         .max = 500,
                         .name = "Decades"});
  // This text sits between the two spins, so the row reads "Axis has [n] Decades, starting with
  // 10**[e]".
  page.fields.push_back(
      {.kind = FieldKind::kStaticText, .text = "Decades, starting with 10**", .flags = kSameRow});
  page.fields.push_back(
      {.id = exponent, .kind = FieldKind::kIntegerSpin, .flags = kSameRow, .name = "Starting with 10**"});
  return page;
}

// "Minor Divisons: [minor]" and "Axis has [major] Major Divisons, starting at [start]
// Incrementing in [step]".
DialogResource LinearPage(int id, const char* tab, const char* heading, const AxisPageIds& f, int major,
                          int minor, int start, int step) {
  // Also opens with the eight caption fields and adds seven, fifteen in all. The fields come in
  // the order minor, major, start, step, while the parameters run major, minor, start, step, so
  // callers must match ids by parameter. For page 133 the major and minor slots receive
  // kFieldRhoADecades and kFieldRhoAFirstDecade.
  DialogResource page{.id = id, .title = tab, .fields = CaptionRows(heading, f)};
  page.fields.push_back({.kind = FieldKind::kStaticText, .text = "Minor Divisons:"});
  page.fields.push_back({.id = minor, .kind = FieldKind::kIntegerSpin, .flags = kSameRow});
  page.fields.push_back({.kind = FieldKind::kStaticText, .text = "Axis has"});
  // The major count is held to 1 through 500; the minor spin above gets no bounds or name.
  page.fields.push_back({.id = major,
                         .kind = FieldKind::kIntegerSpin,
                         .flags = kSameRow,
                         .min = 1,
                         .max = 500,
                         .name = "Major Divisons"});
  page.fields.push_back(
      {.kind = FieldKind::kStaticText, .text = "Major Divisons, starting at", .flags = kSameRow});
  // Start and step follow the major count on its row, giving "Axis has [n] Major Divisons,
  // starting at [s] Incrementing in [d]".
  page.fields.push_back(
      {.id = start, .kind = FieldKind::kRealEdit, .flags = kSameRow, .name = "Starting at"});
  page.fields.push_back({.kind = FieldKind::kStaticText, .text = "Incrementing in", .flags = kSameRow});
  page.fields.push_back({.id = step, .kind = FieldKind::kRealEdit, .flags = kSameRow});
  return page;
}

// The dialog's own part: name size, units, (line width,) OK, Cancel, Apply.
DialogResource ViewDialog(int id, std::vector<int> pages, bool lineWidth) {
  // Takes the page list by value and moves it into the dialog, so the tab order is the order of
  // the ids the caller passes. The title is the same for all five dialogs; only the id, the pages
  // and the Line Width choice differ.
  DialogResource d{.id = id, .title = "View Properties", .pages = std::move(pages)};
  // Six fields: the name-size row with its inch and cm edits, then the Units row, whose two radios
  // form one group begun by kGroupStart on Inches.
  d.fields = {
      {.kind = FieldKind::kStaticText, .text = "Data set name size:"},
      {.id = kFieldNameSizeInch,
       .kind = FieldKind::kRealEdit,
       .label = "inch",
       .flags = kSameRow,
       .name = "Data set name size (inch)"},
      {.id = kFieldNameSizeCm,
       .kind = FieldKind::kRealEdit,
       .label = "cm",
       .flags = kSameRow,
       .name = "Data set name size (cm)"},
      {.kind = FieldKind::kStaticText, .text = "Units:"},
      {.id = kFieldUnitsInches,
       .kind = FieldKind::kRadioButton,
       .text = "Inches",
       .flags = kGroupStart | kSameRow},
      {.id = kFieldUnitsCm, .kind = FieldKind::kRadioButton, .text = "cm", .flags = kSameRow},
  };
  // Only the four main-graph dialogs pass true; the well-log dialog 164 passes false and so has
  // nine fields instead of ten. The spin's range is 0 to 100, from kLeastLineWidth and
  // kGreatestLineWidth.
  if (lineWidth)
    d.fields.push_back({.id = kFieldLineWidth,
                        .kind = FieldKind::kIntegerSpin,
                        .label = "Line Width:",
                        .min = kLeastLineWidth,
                        .max = kGreatestLineWidth});
  // The three buttons are appended after the optional spin so they always end the list; only OK
  // carries kDefault.
  d.fields.push_back({.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault});
  d.fields.push_back({.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"});
  d.fields.push_back({.id = kButtonApply, .kind = FieldKind::kPushButton, .text = "Apply"});
  return d;
}

// Id sets for CaptionRows, one per page template. Page 138 reuses kSpacing, and pages 139 and 140
// reuse kDepth and kResistivity, so each of those pairs carries identical field ids.
constexpr AxisPageIds kRhoA{kFieldRhoACaption, kFieldRhoASizeInch, kFieldRhoASizeCm, kFieldRhoAOffsetInch,
                            kFieldRhoAOffsetCm};
constexpr AxisPageIds kInPhase{kFieldInPhaseCaption, kFieldRhoASizeInch, kFieldRhoASizeCm,
                               kFieldRhoAOffsetInch, kFieldRhoAOffsetCm};
constexpr AxisPageIds kSpacing{kFieldSpacingCaption, kFieldSpacingSizeInch, kFieldSpacingSizeCm,
                               kFieldSpacingOffsetInch, kFieldSpacingOffsetCm};
constexpr AxisPageIds kDepth{kFieldDepthCaption, kFieldDepthSizeInch, kFieldDepthSizeCm,
                             kFieldDepthOffsetInch, kFieldDepthOffsetCm};
constexpr AxisPageIds kResistivity{kFieldResistivityCaption, kFieldResistivitySizeInch,
                                   kFieldResistivitySizeCm, kFieldResistivityOffsetInch,
                                   kFieldResistivityOffsetCm};
constexpr AxisPageIds kPhase{kFieldPhaseCaption, kFieldPhaseSizeInch, kFieldPhaseSizeCm,
                             kFieldPhaseOffsetInch, kFieldPhaseOffsetCm};
constexpr AxisPageIds kModelIp{kFieldModelIpCaption, kFieldModelIpSizeInch, kFieldModelIpSizeCm,
                               kFieldModelIpOffsetInch, kFieldModelIpOffsetCm};
constexpr AxisPageIds kWellDepth{kFieldDepthCaption, kFieldWellDepthSizeInch, kFieldWellDepthSizeCm,
                                 kFieldWellDepthOffsetInch, kFieldWellDepthOffsetCm};
constexpr AxisPageIds kConductance{kFieldConductanceCaption, kFieldConductanceSizeInch,
                                   kFieldConductanceSizeCm, kFieldConductanceOffsetInch,
                                   kFieldConductanceOffsetCm};

// Headings shared by two pages each: spacing with frequency, model depth with max-min depth, model
// resistivity with max-min resistivity.
constexpr const char* kSpacingHeading = "Electrode Spacing Axis Label (40 chars):";
constexpr const char* kDepthHeading = "Model Depth Axis Label (40 chars):";
constexpr const char* kResistivityHeading = "Model Resistivity Axis Label (40 chars):";

}  // namespace

// Builds all seventeen resources once, on the first call, into a function-local static. C++ runs
// that initialization only once even with concurrent callers, and the returned reference stays
// valid for the rest of the program.
const std::vector<DialogResource>& ViewPropertiesDialogs() {
  // The five dialogs come first, then the seven log pages, then the five linear pages. Dialog 160
  // lists six tabs: Rho-A, Spacing, Phase 145, model Depth, model Rho and model IP 162. Dialog 144
  // uses Frequency 138 instead of Spacing and has no IP tab, five in all.
  static const std::vector<DialogResource> dialogs = {
      ViewDialog(kDialogViewProperties,
                 {kPageApparentResistivity, kPageSpacing, kPageModelDepth, kPageModelResistivity}, true),
      ViewDialog(kDialogViewPropertiesMaxMin,
                 {kPageInPhaseQuadrature, kPageFrequency, kPageMaxMinDepth, kPageMaxMinResistivity}, true),
      ViewDialog(
          kDialogViewPropertiesMt,
          {kPageApparentResistivity, kPageFrequency, kPagePhase, kPageModelDepth, kPageModelResistivity},
          true),
      ViewDialog(kDialogViewPropertiesIp,
                 {kPageApparentResistivity, kPageSpacing, kPagePhase, kPageModelDepth, kPageModelResistivity,
                  kPageModelIp},
                 true),
      ViewDialog(kDialogWellLogViewProperties,
                 {kPageWellLogDepth, kPageModelResistivity, kPageCumulativeConductance}, false),

      LogPage(kPageApparentResistivity, "Rho-A", "Apparent Resistivity Axis Label (40 chars):", kRhoA,
              kFieldRhoADecades, kFieldRhoAFirstDecade),
      LogPage(kPageSpacing, "Spacing", kSpacingHeading, kSpacing, kFieldSpacingDecades,
              kFieldSpacingFirstDecade),
      LogPage(kPageFrequency, "Frequency", kSpacingHeading, kSpacing, kFieldSpacingDecades,
              kFieldSpacingFirstDecade),
      LogPage(kPageModelDepth, "Depth", kDepthHeading, kDepth, kFieldDepthDecades, kFieldDepthFirstDecade),
      LogPage(kPageMaxMinDepth, "Depth", kDepthHeading, kDepth, kFieldDepthDecades, kFieldDepthFirstDecade),
      LogPage(kPageModelResistivity, "Rho", kResistivityHeading, kResistivity, kFieldResistivityDecades,
              kFieldResistivityFirstDecade),
      LogPage(kPageMaxMinResistivity, "Rho", kResistivityHeading, kResistivity, kFieldResistivityDecades,
              kFieldResistivityFirstDecade),

      LinearPage(kPageInPhaseQuadrature, "Field", "In-Phase/Quadrature Axis Label (40 chars):", kInPhase,
                 kFieldRhoADecades, kFieldRhoAFirstDecade, kFieldInPhaseStart, kFieldInPhaseStep),
      LinearPage(kPagePhase, "IP value", "Phase Axis Label (40 chars):", kPhase, kFieldPhaseMajor,
                 kFieldLinearMinor, kFieldPhaseStart, kFieldPhaseStep),
      LinearPage(kPageModelIp, "IP Value", "IP Axis Label (40 chars):", kModelIp, kFieldModelIpMajor,
                 kFieldLinearMinor, kFieldModelIpStart, kFieldModelIpStep),
      LinearPage(kPageWellLogDepth, "Depth", "Depth Axis Label (40 chars):", kWellDepth, kFieldWellDepthMajor,
                 kFieldWellDepthMinor, kFieldWellDepthStart, kFieldWellDepthStep),
      LinearPage(kPageCumulativeConductance, "Cum Conductance",
                 "Cumulative Conductance Axis Label (40 chars):", kConductance, kFieldConductanceMajor,
                 kFieldConductanceMinor, kFieldConductanceStart, kFieldConductanceStep),
  };
  return dialogs;
}
