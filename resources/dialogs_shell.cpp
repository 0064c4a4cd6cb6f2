// The application shell's own dialogs: 114 the About box, 127 the save-changes
// prompt, 227 the font of printed text.

#include "resources/resource_families.h"

const std::vector<DialogResource>& ShellDialogs() {
  static const std::vector<DialogResource> dialogs = {
      {.id = 114,
       .title = "About Vostrane 1-D Sounding Inversion",
       .fields =
           {
               {.id = 1001, .kind = FieldKind::kStaticText, .text = "Vostrane 1-D Sounding Inversion"},
               {.id = 1002, .kind = FieldKind::kStaticText, .text = "Version 1.0"},
               {.id = 1003,
                .kind = FieldKind::kStaticText,
                .text = "Interactive interpretation of one-dimensional geophysical soundings:"},
               {.id = 1004,
                .kind = FieldKind::kStaticText,
                .text = "DC resistivity and IP, MaxMin and EM conductivity, magnetotelluric and transient EM "
                        "data."},
               {.id = 1005,
                .kind = FieldKind::kStaticText,
                .text = "Forward modelling, damped least-squares inversion, equivalence analysis and"},
               {.id = 1006,
                .kind = FieldKind::kStaticText,
                .text = "smooth-model estimation of layered-earth models."},
               {.id = 1007, .kind = FieldKind::kStaticText, .text = " "},
               {.id = 1008,
                .kind = FieldKind::kStaticText,
                .text = "This program is provided as is, without warranty of any kind."},
               {.id = 1009,
                .kind = FieldKind::kStaticText,
                .text = "Interpretations made with it are the responsibility of the user."},
               {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
           }},
      {.id = 127,
       .title = "Save Changes Dialog",
       .fields =
           {
               {.id = 1005, .kind = FieldKind::kStaticText, .text = "Save Changes To"},
               {.id = 1002, .kind = FieldKind::kStringEdit, .flags = kSameRow | kReadOnly, .max = 256},
               {.id = 6, .kind = FieldKind::kPushButton, .text = "&Yes", .flags = kDefault},
               {.id = 7, .kind = FieldKind::kPushButton, .text = "&No"},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "&Cancel"},
           }},
      {.id = 227,
       .title = "Font Parameters",
       .fields =
           {
               {.id = 1021, .kind = FieldKind::kGroupBox, .text = "Font"},
               {.id = 1095,
                .kind = FieldKind::kRadioButton,
                .text = "Courier",
                .box = 1021,
                .flags = kGroupStart},
               {.id = 1402, .kind = FieldKind::kRadioButton, .text = "Helvetica/Arial", .box = 1021},
               {.id = 1403, .kind = FieldKind::kRadioButton, .text = "Times Roman", .box = 1021},
               {.id = 1024, .kind = FieldKind::kGroupBox, .text = "Style", .flags = kSameRow},
               {.id = 1404,
                .kind = FieldKind::kRadioButton,
                .text = "Regular",
                .box = 1024,
                .flags = kGroupStart},
               {.id = 1405, .kind = FieldKind::kRadioButton, .text = "Italic", .box = 1024},
               {.id = 1406, .kind = FieldKind::kRadioButton, .text = "Bold", .box = 1024},
               {.id = 1407, .kind = FieldKind::kRadioButton, .text = "Bold Italic", .box = 1024},
               {.id = 1408, .kind = FieldKind::kRealEdit, .label = "Width:"},
               {.id = 1409, .kind = FieldKind::kRealEdit, .label = "Height:", .flags = kSameRow},
               {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
