/*
 * Words the kit's report of an unreadable number field and refuses that field by showing the
 * message and focusing it. The refusal serves either OK of a dialog that the caller keeps open, or
 * a loop that shows a modal dialog again until every number field reads.
 */
#include "core/ui/number_fields.h"

#include "core/ui/messages.h"
#include "kit/kit_focus.h"
#include "resources/resource_types.h"

std::string NumberFieldMessage(const KitNumberFault& fault) {
  switch (fault.kind) {
    case kKitNumberBeyondReal:
      return fault.name + ": beyond single precision";
    case kKitNumberOutOfRange:
      return fault.name + ": the value must lie from " + std::to_string(fault.minimum) + " to " +
             std::to_string(fault.maximum);
    default:
      return fault.name + ": not a number";
  }
}

bool RefuseUnreadableNumber() {
  const KitNumberFault fault = KitDialogNumberFault();
  // A field of 0 means the kit found every number field readable.
  if (fault.field == 0) return false;
  RefuseDialogField(fault.page, fault.field, NumberFieldMessage(fault));
  return true;
}

void RefuseDialogField(int page, int field, const std::string& message) {
  const int selected = KitSelectedDialog();
  InfoMessage(message);
  // The page first: one field id may stand on two tab pages. The dialog is
  // made the active window again, so the next key typed reaches the field.
  WDialogSelect(page);
  KitDialogFocusField(field);
  WDialogSelect(selected);
}

int ShowModalReadingNumbers(int focusField) {
  const int dialog = KitSelectedDialog();
  int x = -1, y = -1;
  for (;;) {
    WDialogSelect(dialog);
    WDialogShow(x, y, focusField, kKitModal);
    const int exit = KitInfoDialog(kKitDialogExitButton);
    if (exit != kButtonOk) return exit;
    const KitNumberFault fault = KitDialogNumberFault();
    if (fault.field == 0) return exit;
    // The dialog's place is read before the message box, so the next show puts it where it stood
    // instead of at the kit's place that -1, -1 gives.
    x = KitInfoDialog(kKitDialogX);
    y = KitInfoDialog(kKitDialogY);
    InfoMessage(NumberFieldMessage(fault));
    focusField = fault.field;
  }
}
