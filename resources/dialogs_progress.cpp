// The progress dialogs of the long calculations, shown modeless while they run:
// a line of text, a bar and a Cancel button whose push-button message the
// calculation's cancel poll takes.

#include "resources/resource_families.h"

const std::vector<DialogResource>& ProgressDialogs() {
  static const std::vector<DialogResource> dialogs = {
      {.id = 106,
       .title = "Inversion Progress",
       .fields =
           {
               {.id = 1071, .kind = FieldKind::kStaticText, .text = "Calculating Partial Derivatives..."},
               {.id = 1050, .kind = FieldKind::kProgressBar, .min = 1, .max = 10},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
      {.id = 108,
       .title = "Equivalence Analysis Progress",
       .fields =
           {
               {.id = 1005, .kind = FieldKind::kStaticText, .text = "Analyzing Equivalence..."},
               {.id = 1050, .kind = FieldKind::kProgressBar, .min = 1, .max = 10},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
