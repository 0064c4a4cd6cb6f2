// Test resources, written in the same form as the program's own.

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "test_resources.h"

#include "resources/resource_index.h"
#include "resources/resource_types.h"

namespace {

// Each row is one field of the dialog, in order. Rows with .box name kTestFieldOptions as their
// group box. kGroupStart opens two radio groups: Inches/cm/Feet and One/Two. The two rows with
// literal ids 1 and 2 are the OK button, flagged kDefault, and Cancel. Both pages in .pages are
// defined below as dialogs of their own, and InstallTestResources adds them beside this one.
const DialogResource kDialog = {
    .id = kTestDialog,
    .title = "Every Field",
    .fields =
        {
            {.id = kTestFieldStatic, .kind = FieldKind::kStaticText, .text = "Static:"},
            {.id = kTestFieldString, .kind = FieldKind::kStringEdit, .flags = kSameRow, .max = 40},
            {.id = kTestFieldInteger, .kind = FieldKind::kIntegerEdit, .label = "&Integer:"},
            {.id = kTestFieldReal, .kind = FieldKind::kRealEdit, .label = "&Real:", .flags = kSameRow},
            {.id = kTestFieldSpin, .kind = FieldKind::kIntegerSpin, .label = "&Spin:", .min = 1, .max = 500},
            {.id = kTestFieldOptions, .kind = FieldKind::kGroupBox, .text = "Options"},
            {.id = kTestFieldTick, .kind = FieldKind::kCheckBox, .text = "&Tick", .box = kTestFieldOptions},
            {.id = kTestRadioInches,
             .kind = FieldKind::kRadioButton,
             .text = "Inches",
             .box = kTestFieldOptions,
             .flags = kGroupStart},
            {.id = kTestRadioCm, .kind = FieldKind::kRadioButton, .text = "cm", .box = kTestFieldOptions},
            {.id = kTestRadioFeet, .kind = FieldKind::kRadioButton, .text = "Feet", .box = kTestFieldOptions},
            {.id = kTestRadioOne, .kind = FieldKind::kRadioButton, .text = "One", .flags = kGroupStart},
            {.id = kTestRadioTwo, .kind = FieldKind::kRadioButton, .text = "Two"},
            {.id = kTestFieldProgress,
             .kind = FieldKind::kProgressBar,
             .label = "Progress:",
             .min = 1,
             .max = 10},
            {.id = kTestFieldLines, .kind = FieldKind::kMultiLineText, .rows = 4},
            {.id = kTestButtonApply, .kind = FieldKind::kPushButton, .text = "Apply", .flags = kInBody},
            {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
            {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
        },
    .pages = {kTestPageA, kTestPageB},
};

// kPageA and kPageB have the same field: id kTestFieldSize, a real edit labelled "Size:". Only the
// dialog id and title tell the two pages apart, so a lookup of that field id has two pages it
// could land on.
const DialogResource kPageA = {
    .id = kTestPageA,
    .title = "First",
    .fields = {{.id = kTestFieldSize, .kind = FieldKind::kRealEdit, .label = "Size:"}},
};

const DialogResource kPageB = {
    .id = kTestPageB,
    .title = "Second",
    .fields = {{.id = kTestFieldSize, .kind = FieldKind::kRealEdit, .label = "Size:"}},
};

// The grid field has 20 rows and four column templates. Only the "N" column sets ranged, which
// limits its values to 1..100. Only "Depth" is readOnly. The two real columns carry their own
// format strings. After the grid come OK (id 1, kDefault), Cancel (id 2) and "&Fill".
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
            {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
            {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
            {.id = kGridButtonFill, .kind = FieldKind::kPushButton, .text = "&Fill"},
        },
};

// Rows are in display order. The leading number goes 0, 1, 2 as entries nest under "&File" and
// then "&New". Headings carry command 0, and the separator row gives kMenuSeparator in place of a
// command. The optional last string is the longer text shown beside each command.
const MenuResource kMenu = {
    .id = kTestMenu,
    .items =
        {
            {0, 0, "&File"},
            {1, 0, "&New"},
            {2, kTestCmdDcSounding, "DC Sounding", "Create new DC sounding"},
            {2, kTestCmdTemSounding, "TEM Sounding", "Create new TEM sounding"},
            {1, kTestCmdOpen, "&Open", "Open binary file"},
            {1, kMenuSeparator},
            {1, kTestCmdExit, "E&xit", "Close the program"},
            {0, 0, "&View"},
            {1, kTestCmdEquivalence, "&Equivalence", "Display equivalent models"},
            {1, kTestCmdZoom, "&Zoom", "Enable rubber box zooming"},
        },
};

// Every row here starts at 0, with no heading rows: the two commands sit at the top level, split
// by a separator.
const MenuResource kFloating = {
    .id = kTestFloatingMenu,
    .items = {{0, kTestCmdDeleteLayer, "&Delete Layer"},
              {0, kMenuSeparator},
              {0, kTestCmdFixResistivity, "Fix Layer Resistivity"}},
};

// Each button pairs a command with a one-letter text. The {0} entry has command 0 and no text, and
// it sits between the Open and Zoom buttons.
const ToolbarResource kToolbar = {
    .id = kTestToolbar,
    .buttons = {{kTestCmdDcSounding, "N"}, {kTestCmdOpen, "O"}, {0}, {kTestCmdZoom, "Z"}},
};

// These strings are keyed by command id. There is one for each of the three toolbar buttons that
// carries a command.
const StringResource kTips[] = {{kTestCmdDcSounding, "Create New Sounding"},
                                {kTestCmdOpen, "Open"},
                                {kTestCmdZoom, "Zoom / Graphical Model Edit"}};

}  // namespace

// ClearExtraResources runs before any Add call. Every Add call then passes the address of a
// namespace-scope constant above. Those constants have static storage, so the pointers stay valid
// after this returns.
void InstallTestResources() {
  ClearExtraResources();
  AddExtraDialogResource(&kDialog);
  AddExtraDialogResource(&kPageA);
  AddExtraDialogResource(&kPageB);
  AddExtraDialogResource(&kGridDlg);
  AddExtraMenuResource(&kMenu);
  AddExtraMenuResource(&kFloating);
  AddExtraToolbarResource(&kToolbar);
  // s is a reference into kTips, so &s points at the array element itself, not at a loop-local
  // copy.
  for (const StringResource& s : kTips) AddExtraStringResource(&s);
}
