// The two one-number prompts: a prompt text on the left, the value on the right,
// OK and Cancel below.

#include "resources/dialogs_prompts.h"

#include "resources/dialogs_prompts_ids.h"

// The table is built once, on the first call, and the same reference is returned after that.
const std::vector<DialogResource>& PromptDialogs() {
  // Both dialogs use kFieldPromptText for the prompt, so one id sets the wording in either. The
  // value field differs: a real edit (1062) in the floating-point dialog, and an integer spin
  // (1167) with no .min or .max in the integer dialog. Each sits on the prompt's row.
  static const std::vector<DialogResource> dialogs = {
      {.id = kDialogGetReal,
       .title = "Get Floating Point Number",
       .fields =
           {
               {.id = kFieldPromptText, .kind = FieldKind::kStaticText, .text = "Enter a number:"},
               {.id = kFieldPromptReal, .kind = FieldKind::kRealEdit, .flags = kSameRow},
               {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
      {.id = kDialogGetInteger,
       .title = "Get Integer",
       .fields =
           {
               {.id = kFieldPromptText, .kind = FieldKind::kStaticText, .text = "Enter a number:"},
               {.id = kFieldPromptInteger, .kind = FieldKind::kIntegerSpin, .flags = kSameRow},
               {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
