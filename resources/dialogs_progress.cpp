// The progress dialogs of the long calculations and of long imports, shown
// modeless while they run:
// a line of text, a bar and a Cancel button whose push-button message the
// calculation's cancel poll takes.

#include "resources/dialogs_progress.h"

#include "resources/dialogs_progress_ids.h"

const std::vector<DialogResource>& ProgressDialogs() {
  static const std::vector<DialogResource> dialogs = {
      {.id = kDialogInversionProgress,
       .title = "Inversion Progress",
       .fields =
           {
               {.id = kFieldInversionProgressText,
                .kind = FieldKind::kStaticText,
                .text = "Calculating Partial Derivatives..."},
               {.id = kFieldProgressBar, .kind = FieldKind::kProgressBar, .min = 1, .max = 10},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
      {.id = kDialogEquivalenceProgress,
       .title = "Equivalence Analysis Progress",
       .fields =
           {
               {.id = kFieldEquivalenceProgressText,
                .kind = FieldKind::kStaticText,
                .text = "Analyzing Equivalence..."},
               {.id = kFieldProgressBar, .kind = FieldKind::kProgressBar, .min = 1, .max = 10},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
      {.id = kDialogImportProgress,
       .title = "Import Progress",
       .fields =
           {
               {.id = kFieldImportProgressText, .kind = FieldKind::kStaticText, .text = "Reading file..."},
               {.id = kFieldProgressBar, .kind = FieldKind::kProgressBar, .min = 0, .max = 1000},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
