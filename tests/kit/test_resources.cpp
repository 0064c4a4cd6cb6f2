// Test resources, written in the same form as the program's own.

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "test_resources.h"

#include "resources/resource_index.h"
#include "resources/resource_types.h"

namespace {

const DialogResource kDialog = {
    .id = kTestDialog,
    .title = "Every Field",
    .fields =
        {
            {.id = 7010, .kind = FieldKind::kStaticText, .text = "Static:"},
            {.id = 7011, .kind = FieldKind::kStringEdit, .flags = kSameRow, .max = 40},
            {.id = 7012, .kind = FieldKind::kIntegerEdit, .label = "&Integer:"},
            {.id = 7013, .kind = FieldKind::kRealEdit, .label = "&Real:", .flags = kSameRow},
            {.id = 7014, .kind = FieldKind::kIntegerSpin, .label = "&Spin:", .min = 1, .max = 500},
            {.id = 7020, .kind = FieldKind::kGroupBox, .text = "Options"},
            {.id = 7021, .kind = FieldKind::kCheckBox, .text = "&Tick", .box = 7020},
            {.id = 7022,
             .kind = FieldKind::kRadioButton,
             .text = "Inches",
             .box = 7020,
             .flags = kGroupStart},
            {.id = 7023, .kind = FieldKind::kRadioButton, .text = "cm", .box = 7020},
            {.id = 7024, .kind = FieldKind::kRadioButton, .text = "Feet", .box = 7020},
            {.id = 7030, .kind = FieldKind::kRadioButton, .text = "One", .flags = kGroupStart},
            {.id = 7031, .kind = FieldKind::kRadioButton, .text = "Two"},
            {.id = 7040, .kind = FieldKind::kProgressBar, .label = "Progress:", .min = 1, .max = 10},
            {.id = 7050, .kind = FieldKind::kMultiLineText, .rows = 4},
            {.id = 7060, .kind = FieldKind::kPushButton, .text = "Apply", .flags = kInBody},
            {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
            {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
        },
    .pages = {kTestPageA, kTestPageB},
};

const DialogResource kPageA = {
    .id = kTestPageA,
    .title = "First",
    .fields = {{.id = 7001, .kind = FieldKind::kRealEdit, .label = "Size:"}},
};

const DialogResource kPageB = {
    .id = kTestPageB,
    .title = "Second",
    .fields = {{.id = 7001, .kind = FieldKind::kRealEdit, .label = "Size:"}},
};

const DialogResource kGridDlg = {
    .id = kGridDialog,
    .title = "Grid",
    .fields =
        {
            {.id = kGridEdit, .kind = FieldKind::kRealEdit, .label = "Elevation:"},
            {.id = kTestGrid,
             .kind = FieldKind::kGrid,
             .rows = 20,
             .columns =
                 {
                     {.heading = "Rho", .width = 8, .kind = CellKind::kReal, .format = "(F8.3)"},
                     {.heading = "N",
                      .width = 5,
                      .kind = CellKind::kInteger,
                      .ranged = true,
                      .minimum = 1,
                      .maximum = 100},
                     {.heading = "Fix", .width = 3, .kind = CellKind::kCheckBox},
                     {.heading = "Depth",
                      .width = 8,
                      .kind = CellKind::kReal,
                      .format = "(F8.2)",
                      .readOnly = true},
                 }},
            {.id = 1, .kind = FieldKind::kPushButton, .text = "OK"},
            {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
        },
};

const MenuResource kMenu = {
    .id = kTestMenu,
    .items =
        {
            {0, 0, "&File"},
            {1, 0, "&New"},
            {2, 41001, "DC Sounding", "Create new DC sounding"},
            {2, 41002, "TEM Sounding", "Create new TEM sounding"},
            {1, 41003, "&Open", "Open binary file"},
            {1, kMenuSeparator},
            {1, 41009, "E&xit", "Close the program"},
            {0, 0, "&View"},
            {1, 41012, "&Equivalence", "Display equivalent models"},
            {1, 41024, "&Zoom", "Enable rubber box zooming"},
        },
};

const MenuResource kFloating = {
    .id = kTestFloatingMenu,
    .items = {{0, 41031, "&Delete Layer"}, {0, kMenuSeparator}, {0, 41099, "Fix Layer Resistivity"}},
};

const ToolbarResource kToolbar = {
    .id = kTestToolbar,
    .buttons = {{41001, "N"}, {41003, "O"}, {0}, {41024, "Z"}},
};

const StringResource kTips[] = {
    {41001, "Create New Sounding"}, {41003, "Open"}, {41024, "Zoom / Graphical Model Edit"}};

}  // namespace

void InstallTestResources() {
  ClearExtraResources();
  AddExtraDialogResource(&kDialog);
  AddExtraDialogResource(&kPageA);
  AddExtraDialogResource(&kPageB);
  AddExtraDialogResource(&kGridDlg);
  AddExtraMenuResource(&kMenu);
  AddExtraMenuResource(&kFloating);
  AddExtraToolbarResource(&kToolbar);
  for (const StringResource& s : kTips) AddExtraStringResource(&s);
}
