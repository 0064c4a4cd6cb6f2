// The MT imports' mode choice: three radio buttons, OK and Cancel.

#include "resources/dialogs_mt_choice.h"

#include "resources/dialogs_mt_choice_ids.h"

// The table is built once, on the first call, and the same reference is returned after that.
const std::vector<DialogResource>& MtChoiceDialogs() {
  // Only the first radio carries kGroupStart, so the three buttons form one group and exactly one
  // of xy, yx or invariant is chosen. OK is the default button.
  static const std::vector<DialogResource> dialogs = {
      {.id = kDialogChooseMtRotation,
       .title = "Choose MT Rotation",
       .fields =
           {
               {.id = kFieldMtRotationXy,
                .kind = FieldKind::kRadioButton,
                .text = "xy Rotation",
                .flags = kGroupStart},
               {.id = kFieldMtRotationYx, .kind = FieldKind::kRadioButton, .text = "yx Rotation"},
               {.id = kFieldMtRotationInvariant, .kind = FieldKind::kRadioButton, .text = "Invariant"},
               {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
