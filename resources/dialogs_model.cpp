// The layered-model editor's dialogs (101 one value per layer, 154 resistivity and
// IP), their grids with the column layouts inline, and the segment-shift options.

#include "resources/dialogs_model.h"

#include "resources/dialogs_model_ids.h"

namespace {

// The fields both model dialogs share around their grid.
std::vector<DialogField> ModelDialogFields(int gridId, std::vector<GridColumn> columns) {
  // The grid comes first, with kModelGridRows (1000) rows and the caller's columns. Every other
  // field is the same in both model dialogs, so only gridId and columns tell 101 from 154. Units
  // (up to 10 characters) and Fitting Error are marked kReadOnly, and Units sits on the elevation
  // row.
  return {
      {.id = gridId, .kind = FieldKind::kGrid, .rows = kModelGridRows, .columns = std::move(columns)},
      {.id = kFieldModelSurfaceElevation, .kind = FieldKind::kRealEdit, .label = "Surface Elevation:"},
      {.id = kFieldModelLengthUnits,
       .kind = FieldKind::kStringEdit,
       .label = "Units:",
       .flags = kSameRow | kReadOnly,
       .max = 10},
      {.id = kFieldModelFittingError,
       .kind = FieldKind::kRealEdit,
       .label = "Fitting Error:",
       .flags = kReadOnly},
      {.id = kFieldModelUseDepths,
       .kind = FieldKind::kCheckBox,
       .text = "Use Depth Instead of Thickness",
       .flags = kSameRow},
      {.id = kModelButtonInsertCell, .kind = FieldKind::kPushButton, .text = "Insert Cell", .flags = kInBody},
      {.id = kModelButtonDeleteCell,
       .kind = FieldKind::kPushButton,
       .text = "Delete Cell",
       .flags = kInBody | kSameRow},
      {.id = kModelButtonInsertRow,
       .kind = FieldKind::kPushButton,
       .text = "Insert Row",
       .flags = kInBody | kSameRow},
      {.id = kModelButtonDeleteRow,
       .kind = FieldKind::kPushButton,
       .text = "Delete Row",
       .flags = kInBody | kSameRow},
      {.kind = FieldKind::kStaticText, .text = "Column Math:"},
      {.id = kModelButtonAddTo,
       .kind = FieldKind::kPushButton,
       .text = "Add To",
       .flags = kInBody | kSameRow},
      {.id = kModelButtonMultiplyBy,
       .kind = FieldKind::kPushButton,
       .text = "Multiply By",
       .flags = kInBody | kSameRow},
      {.id = kModelButtonForward, .kind = FieldKind::kPushButton, .text = "Forward"},
      {.id = kModelButtonOneIteration, .kind = FieldKind::kPushButton, .text = "One Iteration"},
      {.id = kModelButtonMoreIterations, .kind = FieldKind::kPushButton, .text = "More Iterations"},
      {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
      {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
  };
}

// The row-number column is a read-only integer cell, 4 wide.
GridColumn Number() { return {.heading = "#", .width = 4, .kind = CellKind::kInteger, .readOnly = true}; }
// Every value column is a real cell 9 wide; only the heading differs.
GridColumn Value(const char* heading) { return {.heading = heading, .width = 9, .kind = CellKind::kReal}; }
// Fix? columns are check-box cells 4 wide. Grid 101 uses two and grid 154 uses three.
GridColumn Fix() { return {.heading = "Fix?", .width = 4, .kind = CellKind::kCheckBox}; }

}  // namespace

// The table is built once, on the first call, and kept, so the reference stays valid. It holds
// 101, 154 and 173, in that order.
const std::vector<DialogResource>& ModelDialogs() {
  // Grid 101 gets 7 columns: #, Rho, Fix?, Thick, Depth, Elev, Fix?. Grid 154 adds pfe and another
  // Fix? after the first Fix?, for 9 columns. In Shift Data Options, each radio names its group
  // box through .box, and kGroupStart on the first radio of each box starts a new group. So one of
  // the three reference choices and one of the two target choices are picked independently.
  static const std::vector<DialogResource> dialogs = {
      {.id = kDialogResistivityModel,
       .title = "Resistivty Model",
       .fields = ModelDialogFields(kFieldModelGrid, {Number(), Value("Rho"), Fix(), Value("Thick"),
                                                     Value("Depth"), Value("Elev"), Fix()})},
      {.id = kDialogResistivityIpModel,
       .title = "Resistivty/IP Model",
       .fields =
           ModelDialogFields(kFieldModelIpGrid, {Number(), Value("Rho"), Fix(), Value("pfe"), Fix(),
                                                 Value("Thick"), Value("Depth"), Value("Elev"), Fix()})},
      {.id = kDialogShiftDataOptions,
       .title = "Shift Data Options",
       .fields =
           {
               {.id = kFieldShiftReferenceBox, .kind = FieldKind::kGroupBox},
               {.id = kFieldShiftToLong,
                .kind = FieldKind::kRadioButton,
                .text = "Shift to match Long spacing data",
                .box = kFieldShiftReferenceBox,
                .flags = kGroupStart},
               {.id = kFieldShiftToShort,
                .kind = FieldKind::kRadioButton,
                .text = "Shift to match Short spacing data",
                .box = kFieldShiftReferenceBox},
               {.id = kFieldShiftNone,
                .kind = FieldKind::kRadioButton,
                .text = "Do not shift data",
                .box = kFieldShiftReferenceBox},
               {.id = kFieldShiftTargetBox, .kind = FieldKind::kGroupBox},
               {.id = kFieldShiftData,
                .kind = FieldKind::kRadioButton,
                .text = "Shift Data and reduce number of points",
                .box = kFieldShiftTargetBox,
                .flags = kGroupStart},
               {.id = kFieldShiftSynthetics,
                .kind = FieldKind::kRadioButton,
                .text = "Shift Synthetics to match original data",
                .box = kFieldShiftTargetBox},
               {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  // The same static is returned on every call; nothing here rebuilds or changes it.
  return dialogs;
}
