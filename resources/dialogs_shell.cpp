// The application shell's own dialogs: 114 the About box, 127 the save-changes
// prompt, 227 the font of printed text.

#include "resources/dialogs_shell.h"

#include "resources/dialogs_shell_ids.h"

// The table is built once, on the first call: About, Save Changes, then Font Parameters. In Font
// Parameters, the Style box sits on the Font box's row. kGroupStart on Courier and on Regular
// starts two radio groups tied to their boxes through .box, so one font of three and one style of
// four are chosen independently. Width and Height are real edits side by side, followed by OK
// (default) and Cancel.
const std::vector<DialogResource>& ShellDialogs() {
  static const std::vector<DialogResource> dialogs = {
      {.id = kDialogAbout,
       .title = "About Vostrane 1-D Sounding Inversion",
       .fields =
           {
               {.id = kFieldAboutTitle,
                .kind = FieldKind::kStaticText,
                .text = "Vostrane 1-D Sounding Inversion"},
               {.id = kFieldAboutVersion, .kind = FieldKind::kStaticText, .text = "Version 1.0"},
               {.id = kFieldAboutLine1,
                .kind = FieldKind::kStaticText,
                .text = "Interactive interpretation of one-dimensional geophysical soundings:"},
               {.id = kFieldAboutLine2,
                .kind = FieldKind::kStaticText,
                .text = "DC resistivity and IP, MaxMin and EM conductivity, magnetotelluric and transient EM "
                        "data."},
               {.id = kFieldAboutLine3,
                .kind = FieldKind::kStaticText,
                .text = "Forward modelling, damped least-squares inversion, equivalence analysis and"},
               {.id = kFieldAboutLine4,
                .kind = FieldKind::kStaticText,
                .text = "smooth-model estimation of layered-earth models."},
               {.id = kFieldAboutLine5, .kind = FieldKind::kStaticText, .text = " "},
               {.id = kFieldAboutLine6,
                .kind = FieldKind::kStaticText,
                .text = "This program is provided as is, without warranty of any kind."},
               {.id = kFieldAboutLine7,
                .kind = FieldKind::kStaticText,
                .text = "Interpretations made with it are the responsibility of the user."},
               {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
           }},
      {.id = kDialogSaveChanges,
       .title = "Save Changes Dialog",
       .fields =
           {
               {.id = kFieldSaveChangesText, .kind = FieldKind::kStaticText, .text = "Save Changes To"},
               {.id = kFieldSaveChangesName,
                .kind = FieldKind::kStringEdit,
                .flags = kSameRow | kReadOnly,
                .max = 256},
               {.id = kButtonYes, .kind = FieldKind::kPushButton, .text = "&Yes", .flags = kDefault},
               {.id = kButtonNo, .kind = FieldKind::kPushButton, .text = "&No"},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "&Cancel"},
           }},
      {.id = kDialogFontParameters,
       .title = "Font Parameters",
       .fields =
           {
               {.id = kFieldFontBox, .kind = FieldKind::kGroupBox, .text = "Font"},
               {.id = kFieldFontCourier,
                .kind = FieldKind::kRadioButton,
                .text = "Courier",
                .box = kFieldFontBox,
                .flags = kGroupStart},
               {.id = kFieldFontHelvetica,
                .kind = FieldKind::kRadioButton,
                .text = "Helvetica/Arial",
                .box = kFieldFontBox},
               {.id = kFieldFontTimes,
                .kind = FieldKind::kRadioButton,
                .text = "Times Roman",
                .box = kFieldFontBox},
               {.id = kFieldFontStyleBox, .kind = FieldKind::kGroupBox, .text = "Style", .flags = kSameRow},
               {.id = kFieldFontRegular,
                .kind = FieldKind::kRadioButton,
                .text = "Regular",
                .box = kFieldFontStyleBox,
                .flags = kGroupStart},
               {.id = kFieldFontItalic,
                .kind = FieldKind::kRadioButton,
                .text = "Italic",
                .box = kFieldFontStyleBox},
               {.id = kFieldFontBold,
                .kind = FieldKind::kRadioButton,
                .text = "Bold",
                .box = kFieldFontStyleBox},
               {.id = kFieldFontBoldItalic,
                .kind = FieldKind::kRadioButton,
                .text = "Bold Italic",
                .box = kFieldFontStyleBox},
               {.id = kFieldFontWidth, .kind = FieldKind::kRealEdit, .label = "Width:"},
               {.id = kFieldFontHeight, .kind = FieldKind::kRealEdit, .label = "Height:", .flags = kSameRow},
               {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  // The reference stays valid for the program's life, because the static is never rebuilt or
  // changed.
  return dialogs;
}
