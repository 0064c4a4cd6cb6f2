// The two one-number prompts: a prompt text on the left, the value on the right,
// OK and Cancel below.

#include "resources/resource_families.h"

const std::vector<DialogResource>& PromptDialogs() {
  static const std::vector<DialogResource> dialogs = {
      {.id = 118,
       .title = "Get Floating Point Number",
       .fields =
           {
               {.id = 1117, .kind = FieldKind::kStaticText, .text = "Enter a number:"},
               {.id = 1062, .kind = FieldKind::kRealEdit, .flags = kSameRow},
               {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
      {.id = 136,
       .title = "Get Integer",
       .fields =
           {
               {.id = 1117, .kind = FieldKind::kStaticText, .text = "Enter a number:"},
               {.id = 1167, .kind = FieldKind::kIntegerSpin, .flags = kSameRow},
               {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
